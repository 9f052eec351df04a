/*
 * Checks three small text services: QR codes as module grids and PNG pictures, percent-escaping
 * for URIs, and random GUID text. The QR test decodes the PNG again and compares its pixels with
 * the grid from Encode, so the scale and the white border are tested together with the content.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/io/QrCode.h"
#include "engine/io/UriEscape.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(QrCodeTest, ThePictureHasFourWhiteModulesAroundTwentyPixelModules) {
  const std::string text = "mailto:dev@example.com?subject=KWP%20Report";
  auto modules = QrCode::Encode(text);
  ASSERT_TRUE(modules);
  auto png = QrCode::EncodePng(text, 20);
  ASSERT_TRUE(png);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(Png::Decode(*png, rgba, w, h));
  // The border adds four modules on each side: a 21-module symbol would give (21 + 8) * 20 = 580
  // pixels.
  const int side = (modules->size + 2 * QrCode::QuietZoneModules) * 20;
  ASSERT_EQ(w, side);
  ASSERT_EQ(h, side);
  // Looks at the first of a pixel's four bytes, which is enough to tell black from white.
  const auto at = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * w + x) * 4]; };
  // Pixel 79 is the last of the 80-pixel border and side - 80 the first on the far side, so the
  // lines run along its inner edges.
  for (int i = 0; i < side; ++i) {
    ASSERT_EQ(at(i, 79), 255) << "quiet zone row";
    ASSERT_EQ(at(79, i), 255) << "quiet zone column";
    ASSERT_EQ(at(side - 80, i), 255);
  }
  // Every finder pattern starts with a dark module at its corner.
  EXPECT_EQ(at(80, 80), 0);
  EXPECT_EQ(at(99, 99), 0);
  EXPECT_EQ(at(side - 81, 80), 0);
  EXPECT_EQ(at(80, side - 81), 0);
  // Each module is a whole 20 x 20 block.
  for (int my = 0; my < modules->size; ++my)
    for (int mx = 0; mx < modules->size; ++mx) {
      const int dark = modules->dark[static_cast<std::size_t>(my) * modules->size + mx];
      // Samples the last pixel column of each module, where a scale slightly off would show first.
      ASSERT_EQ(at(80 + mx * 20 + 19, 80 + my * 20 + 7), dark ? 0 : 255);
    }
}

TEST(QrCodeTest, TextBeyondTheLargestSymbolAtLevelQIsRefusedWithAnError) {
  LogCapture log;
  // A version 40 symbol at level Q holds 1663 bytes.
  EXPECT_TRUE(QrCode::Encode(std::string(1663, 'a')));
  EXPECT_FALSE(QrCode::Encode(std::string(1664, 'a')));
  EXPECT_FALSE(QrCode::EncodePng(std::string(5000, 'a')));
  ASSERT_FALSE(log.Texts(LogType::Error).empty());
  EXPECT_NE(log.Texts(LogType::Error).back().find("longer than a QR code holds"), std::string::npos);
}

TEST(UriEscapeTest, OnlyUnreservedCharactersStayAndEscapingRoundTrips) {
  // Escapes work on UTF-8 bytes with upper-case hex digits: å is C3 A5 and becomes %C3%A5. A space
  // becomes %20, not a plus sign.
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"KWP Shot Log Report", "KWP%20Shot%20Log%20Report"},
      {"a&b?c#d", "a%26b%3Fc%23d"},
      {"line1\nline2", "line1%0Aline2"},
      {"{\"x\":1.5,\"p\":\"1, 2\"}", "%7B%22x%22%3A1.5%2C%22p%22%3A%221%2C%202%22%7D"},
      {"Bl\xC3\xA5" "b\xC3\xA6r", "Bl%C3%A5b%C3%A6r"},
      {"-._~AZaz09", "-._~AZaz09"},
      {"100%+/=", "100%25%2B%2F%3D"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeDataString(c.text), c.escaped) << c.text;
    EXPECT_EQ(UnescapeDataString(c.escaped), c.text) << c.escaped;
  }
  // A percent sign without two hex digits after it stays as it is.
  EXPECT_EQ(UnescapeDataString("50%"), "50%");
  EXPECT_EQ(UnescapeDataString("%zz%4"), "%zz%4");
}

TEST(GuidTest, TextIsVersionFourInTheHyphenatedFormAndNeverRepeats) {
  // The third group must start with the version digit 4 and the fourth with 8, 9, a or b, the
  // variant bits.
  const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string text = Guid::NewGuidText();
    ASSERT_EQ(text.size(), 36u);
    ASSERT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace engine

/*
 * Checks what is printed for a URL and which URLs count as openable. Printed runs one Open call
 * against a temporary file and returns its output; the static helpers are tested directly.
 */
#include "host/UrlOpener.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace golfhost {
namespace {

std::string Printed(UrlOpener& opener, const char* url, std::FILE* file) {
  // Writing from the start makes the position after Open equal to the length of this call's
  // output.
  std::rewind(file);
  opener.Open(url);
  std::fflush(file);
  const long size = std::ftell(file);
  std::rewind(file);
  std::string text(static_cast<std::size_t>(size), '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  return text;
}

TEST(UrlOpenerTest, PrintsEachUrlOnOneLineAndOpensNothingUnlessAsked) {
  std::FILE* file = std::tmpfile();
  UrlOpener opener(false, file, [] { return std::string("[frame 7] "); });
  EXPECT_EQ(Printed(opener, "mailto:a@b.c?subject=KWP%20Shot%20Log%20Report", file),
            "[frame 7] golfhost: open-url mailto:a@b.c?subject=KWP%20Shot%20Log%20Report\n");
  UrlOpener::Callback(nullptr, "mailto:x");  // no opener: nothing happens
  std::fclose(file);
  // Spaces and control characters are percent-encoded: the newline, byte 0A, becomes %0A.
  EXPECT_EQ(UrlOpener::Printable("a b\nc\x7f"), "a%20b%0Ac%7F") << "a URL cannot forge a second line";
}

TEST(UrlOpenerTest, OnlyUrlsWithASchemeAreOpened) {
  for (const char* url : {"mailto:a@b.c", "https://example.com/x", "x-scheme+1.2:y"})
    EXPECT_TRUE(UrlOpener::HasScheme(url)) << url;
  // A scheme starts with a letter and ends at a colon, so options, paths and an empty text are
  // refused.
  for (const char* url : {"--help", "-n", "/etc/passwd", "file", ":x", "1http://x", "ht tp://x", ""})
    EXPECT_FALSE(UrlOpener::HasScheme(url)) << url;
  std::FILE* file = std::tmpfile();
  UrlOpener opener(true, file);
  EXPECT_EQ(Printed(opener, "--manual", file),
            "golfhost: open-url --manual\ngolfhost: not opened: a URL needs a scheme such as mailto: or https:\n");
  std::fclose(file);
}

}  // namespace
}  // namespace golfhost

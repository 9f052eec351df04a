/*
 * Formats notifications as JSON, one to a line, and writes them to stdout or to a file opened for
 * appending. Print asks the frame stamp, if one is set, for the current frame, and ToJsonLine
 * builds the text without touching the printer's state.
 */
#include "host/NotificationPrinter.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "host/JsonFile.h"

namespace golfhost {
namespace {

// Fills the deleter's place when _file is null. A unique_ptr calls no deleter on null, so stdout
// stays open.
int NoClose(std::FILE*) { return 0; }

// The float's own shortest text, so 0.1f prints as 0.1 rather than its widened double.
nlohmann::ordered_json FloatJson(float number) {
  char buffer[64];
  // One byte is held back for the terminator, which to_chars does not write and strtod needs.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, number);
  if (ec != std::errc()) return nlohmann::ordered_json();
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

}  // namespace

NotificationPrinter::NotificationPrinter() : _file(nullptr, &NoClose), _out(stdout) {}

NotificationPrinter::NotificationPrinter(const std::filesystem::path& file)
    : _file(std::fopen(file.c_str(), "a"), &std::fclose), _out(_file.get()) {
  if (!_out) throw HostFileError("cannot open " + file.string() + " for appending: " + FileErrorReason(file, errno));
}

std::string NotificationPrinter::ToJsonLine(const Notification& notification, const long long* frame) {
  nlohmann::ordered_json line;
  // An ordered_json keeps the order of insertion, so the order of these assignments is the order
  // of the printed members.
  line["name"] = notification.name ? nlohmann::ordered_json(*notification.name) : nlohmann::ordered_json();
  struct Visitor {
    nlohmann::ordered_json& line;
    void operator()(std::monostate) const {
      line["type"] = "none";
      line["value"] = nullptr;
    }
    void operator()(const std::optional<std::string>& text) const {
      line["type"] = "string";
      line["value"] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json();
    }
    void operator()(std::int32_t integer) const {
      line["type"] = "int";
      line["value"] = integer;
    }
    void operator()(float number) const {
      line["type"] = "float";
      line["value"] = FloatJson(number);  // NaN and infinities have no JSON form and print as null
    }
  };
  std::visit(Visitor{line}, notification.value);
  if (frame) line["frame"] = *frame;
  // Replace bad UTF-8 instead of throwing: the component's texts are outside input here.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void NotificationPrinter::Print(const Notification& notification) {
  long long frame = _stamp ? _stamp->Current() : 0;
  std::string text = ToJsonLine(notification, _stamp ? &frame : nullptr);
  std::fprintf(_out, "%s\n", text.c_str());
  // Flushed after each line so that a program following the output sees it at once.
  std::fflush(_out);
}

}  // namespace golfhost

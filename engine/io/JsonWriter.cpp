/*
 * Builds JSON text in one string as the caller streams values, with a stack of open containers
 * deciding where commas and line breaks go. Each value or key goes through BeforeValue first, and
 * Key sets a flag that lets the value after it follow the colon directly. The caller has to pair
 * each Begin with its matching End and give each key one value, as the calls are not checked
 * against the stack.
 */
#include "engine/io/JsonWriter.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/io/JsonNumberText.h"

namespace engine {

void JsonWriter::NewLine(std::size_t depth) {
  _text += '\n';
  _text.append(depth * static_cast<std::size_t>(_options.indent), ' ');
}

// Separators and line breaks before a value; a value right after its key needs none.
void JsonWriter::BeforeValue() {
  if (_afterKey) {
    _afterKey = false;
    return;
  }
  if (_levels.empty()) return;
  Level& level = _levels.back();
  // The first member finds the level empty and writes no comma. For 1 then 2 in a compact array
  // the text grows as "[1" and then "[1,2".
  if (!level.empty) _text += ',';
  level.empty = false;
  if (_options.indent > 0) NewLine(_levels.size());
}

void JsonWriter::BeginObject() {
  BeforeValue();
  _text += '{';
  _levels.push_back({true, true});
}

void JsonWriter::BeginArray() {
  BeforeValue();
  _text += '[';
  _levels.push_back({false, true});
}

// Pops the level before breaking the line, so the bracket lines up with the parent's indentation.
// An empty container gets no break and stays "{}" or "[]" even when indenting.
void JsonWriter::Close(char bracket) {
  const bool empty = _levels.empty() || _levels.back().empty;
  if (!_levels.empty()) _levels.pop_back();
  if (!empty && _options.indent > 0) NewLine(_levels.size());
  _text += bracket;
}

void JsonWriter::EndObject() { Close('}'); }

void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name) {
  BeforeValue();
  AppendQuoted(name);
  _text += _options.indent > 0 ? ": " : ":";
  _afterKey = true;
}

void JsonWriter::Null() {
  BeforeValue();
  _text += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  _text += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  _text += std::to_string(value);
}

void JsonWriter::UInt(std::uint64_t value) {
  BeforeValue();
  _text += std::to_string(value);
}

void JsonWriter::Float(float value) {
  // Leaves before BeforeValue because Null calls it too; running it twice would write a second
  // comma.
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  _text += JsonNumberText::Float(value, _options.pointOnWholeFloats);
}

void JsonWriter::Double(double value) {
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  _text += JsonNumberText::Double(value, _options.pointOnWholeFloats);
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendQuoted(value);
}

void JsonWriter::AppendQuoted(std::string_view value) {
  // Keys and most texts are plain ASCII and go straight in; anything else takes nlohmann's
  // escaping, with invalid UTF-8 replaced so the text stays valid JSON.
  bool plain = true;
  for (unsigned char c : value) {
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    _text += '"';
    _text += value;
    _text += '"';
    return;
  }
  _text += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine

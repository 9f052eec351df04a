#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

// The host messages one component type answers: a fixed table of names, no reflection.
class MessageTable {
 public:
  using Handler = std::function<void(Component&, const std::string&)>;

  template <class T>
  struct Entry {
    Entry(const char* name, void (T::*method)(const std::string&))
        : name(name), handler([method](Component& c, const std::string& arg) { (static_cast<T&>(c).*method)(arg); }) {}
    // Messages that take no argument (the host may still send one; it is ignored).
    Entry(const char* name, void (T::*method)())
        : name(name), handler([method](Component& c, const std::string&) { (static_cast<T&>(c).*method)(); }) {}
    const char* name;
    Handler handler;
  };

  template <class T>
  static MessageTable Of(std::initializer_list<Entry<T>> entries) {
    MessageTable table;
    for (const auto& e : entries) table._entries.emplace_back(e.name, e.handler);
    return table;
  }

  const Handler* Find(std::string_view name) const {
    for (const auto& [n, h] : _entries)
      if (n == name) return &h;
    return nullptr;
  }

  const std::vector<std::pair<std::string, Handler>>& Entries() const { return _entries; }

 private:
  std::vector<std::pair<std::string, Handler>> _entries;
};

}  // namespace engine

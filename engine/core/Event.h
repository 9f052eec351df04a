#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; 0 is none.
struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

// Multicast event: handlers run synchronously in subscription order. The handler list is
// snapshotted when raised, so handlers may subscribe and unsubscribe (themselves or others)
// during a raise; a handler removed mid-raise still runs for that raise, as in the original.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) {
    EventToken token{++_nextId};
    _handlers = Copy();
    _handlers->push_back({token, std::move(handler)});
    return token;
  }
  EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

  // Removes that subscription; unknown tokens are ignored.
  void Remove(EventToken token) {
    if (!token) return;
    auto list = Copy();
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if (it->token == token) {
        list->erase(std::next(it).base());
        _handlers = std::move(list);
        return;
      }
    }
  }
  void operator-=(EventToken token) { Remove(token); }

  bool HasListeners() const { return _handlers && !_handlers->empty(); }
  std::size_t ListenerCount() const { return _handlers ? _handlers->size() : 0; }
  void Clear() { _handlers.reset(); }

  void Raise(Args... args) const {
    auto snapshot = _handlers;  // shared, never mutated: edits copy
    if (!snapshot) return;
    for (const auto& entry : *snapshot) entry.handler(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
  };
  using List = std::vector<Entry>;

  std::shared_ptr<List> Copy() const { return _handlers ? std::make_shared<List>(*_handlers) : std::make_shared<List>(); }

  std::shared_ptr<List> _handlers;
  std::uint64_t _nextId = 0;
};

}  // namespace engine

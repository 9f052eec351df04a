#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Identifies one subscription; 0 is none.
struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

// Multicast event: handlers run synchronously in subscription order. The handler list is
// snapshotted when raised, so handlers may subscribe and unsubscribe (themselves or others)
// during a raise; a handler removed mid-raise still runs for that raise, as in the original,
// unless it was added with an owner that has been destroyed since: Add(owner, handler) is the
// form for handlers that touch their owner, so a destroy inside a raise is always safe.
// Edits copy the list only while a raise holds it.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) { return Insert(nullptr, std::move(handler)); }
  // Skipped, and dropped on a later edit, once the owner is destroyed.
  EventToken Add(const Object* owner, Handler handler) {
    return Insert(owner ? owner->LifeToken() : nullptr, std::move(handler));
  }
  EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

  // Removes that subscription; unknown tokens are ignored.
  void Remove(EventToken token) {
    if (!token || !_handlers) return;
    for (std::size_t i = _handlers->size(); i-- > 0;) {
      if ((*_handlers)[i].token == token) {
        List& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  void operator-=(EventToken token) { Remove(token); }

  bool HasListeners() const {
    if (!_handlers) return false;
    for (const auto& entry : *_handlers)
      if (entry.Live()) return true;
    return false;
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    if (_handlers)
      for (const auto& entry : *_handlers) n += entry.Live() ? 1 : 0;
    return n;
  }
  void Clear() { _handlers.reset(); }

  void Raise(Args... args) const {
    auto snapshot = _handlers;  // shared: an edit during the raise copies instead
    if (!snapshot) return;
    for (const auto& entry : *snapshot)
      if (entry.Live()) entry.handler(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
    std::shared_ptr<detail::LifeToken> owner;  // none: lives until removed
    bool Live() const { return !owner || owner->alive; }
  };
  using List = std::vector<Entry>;

  EventToken Insert(std::shared_ptr<detail::LifeToken> owner, Handler handler) {
    EventToken token{++_nextId};
    List& list = Writable();
    // Owners destroyed without unsubscribing leave entries behind; sweep them now and then.
    if (list.size() >= _sweepAt) {
      std::erase_if(list, [](const Entry& e) { return !e.Live(); });
      _sweepAt = std::max<std::size_t>(16, list.size() * 2);
    }
    list.push_back({token, std::move(handler), std::move(owner)});
    return token;
  }

  List& Writable() {
    if (!_handlers)
      _handlers = std::make_shared<List>();
    else if (_handlers.use_count() > 1)
      _handlers = std::make_shared<List>(*_handlers);  // a raise is iterating the old one
    return *_handlers;
  }

  std::shared_ptr<List> _handlers;
  std::uint64_t _nextId = 0;
  std::size_t _sweepAt = 16;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};
}  // namespace detail

// Base of everything the scene owns (game objects, components). Holds a name,
// a stable instance id and the life token that weak handles test.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return _instanceId; }
  virtual const std::string& name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }

  // False from the moment the object is destroyed.
  bool IsAlive() const { return _life->alive; }
  const std::shared_ptr<detail::LifeToken>& LifeToken() const { return _life; }

  // Deferred to the end of the frame; destroying a game object destroys its children.
  static void Destroy(Object* object);
  static void DestroyImmediate(Object* object);
  // How many objects have been freed so far.
  static std::uint64_t FreedCount();

 protected:
  void MarkDead() { _life->alive = false; }
  std::string _name;

 private:
  int _instanceId;
  std::shared_ptr<detail::LifeToken> _life;
};

// A weak handle: reads as none once its object is destroyed. T may be an
// interface implemented by a component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr) { Reset(ptr); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : _life(other.LifeToken()), _ptr(other.Unchecked()) {}

  void Reset(T* ptr = nullptr) {
    _ptr = ptr;
    _life.reset();
    if (!ptr) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      _life = static_cast<const Object*>(ptr)->LifeToken();
    } else {
      const Object* owner = dynamic_cast<const Object*>(ptr);
      if (owner) _life = owner->LifeToken();
    }
  }

  T* get() const { return (_life && _life->alive) ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  const std::shared_ptr<detail::LifeToken>& LifeToken() const { return _life; }
  T* Unchecked() const { return _ptr; }

 private:
  std::shared_ptr<detail::LifeToken> _life;
  T* _ptr = nullptr;
};

}  // namespace engine

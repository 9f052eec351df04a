#pragma once

namespace Talvik::Shared {

// The argument of the settings change events: the value before and after.
template <class T>
class ValueChangedEventArgs {
 public:
  ValueChangedEventArgs(T oldValue, T newValue) : _oldValue(oldValue), _newValue(newValue) {}
  const T& OldValue() const { return _oldValue; }
  const T& NewValue() const { return _newValue; }

 private:
  T _oldValue;
  T _newValue;
};

}  // namespace Talvik::Shared

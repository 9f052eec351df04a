/*
 * Lends out copies of a prefab and takes them back for reuse, most recently returned first. Awake
 * must accept the size limit before Get hands out anything; until then Get gives null and Return
 * destroys what it receives. Copies with an IPooledObject manage their own activation through its
 * callbacks.
 */
#include "src/shared/util/PrefabPool.h"

#include <algorithm>

#include "src/shared/util/IPooledObject.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Shared {

void PrefabPool::Awake() {
  if (_maxSize <= 0) {
    TLog::LogError("[PrefabPool] The max size must be greater than 0.");
    return;
  }
  _pool.reserve(static_cast<std::size_t>(std::max(0, std::min(_defaultCapacity, _maxSize))));
  _valid = true;
}

engine::GameObject* PrefabPool::Get() {
  if (!_valid) return nullptr;
  engine::GameObject* copy = nullptr;
  while (!copy && !_pool.empty()) {
    copy = _pool.back().get();  // a kept copy may have gone with a parent
    _pool.pop_back();
  }
  if (!copy) {
    engine::Transform* parent = _parent ? _parent.get() : transform();
    copy = engine::Instantiate(_prefab, parent);
    if (!copy) return nullptr;
    // Runs once per copy, ahead of its first OnTakeFromPool.
    if (auto* pooled = copy->GetComponent<IPooledObject>()) pooled->OnPooledObjectCreated(this);
  }
  if (auto* pooled = copy->GetComponent<IPooledObject>())
    pooled->OnTakeFromPool(this);
  else
    copy->SetActive(true);
  return copy;
}

void PrefabPool::Return(engine::GameObject* copy) {
  if (!copy) return;
  // Keeping a copy twice would let two callers of Get share it.
  if (std::any_of(_pool.begin(), _pool.end(), [&](const auto& kept) { return kept.get() == copy; })) {
    TLog::LogError("[PrefabPool] Trying to release an object that has already been released to the pool.");
    return;
  }
  if (auto* pooled = copy->GetComponent<IPooledObject>())
    pooled->OnReturnToPool(this);
  else
    copy->SetActive(false);
  // The return callback has already run, even for a copy destroyed here.
  if (_valid && static_cast<int>(_pool.size()) < _maxSize)
    _pool.emplace_back(copy);
  else
    engine::Object::Destroy(copy);
}

void PrefabPool::OnDestroy() { _pool.clear(); }

}  // namespace Talvik::Shared

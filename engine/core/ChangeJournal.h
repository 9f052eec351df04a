#pragma once

// The change journal: which game objects may have changed since its one reader (the physics
// world) last looked, so that reader looks at those alone instead of at everything.
//
// An object is noted whenever its transform's world version moves (its own change, an
// ancestor's, reparenting) and whenever its state version moves (layer, active state,
// behaviours enabled). A state change that names no object, or more changes between two
// takes than the journal keeps, makes it give up: the next take says anything may have
// changed. Entries may name objects destroyed since: keys to look up, never to follow.
//
//   std::vector<const GameObject*> changed;
//   if (ChangeJournal::Take(changed)) { /* look at `changed` only */ } else { /* at everything */ }

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

namespace ChangeJournal {

// Moves the objects noted since the last take into `out`; false, with `out` empty, when the
// journal gave up or has never been taken.
bool Take(std::vector<const GameObject*>& out);

}  // namespace ChangeJournal

namespace detail {
// Notes `changed`; none names no object: the journal gives up.
void NoteChanged(const GameObject* changed);
// The next value of the counter behind Transform::WorldVersion and GameObject::StateVersion,
// for a state change of `changed`, which is noted.
std::uint64_t NextStateVersionOf(const GameObject* changed);
}  // namespace detail

}  // namespace engine

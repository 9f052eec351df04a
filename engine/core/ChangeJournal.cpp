#include "engine/core/ChangeJournal.h"

#include <cstddef>

namespace engine {
namespace {

// Past this many entries between takes the reader is better off looking at everything.
constexpr std::size_t kJournalLimit = 4096;

struct Journal {
  std::vector<const GameObject*> objects;
  bool gaveUp = true;  // nobody has taken it yet
};

Journal& TheJournal() {
  static Journal journal;
  return journal;
}

}  // namespace

bool ChangeJournal::Take(std::vector<const GameObject*>& out) {
  Journal& j = TheJournal();
  out.clear();
  const bool complete = !j.gaveUp;
  // Swapped, so both lists keep their room and a take allocates nothing.
  if (complete) out.swap(j.objects);
  j.objects.clear();
  j.gaveUp = false;
  return complete;
}

void detail::NoteChanged(const GameObject* changed) {
  Journal& j = TheJournal();
  if (j.gaveUp) return;
  if (!changed || j.objects.size() >= kJournalLimit) {
    j.gaveUp = true;
    j.objects.clear();
    return;
  }
  j.objects.push_back(changed);
}

}  // namespace engine

/*
 * Checks a list that tells its listeners in turn without keeping them alive. Listeners owns the
 * greeters by name and the list under test holds them weakly, so erasing a name destroys a greeter
 * while its entry stays. A walk greets the live ones, newest first, and drops the dead entries;
 * the log of names shows who was told and in which order. Several tests change the list from
 * inside a walk through onGreet.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/WeakDelegates.h"

namespace {

class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual void greet() = 0;
};

// Writes its name into a shared log when told; may run an extra step.
class NamedGreeter : public Greeter {
 public:
  NamedGreeter(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void greet() override {
    log_.push_back(name_);
    if (onGreet) onGreet();
  }
  // Runs inside the walk, right after the name is logged, so a test can change the list while
  // forEach is under way. Empty means no extra step.
  std::function<void()> onGreet;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

struct Listeners {
  // Declared before byName so that it outlives the greeters, which hold a reference to it.
  Log log;
  std::map<std::string, std::shared_ptr<NamedGreeter>> byName;
  WeakDelegates<Greeter> list;

  // Reuses the greeter stored under the name, so adding "A" twice puts one object into the list
  // twice. The returned pointer is a second owner: while a test keeps it, erasing the name does
  // not destroy the greeter.
  std::shared_ptr<NamedGreeter> add(const std::string& name) {
    auto& greeter = byName[name];
    if (!greeter) greeter = std::make_shared<NamedGreeter>(name, log);
    list.add(greeter);
    return greeter;
  }
  Log walk() {
    log.clear();
    list.forEach([](Greeter& greeter) { greeter.greet(); });
    return log;
  }
  // Counts dead entries as well, which is how the tests see whether a walk has pruned them.
  size_t entries() const { return list.weakDelegates().size(); }
};

TEST(WeakDelegates, TellsTheMostRecentlyAddedListenerFirst) {
  Listeners listeners;
  for (const char* name : {"A", "B", "C"}) listeners.add(name);
  EXPECT_EQ(listeners.walk(), (Log{"C", "B", "A"}));
  EXPECT_EQ(listeners.walk(), (Log{"C", "B", "A"})) << "a walk leaves live entries in place";
}

TEST(WeakDelegates, DropsListenersThatAreGoneDuringTheNextWalk) {
  struct Case {
    std::set<std::string> destroyed;
    Log told;
    size_t entriesAfter;
  };
  const Case cases[] = {
      {{"B"}, {"C", "A"}, 2},
      {{"B", "C"}, {"A"}, 1},
      {{"A"}, {"C", "B"}, 2},
      {{"A", "B", "C"}, {}, 0},
  };
  for (const Case& c : cases) {
    Listeners listeners;
    for (const char* name : {"A", "B", "C"}) listeners.add(name);
    for (const std::string& name : c.destroyed) listeners.byName.erase(name);
    EXPECT_EQ(listeners.entries(), 3u) << "dead entries stay until a walk";
    EXPECT_EQ(listeners.walk(), c.told);
    EXPECT_EQ(listeners.entries(), c.entriesAfter);
    EXPECT_EQ(listeners.walk(), c.told);
  }
}

TEST(WeakDelegates, ListenerAddedTwiceIsToldTwiceAndRemovedOnce) {
  Listeners listeners;
  auto a = listeners.add("A");
  listeners.add("B");
  listeners.add("A");
  EXPECT_EQ(listeners.walk(), (Log{"A", "B", "A"}));

  // One call takes out both entries of A, so the three entries A, B, A shrink to B alone.
  listeners.list.remove(a.get());
  EXPECT_EQ(listeners.walk(), (Log{"B"}));
  EXPECT_EQ(listeners.entries(), 1u);
}

TEST(WeakDelegates, RemovingAStrangerChangesNothingAndRemovalLeavesDeadEntries) {
  Listeners listeners;
  auto a = listeners.add("A");
  listeners.add("B");
  NamedGreeter stranger("stranger", listeners.log);
  listeners.list.remove(&stranger);
  EXPECT_EQ(listeners.entries(), 2u);

  listeners.byName.erase("B");
  listeners.list.remove(a.get());
  EXPECT_EQ(listeners.entries(), 1u) << "the dead entry waits for the next walk";
  EXPECT_EQ(listeners.walk(), Log{});
  EXPECT_EQ(listeners.entries(), 0u);
}

TEST(WeakDelegates, ChangesMadeDuringAWalkTakeEffectFromTheNextWalk) {
  Listeners listeners;
  listeners.add("A");
  listeners.add("B");
  auto b = listeners.byName["B"];
  // Runs while B is told and A is still to come. A stays alive in byName, so the walk can still
  // greet it after its removal.
  b->onGreet = [&listeners] {
    listeners.list.remove(listeners.byName["A"].get());
    listeners.add("late");
  };
  EXPECT_EQ(listeners.walk(), (Log{"B", "A"})) << "a removed listener is still told, a new one not yet";
  b->onGreet = nullptr;
  EXPECT_EQ(listeners.walk(), (Log{"late", "B"}));
}

TEST(WeakDelegates, PruningFindsTheDeadEntryEvenAfterARemovalDuringTheWalk) {
  // A removal made by a listener moves the later entries; pruning must still
  // drop exactly the dead entry and keep the live ones.
  Listeners listeners;
  for (const char* name : {"A", "dead", "C", "D"}) listeners.add(name);
  listeners.byName.erase("dead");
  // The entries are A, dead, C, D and the walk runs from the back. When C removes A, the dead
  // entry moves from index 1 to index 0 and C takes index 1, so pruning by the old index would
  // drop C.
  listeners.byName["C"]->onGreet = [&listeners] { listeners.list.remove(listeners.byName["A"].get()); };
  EXPECT_EQ(listeners.walk(), (Log{"D", "C", "A"}));
  listeners.byName["C"]->onGreet = nullptr;
  EXPECT_EQ(listeners.entries(), 2u);
  EXPECT_EQ(listeners.walk(), (Log{"D", "C"}));
}

TEST(WeakDelegates, HoldsListenersWeakly) {
  WeakDelegates<Greeter> list;
  Log log;
  std::weak_ptr<NamedGreeter> watch;
  {
    auto greeter = std::make_shared<NamedGreeter>("A", log);
    watch = greeter;
    list.add(greeter);
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace

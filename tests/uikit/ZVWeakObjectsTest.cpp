/*
 * Tests a list that refers to its listeners weakly and calls them in order. Owner holds the strong
 * references in a map, so erasing a name there ends that listener while its entry stays in the
 * list. walk runs forEach and returns the names logged, which shows both who was told and in what
 * order. Several tests change the list from inside a walk through onChanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uikit/ZVWeakObjects.h"

namespace {

class Listener {
 public:
  virtual ~Listener() = default;
  virtual void changed() = 0;
};

using Log = std::vector<std::string>;

// Keeps a reference to the log, so the log must outlive the listener.
class NamedListener : public Listener {
 public:
  NamedListener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void changed() override {
    log_.push_back(name_);
    // Runs after the name is logged, so whatever the callback does to the list happens in the
    // middle of a walk.
    if (onChanged) onChanged();
  }
  std::function<void()> onChanged;

 private:
  std::string name_;
  Log& log_;
};

struct Owner {
  Log log;
  std::map<std::string, std::shared_ptr<NamedListener>> listeners;
  ZVWeakObjects<Listener> list;

  // Creates the listener on first use and returns the same object afterwards, so adding "A" twice
  // lists one object twice. After an erase, the same name yields a new object.
  std::shared_ptr<NamedListener>& listener(const std::string& name) {
    auto& listener = listeners[name];
    if (!listener) listener = std::make_shared<NamedListener>(name, log);
    return listener;
  }
  void add(const std::string& name) { list.add(listener(name)); }
  Log walk() {
    // Starting from an empty log keeps the result of one walk apart from the one before.
    log.clear();
    list.forEach([](Listener& listener) { listener.changed(); });
    return log;
  }
};

TEST(ZVWeakObjects, TellsListenersInTheOrderTheyWereAddedAndDuplicatesTwice) {
  Owner owner;
  for (const char* name : {"A", "B", "A", "C"}) owner.add(name);
  EXPECT_EQ(owner.walk(), (Log{"A", "B", "A", "C"}));
  EXPECT_EQ(owner.list.count(), 4);

  owner.list.remove(owner.listener("A").get());
  EXPECT_EQ(owner.walk(), (Log{"B", "C"})) << "one removal drops every entry of that object";
  EXPECT_EQ(owner.list.count(), 2);
}

TEST(ZVWeakObjects, RemovingAnObjectThatIsNotListedChangesNothing) {
  Owner owner;
  owner.add("A");
  Log elsewhere;
  // Lives on the stack with no shared_ptr, which is enough because remove takes a plain pointer to
  // compare.
  NamedListener stranger("X", elsewhere);
  owner.list.remove(&stranger);
  EXPECT_EQ(owner.list.count(), 1);
  EXPECT_EQ(owner.walk(), (Log{"A"}));
}

TEST(ZVWeakObjects, AGoneListenerCountsUntilAWalkOrCompactionDropsIt) {
  Owner owner;
  for (const char* name : {"A", "B", "C"}) owner.add(name);
  // The map held the last strong reference, so B is destroyed here.
  owner.listeners.erase("B");
  EXPECT_EQ(owner.list.count(), 3) << "a listener's death alone never shortens the list";

  // The list goes from A, dead B, C to dead B, C, so the count is 2; the next walk leaves just C.
  owner.list.remove(owner.listener("A").get());
  EXPECT_EQ(owner.list.count(), 2) << "remove leaves the dead entry in place";

  EXPECT_EQ(owner.walk(), (Log{"C"}));
  EXPECT_EQ(owner.list.count(), 1) << "the walk that met the dead entry dropped it";

  owner.add("D");
  owner.listeners.erase("D");
  owner.list.compact();
  EXPECT_EQ(owner.list.count(), 1);
}

TEST(ZVWeakObjects, AWalkOfLiveListenersDoesNotRebuildTheList) {
  Owner owner;
  owner.add("A");
  // An unchanged buffer address shows that the walk did not build a new list.
  const auto* before = owner.list.objects().data();
  owner.walk();
  EXPECT_EQ(owner.list.objects().data(), before);
}

TEST(ZVWeakObjects, ChangesMadeDuringAWalkTakeEffectFromTheNextWalk) {
  Owner owner;
  owner.add("A");
  owner.add("B");
  owner.add("C");
  // Edits the list while its first listener is being told. The running walk must still go on to B
  // and C and must not reach D.
  owner.listener("A")->onChanged = [&] {
    owner.add("D");
    owner.list.remove(owner.listener("C").get());
  };
  EXPECT_EQ(owner.walk(), (Log{"A", "B", "C"})) << "C was removed during the walk but is still told in it";
  // Without this the second walk would add another D.
  owner.listener("A")->onChanged = nullptr;
  EXPECT_EQ(owner.walk(), (Log{"A", "B", "D"}));
}

TEST(ZVWeakObjects, ClearingTheListDuringAWalkLeavesItEmptyAfterwards) {
  Owner owner;
  owner.add("A");
  owner.add("B");
  // The dead entry gives the walk a reason to compact afterwards, by which time A's callback has
  // emptied the list.
  owner.listeners.erase("B");
  owner.listener("A")->onChanged = [&] { owner.list.removeAll(); };
  EXPECT_EQ(owner.walk(), (Log{"A"}));
  EXPECT_EQ(owner.list.count(), 0) << "the compaction after the walk works on the emptied list";
}

TEST(ZVWeakObjects, AWalkOverAnEmptyListCallsNothing) {
  Owner owner;
  EXPECT_TRUE(owner.walk().empty());
  EXPECT_EQ(owner.list.count(), 0);
}

TEST(ZVWeakObjects, WrapperHandsOutTheListenerOnlyWhileAliveAndOfTheAskedType) {
  Log log;
  auto listener = std::make_shared<NamedListener>("A", log);
  const ZVWeakObjectWrapper<Listener> wrapper(listener);
  EXPECT_EQ(wrapper.valueAs<NamedListener>().get(), listener.get());
  EXPECT_EQ(wrapper.valueAs<Listener>().get(), listener.get());
  listener.reset();
  EXPECT_EQ(wrapper.valueAs<NamedListener>(), nullptr);
}

}  // namespace

/*
 * Checks the order in which an Observable tells its observers and what happens when they change
 * its list in the middle of a pass. The recorders share one log and each adds its name when told,
 * so the log shows both the order and the number of calls. The expected results are those of a
 * pass that walks the live list by position: a removal moves later observers forward, and one
 * added at the end is still reached.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "game/framework/utils/Observable.h"

using OrvexEngine::DesignPatterns::Observable;
using OrvexEngine::DesignPatterns::Observer;

namespace {

struct Recorder : Observer {
    Recorder(std::string name_, std::vector<std::string>& log_) : name(std::move(name_)), log(log_) {}
    void OnChanged(const std::any& obj) override {
        log.push_back(name);
        last = obj;
        // Runs last, so the name and the argument are recorded before the hook changes the list.
        if (onChanged) onChanged();
    }
    std::string name;
    std::vector<std::string>& log;
    std::any last;
    std::function<void()> onChanged;
};

struct ObservableTest : ::testing::Test {
    // Declared before the recorders, which bind a reference to it when they are made.
    std::vector<std::string> log;
    Observable subject;
    Recorder a{"a", log}, b{"b", log}, c{"c", log}, d{"d", log};
};

}  // namespace

TEST_F(ObservableTest, NotifiesInOrderAddedWithDuplicates) {
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    subject.AddObserver(&a);
    subject.NotifyObservers(std::any(42));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(std::any_cast<int>(b.last), 42);
}

TEST_F(ObservableTest, NotifyWithoutArgumentPassesTheObservable) {
    subject.AddObserver(&a);
    subject.NotifyObservers();
    ASSERT_EQ(log.size(), 1u);
    // any_cast wants the exact type, so the observable has to be passed as a non-const Observable
    // pointer.
    EXPECT_EQ(std::any_cast<Observable*>(a.last), &subject);
}

TEST_F(ObservableTest, RemoveTakesTheFirstOccurrence) {
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    subject.AddObserver(&a);
    // The list a, b, a loses its first entry and becomes b, a.
    subject.RemoveObserver(&a);
    EXPECT_TRUE(subject.HasObserver(&a));
    subject.NotifyObservers(std::any());
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    subject.RemoveObserver(&c);  // not there: nothing happens
    subject.RemoveAllObservers();
    EXPECT_FALSE(subject.HasObserver(&a));
    EXPECT_FALSE(subject.HasObserver(&b));
    subject.NotifyObservers(std::any());
    // Still the two entries of the earlier pass.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ObservableTest, ObserverRemovingItselfSkipsTheNextInThatPass) {
    for (Observer* o : std::initializer_list<Observer*>{&a, &b, &c, &d}) subject.AddObserver(o);
    b.onChanged = [&] { subject.RemoveObserver(&b); };
    subject.NotifyObservers(std::any());
    // c slid into b's slot after b was told, so this pass misses it.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_FALSE(subject.HasObserver(&b));
    log.clear();
    subject.NotifyObservers(std::any());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(ObservableTest, LastObserverRemovingItselfEndsThePass) {
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    // The list shrinks to one entry while its second is being told, so no position is left to
    // visit.
    b.onChanged = [&] { subject.RemoveObserver(&b); };
    subject.NotifyObservers(std::any());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ObservableTest, ObserverAddedDuringThePassIsToldInIt) {
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    a.onChanged = [&] {
        a.onChanged = nullptr;
        subject.AddObserver(&c);
    };
    subject.NotifyObservers(std::any());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ObservableTest, ClearingDuringThePassStopsIt) {
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    subject.AddObserver(&c);
    // The list is empty when a returns, so b and c are not told.
    a.onChanged = [&] { subject.RemoveAllObservers(); };
    subject.NotifyObservers(std::any());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

#include "kit/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Owner {
    int calls = 0;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // A handler that counts on its owner through a weak reference, as pages do.
    void observe(const std::shared_ptr<Owner>& owner, const std::string& name, bool unique = false,
                 int step = 1) {
        std::weak_ptr<Owner> weak = owner;
        center.addObserver(
            owner, name, [weak, step](const kit::Notification&) { weak.lock()->calls += step; }, unique);
    }
    kit::NotificationCenter center;
};

TEST_F(NotificationCenterTest, DeliversObjectAndUserInfoToObserversOfTheName) {
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> seen;
    center.addObserver(owner, "selectTime", [&](const kit::Notification& note) {
        seen.push_back(note.name + ":" + std::any_cast<std::string>(note.object) + ":" +
                       note.userInfo["row"].dump());
    });
    center.post("selectTime", std::string("cash"), {{"row", 2}});
    center.post("otherName", std::string("ignored"));
    EXPECT_EQ(seen, (std::vector<std::string>{"selectTime:cash:2"}));
}

TEST_F(NotificationCenterTest, ObserversEndWithTheirOwner) {
    auto first = std::make_shared<Owner>();
    auto second = std::make_shared<Owner>();
    observe(first, "start");
    observe(second, "start");
    const void* firstKey = first.get();
    first.reset();
    EXPECT_FALSE(center.isObserving(firstKey, "start"));
    center.post("start");
    EXPECT_EQ(second->calls, 1);
}

TEST_F(NotificationCenterTest, ANewOwnerAtAReusedAddressDoesNotInheritObservers) {
    auto first = std::make_shared<Owner>();
    observe(first, "start", true, 100);
    first.reset();
    // Whatever address the new owner gets, it must observe only through its own registration.
    auto second = std::make_shared<Owner>();
    observe(second, "start", true);
    center.post("start");
    EXPECT_EQ(second->calls, 1);
}

TEST_F(NotificationCenterTest, RemovalByOwnerAndByOwnerAndName) {
    auto owner = std::make_shared<Owner>();
    observe(owner, "a");
    observe(owner, "b");
    center.removeObserver(owner.get(), "a");
    EXPECT_FALSE(center.isObserving(owner.get(), "a"));
    EXPECT_TRUE(center.isObserving(owner.get(), "b"));
    center.post("a");
    center.post("b");
    EXPECT_EQ(owner->calls, 1);
    center.removeObserver(owner.get());
    center.post("b");
    EXPECT_EQ(owner->calls, 1);
}

TEST_F(NotificationCenterTest, UniqueObservingKeepsOneObserverWithTheNewestHandler) {
    auto owner = std::make_shared<Owner>();
    observe(owner, "start", false, 1);
    observe(owner, "start", true, 10);
    observe(owner, "start", true, 100);
    center.post("start");
    EXPECT_EQ(owner->calls, 100);

    auto plain = std::make_shared<Owner>();
    observe(plain, "start");
    observe(plain, "start");
    center.post("start");
    EXPECT_EQ(plain->calls, 2);
}

TEST_F(NotificationCenterTest, HandlersMayChangeObserversWhilePosting) {
    auto remover = std::make_shared<Owner>();
    auto removed = std::make_shared<Owner>();
    auto added = std::make_shared<Owner>();
    center.addObserver(remover, "n", [&](const kit::Notification&) {
        center.removeObserver(removed.get());
        observe(added, "n");
    });
    observe(removed, "n");
    center.post("n");
    EXPECT_EQ(removed->calls, 0);
    EXPECT_EQ(added->calls, 0);  // joined during the post: from the next one on
    center.post("n");
    EXPECT_EQ(added->calls, 1);
}

TEST_F(NotificationCenterTest, AHandlerEndingAnotherOwnerStopsItsCall) {
    auto killer = std::make_shared<int>(0);
    auto victim = std::make_shared<Owner>();
    center.addObserver(killer, "logout", [&](const kit::Notification&) { victim.reset(); });
    std::weak_ptr<Owner> weakVictim = victim;
    bool victimCalled = false;
    center.addObserver(victim, "logout", [&](const kit::Notification&) { victimCalled = true; });
    center.post("logout");
    EXPECT_FALSE(victimCalled);
    EXPECT_TRUE(weakVictim.expired());
}

TEST_F(NotificationCenterTest, HandlerCapturesMayRemoveObserversWhenDestroyed) {
    // Dropping an expired entry destroys its handler; a capture that unregisters in its destructor
    // must not deadlock or corrupt the list.
    struct Unregisters {
        Unregisters(kit::NotificationCenter* center, const void* key) : center(center), key(key) {}
        kit::NotificationCenter* center;
        const void* key;
        ~Unregisters() { center->removeObserver(key); }
    };
    auto stays = std::make_shared<Owner>();
    observe(stays, "n");
    {
        auto leaves = std::make_shared<int>(0);
        auto capture = std::make_shared<Unregisters>(&center, stays.get());
        center.addObserver(leaves, "n", [capture](const kit::Notification&) {});
    }
    center.post("n");
    EXPECT_EQ(stays->calls, 0);
}

TEST_F(NotificationCenterTest, PostsAndRegistrationsFromSeveralThreads) {
    auto owner = std::make_shared<int>(0);
    std::atomic<int> calls = 0;
    center.addObserver(owner, "tick", [&](const kit::Notification&) { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto temporary = std::make_shared<int>(i);
                center.addObserver(temporary, "tick", [](const kit::Notification&) {});
                center.post("tick");
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(calls, 800);
}

}  // namespace

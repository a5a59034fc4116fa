#include "kit/base/NotificationCenter.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Owner {
    int calls = 0;
};

// Events as an app declares them: a name it is known by and the payload it carries.
struct Start {
    static constexpr const char* kName = "start";
};
struct Chosen {
    std::string text;
    int row = 0;
};
struct Logout {};

using Observe = kit::NotificationCenter::Observe;

class NotificationCenterTest : public ::testing::Test {
protected:
    // A handler that counts on its owner through a weak reference, as pages do.
    template <typename Event = Start>
    void observe(const std::shared_ptr<Owner>& owner, Observe observe = Observe::Alongside, int step = 1) {
        std::weak_ptr<Owner> weak = owner;
        center.addObserver<Event>(
            owner, [weak, step](const Event&) { weak.lock()->calls += step; }, observe);
    }
    kit::NotificationCenter center;
};

TEST_F(NotificationCenterTest, DeliversTheEventToObserversOfItsTypeOnly) {
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> seen;
    center.addObserver<Chosen>(
        owner, [&](const Chosen& chosen) { seen.push_back(chosen.text + ":" + std::to_string(chosen.row)); });
    center.post(Chosen{"cash", 2});
    center.post(Start{});
    center.post(Logout{});
    EXPECT_EQ(seen, (std::vector<std::string>{"cash:2"}));
}

TEST_F(NotificationCenterTest, ObserversEndWithTheirOwner) {
    auto first = std::make_shared<Owner>();
    auto second = std::make_shared<Owner>();
    observe(first);
    observe(second);
    const void* firstKey = first.get();
    first.reset();
    EXPECT_FALSE(center.isObserving<Start>(firstKey));
    center.post(Start{});
    EXPECT_EQ(second->calls, 1);
}

TEST_F(NotificationCenterTest, ANewOwnerAtAReusedAddressDoesNotInheritObservers) {
    auto first = std::make_shared<Owner>();
    observe(first, Observe::Unique, 100);
    first.reset();
    // Whatever address the new owner gets, it must observe only through its own registration.
    auto second = std::make_shared<Owner>();
    observe(second, Observe::Unique);
    center.post(Start{});
    EXPECT_EQ(second->calls, 1);
}

TEST_F(NotificationCenterTest, RemovalByOwnerAndByOwnerAndEvent) {
    auto owner = std::make_shared<Owner>();
    observe<Start>(owner);
    observe<Logout>(owner);
    center.removeObserver<Start>(owner.get());
    EXPECT_FALSE(center.isObserving<Start>(owner.get()));
    EXPECT_TRUE(center.isObserving<Logout>(owner.get()));
    center.post(Start{});
    center.post(Logout{});
    EXPECT_EQ(owner->calls, 1);
    center.removeObserver(owner.get());
    center.post(Logout{});
    EXPECT_EQ(owner->calls, 1);
}

TEST_F(NotificationCenterTest, UniqueObservingKeepsOneObserverWithTheNewestHandler) {
    auto owner = std::make_shared<Owner>();
    observe(owner, Observe::Alongside, 1);
    observe(owner, Observe::Unique, 10);
    observe(owner, Observe::Unique, 100);
    observe<Logout>(owner, Observe::Unique, 1000);  // another event: an observer of its own
    center.post(Start{});
    EXPECT_EQ(owner->calls, 100);

    auto plain = std::make_shared<Owner>();
    observe(plain);
    observe(plain);
    center.post(Start{});
    EXPECT_EQ(plain->calls, 2);
}

TEST_F(NotificationCenterTest, HandlersMayChangeObserversWhilePosting) {
    auto remover = std::make_shared<Owner>();
    auto removed = std::make_shared<Owner>();
    auto added = std::make_shared<Owner>();
    center.addObserver<Start>(remover, [&](const Start&) {
        center.removeObserver(removed.get());
        observe(added);
    });
    observe(removed);
    center.post(Start{});
    EXPECT_EQ(removed->calls, 0);
    EXPECT_EQ(added->calls, 0);  // joined during the post: from the next one on
    center.post(Start{});
    EXPECT_EQ(added->calls, 1);
}

TEST_F(NotificationCenterTest, AHandlerRemovingItsOwnObserverFinishesAndIsNotCalledAgain) {
    auto owner = std::make_shared<Owner>();
    center.addObserver<Start>(owner, [&](const Start&) {
        center.removeObserver<Start>(owner.get());
        ++owner->calls;
    });
    center.post(Start{});
    center.post(Start{});
    EXPECT_EQ(owner->calls, 1);
}

TEST_F(NotificationCenterTest, AHandlerEndingAnotherOwnerStopsItsCall) {
    auto killer = std::make_shared<int>(0);
    auto victim = std::make_shared<Owner>();
    center.addObserver<Logout>(killer, [&](const Logout&) { victim.reset(); });
    std::weak_ptr<Owner> weakVictim = victim;
    bool victimCalled = false;
    center.addObserver<Logout>(victim, [&](const Logout&) { victimCalled = true; });
    center.post(Logout{});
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
    observe(stays);
    {
        auto leaves = std::make_shared<int>(0);
        auto capture = std::make_shared<Unregisters>(&center, stays.get());
        center.addObserver<Start>(leaves, [capture](const Start&) {});
    }
    center.post(Start{});
    EXPECT_EQ(stays->calls, 0);
}

TEST_F(NotificationCenterTest, PostsAndRegistrationsFromSeveralThreads) {
    auto owner = std::make_shared<int>(0);
    std::atomic<int> calls = 0;
    center.addObserver<Start>(owner, [&](const Start&) { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto temporary = std::make_shared<int>(i);
                center.addObserver<Start>(temporary, [](const Start&) {});
                center.post(Start{});
                center.post(Chosen{"other", i});
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(calls, 800);
}

}  // namespace

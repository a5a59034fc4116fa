#include "kit/base/Object.h"

#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

namespace quimbrel::pages {
class HomePageController : public kit::Object {};
template <typename T>
class Holder : public kit::Object {};
}  // namespace quimbrel::pages

namespace {
class Registered : public kit::Object {};
}  // namespace

KIT_REGISTER_CLASS(Registered)

namespace {

TEST(ObjectTest, ClassNameIsTheDynamicTypeWithoutNamespaces) {
    std::shared_ptr<kit::Object> page = std::make_shared<quimbrel::pages::HomePageController>();
    EXPECT_EQ(page->className(), "HomePageController");
    EXPECT_EQ(std::make_shared<kit::Object>()->className(), "Object");
    EXPECT_EQ(std::make_shared<Registered>()->className(), "Registered");
    using Holder = quimbrel::pages::Holder<quimbrel::pages::HomePageController>;
    EXPECT_EQ(std::make_shared<Holder>()->className(), "Holder<quimbrel::pages::HomePageController>");
}

TEST(ObjectTest, FactoryMakesRegisteredClassesByName) {
    auto made = kit::makeObject("Registered");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), "Registered");
    EXPECT_NE(made, kit::makeObject("Registered"));  // a new object every time
    EXPECT_EQ(kit::makeObject("NoSuchClass"), nullptr);
    auto names = kit::registeredClassNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Registered"), names.end());
}

TEST(ObjectTest, ALaterRegistrationReplacesTheFactory) {
    kit::registerClass("Replaced", [] { return std::make_shared<kit::Object>(); });
    kit::registerClass("Replaced", [] { return std::make_shared<quimbrel::pages::HomePageController>(); });
    EXPECT_EQ(kit::makeObject("Replaced")->className(), "HomePageController");
    kit::registerClass("Empty", nullptr);
    EXPECT_EQ(kit::makeObject("Empty"), nullptr);
}

TEST(ObjectTest, RegistryIsSafeFromSeveralThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                kit::registerClass("Thread" + std::to_string(t),
                                   [] { return std::make_shared<kit::Object>(); });
                EXPECT_TRUE(kit::makeObject("Thread" + std::to_string(t)));
                kit::registeredClassNames();
            }
        });
    }
    for (auto& thread : threads) thread.join();
}

}  // namespace

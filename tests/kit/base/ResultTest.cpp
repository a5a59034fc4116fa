#include "kit/base/Result.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

kit::Result<int> half(int number) {
    if (number % 2 != 0) return kit::Error("odd: " + std::to_string(number));
    return number / 2;
}

kit::Result<void> removeMissing() {
    return kit::Error::from(std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST(ResultTest, HoldsTheValueOrTheErrorWithItsMessage) {
    auto whole = half(8);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.value(), 4);

    auto odd = half(7);
    ASSERT_FALSE(odd.ok());
    EXPECT_EQ(odd.error().message, "odd: 7");
    EXPECT_FALSE(odd.error().code);
}

TEST(ResultTest, AValueOnlyMovableIsMovedOut) {
    kit::Result<std::unique_ptr<std::string>> made = std::make_unique<std::string>("kept");
    ASSERT_TRUE(made.ok());
    std::unique_ptr<std::string> taken = std::move(made).value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "kept");
}

TEST(ResultTest, AStringValueIsNotTakenForAnError) {
    kit::Result<std::string> text = std::string("cannot read");
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(), "cannot read");
}

TEST(ResultTest, VoidSucceedsOrKeepsTheSystemsCodeForTheCallerToBranchOn) {
    EXPECT_TRUE(kit::Result<void>().ok());
    auto removed = removeMissing();
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error().code, std::errc::no_such_file_or_directory);
    EXPECT_EQ(removed.error().message, std::make_error_code(std::errc::no_such_file_or_directory).message());

    auto told = removed.error().prefixed("cannot empty the cache: ");
    EXPECT_EQ(told.message, "cannot empty the cache: " + removed.error().message);
    EXPECT_EQ(told.code, std::errc::no_such_file_or_directory);
}

TEST(ResultTest, TheValueOfAFailureSaysWhy) {
    auto odd = half(7);
    try {
        (void)odd.value();
        ADD_FAILURE() << "a value out of a failure";
    } catch (const kit::NoValue& error) {
        EXPECT_EQ(std::string(error.what()), "no value, as it failed: odd: 7");
    }
    EXPECT_THROW((void)std::move(odd).value(), kit::NoValue);
}

// KIT_TRY hands on the first error unchanged, or gives the value and goes on.
kit::Result<int> quarter(int number) {
    int halved = KIT_TRY(half(number));
    return KIT_TRY(half(halved));
}

kit::Result<std::string> removeThenName(std::unique_ptr<std::string> name, bool fail) {
    if (fail) KIT_TRY(removeMissing());
    auto moved = KIT_TRY(kit::Result<std::unique_ptr<std::string>>(std::move(name)));
    return *moved;
}

TEST(ResultTest, TryPassesTheFirstErrorOnOrGivesTheValue) {
    EXPECT_EQ(quarter(12).value(), 3);
    EXPECT_EQ(quarter(7).error().message, "odd: 7");
    EXPECT_EQ(quarter(6).error().message, "odd: 3") << "the second step's error";

    EXPECT_EQ(removeThenName(std::make_unique<std::string>("kept"), false).value(), "kept");
    auto removed = removeThenName(std::make_unique<std::string>("kept"), true);
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.error().code, std::errc::no_such_file_or_directory);
}

}  // namespace

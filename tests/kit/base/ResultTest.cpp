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

}  // namespace

#include "server/RequestRecord.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

demo::ReceivedRequest call(std::string path, std::string number) {
    demo::ReceivedRequest request;
    request.path = std::move(path);
    request.fields.emplace("n", std::move(number));
    return request;
}

std::vector<std::string> numbers(const std::vector<demo::ReceivedRequest>& requests) {
    std::vector<std::string> found;
    for (const auto& request : requests) found.push_back(request.field("n"));
    return found;
}

// A long run keeps only the latest calls, oldest first, so the server's memory stays flat.
TEST(RequestRecord, KeepsTheLatestCallsInArrivalOrder) {
    demo::RequestRecord record(3);
    for (int i = 1; i <= 5; ++i) record.add(call(i % 2 ? "cart/add" : "cart/edit", std::to_string(i)));
    EXPECT_EQ(numbers(record.all()), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(numbers(record.to("cart/add")), (std::vector<std::string>{"3", "5"}));
    record.clear();
    EXPECT_TRUE(record.all().empty());

    demo::RequestRecord none(0);
    none.add(call("cart/add", "1"));
    EXPECT_TRUE(none.all().empty());
}

// Of a call the record keeps what tests read, within kMaxBytesPerCall: a long value is cut between
// characters, later ones are dropped, and files keep their names and sizes only.
TEST(RequestRecord, KeepsAtMostASmallPartOfACall) {
    constexpr auto kCap = demo::RequestRecord::kMaxBytesPerCall;
    std::string longText;
    while (longText.size() < 2 * kCap) longText += "说";  // three bytes a character
    demo::ReceivedRequest request = call("join/shop", "1");
    request.fields.emplace("o", longText);
    request.fields.emplace("p", "after the cap");
    request.files.push_back({"pic", "p.jpg", "image/jpeg", 5'000'000, std::string(5'000'000, 'x')});
    demo::RequestRecord record(3);
    record.add(request);

    auto kept = record.all().at(0);
    EXPECT_EQ(kept.field("n"), "1");
    const auto& cut = kept.field("o");
    EXPECT_LT(cut.size(), kCap);
    EXPECT_GT(cut.size(), kCap - 32);
    EXPECT_EQ(cut.size() % 3, 0u) << "whole characters";
    EXPECT_FALSE(kept.hasField("p"));
    ASSERT_EQ(kept.files.size(), 0u) << "no room left for the file's names";
    EXPECT_LE(record.bytes(), kCap);

    request.fields.erase("o");
    record.add(request);
    kept = record.all().at(1);
    ASSERT_EQ(kept.files.size(), 1u);
    EXPECT_EQ(kept.files[0].size, 5'000'000u);
    EXPECT_TRUE(kept.files[0].content.empty());
    record.clear();
    EXPECT_EQ(record.bytes(), 0u);
}

}  // namespace

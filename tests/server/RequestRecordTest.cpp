#include "server/RequestRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace

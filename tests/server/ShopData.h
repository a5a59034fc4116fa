#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/Envelope.h"
#include "tests/support/AnswerJson.h"
#include "tests/support/DemoServerFixture.h"

namespace qbtest {

// The demo server with its shop, goods and cart data, and a way to read an answer that must succeed.
class ShopData : public ::testing::Test {
protected:
    // The answer's data, read by checked keys; a failed call fails the test and reads null.
    AnswerJson call(const std::string& path, const demo::FieldMap& fields,
                    const demo::HeaderMap& headers = {}) {
        auto answer = demo.post(path, fields, headers);
        EXPECT_EQ(answer.code(), 0) << path << " " << answer.body;
        return answer.code() == 0 ? answer.data() : AnswerJson();
    }
    static demo::FieldMap with(demo::FieldMap fields, const std::string& key, const std::string& value) {
        fields[key] = value;
        return fields;
    }

    DemoServerFixture demo;
};

}  // namespace qbtest

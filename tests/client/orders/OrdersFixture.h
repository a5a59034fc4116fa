#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/cart/CartFixture.h"

namespace qb {

// The cart fixture's window registered as "window" too, where the message panels show.
class OrdersFixture : public CartFixture {
protected:
    OrdersFixture() { WeakDictionary::addObject(window, "window"); }

    // Lets the answers in without moving the clock: panels last 1.5 s.
    void answer() {
        ASSERT_TRUE(app.waitForRequests());
        ASSERT_TRUE(app.waitForRequests());
    }
    std::vector<std::string> panels() const { return hudTexts(*window); }
    bool panelShown(const std::string& text) const {
        auto texts = panels();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

}  // namespace qb

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/cart/SelectTimeView.h"
#include "kit/base/Dates.h"
#include "kit/base/Format.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/WallClock.h"
#include "tests/client/cart/CartFixture.h"

namespace qb {

// The order pages' tests: the clock pinned in Beijing time, and every "selectTime" broadcast kept
// as the delivery-row text it stands for ("" for a payment style, "#100" for a mode button).
class OrderChooserFixture : public CartFixture {
protected:
    OrderChooserFixture() {
        kit::setTimeZoneName("Asia/Shanghai");
        setNow("2026-12-14 09:30");
        kit::NotificationCenter::defaultCenter().addObserver<OrderChoice>(
            std::weak_ptr<const void>(listener), [this](const OrderChoice& choice) { keep(choice); });
    }
    ~OrderChooserFixture() override { kit::WallClock::useSystemTime(); }

    static void setNow(const std::string& when) {
        kit::WallClock::set(*kit::parseDate(when, "yyyy-MM-dd HH:mm"));
    }
    static nlohmann::json slots(int firstHour, int lastHour) {
        auto list = nlohmann::json::array();
        for (int h = firstHour; h <= lastHour; ++h) list.push_back(kit::format("%02d:00-%02d:00", h, h + 1));
        return list;
    }

    std::vector<std::string> posted;

private:
    void keep(const OrderChoice& choice) {
        if (choice.deliveryText)
            posted.push_back(*choice.deliveryText);
        else if (choice.modeButton)
            posted.push_back("#" + std::to_string(choice.modeButton->tag()));
        else
            posted.push_back("");
    }

    std::shared_ptr<int> listener = std::make_shared<int>(0);
};

}  // namespace qb

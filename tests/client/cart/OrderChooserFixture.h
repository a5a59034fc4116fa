#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/Dates.h"
#include "kit/base/Format.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/WallClock.h"
#include "kit/ui/Button.h"
#include "tests/client/cart/CartFixture.h"

namespace qb {

// The order pages' tests: the clock pinned in Beijing time, and every "selectTime" broadcast kept
// as the delivery-row text it stands for ("" for a payment style, "#100" for a mode button).
class OrderChooserFixture : public CartFixture {
protected:
    OrderChooserFixture() {
        kit::setTimeZoneName("Asia/Shanghai");
        setNow("2026-12-14 09:30");
        kit::NotificationCenter::defaultCenter().addObserver(
            std::weak_ptr<const void>(listener), "selectTime",
            [this](const kit::Notification& note) { keep(note); });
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
    void keep(const kit::Notification& note) {
        if (!note.object.has_value())
            posted.push_back("");
        else if (auto* text = std::any_cast<std::string>(&note.object))
            posted.push_back(*text);
        else if (auto* button = std::any_cast<std::shared_ptr<kit::Button>>(&note.object))
            posted.push_back("#" + std::to_string((*button)->tag()));
    }

    std::shared_ptr<int> listener = std::make_shared<int>(0);
};

}  // namespace qb

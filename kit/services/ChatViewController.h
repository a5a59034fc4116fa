#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/gfx/Color.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/ViewController.h"

namespace kit {

class Label;

// The customer-service chat page: a plain page with its title and whom it talks for. While it is
// on screen its stack's navigation bar takes the page's tint, if one is set, for its buttons and
// its title.
class ChatViewController : public ViewController {
public:
    // What the service says first.
    static constexpr const char* kGreeting = "您好，客服在线为您服务，请问有什么可以帮您？";

    ChatViewController(nlohmann::json identity, nlohmann::json extraInfo);

    const nlohmann::json& identity() const { return identity_; }
    const nlohmann::json& extraInfo() const { return extraInfo_; }
    const std::string& deviceToken() const { return deviceToken_; }
    void setDeviceToken(std::string token) { deviceToken_ = std::move(token); }
    const std::optional<Color>& navigationBarTintColor() const { return navigationBarTintColor_; }
    void setNavigationBarTintColor(std::optional<Color> color) { navigationBarTintColor_ = color; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    struct BarLook {
        Color tint;
        TitleTextAttributes title;
    };
    std::optional<Color> navigationBarTintColor_;
    // The bar's tint and title look before this page gave it its own, put back when the page goes.
    std::optional<BarLook> barBefore_;
    nlohmann::json identity_;
    nlohmann::json extraInfo_;
    std::string deviceToken_;
};

}  // namespace kit

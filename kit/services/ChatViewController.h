#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "kit/ui/ViewController.h"

namespace kit {

class Label;

// The customer-service chat page: a plain page with its title and whom it talks for.
class ChatViewController : public ViewController {
public:
    ChatViewController(nlohmann::json identity, nlohmann::json extraInfo);

    const nlohmann::json& identity() const { return identity_; }
    const nlohmann::json& extraInfo() const { return extraInfo_; }
    const std::string& deviceToken() const { return deviceToken_; }
    void setDeviceToken(std::string token) { deviceToken_ = std::move(token); }

protected:
    void viewDidLoad() override;

private:
    nlohmann::json identity_;
    nlohmann::json extraInfo_;
    std::string deviceToken_;
};

}  // namespace kit

#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kit {
class ViewController;
}

namespace qb {

// The app's one door to the social-share service: the keys at start-up, and a share sheet whose
// content follows the session's share choice (User shareType), which the caller sets just before.
class ShareManger {
public:
    struct Content {
        std::string link;
        std::string text;
        std::string imageName;
        std::string title;
    };

    // The targets of every sheet, in the order shown.
    static const std::vector<std::string>& targets();

    // Gives the service its app key and the WeChat and QQ handlers their ids, keys and default link.
    static void initShareData();
    // Shows the sheet over `controller`: "2" the activity, "3" the link, text and title of `andData`,
    // anything else the download invitation. The first two choices are used up ("0" afterwards).
    static void shareWithWithController(kit::ViewController* controller,
                                        const std::optional<nlohmann::json>& andData);

    // What the next sheet would share, without using up the choice.
    static Content contentForShareType(const std::optional<std::string>& shareType,
                                       const std::optional<nlohmann::json>& data);
};

}  // namespace qb

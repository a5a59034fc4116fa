/*
 * Feeds the share service its keys at start-up and builds each sheet's content from the session's
 * share type, read as an integer: 2 shares the activity page, 3 the url, content and title of the
 * caller's JSON, anything else the download invitation. Showing a sheet uses up a 2 or a 3 by
 * resetting the type to "0".
 */
#include "client/core/ShareManger.h"

#include "client/data/AppSettings.h"
#include "client/data/ServerPaths.h"
#include "client/data/ServerValue.h"
#include "client/data/SiteAddress.h"
#include "client/data/User.h"
#include "kit/services/ShareService.h"

namespace qb {

namespace {

constexpr const char* kTitle = "您的口袋便捷超市";
constexpr const char* kActivityText = "~Quimbrel给您派大奖~ 快来刮分千万红包优惠券吧！！！手慢无哦~~";
constexpr const char* kDownloadText =
    "Quimbrel美味线上优惠购，大礼送不停；更有千种商品任您挑选，方便快捷送到家";
constexpr const char* kActivityImage = "20160214_bg2";
constexpr const char* kDownloadImage = "app_logo";

enum ShareType { Activity = 2, GivenContent = 3 };

long long shareTypeValue(const std::optional<std::string>& shareType) {
    // An absent type reads 0; a text type is read by its leading integer, so "3" and " 3x" both
    // choose the given content.
    return shareType ? ServerValue::integer(*shareType) : 0;
}

std::string dataText(const std::optional<nlohmann::json>& data, const char* key) {
    // Absent data, a non-object or a missing key all give an empty text; a numeric value comes
    // back formatted as text.
    return data ? ServerValue::text(ServerValue::member(*data, key)) : std::string();
}

}  // namespace

const std::vector<std::string>& ShareManger::targets() {
    static const std::vector<std::string> kTargets = {"qq", "wxsession", "wxtimeline", "qzone"};
    return kTargets;
}

void ShareManger::initShareData() {
    const AppSettings settings;
    auto& service = kit::ShareService::shared();
    std::string downloadLink = siteAddress(site::kDownload);
    service.setAppKey(settings.vendorKey("share"));
    service.setWeChatHandler(
        {settings.vendorKey("wechat"), settings.vendorKey("wechat_secret"), downloadLink});
    service.setQQHandler({settings.vendorKey("qq"), settings.vendorKey("qq_key"), downloadLink});
}

ShareManger::Content ShareManger::contentForShareType(const std::optional<std::string>& shareType,
                                                      const std::optional<nlohmann::json>& data) {
    switch (shareTypeValue(shareType)) {
        case Activity:
            return {siteAddress(site::kTicketActivity), kActivityText, kActivityImage, kTitle};
        case GivenContent:
            // Link, text and title come only from the data, so any missing field is shared empty;
            // the image stays the activity's.
            return {dataText(data, "url"), dataText(data, "content"), kActivityImage,
                    dataText(data, "title")};
        default:
            return {siteAddress(site::kDownload), kDownloadText, kDownloadImage, kTitle};
    }
}

void ShareManger::shareWithWithController(kit::ViewController* controller,
                                          const std::optional<nlohmann::json>& andData) {
    auto& user = User::shareInstance();
    auto content = contentForShareType(user.shareType(), andData);
    auto type = shareTypeValue(user.shareType());
    // Reset only after the content is built, so this sheet still shares the choice and the next
    // falls back to the download invitation unless the caller sets the type again.
    if (type == Activity || type == GivenContent) user.setShareType("0");

    auto& service = kit::ShareService::shared();
    // Link and title are set for each target; text and image go once with the sheet.
    for (const auto& target : targets()) {
        service.setLink(target, content.link);
        service.setTitle(target, content.title);
    }
    service.showShareSheet(controller, AppSettings().vendorKey("share"), content.text, content.imageName,
                           targets());
}

}  // namespace qb

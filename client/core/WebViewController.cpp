/*
 * Shows an advert's activity page: createView titles the page, builds the navigation bar, places
 * the web view below a 64-point bar and loads the page, then lays the load bar along the web
 * view's top edge and puts a reload button at the bar's right. requestData builds the address from
 * the advert's url and the session's city, using and storing the default city when none is set.
 * The bridge hands page messages to didReceiveMessage, and the web view's start and finish
 * callbacks drive the load bar. Handlers hold the controller weakly, so a closed page ignores late
 * messages and taps.
 */
#include "client/core/WebViewController.h"

#include <nlohmann/json.hpp>

#include "client/core/ShareManger.h"
#include "client/core/WebBridge.h"
#include "client/data/CityModel.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/data/SiteAddress.h"
#include "client/data/User.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace qb {

KIT_REGISTER_CLASS(WebViewController)

namespace {

constexpr double kBarHeight = 64;
constexpr double kReloadSide = 40;

}  // namespace

void WebViewController::createView() {
    setTitle(myTitle_.empty() ? kDefaultTitle : myTitle_);
    createNav();
    auto screen = kit::Screen::main().bounds();
    // Captured weakly by the message handler and the reload button, so neither keeps the page
    // alive.
    std::weak_ptr<WebViewController> weak = weakAs<WebViewController>();
    webView_ = WebBridge::makeWebView({0, kBarHeight, screen.width(), screen.height() - kBarHeight}, weak,
                                      [weak](const nlohmann::json& message) {
                                          if (auto page = weak.lock()) page->didReceiveMessage(message);
                                      });
    view()->addSubview(webView_);
    requestData();

    progressView_ = std::make_shared<WebLoadBar>(kit::Rect(0, kBarHeight, view()->bounds().width(), 2),
                                                 colorWithHexString("39AC69"));
    view()->addSubview(progressView_);

    reloadButton_ = std::make_shared<kit::Button>(kit::Rect(0, 0, kReloadSide, kReloadSide));
    reloadButton_->setImage(packageImage("30个简洁"));
    reloadButton_->setAccessibilityLabel("刷新");
    reloadButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->requestData();
    });
    navigationItem()->setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(reloadButton_));
}

void WebViewController::requestData() {
    // With no advert, or a url that is not non-empty text, nothing loads and the web view stays
    // empty.
    if (!model_ || !model_->url.isNonEmptyText()) return;
    const auto& url = model_->url.text;

    auto& user = User::shareInstance();
    auto city = user.cityModel();
    // The fallback city is written back to the user, so later requests find it without this step.
    if (!city || city->city_id.empty()) {
        city = CityModel::defaultCity();
        user.setCityModel(city);
    }
    webView_->load(withQuery(
        url,
        {{"city_id", city->city_id}, {"assertion", siteAssertion(url)}, {"province_id", city->province_id}}));
}

void WebViewController::back() {
    popViewControllerIsShowTabBar(isShowTabBar_);
}

void WebViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (auto* stack = navigationController()) stack->setNavigationBarHidden(false, false);
}

void WebViewController::webViewDidStartLoad(kit::WebView&) {
    progressView_->loadStarted();
}

void WebViewController::webViewDidFinishLoad(kit::WebView&) {
    progressView_->loadFinished();
}

// Only the chain's own pages may ask for a login, a share or a completed activity: an advert's
// address is the server's choice and may lead anywhere.
void WebViewController::didReceiveMessage(const nlohmann::json& message) {
    // Judged by the address the web view shows now, not the advert's, so a page reached by
    // navigating elsewhere is ignored.
    if (!isSiteAddress(webView_->url())) return;
    // Unknown or unreadable types fall to the default case and are ignored.
    switch (ServerValue::integer(ServerValue::member(message, "type"))) {
        case kNeedLogin:
            kit::NotificationCenter::defaultCenter().post(LoginNeeded{});
            // Leaves with the tab bar shown, whatever isShowTabBar_ says.
            popViewControllerIsShowTabBar(true);
            break;
        case kShare:
            User::shareInstance().setShareType("2");
            ShareManger::shareWithWithController(this, std::nullopt);
            break;
        case kActDone:
            markActDone(ServerValue::member(message, "act_id"));
            break;
        default:
            break;
    }
}

void WebViewController::markActDone(const nlohmann::json& actId) {
    // An id that reads as 0, because it is missing or not numeric, marks nothing.
    if (ServerValue::integer(actId) == 0) return;
    auto& defaults = kit::UserDefaults::standard();
    auto acts = defaults.objectForKey(kActsKey);
    // A stored value that is not an object is replaced, and what it held is lost.
    if (!acts.is_object()) acts = nlohmann::json::object();
    acts[ServerValue::text(actId)] = "1";
    defaults.setObject(kActsKey, acts);
    (void)defaults.synchronize();  // a failed write keeps the value for this run; nothing more to do
}

}  // namespace qb

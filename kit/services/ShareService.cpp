/*
 * Records share sheets and answers the user's pick of a target through the single shared service.
 * showShareSheet keeps a copy of the text and of the current links and titles. When a page is
 * given, it also puts a sheet view over that page's outermost container. choose() closes the
 * sheet, hands a text to the chosen target app through InstalledApps, and reports the outcome on
 * the main run loop. handleOpenURL recognises return URLs by their scheme alone.
 */
#include "kit/services/ShareService.h"

#include <algorithm>

#include "kit/services/InstalledApps.h"
#include "kit/services/ShareSheetView.h"
#include "kit/services/UrlQuery.h"
#include "kit/ui/ViewController.h"

namespace kit {

namespace {

// What the target app is given and how it answers: `shares "好店推荐" with https://...: shared`.
std::string shareText(const ShareService::Sheet& sheet, const std::string& target, ShareOutcome outcome) {
    // For example: shares "好店推荐" with the target's link, then ": shared", ": cancelled" or ":
    // failed"; the "with" part is left out when the target has no link or an empty one.
    std::string text = "shares \"" + sheet.text + "\"";
    if (auto link = sheet.links.find(target); link != sheet.links.end() && !link->second.empty())
        text += " with " + link->second;
    switch (outcome) {
        case ShareOutcome::Success:
            return text + ": shared";
        case ShareOutcome::Cancelled:
            return text + ": cancelled";
        case ShareOutcome::Failed:
            break;
    }
    return text + ": failed";
}

}  // namespace

ShareService& ShareService::shared() {
    static ShareService service;
    return service;
}

void ShareService::reset() {
    replies_.cancelAll();
    appKey_.clear();
    weChat_ = qq_ = {};
    links_.clear();
    titles_.clear();
    sheets_.clear();
    // Runs after the lists are cleared; it only closes the view that is up and clears the shown
    // flag.
    closeSheet();
    onShareResult = nullptr;
}

void ShareService::showShareSheet(ViewController* page, const std::string& appKey, const std::string& text,
                                  const std::string& imageName, const std::vector<std::string>& targets) {
    // A sheet that is still up is closed first, so only the newest sheet counts as shown.
    closeSheet();
    sheets_.push_back({appKey, text, imageName, targets, links_, titles_});
    // The sheet counts as shown even without a page, so tests and the host can still call choose()
    // with no view at all.
    sheetShown_ = true;
    if (!page) return;
    auto sheet = std::make_shared<ShareSheetView>(
        targets, [this](const std::string& target) { (void)choose(target, ShareOutcome::Success); },
        [this] {
            // When the view is dismissed, the sheet stops counting as shown, so a later choose()
            // returns false.
            sheetShown_ = false;
            sheetView_.reset();
        });
    // Climbs to the outermost container so that the sheet covers its bars as well, with the frame
    // set to that container view's bounds.
    ViewController* outermost = page;
    while (outermost->parentViewController()) outermost = outermost->parentViewController();
    auto host = outermost->view();
    sheet->setFrame(host->bounds());
    host->addSubview(sheet);
    // Held weakly: the host view keeps the sheet alive, and sheetView() becomes empty once the
    // view is gone.
    sheetView_ = sheet;
}

void ShareService::closeSheet() {
    if (auto sheet = sheetView_.lock()) sheet->dismiss();
    sheetView_.reset();
    sheetShown_ = false;
}

bool ShareService::choose(const std::string& target, ShareOutcome outcome) {
    if (!sheetShown_) return false;
    // Only the targets of the newest sheet are accepted.
    auto& targets = sheets_.back().targets;
    if (std::find(targets.begin(), targets.end(), target) == targets.end()) return false;
    // Closed before the hand-off, so a second choose() for the same sheet returns false.
    closeSheet();
    InstalledApps::shared().handOff(
        {ShareSheetView::targetTitle(target), shareText(sheets_.back(), target, outcome)});
    // Even with a delay of 0 the result arrives later on the run loop, never inside choose().
    replies_.schedule(0, [this, target, outcome] {
        if (onShareResult) onShareResult(target, outcome);
    });
    return true;
}

bool ShareService::handleOpenURL(const std::string& url) {
    auto scheme = UrlQuery::parse(url).scheme;
    // Empty app ids never match; a QQ return needs "tencent" followed by the QQ app id as its
    // scheme.
    return !scheme.empty() && ((!weChat_.appId.empty() && scheme == weChat_.appId) ||
                               (!qq_.appId.empty() && scheme == "tencent" + qq_.appId));
}

}  // namespace kit

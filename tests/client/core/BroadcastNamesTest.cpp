/*
 * Checks that each broadcast event type's kName is the exact literal text expected for it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/cart/SelectTimeView.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/data/NotificationNames.h"

namespace qb {

namespace {

// The names the app's broadcasts are known by, spelled as they were sent (misspellings included).
TEST(BroadcastNames, EachEventCarriesItsName) {
    // Pairs each event's kName with the text it must equal, letter for letter.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {LoggedIn::kName, "LoginNotification"},
        {LoginNeeded::kName, "LoginChaoShiNotification"},
        {RefreshEnded::kName, "EndRfresh"},
        {NetWorkWorks::kName, "NetWorkWorkAwals"},
        {NetWorkNotWork::kName, "NetWorkNotWork"},
        {BackInForeground::kName, "start"},
        {HomePageAsked::kName, "ToHomePageCon"},
        {UserLocated::kName, "UserLocation"},
        {ResetToZero::kName, "resetToZero"},
        {ShopFavourited::kName, "StoreShopShiNotification"},
        {ShopUnfavourited::kName, "CanCalStoreShopfication"},
        {MyShopsChanged::kName, "refreshMyShop"},
        {ShopViewRefresh::kName, "shopViewRefresh"},
        {AddressChanged::kName, "changeAddress"},
        {AddGood::kName, "add_good"},
        {OrderChoice::kName, "selectTime"},
        {HideDatePick::kName, "hiddenDatePick"},
        {CommentFinished::kName, "COMMENT_FINISH_NOTIFICATION"},
        {OrderDeleted::kName, "kDeleteOrderNotification"},
        {AddressSaved::kName, "kRequestAddressNotifcation"},
    };
    // Checks each pair on its own, so every mismatch is reported with both strings.
    for (const auto& [name, text] : cases) EXPECT_EQ(name, text);
}

}  // namespace

}  // namespace qb

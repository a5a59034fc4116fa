/*
 * Checks the signed-in session held by the User singleton, the WeakDictionary registry of objects
 * by key, and the broadcast helpers built on ObjectNotification. User::shareInstance() hands back
 * one shared object, so the session tests seed kit::UserDefaults under "UserInfo" and call
 * restore() to load it before acting. Login answers then arrive through setDataWithDictionary, and
 * logOut() clears what a later restore would read. The registry and broadcast tests hold their
 * objects in shared_ptr and reset them to show that neither keeps a destroyed object reachable.
 */
#include <algorithm>
#include <vector>

#include "client/core/WeakDictionary.h"
#include "client/data/AddressModel.h"
#include "client/data/CityModel.h"
#include "client/data/ServerValue.h"
#include "client/data/User.h"
#include "client/toolbox/ObjectNotifications.h"
#include "kit/base/UserDefaults.h"
#include "tests/client/ClientTest.h"

namespace qb {

using nlohmann::json;

namespace {

using SessionTest = ClientTest;

// With nothing stored the session is signed out and places the user in the default city, and the
// id reads as the text "(null)". cityModel() builds a fresh record on each call, so two reads
// compare unequal as pointers.
TEST_F(SessionTest, NewSessionHasTheDefaultCityAndPlace) {
    auto& user = User::shareInstance();
    EXPECT_FALSE(user.isLogin());
    EXPECT_EQ(user.city(), "北京市");
    EXPECT_EQ(user.province(), "北京");
    EXPECT_EQ(user.user_id(), "(null)");
    auto first = user.cityModel(), second = user.cityModel();
    EXPECT_EQ(first->city_id, "133");
    EXPECT_EQ(first->province_id, "18");
    EXPECT_NE(first, second);  // a new default record on every read
}

// Only an object restores a login: unknown keys are ignored and a numeric user_id reads as "42".
// An empty string, an array or null leaves the session signed out with the "(null)" id.
TEST_F(SessionTest, RestoresFromStoredLoginAnswer) {
    struct Case {
        json stored;
        bool loggedIn;
        std::string userId;
    };
    const Case cases[] = {
        {json{{"token", "t1"}, {"user_id", 42}, {"unknown", "x"}}, true, "42"},
        {"", false, "(null)"},
        {json::array({1, 2}), false, "(null)"},
        {nullptr, false, "(null)"},
    };
    for (const auto& c : cases) {
        kit::UserDefaults::standard().setObject("UserInfo", c.stored);
        auto& user = User::shareInstance();
        user.restore();
        EXPECT_EQ(user.isLogin(), c.loggedIn) << c.stored.dump();
        EXPECT_EQ(user.user_id(), c.userId) << c.stored.dump();
    }
}

// Each value goes through ServerValue::text, so a bool or a double is stored as that function
// writes it, an object or array becomes an empty text, and null leaves the field unset.
TEST_F(SessionTest, LoginValuesOfEveryKindReadAsServerText) {
    const json answer{{"user_id", 42},
                      {"token", "t1"},
                      {"shareType", true},
                      {"user_score", 12.5},
                      {"user_regtime", json::object({{"a", 1}})},
                      {"user_avatar", nullptr},
                      {"city", json::array({"x"})}};
    auto& user = User::shareInstance();
    user.restore();
    user.setDataWithDictionary(answer);
    EXPECT_EQ(user.user_id(), "42");
    EXPECT_EQ(user.token(), std::optional<std::string>("t1"));
    EXPECT_EQ(user.shareType(), std::optional<std::string>(ServerValue::text(true)));
    EXPECT_EQ(user.user_score(), std::optional<std::string>(ServerValue::text(12.5)));
    EXPECT_EQ(user.user_regtime(), std::optional<std::string>(""));  // no JSON text of an object
    EXPECT_EQ(user.user_avatar(), std::nullopt);                     // null leaves it unset
    EXPECT_EQ(user.city(), "");
}

// A login answer lands on a session that already holds values (a located city, a former token):
// its nulls must not wipe them.
TEST_F(SessionTest, ANullInALoginAnswerKeepsWhatTheSessionHeld) {
    auto& user = User::shareInstance();
    user.restore();
    user.setDataWithDictionary(json{{"token", "t1"}, {"user_id", "7"}});
    user.setCity("上海市");
    // The second answer nulls token and city but changes user_id: only the non-null value replaces
    // what was held.
    user.setDataWithDictionary(json{{"token", nullptr}, {"city", nullptr}, {"user_id", "8"}});
    EXPECT_EQ(user.token(), std::optional<std::string>("t1"));
    EXPECT_EQ(user.city(), "上海市");
    EXPECT_EQ(user.user_id(), "8");
}

// logOut() clears the stored login and delivery address to empty texts but leaves the stored phone
// number. In memory it empties the token, drops the address model and keeps the user id and city.
TEST_F(SessionTest, LogOutClearsTokenAndAddressButKeepsUserId) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.setObject("UserInfo", json{{"token", "t1"}, {"user_id", "7"}});
    defaults.setObject("PeiSongAddress", "某街道");
    defaults.setObject("UserTelePhone", "13800000000");
    auto& user = User::shareInstance();
    user.restore();
    user.setAddressModel(std::make_shared<AddressModel>());
    user.setCity("上海市");

    user.logOut();
    EXPECT_FALSE(user.isLogin());
    EXPECT_EQ(defaults.objectForKey("UserInfo"), "");
    EXPECT_EQ(defaults.objectForKey("PeiSongAddress"), "");
    EXPECT_EQ(defaults.objectForKey("UserTelePhone"), "13800000000");
    EXPECT_EQ(user.token(), std::optional<std::string>(""));
    EXPECT_EQ(user.user_id(), "7");
    EXPECT_EQ(user.addressModel(), nullptr);
    EXPECT_EQ(user.city(), "上海市");
}

// The first object keeps a key while it lives, and a second addObject under that key is ignored.
// Once the first is destroyed the key reads null, and storeToWeakDictionaryWithKey can then place
// the second there.
TEST_F(SessionTest, RegistryHoldsObjectsWeaklyAndFirstLiveRegistrationWins) {
    kit::LogCapture log;
    auto first = std::make_shared<kit::Object>();
    auto second = std::make_shared<kit::Object>();
    WeakDictionary::addObject(first, "window");
    WeakDictionary::addObject(second, "window");
    EXPECT_EQ(WeakDictionary::objectForKey("window"), first);

    first.reset();
    EXPECT_EQ(WeakDictionary::objectForKey("window"), nullptr);
    storeToWeakDictionaryWithKey(second, "window");
    EXPECT_EQ(WeakDictionary::objectForKey("window"), second);

    // A null object and an empty key are each refused with the same logged line, so the line is
    // counted twice below.
    WeakDictionary::addObject(nullptr, "x");
    WeakDictionary::addObject(second, "");
    auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "object or key should not be nil."), 2);
    EXPECT_EQ(WeakDictionary::objectForKey("nothing"), nullptr);
}

// recoverFromWeakDictionary reads the same registry by key; a key never stored and a key whose
// object has died both give null.
TEST_F(SessionTest, TextRecoversItsRegisteredObject) {
    auto window = std::make_shared<kit::Object>();
    storeToWeakDictionaryWithKey(window, "window");
    EXPECT_EQ(recoverFromWeakDictionary("window"), window);
    EXPECT_EQ(recoverFromWeakDictionary("TabBarController"), nullptr);
    window.reset();
    EXPECT_EQ(recoverFromWeakDictionary("window"), nullptr);
}

// An object that keeps what it heard.
class Listener : public kit::Object {
public:
    // Handler bound per name by registerNSNotificationCenter; it copies each notification so name,
    // user info and sender can be read afterwards.
    void heard(const ObjectNotification& notification) { notifications.push_back(notification); }
    std::vector<ObjectNotification> notifications;
};

TEST_F(SessionTest, ObjectsPostAndObserveBroadcasts) {
    auto listener = std::make_shared<Listener>();
    auto sender = std::make_shared<kit::Object>();
    // One listener registers the same handler under two names; removal below is per name, so
    // "pong" keeps arriving after "ping" is removed.
    registerNSNotificationCenter(listener, "ping", &Listener::heard);
    registerNSNotificationCenter(listener, "pong", &Listener::heard);

    postNotificationName(sender, "ping", json{{"n", 1}});
    ASSERT_EQ(listener->notifications.size(), 1u);
    const ObjectNotification& ping = listener->notifications[0];
    EXPECT_EQ(notificationName(ping), "ping");
    EXPECT_EQ(notificationUserInfo(ping), (json{{"n", 1}}));
    EXPECT_EQ(notificationObject(ping), sender);

    removeNSNotificationCenter(*listener, "ping");
    postNotificationName(sender, "ping", nullptr);
    postNotificationName(sender, "pong", nullptr);
    ASSERT_EQ(listener->notifications.size(), 2u) << "still hears the other name";
    EXPECT_EQ(listener->notifications[1].name, "pong");
    EXPECT_TRUE(notificationUserInfo(listener->notifications[1]).is_null());

    // The weak pointer expiring after reset shows the registrations did not keep the listener
    // alive, and the later post must find no handler to call.
    std::weak_ptr<Listener> gone = listener;
    listener.reset();
    postNotificationName(sender, "pong", nullptr);  // reaches no destroyed receiver
    EXPECT_TRUE(gone.expired());
}

// The accessors take any value: on a string, a plain object, or a JSON object that merely has a
// "name" key, they give no name, null user info and no sender. The generic lambda lets one check
// run for each of these types.
TEST_F(SessionTest, OnlyABroadcastHasBroadcastParts) {
    auto hasNone = [](const auto& value) {
        EXPECT_EQ(notificationName(value), std::nullopt);
        EXPECT_TRUE(notificationUserInfo(value).is_null());
        EXPECT_EQ(notificationObject(value), nullptr);
    };
    hasNone(std::string("ping"));
    hasNone(std::make_shared<kit::Object>());
    hasNone(json{{"name", "ping"}});
}

}  // namespace

}  // namespace qb

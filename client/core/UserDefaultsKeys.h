#pragma once

// Every key the client keeps under in the user defaults (kit::UserDefaults), in one place: the
// defaults file of an earlier run is read back under the same texts, misspellings included, so
// each is written once and never changes.

namespace qb {

// The session.
inline constexpr const char* kUserInfoKey = "UserInfo";  // the login answer: a dictionary while logged in
inline constexpr const char* kUserPhoneKey = "UserTelePhone";   // the phone number last logged in with
inline constexpr const char* kDeviceTokenKey = "Device_token";  // the push service's token of this device

// Where the customer shops.
inline constexpr const char* kDeliveryAddressKey = "PeiSongAddress";  // the street the home page shows
inline constexpr const char* kCityAddressKey = "cityAddress";         // {"cityName", "address"} of the one chosen

// Start-up and adverts.
inline constexpr const char* kGuideSeenKey = "IsShowGuidePage";  // true once the guide was shown
inline constexpr const char* kActsKey = "acts";                  // activity id -> "1" for each one completed
// The splash pictures: each key holds the address its picture came from, and is also the name of
// the picture's file in Documents.
inline constexpr const char* kSplashPngKey = "BanerImage.png";
inline constexpr const char* kSplashGifKey = "BanerImage.gif";

}  // namespace qb

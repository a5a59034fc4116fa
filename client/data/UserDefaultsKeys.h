#pragma once

// Every key the client keeps under in the user defaults (kit::UserDefaults), in one place: the
// defaults file of an earlier run is read back under the same texts, misspellings included, so
// each is written once and never changes.

namespace qb {

// The session: the login answer (a dictionary while logged in), the phone number last logged in
// with, and the push service's token of this device.
inline constexpr const char* kUserInfoKey = "UserInfo";
inline constexpr const char* kUserPhoneKey = "UserTelePhone";
inline constexpr const char* kDeviceTokenKey = "Device_token";

// Where the customer shops: the street the home page shows, and {"cityName", "address"} of the
// address last chosen.
inline constexpr const char* kDeliveryAddressKey = "PeiSongAddress";
inline constexpr const char* kCityAddressKey = "cityAddress";

// Start-up and adverts: true once the guide was shown; activity id -> "1" for each activity the
// customer completed.
inline constexpr const char* kGuideSeenKey = "IsShowGuidePage";
inline constexpr const char* kActsKey = "acts";
// The splash pictures: each key holds the address its picture came from, and is also the name of
// the picture's file in Documents.
inline constexpr const char* kSplashPngKey = "BanerImage.png";
inline constexpr const char* kSplashGifKey = "BanerImage.gif";

}  // namespace qb

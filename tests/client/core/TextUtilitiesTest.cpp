/*
 * Checks the client's standalone text and data helpers, each test feeding a table or a few literal
 * inputs and comparing outputs. Phone checks and dialling run against the shared application and
 * installed-apps singletons, whose logged opened URLs show what a call tried. The pasteboard, the
 * device version and those singletons are shared state, so each test resets what it changed. Hex,
 * UTF-8/UTF-16, percent-encoding, JSON writing, key sorting and the object archive are checked for
 * round trips and for refused inputs, which come back as nullopt or false.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "client/data/NetString.h"
#include "client/toolbox/Appending.h"
#include "client/toolbox/Binary.h"
#include "client/toolbox/Data.h"
#include "client/toolbox/JSON.h"
#include "client/toolbox/ObjectArchive.h"
#include "client/toolbox/String.h"
#include "client/toolbox/Telephone.h"
#include "client/toolbox/UIPasteboard.h"
#include "client/ui/Sort.h"
#include "kit/base/Device.h"
#include "kit/services/InstalledApps.h"
#include "kit/services/Pasteboard.h"
#include "kit/ui/Application.h"
#include "tests/support/TempFolder.h"

namespace qb {

namespace {

// Length and leading digits decide together: a known prefix passes at 11 digits but fails at 10 or
// 12, with a letter, with dashes or when empty; only the 18 prefix is also accepted at 10 digits.
TEST(Telephone, MobileNumberPatterns) {
    const std::pair<const char*, bool> cases[] = {
        {"13812345678", true},
        {"15912345678", true},
        {"18612345678", true},
        {"15412345678", false},  // 154 is no mobile range
        {"1801234567", true},    // 10 digits beginning 18
        {"1381234567", false},
        {"138123456789", false},
        {"010-12345678", false},
        {"1381234567a", false},
        {"", false},
        {"12812345678", false},
    };
    for (const auto& [text, mobile] : cases) EXPECT_EQ(isMobileNumber(text), mobile) << text;
}

TEST(Telephone, PhoneCallKinds) {
    struct Case {
        const char* number;
        unsigned kind;
        bool dials;
    };
    // The kind picks the policy as the cases show: kPhoneCallIfMobileNumber dials only numbers
    // that pass the mobile check, kPhoneCallAtOnce dials a landline too, and kind 0 dials nothing.
    const Case cases[] = {
        {"13812345678", kPhoneCallIfMobileNumber, true},
        {"010-12345678", kPhoneCallIfMobileNumber, false},
        {"010-12345678", kPhoneCallAtOnce, true},
        {"13812345678", 0, false},
    };
    auto& phone = kit::InstalledApps::shared();
    for (const auto& c : cases) {
        kit::Application::shared().reset();
        phone.attach(kit::Application::shared());
        phoneCall(c.number, c.kind);
        const auto& opened = kit::Application::shared().openedURLs();
        ASSERT_FALSE(opened.empty()) << "the availability check opens tel://";
        // The last entry equals the full tel URL only when the call went out; otherwise it is the
        // bare probe.
        EXPECT_EQ(opened.back() == std::string("tel://") + c.number, c.dials) << c.number << " " << c.kind;
    }
    // A phone that cannot dial does not try.
    kit::Application::shared().reset();
    phone.uninstall("tel");
    phone.attach(kit::Application::shared());
    EXPECT_FALSE(isCallPhoneAvilable());
    phoneCall("13812345678", kPhoneCallAtOnce);
    EXPECT_EQ(kit::Application::shared().openedURLs(), (std::vector<std::string>{"tel://", "tel://"}));
    // Both singletons are reset so later tests see a phone that can dial and an empty URL log.
    phone.reset();
    kit::Application::shared().reset();
}

TEST(Binary, HexRoundTrips) {
    // Each byte becomes two upper-case hex digits, so two bytes give four characters.
    EXPECT_EQ(transformToVisibleString("\x0A\xFF"), "0AFF");
    EXPECT_EQ(transformToVisibleString(""), "");
    // Lower-case hex digits are accepted when reading back.
    EXPECT_EQ(transformToBinaryData("0aff"), "\x0A\xFF");
    EXPECT_EQ(transformToBinaryData("0AF"), "\x0A");  // the unpaired digit is dropped
    EXPECT_EQ(transformToBinaryData(""), "");
    // Every value from 0 to 255 must survive the round trip, including zero and the values above
    // 127 that a signed char holds as negative.
    const std::string every = [] {
        std::string bytes;
        for (int b = 0; b < 256; ++b) bytes += char(b);
        return bytes;
    }();
    EXPECT_EQ(transformToBinaryData(transformToVisibleString(every)), every);
}

TEST(TextBytes, Utf8AndUtf16) {
    EXPECT_EQ(toUTF8Data("快餐"), "\xE5\xBF\xAB\xE9\xA4\x90");
    // Text going to UTF-8 only converts, but bytes coming back are validated, so a multi-byte
    // character cut short gives nullopt.
    EXPECT_EQ(toUTF_8_String("\xE5\xBF\xAB"), "快");
    EXPECT_EQ(toUTF_8_String("\xE5\xBF"), std::nullopt);

    // Two-byte units are read in the order the leading mark names and the mark is dropped; a
    // surrogate pair joins into one four-byte UTF-8 character.
    const std::pair<std::string, std::optional<std::string>> utf16[] = {
        {std::string("\xFF\xFE\xEB\x5FZ\0", 6), "快Z"},            // little-endian after its mark
        {std::string("\xFE\xFF\x5F\xEB\0Z", 6), "快Z"},            // big-endian after its mark
        {std::string("\x5F\xEB\0Z", 4), "快Z"},                    // no mark: big-endian
        {std::string("\xD8\x3D\xDE\x00", 4), "\xF0\x9F\x98\x80"},  // a surrogate pair
        {std::string("\xD8\x3D\0Z", 4), std::nullopt},             // a lone high surrogate
        {std::string("\0Z\0", 3), std::nullopt},                   // an odd length
        {"", ""},
    };
    // Failures print the input as hex because the raw bytes are not printable.
    for (const auto& [bytes, text] : utf16)
        EXPECT_EQ(toUTF_16_String(bytes), text) << transformToVisibleString(bytes);
}

TEST(TextHelpers, AppendingAndPasteboard) {
    EXPECT_EQ(add("快", "餐"), "快餐");
    // The needle is matched as one contiguous substring, space included.
    EXPECT_TRUE(containsOtherString("snack food", "k f"));
    EXPECT_FALSE(containsOtherString("snack", "food"));
    // Copying reports success, the text is read back from the general pasteboard, and the
    // pasteboard is then reset for later tests.
    EXPECT_TRUE(copyToUIPasteboard("400-820"));
    EXPECT_EQ(kit::Pasteboard::general().string(), "400-820");
    kit::Pasteboard::general().reset();
}

TEST(NetString, EncodesBySystemVersion) {
    const struct {
        const char* version;
        const char* text;
        const char* encoded;
    } cases[] = {
        {"9.0", "a b/1", "%61%20%62%2F%31"},  // letters and digits too
        {"10.3", "\t快", "\t%E5%BF%AB"},      // control characters stay
        {"8.4", "a b/1?x=快", "a%20b/1?x=%E5%BF%AB"},
    };
    // The version is set before each call, since the cases show the result changes with it: 9.0
    // escapes every character, 10.3 leaves control characters, 8.4 keeps letters, digits and URL
    // punctuation.
    for (const auto& c : cases) {
        kit::Device::current().setSystemVersion(c.version);
        EXPECT_EQ(toNetUTF8String(c.text), c.encoded) << c.version;
    }
    kit::Device::current().reset();
}

TEST(JSONText, WritesDictionariesAndListsOnly) {
    const nlohmann::json dictionary = {{"b", 1}, {"a", {1, "x"}}};
    // Keys come out sorted with no whitespace, matching nlohmann's default sorted object.
    EXPECT_EQ(toJSONString(dictionary), R"({"a":[1,"x"],"b":1})");
    auto readable = toReadableJSONString(dictionary);
    ASSERT_TRUE(readable);
    // The readable form spans several lines yet parses back to the same value.
    EXPECT_NE(readable->find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(*readable), dictionary);
    // toJSONData gives the same text as the readable writer for a list.
    EXPECT_EQ(toJSONData(nlohmann::json::array({1, 2})), toReadableJSONString(nlohmann::json::array({1, 2})));

    const nlohmann::json notWritable[] = {
        {{"when", nlohmann::json::binary({1, 2, 3})}},  // bytes have no JSON form
        {{"list", {1, nlohmann::json::binary({1})}}},   // nor deep inside
        {{"name", "\xE5\xBF"}},                         // broken UTF-8
        nlohmann::json(5),                              // neither dictionary nor list
    };
    // All three writers give nullopt on every case, never a partial text.
    for (const auto& value : notWritable) {
        EXPECT_EQ(toJSONString(value), std::nullopt);
        EXPECT_EQ(toReadableJSONString(value), std::nullopt);
        EXPECT_EQ(toJSONData(value), std::nullopt);
    }
}

TEST(DictionarySort, KeysAndWalk) {
    const nlohmann::json dictionary = {{"b", 2}, {"a", 1}, {"c", 3}};
    // KeyOrder alone sets the direction: Descending gives c, b, a.
    EXPECT_EQ(sortedStringKeysWithAscending(dictionary, KeyOrder::Descending),
              (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(sortedStringKeysWithAscending(dictionary, KeyOrder::Ascending),
              (std::vector<std::string>{"a", "b", "c"}));

    std::vector<std::string> seen;
    // Keys are visited in sorted order; setting stop ends the walk after the current key, so b is
    // recorded and c never reached.
    each(dictionary, [&](const std::string& key, const nlohmann::json& value, bool& stop) {
        seen.push_back(key + value.dump());
        stop = key == "b";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b2"}));
}

TEST(ObjectArchive, RoundTripAndRefusals) {
    qbtest::TempFolder temporary{"qb-archive-test"};
    const auto folder = temporary / "archive";  // made by the first archive
    const auto path = folder / "graph.archive";
    const nlohmann::json graph = {{"name", "快餐"},
                                  {"price", 12.5},
                                  {"tags", {"a", nullptr, true}},
                                  {"photo", nlohmann::json::binary({0, 255, 7})}};

    // Archiving creates the missing folder, and a graph of text, double, null, bool and binary
    // members reads back equal.
    ASSERT_TRUE(archiveToPath(graph, path));
    EXPECT_EQ(objectFromArchiveAtPath(path), graph);
    EXPECT_TRUE(archiveData(graph).starts_with("quimbrel-archive"));

    // A null object is refused and leaves no file behind.
    EXPECT_FALSE(archiveToPath(nullptr, folder / "nothing"));
    EXPECT_FALSE(std::filesystem::exists(folder / "nothing"));
    EXPECT_EQ(objectFromArchiveAtPath(folder / "missing"), std::nullopt);
    // Dropping the last two bytes makes reading fail rather than return a partial graph.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 2);  // cut short
    EXPECT_EQ(objectFromArchiveAtPath(path), std::nullopt);
}

}  // namespace

}  // namespace qb

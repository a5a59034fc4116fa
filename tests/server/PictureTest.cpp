/*
 * Checks the demo server's /pic/ path against the shipped data. The first test gathers every
 * picture path the data files name, fetches each one and decodes the body. It then checks the
 * status, content type, width and, for GIFs, frame count. The second test tries unknown names and
 * encoded or plain ways out of the folder, and expects 404 or 403 with no file content leaking.
 */
#include <set>
#include <span>

#include <gtest/gtest.h>
#include <httplib.h>

#include "kit/gfx/Image.h"
#include "server/DataFile.h"
#include "tests/support/DemoServerFixture.h"

namespace {

class PictureTest : public ::testing::Test {
protected:
    httplib::Result get(const std::string& path) {
        httplib::Client client("127.0.0.1", demo.port());
        // Ten-second read limit, so a stalled answer fails the test instead of hanging it.
        client.set_read_timeout(10);
        return client.Get(path);
    }

    qbtest::DemoServerFixture demo;
};

// The picture paths the demo data hands out.
std::set<std::string> picturePathsOfTheData() {
    std::filesystem::path data = demo::shippedDataDir();
    std::set<std::string> paths;
    // The list files keep the path under a different key each: pic in ads and categories,
    // shop_avatar in shops.
    for (auto [file, key] : {std::pair{"ads.json", "pic"}, std::pair{"categories.json", "pic"},
                             std::pair{"shops.json", "shop_avatar"}})
        for (const auto& record : demo::DataFile::readList(data / file)) paths.insert(record.value(key, ""));
    const auto goods =
        demo::DataFile::readObject(data / "goods.json").value("goods", nlohmann::json::array());
    for (const auto& item : goods) paths.insert(item.value("goods_pic", ""));
    // Promotions are an object keyed by shop; only those with a non-empty img are added.
    const auto promotions =
        demo::DataFile::readObject(data / "promotions.json").value("shops", nlohmann::json::object());
    for (const auto& promotion : promotions)
        if (!promotion.value("img", "").empty()) paths.insert(promotion.value("img", ""));
    return paths;
}

// Every picture the data names is served as a picture of its type; the GIF splash moves.
TEST_F(PictureTest, EveryPictureOfTheDataIsServed) {
    auto paths = picturePathsOfTheData();
    // The set drops duplicates, so this counts distinct pictures, at least 90.
    EXPECT_GE(paths.size(), 90u);
    for (const auto& path : paths) {
        ASSERT_TRUE(path.starts_with("/pic/")) << path;
        auto result = get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 200) << path;
        bool gif = path.ends_with(".gif");
        EXPECT_EQ(result->get_header_value("Content-Type"), gif ? "image/gif" : "image/png") << path;
        std::string error;
        // The body's chars are viewed as bytes and then as uint8_t for decoding, without copying.
        auto bytes = std::as_bytes(std::span(result->body));
        auto image = kit::Image::decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                        1, &error);
        ASSERT_TRUE(image) << path << ": " << error;
        EXPECT_GT(image->pixelWidth(), 50) << path;
        if (gif) {
            EXPECT_GT(image->frameCount(), 1u) << path;
        }
    }
}

// Unknown names are not found; a name that would leave the folder is refused and shows nothing.
TEST_F(PictureTest, UnknownNamesAndWaysOutOfTheFolder) {
    // "/pic/" and paths containing "..", whether written plainly or encoded as %2F or %2e, expect
    // 403. Names that merely do not exist inside the folder, ads.json included, expect 404.
    const struct {
        const char* path;
        int status;
    } cases[] = {
        {"/pic/no_such_picture.png", 404},
        {"/pic/ads.json", 404},
        {"/pic/", 403},
        {"/pic/../ads.json", 403},
        {"/pic/../artwork/back@2x.png", 403},  // a real picture of the build, beside the folder
        {"/pic/..%2Fartwork%2Fback@2x.png", 403},
        {"/pic/..%2Fads.json", 403},
        {"/pic/%2e%2e/%2e%2e/server/data/shops.json", 403},
        {"/pic/..", 403},
        {"/pic//etc/passwd", 403},
    };
    for (const auto& c : cases) {
        auto result = get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
        // Whatever the status, the body must not carry text of the data files, of /etc/passwd, or
        // a PNG signature.
        EXPECT_EQ(result->body.find("banner_id"), std::string::npos) << c.path;
        EXPECT_EQ(result->body.find("root:"), std::string::npos) << c.path;
        EXPECT_FALSE(result->body.starts_with("\x89PNG")) << c.path;
    }
}

}  // namespace

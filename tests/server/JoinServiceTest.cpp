/*
 * Tests the join-application endpoints of the demo server over HTTP. A logged-in session posts
 * signed multipart forms, and the tests then read what the server stored through its own accessors
 * and through the upload folder on disk. They check four things: the config comes from the data
 * and needs a session; fields and photos are kept under names the server picks, with owner-only
 * permissions; any bad field or photo refuses the whole submission and stores nothing;
 * applications are kept per customer and cleared by a reset.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include "kit/gfx/Image.h"
#include "tests/server/ShopData.h"

namespace {

using nlohmann::json;

// A small valid JPEG built in memory, so that photo parts pass the server's content check. The
// test that compares stored bytes with a fresh call relies on the encoder giving identical bytes
// for identical input.
std::string jpegBytes() {
    auto bytes = kit::Image::filled({8, 8}, kit::Color::whiteColor()).encodeJPEG(0.9);
    return {bytes->begin(), bytes->end()};
}

// Reads the whole file as binary. A missing file only leaves the stream failed, so the result is
// an empty string rather than an exception.
std::string fileContent(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// One file part of the form. It holds the multipart part name the server keys the photo by, the
// file name the client claims, and the raw bytes.
struct Photo {
    std::string part;
    std::string fileName;
    std::string bytes;
};

// A complete set of fields for the sale kind. The empty values are the optional fields, kept so
// the test can check that the server stores them as given rather than dropping them.
const demo::FieldMap kSaleFields = {{"name", "张三"},          {"identity", "110101199001011234"},
                                    {"mobile", "13800000000"}, {"phone", ""},
                                    {"shopname", "小店"},      {"license", ""},
                                    {"owner", "李四"},         {"ownermobile", "13900000000"},
                                    {"ownerphone", ""},        {"address", ""}};

// Every test here submits under the single login made when the fixture is built, so all
// applications belong to one user.
class JoinApplications : public qbtest::ShopData {
protected:
    // A signed multipart form as the app sends it: text fields, then the photos.
    qbtest::DemoServerFixture::Answer send(const std::string& path, const demo::FieldMap& fields,
                                           const std::vector<Photo>& photos) {
        httplib::MultipartFormDataItems items;
        // Text fields are parts without a file name or content type, which is how the form tells
        // them from photos.
        for (const auto& [name, value] : fields) items.push_back({name, value, "", ""});
        // The signature covers the text fields only; the photos are not part of it.
        items.push_back({"sign", demo.sign(fields), "", ""});
        for (const auto& photo : photos)
            items.push_back({photo.part, photo.bytes, photo.fileName, "image/jpeg"});
        httplib::Client client("127.0.0.1", demo.port());
        auto headers = session.headers();
        // The session's headers are copied into httplib's own header container for the request.
        auto result = client.Post("/rest_2/" + path, httplib::Headers(headers.begin(), headers.end()), items);
        // When no response comes back, a default Answer is returned instead of reading a missing
        // result.
        if (!result) return {};
        // Parsing without exceptions means a body that is not JSON yields a discarded value, and
        // the raw body stays available for failure messages.
        return {result->status, result->body, json::parse(result->body, nullptr, false)};
    }

    // Base-class members are initialized before this one, so the demo server already exists when
    // this login runs.
    qbtest::DemoServerFixture::Session session = demo.login();
};

TEST_F(JoinApplications, ConfigComesFromTheDataAndNeedsALogin) {
    EXPECT_EQ(call("join/config", {}, session.headers()),
              json({{"joinshop", 1}, {"joindealer", 1}, {"joinsale", 1}}));
    // The same call without session headers is refused as an expired session.
    EXPECT_EQ(demo.post("join/config").code(), demo::EnvelopeCode::SessionExpired);
}

TEST_F(JoinApplications, StoresTheFieldsAndPhotosUnderNamesOfItsOwn) {
    // The "../" in the claimed file name checks that the server ignores client file names and
    // cannot be made to write outside its folder.
    auto answer =
        send("join/sale", kSaleFields,
             {{"pic_positive", "../../evil.jpg", jpegBytes()}, {"pic_card", "person.jpg", jpegBytes()}});
    ASSERT_EQ(answer.code(), 0) << answer.body;
    EXPECT_EQ(answer.data(), json({{"msg", "ok"}}));

    auto applications = demo.server().joinApplicationsOf(session.userId);
    ASSERT_EQ(applications.size(), 1u);
    const auto& application = applications[0];
    EXPECT_EQ(application.path, "join/sale");
    EXPECT_EQ(application.fields, kSaleFields) << "empty optional fields kept, \"sign\" dropped";
    // Photos are expected under uploadDir/join/<application id>, named after their part:
    // pic_positive becomes pic_positive.jpg.
    auto folder = demo.server().uploadDir() / "join" / std::to_string(application.id);
    ASSERT_EQ(application.photos.size(), 2u);
    EXPECT_EQ(application.photos.at("pic_positive"), folder / "pic_positive.jpg");
    EXPECT_EQ(fileContent(folder / "pic_card.jpg"), jpegBytes());
    EXPECT_FALSE(std::filesystem::exists(demo.server().uploadDir() / "evil.jpg"));
    // Identity cards: the files and the folders that hold them are the owner's alone.
    for (const auto& [path, mode] : {std::pair{application.photos.at("pic_card"), 0600u},
                                     std::pair{folder, 0700u}, std::pair{folder.parent_path(), 0700u}}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
        // Masking with 0777 drops the file-type and special bits, leaving only the read, write and
        // execute bits for owner, group and others.
        EXPECT_EQ(info.st_mode & 0777, mode) << path;
    }
}

TEST_F(JoinApplications, RefusesWhatTheKindDoesNotTake) {
    auto withField = [](std::string key, std::string value) {
        auto fields = kSaleFields;
        fields[key] = value;
        return fields;
    };
    // One byte past 4 MiB: 4 × 1024 × 1024 + 1 = 4194305 bytes.
    std::string big(4 * 1024 * 1024 + 1, 'x');
    // The JPEG start-of-image marker at the front means only the size, and not the content check,
    // can refuse this part.
    big[0] = '\xff', big[1] = '\xd8', big[2] = '\xff';
    struct Case {
        const char* what;
        demo::FieldMap fields;
        std::vector<Photo> photos;
    };
    // Each case breaks exactly one rule of an otherwise valid sale submission.
    const std::vector<Case> cases = {
        {"a required field empty", withField("shopname", ""), {}},
        {"a required field missing",
         [] {
             auto f = kSaleFields;
             f.erase("owner");
             return f;
         }(),
         {}},
        {"a part of another kind", kSaleFields, {{"pic_bank", "bankNumber.jpg", jpegBytes()}}},
        {"one part twice",
         kSaleFields,
         {{"pic_back", "a.jpg", jpegBytes()}, {"pic_back", "b.jpg", jpegBytes()}}},
        {"not a JPEG", kSaleFields, {{"pic_back", "a.jpg", "\x89PNG\r\n\x1a\n...."}}},
        {"over the size cap", kSaleFields, {{"pic_back", "a.jpg", big}}},
    };
    for (const auto& c : cases) {
        auto answer = send("join/sale", c.fields, c.photos);
        EXPECT_EQ(answer.code(), demo::EnvelopeCode::BadField) << c.what << ": " << answer.body;
    }
    EXPECT_TRUE(demo.server().joinApplicationsOf(session.userId).empty());
    // std::filesystem::is_empty throws when the path does not exist, so this line also needs the
    // server to have made the join folder.
    EXPECT_TRUE(std::filesystem::is_empty(demo.server().uploadDir() / "join")) << "nothing stored";

    // A single space is still a value, so a required field holding only a blank is accepted.
    auto blank = send("join/sale", withField("shopname", " "), {});
    EXPECT_EQ(blank.code(), 0) << "a blank is text: " << blank.body;
}

TEST_F(JoinApplications, EachSubmissionIsKeptForItsCustomer) {
    // A dealer application with every one of its fields filled, so only the kind and the customer
    // differ from the sale submissions.
    demo::FieldMap dealer = {{"name", "a"}};
    for (const char* key :
         {"sex",         "birth",   "idcardaddress", "idcard",    "mobile",    "phone", "shopname",
          "shopaddress", "contact", "shopmail",      "business",  "position",  "sales", "capital",
          "address",     "invest",  "place",         "dimension", "advantage", "reason"})
        dealer[key] = "x";
    ASSERT_EQ(send("join/dealer", dealer, {}).code(), 0);
    ASSERT_EQ(send("join/sale", kSaleFields, {}).code(), 0);
    ASSERT_EQ(send("join/sale", kSaleFields, {}).code(), 0);
    auto other = demo.login("13911112222");
    EXPECT_TRUE(demo.server().joinApplicationsOf(other.userId).empty());
    auto mine = demo.server().joinApplicationsOf(session.userId);
    ASSERT_EQ(mine.size(), 3u);
    // Applications are returned in submission order, so the dealer one comes first.
    EXPECT_EQ(mine[0].path, "join/dealer");
    EXPECT_NE(mine[1].id, mine[2].id) << "a re-submission is a new application";
    // A reset of the server drops the stored applications.
    demo.server().reset();
    EXPECT_TRUE(demo.server().joinApplicationsOf(session.userId).empty());
}

}  // namespace

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "client/data/NetWork.h"
#include "kit/base/FileManager.h"
#include "tests/client/ClientTest.h"
#include "tests/kit/net/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// Six megabytes, each byte telling its place: a piece lost, doubled or moved shows.
std::string downloadBody() {
    std::string body(6 << 20, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = char((i * 7 + i / 65536) % 253);
    return body;
}

// How a download ended, and what it told on the way.
struct DownloadEnd {
    std::optional<kit::HttpResult> answer;
    std::optional<std::string> error;
    std::vector<double> fractions;
    bool toldInsideTheCall = false;
};

// A loopback server with the answers a download meets: "/file" the whole body, "/missing" a 404,
// "/cut" a connection dropped after a quarter of the body. The file to replace holds "old".
class NetWorkDownload : public ClientTest {
protected:
    NetWorkDownload() {
        server.http.Post("/file", [this](const httplib::Request& request, httplib::Response& response) {
            seen = request;
            streamBody(response, body.size());
        });
        server.http.Post("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.http.Post("/cut", [this](const httplib::Request&, httplib::Response& response) {
            streamBody(response, body.size() / 4);
        });
        server.start();
        EXPECT_TRUE(kit::FileManager::writeAtomically(savedPath, "old").ok());
    }

    // Answers the body's length, then sends its first `upTo` bytes in pieces and drops the rest.
    void streamBody(httplib::Response& response, std::size_t upTo) {
        response.set_content_provider(
            body.size(), "application/octet-stream",
            [this, upTo](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (offset >= upTo) return false;
                return sink.write(body.data() + offset, std::min<std::size_t>(length, 64 << 10));
            });
    }

    DownloadEnd download(const std::string& url, const fs::path& path) {
        DownloadEnd end;
        bool inCall = true;
        NetWork::downloadFileWithOption(
            {{"city_id", "133"}, {"note", ""}}, url, path.string(),
            [&](kit::RequestId, const kit::HttpResult& answer) {
                end.answer = answer;
                end.toldInsideTheCall = inCall;
            },
            [&](kit::RequestId, const std::string& error) {
                end.error = error;
                end.toldInsideTheCall = inCall;
            },
            [&](double fraction) { end.fractions.push_back(fraction); });
        inCall = false;
        EXPECT_TRUE(app.runUntil([&] { return end.answer || end.error; }, 20));
        EXPECT_TRUE(app.waitForRequests());
        return end;
    }

    std::string content(const fs::path& path) const {
        return kit::FileManager::readFile(path).valueOr("(none)");
    }

    const std::string body = downloadBody();
    nettest::LoopbackServer server;
    httplib::Request seen;
    qbtest::TempFolder folder;
    const fs::path savedPath = folder / "Documents/data.bin";
};

TEST_F(NetWorkDownload, TheWholeBodyReplacesTheFileAsThePlainFormAsked) {
    auto end = download(server.url("/file"), savedPath);

    ASSERT_TRUE(end.answer) << end.error.value_or("");
    EXPECT_FALSE(end.toldInsideTheCall);
    EXPECT_EQ(end.answer->status, 200);
    EXPECT_TRUE(content(savedPath) == body) << "the file holds something else";
    EXPECT_EQ(kit::FileManager::contents(savedPath.parent_path()), std::vector<fs::path>{"data.bin"});
    ASSERT_GT(end.fractions.size(), 2u);
    EXPECT_TRUE(std::is_sorted(end.fractions.begin(), end.fractions.end()));
    EXPECT_GT(end.fractions.front(), 0.0);
    EXPECT_DOUBLE_EQ(end.fractions.back(), 1.0);
    EXPECT_TRUE(app.log().contains("download：1.000000"));
    EXPECT_TRUE(app.log().contains("下载成功"));

    // The fields form-encoded as given, and nothing of the session's calls.
    EXPECT_EQ(seen.get_param_value("city_id"), "133");
    EXPECT_TRUE(seen.has_param("note"));
    EXPECT_FALSE(seen.has_param("sign"));
    for (const char* header : {"Token", "Uid", "Client-Version", "Lang", "Os", "Utype"})
        EXPECT_FALSE(seen.has_header(header)) << header;
}

// However a download fails, the failure block hears why, later, and the file keeps its old content
// with no part of the new one left beside it.
TEST_F(NetWorkDownload, AFailureKeepsTheOldFileAndLeavesNoPart) {
    std::string refused;
    {
        nettest::LoopbackServer gone;
        gone.start();
        refused = gone.url("/file");
    }
    const auto blocked = folder / "blocked";  // a file where the folder should be
    EXPECT_TRUE(kit::FileManager::writeAtomically(blocked, "x").ok());
    struct Case {
        const char* name;
        std::string url;
        fs::path path;
    };
    for (const Case& c :
         {Case{"not found", server.url("/missing"), savedPath},
          Case{"cut off", server.url("/cut"), savedPath}, Case{"refused connection", refused, savedPath},
          Case{"no room for the file", server.url("/file"), blocked / "data.bin"}}) {
        SCOPED_TRACE(c.name);
        app.log().clear();
        auto end = download(c.url, c.path);
        EXPECT_FALSE(end.answer);
        ASSERT_TRUE(end.error);
        EXPECT_FALSE(end.error->empty());
        EXPECT_FALSE(end.toldInsideTheCall);
        EXPECT_TRUE(app.log().contains("下载失败"));
        EXPECT_EQ(content(savedPath), "old");
        EXPECT_EQ(kit::FileManager::contents(savedPath.parent_path()), std::vector<fs::path>{"data.bin"});
    }
}

}  // namespace
}  // namespace qb

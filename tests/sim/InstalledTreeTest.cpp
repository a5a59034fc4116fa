#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "kit/gfx/Image.h"

extern char** environ;

namespace {

constexpr double kInstallSeconds = 120;
constexpr double kHostSeconds = 120;
// The host's default screen: 375 x 667 points at two pixels a point.
constexpr int kScale = 2;
constexpr std::uint32_t kBannerOrange = 0xff8a3d;
constexpr std::uint32_t kTabGreen = 0x3cae64;

// A program started in `folder`, its output (both streams) in the file `log`.
class Program {
public:
    Program(std::vector<std::string> words, const std::filesystem::path& folder,
            const std::filesystem::path& log) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environment().data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }
    // The exit status once the program has ended, waiting at most `seconds`.
    std::optional<int> exitStatus(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() >= end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }
    void stop() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }

private:
    // The test's environment without a display and without the way to the sources that the suite
    // is given: the installed programs must find everything from where they lie.
    static std::vector<char*> environment() {
        std::vector<char*> kept;
        for (char** entry = environ; *entry; ++entry) {
            std::string_view text = *entry;
            if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
                !text.starts_with("QB_SOURCE_DIR="))
                kept.push_back(*entry);
        }
        kept.push_back(nullptr);
        return kept;
    }

    pid_t pid_ = -1;
};

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How many pixels of the rectangle (in pixels) are near `rgb` (0xRRGGBB).
int pixelsNear(const kit::Image& image, int left, int top, int width, int height, std::uint32_t rgb) {
    auto channel = [](std::uint32_t value, int shift) { return int((value >> shift) & 0xff); };
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            std::uint32_t pixel = image.pixel(x, y) >> 8;
            int distance = 0;
            for (int shift : {0, 8, 16}) distance += std::abs(channel(pixel, shift) - channel(rgb, shift));
            if (distance < 40) ++count;
        }
    }
    return count;
}

// The build installed into a temporary prefix (once for the suite), and run from a folder of its
// own: the tree runs wherever it is put, with nothing of the build or the sources in reach.
class InstalledTree : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-installed-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder = pattern;
        working = folder / "elsewhere";
        std::filesystem::create_directories(working);
        Program install(
            {QB_CMAKE_COMMAND, "--install", QB_BUILD_TREE, "--prefix", (folder / "prefix").string()}, working,
            folder / "install.log");
        if (install.exitStatus(kInstallSeconds) == 0) prefix = folder / "prefix";
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    void SetUp() override { ASSERT_FALSE(prefix.empty()) << contents(folder / "install.log"); }

    static inline std::filesystem::path folder, prefix, working;
};

TEST_F(InstalledTree, TheHostShowsTheHomePageWithItsPictures) {
    std::ofstream(working / "home.txt") << "drag 300 300 20 300\nwait 1\n"
                                           "drag 300 300 20 300\nwait 1\n"
                                           "drag 300 300 20 300\nwait 1\n"
                                           "tap 立即体验\nwait 0.5\nidle\nwait 1\nidle\n"
                                           "shot home.png\n";
    Program host({(prefix / "bin/quimbrel-sim").string(), "--virtual-clock", "--fresh", "--home",
                  (folder / "phone").string(), "--script", "home.txt"},
                 working, folder / "host.log");
    ASSERT_TRUE(host.started());
    ASSERT_EQ(host.exitStatus(kHostSeconds), 0) << contents(folder / "host.log");

    auto shot = kit::Image::fromFile((working / "home.png").string());
    ASSERT_TRUE(shot) << contents(folder / "host.log");
    ASSERT_EQ(shot->pixelWidth(), 375 * kScale);
    // The banner, a picture of the demo server's data: mostly its orange, not an empty box.
    const int bannerPixels = 375 * 120 * kScale * kScale;
    EXPECT_GT(pixelsNear(*shot, 0, 150 * kScale, 375 * kScale, 120 * kScale, kBannerOrange), bannerPixels / 3)
        << contents(folder / "host.log");
    // The home tab's icon, a picture the build drew into the app's package: its green.
    EXPECT_GT(pixelsNear(*shot, 20 * kScale, 620 * kScale, 35 * kScale, 25 * kScale, kTabGreen),
              20 * kScale * kScale);
}

TEST_F(InstalledTree, TheDemoServerFindsItsData) {
    std::ofstream(working / "salt") << "qbinstalledsalt0123456789\n";
    Program server({(prefix / "bin/quimbrel-server").string(), "--port", "0", "--salt-file", "salt"}, working,
                   folder / "server.log");
    ASSERT_TRUE(server.started());
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (contents(folder / "server.log").find("serving http://") == std::string::npos &&
           std::chrono::steady_clock::now() < end && !server.exitStatus(0.1))
        ;
    EXPECT_NE(contents(folder / "server.log").find("serving http://"), std::string::npos)
        << contents(folder / "server.log");
    server.stop();
    EXPECT_EQ(server.exitStatus(30), 0) << contents(folder / "server.log");
}

}  // namespace

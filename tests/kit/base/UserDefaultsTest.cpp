/*
 * Tests AppHome folders and UserDefaults persistence. The fixture points AppHome at a fresh
 * temporary folder and reloads the shared standard defaults, so each test starts from that
 * folder's file. restart() repeats those steps to act as a relaunch that sees only what reached
 * disk. The tests cover folder creation and owner-only permissions, names taken from the package,
 * values, removals and nulls surviving restarts, recovery from a damaged file, typed reads,
 * concurrent writers, separate defaults per home, non-UTF-8 text and an unwritable preferences
 * folder.
 */
#include "kit/base/UserDefaults.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

#include "kit/base/AppHome.h"
#include "kit/base/Bundle.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"
#include "tests/support/TempFolder.h"

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    // The defaults object is shared. The next test's SetUp reload, not this step, is what gives
    // that test a clean start.
    void TearDown() override { kit::AppHome::setRoot({}); }
    // What a new launch of the app sees: the values on disk only.
    void restart() {
        kit::AppHome::setRoot(home.path());
        // The reload must follow setRoot, because the defaults file path depends on the home root,
        // as the filePath checks show.
        defaults.reload();
    }
    qbtest::TempFolder home;
    kit::UserDefaults& defaults = kit::UserDefaults::standard();
};

TEST(AppHomeTest, FoldersAreMadeUnderTheRootWhenAskedFor) {
    qbtest::TempFolder home;
    kit::AppHome::setRoot(home.path());
    // Asking for a documents path creates the Documents folder, as the next check shows.
    EXPECT_EQ(kit::AppHome::documents("BanerImage.png"), home.path() / "Documents/BanerImage.png");
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Documents"));
    EXPECT_EQ(kit::AppHome::caches("default"), home.path() / "Library/Caches/default");
    EXPECT_EQ(kit::AppHome::preferences(), home.path() / "Library/Preferences");
    EXPECT_EQ(kit::AppHome::tmp(), home.path() / "tmp");
    EXPECT_EQ(kit::AppHome::path(kit::AppHome::Folder::Root), home.path());
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Library/Caches"));
    kit::AppHome::setRoot({});
}

std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// The home holds the session token: nobody but its owner reads it, whatever the umask says.
TEST(AppHomeTest, TheHomeAndItsFilesAreTheOwnersAlone) {
    using std::filesystem::perms;
    qbtest::TempFolder folder;
    const auto home = folder.path() / "phone";
    // With umask 022, new folders would normally be readable by group and others. The checks below
    // still expect owner-only modes. The old mask is saved here and restored at the end.
    auto mask = ::umask(022);
    kit::AppHome::setRoot(home);
    auto file = kit::AppHome::preferences("settings.json");
    for (const auto& dir : {home, home / "Library", home / "Library/Preferences"})
        EXPECT_EQ(permissionsOf(dir), perms::owner_all) << dir;

    std::ofstream(file) << "{}";
    // The file is made group- and world-readable before the atomic write. This shows the rewrite
    // sets owner read and write rather than keeping the old mode.
    std::filesystem::permissions(
        file, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    ASSERT_TRUE(kit::FileManager::writeAtomically(file, "{\"a\": 1}").ok());
    EXPECT_EQ(permissionsOf(file), perms::owner_read | perms::owner_write) << "a rewrite tightens it";

    auto& defaults = kit::UserDefaults::standard();
    defaults.reload();
    defaults.setObject("UserInfo", {{"token", "secret"}});
    EXPECT_EQ(permissionsOf(defaults.filePath()), perms::owner_read | perms::owner_write);
    ::umask(mask);
    kit::AppHome::setRoot({});
}

// With no root set, the home and the defaults file are named after the package identifier.
TEST(AppHomeTest, DefaultNamesComeFromThePackage) {
    qbtest::TempFolder folder;
    auto& bundle = kit::Bundle::main();
    // The bundle's root paths and XDG_DATA_HOME are process-wide. They are saved here and put back
    // at the end so other tests see them unchanged.
    const auto roots = bundle.rootPaths();
    std::filesystem::create_directories(folder.path() / "package");
    std::ofstream(folder.path() / "package/Info.json") << R"({"CFBundleIdentifier": "org.example.notes"})";
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string savedData = data ? data : "";
    ::setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);

    // A package root whose Info.json has an identifier gives that identifier as the name. A
    // missing folder falls back to "app". Both homes lie under XDG_DATA_HOME.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder.path() / "package", "org.example.notes"}, {folder.path() / "missing", "app"}};
    for (const auto& [root, name] : cases) {
        bundle.setRootPath(root);
        kit::AppHome::setRoot({});
        EXPECT_EQ(kit::AppHome::root(), folder.path() / "data" / name);
        kit::UserDefaults::standard().reload();
        EXPECT_EQ(kit::UserDefaults::standard().filePath().filename(), name + ".json");
    }

    data ? ::setenv("XDG_DATA_HOME", savedData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    if (!roots.empty()) bundle.setRootPath(roots.front());
    for (const auto& root : roots) bundle.addRootPath(root);
    kit::AppHome::setRoot({});
}

TEST_F(UserDefaultsTest, ValuesSurviveARestart) {
    defaults.setObject("UserInfo", {{"token", "abc"}, {"user_id", 7}});
    defaults.setObject("UserTelePhone", "13800000000");
    defaults.setObject("IsShowGuidePage", true);
    restart();
    EXPECT_EQ(defaults.objectForKey("UserInfo")["user_id"], 7);
    EXPECT_EQ(defaults.stringForKey("UserTelePhone"), "13800000000");
    EXPECT_TRUE(defaults.boolForKey("IsShowGuidePage"));
    EXPECT_EQ(defaults.filePath().parent_path(), home.path() / "Library/Preferences");
}

TEST_F(UserDefaultsTest, RemovalAndNullValuesAreKeptAcrossARestart) {
    defaults.setObject("PeiSongAddress", "路1号");
    defaults.setObject("Device_token", "ab12");
    defaults.removeObject("PeiSongAddress");
    // Setting nullptr is checked the same way as removal: both read back null after the restart.
    defaults.setObject("Device_token", nullptr);
    restart();
    EXPECT_TRUE(defaults.objectForKey("PeiSongAddress").is_null());
    EXPECT_TRUE(defaults.objectForKey("Device_token").is_null());
}

TEST_F(UserDefaultsTest, ADamagedFileStartsEmptyWithALogLineAndIsRepairedByTheNextChange) {
    defaults.setObject("kept", 1);
    const auto file = defaults.filePath();
    // Cut-off JSON, a non-object, an empty file and bytes that are not UTF-8 each load as empty
    // and log a line containing "damaged".
    for (std::string damaged : {"{\"kept\": 1", "[1, 2]", "", "\xff\xfe garbage"}) {
        std::ofstream(file, std::ios::trunc) << damaged;
        kit::LogCapture capture;
        restart();
        EXPECT_TRUE(defaults.objectForKey("kept").is_null()) << damaged;
        EXPECT_TRUE(capture.contains("damaged")) << damaged;
    }
    // This change rewrites the file, so the restart after it reads valid content again.
    defaults.setObject("fresh", "yes");
    restart();
    EXPECT_EQ(defaults.stringForKey("fresh"), "yes");
}

TEST_F(UserDefaultsTest, AMissingFileStartsEmptyWithoutComplaint) {
    kit::LogCapture capture;
    restart();
    EXPECT_TRUE(defaults.objectForKey("anything").is_null());
    // A missing file is the normal first launch, so unlike a damaged file it logs nothing.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(UserDefaultsTest, TypedReadsOfEveryKindOfValue) {
    struct Case {
        nlohmann::json stored;
        bool asBool;
        long long asInteger;
        std::string asString;
    };
    // The cases set out the reading rules. Numbers are true when non-zero. Integers truncate
    // toward zero, and 1e30 clamps to the long long maximum. "YES", "true" and "12abc" read true,
    // while "no" and "" read false. "12abc" yields its leading 12 as an integer. Only strings have
    // a string form. Objects and arrays read false and 0.
    const std::vector<Case> cases = {
        {nullptr, false, 0, ""},
        {true, true, 1, ""},
        {false, false, 0, ""},
        {0, false, 0, ""},
        {42, true, 42, ""},
        {-3.9, true, -3, ""},
        {1e30, true, std::numeric_limits<long long>::max(), ""},
        {"YES", true, 0, "YES"},
        {"true", true, 0, "true"},
        {"no", false, 0, "no"},
        {"12abc", true, 12, "12abc"},
        {"", false, 0, ""},
        {nlohmann::json::object({{"a", 1}}), false, 0, ""},
        {nlohmann::json::array({1}), false, 0, ""},
    };
    for (const auto& c : cases) {
        defaults.setObject("key", c.stored);
        EXPECT_EQ(defaults.boolForKey("key"), c.asBool) << c.stored;
        EXPECT_EQ(defaults.integerForKey("key"), c.asInteger) << c.stored;
        EXPECT_EQ(defaults.stringForKey("key"), c.asString) << c.stored;
    }
}

TEST_F(UserDefaultsTest, WritesFromSeveralThreadsLeaveOneWholeFileAndNoTemporaries) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            // Each thread writes 0 to 24 under its own key, so after the joins every key must hold
            // 24.
            for (int i = 0; i < 25; ++i) defaults.setObject("thread" + std::to_string(t), i);
        });
    }
    for (auto& thread : threads) thread.join();
    // synchronize() runs before restart so the last write is on disk. The folder listing must then
    // hold only the defaults file, with no temporaries left behind by the writes.
    EXPECT_TRUE(defaults.synchronize().ok());
    restart();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(defaults.integerForKey("thread" + std::to_string(t)), 24);
    EXPECT_EQ(kit::FileManager::contents(home.path() / "Library/Preferences"),
              std::vector<std::filesystem::path>{defaults.filePath().filename()});
}

TEST_F(UserDefaultsTest, AnotherHomeHasItsOwnDefaults) {
    defaults.setObject("UserTelePhone", "13800000000");
    qbtest::TempFolder other;
    // After switching the root, reads come from the other home's file even without an explicit
    // reload, and the value written there never reaches the first home.
    kit::AppHome::setRoot(other.path());
    EXPECT_TRUE(defaults.objectForKey("UserTelePhone").is_null());
    defaults.setObject("UserTelePhone", "13900000000");
    kit::AppHome::setRoot(home.path());
    EXPECT_EQ(defaults.stringForKey("UserTelePhone"), "13800000000");
}

TEST_F(UserDefaultsTest, TextThatIsNotUtf8IsStoredWithoutThrowing) {
    // The literal is split so that the hex escape ends after ff instead of taking in the b as a
    // third digit.
    defaults.setObject("bad", std::string("a\xff"
                                          "b"));
    restart();
    EXPECT_TRUE(defaults.objectForKey("bad").is_string());
}

TEST_F(UserDefaultsTest, AnUnwritableHomeLogsAndKeepsValuesInMemory) {
    std::filesystem::remove_all(home.path() / "Library");
    std::filesystem::create_directories(home.path() / "Library");
    // A plain file where the Preferences folder belongs makes every write fail. setObject still
    // keeps the value in memory, and synchronize reports the failure.
    std::ofstream(home.path() / "Library/Preferences") << "a file where the folder should be";
    kit::LogCapture capture;
    defaults.reload();
    defaults.setObject("k", 1);
    EXPECT_EQ(defaults.integerForKey("k"), 1);
    EXPECT_FALSE(defaults.synchronize().ok());
    EXPECT_TRUE(capture.contains("cannot write"));
}

}  // namespace

#include "kit/base/FileManager.h"

#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kit::FileManager;

class FileManagerTest : public ::testing::Test {
protected:
    fs::path write(const fs::path& relative, const std::string& bytes) {
        auto path = root.path() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    qbtest::TempFolder root;
};

TEST_F(FileManagerTest, RemovingAFolderNeverFollowsLinksOutOfIt) {
    auto outsideFile = write("outside/keep.txt", "precious");
    write("cache/a/image.png", "png");
    fs::create_directory_symlink(root.path() / "outside", root.path() / "cache/a/linkToFolder");
    fs::create_symlink(outsideFile, root.path() / "cache/linkToFile");
    EXPECT_TRUE(FileManager::remove(root.path() / "cache").ok());
    EXPECT_FALSE(FileManager::exists(root.path() / "cache"));
    EXPECT_EQ(FileManager::readFile(outsideFile).valueOr("(unreadable)"), "precious");
}

TEST_F(FileManagerTest, RemovingALinkRemovesOnlyTheLink) {
    write("outside/keep.txt", "precious");
    fs::create_directory_symlink(root.path() / "outside", root.path() / "link");
    EXPECT_TRUE(FileManager::remove(root.path() / "link").ok());
    EXPECT_TRUE(FileManager::exists(root.path() / "outside/keep.txt"));
    auto missing = FileManager::remove(root.path() / "missing");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, std::errc::no_such_file_or_directory);
}

TEST_F(FileManagerTest, AtomicWritesLeaveWholeContentAndNoTemporaries) {
    auto path = root.path() / "Documents/BanerImage.png";
    EXPECT_TRUE(FileManager::writeAtomically(path, "first").ok());
    std::string big(1 << 20, 'x');
    std::vector<std::thread> writers;
    for (char c : {'a', 'b', 'c', 'd'})
        writers.emplace_back(
            [&, c] { EXPECT_TRUE(FileManager::writeAtomically(path, std::string(big.size(), c)).ok()); });
    for (auto& writer : writers) writer.join();
    auto content = FileManager::readFile(path);
    ASSERT_TRUE(content.ok()) << content.error().message;
    ASSERT_EQ(content.value().size(), big.size());
    EXPECT_EQ(content.value().find_first_not_of(content.value().front()),
              std::string::npos);  // one writer's bytes only
    EXPECT_EQ(FileManager::contents(root.path() / "Documents"), std::vector<fs::path>{"BanerImage.png"});
}

TEST_F(FileManagerTest, AFailedAtomicWriteKeepsTheOldFile) {
    auto path = write("file.txt", "old");
    EXPECT_FALSE(FileManager::writeAtomically(path / "child", "new").ok());  // parent is a file
    EXPECT_FALSE(FileManager::writeAtomically(root.path(), "new").ok());     // a folder is in the way
    EXPECT_EQ(FileManager::readFile(path).valueOr("(unreadable)"), "old");
    EXPECT_EQ(FileManager::contents(root.path()), std::vector<fs::path>{"file.txt"});
}

// Each a new empty file of its own beside the path, in a folder made for it, which only the owner
// reads; the path itself is left alone.
TEST_F(FileManagerTest, TemporaryFilesBesideAPathAreNewEmptyAndPrivate) {
    auto path = root.path() / "Documents/data.bin";
    auto first = FileManager::makeTemporaryFileBeside(path);
    auto second = FileManager::makeTemporaryFileBeside(path);
    ASSERT_TRUE(first.ok()) << first.error().message;
    ASSERT_TRUE(second.ok()) << second.error().message;
    EXPECT_NE(first.value(), second.value());
    for (const auto& made : {first.value(), second.value()}) {
        EXPECT_EQ(made.parent_path(), path.parent_path());
        EXPECT_EQ(FileManager::fileSize(made), 0u);
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_FALSE(FileManager::exists(path));
    auto blocked = write("file.txt", "old");
    EXPECT_FALSE(FileManager::makeTemporaryFileBeside(blocked / "child").ok());  // parent is a file
}

TEST_F(FileManagerTest, QueriesListingsAndSizes) {
    write("Join_img/1.jpg", std::string(100, 'j'));
    write("Join_img/deeper/2.jpg", std::string(50, 'j'));
    write("top.txt", "abc");
    fs::create_symlink(root.path() / "top.txt", root.path() / "Join_img/link");
    EXPECT_TRUE(FileManager::isDirectory(root.path() / "Join_img"));
    EXPECT_FALSE(FileManager::isDirectory(root.path() / "top.txt"));
    EXPECT_EQ(FileManager::fileSize(root.path() / "top.txt"), 3u);
    EXPECT_EQ(FileManager::fileSize(root.path() / "Join_img"), std::nullopt);
    EXPECT_EQ(FileManager::fileSize(root.path() / "missing"), std::nullopt);
    EXPECT_EQ(FileManager::folderSize(root.path() / "Join_img"), 150u);  // the link is not counted
    EXPECT_EQ(FileManager::contents(root.path()), (std::vector<fs::path>{"Join_img", "top.txt"}));
    EXPECT_EQ(FileManager::contents(root.path() / "Join_img", FileManager::Depth::Recursive),
              (std::vector<fs::path>{"1.jpg", "deeper", "deeper/2.jpg", "link"}));
    EXPECT_TRUE(FileManager::contents(root.path() / "missing").empty());
    // A file that cannot be read says why.
    auto missing = FileManager::readFile(root.path() / "missing");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, std::errc::no_such_file_or_directory);
    auto folder = FileManager::readFile(root.path() / "Join_img");
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().code, std::errc::is_a_directory);
}

TEST_F(FileManagerTest, CopyAndMove) {
    write("a/x.txt", "x");
    EXPECT_TRUE(FileManager::copy(root.path() / "a", root.path() / "b").ok());
    EXPECT_EQ(FileManager::readFile(root.path() / "b/x.txt").valueOr("(unreadable)"), "x");
    EXPECT_TRUE(FileManager::move(root.path() / "b/x.txt", root.path() / "y.txt").ok());
    EXPECT_FALSE(FileManager::exists(root.path() / "b/x.txt"));
    EXPECT_EQ(FileManager::readFile(root.path() / "y.txt").valueOr("(unreadable)"), "x");
    EXPECT_FALSE(FileManager::move(root.path() / "missing", root.path() / "z").ok());
    EXPECT_FALSE(FileManager::copy(root.path() / "missing", root.path() / "z").ok());
}

}  // namespace

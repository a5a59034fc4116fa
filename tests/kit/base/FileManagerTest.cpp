#include "kit/base/FileManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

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
    EXPECT_FALSE(FileManager::remove(root.path() / "cache"));
    EXPECT_FALSE(FileManager::exists(root.path() / "cache"));
    EXPECT_EQ(FileManager::readFile(outsideFile), "precious");
}

TEST_F(FileManagerTest, RemovingALinkRemovesOnlyTheLink) {
    write("outside/keep.txt", "precious");
    fs::create_directory_symlink(root.path() / "outside", root.path() / "link");
    EXPECT_FALSE(FileManager::remove(root.path() / "link"));
    EXPECT_TRUE(FileManager::exists(root.path() / "outside/keep.txt"));
    EXPECT_EQ(FileManager::remove(root.path() / "missing"), std::errc::no_such_file_or_directory);
}

TEST_F(FileManagerTest, AtomicWritesLeaveWholeContentAndNoTemporaries) {
    auto path = root.path() / "Documents/BanerImage.png";
    EXPECT_FALSE(FileManager::writeAtomically(path, "first"));
    std::string big(1 << 20, 'x');
    std::vector<std::thread> writers;
    for (char c : {'a', 'b', 'c', 'd'})
        writers.emplace_back(
            [&, c] { EXPECT_FALSE(FileManager::writeAtomically(path, std::string(big.size(), c))); });
    for (auto& writer : writers) writer.join();
    auto content = FileManager::readFile(path);
    ASSERT_TRUE(content);
    ASSERT_EQ(content->size(), big.size());
    EXPECT_EQ(content->find_first_not_of(content->front()), std::string::npos);  // one writer's bytes only
    EXPECT_EQ(FileManager::contents(root.path() / "Documents"), std::vector<fs::path>{"BanerImage.png"});
}

TEST_F(FileManagerTest, AFailedAtomicWriteKeepsTheOldFile) {
    auto path = write("file.txt", "old");
    EXPECT_TRUE(FileManager::writeAtomically(path / "child", "new"));  // parent is a file
    EXPECT_TRUE(FileManager::writeAtomically(root.path(), "new"));     // a folder is in the way
    EXPECT_EQ(FileManager::readFile(path), "old");
    EXPECT_EQ(FileManager::contents(root.path()), std::vector<fs::path>{"file.txt"});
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
    EXPECT_EQ(FileManager::readFile(root.path() / "missing"), std::nullopt);
    EXPECT_EQ(FileManager::readFile(root.path() / "Join_img"), std::nullopt);
}

TEST_F(FileManagerTest, CopyAndMove) {
    write("a/x.txt", "x");
    EXPECT_FALSE(FileManager::copy(root.path() / "a", root.path() / "b"));
    EXPECT_EQ(FileManager::readFile(root.path() / "b/x.txt"), "x");
    EXPECT_FALSE(FileManager::move(root.path() / "b/x.txt", root.path() / "y.txt"));
    EXPECT_FALSE(FileManager::exists(root.path() / "b/x.txt"));
    EXPECT_EQ(FileManager::readFile(root.path() / "y.txt"), "x");
    EXPECT_TRUE(FileManager::move(root.path() / "missing", root.path() / "z"));
    EXPECT_TRUE(FileManager::copy(root.path() / "missing", root.path() / "z"));
}

}  // namespace

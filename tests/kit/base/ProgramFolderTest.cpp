#include "kit/base/ProgramFolder.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

using kit::ProgramFolder;

TEST(ProgramFolderTest, FilesLieInTheTreeOfTheProgramsFolderInstalledOrBuilt) {
    struct Case {
        const char* program;
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"/usr/local/bin", "share/app/resources", "/usr/local/share/app/resources"},
        {"/opt/app/bin", "lib/app/module.so", "/opt/app/lib/app/module.so"},
        {"/src/build/release/sim", "share/app/resources", "/src/build/release/share/app/resources"},
        {"/src/build/test/tests", "share/app/data", "/src/build/test/share/app/data"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFolder::path(c.program, c.relative), std::filesystem::path(c.expected)) << c.program;
    EXPECT_EQ(ProgramFolder::path({}, "share/app"), std::filesystem::path()) << "no program, no tree";
}

TEST(ProgramFolderTest, TheRunningProgramIsFoundWhateverTheWorkingFolder) {
    auto folder = ProgramFolder::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    auto working = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_EQ(ProgramFolder::path("share"), folder.parent_path() / "share");
    std::filesystem::current_path(working);
}

}  // namespace

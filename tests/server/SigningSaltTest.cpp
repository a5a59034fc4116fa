/*
 * Checks that the signing salt comes either from the "sign_salt" text of a JSON settings file or
 * from a bare salt file with its surrounding whitespace trimmed. Empty, non-text, malformed,
 * non-object and absent sources must throw std::runtime_error. Each write goes to a fresh numbered
 * file in a per-process temporary folder, which TearDown removes.
 */
#include "server/SigningSalt.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using demo::SigningSalt;

class SigningSaltFiles : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& content) {
        // The pre-increment gives each write its own name (file1, file2, …), so no case overwrites
        // an earlier one.
        auto file = folder / ("file" + std::to_string(++count));
        std::ofstream(file) << content;
        return file;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder = [] {
        // The folder name carries the process id, so separate test processes write to separate
        // folders.
        auto path = std::filesystem::temp_directory_path() / ("qb-salt-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    int count = 0;
};

TEST_F(SigningSaltFiles, ReadsTheSaltFromSettingsOrASaltFile) {
    EXPECT_EQ(SigningSalt::fromSettingsFile(write(R"({"server": "x", "sign_salt": "q7m2x9k4p1w8z5r3t6y0"})")),
              "q7m2x9k4p1w8z5r3t6y0");
    EXPECT_EQ(SigningSalt::fromSaltFile(write("  q7m2x9k4p1w8z5r3t6y0\r\n")), "q7m2x9k4p1w8z5r3t6y0");
}

TEST_F(SigningSaltFiles, RefusesFilesWithoutASalt) {
    for (std::string settings : {"", "[]", "{}", R"({"sign_salt": ""})", R"({"sign_salt": 12})", "{broken"})
        EXPECT_THROW(SigningSalt::fromSettingsFile(write(settings)), std::runtime_error) << settings;
    EXPECT_THROW(SigningSalt::fromSaltFile(write(" \n")), std::runtime_error);
    EXPECT_THROW(SigningSalt::fromSaltFile(folder / "missing"), std::runtime_error);
    EXPECT_THROW(SigningSalt::fromSettingsFile(folder / "missing"), std::runtime_error);
}

}  // namespace

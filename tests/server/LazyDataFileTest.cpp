#include "server/LazyDataFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace {

using demo::LazyDataFile;

class LazyDataFileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& content) {
        auto file = folder / "data.json";
        std::ofstream(file) << content;
        return file;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("qb-lazy-data-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
};

TEST_F(LazyDataFileTest, MissingFileIsReportedWhenMade) {
    EXPECT_THROW(LazyDataFile(folder / "missing.json", LazyDataFile::Kind::List), std::runtime_error);
}

// Made before the file changes, it reads what the file holds when first asked, and keeps it.
TEST_F(LazyDataFileTest, ReadsOnFirstUseAndKeepsTheValue) {
    auto file = write("[]");
    LazyDataFile data(file, LazyDataFile::Kind::List);
    write(R"([{"shop_id": "1"}])");
    const auto& first = data.value();
    write("[]");
    EXPECT_EQ(first, nlohmann::json::parse(R"([{"shop_id": "1"}])"));
    EXPECT_EQ(&data.value(), &first);
}

TEST_F(LazyDataFileTest, WrongContentFailsEveryUse) {
    for (auto [content, kind] :
         {std::pair{"{}", LazyDataFile::Kind::List}, std::pair{"[]", LazyDataFile::Kind::Object},
          std::pair{"{broken", LazyDataFile::Kind::Object}}) {
        LazyDataFile data(write(content), kind);
        EXPECT_THROW(data.value(), std::runtime_error) << content;
        EXPECT_THROW(data.value(), std::runtime_error) << content;
    }
}

}  // namespace

#include "server/LazyDataFile.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "server/DataFile.h"
#include "tests/support/TempFolder.h"

namespace {

using demo::LazyDataFile;

class LazyDataFileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& content) {
        auto file = folder / "data.json";
        std::ofstream(file) << content;
        return file;
    }

    qbtest::TempFolder folder{"qb-lazy-data"};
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

// The servers of a process share one parse of a file; a file written since is read again, and a value
// handed out before stays as it was for whoever holds it.
TEST_F(LazyDataFileTest, ServersOfAProcessShareOneParseUntilTheFileChanges) {
    auto file = write(R"([{"shop_id": "1"}])");
    LazyDataFile first(file, LazyDataFile::Kind::List);
    LazyDataFile second(file, LazyDataFile::Kind::List);
    EXPECT_EQ(&first.value(), &second.value());
    auto before = demo::DataFile::sharedList(file);
    EXPECT_EQ(before.get(), &first.value());

    write(R"([{"shop_id": "2"}])");
    auto after = demo::DataFile::sharedList(file);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->at(0).at("shop_id"), "2");
    EXPECT_EQ(before->at(0).at("shop_id"), "1");
    EXPECT_EQ(first.value().at(0).at("shop_id"), "1") << "a server keeps what it read";

    EXPECT_THROW(demo::DataFile::sharedObject(file), std::runtime_error) << "a list is no object";
    EXPECT_THROW(demo::DataFile::sharedList(folder / "missing.json"), std::runtime_error);
}

}  // namespace

/*
 * Tests the generator that writes a model class header and source from a JSON sample into the
 * documents folder of a temporary app home. One field is declared per key, with a C++ type chosen
 * from the sample value. A null value becomes a commented-out line and gets no assignment. The
 * generated texts and the output folder are also written to the log, and names that would leave
 * the documents folder are refused without writing anything.
 */
#include "client/toolbox/TransformDictionary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "client/toolbox/ToModelFile.h"
#include "kit/base/AppHome.h"
#include "kit/base/Log.h"
#include "tests/support/TempFolder.h"

namespace qb {

namespace {

class TransformDictionaryTest : public ::testing::Test {
protected:
    // Pointing the app home at the temporary folder makes documents() lie inside it, so every
    // generated file is thrown away with the folder.
    TransformDictionaryTest() { kit::AppHome::setRoot(home.path()); }

    std::string read(const std::string& name) const {
        std::ifstream file(kit::AppHome::documents(name));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The lines of a text between two marker lines.
    static std::vector<std::string> linesBetween(const std::string& text, const std::string& from,
                                                 const std::string& to) {
        std::vector<std::string> lines;
        // Lines start right after the first occurrence of from and stop at the first line
        // containing to; blank lines are dropped.
        std::istringstream in(text.substr(text.find(from) + from.size()));
        for (std::string line; std::getline(in, line) && line.find(to) == std::string::npos;)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }

    qbtest::TempFolder home{"qb-model-files-test"};
    kit::LogCapture log;
};

TEST_F(TransformDictionaryTest, OneFieldPerKeyInKeyOrder) {
    const nlohmann::json sample = {{"name", "x"},         {"price", 3},   {"tags", {1, 2}},
                                   {"shop", {{"id", 1}}}, {"open", true}, {"note", nullptr}};
    ASSERT_TRUE(toCreateModelFile(sample, "GoodsModel"));

    const auto header = read("GoodsModel.h");
    EXPECT_TRUE(header.starts_with("//\n//  GoodsModel.h\n//\n//"));
    EXPECT_NE(header.find("class GoodsModel : public kit::Object {"), std::string::npos);
    // nlohmann::json keeps object keys sorted, so the fields come out alphabetically. The integer
    // 3 still becomes a double, and arrays and objects keep their JSON container types.
    EXPECT_EQ(linesBetween(header, "public:\n", "setValueForUndefinedKey"),
              (std::vector<std::string>{"    std::string name{};", "    // null note;", "    bool open{};",
                                        "    double price{};", "    nlohmann::json::object_t shop{};",
                                        "    nlohmann::json::array_t tags{};"}));
    EXPECT_TRUE(header.ends_with("\n\n};\n\n"));
    EXPECT_TRUE(log.contains("null   note"));

    const auto source = read("GoodsModel.cpp");
    EXPECT_TRUE(source.starts_with("//\n//  GoodsModel.cpp\n//"));
    EXPECT_NE(source.find("#include \"GoodsModel.h\""), std::string::npos);
    // The generated setter returns early on a null value before assigning any field.
    EXPECT_NE(source.find("if (value.is_null()) return;"), std::string::npos);
    EXPECT_NE(source.find("price = value.get<double>();"), std::string::npos);
    EXPECT_EQ(source.find("note ="), std::string::npos) << "no field, no assignment";
    EXPECT_TRUE(source.ends_with("\n\n// end of GoodsModel"));

    EXPECT_TRUE(log.contains(header));
    EXPECT_TRUE(log.contains(source));
    EXPECT_EQ(log.lines().back(), "生成的文件在以下路径中 \n" + kit::AppHome::documents().string());
}

TEST_F(TransformDictionaryTest, ReplacesAnOlderFile) {
    // The old text is longer than the new one, so exact equality proves the file is replaced
    // rather than overwritten in place.
    std::ofstream(kit::AppHome::documents("Shop.h")) << "old text that is longer than what replaces it......";
    ASSERT_TRUE(TransformDictionary::withDictionary({{"id", "1"}}, "Shop"));
    EXPECT_EQ(read("Shop.h"), TransformDictionary::interfaceText({{"id", "1"}}, "Shop"));
}

TEST_F(TransformDictionaryTest, NamesLeavingDocumentsAreRefused) {
    // Names with a path separator, an absolute path or ".." anywhere, even inside "a..b", are
    // refused.
    for (const char* name : {"../Escape", "sub/Model", "/tmp/Model", "..", "a..b"}) {
        EXPECT_FALSE(TransformDictionary::withDictionary({{"id", "1"}}, name)) << name;
    }
    // No refused name may leave any file in documents.
    EXPECT_TRUE(std::filesystem::is_empty(kit::AppHome::documents()));
    // "../Escape" taken from documents would land in the home folder, so that is where a leaked
    // file would appear.
    EXPECT_FALSE(std::filesystem::exists(home / "Escape.h"));
}

}  // namespace

}  // namespace qb

#include "server/DataFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace demo {

namespace {

nlohmann::json read(const std::filesystem::path& file, nlohmann::json::value_t kind, const char* what) {
    std::ifstream in(file);
    auto value = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || value.type() != kind)
        throw std::runtime_error(std::string("cannot read the ") + what + " " + file.string());
    return value;
}

}  // namespace

nlohmann::json DataFile::readList(const std::filesystem::path& file) {
    return read(file, nlohmann::json::value_t::array, "list");
}

nlohmann::json DataFile::readObject(const std::filesystem::path& file) {
    return read(file, nlohmann::json::value_t::object, "object");
}

std::string DataFile::readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace demo

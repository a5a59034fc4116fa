/*
 * Reads the signing salt from either file form and refuses an empty one with std::runtime_error
 * naming the file.
 */
#include "server/SigningSalt.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/DataFile.h"

namespace demo {

static std::string nonEmpty(std::string salt, const std::filesystem::path& file) {
    if (salt.empty()) throw std::runtime_error("no signing salt in " + file.string());
    return salt;
}

std::string SigningSalt::fromSettingsFile(const std::filesystem::path& file) {
    // The text is parsed without exceptions, so text that is not JSON, or a "sign_salt" that is
    // not a string, ends as an empty salt and throws.
    auto settings = nlohmann::json::parse(DataFile::readText(file), nullptr, false);
    auto salt = settings.is_object() ? settings.value("sign_salt", nlohmann::json()) : nlohmann::json();
    return nonEmpty(salt.is_string() ? salt.get<std::string>() : std::string(), file);
}

std::string SigningSalt::fromSaltFile(const std::filesystem::path& file) {
    auto text = DataFile::readText(file);
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    return nonEmpty(first == std::string::npos ? std::string() : text.substr(first, last - first + 1), file);
}

}  // namespace demo

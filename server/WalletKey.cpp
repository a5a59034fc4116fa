/*
 * Reads the host's settings file as JSON and returns the text of the key file it names, or "" when
 * it names none.
 */
#include "server/WalletKey.h"

#include "server/DataFile.h"

namespace demo {

std::string WalletKey::fromSettingsFile(const std::filesystem::path& file) {
    // Parsing without exceptions turns malformed settings into a discarded value, which fails
    // is_object() and so also yields "".
    auto settings = nlohmann::json::parse(DataFile::readText(file), nullptr, false);
    auto keyFile =
        settings.is_object() ? settings.value("wallet_public_key_file", nlohmann::json()) : nlohmann::json();
    if (!keyFile.is_string() || keyFile.get<std::string>().empty()) return "";
    return DataFile::readText(keyFile.get<std::string>());
}

}  // namespace demo

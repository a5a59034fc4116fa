#pragma once

#include <filesystem>
#include <string>

namespace demo {

// Where the stand-alone server finds the wallet platform's public key, which checks its payment
// notices: the settings file the host writes names the key's PEM file ("wallet_public_key_file").
class WalletKey {
public:
    // The PEM; "" when the settings name no key. Throws std::runtime_error when a file cannot be read.
    static std::string fromSettingsFile(const std::filesystem::path& file);
};

}  // namespace demo

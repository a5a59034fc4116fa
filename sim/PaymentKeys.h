#pragma once

#include <filesystem>
#include <string>

#include "kit/base/Result.h"

namespace sim {

// The key pairs of a demo payment: the merchant's (the app signs its orders with it, the wallet
// checks them) and the wallet platform's (the wallet signs its notices, the server checks them).
// Made once per home, in a folder outside the app's own, never in the tree.
struct PaymentKeys {
    std::filesystem::path merchantKeyFile;  // the merchant's key as the app's settings name it
    std::string merchantPublicPem;
    std::string platformPrivatePem;
    std::string platformPublicPem;
    // Where the stand-alone demo server reads the platform's public key (the settings name it).
    std::filesystem::path platformPublicKeyFile;

    // Reads the keys in `folder`, making the missing ones; fails, saying why, when they cannot be made,
    // read or written.
    static kit::Result<PaymentKeys> prepare(const std::filesystem::path& folder);
};

}  // namespace sim

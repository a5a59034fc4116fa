#pragma once

#include <filesystem>
#include <string>

namespace qbtest {

// An RSA key pair made by the openssl program, once per size and test run, in a temporary folder
// (no key lives in the tree).
struct RsaKeys {
    std::filesystem::path privatePemFile;  // PKCS#8
    std::filesystem::path publicPemFile;
    std::string privatePem;
    std::string publicPem;
    // The private key as the app's settings take it: the PKCS#8 Base64 on one line.
    std::string privateBase64;

    // Throws std::runtime_error when openssl fails.
    static const RsaKeys& merchant(int bits = 1024);
    // A second pair, the wallet platform's own.
    static const RsaKeys& platform();
};

}  // namespace qbtest

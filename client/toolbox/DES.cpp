/*
 * Thin wrappers that pass the text and the key unchanged to ZwCrypto's DES routines; decryption
 * can return nothing.
 */
#include "client/toolbox/DES.h"

#include "client/toolbox/ZwCrypto.h"

namespace qb {

std::string enCryptStringWithKey(std::string_view text, std::string_view key) {
    return ZwCrypto::DesEncryptString(text, key);
}

std::optional<std::string> deCryptStringWithKey(std::string_view text, std::string_view key) {
    return ZwCrypto::DesDecryptString(text, key);
}

}  // namespace qb

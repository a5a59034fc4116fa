/*
 * Writes a JSON value as a signature line followed by its CBOR encoding. A file is read back only
 * when the signature matches and the CBOR decodes.
 */
#include "client/toolbox/ObjectArchive.h"

#include <string_view>

#include "kit/base/FileManager.h"

namespace qb {

namespace {

constexpr std::string_view kSignature = "quimbrel-archive 1\n";

}  // namespace

std::string archiveData(const nlohmann::json& value) {
    std::string bytes(kSignature);
    // Appends the CBOR bytes after the signature in the same string.
    nlohmann::json::to_cbor(value, bytes);
    return bytes;
}

bool archiveToPath(const nlohmann::json& value, const std::filesystem::path& path) {
    if (value.is_null()) return false;
    return kit::FileManager::writeAtomically(path, archiveData(value)).ok();
}

std::optional<nlohmann::json> objectFromArchiveAtPath(const std::filesystem::path& path) {
    auto bytes = kit::FileManager::readFile(path);
    if (!bytes.ok() || !bytes.value().starts_with(kSignature)) return std::nullopt;
    // Strict, non-throwing decode: trailing bytes or a broken encoding give a discarded value.
    auto value = nlohmann::json::from_cbor(bytes.value().substr(kSignature.size()), true, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace qb

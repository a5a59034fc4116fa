#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace qb {

// A developer tool: writes the source of a server model class for a sample dictionary into the
// app's Documents folder, "<name>.h" with one field per key and "<name>.cpp" with the construction
// every server model has (entries assigned by key, null values skipped, unknown keys ignored).
class TransformDictionary {
public:
    // Writes both files (replacing older ones) and logs their texts and the folder. False when the
    // name holds "/" or ".." (the files stay inside Documents) or a file could not be written.
    [[nodiscard]] static bool withDictionary(const nlohmann::json& dictionary, const std::string& fileName);

    // The texts written, for a dictionary and a class name.
    static std::string interfaceText(const nlohmann::json& dictionary, const std::string& className);
    static std::string implementationText(const nlohmann::json& dictionary, const std::string& className);
};

}  // namespace qb

/*
 * Generates a C++ model class from a sample JSON object and writes its header and implementation
 * into the app's documents folder. withDictionary checks the name first, then builds the two texts
 * with interfaceText and implementationText and saves each with write. Both texts ask fieldType
 * which keys get a field, so the header's fields and the implementation's assignments cover the
 * same keys. The file name also serves as the class name.
 */
#include "client/toolbox/TransformDictionary.h"

#include <optional>
#include <sstream>

#include "kit/base/AppHome.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"

namespace qb {

namespace {

constexpr const char* kInterfaceExtension = ".h";
constexpr const char* kImplementationExtension = ".cpp";

// The field type of a sample value; none for a value no field is made for (null).
std::optional<std::string> fieldType(const nlohmann::json& value) {
    // Strings, booleans, numbers of any kind, objects and arrays map to field types, so integer
    // samples become double fields too.
    if (value.is_string()) return "std::string";
    if (value.is_boolean()) return "bool";
    if (value.is_number()) return "double";
    if (value.is_object()) return "nlohmann::json::object_t";
    if (value.is_array()) return "nlohmann::json::array_t";
    return std::nullopt;
}

std::string commentHead(const std::string& fileName) {
    return "//\n//  " + fileName +
           "\n//\n//  Made by TransformDictionary from a sample server answer.\n//\n\n";
}

// A name holding a slash or ".." is refused before any file is written.
bool isRefused(const std::string& name) {
    return name.find('/') != std::string::npos || name.find("..") != std::string::npos;
}

bool write(const std::string& fileName, const std::string& text) {
    // The whole generated text is logged before the atomic write, and the result is whether that
    // write reported ok.
    kit::log(text);
    return kit::FileManager::writeAtomically(kit::AppHome::documents(fileName), text).ok();
}

}  // namespace

std::string TransformDictionary::interfaceText(const nlohmann::json& dictionary,
                                               const std::string& className) {
    std::ostringstream text;
    text << commentHead(className + kInterfaceExtension);
    text << "#pragma once\n#include <string>\n#include <nlohmann/json.hpp>\n#include "
            "\"kit/base/Object.h\"\n\n";
    text << "class " << className << " : public kit::Object {\npublic:\n\n\n";
    // A sample that is not an object produces a class with no fields, only the three declarations
    // below.
    if (dictionary.is_object()) {
        for (const auto& [key, value] : dictionary.items()) {
            if (auto type = fieldType(value)) {
                text << "    " << *type << " " << key << "{};\n";
            } else {
                // A null sample value gets only a commented-out line naming its JSON type, and it
                // is logged as well.
                text << "    // " << value.type_name() << " " << key << ";\n";
                kit::log(std::string(value.type_name()) + "   " + key);
            }
        }
    }
    text << "\n\n    void setValueForUndefinedKey(const std::string& key, const nlohmann::json& value);\n"
         << "    void setValueForKey(const std::string& key, const nlohmann::json& value);\n"
         << "    explicit " << className << "(const nlohmann::json& dictionary);\n";
    text << "\n\n};\n\n";
    return text.str();
}

std::string TransformDictionary::implementationText(const nlohmann::json& dictionary,
                                                    const std::string& className) {
    std::ostringstream text;
    text << commentHead(className + kImplementationExtension);
    text << "#include \"" << className << kInterfaceExtension << "\"\n\n";
    text << "// " << className << "\n\n";
    text << "void " << className << "::setValueForUndefinedKey([[maybe_unused]] const std::string& key,\n"
         << "                                    [[maybe_unused]] const nlohmann::json& value) {\n"
         << "    // if (key == \"id\") {\n"
         << "    //     productID = value.get<std::string>();\n"
         << "    // }\n"
         << "}\n";
    text << "\nvoid " << className
         << "::setValueForKey(const std::string& key, const nlohmann::json& value) {\n"
         << "    if (value.is_null()) return;\n    ";
    // Each field adds one link ending in "else ", and the block written next closes the chain.
    // Keys "id" (string) and "n" (number) give if id, else if n, else setValueForUndefinedKey.
    // With no fields only that last block remains.
    if (dictionary.is_object()) {
        for (const auto& [key, value] : dictionary.items())
            if (auto type = fieldType(value))
                text << "if (key == \"" << key << "\") {\n        " << key << " = value.get<" << *type
                     << ">();\n    } else ";
    }
    text << "{\n        setValueForUndefinedKey(key, value);\n    }\n}\n";
    // The generated constructor ignores a non-object dictionary and otherwise feeds every key
    // through setValueForKey.
    text << "\n"
         << className << "::" << className << "(const nlohmann::json& dictionary) : kit::Object() {\n"
         << "    if (!dictionary.is_object()) return;\n"
         << "    for (const auto& [key, value] : dictionary.items()) setValueForKey(key, value);\n"
         << "}\n";
    text << "\n\n// end of " << className;
    return text.str();
}

bool TransformDictionary::withDictionary(const nlohmann::json& dictionary, const std::string& fileName) {
    if (isRefused(fileName)) {
        kit::log("refused model file name: " + fileName);
        return false;
    }
    bool written = write(fileName + kInterfaceExtension, interfaceText(dictionary, fileName));
    // The second write sits before the && so it runs even when the first one failed; the result is
    // true only when both succeeded.
    written = write(fileName + kImplementationExtension, implementationText(dictionary, fileName)) && written;
    // The documents folder path is logged after both writes, whether or not they succeeded.
    kit::log("生成的文件在以下路径中 \n" + kit::AppHome::documents().string());
    return written;
}

}  // namespace qb

#pragma once

#include <filesystem>
#include <string>

namespace demo {

// Where the server finds the salt it shares with the client. Never compiled in.
class SigningSalt {
public:
    // "sign_salt" of a settings JSON (the file format the client reads).
    static std::string fromSettingsFile(const std::filesystem::path& file);
    // A file holding the salt alone; surrounding blanks and line ends are ignored.
    static std::string fromSaltFile(const std::filesystem::path& file);
};

}  // namespace demo

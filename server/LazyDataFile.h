#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

namespace demo {

// A data file of server/data parsed when first asked for, not when the server is made: a test that
// never calls the paths it serves never pays for the parse, and a host shows its first frame sooner.
// The parse is shared by every server of the process (DataFile::sharedList). Safe from the server's
// threads; the value stays where it is once read.
class LazyDataFile {
public:
    enum class Kind { List, Object };

    // Throws std::runtime_error when the file is missing. Its content is checked on first use.
    LazyDataFile(std::filesystem::path file, Kind kind);

    // Throws std::runtime_error when the file is not the kind of JSON value asked for.
    const nlohmann::json& value() const;

private:
    std::filesystem::path file_;
    Kind kind_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const nlohmann::json> value_;
};

}  // namespace demo

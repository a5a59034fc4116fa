#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace demo {

// The pictures the demo data names as "/pic/<name>": the files of one folder, drawn at build time.
class PictureFolder {
public:
    struct Picture {
        std::string bytes;
        std::string type;  // "image/png", "image/gif", "image/jpeg"
    };
    enum class Refusal { NotFound, OutsideFolder };

    explicit PictureFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A plain file name of the folder with a picture's type; a name with a folder part ("..",
    // "a/b") would reach outside it and is refused.
    [[nodiscard]] std::optional<Picture> find(const std::string& name, Refusal* refusal = nullptr) const;

private:
    std::filesystem::path folder_;
};

}  // namespace demo

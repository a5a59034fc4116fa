#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// A font made from the bytes of a one-face font file, as drawing code holds a font that came with
// data rather than with a name the system knows. FontLibrary::registerGraphicsFont makes it
// available to text by its names.
class GraphicsFont {
public:
    // Nothing for bytes that are not a font of exactly one face.
    static std::optional<GraphicsFont> fromData(const std::vector<std::uint8_t>& data);

    const std::optional<std::string>& postScriptName() const { return postScriptName_; }
    const std::string& family() const { return family_; }
    // The bytes as a file that only this process sees, open as long as a copy of the font lives.
    const std::string& path() const;

private:
    class MemoryFile;
    GraphicsFont() = default;

    std::shared_ptr<const MemoryFile> file_;
    std::optional<std::string> postScriptName_;
    std::string family_;
};

}  // namespace kit

/*
 * Turns pictures into files: an image is encoded in the chosen format and written atomically, and
 * a failure is reported on stderr and returned as false. Helpers build colours from packed RGB,
 * render painters at two pixels a point and run a generator's command line.
 */
#include "tools/artwork/PictureFiles.h"

#include <iostream>
#include <string_view>

#include "kit/base/FileManager.h"

namespace artwork {

namespace {

std::optional<std::vector<std::uint8_t>> encode(const kit::Image& image, Format format) {
    switch (format) {
        case Format::Png:
            return image.encodePNG();
        case Format::Jpeg:
            return image.encodeJPEG(0.9);
        case Format::Gif:
            return image.encodeGIF();
    }
    // Reached only for a value outside the three enumerators; save then reports that it cannot
    // encode.
    return std::nullopt;
}

}  // namespace

bool save(const std::filesystem::path& file, const kit::Image& image, Format format) {
    auto bytes = encode(image, format);
    if (!bytes) {
        std::cerr << file.string() << ": cannot encode\n";
        return false;
    }
    std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (auto written = kit::FileManager::writeAtomically(file, data); !written.ok()) {
        std::cerr << file.string() << ": " << written.error().message << "\n";
        return false;
    }
    return true;
}

kit::Color hex(unsigned rgb) {
    // 0x102030 gives red 16, green 32, blue 48.
    return kit::Color::rgb255(int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

kit::Image draw(kit::Size size, const Painter& paint) {
    return kit::Image::drawn(size, 2, [&](kit::Canvas& canvas) { paint(canvas, size); });
}

int runGenerator(int argc, char** argv, const std::function<bool(const std::filesystem::path&)>& drawInto) {
    // Exits with 2 on wrong usage, 1 when drawInto fails and 0 otherwise.
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <folder>\n";
        return 2;
    }
    return drawInto(argv[1]) ? 0 : 1;
}

}  // namespace artwork

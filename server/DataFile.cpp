/*
 * Reads the server's JSON data files, either as fresh copies or through a process-wide cache of
 * parsed values. The fresh readers parse the file on each call and check its top-level kind. The
 * shared readers reread the bytes on every call but parse again only when those bytes differ from
 * the ones last parsed for the same absolute path. Every caller of the shared readers gets one
 * read-only value, and any failure becomes a std::runtime_error naming the file and the expected
 * kind.
 */
#include "server/DataFile.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace demo {

namespace {

[[noreturn]] void refuse(const std::filesystem::path& file, const char* what) {
    throw std::runtime_error(std::string("cannot read the ") + what + " " + file.string());
}

nlohmann::json read(const std::filesystem::path& file, nlohmann::json::value_t kind, const char* what) {
    std::ifstream in(file);
    // Parsing without exceptions gives a discarded value on bad JSON. Bad syntax, a wrong kind and
    // a file that would not open all refuse alike.
    auto value = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || value.type() != kind) refuse(file, what);
    return value;
}

// Parsing is what costs (the shop list takes a while in a sanitized build); reading the bytes to
// see whether they changed does not.
std::shared_ptr<const nlohmann::json> shared(const std::filesystem::path& file, nlohmann::json::value_t kind,
                                             const char* what) {
    struct Parsed {
        std::string bytes;
        std::shared_ptr<const nlohmann::json> value;
    };
    static std::mutex mutex;
    static std::map<std::filesystem::path, Parsed> parsed;
    std::string bytes;
    try {
        bytes = DataFile::readText(file);
    } catch (const std::runtime_error&) {
        // A read failure is turned into the same message the kind check gives.
        refuse(file, what);
    }
    std::lock_guard lock(mutex);
    // Relative and absolute spellings of one file share a single entry.
    auto& entry = parsed[std::filesystem::absolute(file)];
    // A changed file replaces the entry, but values already handed out stay alive through their
    // shared_ptr.
    if (!entry.value || entry.bytes != bytes) {
        auto value = nlohmann::json::parse(bytes, nullptr, false);
        entry = {std::move(bytes), std::make_shared<const nlohmann::json>(std::move(value))};
    }
    // The kind is checked on every call, even for a cached value. sharedList and sharedObject
    // share one entry per file, and each checks its own kind.
    if (entry.value->type() != kind) refuse(file, what);
    return entry.value;
}

}  // namespace

nlohmann::json DataFile::readList(const std::filesystem::path& file) {
    return read(file, nlohmann::json::value_t::array, "list");
}

nlohmann::json DataFile::readObject(const std::filesystem::path& file) {
    return read(file, nlohmann::json::value_t::object, "object");
}

std::shared_ptr<const nlohmann::json> DataFile::sharedList(const std::filesystem::path& file) {
    return shared(file, nlohmann::json::value_t::array, "list");
}

std::shared_ptr<const nlohmann::json> DataFile::sharedObject(const std::filesystem::path& file) {
    return shared(file, nlohmann::json::value_t::object, "object");
}

std::string DataFile::readText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exactly as stored, which is what the cache compares.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace demo

/*
 * Makes RSA key pairs for tests by running the openssl program into one temporary folder shared by
 * the whole test run. It then reads the PEM files back and strips their armour to get the one-line
 * Base64 form. merchant keeps one pair per key size in a static map, and platform makes its own
 * 1024-bit pair once. Both hand out references that stay valid until the program ends. A command
 * that fails or a file that cannot be read throws std::runtime_error.
 */
#include "tests/support/RsaKeys.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "kit/base/FileManager.h"

namespace qbtest {

namespace {

// Removed with the keys in it when the test program ends.
struct KeyFolder {
    KeyFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quimbrel-keys-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in the buffer itself, so after it succeeds the string
        // holds the folder's real name.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for test keys");
        path = pattern;
    }
    ~KeyFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

std::filesystem::path keyFolder() {
    // A function-local static, so the folder is made only when the first key is asked for and
    // removed by the destructor when the program ends.
    static const KeyFolder kFolder;
    return kFolder.path;
}

void run(const std::string& command) {
    // stderr is discarded, so a failure shows only as the thrown message naming the command; any
    // nonzero status from std::system counts as failure.
    if (std::system((command + " 2>/dev/null").c_str()) != 0) throw std::runtime_error("failed: " + command);
}

std::string read(const std::filesystem::path& file) {
    auto text = kit::FileManager::readFile(file);
    if (!text.ok()) throw std::runtime_error("cannot read " + file.string());
    return text.value();
}

// The Base64 lines between the PEM armour, joined.
std::string pemBody(const std::string& pem) {
    std::string body;
    // start is just past the first line (the BEGIN armour) and end is at the END armour; every
    // line break in between is dropped, leaving one line.
    std::size_t start = pem.find('\n') + 1;
    std::size_t end = pem.find("-----END");
    for (std::size_t i = start; i < end; ++i)
        if (pem[i] != '\n' && pem[i] != '\r') body += pem[i];
    return body;
}

RsaKeys make(const std::string& name, int bits) {
    RsaKeys keys;
    keys.privatePemFile = keyFolder() / (name + ".pem");
    keys.publicPemFile = keyFolder() / (name + ".pub.pem");
    // Paths are single-quoted for the shell, and the file names differ by name and size, so each
    // pair gets its own files.
    run("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:" + std::to_string(bits) + " -out '" +
        keys.privatePemFile.string() + "'");
    run("openssl pkey -in '" + keys.privatePemFile.string() + "' -pubout -out '" +
        keys.publicPemFile.string() + "'");
    keys.privatePem = read(keys.privatePemFile);
    keys.publicPem = read(keys.publicPemFile);
    keys.privateBase64 = pemBody(keys.privatePem);
    return keys;
}

}  // namespace

const RsaKeys& RsaKeys::merchant(int bits) {
    static std::map<int, RsaKeys> made;
    auto found = made.find(bits);
    // Keyed by bit count: merchant(1024) and merchant(2048) are different pairs. std::map keeps
    // its nodes in place on insertion, so earlier references stay valid.
    if (found == made.end()) found = made.emplace(bits, make("merchant" + std::to_string(bits), bits)).first;
    return found->second;
}

const RsaKeys& RsaKeys::platform() {
    // The same size as the default merchant pair but a separate key, in its own "platform" files.
    static const RsaKeys kKeys = make("platform", 1024);
    return kKeys;
}

}  // namespace qbtest

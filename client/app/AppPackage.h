#pragma once

#include <filesystem>
#include <string>

namespace qb {

// Where the app's files lie in the tree of the running program, built or installed alike (the build
// lays its tree out as an installed one): under share/quimbrel beside the program's folder, and its
// browser engine under lib/quimbrel. The kit knows none of it until configure() tells it.
class AppPackage {
public:
    // share/quimbrel/<name>: "resources" (the package), "generated" (the city database) and
    // "artwork" (the shell's pictures), both made by the build.
    static std::filesystem::path sharedFolder(const std::string& name);
    // lib/quimbrel: the modules loaded at run time (the browser engine, the host's window).
    static std::filesystem::path moduleFolder();
    // At start-up, before anything reads the package: the bundle's roots, the browser engine's
    // module, and the other apps the pages hand off to (maps, share, payment), which every demo and
    // test takes to be on the phone.
    static void configure();
};

}  // namespace qb

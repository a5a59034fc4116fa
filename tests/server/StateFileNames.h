#pragma once

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/DemoServer.h"

// The names of files in a folder, and the names that reach one state file.
namespace qbtest {

// The names below `folder`, its own folders' included (links are not followed).
inline std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

struct FileName {
    std::string what;
    std::filesystem::path path;
};

// Every kind of name that reaches the existing `file`, the last a hard link: its path, a relative one,
// one through "..", one through a linked folder, a symbolic link. The folders and links are made beside
// the file's folder.
inline std::vector<FileName> namesReaching(const std::filesystem::path& file) {
    auto folder = file.parent_path();
    auto top = folder.parent_path();
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::create_directory_symlink(folder, top / "linked");
    std::filesystem::create_symlink(file.filename(), folder / "link.sqlite");
    std::filesystem::create_directories(top / "other");
    std::filesystem::create_hard_link(file, top / "other" / "hard.sqlite");
    return {{"the same path", file},
            {"a relative path", std::filesystem::relative(file)},
            {"a path through ..", folder / "sub" / ".." / file.filename()},
            {"a linked folder", top / "linked" / file.filename()},
            {"a symbolic link", folder / "link.sqlite"},
            {"a hard link", top / "other" / "hard.sqlite"}};
}

// A server on each of the names is refused, as one on a file that another server holds.
inline void expectEachNameHeld(const std::vector<FileName>& names) {
    for (const auto& [what, name] : names) {
        try {
            demo::DemoServer second({.salt = "qbtestsalt0123456789", .stateFile = name});
            ADD_FAILURE() << what << ": a second server started on the file";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "demo server state " + name.string() +
                          ": in use by another demo server (one server at a time on a state file)")
                << what;
        }
    }
}

}  // namespace qbtest

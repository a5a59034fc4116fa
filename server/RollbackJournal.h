#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/Result.h"

namespace demo {

// The rollback journal SQLite leaves beside a database file when a change was cut off (a kill, a
// power cut): the pages the change touched, as they were before it. SQLite plays a journal back onto
// whatever file lies beside it at the first read, a cut or a foreign one too; this reads it first, so
// that only a whole journal of that very file is played back.
class RollbackJournal {
public:
    // Whether SQLite takes the journal as one to play back: its first byte is not zero.
    static bool isHot(std::string_view journal) { return !journal.empty() && journal[0] != 0; }

    // Reads a hot journal and checks it against the database beside it: that it is whole (every page it
    // promises is there and reads back) and that it is this file's (written for the file as it is now).
    // The error says why not.
    static kit::Result<RollbackJournal> read(std::string journal, std::string_view database);

    // The database once the journal is played back, as SQLite plays it: cut (or grown) to its size
    // before the change, and each saved page put back.
    std::string playedBack(std::string database) const;

private:
    // A page saved in the journal: its number and where its content starts.
    struct Page {
        std::uint32_t number;
        std::size_t at;
    };
    class Walk;

    RollbackJournal() = default;
    std::string_view content(const Page& page) const {
        return std::string_view(bytes_).substr(page.at, pageSize_);
    }
    kit::Result<void> checkBelongsTo(std::string_view database, const std::vector<Page>& unplayed) const;

    std::string bytes_;
    std::uint32_t pageSize_ = 0;
    std::uint32_t originalPages_ = 0;
    std::vector<Page> played_;  // what a play-back puts back, in order
};

}  // namespace demo

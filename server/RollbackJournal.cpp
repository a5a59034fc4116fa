#include "server/RollbackJournal.h"

#include <algorithm>
#include <array>
#include <optional>

namespace demo {

namespace {

constexpr std::array<unsigned char, 8> kMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::uint32_t kUnsyncedCount = 0xffffffff;  // a journal written without syncs: count by size
constexpr std::uint32_t kSmallestSize = 512, kLargestSize = 65536;
// Where the database's own header keeps its page size, its change counter, its size in pages and the
// change for which that size holds.
constexpr std::size_t kPageSizeAt = 16, kChangeCounterAt = 24, kPageCountAt = 28, kValidForAt = 92;
constexpr std::size_t kDatabaseHeaderSize = 100;
// A saved page's checksum adds every 200th byte of it, from the end.
constexpr std::ptrdiff_t kChecksumStride = 200;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width = 4) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool isPowerOfTwoWithin(std::uint32_t size) {
    return size >= kSmallestSize && size <= kLargestSize && (size & (size - 1)) == 0;
}

bool hasMagic(std::string_view bytes, std::size_t at) {
    return std::equal(
        kMagic.begin(), kMagic.end(), bytes.begin() + std::ptrdiff_t(at),
        [](unsigned char magic, char byte) { return magic == static_cast<unsigned char>(byte); });
}

std::uint32_t databasePageSize(std::string_view database) {
    auto size = bigEndian(database, kPageSizeAt, 2);
    return size == 1 ? kLargestSize : size;
}

template <typename PageList>
auto firstPageIn(const PageList& list) -> const typename PageList::value_type* {
    auto found = std::find_if(list.begin(), list.end(), [](const auto& page) { return page.number == 1; });
    return found == list.end() ? nullptr : &*found;
}

std::string pages(std::uint32_t count) {
    return std::to_string(count) + (count == 1 ? " page" : " pages");
}

}  // namespace

// Goes through the journal's parts as SQLite plays them: each part a header (padded to the journal's
// sector size) and the pages it counts. A part whose header is not yet written whole (its magic still
// zero) or counts no page ends the play-back; the pages after it were saved but not yet promised, and
// the file was not written over them.
class RollbackJournal::Walk {
public:
    Walk(RollbackJournal& journal, std::uint32_t sectorSize)
        : journal_(journal),
          bytes_(journal.bytes_),
          sectorSize_(sectorSize),
          recordSize_(std::size_t(journal.pageSize_) + 8) {}

    kit::Result<void> run() {
        for (std::size_t at = 0; at + sectorSize_ <= bytes_.size();) {
            std::size_t first = at + sectorSize_;
            std::uint32_t count = bigEndian(bytes_, at + 8);
            if (!hasMagic(bytes_, at) || count == 0) {
                unplayedFrom(first, bigEndian(bytes_, at + 12));
                break;
            }
            auto end = KIT_TRY(part(first, count, bigEndian(bytes_, at + 12)));
            if (!end) break;
            at = (*end + sectorSize_ - 1) / sectorSize_ * sectorSize_;
        }
        return {};
    }

    std::vector<Page> unplayed;

private:
    // The part's pages from `at`: where the part ends, or nothing when the play-back ends in it.
    kit::Result<std::optional<std::size_t>> part(std::size_t at, std::uint32_t count, std::uint32_t nonce) {
        bool synced = count != kUnsyncedCount;
        if (!synced) count = std::uint32_t((bytes_.size() - std::min(at, bytes_.size())) / recordSize_);
        for (std::uint32_t i = 0; i < count; ++i, at += recordSize_) {
            auto page = pageAt(at, nonce);
            if (page) {
                journal_.played_.push_back(*page);
                continue;
            }
            // Written without syncs, a journal may end anywhere: SQLite plays what reads back.
            if (!synced) return std::optional<std::size_t>();
            if (at + recordSize_ > bytes_.size())
                return kit::Error("it is cut short: " + std::to_string(i) + " of the " + pages(count) +
                                  " it counts are there");
            return kit::Error("its page " + std::to_string(i + 1) + " of " + std::to_string(count) +
                              " does not read back");
        }
        return std::optional(at);
    }

    void unplayedFrom(std::size_t at, std::uint32_t nonce) {
        for (; auto page = pageAt(at, nonce); at += recordSize_) unplayed.push_back(*page);
    }

    // The page saved at `at` when it is whole and its checksum holds.
    std::optional<Page> pageAt(std::size_t at, std::uint32_t nonce) const {
        if (at + recordSize_ > bytes_.size()) return std::nullopt;
        Page page{bigEndian(bytes_, at), at + 4};
        auto content = journal_.content(page);
        std::uint32_t sum = nonce;
        for (auto i = std::ptrdiff_t(journal_.pageSize_) - kChecksumStride; i > 0; i -= kChecksumStride)
            sum += static_cast<unsigned char>(content[std::size_t(i)]);
        if (page.number == 0 || sum != bigEndian(bytes_, page.at + journal_.pageSize_)) return std::nullopt;
        return page;
    }

    RollbackJournal& journal_;
    std::string_view bytes_;
    std::uint32_t sectorSize_;
    std::size_t recordSize_;
};

kit::Result<RollbackJournal> RollbackJournal::read(std::string journal, std::string_view database) {
    RollbackJournal read;
    read.bytes_ = std::move(journal);
    std::string_view bytes = read.bytes_;
    if (bytes.size() < 28 || !hasMagic(bytes, 0)) return kit::Error("it is not a journal");
    auto sectorSize = bigEndian(bytes, 20);
    read.pageSize_ = bigEndian(bytes, 24);
    read.originalPages_ = bigEndian(bytes, 16);
    if (!isPowerOfTwoWithin(sectorSize) || !isPowerOfTwoWithin(read.pageSize_))
        return kit::Error("it is not a journal");
    if (bytes.size() < sectorSize) return kit::Error("it is cut short within its header");
    // A journal that ends in the name of another journal belongs to a change across several files.
    if (bytes.size() >= 16 && hasMagic(bytes, bytes.size() - 8))
        return kit::Error("it is the journal of a change across several files");
    if (database.empty()) {
        if (read.originalPages_ == 0) return read;  // a new file's first change: nothing to put back
        return kit::Error("it holds " + pages(read.originalPages_) +
                          " of a file, and the file here is new or empty");
    }
    if (database.size() < kDatabaseHeaderSize) return kit::Error("the file is too short to be its file");
    if (databasePageSize(database) != read.pageSize_)
        return kit::Error("it holds pages of " + std::to_string(read.pageSize_) +
                          " bytes, the file's are of " + std::to_string(databasePageSize(database)));
    Walk walk(read, sectorSize);
    KIT_TRY(walk.run());
    KIT_TRY(read.checkBelongsTo(database, walk.unplayed));
    return read;
}

// A change saves the file's first page (which counts the file's changes) before it writes over any
// page of the file, and writes the first page first. So while the file's counter is the saved one,
// nothing of the file was written and it agrees with every page saved; one more, and the journal puts
// the first page back. Without a saved first page the file's header is as it was. Pages saved but
// not yet promised (the journal's last part) were not written over either.
kit::Result<void> RollbackJournal::checkBelongsTo(std::string_view database,
                                                  const std::vector<Page>& unplayed) const {
    auto agrees = [&](const Page& page) {
        auto at = std::size_t(page.number - 1) * pageSize_;
        return at + pageSize_ <= database.size() && database.substr(at, pageSize_) == content(page);
    };
    if (!std::all_of(unplayed.begin(), unplayed.end(), agrees))
        return kit::Error(
            "its count of pages is damaged: the file was written over pages it would not put back");
    auto foreign = [](const std::string& why) {
        return kit::Error("it was written for another file: " + why);
    };
    auto counter = bigEndian(database, kChangeCounterAt);
    auto first = firstPageIn(played_);
    if (!first) first = firstPageIn(unplayed);
    if (first) {
        auto saved = bigEndian(content(*first), kChangeCounterAt);
        if (counter == saved + 1 || (counter == saved && agrees(*first))) return {};
        if (counter == saved) return foreign("at the same change, its first page is not the file's");
        return foreign("it was saved at change " + std::to_string(saved) +
                       " of a file, the file is at change " + std::to_string(counter));
    }
    if (originalPages_ == 0) {
        if (counter <= 1) return {};
        return foreign("it is of a new file, the file has had " + std::to_string(counter) + " changes");
    }
    bool sizeHolds = bigEndian(database, kValidForAt) == counter && bigEndian(database, kPageCountAt) != 0;
    auto filePages =
        sizeHolds ? bigEndian(database, kPageCountAt) : std::uint32_t(database.size() / pageSize_);
    if (filePages == originalPages_) return {};
    return foreign("it is of a file of " + pages(originalPages_) + ", the file has " +
                   std::to_string(filePages));
}

std::string RollbackJournal::playedBack(std::string database) const {
    database.resize(std::size_t(originalPages_) * pageSize_, '\0');
    for (const auto& page : played_)
        if (page.number <= originalPages_)
            database.replace(std::size_t(page.number - 1) * pageSize_, pageSize_, content(page));
    return database;
}

}  // namespace demo

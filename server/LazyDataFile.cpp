#include "server/LazyDataFile.h"

#include <stdexcept>

#include "server/DataFile.h"

namespace demo {

LazyDataFile::LazyDataFile(std::filesystem::path file, Kind kind) : file_(std::move(file)), kind_(kind) {
    if (!std::filesystem::is_regular_file(file_)) throw std::runtime_error("cannot read " + file_.string());
}

const nlohmann::json& LazyDataFile::value() const {
    // A read that throws leaves the value unset: the next call tries again and throws the same way.
    // (Not std::call_once: a call that throws leaves pthread_once's flag taken under ThreadSanitizer.)
    std::lock_guard lock(mutex_);
    if (!value_) value_ = kind_ == Kind::List ? DataFile::sharedList(file_) : DataFile::sharedObject(file_);
    return *value_;
}

}  // namespace demo

/*
 * Holds routes by exact path under a mutex; adding a path again replaces its route, and find hands
 * back a copy.
 */
#include "server/RouteTable.h"

namespace demo {

void RouteTable::add(std::string path, Access access, RouteHandler handler) {
    std::lock_guard lock(mutex_);
    routes_[std::move(path)] = Route{access, std::move(handler)};
}

std::optional<Route> RouteTable::find(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(path);
    if (it == routes_.end()) return std::nullopt;
    return it->second;
}

}  // namespace demo

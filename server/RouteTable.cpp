#include "server/RouteTable.h"

namespace demo {

void RouteTable::add(std::string path, Access access, RouteHandler handler) {
    std::lock_guard lock(m_mutex);
    m_routes[std::move(path)] = Route{access, std::move(handler)};
}

std::optional<Route> RouteTable::find(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_routes.find(path);
    if (it == m_routes.end()) return std::nullopt;
    return it->second;
}

}  // namespace demo

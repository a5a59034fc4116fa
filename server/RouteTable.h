#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "server/Call.h"

namespace demo {

enum class Access { Public, LoggedIn };

// A handler answers the whole envelope (as a rule Envelope::ok) or throws CallError.
using RouteHandler = std::function<nlohmann::json(const Call&)>;

struct Route {
    Access access = Access::Public;
    RouteHandler handler;
};

// Paths below "rest_2/" and their handlers. Adding a path later is one add() call.
class RouteTable {
public:
    void add(std::string path, Access access, RouteHandler handler);
    [[nodiscard]] std::optional<Route> find(const std::string& path) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
};

}  // namespace demo

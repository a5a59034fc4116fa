#pragma once

#include <string>

namespace qb {

// An address on the chain's site: the configured site host followed by `path` ("/download/").
std::string siteAddress(const std::string& path);

}  // namespace qb

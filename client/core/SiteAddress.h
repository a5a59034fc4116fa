#pragma once

#include <string>

// An address on the chain's site: the configured site host followed by `path` ("/download/").
std::string siteAddress(const std::string& path);

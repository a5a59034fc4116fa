#pragma once

#include <string>

namespace qb {

// Told the part after the single "?" of a scanned code.
class ScannDelegate {
public:
    virtual ~ScannDelegate() = default;
    virtual void didScanWithResult(const std::string& result) = 0;
};

}  // namespace qb

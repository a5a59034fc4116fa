#pragma once

#include <memory>

#include "client/core/ScannDelegate.h"

namespace qb {

// What a page that opens the scanner sets on it: who hears the scanned code.
class ScanningPage {
public:
    virtual ~ScanningPage() = default;

    virtual void setDelegate(std::weak_ptr<ScannDelegate> delegate) = 0;
};

}  // namespace qb

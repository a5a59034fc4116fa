#pragma once

#include <string>

#include "client/core/BaseViewController.h"

namespace qb {

// A tab's first page until the tab's own page lands: a base page with the tab's title and no back
// button.
class TabRootPage : public BaseViewController {
public:
    explicit TabRootPage(std::string title) : tabTitle_(std::move(title)) {}
    void createView() override;

private:
    std::string tabTitle_;
};

}  // namespace qb

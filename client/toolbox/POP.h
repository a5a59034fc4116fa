#pragma once

#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "kit/ui/NavigationController.h"

namespace qb {

// Pops to the lowest page whose class is exactly `viewControllerClass` (not a subclass); the
// pages taken off, or nothing when no page is of that class.
std::optional<std::vector<std::shared_ptr<kit::ViewController>>> popToViewControllerClass(
    kit::NavigationController& navigation, const std::type_info& viewControllerClass, bool animated);

}  // namespace qb

#pragma once

namespace kit {
class ViewController;
}

namespace qb {
class VornTabBarController;

// Told after the shell showed a page because its item was touched.
class VornTabBarControllerDelegate {
public:
    virtual ~VornTabBarControllerDelegate() = default;
    virtual void tabBarControllerDidSelectViewController(VornTabBarController&, kit::ViewController&) {}
};

}  // namespace qb

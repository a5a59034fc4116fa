#pragma once

#include "kit/ui/ViewController.h"

namespace sim {

// The page a gallery row opens: its number in large type.
class GalleryRowPage : public kit::ViewController {
public:
    explicit GalleryRowPage(int number);

protected:
    void viewDidLoad() override;

private:
    int number_;
};

}  // namespace sim

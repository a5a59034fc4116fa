#pragma once

#include <memory>

#include "kit/ui/ViewController.h"

namespace qb {

// `other` takes the page's place on its navigation stack, animated as a push.
void pushWithRemoveSelf(kit::ViewController& page, std::shared_ptr<kit::ViewController> other);

}  // namespace qb

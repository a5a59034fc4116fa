#pragma once

#include "kit/ui/ViewController.h"

namespace qb {

// An empty page: the platform page as it is, for pages built in place.
class ViewController : public kit::ViewController {};

}  // namespace qb

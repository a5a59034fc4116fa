#pragma once

#include "client/toolbox/NCTitleAttribute.h"
#include "kit/base/Object.h"
#include "kit/ui/ViewController.h"

namespace qb {

// The title look of the navigation stack a page is on.
void titleTextAttributes(kit::ViewController& page, const NCTitleAttribute& attribute);
// Sets the bar's title attributes when `object` is a page on a navigation stack; else nothing.
void controller(kit::Object* object, const kit::TitleTextAttributes& titleTextAttributes);

}  // namespace qb

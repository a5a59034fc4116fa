#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace qb {

void insertIntoView(const std::shared_ptr<kit::View>& view, kit::View& into);
// Sets the tag first.
void insertIntoView(const std::shared_ptr<kit::View>& view, kit::View& into, int withTag);
// `from` itself or its first descendant with the tag.
std::shared_ptr<kit::View> recoverFromView(kit::View& from, int withTag);
void bringToFrontInView(const kit::View& view, kit::View& in);

}  // namespace qb

#pragma once

#include <memory>

#include "kit/base/Object.h"

namespace qb {

// Every object can keep one related object (weakly) through WeakRelatedDictionary, with itself as
// the key: the first one stays while it lives.
void setRelatedObject(const std::shared_ptr<kit::Object>& self, const std::shared_ptr<kit::Object>& object);
std::shared_ptr<kit::Object> relatedObject(const std::shared_ptr<kit::Object>& self);

}  // namespace qb

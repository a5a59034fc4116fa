/*
 * Relates an object to another through the weak registry, with the object itself as the key for
 * both storing and reading back.
 */
#include "client/toolbox/WeakRelated.h"

#include "client/toolbox/WeakRelatedDictionary.h"

namespace qb {

void setRelatedObject(const std::shared_ptr<kit::Object>& self, const std::shared_ptr<kit::Object>& object) {
    WeakRelatedDictionary::addObject(object, self);
}

std::shared_ptr<kit::Object> relatedObject(const std::shared_ptr<kit::Object>& self) {
    return WeakRelatedDictionary::objectForKey(self);
}

}  // namespace qb

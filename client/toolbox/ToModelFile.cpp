/*
 * Forwards to TransformDictionary::withDictionary, with the name serving as both the file name and
 * the class name.
 */
#include "client/toolbox/ToModelFile.h"

#include "client/toolbox/TransformDictionary.h"

namespace qb {

bool toCreateModelFile(const nlohmann::json& dictionary, const std::string& name) {
    return TransformDictionary::withDictionary(dictionary, name);
}

}  // namespace qb

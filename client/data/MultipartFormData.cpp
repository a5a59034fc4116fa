/*
 * Collects multipart parts in the order they are appended.
 */
#include "client/data/MultipartFormData.h"

namespace qb {

void MultipartFormData::appendPartWithFormData(const std::string& name, const std::string& value) {
    parts_.push_back(kit::HttpRequest::Part::text(name, value));
}

void MultipartFormData::appendPartWithFileURL(const std::string& path, const std::string& name) {
    // kit's Part::file takes the name first and the path second, the reverse of this method's
    // parameter order.
    parts_.push_back(kit::HttpRequest::Part::file(name, path));
}

}  // namespace qb

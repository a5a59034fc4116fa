#pragma once

#include <string>
#include <vector>

#include "kit/net/HttpRequest.h"

namespace qb {

// The multipart form of an upload under construction: the gateway puts the signed text fields in,
// the caller's body block appends the file parts.
class MultipartFormData {
public:
    void appendPartWithFormData(const std::string& name, const std::string& value);
    // A file of the app's folders; the part's file name is the file's own name and its content type
    // follows the file's extension.
    void appendPartWithFileURL(const std::string& path, const std::string& name);

    const std::vector<kit::HttpRequest::Part>& parts() const { return parts_; }

private:
    std::vector<kit::HttpRequest::Part> parts_;
};

}  // namespace qb

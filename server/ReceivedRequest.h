#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace demo {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using FieldMap = std::map<std::string, std::string>;
using HeaderMap = std::map<std::string, std::string, CaseInsensitiveLess>;

struct UploadedFile {
    std::string fieldName;
    std::string fileName;
    std::string contentType;
    std::size_t size = 0;  // of the content as sent
    std::string content;   // empty in the request record, which keeps sizes only
};

// One call as it reached the server: the path below "rest_2/", the form's text fields ("sign"
// included), the headers and the file parts of a multipart form.
struct ReceivedRequest {
    std::string path;
    FieldMap fields;
    HeaderMap headers;
    std::vector<UploadedFile> files;

    // The empty text when missing.
    std::string field(const std::string& name) const;
    std::string header(const std::string& name) const;
    bool hasField(const std::string& name) const { return fields.contains(name); }
};

}  // namespace demo

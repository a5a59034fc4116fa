/*
 * Factory functions that fill an HttpRequest or a multipart Part, each building on a simpler one
 * and setting only what differs from it.
 */
#include "kit/net/HttpRequest.h"

namespace kit {

HttpRequest::Part HttpRequest::Part::text(std::string name, std::string value) {
    Part part;
    part.name = std::move(name);
    part.data = std::move(value);
    return part;
}

HttpRequest::Part HttpRequest::Part::file(std::string name, std::string path, std::string fileName,
                                          std::string mimeType) {
    Part part;
    // data stays empty here; the bytes are read from filePath when the request is sent.
    part.kind = Kind::FileAtPath;
    part.name = std::move(name);
    part.filePath = std::move(path);
    part.fileName = std::move(fileName);
    part.mimeType = std::move(mimeType);
    return part;
}

HttpRequest::Part HttpRequest::Part::bytes(std::string name, std::string data, std::string fileName,
                                           std::string mimeType) {
    // Reuses text() to set name and data, then marks the part as file bytes with a file name and
    // type.
    Part part = text(std::move(name), std::move(data));
    part.kind = Kind::FileBytes;
    part.fileName = std::move(fileName);
    part.mimeType = std::move(mimeType);
    return part;
}

HttpRequest HttpRequest::get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::post(std::string url) {
    // Same as get() but with Method::Post; the body stays None until postForm or postMultipart
    // sets it.
    HttpRequest request = get(std::move(url));
    request.method = Method::Post;
    return request;
}

HttpRequest HttpRequest::postForm(std::string url, Fields fields) {
    HttpRequest request = post(std::move(url));
    request.body = Body::Form;
    request.form = std::move(fields);
    return request;
}

HttpRequest HttpRequest::postMultipart(std::string url, std::vector<Part> parts) {
    HttpRequest request = post(std::move(url));
    request.body = Body::Multipart;
    request.parts = std::move(parts);
    return request;
}

}  // namespace kit

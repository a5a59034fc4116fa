#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/net/HttpHeaders.h"

namespace kit {

// What to send: a GET or a POST with no body, URL-encoded form fields or a multipart form.
struct HttpRequest {
    enum class Method { Get, Post };
    enum class Body { None, Form, Multipart };
    // curl sends a request again by itself when a kept-alive connection dies before a byte of the
    // answer came. A request the peer may have carried out already (an order) is `Never` resent: it
    // goes over a connection of its own, and a lost one fails.
    enum class Resend { Allowed, Never };

    // One part of a multipart form: a text field, or a file read from disk when the request is
    // sent, or a file made of bytes in memory.
    struct Part {
        enum class Kind { Text, FileAtPath, FileBytes };
        Kind kind = Kind::Text;
        std::string name;
        std::string data;      // the text, or the bytes of a FileBytes part
        std::string filePath;  // FileAtPath only
        std::string fileName;  // empty for a FileAtPath part: the last component of the path
        std::string mimeType;  // empty for a file: guessed from the file name, else octet-stream

        static Part text(std::string name, std::string value);
        static Part file(std::string name, std::string path, std::string fileName = {},
                         std::string mimeType = {});
        static Part bytes(std::string name, std::string data, std::string fileName,
                          std::string mimeType = {});
    };

    using Fields = std::vector<std::pair<std::string, std::string>>;

    static HttpRequest get(std::string url);
    static HttpRequest post(std::string url);
    static HttpRequest postForm(std::string url, Fields fields);
    static HttpRequest postMultipart(std::string url, std::vector<Part> parts);

    Method method = Method::Get;
    std::string url;
    HttpHeaders headers;
    Body body = Body::None;
    Fields form;              // Body::Form: sent as UTF-8, URL-encoded, in this order
    std::vector<Part> parts;  // Body::Multipart
    // Seconds for the whole exchange; the client's default when unset.
    std::optional<double> timeout;
    Resend resend = Resend::Allowed;
    // Where the answer's body goes: into the result when empty; else into the file at this path as it
    // arrives (made, or emptied, as the request starts), never held whole in memory. The file is the
    // caller's once the request has ended; a request stopped before its end (cancelled, or its client
    // gone) removes it.
    std::string bodyFile;
};

}  // namespace kit

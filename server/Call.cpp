#include "server/Call.h"

#include "server/Envelope.h"

namespace demo {

std::string Call::requiredField(const std::string& name) const {
    auto value = request.field(name);
    if (value.empty()) throw CallError(EnvelopeCode::BadField, "缺少参数：" + name);
    return value;
}

std::string Call::siteAddress(const std::string& path) const {
    auto host = request.header("Host");
    if (!path.starts_with("/") || host.empty()) return path;
    return "http://" + host + path;
}

}  // namespace demo

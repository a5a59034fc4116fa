#include "server/Call.h"

#include "server/Envelope.h"

namespace demo {

std::string Call::requiredField(const std::string& name) const {
    auto value = request.field(name);
    if (value.empty()) throw CallError(EnvelopeCode::BadField, "缺少参数：" + name);
    return value;
}

}  // namespace demo

#pragma once

#include <string>

#include "kit/base/Base64.h"
#include "kit/base/RsaSignature.h"
#include "tests/support/RsaKeys.h"

// An order string signed by the merchant as the app signs it: the escaped Base64 signature and
// the signature type appended.
inline std::string signedOrder(const std::string& orderString, const qbtest::RsaKeys& merchant) {
    std::string escaped;
    for (char c : kit::base64Encoded(kit::RsaSignature::sha1(merchant.privatePem, orderString).bytes)) {
        if (c == '+')
            escaped += "%2B";
        else if (c == '/')
            escaped += "%2F";
        else if (c == '=')
            escaped += "%3D";
        else
            escaped += c;
    }
    return orderString + "&sign=\"" + escaped + "\"&sign_type=\"RSA\"";
}

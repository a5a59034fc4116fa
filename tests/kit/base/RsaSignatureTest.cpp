#include "kit/base/RsaSignature.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/base/Base64.h"
#include "tests/support/RsaKeys.h"

namespace {

using kit::RsaKeyPair;
using kit::RsaSignature;

TEST(Base64Test, EncodesAndDecodesStandardPaddedText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"\xfb\xff\xbf", "+/+/"},
        {std::string("a\0b", 3), "YQBi"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(kit::base64Encoded(bytes), text);
        EXPECT_EQ(kit::base64Decoded(text), bytes) << text;
    }
    for (const char* notBase64 : {"Zg", "Zg=", "Z!==", "Zm9v\n"})
        EXPECT_EQ(kit::base64Decoded(notBase64), std::nullopt) << notBase64;
}

TEST(RsaSignatureTest, SignsWithThePrivateKeyAndVerifiesWithThePublicOne) {
    const auto& merchant = qbtest::RsaKeys::merchant();
    const auto& other = qbtest::RsaKeys::platform();
    auto signature = RsaSignature::sha1(merchant.privatePem, "partner=\"1\"");
    ASSERT_TRUE(signature.isSigned());
    EXPECT_EQ(signature.bytes.size(), 128u);  // a 1024-bit key
    EXPECT_EQ(signature.bytes, RsaSignature::sha1(merchant.privatePem, "partner=\"1\"").bytes);
    EXPECT_TRUE(RsaSignature::verifySha1(merchant.publicPem, "partner=\"1\"", signature.bytes));
    EXPECT_FALSE(RsaSignature::verifySha1(merchant.publicPem, "partner=\"2\"", signature.bytes));
    EXPECT_FALSE(RsaSignature::verifySha1(other.publicPem, "partner=\"1\"", signature.bytes));
    EXPECT_FALSE(RsaSignature::verifySha1("not a key", "partner=\"1\"", signature.bytes));
    EXPECT_FALSE(RsaSignature::verifySha1(merchant.publicPem, "partner=\"1\"", ""));
}

TEST(RsaSignatureTest, KeysThatCannotSign) {
    const auto& merchant = qbtest::RsaKeys::merchant();
    auto truncated = merchant.privatePem.substr(0, 200) + "\n-----END PRIVATE KEY-----\n";
    const std::vector<std::pair<std::string, RsaSignature::Failure>> cases = {
        {"", RsaSignature::Failure::UnreadableKey},
        {"-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n",
         RsaSignature::Failure::UnreadableKey},
        {truncated, RsaSignature::Failure::UnreadableKey},
        {merchant.publicPem, RsaSignature::Failure::UnreadableKey},
    };
    for (const auto& [pem, failure] : cases) {
        auto signature = RsaSignature::sha1(pem, "x");
        EXPECT_EQ(signature.failure, failure) << pem;
        EXPECT_TRUE(signature.bytes.empty());
    }
}

TEST(RsaKeyPairTest, NewPairsSignAndVerifyAndPrivateKeysGiveTheirPublicHalf) {
    auto pair = RsaKeyPair::generate(1024);
    ASSERT_TRUE(pair);
    auto signature = RsaSignature::sha1(pair->privatePem, "x");
    ASSERT_TRUE(signature.isSigned());
    EXPECT_EQ(signature.bytes.size(), 128u);
    EXPECT_TRUE(RsaSignature::verifySha1(pair->publicPem, "x", signature.bytes));
    EXPECT_NE(RsaKeyPair::generate(1024)->privatePem, pair->privatePem);

    // The same texts as the openssl program writes for the pair.
    const auto& merchant = qbtest::RsaKeys::merchant();
    auto fromFile = RsaKeyPair::fromPrivatePem(merchant.privatePem);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->privatePem, merchant.privatePem);
    EXPECT_EQ(fromFile->publicPem, merchant.publicPem);
    EXPECT_FALSE(RsaKeyPair::fromPrivatePem(merchant.publicPem));
    EXPECT_FALSE(RsaKeyPair::fromPrivatePem(""));
    EXPECT_FALSE(RsaKeyPair::generate(0));
}

}  // namespace

#include "client/toolbox/ZwCrypto.h"

#include <gtest/gtest.h>

#include "client/toolbox/Binary.h"
#include "client/toolbox/DES.h"

namespace qb {

namespace {

// Known answers, made once with `openssl enc -des-ecb -K <key as hex> -nosalt`.
struct KnownAnswer {
    const char* plain;
    const char* key;
    const char* cipher;
};

const KnownAnswer kKnownAnswers[] = {
    {"", "12345678", "FEB959B7D4642FCB"},                          // one block of padding alone
    {"1234567", "12345678", "998A3E058213E353"},                   // 7 bytes fill one block
    {"12345678", "12345678", "96D0028878D58C89FEB959B7D4642FCB"},  // 8 bytes need a second
    {"快餐 snack", "12345678", "734D0F1431B1C0EAF2D7CD463FD26FCD"},
    {"hello", "abcdefgh", "48F8DDAC080A0698"},
    {"hello", "abcdefgh and more", "48F8DDAC080A0698"},  // only the first 8 key bytes count
};

TEST(ZwCrypto, KnownAnswersBothWays) {
    for (const auto& answer : kKnownAnswers) {
        SCOPED_TRACE(answer.plain);
        EXPECT_EQ(ZwCrypto::DesEncryptString(answer.plain, answer.key), answer.cipher);
        EXPECT_EQ(enCryptStringWithKey(answer.plain, answer.key), answer.cipher);
        EXPECT_EQ(ZwCrypto::DesDecryptString(answer.cipher, answer.key), answer.plain);
        EXPECT_EQ(deCryptStringWithKey(answer.cipher, answer.key), answer.plain);
    }
}

TEST(ZwCrypto, LowerCaseCipherTextDecipheresAlike) {
    EXPECT_EQ(ZwCrypto::DesDecryptString("998a3e058213e353", "12345678"), "1234567");
}

TEST(ZwCrypto, WrongKeyOrDamagedTextGivesNothing) {
    // Under another key the padding check fails; a cut text is not a whole block.
    EXPECT_EQ(ZwCrypto::DesDecryptString("96D0028878D58C89FEB959B7D4642FCB", "87654321"), std::nullopt);
    EXPECT_EQ(ZwCrypto::DesDecryptString("96D0028878D58C89FEB959B7D4642F", "12345678"), std::nullopt);
    EXPECT_EQ(ZwCrypto::DesDecryptString("", "12345678"), std::nullopt);
    // Deciphered bytes that are not UTF-8 are no text.
    auto raw = ZwCrypto::shared().DesCryptWithOperation(ZwCrypto::Encrypt, "\xff\xfe", "12345678");
    ASSERT_TRUE(raw);
    EXPECT_EQ(ZwCrypto::DesDecryptString(transformToVisibleString(*raw), "12345678"), std::nullopt);
}

TEST(ZwCrypto, ShortKeyIsRefused) {
    for (const char* key : {"", "1234567", "鍵"}) {  // "鍵" is 3 bytes
        SCOPED_TRACE(key);
        EXPECT_EQ(ZwCrypto::DesEncryptString("hello", key), "");
        EXPECT_EQ(ZwCrypto::DesDecryptString("48F8DDAC080A0698", key), std::nullopt);
        EXPECT_EQ(ZwCrypto::shared().DesCryptWithOperation(ZwCrypto::Encrypt, "hello", key), std::nullopt);
    }
}

TEST(ZwCrypto, OperationGivesExactlyTheCipherBytes) {
    auto cipher = ZwCrypto::shared().DesCryptWithOperation(ZwCrypto::Encrypt, "12345678", "12345678");
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 16u);
    auto plain = ZwCrypto::shared().DesCryptWithOperation(ZwCrypto::Decrypt, *cipher, "12345678");
    EXPECT_EQ(plain, "12345678");
}

}  // namespace

}  // namespace qb

/*
 * Signs and verifies with OpenSSL's EVP interface, reading keys from PEM text into handles that
 * free themselves. Signing reads the private key and refuses one that is not RSA or fails its
 * check, then signs through a digest context. Verifying reads the public key and reports only yes
 * or no. Key pairs, whether new or read, are written back out as both PEM texts.
 */
#include "kit/base/RsaSignature.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace kit {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

enum class Part { Private, Public };

Key readKey(const std::string& pem, Part part) {
    // The memory BIO reads pem's bytes in place, so the string must outlive it, which it does
    // within this call.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), &BIO_free);
    if (!bio) return {nullptr, &EVP_PKEY_free};
    EVP_PKEY* key = part == Part::Private ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                                          : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    // A readable key of another algorithm is freed and reported as unreadable, so every key this
    // returns is RSA.
    if (key && !EVP_PKEY_is_a(key, "RSA")) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    return {key, &EVP_PKEY_free};
}

std::string pemOf(EVP_PKEY* key, Part part) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    // With no cipher and no passphrase, the private key is written unencrypted.
    bool written = bio && (part == Part::Private ? PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr,
                                                                            0, nullptr, nullptr)
                                                 : PEM_write_bio_PUBKEY(bio.get(), key)) == 1;
    char* data = nullptr;
    long size = written ? BIO_get_mem_data(bio.get(), &data) : 0;
    // The data points into the BIO's buffer, so it is copied before the BIO is freed.
    return size > 0 ? std::string(data, std::size_t(size)) : std::string();
}

std::optional<RsaKeyPair> pairOf(EVP_PKEY* key) {
    if (!key) return std::nullopt;
    RsaKeyPair pair{pemOf(key, Part::Private), pemOf(key, Part::Public)};
    if (pair.privatePem.empty() || pair.publicPem.empty()) return std::nullopt;
    return pair;
}

bool isSound(EVP_PKEY* key) {
    KeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr), &EVP_PKEY_CTX_free);
    return context && EVP_PKEY_check(context.get()) == 1;
}

}  // namespace

RsaSignature RsaSignature::sha1(const std::string& privateKeyPem, std::string_view data) {
    RsaSignature result;
    auto key = readKey(privateKeyPem, Part::Private);
    if (!key) {
        result.failure = Failure::UnreadableKey;
        return result;
    }
    if (!isSound(key.get())) {
        result.failure = Failure::UnsoundKey;
        return result;
    }
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::size_t size = 0;
    // Called first with no output buffer, EVP_DigestSign only reports the largest size the
    // signature can take.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) != 1) {
        result.failure = Failure::Signing;
        return result;
    }
    result.bytes.resize(size);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(result.bytes.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        result.bytes.clear();
        result.failure = Failure::Signing;
        return result;
    }
    // The second call set `size` to the bytes actually written, which can be fewer than the first
    // call reported.
    result.bytes.resize(size);
    return result;
}

bool RsaSignature::verifySha1(const std::string& publicKeyPem, std::string_view data,
                              std::string_view signature) {
    auto key = readKey(publicKeyPem, Part::Public);
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Any failure to read the key, set up the context or match the signature gives false. Only a
    // result of 1 counts as a valid signature.
    return key && context &&
           EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

std::optional<RsaKeyPair> RsaKeyPair::generate(int bits) {
    // A size of zero or less makes no key, so pairOf returns none.
    Key key(bits > 0 ? EVP_RSA_gen(unsigned(bits)) : nullptr, &EVP_PKEY_free);
    return pairOf(key.get());
}

std::optional<RsaKeyPair> RsaKeyPair::fromPrivatePem(const std::string& privatePem) {
    auto key = readKey(privatePem, Part::Private);
    return pairOf(key.get());
}

}  // namespace kit

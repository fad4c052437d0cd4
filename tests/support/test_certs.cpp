/*
 * Finds and reads the test certificate files, and makes further server certificates at run time,
 * signed by the authority stored among them. `makeCertificate` loads the authority through
 * `certText`, fills in a new certificate, signs it and returns it with its key as PEM text.
 * Failures surface as std::runtime_error.
 */
#include "tests/support/test_certs.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace zad::test
{

namespace
{

// These deleters let unique_ptr release the OpenSSL objects when `check` throws halfway through.
struct FreeX509
{
    void operator()(X509* p) const { X509_free(p); }
};
struct FreeKey
{
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct FreeBio
{
    void operator()(BIO* p) const { BIO_free(p); }
};

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

// The BIO reads the text in place: it must outlive the BIO.
std::unique_ptr<BIO, FreeBio> memoryBio(const std::string& text)
{
    std::unique_ptr<BIO, FreeBio> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
    check(bio != nullptr, "BIO_new_mem_buf");
    return bio;
}

std::string bioText(BIO* bio)
{
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // Copies the bytes, since the buffer belongs to the BIO and goes with it.
    return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

std::string certsDir()
{
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("ZAD_TEST_DATA"); data != nullptr && *data != 0)
        return std::string(data) + "/certs";
    return ZAD_TEST_CERTS_DIR;
}

std::string certText(const std::string& fileName)
{
    std::ifstream in(certsDir() + "/" + fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read test file " + certsDir() + "/" + fileName);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string makeCertificate(const std::string& commonNameBytes, const std::string& alternativeNames)
{
    // Kept in named variables because the BIOs below read these strings in place; a temporary
    // would be gone before the parsing.
    const std::string caCertText = certText("ca.pem");
    const std::string caKeyText = certText("ca.key");
    auto caCertBio = memoryBio(caCertText);
    std::unique_ptr<X509, FreeX509> caCert(PEM_read_bio_X509(caCertBio.get(), nullptr, nullptr, nullptr));
    check(caCert != nullptr, "authority certificate");
    auto caKeyBio = memoryBio(caKeyText);
    std::unique_ptr<EVP_PKEY, FreeKey> caKey(
        PEM_read_bio_PrivateKey(caKeyBio.get(), nullptr, nullptr, nullptr));
    check(caKey != nullptr, "authority key");

    std::unique_ptr<EVP_PKEY, FreeKey> key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");

    std::unique_ptr<X509, FreeX509> cert(X509_new());
    check(cert != nullptr, "X509_new");
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 0x7A11);
    // Valid from an hour ago to 365 days ahead, so a slightly slow clock still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24 * 365);
    X509_set_pubkey(cert.get(), key.get());

    // Points into the certificate, so it is not freed here. The explicit length below keeps bytes
    // after a NUL: "a\0b" goes in as 3 bytes.
    X509_NAME* subject = X509_get_subject_name(cert.get());
    // A plain string type is stored as given, so a NUL byte stays inside the name.
    check(X509_NAME_add_entry_by_NID(subject, NID_commonName, V_ASN1_UTF8STRING,
                                     reinterpret_cast<const unsigned char*>(commonNameBytes.data()),
                                     static_cast<int>(commonNameBytes.size()), -1, 0) == 1,
          "common name");
    // Must equal the authority's subject, or verification would not find the issuer.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get()));

    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, caCert.get(), cert.get(), nullptr, nullptr, 0);
    X509_EXTENSION* san =
        X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, const_cast<char*>(alternativeNames.c_str()));
    check(san != nullptr, "subject alternative name");
    // Adds a copy, so the extension made here is still ours to free.
    X509_add_ext(cert.get(), san, -1);
    X509_EXTENSION_free(san);

    // Comes after all fields are set, because the signature covers them. The call returns the
    // signature's size, hence the test for more than 0.
    check(X509_sign(cert.get(), caKey.get(), EVP_sha256()) > 0, "sign");

    std::unique_ptr<BIO, FreeBio> out(BIO_new(BIO_s_mem()));
    check(out != nullptr, "BIO_new");
    check(PEM_write_bio_X509(out.get(), cert.get()) == 1, "write certificate");
    check(PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "write key");
    return bioText(out.get());
}

}  // namespace zad::test

/*
 * Supplies the certificate and key a local TLS server presents, issued by a given authority. The
 * authority is loaded and checked first; then the pair in the data folder is reused if it passes
 * the tests in stillServes, and otherwise a fresh pair is built, signed and written there. OpenSSL
 * objects sit in owning pointers, so an exception thrown by fail releases them too.
 */
#include "devtools/local_room/room_certificates.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace zad::localroom
{
namespace
{

// One deleter for the OpenSSL types used here: overload resolution picks the matching free
// function, and unique_ptr never calls it on null.
struct Free
{
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

// Empties OpenSSL's per-thread error queue before throwing, since entries left there could be
// taken for the error of a later TLS call on the same thread.
[[noreturn]] void fail(const std::string& what)
{
    ERR_clear_error();
    throw std::runtime_error(what);
}

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

// Writes a new file with the given mode, replacing an old one.
void writeFile(const std::string& path, const std::string& text, mode_t mode)
{
    // The text goes to a side file that is renamed over the old one at the end, so a reader finds
    // either the whole old file or the whole new one.
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        fail("cannot write " + temporary + ": " + std::strerror(errno));
    std::size_t done = 0;
    // The umask cuts the mode given to open; fchmod sets it exactly, before any content is
    // written.
    bool ok = ::fchmod(fd, mode) == 0;
    while (ok && done < text.size())
    {
        // write may take only part of the text, so the loop goes on from done; an interrupted call
        // is repeated, and a return of 0 counts as failure.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        if (ok)
            done += static_cast<std::size_t>(written);
    }
    // close stands first in the condition so that the descriptor is closed even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        fail("cannot write " + path);
    }
}

Owned<X509> certificateOf(const std::string& pem)
{
    // The BIO reads straight from pem without a copy, so pem must outlive it. Text that holds no
    // certificate yields null, which the callers test.
    Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return Owned<X509>(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

Owned<EVP_PKEY> keyOf(const std::string& pem)
{
    Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return Owned<EVP_PKEY>(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

std::string pemOf(X509* certificate)
{
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), certificate) != 1)
        fail("cannot write a certificate");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string pemOf(EVP_PKEY* key)
{
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted; the modes of its file and folder are
    // what limit who can read it.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        fail("cannot write a key");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// The certificate and key still serve: they load, belong together, were signed by the
// authority and are valid for at least another day.
bool stillServes(const std::string& certificatePem, const std::string& keyPem, X509* authority)
{
    const Owned<X509> certificate = certificateOf(certificatePem);
    const Owned<EVP_PKEY> key = keyOf(keyPem);
    if (!certificate || !key || X509_check_private_key(certificate.get(), key.get()) != 1)
        return false;
    // X509_verify checks the signature only, which tells apart a pair issued by a different
    // authority; the end date is compared below.
    Owned<EVP_PKEY> authorityKey(X509_get_pubkey(authority));
    if (!authorityKey || X509_verify(certificate.get(), authorityKey.get()) != 1)
        return false;
    const time_t tomorrow = time(nullptr) + 24 * 3600;
    // X509_cmp_time gives 0 for a time it cannot read, so that case counts as expired too. A
    // certificate with 23 hours left is replaced, one with 25 is kept.
    return X509_cmp_time(X509_get0_notAfter(certificate.get()), const_cast<time_t*>(&tomorrow)) > 0;
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1)
        fail("cannot add a certificate extension");
}

}  // namespace

RoomCertificates ensureRoomCertificates(const std::string& dataFolder, const std::string& authorityFolder)
{
    // The authority's key is demanded even when the stored pair turns out to be usable, because
    // these checks come first.
    std::string authorityPem;
    std::string authorityKeyPem;
    if (!readFile(authorityFolder + "/ca.crt", authorityPem))
        fail("no authority certificate " + authorityFolder + "/ca.crt");
    if (!readFile(authorityFolder + "/ca.key", authorityKeyPem))
        fail("no authority key beside " + authorityFolder +
             "/ca.crt: only a build with throwaway client certificates can run the local room");
    const Owned<X509> authority = certificateOf(authorityPem);
    const Owned<EVP_PKEY> authorityKey = keyOf(authorityKeyPem);
    if (!authority || !authorityKey || X509_check_private_key(authority.get(), authorityKey.get()) != 1)
        fail("the authority's certificate and key in " + authorityFolder + " do not load or do not match");

    // mkdir makes just the last folder of the path; one that exists already is accepted, and the
    // chmod narrows it to its owner.
    if (::mkdir(dataFolder.c_str(), 0700) != 0 && errno != EEXIST)
        fail("cannot make " + dataFolder + ": " + std::strerror(errno));
    ::chmod(dataFolder.c_str(), 0700);
    const std::string certificatePath = dataFolder + "/server.crt";
    const std::string keyPath = dataFolder + "/server.key";

    RoomCertificates out;
    out.authorityPem = authorityPem;
    std::string certificatePem;
    std::string keyPem;
    if (readFile(certificatePath, certificatePem) && readFile(keyPath, keyPem) &&
        stillServes(certificatePem, keyPem, authority.get()))
    {
        ::chmod(keyPath.c_str(), 0600);
        out.serverPem = certificatePem + keyPem;
        return out;
    }

    Owned<EVP_PKEY> key(EVP_EC_gen("P-256"));
    Owned<X509> certificate(X509_new());
    Owned<BIGNUM> serial(BN_new());
    if (!key || !certificate || !serial || BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1)
        fail("cannot make a key");
    // Version numbers count from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get()));
    // Starting an hour in the past lets clients whose clocks run slightly behind accept a
    // certificate made just now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 365L * 24 * 3600);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Local room"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(authority.get()));
    X509_set_pubkey(certificate.get(), key.get());
    addExtension(certificate.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate.get(), authority.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(certificate.get(), authority.get(), NID_ext_key_usage, "serverAuth");
    // Clients match the host they connect to against these names, so serving under another address
    // needs an entry here.
    addExtension(certificate.get(), authority.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    addExtension(certificate.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
    // The signature covers all the fields set above, so nothing in the certificate may change
    // after it.
    if (X509_sign(certificate.get(), authorityKey.get(), EVP_sha256()) <= 0)
        fail("cannot sign the server certificate");

    keyPem = pemOf(key.get());
    certificatePem = pemOf(certificate.get());
    // The key first, so that no certificate stands without its key.
    writeFile(keyPath, keyPem, 0600);
    // If the run stops between the two writes, a new key sits beside an old certificate;
    // stillServes finds the mismatch and the next start makes both anew.
    writeFile(certificatePath, certificatePem, 0644);
    out.serverPem = certificatePem + keyPem;
    out.made = true;
    return out;
}

}  // namespace zad::localroom

#include "base/config/library_initializers.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include "base/exception.h"

namespace zad::base::config
{

CSocketInitializer::CSocketInitializer() : IInitializable(CStringUtf8("CSocketInitializer")) {}

void CSocketInitializer::initialize()
{
    m_initialized = false;
    // POSIX sockets are ready as they are.
    m_initialized = true;
}

void CSocketInitializer::shutdown()
{
    m_initialized = false;
}

CSSLInitializer::CSSLInitializer() : IInitializable(CStringUtf8("CSSLInitializer")) {}

void CSSLInitializer::initialize()
{
    if (OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) != 1)
        throw EInitException(CStringUtf8("Cannot init the TLS library"));
    ERR_clear_error();
}

CLegacyInit::CLegacyInit() : IInitializable(CStringUtf8("CLegacyInit")) {}

}  // namespace zad::base::config

#pragma once

#include "base/configurable.h"

namespace zad::base::config
{

// The three libraries the client starts before anything else, in this order, through its
// CInitializerList: the socket library, OpenSSL's TLS library and the legacy slot kept for the
// order of the log lines. Each carries its class name as its name.

// The socket library. POSIX sockets need no start-up (base/net sends without SIGPIPE), so the
// initialiser only keeps its flag; the texts of its failures are "Cannot init sockets Win32
// library" and "Cannot clean up Win32 socket library".
class CSocketInitializer : public IInitializable
{
public:
    CSocketInitializer();
    void initialize() override;
    void shutdown() override;
    bool isInitialized() const noexcept { return m_initialized; }

private:
    bool m_initialized = false;
};

// OpenSSL with the TLS and crypto error strings loaded; the error queue is left empty. OpenSSL
// cleans itself up at exit, so shutdown does nothing.
class CSSLInitializer : public IInitializable
{
public:
    CSSLInitializer();
    void initialize() override;
    void shutdown() override {}
};

// Nothing to start or stop.
class CLegacyInit : public IInitializable
{
public:
    CLegacyInit();
    void initialize() override {}
    void shutdown() override {}
};

}  // namespace zad::base::config

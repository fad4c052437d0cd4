#pragma once

#include <string>

namespace zad::test
{

// The certificates made for the tests at build time (tests/support/make-certs.sh):
//   ca.pem, ca.key              the test authority
//   server[-with-key].pem       CN localhost, names localhost and 127.0.0.1, signed by the authority
//   client[-with-key].pem       CN "Zad Test Client", client authentication, signed by the authority
//   expired[-with-key].pem      like server, valid 2010..2011 only
//   revoked[-with-key].pem      like server, revoked in crl.pem
//   unknown[-with-key].pem      like server, signed by unknown-ca.pem
//   crl.pem                     the authority's revocation list
//   ca-bundle-with-crl.pem      both authorities and the revocation list
// Each name also has a .key file with its private key alone.

// Folder of the certificates ($ZAD_TEST_DATA/certs, else the build tree's folder).
std::string certsDir();

// The whole text of one file of that folder; throws std::runtime_error when it cannot be read.
std::string certText(const std::string& fileName);

// A server certificate (followed by its key, both PEM) signed by the test authority, made at run time:
// the subject's common name is exactly these bytes (a NUL byte included) and the alternative names
// are given in openssl's form ("DNS:localhost,IP:127.0.0.1").
std::string makeCertificate(const std::string& commonNameBytes,
                            const std::string& alternativeNames = "DNS:localhost,IP:127.0.0.1");

}  // namespace zad::test

#pragma once

#include "base/string_utf8.h"

namespace Poker::cc
{

// The secrets a page address may carry: the session's "auth", tokens, passwords, one-time codes.
// Logs print such an address through redactUrlForLog; whatever leaves the client for the desktop's
// browser goes through withoutUrlSecrets first. A secret key is "auth" or "code" (any letter case,
// percent-encoding decoded), or a key holding "token", "password" or "secret". Both the query and a
// fragment of key=value items ("#access_token=…") are read.

// The address as it may be logged: the values of the secret keys read "***".
zad::base::CStringUtf8 redactUrlForLog(const zad::base::CStringUtf8& url);

// The address without the items of the secret keys; an address without them is given unchanged.
zad::base::CStringUtf8 withoutUrlSecrets(const zad::base::CStringUtf8& url);

// Whether the address has an item of a secret key, with or without a value.
bool hasUrlSecrets(const zad::base::CStringUtf8& url);

}  // namespace Poker::cc

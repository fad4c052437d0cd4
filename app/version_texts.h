#pragma once

#include "base/string_utf8.h"

namespace Poker::cc
{

// The client's version texts: the client version ("7.9.2.158317", in crash record names and the
// about box), the platform version ("8.1.1.10") and the platform version with its build number
// ("8.1.1.10.158317", sent with crash records).
const zad::base::CStringUtf8& getVersionText();
const zad::base::CStringUtf8& getPlatformVersionText();
const zad::base::CStringUtf8& getPlatformBuildVersionText();

}  // namespace Poker::cc

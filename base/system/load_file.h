#pragma once

#include "base/string_utf8.h"

namespace zad::base
{

// The file's content up to its first zero byte, checked as UTF-8. File errors raise EOSError,
// content that is not UTF-8 EUtf8EncodingException.
CStringUtf8 loadFileToString(const CStringUtf8& path);

}  // namespace zad::base

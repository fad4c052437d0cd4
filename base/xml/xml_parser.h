#pragma once

#include <cstddef>

#include "base/string_utf8.h"

namespace zad::base::xml
{

// The element path language of CXmlElem.
class CXmlParser
{
public:
    // Reads one step ("name" or "name[attribute=value]") of `path` from byte position `start`
    // and returns the position after it: at the next "/", the end, or right after "]". The
    // outputs are emptied first; attribute and value stay empty for a step without condition.
    // Ill-formed steps raise EXmlPathError naming the whole path.
    static std::size_t path(const CStringUtf8& path, std::size_t start, CStringUtf8& name,
                            CStringUtf8& attribute, CStringUtf8& value);
};

}  // namespace zad::base::xml

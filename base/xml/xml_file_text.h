#pragma once

#include <string>

#include "base/string_utf8.h"

namespace zad::base::xml
{

// A file's bytes as they stand; the file errors of the base library (EOSError) reach the caller.
std::string xmlFileBytes(const CStringUtf8& path);

// The bytes with their line ends as TinyXML's own file loading gives them: CR LF and a lone CR
// become LF. What CXmlDocument::loadFile parses.
std::string xmlLineFeeds(const std::string& bytes);

}  // namespace zad::base::xml

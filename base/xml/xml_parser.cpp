/*
 * Splits one step of an element path into name, attribute and value in a single forward scan. The
 * scan keeps no state between calls: a caller walks a longer path by passing the returned position
 * back in, after stepping over the slash itself.
 */
#include "base/xml/xml_parser.h"

#include <string>

#include "base/exception.h"

namespace zad::base::xml
{

namespace
{

[[noreturn]] void pathError(const char* what, const CStringUtf8& path)
{
    CStringUtf8 message(256);
    message.append("CXmlParser::path: ").append(what).append(" in '");
    message += path;
    message.append("'");
    throw EXmlPathError(message);
}

}  // namespace

std::size_t CXmlParser::path(const CStringUtf8& path, std::size_t start, CStringUtf8& name,
                             CStringUtf8& attribute, CStringUtf8& value)
{
    name.clear();
    attribute.clear();
    value.clear();

    const char* text = path.c_str();
    const std::size_t size = path.size();
    std::size_t pos = start < size ? start : size;

    while (pos < size && text[pos] != '[' && text[pos] != '/')
        ++pos;
    // Catches a step that starts on "/" or "[" or at the end of the path, as the second step of
    // "/a//b" does.
    if (pos == start)
        pathError("node name should be not empty", path);
    name.assign(text + start, pos - start);
    // The slash is left unconsumed for the caller to check.
    if (pos == size || text[pos] == '/')
        return pos;

    // A condition: "[" attribute "=" value "]".
    const std::size_t open = pos;
    std::size_t equals = open + 1;
    while (equals < size && text[equals] != '=')
        ++equals;
    if (equals == size)
        pathError("= expected", path);
    if (equals == open + 1)
        pathError("attr name should be not empty", path);
    attribute.assign(text + open + 1, equals - open - 1);

    // A quote switches quoting on or off anywhere in the value and is itself dropped: x"]"y gives
    // x]y. Single quotes are ordinary characters and stay in the value, and so does a "/".
    std::string bytes;
    bool quoted = false;
    for (std::size_t i = equals + 1;; ++i)
    {
        if (i == size)
        {
            if (quoted)
                pathError("invalid escaping char \"", path);
            pathError("] expected", path);
        }
        const char c = text[i];
        if (quoted)
        {
            if (c == '"')
                quoted = false;
            else
                bytes.push_back(c);
        }
        else if (c == '"')
        {
            quoted = true;
        }
        else if (c == ']')
        {
            value.assign(bytes.data(), bytes.size());
            return i + 1;
        }
        else
        {
            bytes.push_back(c);
        }
    }
}

}  // namespace zad::base::xml

/*
 * Turns caught exceptions into log text that is well-formed UTF-8. appendCaught joins the type
 * from typeName with the message, and both pass through appendPrintable, so stray bytes in either
 * become escapes.
 */
#include "base/system/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace zad::base::system
{

CStringUtf8 typeName(const std::exception& error)
{
    // typeid on a reference to a polymorphic type gives the thrown object's own type, not
    // std::exception.
    const char* mangled = typeid(error).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    CStringUtf8 result;
    appendPrintable(result, status == 0 && demangled ? demangled : mangled);
    // __cxa_demangle allocates with malloc; after a failure the pointer is null, which free
    // accepts.
    std::free(demangled);
    return result;
}

void appendPrintable(CStringUtf8& target, const char* text)
{
    if (!text)
        return;
    static const char kHex[] = "0123456789ABCDEF";
    const char* p = text;
    while (*p)
    {
        // Copy the longest well-formed run at once.
        const char* run = p;
        while (*p)
        {
            const int length = utf8LeadLength(static_cast<unsigned char>(*p));
            int i = 1;
            // The terminating zero is no continuation byte, so a character cut off at the end
            // stops the count before anything past it is read.
            while (length > 1 && i < length && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80)
                ++i;
            if (length == 0 || i < length)
                break;
            p += length;
        }
        if (p != run)
            target.append(run, p);
        if (*p)
        {
            const unsigned char byte = static_cast<unsigned char>(*p);
            // The high half picks the first digit and the low half the second: 0xE9 gives 14 and
            // 9, written "\xE9".
            const char escape[5] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F], '\0'};
            target.append(escape);
            ++p;
        }
    }
}

void appendCaught(CStringUtf8& target, const std::exception* error)
{
    if (error == nullptr)
    {
        target.append(" Unknown exception caught.");
        return;
    }
    target.append(" Exception ");
    target += typeName(*error);
    target.append(" caught. Message: ");
    appendPrintable(target, error->what());
}

}  // namespace zad::base::system

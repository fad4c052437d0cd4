/*
 * Reads the signed-files section of an update list into a map of hash, size and mode, and looks
 * entries up by section and name. Reading is strict: one malformed line, a repeated name or too
 * many entries fails the whole read with a message. A list without the section succeeds and leaves
 * the map empty.
 */
#include "loader/signed_file_list.h"

#include <cctype>

namespace Poker::cc
{
namespace
{

std::string trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v'; };
    while (begin < end && space(text[begin])) ++begin;
    while (end > begin && space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Accepts plain digits below the base, at most 20 of them, with no sign or spaces. The base must
// not exceed 10, and value is meaningful only when the result is true.
bool parseUnsigned(const std::string& text, unsigned base, std::uint64_t most, std::uint64_t& value)
{
    if (text.empty() || text.size() > 20)
        return false;
    value = 0;
    for (const char c : text)
    {
        if (c < '0' || c >= static_cast<char>('0' + base))
            return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests the limit before multiplying, so nothing can overflow. With base 8 and a limit of
        // 07777 (4095), "10000" has reached 512 at its last digit; 512 exceeds 4095 / 8 = 511, so
        // it is refused.
        if (value > (most - digit) / base)
            return false;
        value = value * base + digit;
    }
    return true;
}

bool isHashText(const std::string& text)
{
    // A SHA-256 in hex has 64 digits; upper-case ones are refused.
    if (text.size() != 64)
        return false;
    for (const char c : text)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

}  // namespace

bool CSignedFileList::read(const std::string& listBytes, std::size_t maxEntries, std::string& error)
{
    // Earlier results go first, and the new ones are complete only if the method returns true.
    m_entries.clear();
    const std::string header = std::string("[") + kSectionName + "]";
    bool inside = false;
    bool seen = false;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < listBytes.size())
    {
        std::size_t end = listBytes.find('\n', start);
        if (end == std::string::npos)
            end = listBytes.size();
        const std::string line = trim(listBytes.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[')
        {
            // Only the first header counts, as for the other sections of the list.
            inside = !seen && line == header;
            // Once the section has been seen, a second header of the same name turns reading off
            // like any other header.
            seen = seen || inside;
            continue;
        }
        if (!inside)
            continue;
        const std::size_t equals = line.find('=');
        const std::string name = equals == std::string::npos ? std::string() : trim(line.substr(0, equals));
        const std::string value = equals == std::string::npos ? std::string() : trim(line.substr(equals + 1));
        // In "<hash> 1200 755" the spaces are at 64 and 69, giving size 1200 and octal mode 755. A
        // doubled space leaves an empty number and a fourth field puts a space into the mode, so
        // both are refused.
        const std::size_t first = value.find(' ');
        const std::size_t second = first == std::string::npos ? first : value.find(' ', first + 1);
        Entry entry;
        std::uint64_t mode = 0;
        // The test for the second space must precede the substr calls, which rely on both
        // positions being found.
        if (name.empty() || second == std::string::npos || !isHashText(value.substr(0, first)) ||
            !parseUnsigned(value.substr(first + 1, second - first - 1), 10, kMaxFileBytes, entry.size) ||
            !parseUnsigned(value.substr(second + 1), 8, 07777, mode))
        {
            error = "malformed line " + std::to_string(lineNumber) + " of the signed files";
            return false;
        }
        entry.sha256 = value.substr(0, first);
        // Permission bits alone: no set-id bits come with a download, and nothing writable by others.
        entry.mode = static_cast<unsigned>(mode) & 0755;
        // Exactly maxEntries entries are accepted; the next one fails, even if it is a repeat.
        if (m_entries.size() >= maxEntries)
        {
            error = "more than " + std::to_string(maxEntries) + " signed files";
            return false;
        }
        if (!m_entries.emplace(name, entry).second)
        {
            error = "line " + std::to_string(lineNumber) + " repeats a signed file";
            return false;
        }
    }
    return true;
}

const CSignedFileList::Entry* CSignedFileList::find(const std::string& section, const std::string& name) const
{
    const auto found = m_entries.find(key(section, name));
    // The pointer leads into the map, so it is valid only until the next read clears it.
    return found == m_entries.end() ? nullptr : &found->second;
}

}  // namespace Poker::cc

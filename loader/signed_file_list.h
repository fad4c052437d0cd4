#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Poker::cc
{

// The "[Files]" section of a signed version list: for every file of the update, its SHA-256,
// size and permission bits. Lines read "<section>/<name>=<sha-256 hex> <size> <mode octal>", the
// name with "/" between folders ("Content/skins/base/res.xml=9f86...08 1042 644"). Read from the
// bytes whose signature has been checked, so nothing else in the list can change what is
// installed. Used by `CLoadThread` and `CUpdateInstaller`.
class CSignedFileList
{
public:
    struct Entry
    {
        std::string sha256;  // 64 lower-case hex digits
        std::uint64_t size = 0;
        unsigned mode = 0644;  // the permission bits alone
    };

    static constexpr const char* kSectionName = "Files";
    // Sizes above this are no file of an update.
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t(1) << 40;

    // Reads the section from the list's bytes; false (with `error` saying which line) for a
    // malformed line, a repeated key, more than maxEntries entries.
    bool read(const std::string& listBytes, std::size_t maxEntries, std::string& error);

    // The entry of a file of a section ("Content", "App" ...), its name with "/" between folders.
    const Entry* find(const std::string& section, const std::string& name) const;
    std::size_t size() const { return m_entries.size(); }

    static std::string key(const std::string& section, const std::string& name)
    {
        return section + "/" + name;
    }

private:
    std::map<std::string, Entry> m_entries;
};

}  // namespace Poker::cc

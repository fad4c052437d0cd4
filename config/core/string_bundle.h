#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "base/critical_section.h"
#include "base/str_format.h"
#include "base/string_utf8.h"

struct CStringBundleHolder;

// The localised texts of the program by key, read from a UTF-8 "strings.txt" of lines
// "key:=value". One file may carry several languages: "title.de" is the German variant of
// "title", and look-ups with a language code try the variant first. The bundle has no lock of
// its own; it is used through a CStringBundleHolder (the global one or a skins manager's).
class CStringBundle
{
public:
    CStringBundle();

    void clear();
    std::size_t size() const noexcept { return m_entries.size(); }
    bool empty() const noexcept { return m_entries.empty(); }

    // Replaces the content by the file's entries. The file errors of the base library
    // (EOSError "Open file '<path>'", "EOF check", "Read from file") reach the caller; the
    // bundle is then empty.
    void load(const zad::base::CStringUtf8& path);
    // Clears the bundle and reads the lines in order; line 0 may start with a byte-order mark.
    // A line that is not UTF-8 is skipped and reported with its number (from 0).
    void parse(const std::vector<zad::base::CStringUtf8>& lines);
    // Stores the unescaped value under the key unless the key is already held (the first
    // definition wins). An escape of a non-ASCII character raises EUtf8EncodingException.
    void addEntry(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& rawValue);

    // The text of key + "." + subKey (when subKey is not empty), else of key, else key itself.
    // The result refers into the bundle or to the argument: copy it before the lock goes.
    const zad::base::CStringUtf8& getText(const zad::base::CStringUtf8& key,
                                          const zad::base::CStringUtf8& subKey = zad::base::CStringUtf8()) const;
    // The held text of getText's first key found, or null when neither is held (one look-up
    // where hasText followed by getText takes two). Valid while the lock is held.
    const zad::base::CStringUtf8* findText(const zad::base::CStringUtf8& key,
                                           const zad::base::CStringUtf8& subKey = zad::base::CStringUtf8()) const;
    // Whether one of the two keys of getText is held.
    bool hasText(const zad::base::CStringUtf8& key,
                 const zad::base::CStringUtf8& subKey = zad::base::CStringUtf8()) const;

    // The process-wide holder, created on first use (safe against concurrent first calls).
    static CStringBundleHolder& globalInstance();
    // A copy of the global text of the key in the global language, under the holder's lock. A key
    // the bundle does not hold gives itself, and the missing-text observer is told.
    static zad::base::CStringUtf8 getGlobalText(const zad::base::CStringUtf8& key);
    // Told of every key getGlobalText did not find, outside the bundle's lock and on the caller's
    // thread; the skin layer installs one that records the skin's gaps. Null: nobody is told.
    using MissingTextObserver = void (*)(const zad::base::CStringUtf8& key);
    static void setMissingTextObserver(MissingTextObserver observer);
    // The global text with every "%1" replaced by `arg` (appended unchecked; null is empty).
    static zad::base::CStringUtf8 globalTextWithArg(const zad::base::CStringUtf8& key, const char* arg);
    // The global text with its placeholders "%1" to "%5" filled as strFormat does; arguments are
    // texts (CStringUtf8) or numbers (int, unsigned).
    template <typename... Args>
    static zad::base::CStringUtf8 getGlobalTextWithArgs(const zad::base::CStringUtf8& key, const Args&... args)
    {
        return zad::base::strFormat<Args...>(getGlobalText(key), args...);
    }

private:
    std::unordered_map<zad::base::CStringUtf8, zad::base::CStringUtf8> m_entries;
};

// A bundle with its lock and its language code. Loads, look-ups and language changes hold the
// lock for their whole duration, so a reload under the lock is never seen half done.
struct CStringBundleHolder
{
    zad::base::CCriticalSection lock;
    // The language code ("en"); empty until the application or a skins manager sets it.
    zad::base::CStringUtf8 suffix;
    CStringBundle bundle;
};

// Look-ups in the global holder with its language code.
bool hasString(const zad::base::CStringUtf8& key);
// The global text with "%1" replaced by arg; "%x" gives "x" and a final "%" is dropped.
zad::base::CStringUtf8 getStringWithArg(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& arg);
// A copy of the global language code (callers read an empty code as "en").
zad::base::CStringUtf8 getLanguageCode();

/*
 * Keeps players' options and notification choices by login, in memory and in a text file of
 * tab-separated lines. The constructor loads the file, lookups and changes then work on the maps
 * alone, and save writes the maps out whole. Escaping ties the two directions together: save
 * escapes a field before joining, load splits at tabs before unescaping, so a tab inside a value
 * cannot be taken for a separator.
 */
#include "devtools/local_room/kept_player_options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "devtools/local_room/room_log.h"

namespace zad::localroom
{

namespace
{

// A field of a line: tab, line feed, carriage return and '%' written as "%XX".
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        if (c == '\t' || c == '\n' || c == '\r' || c == '%')
        {
            // Room for '%', two hex digits and the closing zero; a tab becomes "%09" and a percent
            // sign "%25".
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        }
        else
            out += c;
    }
    return out;
}

// False for a malformed escape.
bool unescaped(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out += text[i];
            continue;
        }
        unsigned code = 0;
        const char* from = text.data() + i + 1;
        // Cut at the end of the text, so a '%' among the last two characters gives a short range,
        // not a read past the end.
        const char* to = text.data() + std::min(text.size(), i + 3);
        const std::from_chars_result read = std::from_chars(from, to, code, 16);
        // Exactly two hex digits have to be read: "%4" fails on length, "%4G" because reading
        // stops at the G.
        if (to - from != 2 || read.ptr != to || read.ec != std::errc())
            return false;
        out += static_cast<char>(code);
        // Skips the two digits; the loop's own step passes the '%'.
        i += 2;
    }
    return true;
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;)
    {
        // Empty fields are kept, so a line ending in a tab has an empty last field. That is how an
        // option with an empty value still reads as four fields.
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos)
            return fields;
        from = tab + 1;
    }
}

}  // namespace

CKeptPlayerOptions::CKeptPlayerOptions(std::string folder) : m_folder(std::move(folder))
{
    load();
}

const CKeptPlayerOptions::NotificationChoice* CKeptPlayerOptions::notificationChoice(const std::string& login) const
{
    // Null means no choice is kept for the login. Otherwise the pointer leads to the kept entry
    // itself, not to a copy.
    const auto found = m_choices.find(login);
    return found != m_choices.end() ? &found->second : nullptr;
}

void CKeptPlayerOptions::setNotificationChoice(const std::string& login, const NotificationChoice& choice)
{
    // Replaces the login's earlier choice in memory; the file changes only with save.
    m_choices[login] = choice;
}

void CKeptPlayerOptions::load()
{
    if (m_folder.empty())
        return;
    const std::string path = m_folder + "/" + kFileName;
    // Opened at its end so that tellg gives the size before anything is read; seekg goes back to
    // the start afterwards. A file that cannot be opened leaves the maps empty without a log line.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes)
    {
        roomLog("keeps no player options: " + path + " is too large");
        return;
    }
    in.seekg(0);
    std::string line;
    std::size_t skipped = 0;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields = fieldsOf(line);
        std::vector<std::string> values(fields.size());
        bool readable = true;
        for (std::size_t i = 0; i < fields.size() && readable; ++i)
            readable = unescaped(fields[i], values[i]);
        // An empty value is accepted, an empty login or key is not. When a login and key appear
        // twice, the later line wins.
        if (readable && values.size() == 4 && values[0] == "option" && !values[1].empty() && !values[2].empty())
            m_options[values[1]][values[2]] = values[3];
        else if (readable && values.size() == 5 && values[0] == "notify" && !values[1].empty())
            m_choices[values[1]] = NotificationChoice{values[2], values[3] == "1", values[4] == "1"};
        else if (!line.empty())
            ++skipped;
    }
    if (skipped != 0)
        roomLog("skipped " + std::to_string(skipped) + " unreadable lines of " + path);
}

bool CKeptPlayerOptions::save() const
{
    // With no folder there is nothing to write, and that counts as success.
    if (m_folder.empty())
        return true;
    std::ostringstream text;
    // An empty login is given an empty map to walk, so its options are not written; load would
    // refuse such lines.
    for (const auto& [login, options] : m_options)
        for (const auto& [key, value] : login.empty() ? decltype(m_options)::mapped_type() : options)
            text << "option\t" << escaped(login) << '\t' << escaped(key) << '\t' << escaped(value) << '\n';
    for (const auto& [login, choice] : m_choices)
        text << "notify\t" << escaped(login) << '\t' << escaped(choice.language) << '\t' << (choice.info ? "1" : "0")
             << '\t' << (choice.system ? "1" : "0") << '\n';
    const std::string path = m_folder + "/" + kFileName;
    // Written beside the real file first, so a failed write leaves the earlier file as it was.
    const std::string fresh = path + ".new";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text.str();
        // Output is buffered, so a write error may show only at the flush; without this check a
        // cut-off file could replace the good one.
        if (!out.flush())
        {
            roomLog("cannot write " + fresh);
            return false;
        }
    }
    if (std::rename(fresh.c_str(), path.c_str()) != 0)
    {
        roomLog("cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace zad::localroom

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace zad::test
{

// The program's own folders among the real user's per-user folders (the client's organisation and
// application names, app/core_simple_app_manager.h, under the XDG defaults of HOME, which the
// test main's own folders leave untouched): every test writes to folders of its own, so whatever
// appears, changes or goes there while a case runs fails that case, naming the path. Made before
// the test main points the XDG variables at its own folders.
class UserFolderGuard : public testing::EmptyTestEventListener
{
public:
    UserFolderGuard()
    {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0')
            return;
        for (const char* root : {"/.config/", "/.local/share/", "/.cache/"})
            for (const char* name : {"VantorPoker", "Vantor Poker"})
                m_watched.push_back(std::string(home) + root + name);
        m_seen = look();
    }

    // What changed since the last look ("" when nothing did), and looks again.
    std::string changes()
    {
        Listing now = look();
        std::string text;
        int named = 0;
        const auto name = [&](const char* what, const std::string& path) {
            if (named++ < kNamed)
                text += std::string(text.empty() ? "" : ", ") + what + " " + path;
        };
        for (const auto& [path, stamp] : now)
        {
            const auto before = m_seen.find(path);
            if (before == m_seen.end())
                name("made", path);
            else if (before->second != stamp)
                name("changed", path);
        }
        for (const auto& entry : m_seen)
            if (now.count(entry.first) == 0)
                name("removed", entry.first);
        if (named > kNamed)
            text += " and " + std::to_string(named - kNamed) + " more";
        m_seen = std::move(now);
        return text;
    }

private:
    // Each entry's modification time and size, by path; at most kEntries of them.
    using Listing = std::map<std::string, std::pair<std::int64_t, std::uintmax_t>>;

    Listing look() const
    {
        Listing listing;
        for (const std::string& folder : m_watched)
        {
            std::error_code error;
            if (!std::filesystem::exists(folder, error))
                continue;
            listing[folder] = stampOf(folder);
            auto it = std::filesystem::recursive_directory_iterator(
                folder, std::filesystem::directory_options::skip_permission_denied, error);
            for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            {
                if (listing.size() >= kEntries)
                    return listing;
                listing[it->path().string()] = stampOf(it->path());
            }
        }
        return listing;
    }

    static std::pair<std::int64_t, std::uintmax_t> stampOf(const std::filesystem::path& path)
    {
        std::error_code error;
        const auto time = std::filesystem::last_write_time(path, error);
        const std::int64_t ticks = error ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
        const std::uintmax_t size = std::filesystem::is_regular_file(path, error) ? std::filesystem::file_size(path, error) : 0;
        return {ticks, error ? 0 : size};
    }

    // Between cases others may write there (a client the developer runs): only a case's own time counts.
    void OnTestStart(const testing::TestInfo&) override { m_seen = look(); }
    void OnTestEnd(const testing::TestInfo&) override
    {
        const std::string changed = changes();
        if (!changed.empty())
            ADD_FAILURE() << "The case wrote to the user's own folders, not to its own: " << changed;
    }

    static constexpr std::size_t kEntries = 10000;
    static constexpr int kNamed = 3;
    std::vector<std::string> m_watched;
    Listing m_seen;
};

}  // namespace zad::test

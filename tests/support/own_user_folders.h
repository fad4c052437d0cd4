#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace zad::test
{

// The per-user folders of this program alone (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME under
// one temporary folder), unless the caller chose them: whatever a test writes where no fixture of
// its own stands (Qt's settings store once a fixture has pointed it back at the default, the web
// engine's profile, key files) stays out of the user's folders, and programs that CTest runs side by
// side (the parts of one program among them) never share such a file. Gone when the program ends.
// Made before the application object, whose first use of a folder fixes it for the process.
class OwnUserFolders
{
public:
    OwnUserFolders()
    {
        const auto chosen = [](const char* name) { return std::getenv(name) != nullptr; };
        // A program a test starts (the watchdog's child) takes its parent's.
        if (chosen("XDG_CONFIG_HOME") && chosen("XDG_DATA_HOME") && chosen("XDG_CACHE_HOME"))
            return;
        char pattern[] = "/tmp/zad-test-home.XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return;
        m_folder = pattern;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        {
            const std::string path = m_folder + "/" + name;
            std::error_code error;
            std::filesystem::create_directories(path, error);
            setenv(name, path.c_str(), 0);
        }
    }
    ~OwnUserFolders()
    {
        if (m_folder.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    OwnUserFolders(const OwnUserFolders&) = delete;
    OwnUserFolders& operator=(const OwnUserFolders&) = delete;

private:
    std::string m_folder;
};

}  // namespace zad::test

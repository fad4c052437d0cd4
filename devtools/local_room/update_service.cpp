#include "devtools/local_room/update_service.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/support/http_server.h"
#include "tests/support/update_tree.h"

namespace zad::localroom
{

namespace fs = std::filesystem;

namespace
{

std::string readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

unsigned modeOf(const fs::path& path)
{
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0644;
}

// The list's names part folders with "\", as the update service of the product does.
std::string listName(const fs::path& relative)
{
    std::string name = relative.generic_string();
    for (char& c : name)
    {
        if (c == '/')
            c = '\\';
    }
    return name;
}

}  // namespace

CUpdateService::CUpdateService(const std::string& installationFolder, const std::string& keyFile,
                               const std::string& serverPem)
    : m_tree(std::make_unique<zad::test::UpdateTree>(keyFile)),
      m_server(std::make_unique<zad::test::HttpServer>(zad::test::HttpAnswer::respond(404, ""),
                                                       zad::test::HttpTls{serverPem}))
{
    const fs::path root(installationFolder);
    const fs::path content = root / "content";
    m_tree->setText("Update-Linux", "URL", address());
    m_tree->setVersion("Version", "Major", 1);
    // One above the serial of the content shipped with the programs (scripts/run-with-room.sh):
    // the list is newer than what is installed, never older.
    m_tree->setVersion("Version", "Serial", 2);
    if (fs::is_directory(content))
    {
        for (const auto& entry : fs::recursive_directory_iterator(content))
        {
            if (!entry.is_regular_file())
                continue;
            const fs::path relative = fs::relative(entry.path(), content);
            // The list itself is the service's own.
            if (relative == "Loader.ini")
                continue;
            m_tree->addFile("Content", listName(relative), 1, readWhole(entry.path()), modeOf(entry.path()));
        }
    }
    for (const auto& entry : fs::directory_iterator(root))
    {
        if (entry.is_regular_file())
            m_tree->addFile("App", entry.path().filename().string(), 1, readWhole(entry.path()), modeOf(entry.path()));
    }
    m_tree->addZip("App", "extras.zip", 1,
                   {{"extras/README.txt", "Installed by the loader from the local room's update service.\n"}});
    m_tree->serve(*m_server);
}

CUpdateService::~CUpdateService() = default;

unsigned short CUpdateService::port() const
{
    return m_server->port();
}

std::string CUpdateService::address() const
{
    return m_server->url("/");
}

}  // namespace zad::localroom

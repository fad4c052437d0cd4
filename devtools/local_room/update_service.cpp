#include "devtools/local_room/update_service.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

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

std::string sha256Hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot compute a digest");
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0F];
    }
    return text;
}

struct ServedFile
{
    std::string section;
    std::string name;
    std::string bytes;
    unsigned mode = 0644;
};

// The serial for files of this digest: the kept one when they are the same, the next one when
// they changed (or the first, when nothing is kept or the record is not ours); the record is
// rewritten whole.
int nextSerial(const fs::path& record, const std::string& digest)
{
    int kept = 0;
    std::string keptDigest;
    {
        std::ifstream in(record);
        std::string line;
        // One short line: anything longer is no record of ours.
        if (in && std::getline(in, line) && line.size() < 256)
        {
            std::istringstream fields(line);
            long long number = 0;
            if (fields >> number >> keptDigest && number >= CUpdateService::kFirstSerial &&
                number < std::numeric_limits<int>::max())
                kept = static_cast<int>(number);
        }
    }
    const int serial = kept == 0 ? CUpdateService::kFirstSerial : keptDigest == digest ? kept : kept + 1;
    const fs::path temporary = record.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << serial << " " << digest << "\n";
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, record);
    return serial;
}

}  // namespace

CUpdateService::CUpdateService(const std::string& installationFolder, const std::string& keyFile,
                               const std::string& serverPem, const std::string& dataFolder)
    : m_tree(std::make_unique<zad::test::UpdateTree>(keyFile)),
      m_server(std::make_unique<zad::test::HttpServer>(zad::test::HttpAnswer::respond(404, ""),
                                                       zad::test::HttpTls{serverPem}))
{
    const fs::path root(installationFolder);
    const fs::path content = root / "content";
    std::vector<ServedFile> files;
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
            files.push_back(
                ServedFile{"Content", listName(relative), readWhole(entry.path()), modeOf(entry.path())});
        }
    }
    for (const auto& entry : fs::directory_iterator(root))
    {
        if (entry.is_regular_file())
            files.push_back(ServedFile{"App", entry.path().filename().string(), readWhole(entry.path()),
                                       modeOf(entry.path())});
    }
    // The folder is walked in no fixed order: the digest goes over the files sorted by name.
    std::sort(files.begin(), files.end(),
              [](const ServedFile& a, const ServedFile& b)
              { return std::tie(a.section, a.name) < std::tie(b.section, b.name); });
    std::string summary;
    for (const ServedFile& file : files)
        summary += file.section + "/" + file.name + " " + std::to_string(file.mode) + " " +
                   sha256Hex(file.bytes) + "\n";
    m_serial = nextSerial(fs::path(dataFolder) / kSerialFile, sha256Hex(summary));

    m_tree->setText("Update-Linux", "URL", address());
    m_tree->setVersion("Version", "Major", 1);
    m_tree->setVersion("Version", "Serial", m_serial);
    // Every file carries the serial: an installation that kept an older list fetches each again.
    for (const ServedFile& file : files)
        m_tree->addFile(file.section, file.name, m_serial, file.bytes, file.mode);
    m_tree->addZip(
        "App", "extras.zip", m_serial,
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

#pragma once

#include <memory>
#include <string>

namespace zad::test
{
class HttpServer;
class UpdateTree;
}  // namespace zad::test

namespace zad::localroom
{

// The room's update service for the loader: over TLS on 127.0.0.1, the version list of an
// installation folder signed with the build's throwaway update key, and its files. The list
// names every file under "content/" (section "Content"), the programs beside it (section "App")
// and one zip package ("extras.zip", unpacked by the loader into "extras/"); it keeps the update
// address under "Update-Linux/URL", so the installed list leads the next start back here.
// The list's "Serial" of "Version" (and every file's number) grows with each change of what it
// serves: the room keeps the last serial and a digest of the files in "update-serial" of its data
// folder, so an installation that kept its list takes the next one, and refuses a list older
// than it (a room that starts over serves 2 again).
class CUpdateService
{
public:
    // The serial of a room that has served nothing yet: one above the content shipped with the
    // programs (scripts/run-with-room.sh installs that with 1).
    static constexpr int kFirstSerial = 2;
    static constexpr const char* kSerialFile = "update-serial";

    // Throws std::runtime_error when the key does not load or the folder cannot be read. The
    // serial is kept in dataFolder (ending in "/" or not).
    CUpdateService(const std::string& installationFolder, const std::string& keyFile,
                   const std::string& serverPem, const std::string& dataFolder);
    ~CUpdateService();
    CUpdateService(const CUpdateService&) = delete;
    CUpdateService& operator=(const CUpdateService&) = delete;

    unsigned short port() const;
    // "https://127.0.0.1:<port>/".
    std::string address() const;
    // The list's serial.
    int serial() const { return m_serial; }

private:
    std::unique_ptr<zad::test::UpdateTree> m_tree;
    std::unique_ptr<zad::test::HttpServer> m_server;
    int m_serial = kFirstSerial;
};

}  // namespace zad::localroom

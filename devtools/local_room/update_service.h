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
class CUpdateService
{
public:
    // Throws std::runtime_error when the key does not load or the folder cannot be read.
    CUpdateService(const std::string& installationFolder, const std::string& keyFile, const std::string& serverPem);
    ~CUpdateService();
    CUpdateService(const CUpdateService&) = delete;
    CUpdateService& operator=(const CUpdateService&) = delete;

    unsigned short port() const;
    // "https://127.0.0.1:<port>/".
    std::string address() const;

private:
    std::unique_ptr<zad::test::UpdateTree> m_tree;
    std::unique_ptr<zad::test::HttpServer> m_server;
};

}  // namespace zad::localroom

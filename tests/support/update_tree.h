#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

namespace zad::test
{

class HttpServer;

// An update service's tree for tests and the local room: a version list ("Loader.ini") with its
// "[Files]" section (SHA-256, size and mode per file), signed with an Ed25519 key pair made when
// the tree is (no key is kept anywhere), the files themselves and zip packages written with
// minizip. `serve` puts it all on an HttpServer under the paths the loader asks for:
// "/content/Loader.ini", "/content/Loader.ini.sig", "/content/<name>" for "Content" and
// "/<name>" for the other sections (a "\" of a name as "/").
class UpdateTree
{
public:
    UpdateTree();
    // Signs with the Ed25519 private key of that PEM file (the build's throwaway update key);
    // throws std::runtime_error when it does not load.
    explicit UpdateTree(const std::string& privateKeyPemFile);
    ~UpdateTree();
    UpdateTree(const UpdateTree&) = delete;
    UpdateTree& operator=(const UpdateTree&) = delete;

    // The raw 32-byte public key the list verifies under.
    std::string publicKey() const;

    // A line of a version section; the list's "Serial" of "Version" is 1 unless set here.
    void setVersion(const std::string& section, const std::string& key, int value);
    // A line "key=text" in a section of its own before the version sections (the settings the
    // installed list carries, such as the update address).
    void setText(const std::string& section, const std::string& key, const std::string& text);
    void addFile(const std::string& section, const std::string& name, int number, const std::string& bytes,
                 unsigned mode = 0644);
    // A zip package of (entry name, bytes) pairs, stored or deflated.
    void addZip(const std::string& section, const std::string& name, int number,
                const std::vector<std::pair<std::string, std::string>>& entries);
    // A list entry without a file or a signed line (a name the tests make hostile).
    void addUnsignedEntry(const std::string& section, const std::string& name, int number);
    // Replaces the bytes served for a file, its signed hash and size unchanged.
    void tamper(const std::string& section, const std::string& name, const std::string& bytes);

    // The version list's bytes and their signature (64 raw bytes).
    std::string list() const;
    std::string sign(const std::string& bytes) const;
    const std::string& bytes(const std::string& section, const std::string& name) const;
    // The path a file is served under.
    static std::string urlPath(const std::string& section, const std::string& name);
    // The zip of (entry name, bytes) pairs as minizip writes it.
    static std::string zip(const std::vector<std::pair<std::string, std::string>>& entries);

    // Routes for the list, its signature and every file, answering 200 at once.
    void serve(HttpServer& server) const;

private:
    struct File
    {
        std::string section;
        std::string name;
        int number = 0;
        std::string signedBytes;
        std::string servedBytes;
        unsigned mode = 0644;
        bool isSigned = true;
    };

    EVP_PKEY* m_key = nullptr;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>> m_versions;
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> m_texts;
    std::vector<File> m_files;
};

}  // namespace zad::test

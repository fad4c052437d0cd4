/*
 * Builds a signed update tree in memory and publishes it on a test HTTP server. The add and set
 * calls only collect entries, in order; list turns them into the text of the version list when
 * asked. Each file holds two copies of its bytes, one that the list's hash and size describe and
 * one that is served, so tamper can make them disagree while the signature over the list still
 * holds. serve ties it together: it builds the list once, signs that text and adds a route for
 * each signed file.
 */
#include "tests/support/update_tree.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include "tests/support/http_server.h"

namespace zad::test
{
namespace
{

std::string sha256Hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        // High half first: a byte 0xA7 becomes "a7", and the 32-byte digest becomes 64 lowercase
        // digits.
        out.push_back(kDigits[digest[i] >> 4]);
        out.push_back(kDigits[digest[i] & 0x0F]);
    }
    return out;
}

std::string slashed(std::string name)
{
    for (char& c : name)
    {
        if (c == '\\')
            c = '/';
    }
    return name;
}

// The sections that get version lines for files, in list order. A signed file added under another
// section appears only in "[Files]".
const char* const kFileSections[] = {"Content", "App", "App-Linux"};

}  // namespace

UpdateTree::UpdateTree()
{
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context == nullptr || EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_keygen(context, &m_key) != 1)
    {
        EVP_PKEY_CTX_free(context);
        throw std::runtime_error("UpdateTree: cannot make an Ed25519 key");
    }
    EVP_PKEY_CTX_free(context);
}

UpdateTree::UpdateTree(const std::string& privateKeyPemFile)
{
    std::FILE* file = std::fopen(privateKeyPemFile.c_str(), "r");
    if (file != nullptr)
    {
        m_key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
        std::fclose(file);
    }
    if (m_key == nullptr || EVP_PKEY_id(m_key) != EVP_PKEY_ED25519)
    {
        // A constructor that throws gets no destructor call, so a key of the wrong type has to be
        // freed here. Freeing null is harmless.
        EVP_PKEY_free(m_key);
        throw std::runtime_error("UpdateTree: no Ed25519 key in " + privateKeyPemFile);
    }
}

UpdateTree::~UpdateTree()
{
    EVP_PKEY_free(m_key);
}

std::string UpdateTree::publicKey() const
{
    unsigned char key[32];
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    std::size_t length = sizeof key;
    EVP_PKEY_get_raw_public_key(m_key, key, &length);
    return std::string(reinterpret_cast<const char*>(key), length);
}

// Groups keys by section, keeping sections in the order of their first use. Setting a key twice
// does not replace it: both lines appear in the list.
void UpdateTree::setVersion(const std::string& section, const std::string& key, int value)
{
    for (auto& [name, entries] : m_versions)
    {
        if (name == section)
        {
            entries.emplace_back(key, value);
            return;
        }
    }
    m_versions.push_back({section, {{key, value}}});
}

// Each call writes its own section header, even when the section was used before.
void UpdateTree::setText(const std::string& section, const std::string& key, const std::string& text)
{
    m_texts.push_back({section, {key, text}});
}

void UpdateTree::addFile(const std::string& section, const std::string& name, int number,
                         const std::string& bytes, unsigned mode)
{
    // Signed and served bytes start out equal; only tamper makes them differ.
    m_files.push_back(File{section, name, number, bytes, bytes, mode, true});
}

void UpdateTree::addZip(const std::string& section, const std::string& name, int number,
                        const std::vector<std::pair<std::string, std::string>>& entries)
{
    addFile(section, name, number, zip(entries));
}

void UpdateTree::addUnsignedEntry(const std::string& section, const std::string& name, int number)
{
    // With isSigned false the name gets a version line, but no "[Files]" line and no route.
    m_files.push_back(File{section, name, number, std::string(), std::string(), 0644, false});
}

// Changes every entry with this section and name, and does nothing when there is none, so it has
// to come after addFile or addZip. Routes follow the new bytes when serve is called afterwards.
void UpdateTree::tamper(const std::string& section, const std::string& name, const std::string& bytes)
{
    for (File& file : m_files)
    {
        if (file.section == section && file.name == name)
            file.servedBytes = bytes;
    }
}

std::string UpdateTree::list() const
{
    std::ostringstream out;
    out << "; update list\n";
    for (const auto& [section, line] : m_texts)
        out << "[" << section << "]\n" << line.first << "=" << line.second << "\n";
    // Every list carries a serial, as the product's service's lists do: 1 unless a test sets one.
    bool hasSerial = false;
    bool hasVersion = false;
    for (const auto& [section, entries] : m_versions)
    {
        if (section != "Version")
            continue;
        hasVersion = true;
        for (const auto& entry : entries) hasSerial = hasSerial || entry.first == "Serial";
    }
    // Three cases give a serial: no "Version" section gets a whole one here, a section without
    // "Serial" gets the line added at its end below, and one that sets it is left as it is.
    if (!hasVersion)
        out << "[Version]\nSerial=1\n";
    for (const auto& [section, entries] : m_versions)
    {
        out << "[" << section << "]\n";
        for (const auto& [key, value] : entries) out << key << "=" << value << "\n";
        if (section == "Version" && !hasSerial)
            out << "Serial=1\n";
    }
    for (const char* section : kFileSections)
    {
        out << "[" << section << "]\n";
        // The list names itself as content, so this line is there even in a tree without files.
        if (std::string(section) == "Content")
            out << "Loader.ini=1\n";
        for (const File& file : m_files)
        {
            // The name is written as given, backslashes included; only the "[Files]" lines and the
            // URLs use slashes.
            if (file.section == section)
                out << file.name << "=" << file.number << "\n";
        }
    }
    out << "[Files]\n";
    for (const File& file : m_files)
    {
        if (!file.isSigned)
            continue;
        char mode[8];
        // The mode is written in octal without a leading zero, so 0644 becomes "644". A five-byte
        // file "maps\a.dat" in "Content" gives "Content/maps/a.dat=", its hash, then " 5 644".
        std::snprintf(mode, sizeof mode, "%o", file.mode);
        out << file.section << "/" << slashed(file.name) << "=" << sha256Hex(file.signedBytes) << " "
            << file.signedBytes.size() << " " << mode << "\n";
    }
    return out.str();
}

std::string UpdateTree::sign(const std::string& bytes) const
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char signature[64];
    std::size_t length = sizeof signature;
    // Ed25519 hashes internally, so the digest argument must be null and the message has to be
    // signed in one call rather than fed in pieces.
    const bool good = context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key) == 1 &&
                      EVP_DigestSign(context, signature, &length,
                                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
    EVP_MD_CTX_free(context);
    if (!good)
        throw std::runtime_error("UpdateTree: cannot sign");
    return std::string(reinterpret_cast<const char*>(signature), length);
}

// Gives the signed bytes even after tamper. The reference points into m_files, so adding another
// entry can invalidate it.
const std::string& UpdateTree::bytes(const std::string& section, const std::string& name) const
{
    for (const File& file : m_files)
    {
        if (file.section == section && file.name == name)
            return file.signedBytes;
    }
    throw std::runtime_error("UpdateTree: no file " + section + "/" + name);
}

// "maps\a.dat" becomes "/content/maps/a.dat" in "Content" and "/maps/a.dat" elsewhere. The other
// sections share the root, so equal names in "App" and "App-Linux" get the same path.
std::string UpdateTree::urlPath(const std::string& section, const std::string& name)
{
    return (section == "Content" ? "/content/" : "/") + slashed(name);
}

std::string UpdateTree::zip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    char path[] = "/tmp/update_tree_XXXXXX";
    // minizip opens archives by path, so mkstemp only reserves a unique name; its descriptor is
    // closed and minizip writes the file anew.
    const int fd = ::mkstemp(path);
    if (fd < 0)
        throw std::runtime_error("UpdateTree: no temporary file");
    ::close(fd);
    zipFile archive = zipOpen64(path, APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : entries)
    {
        // Zeroed info takes no time from the clock, so entry dates do not vary between runs.
        zip_fileinfo info = {};
        zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(archive);
    }
    // Closing writes the zip's central directory, so the file can be read back only after this.
    zipClose(archive, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::string result((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path);
    return result;
}

void UpdateTree::serve(HttpServer& server) const
{
    // Kept in one variable so that the signature covers exactly the bytes served. Entries added
    // later are not in this list until serve is called again.
    const std::string text = list();
    server.route("/content/Loader.ini", HttpAnswer::respond(200, text));
    server.route("/content/Loader.ini.sig", HttpAnswer::respond(200, sign(text)));
    for (const File& file : m_files)
    {
        if (file.isSigned)
            server.route(urlPath(file.section, file.name), HttpAnswer::respond(200, file.servedBytes));
    }
}

}  // namespace zad::test

/*
 * Locates the built test skin, makes private copies of its content folder and changes single XML
 * elements in them. A TestSkinCopy comes first; each edit then goes through editSkinElement, which
 * loads the file, walks to the element, applies the caller's change and saves the file. No
 * document is kept between edits, so each one starts from what the earlier ones saved.
 */
#include "tests/support/test_skin.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <tinyxml.h>

namespace zad::test
{

std::string testSkinContentPath()
{
    // An empty ZAD_TEST_DATA counts as unset; "/build/data" gives "/build/data/skin/content/".
    const char* data = std::getenv("ZAD_TEST_DATA");
    const std::string root = data != nullptr && *data != '\0' ? std::string(data) + "/skin" : ZAD_TEST_SKIN_DIR;
    return root + "/content/";
}

std::string testSkinManifestPath()
{
    return ZAD_TEST_SKIN_MANIFEST;
}

TestSkinCopy::TestSkinCopy()
{
    namespace fs = std::filesystem;
    // mkdtemp gives each copy a folder no other process or thread can be handed.
    std::string pattern = (fs::temp_directory_path() / "zad-skin-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with its own
    // ending null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder for the test skin");
    m_root = name.data();
    m_content = m_root + "/content/";
    std::error_code error;
    const std::string source = testSkinContentPath();
    fs::copy(source, m_content, fs::copy_options::recursive, error);
    if (error)
    {
        // The reason is taken first because remove_all reuses `error`. The folder is removed here
        // because a constructor that throws never reaches its destructor.
        const std::string reason = error.message();
        fs::remove_all(m_root, error);
        throw std::runtime_error("cannot copy the test skin from " + source + ": " + reason);
    }
}

TestSkinCopy::~TestSkinCopy()
{
    // With an error code the removal reports failure without throwing, which in a destructor would
    // end the program.
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
}

namespace
{

// Runs `edit` on the element at the path and writes the file back.
template <typename Edit>
void editSkinElement(const TestSkinCopy& copy, const std::string& file, const std::string& path, Edit edit)
{
    const std::string full = copy.contentPath() + file;
    TiXmlDocument document;
    if (!document.LoadFile(full.c_str()))
        throw std::runtime_error("cannot read the skin file " + full);
    TiXmlElement* element = document.RootElement();
    // "/mainlobby/stakes_tabs" skips the slash at 0, takes "mainlobby" up to 10, skips that slash
    // and takes the rest. A missing step makes `element` null and ends the walk.
    std::size_t start = 0;
    while (element != nullptr && start < path.size())
    {
        if (path[start] == '/')
        {
            ++start;
            continue;
        }
        const std::size_t end = path.find('/', start);
        const std::string step = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        element = element->FirstChildElement(step.c_str());
        start = end == std::string::npos ? path.size() : end;
    }
    // A path without steps, such as "/", stays at the root, which is refused like a missing
    // element.
    if (element == nullptr || element == document.RootElement())
        throw std::runtime_error("the skin file " + full + " has no element " + path);
    edit(*element);
    if (!document.SaveFile(full.c_str()))
        throw std::runtime_error("cannot write the skin file " + full);
}

}  // namespace

void dropSkinNode(const TestSkinCopy& copy, const std::string& file, const std::string& path)
{
    // RemoveChild deletes the element, so the reference must not be used afterwards.
    editSkinElement(copy, file, path, [](TiXmlElement& element) { element.Parent()->RemoveChild(&element); });
}

void setSkinAttribute(const TestSkinCopy& copy, const std::string& file, const std::string& path,
                      const std::string& name, const std::string& value)
{
    editSkinElement(copy, file, path,
                    [&](TiXmlElement& element) { element.SetAttribute(name.c_str(), value.c_str()); });
}

void copySkinNode(const TestSkinCopy& copy, const std::string& file, const std::string& path, const std::string& name)
{
    editSkinElement(copy, file, path,
                    [&](TiXmlElement& element)
                    {
                        // The copy takes attributes and children along; InsertAfterChild stores a
                        // clone, so the local one may go.
                        TiXmlElement variant(element);
                        variant.SetValue(name.c_str());
                        element.Parent()->InsertAfterChild(&element, variant);
                    });
}

void addSkinChildren(const TestSkinCopy& copy, const std::string& file, const std::string& path,
                     const std::string& xml)
{
    // The wrapper gives elements standing side by side the single root a document needs. Only
    // elements are carried over, as clones; loose text and comments between them are not.
    TiXmlDocument fragment;
    fragment.Parse(("<children>" + xml + "</children>").c_str());
    if (fragment.Error() || fragment.RootElement() == nullptr)
        throw std::runtime_error("the elements to add do not parse: " + xml);
    editSkinElement(copy, file, path,
                    [&](TiXmlElement& element)
                    {
                        for (const TiXmlElement* child = fragment.RootElement()->FirstChildElement(); child != nullptr;
                             child = child->NextSiblingElement())
                            element.InsertEndChild(*child);
                    });
}

}  // namespace zad::test

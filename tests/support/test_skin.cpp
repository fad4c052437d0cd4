#include "tests/support/test_skin.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace zad::test
{

std::string testSkinContentPath()
{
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
        fs::remove_all(m_root, error);
        throw std::runtime_error("cannot copy the test skin from " + source);
    }
}

TestSkinCopy::~TestSkinCopy()
{
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
}

}  // namespace zad::test

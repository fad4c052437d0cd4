#pragma once

#include <string>

namespace zad::test
{

// The test skin made at build time (tests/fixtures/skin, tests/support/test_skin.cmake):
//   content/strings.txt                 the global strings of the skin tests
//   content/skins/<category>/base       every category's default skin, with logo.png, preview.png
//   content/skins/client/dark           a second valid client skin; no_description, no_res,
//                                       broken_description and broken_res are the incomplete ones
//   content/skins/table/green, content/skins/card_back/red   second skins
//   content/client_backgrounds/{base,base_mobile}, content/table_backgrounds/base,
//   content/cards/back/base/minicard.png                     the shared folders
//   content/fonts/TestSans.ttf, TestSans-Bold.ttf, TestMono.ttf   free fonts for the font tests
// The tree is shared by every test program: a test that changes files works on a TestSkinCopy
// (dropSkinNode and setSkinAttribute below edit one element of it).

// The content folder of the build tree's skin, with a final "/" ($ZAD_TEST_DATA/skin/content/
// when that variable is set, else the build tree's folder).
std::string testSkinContentPath();

// The manifest the skin's pictures were made from.
std::string testSkinManifestPath();

// A fresh copy of the content folder in a temporary folder of its own, removed with the object.
// Copies made at the same time, in one program or several, never share a file.
class TestSkinCopy
{
public:
    TestSkinCopy();
    ~TestSkinCopy();
    TestSkinCopy(const TestSkinCopy&) = delete;
    TestSkinCopy& operator=(const TestSkinCopy&) = delete;

    // The copy's content folder, with a final "/".
    const std::string& contentPath() const noexcept { return m_content; }

private:
    std::string m_root;
    std::string m_content;
};

// Edits of one element of a skin description in a copy, so that a test can show what a skin
// without a node, or with another attribute value, does. `file` lies below the copy's content
// folder ("skins/client/base/res.xml"); `path` names the element by its steps from the root's
// children ("/mainlobby/stakes_tabs/medium", the first element of each name). Each throws
// std::runtime_error when the file does not parse or has no such element, so that a test never
// passes against the unchanged skin.
void dropSkinNode(const TestSkinCopy& copy, const std::string& file, const std::string& path);
void setSkinAttribute(const TestSkinCopy& copy, const std::string& file, const std::string& path,
                      const std::string& name, const std::string& value);
// Puts a copy of the element under the name `name` right after it (a variant of a node, as
// "/stake_controls_vertical" beside "/stake_controls").
void copySkinNode(const TestSkinCopy& copy, const std::string& file, const std::string& path, const std::string& name);
// Appends the elements of `xml` (one or more, side by side) to the element's children.
void addSkinChildren(const TestSkinCopy& copy, const std::string& file, const std::string& path,
                     const std::string& xml);

}  // namespace zad::test

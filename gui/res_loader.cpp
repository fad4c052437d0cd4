#include "gui/res_loader.h"

#include <QGuiApplication>
#include <QScreen>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <tinyxml.h>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/xml/xml_file_text.h"
#include "gui/res_data_provider.h"
#include "gui/skin_file_reads.h"
#include "gui/skin_gaps.h"
#include "scl/int_clamp.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlAttr;
using zad::base::xml::CXmlElem;

bool isValidSize(const Poker::scl::CSize& size)
{
    return size.width > 0 && size.height > 0;
}

// The non-empty steps of a node path.
std::vector<std::string_view> pathSteps(const CStringUtf8& path)
{
    std::vector<std::string_view> steps;
    const std::string_view text(path.c_str(), path.size());
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t slash = text.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
        if (end > start)
            steps.push_back(text.substr(start, end - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return steps;
}

// The path with step `index` renamed to its language variant; the selector stays.
CStringUtf8 variantPath(const std::vector<std::string_view>& steps, std::size_t index, const INLSTagProvider& tags)
{
    CStringUtf8 result;
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        result.appendAscii('/');
        const std::string_view step = steps[i];
        if (i != index)
        {
            result.append(step.data(), step.data() + step.size());
            continue;
        }
        const std::size_t bracket = std::min(step.find('['), step.size());
        result += tags.taggedName(CStringUtf8(step.data(), bracket));
        result.append(step.data() + bracket, step.data() + step.size());
    }
    return result;
}

CXmlAttr ownAttribute(const TiXmlElement* element, const char* name)
{
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        if (std::string_view(attribute->Name()) == name)
            return CXmlAttr(attribute);
    return CXmlAttr();
}

// The child `name` of the element or of its nearest ancestor that has one (a rule or a font given
// once on a dialog serves every element below it that has none of its own); null when none has.
CXmlElem resLoaderNearestChild(const CXmlElem& element, const CStringUtf8& name)
{
    CXmlElem found;
    for (CXmlElem at = element; found.isNull() && !at.isNull();)
    {
        found = at.findChild(name);
        const TiXmlNode* parent = at.node()->Parent();
        at = CXmlElem(parent != nullptr ? parent->ToElement() : nullptr);
    }
    return found;
}

// What a look-up from an element of the document is remembered by: the element's address and
// the name asked for.
std::string resLoaderMemoKey(const TiXmlElement* node, const CStringUtf8& name)
{
    std::string key(reinterpret_cast<const char*>(&node), sizeof node);
    key.append(name.c_str(), name.size());
    return key;
}

CSkinFileReads g_skinFileReads;

}  // namespace

CSkinFileReads skinFileReads()
{
    return g_skinFileReads;
}

void CResLoader::noteResourceFileRead()
{
    ++g_skinFileReads.resourceFilesRead;
}

double aspectRatioOf(std::int32_t type)
{
    switch (type)
    {
    case kAspect13x6: return 2.1653333333333333;
    case kAspect185x9: return 2.0555555555555554;
    case kAspect2x1: return 2.0;
    case kAspect16x9: return Poker::cc::isPhoneIdiom() ? 1.775 : 1.7777777777777777;
    case kAspect17x10: return 1.7;
    case kAspect5x3: return 1.6666666666666667;
    case kAspect16x10: return 1.6;
    case kAspect3x2: return 1.5;
    default: return 1.3333333333333333;
    }
}

const char* aspectTemplateOf(std::int32_t type)
{
    switch (type)
    {
    case kAspect13x6: return "13x6";
    case kAspect185x9: return "185x9";
    case kAspect2x1: return "2x1";
    case kAspect16x9: return "16x9";
    case kAspect17x10: return "17x10";
    case kAspect5x3: return "5x3";
    case kAspect16x10: return "16x10";
    case kAspect3x2: return "3x2";
    default: return "4x3";
    }
}

bool isRootedPath(const CStringUtf8& text)
{
    return !text.empty() && (text.c_str()[0] == '/' || text.c_str()[0] == '\\');
}

CInheritedAttributes::CInheritedAttributes(const CXmlElem& element)
{
    if (element.isNull())
        throw zad::base::xml::EXmlNullNode();
    const TiXmlElement* node = element.node();
    m_elements.push_back(node);
    const bool isFont = std::string_view(node->Value()) == "font";
    const TiXmlNode* parent = node->Parent();
    // The parent is skipped: its same-named child is the element itself or a sibling.
    for (const TiXmlNode* ancestor = parent ? parent->Parent() : nullptr; ancestor; ancestor = ancestor->Parent())
    {
        if (const TiXmlElement* same = ancestor->FirstChildElement(node->Value()))
            m_elements.push_back(same);
        if (!isFont)
            if (const TiXmlElement* font = ancestor->FirstChildElement("font"))
                m_elements.push_back(font);
    }
}

CXmlAttr CInheritedAttributes::find(const char* name) const
{
    for (const TiXmlElement* element : m_elements)
        if (CXmlAttr found = ownAttribute(element, name))
            return found;
    return CXmlAttr();
}

CXmlAttr findInheritedAttribute(const CXmlElem& element, const CStringUtf8& name)
{
    return CInheritedAttributes(element).find(name.c_str());
}

struct CResLoader::CPathMemo
{
    // The paths come from the code and the skin's own names and numbers (game letters, seat and
    // template ids); past this many the memo starts again rather than grow without end.
    static constexpr std::size_t kMaxPaths = 16384;
    std::unordered_map<std::string, const TiXmlElement*> found;
    // The nearest element holding a child of the name (the element's own child, else its nearest
    // ancestor's), by the element's address and the name, for elements of `document` alone; as
    // many at most. A rule or a font is asked for by every control, and most of them find it on
    // the dialog's node, whose many children would otherwise be searched once per control.
    const TiXmlDocument* document = nullptr;
    std::unordered_map<std::string, const TiXmlElement*> rules;
    // The fonts read for elements of `document`, by the font element's address and the font's
    // name: whether one was found and its size variants; as many at most.
    struct CFonts
    {
        bool found = false;
        std::vector<CFontVariant> variants;
    };
    std::unordered_map<std::string, CFonts> fonts;
    // The image folders of elements of `document`, by the asking element's address and whether
    // the override was allowed; as many at most.
    std::unordered_map<std::string, CStringUtf8> resourcePaths;
    // The children found below elements of `document`, by the element's address and the step;
    // as many at most.
    std::unordered_map<std::string, const TiXmlElement*> children;
    // Whether a path with its language variants exists, by the path and the language tag it
    // was asked with; as many at most.
    std::unordered_map<std::string, bool> nodes;
    // The file the document was parsed from and its bytes: a skin loaded again unchanged (a
    // window's reload, the same skin chosen again, the same skin in another manager) keeps its
    // parsed description and what was found in it.
    std::string loadedPath;
    std::string loadedBytes;
    // Null until a description parses; never replaced afterwards (a new parse is a new memo).
    std::unique_ptr<zad::base::xml::CXmlDocument> parsed;
};

struct CResLoader::CTextLines
{
    // The lines of the text-line files read, by the file's full path and the language tag it was
    // read in, until the skin is loaded again (a changed file is then read afresh); as many at
    // most as the path memo. Every table window builds its information text from the same file.
    std::unordered_map<std::string, std::vector<CStringUtf8>> lines;
};

CResLoader::CResLoader(IResDataProvider* provider, INLSTagProvider* tagProvider)
    : m_provider(provider),
      m_tagProvider(tagProvider),
      m_paths(std::make_shared<CPathMemo>()),
      m_textLines(std::make_unique<CTextLines>())
{
}

CResLoader::~CResLoader() = default;

bool CResLoader::isLoaded() const noexcept
{
    return static_cast<bool>(m_paths->parsed);
}

void CResLoader::load(const CStringUtf8& fullPath)
{
    std::string bytes = zad::base::xml::xmlFileBytes(fullPath);
    // A load is how a changed skin reaches the windows: the files it names are read again, even
    // when the description itself stayed as it was.
    m_textLines->lines.clear();
    std::string path(fullPath.c_str(), fullPath.size());
    if (m_paths->parsed && m_paths->loadedPath == path && m_paths->loadedBytes == bytes)
        return;
    // The descriptions parsed by any reader, by the file's path, while a reader holds them: the
    // table skin's description is loaded by the default manager, the Chinese tables' one and
    // every table given a skin of its own, and each would otherwise parse and walk the same bytes
    // again. A reader that goes lets go of its share; the entries of descriptions no reader holds
    // are dropped at the next parse, so the map never holds more than the readers alive.
    static std::unordered_map<std::string, std::weak_ptr<CPathMemo>> skins;
    if (const auto known = skins.find(path); known != skins.end())
    {
        // The same bytes under the same path parse into the same tree: another reader's serves.
        if (std::shared_ptr<CPathMemo> shared = known->second.lock(); shared && shared->loadedBytes == bytes)
        {
            m_paths = std::move(shared);
            return;
        }
    }
    ++g_skinFileReads.descriptionsParsed;
    auto memo = std::make_shared<CPathMemo>();
    memo->parsed = std::make_unique<zad::base::xml::CXmlDocument>();
    const std::string text = zad::base::xml::xmlLineFeeds(bytes);
    memo->parsed->parse(text.data(), text.size());
    // EXmlNullNode for a document without a root element; the previous document stays.
    memo->document = memo->parsed->root().node()->GetDocument();
    memo->loadedPath = path;
    memo->loadedBytes = std::move(bytes);
    for (auto it = skins.begin(); it != skins.end();)
        it = it->second.expired() ? skins.erase(it) : std::next(it);
    // A changed file replaces the entry; readers of the old bytes keep theirs until they load.
    skins[std::move(path)] = memo;
    m_paths = std::move(memo);
}

std::vector<CStringUtf8> CResLoader::textFileLines(const CStringUtf8& file) const
{
    const CStringUtf8 full = m_provider->fullPath(file);
    std::string key(full.c_str(), full.size());
    key.push_back('\0');
    const CStringUtf8 tag = currentLanguageTag();
    key.append(tag.c_str(), tag.size());
    std::unordered_map<std::string, std::vector<CStringUtf8>>& lines = m_textLines->lines;
    if (const auto known = lines.find(key); known != lines.end())
        return known->second;
    // A missing or unreadable file throws here and is not remembered.
    std::vector<CStringUtf8> read = readTextFileLines(file);
    if (lines.size() >= CPathMemo::kMaxPaths)
        lines.clear();
    return lines.emplace(std::move(key), std::move(read)).first->second;
}

CXmlElem CResLoader::rootElement() const
{
    if (!m_paths->parsed)
        throw zad::base::xml::EXmlNullNode();
    return m_paths->parsed->root();
}

CXmlElem CResLoader::findUnderRoot(const CStringUtf8& path) const
{
    const CXmlElem root = rootElement();
    std::string key(path.c_str(), path.size());
    if (const auto known = m_paths->found.find(key); known != m_paths->found.end())
        return CXmlElem(known->second);
    // A malformed path throws here and is not remembered: it throws again the next time.
    const CXmlElem found = root.findByPath(path);
    if (m_paths->found.size() >= CPathMemo::kMaxPaths)
        m_paths->found.clear();
    m_paths->found.emplace(std::move(key), found.node());
    return found;
}

namespace
{

// resLoaderNearestChild for an element of the memo's document: each element on the way up is
// remembered with the answer, so that a later walk from a sibling stops at the first one known.
CXmlElem memoNearestChild(std::unordered_map<std::string, const TiXmlElement*>& memo, const TiXmlElement* node,
                          const CStringUtf8& name, std::size_t limit)
{
    std::vector<const TiXmlElement*> unknown;
    const TiXmlElement* found = nullptr;
    for (const TiXmlElement* at = node; at != nullptr;)
    {
        if (const auto known = memo.find(resLoaderMemoKey(at, name)); known != memo.end())
        {
            found = known->second;
            break;
        }
        unknown.push_back(at);
        found = CXmlElem(at).findChild(name).node();
        if (found != nullptr)
            break;
        const TiXmlNode* parent = at->Parent();
        at = parent != nullptr ? parent->ToElement() : nullptr;
    }
    if (memo.size() + unknown.size() > limit)
        memo.clear();
    for (const TiXmlElement* at : unknown) memo.emplace(resLoaderMemoKey(at, name), found);
    return CXmlElem(found);
}

}  // namespace

CXmlElem CResLoader::findResizeRule(const CXmlElem& element, const CStringUtf8& name) const
{
    if (element.name() == name)
        return element;
    const TiXmlElement* node = element.node();
    if (node == nullptr || m_paths->document == nullptr || node->GetDocument() != m_paths->document)
        return resLoaderNearestChild(element, name);
    return memoNearestChild(m_paths->rules, node, name, CPathMemo::kMaxPaths);
}

std::vector<CFontVariant> CResLoader::findFontVariants(const CXmlElem& element, const CStringUtf8& childName,
                                                       bool& found) const
{
    const TiXmlElement* node = element.node();
    if (node == nullptr || m_paths->document == nullptr || node->GetDocument() != m_paths->document)
    {
        std::vector<CFontVariant> variants;
        const CXmlElem fontElement = resLoaderNearestChild(element, childName);
        found = !fontElement.isNull();
        if (found)
            readFontVariants(fontElement, variants);
        return variants;
    }
    const CXmlElem fontElement = memoNearestChild(m_paths->rules, node, childName, CPathMemo::kMaxPaths);
    found = !fontElement.isNull();
    if (!found)
        return {};
    // Remembered by the font's own element: the controls that share a font read it once.
    std::string key = resLoaderMemoKey(fontElement.node(), childName);
    if (const auto known = m_paths->fonts.find(key); known != m_paths->fonts.end())
        return known->second.variants;
    CPathMemo::CFonts fonts;
    fonts.found = true;
    readFontVariants(fontElement, fonts.variants);
    if (m_paths->fonts.size() >= CPathMemo::kMaxPaths)
        m_paths->fonts.clear();
    return m_paths->fonts.emplace(std::move(key), std::move(fonts)).first->second.variants;
}

CStringUtf8 CResLoader::resolveResourcePath(const CXmlElem& element, bool allowOverride) const
{
    const auto walk = [&element, allowOverride]() {
        CStringUtf8 prefix;
        for (const TiXmlElement* at = element.node(); at != nullptr;
             at = at->Parent() != nullptr ? at->Parent()->ToElement() : nullptr)
        {
            const CXmlElem rpath = CXmlElem(at).findChild("rpath");
            if (rpath.isNull())
                continue;
            CStringUtf8 part;
            if (allowOverride && rpath.hasAttribute("src-override"))
                part = rpath.attribute("src-override").value();
            else if (rpath.hasAttribute("src"))
                part = rpath.attribute("src").value();
            prefix = part + prefix;
            if (isRootedPath(part))
                break;
        }
        return prefix;
    };
    // Every picture of a window asks for its folder, and every control's parent has hundreds of
    // children to search for its "rpath": the answer is kept for the document's life.
    const TiXmlElement* node = element.node();
    if (node == nullptr || m_paths->document == nullptr || node->GetDocument() != m_paths->document)
        return walk();
    std::string key = resLoaderMemoKey(node, CStringUtf8(allowOverride ? "+" : "-"));
    if (const auto known = m_paths->resourcePaths.find(key); known != m_paths->resourcePaths.end())
        return known->second;
    CStringUtf8 prefix = walk();
    if (m_paths->resourcePaths.size() >= CPathMemo::kMaxPaths)
        m_paths->resourcePaths.clear();
    m_paths->resourcePaths.emplace(std::move(key), prefix);
    return prefix;
}

CXmlElem CResLoader::childOf(const CXmlElem& element, const CStringUtf8& step) const
{
    const TiXmlElement* node = element.node();
    if (node == nullptr || m_paths->document == nullptr || node->GetDocument() != m_paths->document)
        return element.findChild(step);
    std::string key = resLoaderMemoKey(node, step);
    if (const auto known = m_paths->children.find(key); known != m_paths->children.end())
        return CXmlElem(known->second);
    // A malformed step throws here and is not remembered.
    const CXmlElem found = element.findChild(step);
    if (m_paths->children.size() >= CPathMemo::kMaxPaths)
        m_paths->children.clear();
    m_paths->children.emplace(std::move(key), found.node());
    return found;
}

bool CResLoader::hasNode(const CStringUtf8& path) const
{
    if (path.empty())
        return false;
    rootElement();  // EXmlNullNode before any walk when no skin is loaded
    if (!m_tagProvider)
        return !findUnderRoot(path).isNull();
    // Each step's language variant is a path to build and look up: a table window's set-up asks
    // the same questions of deep paths many times, and every window after the first asks them
    // all again. The answer is kept for the document's life with the language it was asked in.
    std::string key(path.c_str(), path.size());
    key.push_back('\0');
    const CStringUtf8 tag = m_tagProvider->languageTag();
    key.append(tag.c_str(), tag.size());
    if (const auto known = m_paths->nodes.find(key); known != m_paths->nodes.end())
        return known->second;
    const auto walk = [this, &path]() {
        const std::vector<std::string_view> steps = pathSteps(path);
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            try
            {
                if (!findUnderRoot(variantPath(steps, i, *m_tagProvider)).isNull())
                    return true;
            }
            catch (const zad::base::xml::EXmlException&)
            {
            }
        }
        // A malformed path throws here and is not remembered.
        return !findUnderRoot(path).isNull();
    };
    const bool found = walk();
    if (m_paths->nodes.size() >= CPathMemo::kMaxPaths)
        m_paths->nodes.clear();
    m_paths->nodes.emplace(std::move(key), found);
    return found;
}

CXmlElem CResLoader::findNode(const CStringUtf8& path) const
{
    const CXmlElem root = rootElement();
    if (m_tagProvider)
    {
        const std::vector<std::string_view> steps = pathSteps(path);
        for (std::size_t i = 0; i < steps.size(); ++i)
        {
            try
            {
                if (CXmlElem found = findUnderRoot(variantPath(steps, i, *m_tagProvider)))
                {
                    noteSkinRead(path);
                    return found;
                }
            }
            catch (const zad::base::xml::EXmlException&)
            {
            }
        }
    }
    try
    {
        // childByPath walks again only to name the missing node in its exception.
        CXmlElem found = findUnderRoot(path);
        if (found.isNull())
            found = root.childByPath(path);
        noteSkinRead(path);
        return found;
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // A node the window's set-up reads and the skin lacks: the author learns of it once. The
        // variant probes above (a device or banner form of the node) are optional and not gaps.
        reportSkinGap(SkinGapKind::kNode, path);
        throw;
    }
}

CStringUtf8 CResLoader::getAttribute(const CStringUtf8& path, const CStringUtf8& name) const
{
    const CXmlElem node = findNode(path);
    return node.hasAttribute(name) ? node.attribute(name).value() : CStringUtf8();
}

bool CResLoader::isTabStop(const CStringUtf8& path) const
{
    return getAttribute(path, "tabStop") != CStringUtf8("false");
}

bool CResLoader::isVisible(const CStringUtf8& path) const
{
    return getAttribute(path, "visible") != CStringUtf8("false");
}

CStringUtf8 CResLoader::fullPath(const CStringUtf8& relative) const
{
    return m_provider->fullPath(relative);
}

void CResLoader::setInsets(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    m_insetLeft = left;
    m_insetTop = top;
    m_insetRight = right;
    m_insetBottom = bottom;
}

void CResLoader::clearLayoutSizes()
{
    m_designSize = Poker::scl::CSize(0, 0);
    m_targetSize = Poker::scl::CSize(0, 0);
}

void CResLoader::clearInsets()
{
    setInsets(0, 0, 0, 0);
}

bool CResLoader::needsScaling() const
{
    if (m_insetLeft != 0 || m_insetTop != 0 || m_insetRight != 0 || m_insetBottom != 0)
        return true;
    return isValidSize(m_designSize) && isValidSize(m_targetSize) && m_designSize != m_targetSize;
}

Poker::scl::CResizer CResLoader::layoutResizer() const
{
    if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0)
        return Poker::scl::CResizer(m_designSize, m_targetSize);
    Poker::scl::CSize design = m_designSize;
    Poker::scl::CSize target = m_targetSize;
    if (!isValidSize(design) && !isValidSize(target))
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize available = screen ? screen->availableSize() : QSize();
        design = target = Poker::scl::CSize(available.width(), available.height());
    }
    // Skin and screen numbers arrive unchecked: the differences stay in the int range.
    const std::int64_t width = std::int64_t(target.width) - m_insetLeft - m_insetRight;
    const std::int64_t height = std::int64_t(target.height) - m_insetTop - m_insetBottom;
    return Poker::scl::CResizer(design, Poker::scl::CSize(Poker::scl::clampToInt(width), Poker::scl::clampToInt(height)));
}

}  // namespace Poker::gui

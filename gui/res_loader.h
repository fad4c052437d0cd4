#pragma once

#include <cstdint>
#include <memory>

#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "scl/resizer.h"
#include "scl/size.h"

namespace Poker::gui
{

class IResDataProvider;
class INLSTagProvider;

// Screen shapes 1..9 of the skin's shape-specific images and default window sizes.
enum AspectType : std::int32_t
{
    kAspect13x6 = 1,
    kAspect185x9 = 2,
    kAspect2x1 = 3,
    kAspect16x9 = 4,
    kAspect17x10 = 5,
    kAspect5x3 = 6,
    kAspect16x10 = 7,
    kAspect3x2 = 8,
    kAspect4x3 = 9,
};

// Width-to-height ratio of the shape; every unknown value is 4x3. 16x9 is 1.775 on phones.
double aspectRatioOf(std::int32_t type);
// Folder and file suffix of the shape ("16x9"); every unknown value is "4x3".
const char* aspectTemplateOf(std::int32_t type);

// True when the text begins with "/" or "\".
bool isRootedPath(const zad::base::CStringUtf8& text);

// The attribute on the element itself, else on the first same-named child (and then, unless the
// element is a "font", the first "font" child) of each ancestor from the grandparent up; null
// when none has it. A null element raises EXmlNullNode.
zad::base::xml::CXmlAttr findInheritedAttribute(const zad::base::xml::CXmlElem& element,
                                                const zad::base::CStringUtf8& name);

// The parsed description ("res.xml") of one skin and its layout frame. Node paths are
// "/dialog/control[attr=value]" steps from the root element; with a tag provider, a step whose
// name carries ".<language>" is preferred, the earlier step first. GUI thread only.
class CResLoader : private zad::base::NoCopy
{
public:
    // Neither provider is owned; the tag provider may be null (no language variants).
    CResLoader(IResDataProvider* provider, INLSTagProvider* tagProvider);
    ~CResLoader();

    // Parses the file into a new document and keeps it only when it parses and has a root
    // element; otherwise the previous document stays and the base library's XML or file
    // exception ("... at row r col c", "Access to Null Xml Node") reaches the caller.
    void load(const zad::base::CStringUtf8& fullPath);
    bool isLoaded() const noexcept { return static_cast<bool>(m_document); }

    bool hasNode(const zad::base::CStringUtf8& path) const;
    // EElementNotFound when no variant and not the plain path resolves; a malformed path raises
    // EXmlPathError from the plain look-up.
    zad::base::xml::CXmlElem findNode(const zad::base::CStringUtf8& path) const;
    // Empty when the node lacks the attribute; the node must exist.
    zad::base::CStringUtf8 getAttribute(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& name) const;
    // False only for exactly "false".
    bool isTabStop(const zad::base::CStringUtf8& path) const;
    bool isVisible(const zad::base::CStringUtf8& path) const;

    zad::base::CStringUtf8 fullPath(const zad::base::CStringUtf8& relative) const;
    IResDataProvider* provider() const noexcept { return m_provider; }

    // Layout frame, set by the window being laid out and cleared afterwards.
    void setDesignSize(const Poker::scl::CSize& size) { m_designSize = size; }
    void setTargetSize(const Poker::scl::CSize& size) { m_targetSize = size; }
    void setInsets(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    Poker::scl::CSize designSize() const noexcept { return m_designSize; }
    Poker::scl::CSize targetSize() const noexcept { return m_targetSize; }
    void clearLayoutSizes();
    void clearInsets();
    // Any inset set, or both sizes valid and different.
    bool needsScaling() const;
    // Design size onto the target size less the insets; with insets and neither size valid,
    // both become the primary screen's available size first.
    Poker::scl::CResizer layoutResizer() const;

    void setAspectType(std::int32_t type) { m_aspectType = type; }
    std::int32_t aspectType() const noexcept { return m_aspectType; }
    void setDefaultAspectType(std::int32_t type) { m_defaultAspectType = type; }
    std::int32_t defaultAspectType() const noexcept { return m_defaultAspectType; }
    double aspectRatio() const { return aspectRatioOf(m_aspectType); }
    const char* aspectTemplate() const { return aspectTemplateOf(m_aspectType); }

private:
    zad::base::xml::CXmlElem rootElement() const;

    IResDataProvider* m_provider;
    INLSTagProvider* m_tagProvider;
    std::unique_ptr<zad::base::xml::CXmlDocument> m_document;
    std::int32_t m_aspectType = 0;
    std::int32_t m_defaultAspectType = 0;
    Poker::scl::CSize m_designSize;
    Poker::scl::CSize m_targetSize;
    std::int32_t m_insetLeft = 0;
    std::int32_t m_insetTop = 0;
    std::int32_t m_insetRight = 0;
    std::int32_t m_insetBottom = 0;
};

}  // namespace Poker::gui

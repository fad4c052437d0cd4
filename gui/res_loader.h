#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "scl/resizer.h"
#include "scl/size.h"

class TiXmlElement;

namespace Poker::scl
{
class CGradient;
class CGraphicsText;
class CImage;
class CImageList;
class CImageWithPoint;
class IWindow;
class IButton;
class ICheckBox;
class IEdit;
class IHyperLink;
class IStatic;
class IForm;
class IProgressBar;
class ITrackBar;
class IDateTimePicker;
class IRichEdit;
class CListBox;
class ITouchedListView;
class CGrid;
class IBanner;
class IComboBox;
}  // namespace Poker::scl

namespace Poker::gui
{

class IResDataProvider;
class INLSTagProvider;
class IPokerPanel;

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

// The elements findInheritedAttribute asks, in its order, found once for the many attributes
// read from one element (a font's dozen): each ancestor's children are searched once, not once
// per attribute. A null element raises EXmlNullNode.
class CInheritedAttributes
{
public:
    explicit CInheritedAttributes(const zad::base::xml::CXmlElem& element);
    zad::base::xml::CXmlAttr find(const char* name) const;

private:
    std::vector<const TiXmlElement*> m_elements;
};

// Moves x and y of a box read from "pos" to its anchor point: by half the width (truncated) for a
// centred box or the whole width for a right-anchored one, when the width was given; likewise y.
void anchorPointOfBox(Poker::scl::CPosition& box);

// The path with the suffix put before its last "." (with a "." of its own when withDot), or at
// its end without one: "bg.png" and "16x9" give "bg.16x9.png"; "bg.2.png" and "@2x" without the
// dot give "bg.2@2x.png".
zad::base::CStringUtf8 insertNameSuffix(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& suffix,
                                        bool withDot);
zad::base::CStringUtf8 insertNameNumber(const zad::base::CStringUtf8& path, std::int32_t number);

// The text content of the element; empty when it has none. A null element raises EXmlNullNode.
zad::base::CStringUtf8 elementText(const zad::base::xml::CXmlElem& element);

// One size variant of a skin font: used from this current layout width and height on.
struct CFontVariant
{
    std::int32_t minWidth = 0;
    std::int32_t minHeight = 0;
    Poker::scl::CFontDescription font;
    Poker::scl::CResizePolicy resizePolicy;
    Poker::scl::CResizePolicy altResizePolicy;
};

// One file probed by the size-variant search of an image: its path, its size per cell and the
// size compared with the target (the same, or the scaling template's variant's whole size).
struct CImageVariant
{
    zad::base::CStringUtf8 path;
    Poker::scl::CSize cell{0, 0};
    Poker::scl::CSize compare{0, 0};
    bool isEmpty() const { return cell.width <= 0 || cell.height <= 0; }
};

// Even-row and odd-row colours of a list ("background_colors").
struct CBackgroundColors
{
    std::uint32_t even = 0;
    std::uint32_t odd = 0;
};

// One icon of a skin's icon list: its id, its picture (shared by every copy of the list) and
// its tool tip text.
struct CIconEntry
{
    zad::base::CStringUtf8 id;
    std::shared_ptr<Poker::scl::CImage> image;
    zad::base::CStringUtf8 tooltip;
};

class IActionButton;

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
    // Readers that load the same file with the same bytes (the table skin of the default manager,
    // of the Chinese tables and of a table given that skin of its own) share one parsed document
    // and what was found in it; each keeps its own layout frame and text-line files.
    void load(const zad::base::CStringUtf8& fullPath);
    bool isLoaded() const noexcept;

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

    // ---- Scaling and layout of a window (res_loader_scaling.cpp) ----
    void setScreenSizes(const Poker::scl::CSize& design, const Poker::scl::CSize& target);
    void setSafeAreaInsets(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The screen shape of the window's screen (the control library's configured screen size
    // first) less the insets; the default shape (4 on phones, else 9, decided once) without insets.
    void detectAspectType(const Poker::scl::IWindow* window);
    // The shape nearest to a screen of that size less the insets (the earlier type on a tie).
    std::int32_t aspectTypeOfScreen(const Poker::scl::CSize& screen) const;
    // The rule named `name` ("resize", "resize-alt") of the element itself, else its child of that
    // name, else the nearest ancestor's; false, the rule untouched, when there is none.
    bool loadResizeRule(const zad::base::CStringUtf8& path, Poker::scl::CResizePolicy& rule,
                        const zad::base::CStringUtf8& name) const;
    bool readResizeRule(const zad::base::xml::CXmlElem& element, Poker::scl::CResizePolicy& rule,
                        const zad::base::CStringUtf8& name) const;
    // While scaling is active and a "resize" rule is found from the element: the layout
    // resizer with that rule.
    bool scalingResizer(const zad::base::xml::CXmlElem& element, Poker::scl::CResizer& resizer) const;
    // Shifts a control's point by the left and top insets on a top-level window, no window or an
    // embedded panel that ignores the safe area (ISafeAreaPanel); true when an inset was added.
    bool offsetBySafeArea(const Poker::scl::IWindow* window, Poker::scl::CPoint& point) const;
    // The whole file below the skin folder; the caller's buffer is replaced only on success.
    // EOSError with the global text "res-loader.error.resource-file-not-found" and the path when
    // the file is missing, empty or cannot be read.
    std::int32_t loadResToBuffer(std::vector<char>& buffer, const zad::base::CStringUtf8& path) const;

    // ---- Image resolution (res_loader_images.cpp) ----
    // The folder prefix of the images below the element: the "rpath" children's "src" (or
    // "src-override" when allowed) of the element and its ancestors, outermost first, from the
    // nearest rooted one on. Empty for a null element.
    zad::base::CStringUtf8 resolveResourcePath(const zad::base::xml::CXmlElem& element, bool allowOverride) const;
    // The same folder as the provider's full path.
    zad::base::CStringUtf8 resourceFullPath(const zad::base::xml::CXmlElem& element, bool allowOverride = true) const;
    // The skin-relative file of a name written below the element's parent: rooted names as they
    // are, else the override folder's file when it exists, else the plain folder before it.
    zad::base::CStringUtf8 resolveImageFile(const zad::base::xml::CXmlElem& node, const zad::base::CStringUtf8& name) const;
    // The picture of an image node (cols x rows cells): a solid rectangle, or the file with the
    // size variant (screen shape, size step, pixel density) nearest the scaled cell size, then
    // cut to its "pos" or sized to its "w" and "h". `variant` tells whether a variant was read,
    // `designSize` the size the skin was drawn for.
    bool resolveAndLoadImage(const zad::base::xml::CXmlElem& node, Poker::scl::CImage& picture, bool& variant,
                             Poker::scl::CSize& designSize, const zad::base::CStringUtf8& pathOverride,
                             std::int32_t cols, std::int32_t rows) const;
    // The size an image node shows at, without reading pixels.
    bool imageNodeSize(const zad::base::xml::CXmlElem& element, Poker::scl::CSize& size) const;
    // No "src", and "w" and "h" both positive.
    bool readPlainSize(const zad::base::xml::CXmlElem& element, Poker::scl::CSize& size) const;
    // A plain size with its "color" (transparent without one).
    bool readColorImage(const zad::base::xml::CXmlElem& element, Poker::scl::CSize& size, std::uint32_t& color) const;
    // The background skin's name and the folder prefix of the backgrounds for this reader's skin
    // (the client skin's or a table skin's); false for any other reader or an unloaded client
    // background.
    bool backgroundFolder(zad::base::CStringUtf8& name, zad::base::CStringUtf8& prefix) const;
    // The size of a window's background image element, from an explicit file, its plain size,
    // "w" and "h", its "pos", or its file (the override folder's first).
    bool imageElementSize(const zad::base::xml::CXmlElem& element, Poker::scl::CSize& size,
                          const zad::base::CStringUtf8& explicitFile) const;

    // ---- Skin attribute grammar (res_loader_grammar.cpp) ----
    // "left"/"center"/"right" (or "top"/"middle"/"bottom") into 0, 1, 2; anything else leaves
    // the anchor and answers false.
    bool readHorizontalAlignment(std::int32_t& anchor, const zad::base::xml::CXmlElem& element,
                                 const zad::base::CStringUtf8& name) const;
    bool readVerticalAlignment(std::int32_t& anchor, const zad::base::xml::CXmlElem& element,
                               const zad::base::CStringUtf8& name) const;
    // "align", "valign", "x", "y", "w", "h" over the default box 0, 0, 100 x 20. Strict numbers:
    // a text that does not convert raises the base library's conversion error.
    Poker::scl::CPosition readPositionAttributes(const zad::base::xml::CXmlElem& element) const;
    // The node's child `childName` with the enclosing elements' offsets added (up to one marked
    // "abs") and the sum scaled; false when the node has no such child.
    bool loadPosition(const zad::base::CStringUtf8& path, Poker::scl::CPosition& position,
                      const zad::base::CStringUtf8& childName = "pos") const;
    bool readPosition(const zad::base::xml::CXmlElem& element, Poker::scl::CPosition& position,
                      const zad::base::CStringUtf8& childName = "pos") const;
    // The child the step names, as CXmlElem::findChild finds it (a null element raises
    // EXmlNullNode); remembered for the document's life when the element belongs to this
    // loader's document: every control's position adds the offsets of the elements around it,
    // whose children (a table's hundreds) are searched for each control, again in every window.
    zad::base::xml::CXmlElem childOf(const zad::base::xml::CXmlElem& element,
                                     const zad::base::CStringUtf8& step) const;
    // Font attributes, each inherited on its own from the enclosing "font" elements.
    void readFontAttributes(const zad::base::xml::CXmlElem& fontElement, Poker::scl::CFontDescription& font) const;
    void readFontVariants(const zad::base::xml::CXmlElem& fontElement, std::vector<CFontVariant>& variants) const;
    // The font `childName` of the node or its nearest ancestor, its size variant for the layout
    // size and its size scaled; false (the default font) when none is found.
    bool loadFont(const zad::base::CStringUtf8& path, Poker::scl::CFontDescription& font,
                  const zad::base::CStringUtf8& childName = "font") const;
    bool readFont(const zad::base::xml::CXmlElem& element, Poker::scl::CFontDescription& font,
                  const zad::base::CStringUtf8& childName = "font") const;
    // "offset" with "l", "t", "r", "b" (left, top, right, bottom), scaled; zeros without one.
    void loadOffsets(const zad::base::CStringUtf8& path, std::int32_t offsets[4]) const;
    void readOffsets(const zad::base::xml::CXmlElem& element, std::int32_t offsets[4]) const;
    // One colour per name from "colorset": a missing name 0xff000000, a malformed value 0.
    void loadColorSet(const zad::base::CStringUtf8& path, std::vector<std::uint32_t>& colors,
                      const std::vector<zad::base::CStringUtf8>& names) const;
    void readColorSet(const zad::base::xml::CXmlElem& element, std::vector<std::uint32_t>& colors,
                      const std::vector<zad::base::CStringUtf8>& names) const;
    CBackgroundColors loadBackgroundColors(const zad::base::CStringUtf8& path) const;
    CBackgroundColors readBackgroundColors(const zad::base::xml::CXmlElem& element) const;
    // A "linear" gradient replaces the slot's; "radial" and "conical" build none, and their stops
    // go to whatever gradient the slot holds (none when it is empty).
    bool readGradient(const zad::base::xml::CXmlElem& element, std::unique_ptr<Poker::scl::CGradient>& gradient) const;
    bool isCapitalized(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& childName) const;
    void applyCapitalize(const zad::base::xml::CXmlElem& element, Poker::scl::IWindow& window) const;
    // A drawn text of the table scene from its node (res_loader_graphics_text.cpp): the anchor
    // point of its "pos" box and its "font" when it has a position, in any case the node's
    // "capitalize" and the text. True when a position was found.
    bool applyGraphicsText(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& text,
                           Poker::scl::CGraphicsText& graphicsText) const;
    // The child's text, upper-cased (full Unicode mapping) when its "capitalize" is "true".
    bool loadText(const zad::base::CStringUtf8& path, zad::base::CStringUtf8& text,
                  const zad::base::CStringUtf8& childName) const;
    bool tryGetAttribute(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& name,
                         zad::base::CStringUtf8& value) const;
    // Leading digits only: "12px" gives 12, "abc" 0; true whenever the attribute exists.
    bool tryGetNumberAttribute(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& name,
                               std::int32_t& value) const;
    // "true" or "false" in any case; anything else leaves the value and answers false.
    bool tryGetBoolAttribute(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& name,
                             bool& value) const;
    bool readAttributeMap(const zad::base::CStringUtf8& path, std::map<zad::base::CStringUtf8, std::int32_t>& map) const;

    // ---- Skin images, icon lists and text files (res_loader_readers.cpp) ----
    // The "img" child (childName) of the node, read as an image element; false when it is missing.
    bool loadImage(const zad::base::CStringUtf8& path, Poker::scl::CImage& image,
                   const zad::base::CStringUtf8& childName = "img",
                   const zad::base::CStringUtf8& explicitFile = zad::base::CStringUtf8()) const;
    // One picture (the explicit file instead of "src" when given), scaled with the element's
    // "resize" rule when it says "apply-to-scaled"; false for a null element or no picture.
    bool loadImageFromNode(const zad::base::xml::CXmlElem& element, Poker::scl::CImage& image,
                           const zad::base::CStringUtf8& explicitFile = zad::base::CStringUtf8()) const;
    // A "cols" x "rows" grid cut from the "img" child, cells cropped by "offsets", scaled.
    bool loadImageMatrix(const zad::base::CStringUtf8& path, Poker::scl::CImageList& list,
                         const zad::base::CStringUtf8& childName,
                         const zad::base::CStringUtf8& explicitFile = zad::base::CStringUtf8()) const;
    bool readImageMatrix(const zad::base::xml::CXmlElem& element, Poker::scl::CImageList& list,
                         const zad::base::CStringUtf8& explicitFile = zad::base::CStringUtf8()) const;
    // The picture of an image element cut into cols x rows cells (a control's state rows),
    // scaled like a matrix; false (the list left empty) when the picture does not load.
    bool readImageMatrixCells(const zad::base::xml::CXmlElem& element, Poker::scl::CImageList& list,
                              std::int32_t cols, std::int32_t rows) const;
    // A matrix node whose children with "id" and "imgIndex" name rows of column 0.
    void loadImageListByIds(const zad::base::CStringUtf8& path, std::vector<CIconEntry>& icons) const;
    void readImageListByIds(const zad::base::xml::CXmlElem& element, std::vector<CIconEntry>& icons) const;
    // The "icon" children of "icons": id, tool tip (a global string key) and picture; icons
    // whose picture fails are left out.
    void loadIcons(const zad::base::CStringUtf8& path, std::vector<CIconEntry>& icons) const;
    void readIcons(const zad::base::xml::CXmlElem& element, std::vector<CIconEntry>& icons) const;
    // The "img" children with a "char": the later of two equal characters wins.
    bool loadCharacterImages(const zad::base::CStringUtf8& path,
                             std::map<zad::base::CStringUtf8, Poker::scl::CImage>& images) const;
    // The picture of "/icon/img"; a null picture when it has none or it does not load.
    void loadWindowIcon(Poker::scl::CImage& image) const;
    bool loadImageWithPoint(const zad::base::CStringUtf8& path, Poker::scl::CImageWithPoint& image) const;
    bool readImageWithPoint(const zad::base::xml::CXmlElem& element, Poker::scl::CImageWithPoint& image) const;
    // The non-empty UTF-8 lines of the file named by the node's "text" (below the node's
    // resource folder unless rooted), and its "main" text.
    std::vector<zad::base::CStringUtf8> loadTextLines(const zad::base::CStringUtf8& path,
                                                      zad::base::CStringUtf8& mainText) const;

    // ---- Control appliers (res_loader_appliers.cpp) ----
    // Each reads the control's node, creates the control on `form` and applies what needs the
    // created control. A missing node throws EElementNotFound before anything is created. The
    // static's picture is scaled in a layout frame of its own, the loader's put back afterwards.
    void applyButtonProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                               std::uint32_t flags, const zad::base::CStringUtf8& caption,
                               Poker::scl::IButton& button, const zad::base::CStringUtf8& skinCaption,
                               bool loadImages);
    void applyActionButtonProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                     std::uint32_t flags, IActionButton& button);
    void applyCheckBoxProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                 std::uint32_t flags, const zad::base::CStringUtf8& caption,
                                 Poker::scl::ICheckBox& checkBox);
    void applyEditProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                             std::uint32_t flags, const zad::base::CStringUtf8& text, Poker::scl::IEdit& edit);
    void applyHyperLinkProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                  std::uint32_t flags, const zad::base::CStringUtf8& text,
                                  Poker::scl::IHyperLink& link);
    void applyStaticProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                               std::uint32_t flags, const zad::base::CStringUtf8& text,
                               Poker::scl::IStatic& label);
    void applyProgressBarProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                    std::uint32_t flags, Poker::scl::IProgressBar& bar);
    void applyTrackBarProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                 std::uint32_t flags, Poker::scl::ITrackBar& slider);
    void applyDateTimePickerProperties(Poker::scl::IWindow* form, std::int32_t id,
                                       const zad::base::CStringUtf8& path, std::uint32_t flags,
                                       Poker::scl::IDateTimePicker& picker);
    void applyRichEditProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                 std::uint32_t flags, Poker::scl::IRichEdit& edit,
                                 const std::vector<zad::base::CStringUtf8>& colorNames);
    // A picture list box (Widgets only). With creation flag 0x0200 its rows are drawn from the
    // node's "item-background" and "item-image" matrices and the fonts "item-font" and
    // "selected-item-font" (node or nearest ancestor); without it they are left empty.
    void applyItemListProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                 std::uint32_t flags, Poker::scl::CListBox& listBox);
    // Forwarders for the owner's pointer members: the control is taken from the holder.
    template <typename T>
    void setupButton(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                     std::uint32_t flags, const zad::base::CStringUtf8& caption, T*& button,
                     const zad::base::CStringUtf8& skinCaption, std::int32_t loadImages)
    {
        applyButtonProperties(form, id, path, flags, caption, *button, skinCaption, loadImages != 0);
    }
    template <typename T>
    void setupCheckBox(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                       std::uint32_t flags, const zad::base::CStringUtf8& caption, T*& checkBox)
    {
        applyCheckBoxProperties(form, id, path, flags, caption, *checkBox);
    }
    template <typename T>
    void setupEdit(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                   std::uint32_t flags, const zad::base::CStringUtf8& text, T*& edit)
    {
        applyEditProperties(form, id, path, flags, text, *edit);
    }
    template <typename T>
    void setupHyperLink(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                        std::uint32_t flags, const zad::base::CStringUtf8& text, T*& link)
    {
        applyHyperLinkProperties(form, id, path, flags, text, *link);
    }
    template <typename T>
    void setupStatic(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                     std::uint32_t flags, const zad::base::CStringUtf8& text, T*& label)
    {
        applyStaticProperties(form, id, path, flags, text, *label);
    }
    // The colour names end with a null entry (none: a null list).
    template <typename T>
    void setupRichEdit(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                       std::uint32_t flags, T*& edit, const char* const* colorNames)
    {
        setupRichEditPtr(form, id, path, flags, edit, colorNames);
    }
    void setupRichEditPtr(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                          std::uint32_t flags, Poker::scl::IRichEdit* edit, const char* const* colorNames);
    template <typename T>
    void setupProgressBar(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                          std::uint32_t flags, T*& bar)
    {
        applyProgressBarProperties(form, id, path, flags, *bar);
    }
    template <typename T>
    void setupTrackBar(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                       std::uint32_t flags, T*& slider)
    {
        applyTrackBarProperties(form, id, path, flags, *slider);
    }

    // ---- Lists, banners and combo boxes (res_loader_touch_list.cpp, res_loader_grid.cpp, res_loader_banner.cpp) ----
    // A touch list: position, font, its picture (under it the background skin's "bg-theme"
    // picture), rules, the "cell" row templates and the "header-cell" templates, then created.
    void applyTouchedListViewProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                        std::uint32_t flags, Poker::scl::ITouchedListView& list);
    template <typename T>
    void setupTouchedListView(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                              std::uint32_t flags, T*& list)
    {
        applyTouchedListViewProperties(form, id, path, flags, *list);
    }
    // A column list: fonts, header pictures and gradient, background colour before creation;
    // columns, list picture, row colours, icons and metrics after it. A "bkgnd-color" without
    // "value" throws EXmlNullNode before the grid is created.
    void applyListProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                             std::uint32_t flags, Poker::scl::CGrid& grid);
    // A web banner: size from its "img" when "pos" lacks one, "params" (scroll bars,
    // navigation, default and error pages, base address or options key, "url"), else the
    // "url" of the enclosing element; a scheme-less address names a page of the skin.
    void applyBannerProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                               std::uint32_t flags, Poker::scl::IBanner& banner);
    template <typename T>
    void setupBanner(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                     std::uint32_t flags, T*& banner)
    {
        applyBannerProperties(form, id, path, flags, *banner);
    }
    // A combo box: state pictures, alignment, style sheet, popup colours (the node's
    // "popup-colors", else the skin's "/combobox-popup-colors"), then created and "editable".
    void applyComboBoxProperties(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                                 std::uint32_t flags, Poker::scl::IComboBox& comboBox);
    template <typename T>
    void setupComboBox(Poker::scl::IWindow* form, std::int32_t id, const zad::base::CStringUtf8& path,
                       std::uint32_t flags, T*& comboBox)
    {
        applyComboBoxProperties(form, id, path, flags, *comboBox);
    }

    // ---- Panels and form backgrounds (res_loader_forms.cpp) ----
    // Places the panel inside `parent` from the panel's own node and creates (again) its
    // window, whose build runs with a frame mapping the panel's design size onto its placed
    // size. The loader's frame is as before afterwards, also after an exception; a missing
    // node throws before anything changes.
    void applyPanelProperties(Poker::scl::IWindow* parent, std::int32_t id, std::uint32_t flags, IPokerPanel& panel);
    // The form's background picture (over the background skin's theme picture when the node
    // has "bg-theme"), its rules, the form's layout size and its manual-resize flag.
    void applyFormBackground(const zad::base::CStringUtf8& path, Poker::scl::IForm& form,
                             const zad::base::CStringUtf8& imageName);

    // ---- Dialog building (poker_dialog.cpp saves and restores the insets) ----
    struct Insets
    {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        bool any() const noexcept { return left != 0 || top != 0 || right != 0 || bottom != 0; }
    };
    Insets insets() const noexcept { return Insets{m_insetLeft, m_insetTop, m_insetRight, m_insetBottom}; }

private:
    // The parsed description and the elements earlier walks from the root found, by the exact
    // path text walked; shared by the readers that loaded the same description.
    struct CPathMemo;
    // The text-line files this reader read since its last load.
    struct CTextLines;

    zad::base::xml::CXmlElem rootElement() const;
    // The element at the path under the root, as CXmlElem::findByPath finds it (null when absent,
    // EXmlPathError for a malformed path), remembered for the document's life: a window's set-up
    // asks for the same nodes many times, and every table window after the first asks for all
    // of them again.
    zad::base::xml::CXmlElem findUnderRoot(const zad::base::CStringUtf8& path) const;
    // The element holding the rule `name` for `element` as readResizeRule finds it (the element
    // itself when so named, else its own child, else the nearest ancestor's), null when none has
    // it; remembered for the document's life when the element belongs to this loader's document
    // (every control asks the same walk for each of its fonts, again in every table window).
    zad::base::xml::CXmlElem findResizeRule(const zad::base::xml::CXmlElem& element,
                                            const zad::base::CStringUtf8& name) const;
    // The size variants of the font `childName` of the element or of its nearest ancestor, as
    // readFont reads them, and whether such a font was found (no variants when not);
    // remembered for the document's life when the element belongs to this loader's document
    // (every control reads two or three fonts, again in every table window). A font whose read
    // fails is read again, and fails again, the next time.
    std::vector<CFontVariant> findFontVariants(const zad::base::xml::CXmlElem& element,
                                               const zad::base::CStringUtf8& childName, bool& found) const;
    // The best size variant of the file for the scaled cell (res_loader_images.cpp).
    std::optional<CImageVariant> findSizeVariant(const zad::base::xml::CXmlElem& node,
                                                        const Poker::scl::CResizePolicy& rule,
                                                        const zad::base::CStringUtf8& file,
                                                        const Poker::scl::CSize& cell, std::int32_t cols,
                                                        std::int32_t rows) const;
    zad::base::CStringUtf8 scalingTemplateFile(const zad::base::xml::CXmlElem& node,
                                               const zad::base::CStringUtf8& templateText) const;
    // The lines of the text-line file as loadTextLines gives them, remembered until the next
    // load (res_loader.cpp); readTextFileLines reads them from disk (res_loader_readers.cpp).
    std::vector<zad::base::CStringUtf8> textFileLines(const zad::base::CStringUtf8& file) const;
    std::vector<zad::base::CStringUtf8> readTextFileLines(const zad::base::CStringUtf8& file) const;
    // Counts a resource file read from disk in skinFileReads (skin_file_reads.h).
    static void noteResourceFileRead();

    IResDataProvider* m_provider;
    INLSTagProvider* m_tagProvider;
    std::shared_ptr<CPathMemo> m_paths;
    std::unique_ptr<CTextLines> m_textLines;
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

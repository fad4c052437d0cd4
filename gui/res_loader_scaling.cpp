// Scaling state of the skin reader: screen shape, resize rule elements, safe-area shifts and
// whole resource files.
#include <cfloat>
#include <cmath>
#include <new>

#include <tinyxml.h>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "gui/safe_area_panel.h"
#include "scl/int_clamp.h"
#include "scl/screen_size.h"
#include "scl/window.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// Matches exact capital letters. A missing attribute, a lower-case "d" and an unknown text all
// give the keep mode.
std::int32_t modeOf(const CXmlElem& element, const char* name)
{
    if (!element.hasAttribute(name))
        return Poker::scl::CResizePolicy::kModeKeep;
    const CStringUtf8 value = element.attribute(name).value();
    if (value == CStringUtf8("D"))
        return Poker::scl::CResizePolicy::kModeDifference;
    if (value == CStringUtf8("K"))
        return Poker::scl::CResizePolicy::kModeFactor;
    return Poker::scl::CResizePolicy::kModeKeep;
}

bool flagOf(const CXmlElem& element, const char* name)
{
    return element.hasAttribute(name) && element.attribute(name).value() == CStringUtf8("true");
}

// A step's number as a float: a skin may write any real, and a value beyond the float range must
// not reach the float conversion; "nan" is no number at all.
float stepNumber(const CXmlElem& element, const char* name)
{
    const CStringUtf8 text = element.attribute(name).value();
    // The "nan" test has to come before the limits: comparisons with it are false, so it would
    // slip past both and reach the cast.
    const double value = text.toDouble();
    if (std::isnan(value))
        throw zad::base::EConversionException(CStringUtf8("CStringUtf8 conversion to double: '") + text +
                                              CStringUtf8("' has bad format"));
    // For example, 1e39 becomes FLT_MAX, about 3.4e38. Infinity ends here as well.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

std::int32_t addClamped(std::int32_t value, std::int32_t delta)
{
    // Widening one operand makes the sum 64-bit. Adding 10 to the largest 32-bit value would
    // otherwise overflow, which is undefined for signed numbers.
    return Poker::scl::clampToInt(std::int64_t{value} + delta);
}

}  // namespace

void CResLoader::setScreenSizes(const Poker::scl::CSize& design, const Poker::scl::CSize& target)
{
    m_designSize = design;
    m_targetSize = target;
}

void CResLoader::setSafeAreaInsets(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    setInsets(left, top, right, bottom);
}

// Picks the known shape whose ratio is nearest to that of the screen area left inside the insets.
std::int32_t CResLoader::aspectTypeOfScreen(const Poker::scl::CSize& screen) const
{
    // Computed in 64 bits so that extreme sizes and insets cannot overflow the subtraction.
    const std::int64_t width = std::int64_t{screen.width} - m_insetLeft - m_insetRight;
    const std::int64_t height = std::int64_t{screen.height} - m_insetTop - m_insetBottom;
    // Insets that leave no area end here, which also keeps a zero out of the divisions below.
    if (width < 1 || height < 1)
        return kAspect4x3;
    // The longer side is divided by the shorter one, so orientation does not matter: 2000 by 1000
    // and 1000 by 2000 both give 2.0.
    const double ratio = width > height ? static_cast<double>(width) / static_cast<double>(height)
                                        : static_cast<double>(height) / static_cast<double>(width);
    std::int32_t best = kAspect13x6;
    double bestDistance = std::fabs(aspectRatioOf(kAspect13x6) - ratio);
    // The first shape is the starting best, so the loop begins with the second. It counts through
    // the constants, which therefore must stay an unbroken run ending with kAspect4x3.
    for (std::int32_t type = kAspect185x9; type <= kAspect4x3; ++type)
    {
        // Strictly nearer only: on a tie the earlier type, the wider shape, stays.
        const double distance = std::fabs(aspectRatioOf(type) - ratio);
        if (distance < bestDistance)
        {
            best = type;
            bestDistance = distance;
        }
    }
    return best;
}

void CResLoader::detectAspectType(const Poker::scl::IWindow* window)
{
    // Zero means that no default has been chosen yet. Once set, the default is kept by later
    // calls.
    if (m_defaultAspectType == 0)
        m_defaultAspectType = Poker::cc::isPhoneIdiom() ? kAspect16x9 : kAspect4x3;
    // Without insets the default shape is taken and the screen is not measured, so the window
    // matters only when at least one inset is set.
    if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0)
    {
        m_aspectType = m_defaultAspectType;
        return;
    }
    m_aspectType = aspectTypeOfScreen(Poker::scl::screenSizeOf(window));
}

bool CResLoader::loadResizeRule(const CStringUtf8& path, Poker::scl::CResizePolicy& rule, const CStringUtf8& name) const
{
    return readResizeRule(findNode(path), rule, name);
}

// A false result leaves the caller's rule untouched, and readHeaderCell relies on this to keep the
// rule taken from the first row. When an element is found, the rule is replaced as a whole.
bool CResLoader::readResizeRule(const CXmlElem& element, Poker::scl::CResizePolicy& rule, const CStringUtf8& name) const
{
    if (element.isNull())
        return false;
    const CXmlElem found = findResizeRule(element, name);
    if (found.isNull())
        return false;

    // Starting from a fresh rule keeps modes and steps of an earlier one from mixing with what is
    // read here.
    rule = Poker::scl::CResizePolicy();
    rule.xMode = modeOf(found, "x");
    rule.yMode = modeOf(found, "y");
    rule.widthMode = modeOf(found, "w");
    rule.heightMode = modeOf(found, "h");
    rule.applyToScaled = flagOf(found, "apply-to-scaled");
    rule.saveProportions = flagOf(found, "save-proportions");
    rule.scalePosOnProportionalResizing = flagOf(found, "scale-pos-on-proportional-resizing");
    if (found.hasAttribute("scaling-template"))
        rule.scalingTemplate = found.attribute("scaling-template").value();
    // Set for each rule read; no attribute controls it.
    rule.roundResults = true;
    std::vector<CXmlElem> steps;
    found.children("scaling", steps);
    for (const CXmlElem& step : steps)
    {
        const float from = stepNumber(step, "from");
        const float factor = stepNumber(step, "factor");
        rule.setStep(from, factor);
    }
    return true;
}

// The resizer is assigned only when scaling is needed and a rule was found; on false it keeps its
// old state.
bool CResLoader::scalingResizer(const CXmlElem& element, Poker::scl::CResizer& resizer) const
{
    if (!needsScaling())
        return false;
    Poker::scl::CResizePolicy rule;
    if (!readResizeRule(element, rule, "resize"))
        return false;
    resizer = layoutResizer();
    resizer.setPolicy(rule);
    return true;
}

// Shifts a point by the left and top insets for a null window, a top-level window or a panel that
// asks for it. With insets of 0 and 44, the point (10, 20) becomes (10, 64).
bool CResLoader::offsetBySafeArea(const Poker::scl::IWindow* window, Poker::scl::CPoint& point) const
{
    bool applies = window == nullptr || window->isTopLevel();
    if (!applies)
    {
        // The cast gives null for a window that is not such a panel, so the null test must stand
        // before the call through it.
        const auto* panel = dynamic_cast<const ISafeAreaPanel*>(window);
        applies = panel != nullptr && window->isValid() && panel->ignoresSafeArea();
    }
    if (!applies)
        return false;
    point.x = addClamped(point.x, m_insetLeft);
    point.y = addClamped(point.y, m_insetTop);
    // Tells whether the point was really shifted, so zero insets give false even for a window that
    // qualifies.
    return m_insetLeft != 0 || m_insetTop != 0;
}

// Returns the size read, or -1 when memory cannot be reserved. A missing, empty or unreadable file
// throws instead. In all of these failures the caller's buffer keeps its contents.
std::int32_t CResLoader::loadResToBuffer(std::vector<char>& buffer, const CStringUtf8& path) const
{
    const auto notFound = [&path]() {
        return zad::base::EOSError(CStringBundle::getGlobalText("res-loader.error.resource-file-not-found") + path);
    };
    const std::int32_t size = m_provider->fileSize(path);
    if (size <= 0)
        throw notFound();
    std::vector<char> fresh;
    try
    {
        // The whole size is reserved before reading, so that a lack of memory for it shows up here
        // and becomes -1.
        fresh.reserve(static_cast<std::size_t>(size));
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
    noteResourceFileRead();
    if (!m_provider->readFile(path, fresh))
        throw notFound();
    // The swap comes last because only a complete read may replace the caller's data.
    buffer.swap(fresh);
    return static_cast<std::int32_t>(buffer.size());
}

}  // namespace Poker::gui

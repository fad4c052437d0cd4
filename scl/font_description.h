#pragma once

#include <cstdint>
#include <memory>

#include <QColor>

#include "base/string_utf8.h"
#include "scl/point.h"
#include "scl/resize_policy.h"

class QFont;

namespace Poker::scl
{

// A font as the skin describes it: a family that may carry style words, a size in points,
// flags, the Windows quality number, colour, shadow and the rules that resize it. It builds its
// QFont on first use and keeps it until a setter changes what the QFont holds. GUI thread only.
class CFontDescription
{
public:
    // The quality that switches antialiasing off ("NONANTIALIASED").
    static constexpr std::int32_t kQualityNonAntialiased = 3;

    CFontDescription();
    // Copies take every field but the built font; a copy starts with no resolved family.
    CFontDescription(const CFontDescription& other);
    // Drops the built font; the resolved family stays until the next build.
    CFontDescription& operator=(const CFontDescription& other);
    ~CFontDescription();

    // The built font, built first when there is none.
    const QFont& font() const;
    // Builds the font now: resolves the family against the installed ones, weight from the bold
    // flag or a weight word, pixel size from the points (never below 1), antialiasing from the
    // quality.
    void createFont() const;
    // Takes a Qt font as the built font and reads the description back from it; quality,
    // colour and shadow return to their defaults, the resolved family and the resize rules stay.
    void assignFromQFont(const QFont& font);

    const zad::base::CStringUtf8& family() const noexcept { return m_family; }
    const zad::base::CStringUtf8& baseFamily() const noexcept { return m_baseFamily; }
    // The family name the last build gave QFont.
    const zad::base::CStringUtf8& resolvedFamily() const noexcept { return m_resolvedFamily; }
    double pointSize() const noexcept { return m_pointSize; }
    bool bold() const noexcept { return m_bold; }
    bool italic() const noexcept { return m_italic; }
    bool underline() const noexcept { return m_underline; }
    std::int32_t quality() const noexcept { return m_quality; }
    const QColor& color() const noexcept { return m_color; }
    std::int32_t shadowBlurRadius() const noexcept { return m_shadowBlurRadius; }
    const QColor& shadowColor() const noexcept { return m_shadowColor; }
    const CPoint& shadowOffset() const noexcept { return m_shadowOffset; }
    const CResizePolicy& resizePolicy() const noexcept { return m_resizePolicy; }
    const CResizePolicy& altResizePolicy() const noexcept { return m_altResizePolicy; }
    double designPointSize() const noexcept { return m_designPointSize; }
    bool isBuilt() const noexcept { return m_font != nullptr; }

    // Sets family and base family; the style is dropped.
    void setFamily(const zad::base::CStringUtf8& family);
    // The base family followed by the style; an empty, "normal" or "regular" style gives the
    // base family alone.
    void setStyle(const zad::base::CStringUtf8& style);
    void setPointSize(double points);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setQuality(std::int32_t quality);
    // These keep the built font.
    void setColor(const QColor& color) { m_color = color; }
    void setShadowBlurRadius(std::int32_t radius) { m_shadowBlurRadius = radius; }
    void setShadowColor(const QColor& color) { m_shadowColor = color; }
    void setShadowOffset(const CPoint& offset) { m_shadowOffset = offset; }
    void setResizePolicy(const CResizePolicy& policy, const CResizePolicy& altPolicy);
    void setAltResizePolicy(const CResizePolicy& policy) { m_altResizePolicy = policy; }
    void setDesignPointSize(double points) { m_designPointSize = points; }

private:
    void dropFont() noexcept;

    mutable std::unique_ptr<QFont> m_font;
    zad::base::CStringUtf8 m_family;
    zad::base::CStringUtf8 m_baseFamily;
    mutable zad::base::CStringUtf8 m_resolvedFamily;
    double m_pointSize = 10.0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    std::int32_t m_quality = 5;
    QColor m_color{0, 0, 0, 255};
    std::int32_t m_shadowBlurRadius = 0;
    QColor m_shadowColor{0, 0, 0, 0};
    CPoint m_shadowOffset;
    CResizePolicy m_resizePolicy;
    CResizePolicy m_altResizePolicy;
    double m_designPointSize = 10.0;
};

// Points to pixels at 96 dots per inch, truncated toward zero (10 points are 13 pixels), and
// back.
std::int32_t pointsToPixels(double points) noexcept;
double pixelsToPoints(std::int32_t pixels) noexcept;

}  // namespace Poker::scl

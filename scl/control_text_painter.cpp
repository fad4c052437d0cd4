#include "scl/control_text_painter.h"

#include <algorithm>
#include <functional>

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include "base/string_utf8.h"
#include "scl/control_text.h"
#include "scl/font_description.h"
#include "scl/size.h"
#include "scl/window.h"

// QtWidgets exports its blur without a public header (the drop-shadow effect uses it).
Q_DECL_IMPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed);

namespace Poker::scl
{

namespace
{

// A fitting loop starting from an absurd skin size stops here and takes the smallest size.
constexpr int kMaxFittingSteps = 1024;

// Captions are shown slightly translucent over their backgrounds.
constexpr qreal kControlTextPainterTextOpacity = 0.95;

// A caption's markup is shown, never followed: image tags and style sheets that name a file or
// a resource load nothing. Every image is an empty placeholder: given no image at all, the
// document's image handler would load the name as a local file itself.
class CCaptionDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        (void)name;
        if (type == QTextDocument::ImageResource)
        {
            QImage placeholder(1, 1, QImage::Format_ARGB32_Premultiplied);
            placeholder.fill(0);
            return placeholder;
        }
        return QVariant();
    }
};

Qt::Alignment horizontalFlag(std::int32_t code)
{
    if (code == 0)
        return Qt::AlignLeft;
    if (code == 2)
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

Qt::Alignment verticalFlag(std::int32_t code)
{
    if (code == 0)
        return Qt::AlignTop;
    if (code == 2)
        return Qt::AlignBottom;
    return Qt::AlignVCenter;
}

// The fit flags add an alignment only for the three known codes.
int fitAlignment(std::int32_t horizontal, std::int32_t vertical)
{
    int flags = 0;
    if (horizontal == 0)
        flags |= Qt::AlignLeft;
    else if (horizontal == 1)
        flags |= Qt::AlignHCenter;
    else if (horizontal == 2)
        flags |= Qt::AlignRight;
    if (vertical == 0)
        flags |= Qt::AlignTop;
    else if (vertical == 1)
        flags |= Qt::AlignVCenter;
    else if (vertical == 2)
        flags |= Qt::AlignBottom;
    return flags;
}

struct CShadow
{
    QPoint offset;
    qreal radius = 0;
    QColor colour;
};

bool shadowOf(const CFontDescription& font, CShadow& out)
{
    const std::int32_t radius = font.shadowBlurRadius();
    const CPoint& offset = font.shadowOffset();
    if (radius == 0 && offset.x == 0 && offset.y == 0)
        return false;
    // The skin's radius is an unsigned number: a negative int is a huge radius.
    const std::uint32_t unsignedRadius = static_cast<std::uint32_t>(radius);
    out.radius = static_cast<qreal>(std::min<std::uint32_t>(unsignedRadius, kMaxShadowBlurRadius));
    out.offset = QPoint(std::clamp(offset.x, -kMaxShadowOffset, kMaxShadowOffset),
                        std::clamp(offset.y, -kMaxShadowOffset, kMaxShadowOffset));
    out.colour = font.shadowColor();
    return true;
}

// Draws the text into a transparent image, blurs its alpha, colours it with the shadow colour
// and draws the result on the target at `at`.
void paintShadow(QPainter* target, const QRect& rect, const CShadow& shadow, const QPoint& at,
                 const std::function<void(QPainter&)>& drawText)
{
    const int width = rect.width() + shadow.offset.x();
    const int height = rect.height() + shadow.offset.y();
    if (width <= 0 || height <= 0 || width > kMaxShadowSide || height > kMaxShadowSide)
        return;
    QImage text(width, height, QImage::Format_ARGB32_Premultiplied);
    if (text.isNull())
        return;
    text.fill(0);
    {
        QPainter p(&text);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setOpacity(target->opacity());
        p.setPen(target->pen());
        p.setBrush(target->brush());
        p.setFont(target->font());
        drawText(p);
    }
    QImage blurred(width, height, QImage::Format_ARGB32_Premultiplied);
    blurred.fill(0);
    {
        QPainter p(&blurred);
        qt_blurImage(&p, text, shadow.radius, false, true, 0);
    }
    {
        QPainter p(&blurred);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(blurred.rect(), shadow.colour);
    }
    target->drawImage(at, blurred);
}

QRectF contentRect(const QTextDocument& document)
{
    QRectF united;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        united = united.united(layout->blockBoundingRect(block));
    return united;
}

void drawRich(QString work, bool multiLine, const CFontDescription& font, const QColor& colour, QRect rect,
              std::int32_t horizontal, std::int32_t vertical, QPainter* painter)
{
    CCaptionDocument document;
    if (multiLine)
    {
        document.setTextWidth(rect.width());
        if (work.endsWith(QLatin1Char('\n')))
            work.chop(1);
        work.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    if (horizontal == 1)
        work = QStringLiteral("<div style=\"text-align: center;\">") + work + QStringLiteral("</div>");
    else if (horizontal == 2)
        work = QStringLiteral("<div style=\"text-align: right;\">") + work + QStringLiteral("</div>");
    document.setDocumentMargin(1);
    document.setDefaultFont(font.font());
    document.setHtml(work);

    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    context.palette.setColor(QPalette::Text, colour);

    painter->save();
    const QSize size = contentRect(document).size().toSize();
    if (vertical == 1)
        rect.setY(rect.y() + (rect.height() - size.height()) / 2);
    else if (vertical != 0)
        rect.setY(rect.y() + rect.height() - size.height());
    if (horizontal == 1)
        rect.setX(rect.x() + (rect.width() - size.width()) / 2);
    else if (horizontal != 0)
        rect.setX(rect.x() + rect.width() - size.width());
    painter->translate(rect.topLeft());
    painter->setClipRect(QRect(0, 0, rect.width(), rect.height()));

    CShadow shadow;
    if (shadowOf(font, shadow))
    {
        paintShadow(painter, rect, shadow, QPoint(0, 0),
                    [&](QPainter& p)
                    {
                        p.translate(shadow.offset);
                        document.documentLayout()->draw(&p, context);
                    });
    }
    painter->setOpacity(painter->opacity() * kControlTextPainterTextOpacity);
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

// True when the text fits the width for certain without laying it out: every character is in
// the font itself (no fallback font of other widths) and even the widest glyph of the font for
// each of them fits. Most captions pass, and the paint then lays the text out once, not twice.
bool surelyFits(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    const std::int64_t widest = metrics.maxWidth();
    if (widest <= 0 || widest * text.size() > width)
        return false;
    for (const QChar c : text)
    {
        if (c.isSurrogate() || !metrics.inFont(c))
            return false;
    }
    return true;
}

// The font shrunk until the text fits the rectangle (edges included), never below 6 px.
QFont fittedFont(const QFont& base, const QRect& rect, int flags, const QString& text)
{
    QFont fitted = base;
    int pixels = fitted.pixelSize();
    if (pixels <= 0)
        pixels = pointsToPixels(fitted.pointSizeF());
    for (int step = 0; pixels >= kMinFittedPixelSize && step < kMaxFittingSteps; ++step)
    {
        fitted.setPixelSize(pixels);
        if (rect.contains(QFontMetrics(fitted).boundingRect(rect, flags, text)))
            return fitted;
        --pixels;
    }
    fitted.setPixelSize(kMinFittedPixelSize);
    return fitted;
}

void drawPlain(const QString& text, const QString& work, bool multiLine, bool severalLines,
               const CFontDescription& description, const QColor& colour, QRect rect, std::int32_t horizontal,
               std::int32_t vertical, const IWindow* measuringWindow, QPainter* painter, bool adjustFont, bool mnemonics)
{
    // A skin's own text may mark a mnemonic with '&'; outside text shows its '&' as it stands.
    const int mnemonicFlag = mnemonics ? static_cast<int>(Qt::TextShowMnemonic) : 0;
    QFont font = description.font();
    // Built only when the font shrinks: the caller's description keeps its cached font.
    const CFontDescription* measuring = &description;
    CFontDescription shrunk;
    if (adjustFont)
    {
        int fitFlags = Qt::TextSingleLine | Qt::TextDontClip | fitAlignment(horizontal, vertical);
        if (multiLine)
            fitFlags |= Qt::TextWordWrap;
        font = fittedFont(font, rect, fitFlags, work);
        shrunk = description;
        shrunk.setPointSize(pixelsToPoints(font.pixelSize()));
        measuring = &shrunk;
    }

    QString shown = work;
    bool elided = false;
    if (!(multiLine && severalLines) && !surelyFits(font, work, rect.width()))
    {
        shown = QFontMetrics(font).elidedText(work, Qt::ElideRight, rect.width(), mnemonicFlag);
        elided = shown != work;
    }

    int flags;
    if (multiLine && (severalLines || elided))
    {
        shown = text;
        flags = horizontalFlag(horizontal) | Qt::TextWordWrap | mnemonicFlag;
        if (vertical != 0)
        {
            int height;
            if (measuringWindow != nullptr)
            {
                const QByteArray utf8 = shown.toUtf8();
                CSize size;
                measuringWindow->measureText(
                    size, zad::base::CStringUtf8(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                    rect.width(), measuring);
                height = size.height;
            }
            else
            {
                height = QFontMetrics(font)
                             .boundingRect(QRect(0, 0, std::max(rect.width(), 1), 1 << 20), flags, shown)
                             .height();
            }
            if (vertical == 1)
                rect.setY(rect.y() + (rect.height() - height) / 2);
            else
                rect.setY(rect.y() + rect.height() - height);
        }
    }
    else
    {
        flags = horizontalFlag(horizontal) | verticalFlag(vertical) | mnemonicFlag;
    }

    painter->setPen(colour);
    painter->setFont(font);
    CShadow shadow;
    if (shadowOf(description, shadow))
    {
        paintShadow(
            painter, rect, shadow, rect.topLeft(),
            [&](QPainter& p)
            { p.drawText(shadow.offset.x(), shadow.offset.y(), rect.width(), rect.height(), flags, shown); });
    }
    painter->setOpacity(painter->opacity() * kControlTextPainterTextOpacity);
    painter->drawText(rect, flags, shown);
}

}  // namespace

void drawControlText(const QString& text, const CFontDescription& fontDescription, QRect rect,
                     std::int32_t horizontalAlignment, std::int32_t verticalAlignment,
                     const IWindow* measuringWindow, QPainter* painter, bool adjustFont, bool allowMarkup)
{
    drawControlText(text, fontDescription, fontDescription.color(), rect, horizontalAlignment, verticalAlignment,
                    measuringWindow, painter, adjustFont, allowMarkup);
}

void drawControlText(const QString& text, const CFontDescription& fontDescription, const QColor& colour, QRect rect,
                     std::int32_t horizontalAlignment, std::int32_t verticalAlignment,
                     const IWindow* measuringWindow, QPainter* painter, bool adjustFont, bool allowMarkup)
{
    if (painter == nullptr)
        return;
    const QLatin1Char lineFeed('\n');
    const bool multiLine = text.contains(lineFeed);
    QString work = text;
    if (multiLine && work.endsWith(lineFeed))
    {
        work.chop(1);
        if (work.isEmpty())
            return;
    }
    if (work.isEmpty())
        return;
    const bool severalLines = work.contains(lineFeed);
    if (allowMarkup && CControlText::isRichText(work))
        drawRich(work, multiLine, fontDescription, colour, rect, horizontalAlignment, verticalAlignment, painter);
    else
        drawPlain(text, work, multiLine, severalLines, fontDescription, colour, rect, horizontalAlignment,
                  verticalAlignment, measuringWindow, painter, adjustFont, allowMarkup);
}

}  // namespace Poker::scl

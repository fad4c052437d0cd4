/*
 * Keeps a label's QML item in step with the state held by the control. create() makes the helper
 * and its item, binds them, then replays text, picture, font, position and colour. Later changes
 * reach the item through applyText() and applyTextColor(), which write nothing of their own to it
 * while there is none. Elision depends on the item's width, so a change of rectangle or wrapping
 * runs applyText() again.
 */
#include "scl/quick_static.h"

#include <QQuickItem>
#include <QSignalBlocker>
#include <QString>
#include <QVariant>

#include <memory>

#include "config/qt_text.h"
#include "scl/qt_quick_label.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

// Text.PlainText and Text.RichText.
constexpr int kPlainText = 0;
constexpr int kRichText = 1;

}  // namespace

CQuickStatic::CQuickStatic(const CPictureFont* pictureFont) : CStaticImpl<CQuickControl>(pictureFont) {}

CQuickStatic::~CQuickStatic() = default;

void CQuickStatic::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                          const CFontDescription& font, std::uint32_t style, std::int32_t id)
{
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickLabel>(this);
    // The raw pointer is taken first, since the unique_ptr gives the object up in the move below.
    QtQuickLabel* created = helper.get();
    setHelper(std::move(helper));
    if (!created->createItem(parentForm != nullptr ? parentForm->object() : nullptr))
    {
        setHelper(nullptr);
        return;
    }
    attachControl(created->item(), id, state);
    if (!isValid())
        return;
    if (!text.empty())
        setText(text);
    else if (m_pictureFont != nullptr)
        setText(m_text);
    if (!images().isEmpty())
        setImage(m_imageColumn, m_imageRow);
    {
        // The new item is placed and given its look once, below.
        CLookBatch batch(*this);
        setFont(font);
    }
    setPosition(position);
    applyTextColor();
    // Text goes last because elision measures with the font and the item's width, both set by now.
    applyText();
}

bool CQuickStatic::textFormat() const
{
    // The live item's property decides; the base class answers only without an item or such a
    // property.
    const QObject* o = object();
    if (o == nullptr)
        return IStatic::textFormat();
    const QVariant format = o->property("textFormat");
    if (!format.isValid())
        return IStatic::textFormat();
    return format.toInt() == kRichText;
}

void CQuickStatic::setImage(std::int32_t column, std::int32_t row)
{
    // Stored before the check for images, so create() can replay the chosen cell later.
    m_imageColumn = column;
    m_imageRow = row;
    if (images().isEmpty())
    {
        setText(m_text);
        // A picture shown before goes with the cells.
        refresh();
        return;
    }
    updatePosition();
    refresh();
}

bool CQuickStatic::wordWrap() const
{
    return m_wordWrap;
}

void CQuickStatic::setWordWrap(bool wrap)
{
    if (m_wordWrap == wrap)
        return;
    m_wordWrap = wrap;
    // The text set before was elided to one line, or wrapped: it is shown again the new way.
    applyText();
}

void CQuickStatic::setWindowRect(const CPosition& position)
{
    // The base call comes first so that the elision uses the new width.
    CQuickControl::setWindowRect(position);
    applyText();
}

void CQuickStatic::detach()
{
    if (isValid() && helper() != nullptr)
    {
        // The item must be released while the helper still exists; after setHelper(nullptr),
        // quickLabel() can't reach it.
        if (QtQuickLabel* h = quickLabel())
            h->releaseItem();
        setHelper(nullptr);
    }
    CQuickControl::detach();
}

void CQuickStatic::applyText()
{
    QQuickItem* quickItem = item();
    if (quickItem == nullptr)
        return;
    // Handlers connected to the item's signals stay silent until this function returns.
    const QSignalBlocker blocker(quickItem);
    if (m_pictureFont != nullptr)
    {
        QtQuickControl::setLabelText(quickItem, QString(), nullptr);
        return;
    }
    const int format = m_richText ? kRichText : kPlainText;
    // Must precede the elision test, where textFormat() reads this property back: with m_richText
    // set it becomes 1, so the text is not elided.
    if (QtQuickControl::intProperty(quickItem, "textFormat") != format)
        quickItem->setProperty("textFormat", format);
    // Only this copy is shortened; m_text stays whole, so a wider label can show more of it later.
    CStringUtf8 shown = m_text;
    // A picture's label has no caption to elide; a wrapping one shows its text whole.
    if (!shown.empty() && !m_wordWrap && !textFormat() && !isAdjustFont())
        elidedText(shown, m_text, font(), static_cast<std::int32_t>(quickItem->width()), Qt::TextShowMnemonic);
    QtQuickControl::setLabelText(quickItem, toQString(shown), nullptr, m_wordWrap);
}

void CQuickStatic::applyTextColor()
{
    CQuickControl::applyTextColor();
    QQuickItem* quickItem = item();
    if (quickItem == nullptr)
        return;
    const CMargins& m = textMargins();
    quickItem->setProperty("leftPadding", m.left);
    quickItem->setProperty("topPadding", m.top);
    quickItem->setProperty("rightPadding", m.right);
    quickItem->setProperty("bottomPadding", m.bottom);
    quickItem->setProperty("horizontalAlignment", static_cast<int>(toQtHorizontalAlignment(currentPosition.hAnchor)));
    quickItem->setProperty("verticalAlignment", static_cast<int>(toQtVerticalAlignment(currentPosition.vAnchor)));
    quickItem->setProperty("capitalize", isUpperCase());
}

QtQuickLabel* CQuickStatic::quickLabel() const
{
    // Null when there is no helper or it is of another type, so callers check the result.
    return qobject_cast<QtQuickLabel*>(helper());
}

}  // namespace Poker::scl

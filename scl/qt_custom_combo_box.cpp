#include "scl/qt_custom_combo_box.h"

#include <cmath>
#include <cstdint>

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>

#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "scl/control_text_painter.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/widget_combo_box.h"

// QtWidgets exports its blur without a public header (the drop-shadow effect uses it).
Q_DECL_IMPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed);

namespace Poker::scl
{

namespace
{

// Captions are shown slightly translucent over their backgrounds.
constexpr qreal kQtCustomComboBoxTextOpacity = 0.95;

using Poker::common::toQString;

}  // namespace

QtCustomComboBox::QtCustomComboBox(CWidgetComboBox* owner, QWidget* parent) : QComboBox(parent), m_owner(owner)
{
    if (QAbstractItemView* list = view())
        list->setItemDelegate(new QStyledItemDelegate(this));
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &QtCustomComboBox::onActivated);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &QtCustomComboBox::onSelChanged);
}

QtCustomComboBox::~QtCustomComboBox()
{
    m_owner = nullptr;
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomComboBox::onSelChanged(int selIdx)
{
    zad::base::callGuarded("QtCustomComboBox::onSelChanged", [&] {
        m_selectionChanged = true;
        if (m_owner != nullptr)
            m_owner->notifySelChange(selIdx);
    });
}

void QtCustomComboBox::onActivated(int index)
{
    zad::base::callGuarded("QtCustomComboBox::onActivated", [&] {
        if (m_owner == nullptr)
            return;
        m_owner->setPressed(false);
        if (m_selectionChanged)
        {
            m_selectionChanged = false;
            return;
        }
        // Picking the current item again is a pick too.
        if (index == currentIndex())
            m_owner->notifySelChange(index);
    });
}

void QtCustomComboBox::mousePressEvent(QMouseEvent* event)
{
    zad::base::callGuarded("QtCustomComboBox::mousePressEvent", [&] {
        if (m_owner != nullptr)
            m_owner->setPressed(true);
    });
    QComboBox::mousePressEvent(event);
}

void QtCustomComboBox::showPopup()
{
    zad::base::callGuarded("QtCustomComboBox::showPopup", [&] {
        if (m_owner != nullptr && m_owner->isValid())
            m_owner->notifyPopupWillShow();
    });
    QComboBox::showPopup();
}

void QtCustomComboBox::hidePopup()
{
    zad::base::callGuarded("QtCustomComboBox::hidePopup", [&] {
        if (m_owner != nullptr)
            m_owner->setPressed(false);
    });
    QComboBox::hidePopup();
}

QRect QtCustomComboBox::iconRect(const QRect& area, const QSize& iconSize, std::int32_t vAlign)
{
    int w = iconSize.width();
    int h = iconSize.height();
    if (w <= 0 || h <= 0)
        return QRect();
    const double ratio = static_cast<double>(w) / h;
    int y = 0;
    if (w + 10 > area.width())
    {
        w = area.width() - 10;
        h = static_cast<int>(std::lround(w / ratio));
    }
    else if (h + 4 > area.height())
    {
        h = area.height() - 4;
        w = static_cast<int>(std::lround(h * ratio));
    }
    if (vAlign == 1)
        y = (area.height() - h) / 2 + area.top();
    else if (vAlign == 2)
        y = area.bottom() - h;
    if (w <= 0 || h <= 0)
        return QRect();
    return QRect(5, y, w, h);
}

void QtCustomComboBox::paintEvent(QPaintEvent* event)
{
    if (m_owner == nullptr || m_owner->isImageless() || m_owner->images().isEmpty())
    {
        QComboBox::paintEvent(event);
        return;
    }
    zad::base::callGuarded("QtCustomComboBox::paintEvent", [&] { paintField(); });
    QWidget::paintEvent(event);
}

void QtCustomComboBox::paintField()
{
    const CFieldLook look = m_owner->currentLook();
    QPainter painter(this);
    painter.setOpacity(painter.opacity() * look.opacity);
    const CImageList& strip = m_owner->images();
    const std::int32_t row = look.row < strip.rows() ? look.row : 0;
    QRect area = rect();
    CImage picture = strip.at(0, row);
    picture.draw(painter, CPosition(area.x(), area.y(), area.width(), area.height()));

    const std::int32_t current = m_owner->currentIndex();
    if (current >= 0)
    {
        const CImage icon = m_owner->itemImage(current);
        if (!icon.isNull())
        {
            const QRect at = iconRect(area, QSize(icon.width(), icon.height()), m_owner->vAlign());
            if (!at.isEmpty())
            {
                painter.drawPixmap(at, icon.pixmap());
                area.setLeft(area.left() + at.width() + 10);
            }
        }
    }

    zad::base::CStringUtf8 value;
    m_owner->getText(value);
    if (value.empty() || isEditable())
        return;
    const CMargins& margins = m_owner->textMargins();
    if (margins.left > 0 || margins.top > 0 || margins.right > 0 || margins.bottom > 0)
        area.adjust(margins.left, margins.top, -margins.right, -margins.bottom);
    else if (area.width() > 10)
    {
        area.setWidth(area.width() - 5);
        area.setLeft(area.left() + 5);
    }

    const QString text = toQString(value);
    const CFontDescription& font = m_owner->font();
    int flags = static_cast<int>(toQtHorizontalAlignment(m_owner->hAlign()));
    const bool hadNewline = text.contains(QLatin1Char('\n'));
    QString copy = text;
    if (hadNewline && copy.endsWith(QLatin1Char('\n')))
        copy.chop(1);
    const bool multiLine = copy.contains(QLatin1Char('\n'));
    bool elided = false;
    if (!hadNewline || !multiLine)
    {
        zad::base::CStringUtf8 shortened;
        CControlText::elidedText(shortened, Poker::common::fromQString(copy), font, area.width(), Qt::TextShowMnemonic);
        const QString result = toQString(shortened);
        elided = result != copy;
        copy = result;
    }
    QString drawn;
    if (hadNewline && (multiLine || elided))
    {
        flags |= Qt::TextWordWrap | Qt::TextShowMnemonic;
        drawn = text;
        if (m_owner->vAlign() != 0)
        {
            CSize measured;
            m_owner->measureText(measured, value, area.width(), &font);
            const int height = area.height();
            const int top = area.top();
            area.setTop(m_owner->vAlign() == 1 ? (height - measured.height) / 2 + top : top + height - measured.height);
        }
    }
    else
    {
        flags |= static_cast<int>(toQtVerticalAlignment(m_owner->vAlign())) | Qt::TextShowMnemonic;
        drawn = copy;
    }

    painter.setPen(font.color());
    painter.setFont(font.font());
    const CPoint offset = font.shadowOffset();
    const int radius = font.shadowBlurRadius();
    const bool shadowInBounds = std::abs(offset.x) <= kMaxShadowOffset && std::abs(offset.y) <= kMaxShadowOffset &&
                                radius >= 0 && radius <= kMaxShadowBlurRadius && area.width() <= kMaxShadowSide &&
                                area.height() <= kMaxShadowSide;
    const QSize shadowSize(area.width() + offset.x, area.height() + offset.y);
    if ((radius != 0 || offset.x != 0 || offset.y != 0) && shadowInBounds && shadowSize.width() > 0 &&
        shadowSize.height() > 0)
    {
        QImage shaped(shadowSize, QImage::Format_ARGB32_Premultiplied);
        shaped.fill(0);
        {
            QPainter p(&shaped);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.setOpacity(painter.opacity());
            p.setPen(painter.pen());
            p.setBrush(painter.brush());
            p.setFont(painter.font());
            p.drawText(QRect(offset.x, offset.y, area.width(), area.height()), flags, drawn);
        }
        QImage blurred(shaped.size(), QImage::Format_ARGB32_Premultiplied);
        blurred.fill(0);
        {
            QPainter p(&blurred);
            qt_blurImage(&p, shaped, radius, false, true, 0);
        }
        {
            QPainter p(&blurred);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(blurred.rect(), font.shadowColor());
        }
        painter.drawImage(area.topLeft(), blurred);
    }
    painter.setOpacity(painter.opacity() * kQtCustomComboBoxTextOpacity);
    painter.drawText(area, flags, drawn);
}

}  // namespace Poker::scl

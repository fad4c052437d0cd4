/*
 * Keeps a text, a picture cell and rich-text and wrap settings in step with a Qt label. setImage()
 * records the cell and lets updateMovie() start, keep or drop the label's QMovie, while
 * applyText() gives the label the string that paintedText() works out. The label is looked up from
 * widget() on each use, and null means there is none to change.
 */
#include "scl/widget_static.h"

#include <QByteArray>
#include <QColor>
#include <QLabel>
#include <QMovie>
#include <QSignalBlocker>
#include <QString>

#include "config/qt_text.h"
#include "scl/image.h"
#include "scl/qt_custom_label.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

}  // namespace

CWidgetStatic::CWidgetStatic(const CPictureFont* pictureFont) : CStaticImpl<CWidgetControl>(pictureFont) {}

// The label was given a pointer to this object when it was made, so the link is cut before the
// object goes.
CWidgetStatic::~CWidgetStatic()
{
    if (QtCustomLabel* l = customLabel())
        l->detachOwner();
}

void CWidgetStatic::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                           const CFontDescription& font, std::uint32_t style, std::int32_t id)
{
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    auto* created = new QtCustomLabel(this, parentWidget);
    created->setTextFormat(m_richText ? Qt::RichText : Qt::PlainText);
    attachControl(created, id, state);
    if (!isValid())
        return;
    // An empty argument with a picture font applies the text already held in m_text. The picture
    // chosen before creation is likewise applied again from the stored column and row.
    if (!text.empty())
        setText(text);
    else if (m_pictureFont != nullptr)
        setText(m_text);
    if (!images().isEmpty())
        setImage(m_imageColumn, m_imageRow);
    setFont(font);
    setPosition(position);
}

bool CWidgetStatic::textFormat() const
{
    const QLabel* l = label();
    if (l == nullptr)
        return IStatic::textFormat();
    return l->textFormat() == Qt::RichText;
}

void CWidgetStatic::setImage(std::int32_t column, std::int32_t row)
{
    // Stored ahead of the checks, so a cell picked while there is no widget is still there for
    // create() to use.
    m_imageColumn = column;
    m_imageRow = row;
    if (images().isEmpty())
    {
        setText(m_text);
        return;
    }
    updatePosition();
    if (!isValid())
        return;
    refresh();
    updateMovie();
}

// Three cases: a still cell drops any movie, an animated cell with the file already playing keeps
// its movie and frame, and another file gets a new movie. The new one is set on the label before
// the old one is stopped and deleted, so the label never points at a dead movie.
void CWidgetStatic::updateMovie()
{
    QLabel* l = label();
    const CImage* cell = cellFor(m_imageColumn, m_imageRow);
    if (l == nullptr || cell == nullptr)
        return;
    if (!cell->isAnimated())
    {
        if (QMovie* old = l->movie())
        {
            old->stop();
            l->setMovie(nullptr);
            old->deleteLater();
        }
        return;
    }
    const QString path = toQString(cell->hiDpiPath());
    QMovie* movie = l->movie();
    if (movie == nullptr || movie->fileName() != path)
    {
        QMovie* old = movie;
        movie = new QMovie(path, QByteArray(), l);
        movie->setBackgroundColor(Qt::transparent);
        if (cell->isScaled())
            movie->setScaledSize(QSize(cell->width(), cell->height()));
        l->setMovie(movie);
        if (old != nullptr)
        {
            old->stop();
            old->deleteLater();
        }
    }
    if (movie->state() != QMovie::Running)
        movie->start();
}

bool CWidgetStatic::wordWrap() const
{
    const QLabel* l = label();
    return l != nullptr && l->wordWrap();
}

void CWidgetStatic::setWordWrap(bool wrap)
{
    if (QLabel* l = label())
        l->setWordWrap(wrap);
}

void CWidgetStatic::detach()
{
    // Runs before the base detach because customLabel() depends on widget().
    if (QtCustomLabel* l = customLabel())
        l->detachOwner();
    CWidgetControl::detach();
}

QString CWidgetStatic::paintedText(std::int32_t width) const
{
    if (m_pictureFont != nullptr)
        return QString();
    if (wordWrap() || textFormat() || isAdjustFont())
        return toQString(m_text);
    CStringUtf8 elided;
    elidedText(elided, m_text, font(), width, Qt::TextShowMnemonic);
    return toQString(elided);
}

void CWidgetStatic::applyText()
{
    QLabel* l = label();
    if (l == nullptr)
        return;
    // The format is set first because paintedText() reads it back from the label: rich text must
    // be passed whole, not elided in the middle of a tag.
    const Qt::TextFormat format = m_richText ? Qt::RichText : Qt::PlainText;
    if (l->textFormat() != format)
        l->setTextFormat(format);
    // QLabel drops its movie when it is given text, so a playing animation is left alone unless a
    // picture font is in use.
    if (l->movie() == nullptr || m_pictureFont != nullptr)
    {
        const QSignalBlocker blocker(l);
        l->setText(paintedText(l->width()));
    }
    invalidate();
}

CStringUtf8 CWidgetStatic::buildStyleSheet() const
{
    const CStringUtf8 base = CWidgetControl::buildStyleSheet();
    // The base sheet has to end inside an open rule; the brace added here closes it.
    const std::string sheet = std::string(base.c_str(), base.size()) + " background-color: transparent; }";
    return CStringUtf8(sheet.data(), sheet.size());
}

QLabel* CWidgetStatic::label() const
{
    return qobject_cast<QLabel*>(widget());
}

QtCustomLabel* CWidgetStatic::customLabel() const
{
    return qobject_cast<QtCustomLabel*>(widget());
}

}  // namespace Poker::scl

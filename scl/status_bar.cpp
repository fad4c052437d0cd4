/*
 * Keeps a list of named items and shows the visible ones as pairs of labels inside a QStatusBar.
 * The item records outlive the labels: setters write to the record first and then to the label if
 * there is one, and layout() brings the labels in line with the records. When the bar is replaced,
 * saveState() removes the labels from the old bar and attachControl() builds them again in the new
 * one. Icons are kept apart from the items and looked up by name when a label is filled.
 */
#include "scl/status_bar.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStatusBar>

#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "utils/css_color.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

QString css(const QColor& colour)
{
    return toQString(Poker::utils::cssColor(colourWord(colour), true));
}

}  // namespace

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar()
{
    for (auto& [name, picture] : m_images)
        picture.unload();
    // The labels are children of the bar, not of this control, so without this they would stay
    // behind in a bar that outlives it.
    for (const std::unique_ptr<CItem>& item : m_items)
        deleteLabels(*item);
}

void CStatusBar::create(QStatusBar* bar, const CFontDescription& font, std::uint32_t style, std::int32_t id)
{
    // Saving comes first because it takes the labels off the old bar while that bar is still
    // attached. attachControl() then lays the items out with the font held so far, and setFont()
    // brings them to the new one.
    CStateList state = saveState(style);
    attachControl(bar, id, state);
    if (isValid())
        setFont(font);
}

// Null without a widget and also when the attached widget is not a QStatusBar, so callers test the
// result.
QStatusBar* CStatusBar::statusBar() const
{
    return qobject_cast<QStatusBar*>(widget());
}

void CStatusBar::addItem(const CStringUtf8& name, const CStringUtf8& imageName, const CStringUtf8& caption,
                         const CStringUtf8& value, bool visible)
{
    if (m_itemsByName.count(name) != 0)
        return;
    auto item = std::make_unique<CItem>();
    item->name = name;
    item->imageName = imageName;
    item->caption = caption;
    item->value = value;
    item->visible = visible;
    // The map holds a plain pointer to the item that m_items owns. It stays valid when the vector
    // grows, since only the unique_ptr moves and not the item. No labels are made here; they come
    // with the next layout().
    m_itemsByName[name] = item.get();
    m_items.push_back(std::move(item));
}

void CStatusBar::setImage(const CStringUtf8& name, const CImage& image)
{
    // Labels already on the bar are not touched; layout() reads the new picture when it next runs.
    m_images[name] = image;
}

void CStatusBar::setGradientColors(const QColor& top, const QColor& bottom)
{
    m_gradientTop = top;
    m_gradientBottom = bottom;
    // Without a bar the colours are only stored, and buildStyleSheet() reads them later.
    if (isValid())
        applyTextColor();
}

CStatusBar::CItem* CStatusBar::findItem(const CStringUtf8& name)
{
    const auto found = m_itemsByName.find(name);
    return found != m_itemsByName.end() ? found->second : nullptr;
}

const CStatusBar::CItem* CStatusBar::item(const CStringUtf8& name) const
{
    const auto found = m_itemsByName.find(name);
    return found != m_itemsByName.end() ? found->second : nullptr;
}

CImage& CStatusBar::image(const CStringUtf8& name)
{
    // The lookup inserts a missing name, so the reference always points to a stored picture. It
    // stays valid when further icons are added, because map entries do not move.
    return m_images[name];
}

QString CStatusBar::itemText(const CItem& item) const
{
    return toQString(item.caption) + QLatin1Char(' ') + toQString(item.value);
}

void CStatusBar::setItemImage(const CStringUtf8& itemName, const CStringUtf8& imageName)
{
    CItem* found = findItem(itemName);
    if (found == nullptr || found->imageName == imageName)
        return;
    found->imageName = imageName;
    // An empty name clears the icon directly; going through image() would register an entry under
    // that name.
    if (found->iconLabel != nullptr)
        found->iconLabel->setPixmap(imageName.empty() ? QPixmap() : image(imageName).pixmap());
}

void CStatusBar::setItemValue(const CStringUtf8& itemName, const CStringUtf8& value)
{
    CItem* found = findItem(itemName);
    if (found == nullptr)
        return;
    // The value is kept even when the item has no label, and layout() shows it once the item
    // becomes visible.
    found->value = value;
    if (found->textLabel != nullptr)
        found->textLabel->setText(itemText(*found));
}

void CStatusBar::setItemCaption(const CStringUtf8& itemName, const CStringUtf8& caption)
{
    CItem* found = findItem(itemName);
    if (found == nullptr)
        return;
    found->caption = caption;
    if (found->textLabel != nullptr)
        found->textLabel->setText(itemText(*found));
}

void CStatusBar::setItemVisible(const CStringUtf8& itemName, bool visible)
{
    CItem* found = findItem(itemName);
    if (found == nullptr || found->visible == visible)
        return;
    // The flag has to be set before the call, as layout() reads it to decide between making and
    // deleting the labels.
    found->visible = visible;
    layout();
}

void CStatusBar::setSizeGripEnabled(bool enabled)
{
    if (QStatusBar* bar = statusBar())
        bar->setSizeGripEnabled(enabled);
}

void CStatusBar::deleteLabels(CItem& item)
{
    QStatusBar* bar = statusBar();
    for (QPointer<QLabel>* label : {&item.iconLabel, &item.textLabel})
    {
        // A label that went with the bar's window reads null here.
        if (label->isNull())
            continue;
        // removeWidget() takes the label out of the bar but does not delete it, so the delete that
        // follows is still needed.
        if (bar != nullptr)
            bar->removeWidget(label->data());
        delete label->data();
        *label = nullptr;
    }
}

void CStatusBar::layout()
{
    QStatusBar* bar = statusBar();
    if (bar == nullptr || m_items.empty())
        return;
    const QColor colour = font().color();
    const QString sheet = QStringLiteral("color: ") + css(colour) + QStringLiteral("; background-color: transparent;");
    for (const std::unique_ptr<CItem>& item : m_items)
    {
        if (!item->visible)
        {
            deleteLabels(*item);
            continue;
        }
        // The two labels are made and deleted as a pair, so testing the icon label is enough to
        // know whether to build both.
        if (item->iconLabel == nullptr)
        {
            item->iconLabel = new QLabel(bar);
            item->iconLabel->setStyleSheet(sheet);
            bar->addWidget(item->iconLabel, 0);
            // Values are table and player names: never guessed to be markup.
            item->textLabel = new QLabel(bar);
            item->textLabel->setTextFormat(Qt::PlainText);
            item->textLabel->setFont(font().font());
            item->textLabel->setStyleSheet(sheet);
            // Stretch 1 against the icon's 0 lets the text labels share the spare width while the
            // icons keep their own.
            bar->addWidget(item->textLabel, 1);
        }
        // A font set after the labels were made brings its colour to them too.
        for (QLabel* label : {item->iconLabel.data(), item->textLabel.data()})
        {
            // Comparing first avoids needless work, since setting a style sheet makes Qt style the
            // label again.
            if (label != nullptr && label->styleSheet() != sheet)
                label->setStyleSheet(sheet);
        }
        item->iconLabel->setPixmap(item->imageName.empty() ? QPixmap() : image(item->imageName).pixmap());
        item->textLabel->setText(itemText(*item));
    }
}

void CStatusBar::setFont(const CFontDescription& font)
{
    // The base call comes first because the labels take their font from this->font(), not from the
    // parameter, which hides that method's name here.
    CWidgetControl::setFont(font);
    for (const std::unique_ptr<CItem>& item : m_items)
    {
        if (item->textLabel != nullptr)
            item->textLabel->setFont(this->font().font());
    }
    // The loop above changes only the typeface of existing labels; their colour sits in the style
    // sheet that layout() builds from the font.
    layout();
}

CStateList CStatusBar::saveState(std::uint32_t style)
{
    const QStatusBar* bar = statusBar();
    const bool grip = bar != nullptr ? bar->isSizeGripEnabled() : true;
    // The labels belong to the old bar.
    for (const std::unique_ptr<CItem>& item : m_items)
        deleteLabels(*item);
    // The labels are deleted before this call because deleteLabels() needs the old bar to take
    // them out of.
    CStateList state = CWidgetControl::saveState(style);
    // Pushed after the base class has saved its part, so it lies in front and attachControl() can
    // take it off before handing the rest to the base class.
    state.pushFront<bool>(grip);
    return state;
}

void CStatusBar::attachControl(QObject* object, std::int32_t id, CStateList& state)
{
    bool grip = true;
    if (!state.empty())
        grip = state.takeFront<bool>().value_or(true);
    CWidgetControl::attachControl(object, id, state);
    QStatusBar* bar = statusBar();
    if (bar == nullptr)
        return;
    if (bar->isSizeGripEnabled() != grip)
        bar->setSizeGripEnabled(grip);
    layout();
}

CStringUtf8 CStatusBar::buildStyleSheet() const
{
    CStringUtf8 sheet = CWidgetControl::buildStyleSheet();
    // An empty base sheet is passed on as it is, since the text added below is no complete sheet
    // by itself.
    if (sheet.empty())
        return sheet;
    QString background;
    if (m_gradientTop.isValid() || m_gradientBottom.isValid())
    {
        // An unset end becomes fully transparent: with only the top colour set, the bar fades from
        // it to nothing at the bottom. The palette's button colour is used only when both are
        // unset.
        const QColor top = m_gradientTop.isValid() ? m_gradientTop : QColor(0, 0, 0, 0);
        const QColor bottom = m_gradientBottom.isValid() ? m_gradientBottom : QColor(0, 0, 0, 0);
        background = QStringLiteral(" background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ") + css(top) +
                     QStringLiteral(", stop:1 ") + css(bottom) + QStringLiteral(");");
    }
    else
        background = QStringLiteral(" background-color: ") + css(QApplication::palette().color(QPalette::Button)) +
                     QStringLiteral(";");
    // The closing brace has no opening one in this text, so the base sheet must end inside an open
    // rule; the background then belongs to that rule.
    const QByteArray extra = (background + QStringLiteral(" } QStatusBar::item { border: none; }")).toUtf8();
    sheet += CStringUtf8(extra.constData(), static_cast<std::size_t>(extra.size()));
    return sheet;
}

}  // namespace Poker::scl

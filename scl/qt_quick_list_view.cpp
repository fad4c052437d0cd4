/*
 * Drives a QML list view on behalf of an ITouchedListView, whose events object supplies counts,
 * layout names and cell contents. The model carries no data, just a number of rows; each row holds
 * up to subCells() cells, and a cell's flat index is row * subCells() + sub index. QML asks this
 * driver to fill its cells through prepareCell, and reload brings later changes in, by a model
 * reset or by refilling the rows in place. Highlights, clicks and delayed clearing share one
 * single-shot timer, so arming one drops whichever was pending. The widget at the end hosts the
 * same driver inside a Widgets window.
 */
#include "scl/qt_quick_list_view.h"

#include <QColor>
#include <QDebug>
#include <QMetaEnum>
#include <QMetaObject>
#include <QResizeEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <limits>

#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "scl/control.h"
#include "scl/control_text.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/int_clamp.h"
#include "scl/position.h"
#include "scl/qt_quick_image_provider.h"
#include "scl/quick_control.h"
#include "scl/resizer.h"
#include "scl/touched_list_view.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

using zad::base::CStringUtf8;

// These are the numbers of QML's own enums, needed because the properties are set by name from
// C++: Flickable's boundsBehavior and boundsMovement, and ListView's orientation. StopAtBounds is
// 0 in both Flickable enums, so one constant serves both.
constexpr int kFlickableStopAtBounds = 0;
constexpr int kFlickableDragAndOvershootBounds = 3;
constexpr int kFlickableFollowBoundsBehavior = 1;
constexpr int kListViewHorizontal = 1;
constexpr int kListViewVertical = 2;

QString qtQuickListViewToQ(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// The search goes through all descendants, not just direct children, so a name has to be unique
// below the parent it is looked up from.
QQuickItem* childNamed(QQuickItem* parent, const char* name)
{
    if (parent == nullptr)
        return nullptr;
    return parent->findChild<QQuickItem*>(QLatin1String(name));
}

// For objects that need not be items, such as an animator, which childNamed would not find.
QObject* childObjectNamed(QObject* parent, const char* name)
{
    if (parent == nullptr)
        return nullptr;
    return parent->findChild<QObject*>(QLatin1String(name));
}

// A QML function call with a QObject answer; null when the call fails.
QQuickItem* invokeForItem(QObject* target, const char* function, const QVariant& argument)
{
    // Functions written in QML without types take and return QVariant, so both the argument and
    // the result are wrapped. Native methods, as in repeaterItemAt, need their exact C++ types
    // instead.
    if (target == nullptr)
        return nullptr;
    QVariant result;
    if (!QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument)))
        return nullptr;
    return qobject_cast<QQuickItem*>(qvariant_cast<QObject*>(result));
}

// Null when there is no repeater, when the call fails, or when the repeater has no item at that
// index.
QQuickItem* repeaterItemAt(QObject* repeater, int index)
{
    QQuickItem* result = nullptr;
    if (repeater == nullptr ||
        !QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, result), Q_ARG(int, index)))
        return nullptr;
    return result;
}

// Data items and layout items are paired by name. The first match wins, and the pointer points
// into the caller's vector, so it is valid only as long as that vector is unchanged.
const CTouchedListViewItemLayout* templateItem(const std::vector<CTouchedListViewItemLayout>& items,
                                               const CStringUtf8& name)
{
    for (const CTouchedListViewItemLayout& item : items)
    {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// A rectangle moved so that it is relative to `origin`; an empty one stays as it is.
CPosition relativeTo(const CPosition& rect, const CPosition& origin)
{
    // With an origin of (4, 5), a rectangle at (10, 5) moves to (6, 0); its width and height stay.
    if (rect.isNull())
        return rect;
    CPosition moved(rect.left() - origin.left(), rect.top() - origin.top(), rect.width, rect.height);
    return moved;
}

}  // namespace

// ---- model ----

int QtQuickListViewModel::columnCount(const QModelIndex&) const
{
    // The owner is asked on each call and nothing is cached. The result is at least 1, even
    // without a list or events or when the owner answers 0, so a row has room for at least one
    // cell.
    ITouchedListViewEvents* events = m_list != nullptr ? m_list->events() : nullptr;
    if (events == nullptr)
        return 1;
    return std::max(1, events->getSubCellCount(m_list));
}

int QtQuickListViewModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat: a valid parent index has no rows beneath it.
    if (parent.isValid() || m_cellCount <= 0)
        return 0;
    return rowCountOf(m_cellCount, columnCount());
}

// No roles are served, because the cells get their contents from prepareCell and
// prepareHeaderCell.
QVariant QtQuickListViewModel::data(const QModelIndex&, int) const
{
    return QVariant();
}

// ---- driver ----

QtQuickListView::QtQuickListView(CQuickControl* owner, ITouchedListView* list)
    : QtQuickControl(owner, list->listWindow()), m_list(list)
{
    // Single shot, so each arm() leads to at most one action.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QtQuickListView::onTimerFired);
}

QtQuickListView::~QtQuickListView()
{
    m_timer.stop();
    // The model was made without a parent for the QML side; it goes with its list, after the
    // item that shows it.
    delete item();
    delete m_model.data();
}

QtQuickListViewModel* QtQuickListView::listModel()
{
    // Made on first use. Explicit C++ ownership is needed because a parentless object handed to
    // QML from an invokable method could otherwise be collected by the engine.
    if (m_model.isNull())
    {
        auto* created = new QtQuickListViewModel(m_list);
        QQmlEngine::setObjectOwnership(created, QQmlEngine::CppOwnership);
        m_model = created;
    }
    return m_model.data();
}

QObject* QtQuickListView::model()
{
    return listModel();
}

std::int32_t QtQuickListView::subCells()
{
    return listModel()->columnCount();
}

std::int32_t QtQuickListView::cellCount()
{
    return std::max(0, listModel()->cellCount());
}

// Builds the root item and sets what stays fixed afterwards. Counts, orientation and scroll bounds
// are not set here; they come with reload().
bool QtQuickListView::createItem(QObject* parent)
{
    if (!createFromComponent(parent))
        return false;
    QQuickItem* root = item();
    QQuickItem* listView = listViewItem();
    // Everything else reaches the list through the child named "listView", so without it the new
    // root is deleted and creation fails.
    if (listView == nullptr)
    {
        delete root;
        return false;
    }
    updateBackground();
    setSelectedIndex(-1);
    listView->setClip(true);
    ITouchedListViewEvents* events = m_list->events();
    // The header is created once here, if the owner has one; reload() later just updates it.
    if (events != nullptr && events->hasHeader(m_list))
        QMetaObject::invokeMethod(listView, "createHeader");
    QMetaObject::invokeMethod(listView, "updateScrollBarsInteractivity", Q_ARG(QVariant, QVariant(true)));
    // The velocity is multiplied in place, so this must run once per item: with 2500 and a factor
    // of 2 the list gets 5000, and a second run would give 10000. Nothing changes when either
    // property is missing.
    const QVariant velocity = listView->property("maximumFlickVelocity");
    const QVariant factor = listView->property("sclVelocityFactor");
    if (velocity.isValid() && factor.isValid())
        listView->setProperty("maximumFlickVelocity", velocity.toDouble() * factor.toDouble());
    listView->setProperty("usePullToRefresh", m_list->usePullToRefresh());
    return true;
}

QQuickItem* QtQuickListView::listViewItem() const
{
    return childNamed(item(), "listView");
}

// ---- counts ----

std::int32_t QtQuickListView::cellsInRow(std::int32_t modelIndex)
{
    // The last row may be short and rows past the end are empty. With 10 cells and 4 per row, row
    // 2 has 10 - 8 = 2 cells, and row 3 gives -2, raised to 0. The 64-bit product cannot overflow
    // for large row numbers.
    const std::int64_t perRow = subCells();
    const std::int64_t left = std::int64_t{cellCount()} - std::int64_t{modelIndex} * perRow;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min(perRow, left)));
}

// Together with colSubCellsCount this describes the grid inside one row. One of the two is 1 for
// either orientation: a vertical list lays its sub cells side by side, a horizontal one stacks
// them. refreshRowCells relies on that.
int QtQuickListView::rowSubCellsCount(int modelIndex)
{
    int answer = 0;
    zad::base::callGuarded("QtQuickListView::rowSubCellsCount", [&] {
        answer = m_list->isHorizontal() ? 1 : cellsInRow(modelIndex);
    });
    return answer;
}

int QtQuickListView::colSubCellsCount(int modelIndex)
{
    int answer = 0;
    zad::base::callGuarded("QtQuickListView::colSubCellsCount", [&] {
        answer = m_list->isHorizontal() ? cellsInRow(modelIndex) : 1;
    });
    return answer;
}

bool QtQuickListView::validCell(std::int32_t modelIndex, std::int32_t subIndex)
{
    if (modelIndex < 0 || subIndex < 0)
        return false;
    // With 5 cells and 2 per row, cell (2, 0) has index 4 and is valid, while (2, 1) has index 5
    // and is not. The sum is formed in 64 bits so that a large row number cannot wrap into the
    // valid range.
    const std::int64_t index = std::int64_t{modelIndex} * subCells() + subIndex;
    return index < cellCount();
}

// Tells QML how many items the cell's layout has. The answer stays 0 when there is no events
// object or the cell is past the count.
int QtQuickListView::cellDataItemsCount(int modelIndex, int subIndex)
{
    int answer = 0;
    zad::base::callGuarded("QtQuickListView::cellDataItemsCount", [&] {
        ITouchedListViewEvents* events = m_list->events();
        if (events == nullptr || !validCell(modelIndex, subIndex))
            return;
        const CStringUtf8 name = events->getCellLayoutName(m_list, modelIndex, subIndex);
        answer = static_cast<int>(m_list->findCellLayout(name).items.size());
    });
    return answer;
}

// The answer starts at 1, the same minimum that subCells() keeps.
int QtQuickListView::headerCellsCount()
{
    int answer = 1;
    zad::base::callGuarded("QtQuickListView::headerCellsCount", [&] { answer = subCells(); });
    return answer;
}

int QtQuickListView::headerCellDataItemsCount(int modelIndex)
{
    int answer = 0;
    zad::base::callGuarded("QtQuickListView::headerCellDataItemsCount", [&] {
        ITouchedListViewEvents* events = m_list->events();
        if (events == nullptr || modelIndex < 0)
            return;
        const CStringUtf8 name = events->getHeaderCellLayoutName(m_list, modelIndex);
        answer = static_cast<int>(m_list->findHeaderCellLayout(name).items.size());
    });
    return answer;
}

// ---- cell layout ----

CPosition QtQuickListView::placeImage(const QString& name, std::int32_t m, std::int32_t s, const CImage& image,
                                      const CPosition& rect, QQuickItem* target)
{
    // The key names the picture in the provider and ends its address: "cell-item-0" in row 3, sub
    // cell 1 becomes "cell-item-0-3-1".
    const QString key = QStringLiteral("%1-%2-%3").arg(name).arg(m).arg(s);
    QtQuickImageProvider* provider = imageProvider();
    if (image.isNull() || target == nullptr)
    {
        // Cells are refilled in place, so an absent picture has to clear what an earlier fill
        // left: the item is hidden and an entry not yet fetched is dropped. The null rectangle
        // returned tells placeItem that there is no picture.
        if (target != nullptr)
        {
            target->setProperty("visible", false);
            target->setProperty("source", QVariant());
        }
        if (provider != nullptr)
            provider->setImage(key, CImage());
        return CPosition();
    }
    // The picture must be stored before the source is set below, because QML may ask for it as
    // soon as the source changes.
    if (provider != nullptr)
        provider->setImage(key, image);
    CPosition place = rect;
    // Only a size missing in the layout comes from the picture. With a width of 40 given and an
    // unscaled picture of 64 x 32, the place is 40 x 32.
    if (!place.widthGiven || !place.heightGiven)
    {
        std::int32_t width = image.width();
        std::int32_t height = image.height();
        const auto* control = dynamic_cast<const IControl*>(m_list->listWindow());
        if (control != nullptr && m_list->listWindow()->isValid())
        {
            // A picture's own size follows the form's size as the control does.
            const CResizer resizer = control->createResizer();
            width = resizer.scaleWidth(width);
            height = resizer.scaleHeight(height);
        }
        if (!place.widthGiven)
            place.width = width;
        if (!place.heightGiven)
            place.height = height;
    }
    target->setX(place.left());
    target->setY(place.top());
    target->setWidth(place.width);
    target->setHeight(place.height);
    // The address of a cell's picture is the same on each refill, and setting an unchanged source
    // does nothing. Clearing it first makes QML fetch the new picture.
    target->setProperty("source", QUrl());
    const QString providerName = provider != nullptr ? provider->name() : QString();
    target->setProperty("source", QUrl(QStringLiteral("image://%1/%2").arg(providerName, key)));
    target->setProperty("visible", true);
    return place;
}

// Shows the text and returns the rectangle it takes, with sizes missing in the layout filled in by
// measuring. A doubled ampersand stands for a single one, so "A && B" is shown as "A & B".
CPosition QtQuickListView::placeText(QQuickItem* target, const QString& source, const CFontDescription& font,
                                     std::uint32_t colour, const CPosition& rect)
{
    if (target == nullptr)
        return rect;
    target->setProperty("font", font.font());
    target->setProperty("color", colourFromWord(colour));
    QString text = source;
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    CPosition place = rect;
    bool multiLine = false;
    bool rich = false;
    if (!text.isEmpty())
    {
        // A single final line feed ends the line; it does not make a second one.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        // Checked after the final line feed is gone: "Ok\n" is a single line, while "A\nB\n" still
        // holds one line feed and is shown wrapped.
        multiLine = text.contains(QLatin1Char('\n'));
        rich = CControlText::isRichText(text);
        // In rich text a line feed counts as plain white space, so it needs a tag to break the
        // line.
        if (rich && multiLine)
            text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        IWindow* window = m_list->listWindow();
        // Rich text is not measured and keeps the layout's rectangle. A given width is the limit
        // for measuring: with 120 given and no height, the text is measured within 120 and just
        // the height is taken. Without a width the limit is the largest integer, so the limit does
        // not cause a wrap.
        if (!rich && (!place.widthGiven || !place.heightGiven) && window != nullptr)
        {
            CSize measured;
            const std::int32_t limit = place.widthGiven ? place.width : std::numeric_limits<std::int32_t>::max();
            window->measureText(measured, Poker::common::fromQString(text), limit, &font);
            if (!place.widthGiven)
                place.width = measured.width;
            if (!place.heightGiven)
                place.height = measured.height;
        }
        target->setX(place.left());
        target->setY(place.top());
        target->setWidth(place.width);
        target->setHeight(place.height);
        // Anchor 0 is left or top, 2 is right or bottom, and other values centre the text.
        const int h = place.hAnchor == 0 ? Qt::AlignLeft : (place.hAnchor == 2 ? Qt::AlignRight : Qt::AlignHCenter);
        const int v = place.vAnchor == 0 ? Qt::AlignTop : (place.vAnchor == 2 ? Qt::AlignBottom : Qt::AlignVCenter);
        target->setProperty("horizontalAlignment", h);
        target->setProperty("verticalAlignment", v);
        setEnumProperty(target, "wrapMode", "WrapMode", multiLine ? "Wrap" : "NoWrap");
        setEnumProperty(target, "textFormat", "TextFormat", rich ? "RichText" : "PlainText");
    }
    // Set outside the block, so that an empty text also replaces what the item showed before.
    target->setProperty("text", text);
    return place;
}

void QtQuickListView::placeItem(QQuickItem* qmlItem, const CPosition& imageRect, const CPosition& textRect)
{
    // The item covers picture and text together, and both are moved to coordinates inside it. With
    // a union starting at (10, 4), a text at (34, 6) is placed at (24, 2). A null rectangle marks
    // an absent part, whose child is left alone.
    const CPosition united = imageRect.united(textRect);
    if (!imageRect.isNull())
    {
        if (QQuickItem* image = childNamed(qmlItem, "image"))
        {
            const CPosition moved = relativeTo(imageRect, united);
            image->setX(moved.x);
            image->setY(moved.y);
        }
    }
    if (!textRect.isNull())
    {
        if (QQuickItem* text = childNamed(qmlItem, "text"))
        {
            const CPosition moved = relativeTo(textRect, united);
            text->setX(moved.x);
            text->setY(moved.y);
        }
    }
    qmlItem->setX(united.left());
    qmlItem->setY(united.top());
    qmlItem->setWidth(united.width);
    qmlItem->setHeight(united.height);
}

// Shared by list and header cells. Entry i fills the item that QML's "cellItemAt" gives for i,
// while its position and font come from the layout item of the same name; an entry lacking either
// is skipped.
void QtQuickListView::placeCellItems(QQuickItem* cellItem, const std::vector<CTouchedListViewItemLayout>& layouts,
                                     const std::vector<CTouchedListViewCellItem>& items, const QString& imageName,
                                     std::int32_t m, std::int32_t s)
{
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const CTouchedListViewCellItem& entry = items[i];
        QQuickItem* qmlItem = invokeForItem(cellItem, "cellItemAt", QVariant(static_cast<int>(i)));
        const CTouchedListViewItemLayout* itemLayout = templateItem(layouts, entry.name);
        if (qmlItem == nullptr || itemLayout == nullptr)
            continue;
        // These stay null for a part the entry does not have, which placeItem checks.
        CPosition imageRect;
        CPosition textRect;
        if (!entry.image.isNull())
        {
            QQuickItem* image = childNamed(qmlItem, "image");
            imageRect = placeImage(imageName.arg(i), m, s, entry.image, itemLayout->position, image);
            if (image != nullptr)
                image->setZ(static_cast<qreal>(i));
        }
        if (!entry.text.empty())
        {
            QQuickItem* text = childNamed(qmlItem, "text");
            QString shown = qtQuickListViewToQ(entry.text);
            if (itemLayout->capitalize)
                shown = shown.toUpper();
            textRect = placeText(text, shown, itemLayout->font, entry.color, itemLayout->position);
            if (text != nullptr)
                text->setZ(static_cast<qreal>(i));
        }
        placeItem(qmlItem, imageRect, textRect);
    }
}

// Fills one QML cell from scratch: size and defaults come from the layout, then the owner changes
// the data in fillCell, then the pictures and items are placed. It runs for new cells and again
// from refreshRowCells, so each part must also undo what an earlier fill showed. Objects not named
// "cell" and cells past the count are left untouched.
QString QtQuickListView::prepareCell(QObject* cell, int modelIndex, int subIndex)
{
    zad::base::callGuarded("QtQuickListView::prepareCell", [&] {
        auto* cellItem = qobject_cast<QQuickItem*>(cell);
        ITouchedListViewEvents* events = m_list->events();
        if (cellItem == nullptr || cellItem->objectName() != QLatin1String("cell") || !validCell(modelIndex, subIndex))
            return;
        const std::int32_t m = modelIndex;
        const std::int32_t s = subIndex;
        const CStringUtf8 name = events != nullptr ? events->getCellLayoutName(m_list, m, s) : CStringUtf8();
        const CTouchedListViewSubCell& layout = m_list->findCellLayout(name);
        const std::int64_t index = std::int64_t{m} * subCells() + s;
        const bool selected = index == m_selectedIndex;
        cellItem->setWidth(layout.size.width);
        cellItem->setHeight(layout.size.height);
        CTouchedListViewCellData data;
        ITouchedListView::prepareCellData(layout, selected, data);
        // Emptied just before the owner is asked, so that a background found after fillCell is
        // known to be the owner's own.
        data.background = CImage();
        data.control = nullptr;
        if (events != nullptr)
            events->fillCell(m_list, m, s, selected, data);
        const CImageList& grid = layout.images;
        // The layout's picture grid has a column for even and one for odd rows: row 3 takes column
        // 1 when there are two or more columns, and column 0 otherwise. Grid row 0 is the normal
        // look, grid row 1 the selected one.
        const std::int32_t parity = (m % 2 == 1 && !grid.isEmpty() && grid.columns() > 1) ? 1 : 0;
        const bool custom = !data.background.isNull();
        if (!custom && !grid.isEmpty())
            data.background = grid.at(parity, 0);
        if (QQuickItem* fill = childNamed(cellItem, "bg-fill"))
        {
            fill->setProperty("color", colourFromWord(selected ? layout.selectedBackgroundColor : layout.backgroundColor));
            // The plain colour shows only when there is no background picture, neither the owner's
            // nor the layout's.
            fill->setProperty("visible", data.background.isNull());
        }
        CPosition whole(0, 0, layout.size.width, layout.size.height);
        // Marking both sizes as given stretches the background over the whole cell; otherwise
        // placeImage would use the picture's own size.
        whole.widthGiven = true;
        whole.heightGiven = true;
        placeImage(QStringLiteral("cell-bg"), m, 0, data.background, whole, childNamed(cellItem, "bg"));
        // Stays null for an unselected cell, an owner's own background or a grid without a second
        // row. Passing the null picture on hides the overlay left by an earlier selection.
        CImage selectedImage;
        if (!custom && selected && grid.rows() >= 2)
            selectedImage = grid.at(parity, 1);
        placeImage(QStringLiteral("cell-bg-sel"), m, 0, selectedImage, whole, childNamed(cellItem, "bg-sel"));
        placeCellItems(cellItem, layout.items, data.items, QStringLiteral("cell-item-%1"), m, s);
    });
    return QString();
}

// The header's counterpart of prepareCell, with a pressed state in place of the selection and no
// alternation between even and odd, so grid column 0 is used throughout.
QString QtQuickListView::prepareHeaderCell(QObject* cell, int modelIndex, bool isPressed)
{
    zad::base::callGuarded("QtQuickListView::prepareHeaderCell", [&] {
        auto* cellItem = qobject_cast<QQuickItem*>(cell);
        ITouchedListViewEvents* events = m_list->events();
        if (cellItem == nullptr || cellItem->objectName() != QLatin1String("headerCell") || modelIndex < 0 ||
            modelIndex >= subCells())
            return;
        const std::int32_t i = modelIndex;
        const CStringUtf8 name = events != nullptr ? events->getHeaderCellLayoutName(m_list, i) : CStringUtf8();
        const CTouchedListViewHeaderSubCell& layout = m_list->findHeaderCellLayout(name);
        cellItem->setWidth(layout.size.width);
        cellItem->setHeight(layout.size.height);
        CTouchedListViewHeaderCellData data;
        ITouchedListView::prepareHeaderCellData(layout, data);
        data.background = CImage();
        for (CTouchedListViewCellItem& entry : data.items)
        {
            const CTouchedListViewItemLayout* itemLayout = templateItem(layout.items, entry.name);
            // The pressed pictures are put in before the owner's fillHeaderCell, so the owner sees
            // them and can still replace them.
            if (isPressed && itemLayout != nullptr && itemLayout->images.rows() > 1)
                entry.image = itemLayout->images.at(0, 1);
        }
        if (events != nullptr)
            events->fillHeaderCell(m_list, i, data);
        const CImageList& grid = layout.images;
        const bool custom = !data.background.isNull();
        if (!custom && !grid.isEmpty())
            data.background = grid.at(0, 0);
        if (QQuickItem* fill = childNamed(cellItem, "bg-fill"))
        {
            fill->setProperty("color", colourFromWord(layout.backgroundColor));
            fill->setProperty("visible", data.background.isNull());
        }
        CPosition whole(0, 0, layout.size.width, layout.size.height);
        whole.widthGiven = true;
        whole.heightGiven = true;
        placeImage(QStringLiteral("header-cell-bg"), i, 0, data.background, whole, childNamed(cellItem, "bg"));
        CImage pressedImage;
        if (!custom && isPressed && grid.rows() >= 2)
            pressedImage = grid.at(0, 1);
        placeImage(QStringLiteral("header-cell-bg-sel"), i, 0, pressedImage, whole, childNamed(cellItem, "bg-sel"));
        placeCellItems(cellItem, layout.items, data.items, QStringLiteral("header-cell-item-%1"), i, 0);
    });
    return QString();
}

// ---- input ----

void QtQuickListView::arm(int kind, int delayMs)
{
    // Starting over drops a pending action, whatever its kind. The action and its arguments travel
    // as dynamic properties of the timer, and onTimerFired reads them back.
    m_timer.stop();
    m_timer.setProperty("sclType", kind);
    m_timer.start(delayMs);
}

// 0 means that nothing is waiting; the kind of an action that has already fired stays in the
// property, hence the check for an active timer.
int QtQuickListView::pendingAction() const
{
    return m_timer.isActive() ? m_timer.property("sclType").toInt() : 0;
}

void QtQuickListView::onTimerFired()
{
    zad::base::callGuarded("QtQuickListView::onTimerFired", [this] {
        // A direct call, with no signal behind it, has no sender and is ignored.
        if (sender() != &m_timer)
            return;
        const QVariant type = m_timer.property("sclType");
        if (!type.isValid())
            return;
        ITouchedListViewEvents* events = m_list->events();
        switch (type.toInt())
        {
        case ActionClearSelection:
            setSelectedIndex(-1);
            break;
        case ActionHighlight:
            setSelectedIndex(m_timer.property("cellIndex").toInt());
            break;
        case ActionCellClick:
            if (events != nullptr)
            {
                // The click position is cut to whole pixels towards zero: 12.9 becomes 12.
                const QPoint point(static_cast<int>(m_timer.property("x").toDouble()),
                                   static_cast<int>(m_timer.property("y").toDouble()));
                events->onCellClick(m_list, m_timer.property("row").toInt(), m_timer.property("col").toInt(),
                                    CPoint(point.x(), point.y()));
            }
            break;
        case ActionHeaderClick:
            if (events != nullptr)
                events->onHeaderCellClick(m_list, m_timer.property("col").toInt());
            break;
        default:
            break;
        }
    });
}

void QtQuickListView::onCellPressed(QObject*, double, double, int modelIndex, int subIndex)
{
    zad::base::callGuarded("QtQuickListView::onCellPressed", [&] {
        if (!validCell(modelIndex, subIndex))
            return;
        // A press does not highlight at once. The delay lets a click or the start of scrolling
        // stop the timer first, so a list that is being flicked does not flash a selected cell.
        m_timer.setProperty("cellIndex", clampToInt(std::int64_t{modelIndex} * subCells() + subIndex));
        arm(ActionHighlight, kHighlightDelayMs);
    });
}

void QtQuickListView::onCellClicked(QObject*, double x, double y, int modelIndex, int subIndex)
{
    zad::base::callGuarded("QtQuickListView::onCellClicked", [&] {
        // A cell past the count (the owner shrank the list meanwhile) reports nothing.
        if (!validCell(modelIndex, subIndex))
            return;
        // Drops the highlight still pending from the press; the cell is selected right here
        // instead.
        m_timer.stop();
        const std::int32_t index = clampToInt(std::int64_t{modelIndex} * subCells() + subIndex);
        // The owner may destroy the list in onSelChange, and the timer may be touched afterwards
        // only if the driver is still there.
        QPointer<QtQuickListView> self = this;
        if (index != m_selectedIndex)
        {
            // setSelectedIndex reports only a cleared selection to the owner, so the new one is
            // reported here. The click itself follows later through the timer, after the selection
            // has changed.
            setSelectedIndex(index);
            if (ITouchedListViewEvents* events = m_list->events())
                events->onSelChange(m_list, modelIndex, subIndex);
        }
        if (self.isNull())
            return;
        m_timer.setProperty("row", modelIndex);
        m_timer.setProperty("col", subIndex);
        m_timer.setProperty("x", x);
        m_timer.setProperty("y", y);
        arm(ActionCellClick, kClickDelayMs);
    });
}

bool QtQuickListView::onCellTapAndHold(QObject*, double x, double y, int modelIndex, int subIndex)
{
    // The owner is asked directly rather than through the timer, because QML receives the answer;
    // without events or a valid cell it is false.
    bool accepted = false;
    zad::base::callGuarded("QtQuickListView::onCellTapAndHold", [&] {
        ITouchedListViewEvents* events = m_list->events();
        if (events == nullptr || !validCell(modelIndex, subIndex))
            return;
        accepted = events->onCellTapAndHold(m_list, modelIndex, subIndex,
                                            CPoint(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
    });
    return accepted;
}

void QtQuickListView::onHeaderCellClicked(QObject*, int modelIndex)
{
    zad::base::callGuarded("QtQuickListView::onHeaderCellClicked", [&] {
        m_timer.setProperty("col", modelIndex);
        arm(ActionHeaderClick, kClickDelayMs);
    });
}

void QtQuickListView::onScrollingStarted()
{
    zad::base::callGuarded("QtQuickListView::onScrollingStarted", [this] {
        // Stopping the timer also cancels a click that has not been reported yet, so a tap that
        // turns into scrolling does not reach the owner.
        m_timer.stop();
        setSelectedIndex(-1);
    });
}

void QtQuickListView::onScrollingEnded()
{
    zad::base::callGuarded("QtQuickListView::onScrollingEnded", [this] { setSelectedIndex(-1); });
}

void QtQuickListView::generateRefreshEvent()
{
    zad::base::callGuarded("QtQuickListView::generateRefreshEvent", [this] {
        if (ITouchedListViewEvents* events = m_list->events())
            events->onPullToRefresh(m_list);
    });
}

// ---- selection ----

void QtQuickListView::setSelectedIndex(int cellIndex)
{
    // An unchanged index ends here, so clearing twice, as at the start and the end of scrolling,
    // notifies the owner once.
    if (cellIndex == m_selectedIndex)
        return;
    m_selectedIndex = cellIndex;
    // ListView counts rows, not cells: with 3 cells per row, cell 7 makes row 2 current. A cleared
    // selection is -1 there too.
    if (QQuickItem* listView = listViewItem())
        listView->setProperty("currentIndex", cellIndex < 0 ? -1 : cellIndex / std::max(1, subCells()));
    QPointer<QtQuickListView> self = this;
    if (m_selectedIndex < 0)
    {
        if (ITouchedListViewEvents* events = m_list->events())
            events->onSelChange(m_list, -1, -1);
    }
    // prepareCell compares each cell with m_selectedIndex, so the refill has to come after the
    // index is stored. It also needs the driver to have survived the owner's callback.
    if (!self.isNull())
        refreshVisibleRows();
}

// Starts the fade of the selected cell and leaves the next index on its animator; m_selectedIndex
// itself does not change here. When no animator is found, because nothing is selected or the row
// has no item, the index is set at once.
void QtQuickListView::clearSelectionAnimated(int postSelectedIndex)
{
    QObject* animator = nullptr;
    QQuickItem* listView = listViewItem();
    if (m_selectedIndex >= 0 && listView != nullptr)
    {
        auto* current = listView->property("currentItem").value<QQuickItem*>();
        if (current != nullptr)
        {
            const std::int32_t perRow = std::max(1, subCells());
            // The remainder is the place within the row: cell 7 with 3 per row is 7 - 2 * 3 = 1.
            const std::int32_t sub = m_selectedIndex - (m_selectedIndex / perRow) * perRow;
            const bool horizontal = m_list->isHorizontal();
            // In a vertical list the sub cell picks the column and the inner row is 0; in a
            // horizontal list it is the other way round.
            QQuickItem* column = repeaterItemAt(childObjectNamed(current, "colRepeater"), horizontal ? 0 : sub);
            QObject* rowRepeater = nullptr;
            // The column's repeater is its own child, not a nested one of another column.
            if (column != nullptr)
                rowRepeater = childObjectNamed(column, "rowRepeater");
            QQuickItem* cell = repeaterItemAt(rowRepeater, horizontal ? sub : 0);
            if (cell != nullptr && cell->objectName() == QLatin1String("cell"))
                animator = childObjectNamed(cell, "opacityAnimator");
        }
    }
    if (animator == nullptr)
    {
        setSelectedIndex(postSelectedIndex);
        return;
    }
    animator->setProperty("sclPostAniSelectedIndex", postSelectedIndex);
    animator->setProperty("running", true);
}

void QtQuickListView::clearSelectionDelayed()
{
    // Uses the shared timer, so a highlight or click still pending is dropped.
    arm(ActionClearSelection, kClearDelayMs);
}

// ---- rows ----

void QtQuickListView::refreshRowCells(std::int32_t modelIndex, QQuickItem* rowItem)
{
    // Walks the nested repeaters of one row and refills each cell. It gives up on the row at the
    // first missing repeater or cell.
    QObject* colRepeater = childObjectNamed(rowItem, "colRepeater");
    if (colRepeater == nullptr)
        return;
    const int columns = colRepeater->property("count").toInt();
    for (int c = 0; c < columns; ++c)
    {
        QQuickItem* column = repeaterItemAt(colRepeater, c);
        QObject* rowRepeater = childObjectNamed(column, "rowRepeater");
        if (rowRepeater == nullptr)
            return;
        const int rows = rowRepeater->property("count").toInt();
        for (int r = 0; r < rows; ++r)
        {
            QQuickItem* cell = repeaterItemAt(rowRepeater, r);
            if (cell == nullptr)
                return;
            // One of the two repeaters has a single entry, so either c or r is 0 and the larger
            // one is the sub index.
            if (cell->objectName() == QLatin1String("cell"))
                prepareCell(cell, modelIndex, std::max(c, r));
        }
    }
}

// Refills the existing rows without resetting the model, which keeps the scroll position. It
// probes the list at one point per row, moving on by the size of the row found, until no item lies
// at the point.
void QtQuickListView::refreshVisibleRows()
{
    zad::base::callGuarded("QtQuickListView::refreshVisibleRows", [this] {
        QQuickItem* listView = listViewItem();
        if (listView == nullptr)
            return;
        const bool horizontal = m_list->isHorizontal();
        const int rows = listModel()->rowCount();
        // One pixel in, so that the probe falls inside a row and not on the edge between two.
        double x = listView->property("contentX").toDouble() + 1;
        double y = listView->property("contentY").toDouble() + 1;
        // The header lies before row 0. With a header of 40 and the list at its top, contentY is
        // -40 and the probe starts at -40 + 1 + 40 = 1, inside row 0.
        if (auto* header = listView->property("headerItem").value<QQuickItem*>())
        {
            if (horizontal)
                x += header->width();
            else
                y += header->height();
        }
        int first = -1;
        int refreshed = 0;
        // Each pass moves one row on; a list never has more visible rows than rows.
        for (int guard = 0; guard <= rows; ++guard)
        {
            QQuickItem* rowItem = nullptr;
            int row = -1;
            if (!QMetaObject::invokeMethod(listView, "itemAt", Q_RETURN_ARG(QQuickItem*, rowItem), Q_ARG(qreal, x),
                                           Q_ARG(qreal, y)) ||
                !QMetaObject::invokeMethod(listView, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, x), Q_ARG(qreal, y)))
                break;
            if (rowItem == nullptr || row < 0)
                break;
            if (first < 0)
                first = row;
            refreshRowCells(row, rowItem);
            ++refreshed;
            if (row + 1 >= rows)
                break;
            if (horizontal)
                x += std::max<qreal>(1, rowItem->width());
            else
                y += std::max<qreal>(1, rowItem->height());
        }
        // ListView can keep items for rows before the first one probed, and these would show old
        // data when scrolled back into view. With first 10 and 4 rows refreshed, rows 4 to 9 are
        // tried, since 10 - 4 - 2 = 4; rows without an item are skipped.
        if (first > 0 && refreshed > 0)
        {
            for (int r = std::max(0, first - refreshed - refreshed / 2); r < first; ++r)
            {
                QQuickItem* rowItem = nullptr;
                if (!QMetaObject::invokeMethod(listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, rowItem),
                                               Q_ARG(int, r)))
                    break;
                if (rowItem != nullptr)
                    refreshRowCells(r, rowItem);
            }
        }
    });
}

// Brings the QML list in line with the owner. Cells and scroll position come first, because the
// scroll bars and bounds set afterwards depend on the content size. The owner's onRefreshBegin and
// onRefreshEnd enclose the work.
void QtQuickListView::reload()
{
    zad::base::callGuarded("QtQuickListView::reload", [this] {
        ITouchedListViewEvents* events = m_list->events();
        if (events != nullptr)
            events->onRefreshBegin(m_list);
        QPointer<QtQuickListView> self = this;
        const std::int32_t count = m_list->boundedCellCount();
        // The driver may be destroyed while the count is fetched; nothing of it may be used then.
        if (self.isNull())
            return;
        QtQuickListViewModel* model = listModel();
        QQuickItem* listView = listViewItem();
        const int wanted = m_list->isHorizontal() ? kListViewHorizontal : kListViewVertical;
        const QVariant orientation = listView != nullptr ? listView->property("orientation") : QVariant();
        const bool orientationChanged = !orientation.isValid() || orientation.toInt() != wanted;
        // A reset is needed only for a new count or orientation; otherwise the existing cells are
        // refilled in place. An orientation that cannot be read counts as changed.
        if (count != model->cellCount() || orientationChanged)
        {
            model->setCellCount(count);
            double savedX = 0;
            double savedY = 0;
            // A reset can lose the scroll position, so it is saved and put back below. After a
            // change of orientation the old offsets belong to the other axis and are not kept.
            if (listView != nullptr && !orientationChanged)
            {
                savedX = listView->property("contentX").toDouble();
                savedY = listView->property("contentY").toDouble();
            }
            model->beginReset();
            if (listView != nullptr && orientationChanged)
                listView->setProperty("orientation", wanted);
            model->endReset();
            if (listView != nullptr && !orientationChanged)
            {
                const double height = listView->height();
                const double width = listView->width();
                // Keeps the old offset unless the content has become too short for it. With 900
                // saved, a content height of 1000 and a view of 300, the result is 700. Content
                // shorter than the view gives a limit of 0.
                const double newY =
                    std::min(savedY, std::max(height, listView->property("contentHeight").toDouble()) - height);
                const double newX =
                    std::min(savedX, std::max(width, listView->property("contentWidth").toDouble()) - width);
                if (newY != listView->property("contentY").toDouble())
                    listView->setProperty("contentY", newY);
                if (newX != listView->property("contentX").toDouble())
                    listView->setProperty("contentX", newX);
            }
        }
        else
        {
            refreshVisibleRows();
        }
        if (listView != nullptr)
        {
            if (events != nullptr && events->hasHeader(m_list))
                QMetaObject::invokeMethod(listView, "updateHeader");
            const bool vertical = !m_list->isHorizontal();
            // A scroll bar is considered only along the list's own direction, and only when the
            // content is larger than the view.
            const bool vNeeded = vertical && listView->property("contentHeight").toDouble() > listView->height();
            const bool hNeeded = !vertical && listView->property("contentWidth").toDouble() > listView->width();
            QMetaObject::invokeMethod(listView, "updateScrollBarsPolicy", Q_ARG(QVariant, vNeeded),
                                      Q_ARG(QVariant, hNeeded));
            int bounds = kFlickableDragAndOvershootBounds;
            // Mode 0 allows overshoot only when there is something to scroll, mode 1 forbids it,
            // and other values allow it. With pull to refresh, mode 1 ends up as behaviour 3 with
            // movement 0.
            const std::int32_t mode = m_list->overshootMode();
            if (mode == 0)
                bounds = (vNeeded || hNeeded) ? kFlickableDragAndOvershootBounds : kFlickableStopAtBounds;
            else if (mode == 1)
                bounds = kFlickableStopAtBounds;
            int movement = kFlickableFollowBoundsBehavior;
            if (bounds == kFlickableStopAtBounds && m_list->usePullToRefresh())
            {
                // The content stays put while the overshoot still reports the pull.
                bounds = kFlickableDragAndOvershootBounds;
                movement = kFlickableStopAtBounds;
            }
            listView->setProperty("boundsMovement", movement);
            listView->setProperty("boundsBehavior", bounds);
        }
        if (events != nullptr)
            events->onRefreshEnd(m_list);
    });
}

void QtQuickListView::scrollToTop()
{
    QQuickItem* listView = listViewItem();
    if (listView == nullptr)
        return;
    auto* header = listView->property("headerItem").value<QQuickItem*>();
    const bool horizontal = m_list->isHorizontal();
    // The header occupies negative coordinates before row 0, so the top lies at minus its size:
    // -40 for a vertical list with a header of 40.
    listView->setProperty("contentX", header != nullptr && horizontal ? -header->width() : 0.0);
    listView->setProperty("contentY", header != nullptr && !horizontal ? -header->height() : 0.0);
}

void QtQuickListView::updateBackground()
{
    QQuickItem* root = item();
    if (root == nullptr)
        return;
    // Cleared first, so that the early returns below leave no old picture, and so that setting the
    // same "bg" address again counts as a change and is fetched anew.
    root->setProperty("source", QUrl());
    const CImageList& images = m_list->images();
    const std::int32_t column = m_list->backgroundColumn();
    const std::int32_t row = m_list->backgroundRow();
    // A column or row outside the picture grid, negative ones included, means no background.
    if (images.isEmpty() || column < 0 || row < 0 || column >= images.columns() || row >= images.rows())
        return;
    const CImage scaled = scaledImage(images.at(column, row));
    QtQuickImageProvider* provider = imageProvider();
    if (scaled.isNull() || provider == nullptr)
        return;
    provider->setImage(QStringLiteral("bg"), scaled);
    root->setProperty("source", QUrl(QStringLiteral("image://%1/%2").arg(provider->name(), QStringLiteral("bg"))));
}

void QtQuickListView::clearBackground()
{
    if (QQuickItem* root = item())
        root->setProperty("source", QUrl());
}

// ---- Widgets host ----

QtQuickListViewWidget::QtQuickListViewWidget(ITouchedListView* owner, QWidget* parent)
    : QQuickWidget(QtQuickControl::engine(), parent), m_listView(std::make_unique<QtQuickListView>(nullptr, owner))
{
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    // After a failure the widget stays empty but keeps its driver, which is why resizeEvent checks
    // for the item.
    if (!m_listView->createItem(nullptr))
        return;
    connect(this, &QQuickWidget::statusChanged, this, &QtQuickListViewWidget::onStatusChanged);
    QQuickItem* root = m_listView->item();
    // The item is attached by hand and is not the widget's root object, so the resize mode does
    // not size it. It gets its size here and again on each resize.
    root->setParentItem(quickWindow()->contentItem());
    root->setSize(QSizeF(width(), height()));
}

QtQuickListViewWidget::~QtQuickListViewWidget()
{
    // Keeps a status change during teardown from calling back into a widget that is partly
    // destroyed.
    disconnect(this, nullptr, this, nullptr);
    // The list's item goes before the window that shows it.
    m_listView.reset();
}

void QtQuickListViewWidget::resizeEvent(QResizeEvent* event)
{
    QQuickWidget::resizeEvent(event);
    zad::base::callGuarded("QtQuickListViewWidget::resizeEvent", [this] {
        if (QQuickItem* root = m_listView->item())
            root->setSize(QSizeF(width(), height()));
    });
}

void QtQuickListViewWidget::onStatusChanged(QQuickWidget::Status status)
{
    zad::base::callGuarded("QtQuickListViewWidget::onStatusChanged", [this, status] {
        // Being ready is the expected state; other states are logged by name.
        if (status == QQuickWidget::Ready)
            return;
        const QMetaEnum names = QMetaEnum::fromType<QQuickWidget::Status>();
        qDebug().noquote() << "QtQuickListViewWidget" << objectName() << "status" << names.valueToKey(status);
    });
}

}  // namespace Poker::scl

/*
 * Shows the owner's rows and columns as items of a graphics scene and animates them as rows come
 * and go. refreshRows is the hub: it takes counts, layouts and heights from the owner, builds the
 * table of row tops, then lets layoutCells reuse, create and remove cells before header, selection
 * and bars are brought in line. Scrolling moves the port, the parent of the cells, while the cells
 * keep their places within it. Cells get their contents from the owner when laid out and painted.
 * The view holds the selected index, and the cells' selected flags are set again from it.
 */
#include "scl/qt_touched_list_view.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPropertyAnimation>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScrollEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "base/logging/call_guarded.h"
#include "scl/colour_word.h"
#include "scl/control.h"
#include "scl/control_text.h"
#include "scl/control_text_painter.h"
#include "config/qt_text.h"
#include "scl/int_clamp.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

using zad::base::CStringUtf8;

// Duration of a cell's fade in or out during an animated refresh.
constexpr int kFadeMs = 400;
// Longer than kFadeMs, so a cell that slides away is fully transparent 50 ms before the end of its
// slide deletes it.
constexpr int kSlideMs = 450;
constexpr int kSelectionFadeMs = 500;
// How long the highlight outlasts the selection in clearSelectionDelayed.
constexpr int kClearDelayMs = 500;
// Stacking in the scene: background at 0, rows above it, painted bars above the rows and the
// header on top.
constexpr qreal kListZ = 1;
constexpr qreal kBarZ = 3;
constexpr qreal kHeaderZ = 4;
// The embedded widget itself carries its first size under this name, so the size is still known
// when another cell takes the widget over.
const char kOriginalSizeProperty[] = "sclOriginalSize";

QString qtTouchedListViewToQ(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// The first layout of that name wins. The pointer leads into the given vector and lasts no longer
// than its elements do.
const CTouchedListViewItemLayout* itemLayoutNamed(const std::vector<CTouchedListViewItemLayout>& layouts,
                                                  const CStringUtf8& name)
{
    for (const CTouchedListViewItemLayout& layout : layouts)
    {
        if (layout.name == name)
            return &layout;
    }
    return nullptr;
}

// The picture at its current size (a scaled picture keeps its source pixmap).
QPixmap pixmapOf(const CImage& image)
{
    QPixmap pixmap = image.pixmap();
    if (!pixmap.isNull() && image.width() > 0 && image.height() > 0 &&
        (pixmap.width() != image.width() || pixmap.height() != image.height()))
        pixmap = pixmap.scaled(image.width(), image.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

}  // namespace

// ---- port and list object ----

QtTouchedListViewPort::QtTouchedListViewPort(QtTouchedListView* view) : m_view(view) {}

// The size comes from the view's content measures. refreshRows changes those, which is why
// layoutCells begins by refreshing the port's geometry.
QRectF QtTouchedListViewPort::boundingRect() const
{
    return QRectF(0, 0, m_view->contentWidth(), m_view->contentHeight());
}

void QtTouchedListViewPort::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

// ---- cells ----

QtTouchedListViewCell::QtTouchedListViewCell(const CStringUtf8& layoutName, std::int32_t index, QGraphicsItem* parent,
                                             QtTouchedListView* view)
    : QGraphicsObject(parent), m_view(view), m_layoutName(layoutName), m_index(index)
{
    // Keeps texts and pictures that are larger than the cell from spilling into its neighbours.
    setFlag(QGraphicsItem::ItemClipsToShape);
    // Without this flag setSelected would do nothing, and the highlight rests on it.
    setFlag(QGraphicsItem::ItemIsSelectable);
}

// While the list object stands, this takes the control out of its proxy first. A proxy deletes the
// widget it still holds.
QtTouchedListViewCell::~QtTouchedListViewCell()
{
    releaseEmbeddedControl();
}

// Row and column are worked out from the index on demand, so they change by themselves when the
// view's number of cells per row does.
std::int32_t QtTouchedListViewCell::row() const
{
    return cellRow(m_index, m_view->subCellsPerRow());
}

std::int32_t QtTouchedListViewCell::column() const
{
    return cellColumn(m_index, m_view->subCellsPerRow());
}

std::int32_t QtTouchedListViewCell::cellWidth(std::int32_t column) const
{
    const std::int32_t width = m_view->owner()->findCellLayout(m_layoutName).size.width;
    return touchedCellWidth(width, column, m_view->subCellsPerRow(), m_view->availableWidth(),
                            m_view->owner()->isHorizontal());
}

// Depends on the index, the layout name and the view's measures, so changing the first two calls
// for prepareGeometryChange beforehand.
QRectF QtTouchedListViewCell::boundingRect() const
{
    return QRectF(0, 0, cellWidth(column()), m_view->owner()->findCellLayout(m_layoutName).size.height);
}

// Gives a cell another place in the list, so that refreshes can reuse it with its animations and
// embedded control.
void QtTouchedListViewCell::assign(std::int32_t index, const CStringUtf8& layoutName, bool restack)
{
    // Has to come before the two assignments: the scene must note the old rectangle, which
    // boundingRect computes from these very members.
    prepareGeometryChange();
    m_index = index;
    m_layoutName = layoutName;
    // Later rows lie above earlier ones. Rows that merely shift in an animated refresh pass false
    // and keep their former stacking.
    if (restack)
        setZValue(index);
    updatePosition();
}

// Places the cell inside the port, not the scene, so scrolling does not touch it. The widths of
// the first and last columns go in because columns need not be equally wide.
void QtTouchedListViewCell::updatePosition()
{
    const std::int32_t perRow = m_view->subCellsPerRow();
    const std::int32_t x = touchedCellX(column(), perRow, cellWidth(0), cellWidth(std::max(0, perRow - 1)),
                                        m_view->contentWidth(), m_view->designAnchor());
    setPos(x, m_view->rowTop(row()));
}

// Collects what the cell shows: the layout's defaults first, then the owner's answer on top. The
// result is cached, so a cell that may no longer ask can still be painted while it fades out.
void QtTouchedListViewCell::fetchData(CTouchedListViewCellData& data)
{
    // Dying cells, and cells past the count the owner gave, never ask the owner again.
    if (m_frozen || m_index < 0 || m_index >= m_view->cellCount())
    {
        data = m_cache;
        return;
    }
    ITouchedListView* owner = m_view->owner();
    const bool selected = isSelected();
    ITouchedListView::prepareCellData(owner->findCellLayout(m_layoutName), selected, data);
    // Cleared before the owner is asked, so whatever stands in these two afterwards was put there
    // by fillCell. A background left null makes paint fall back to the layout's picture.
    data.background = CImage();
    data.control = nullptr;
    if (ITouchedListViewEvents* events = owner->events())
        events->fillCell(owner, row(), column(), selected, data);
    m_cache = data;
}

void QtTouchedListViewCell::setSelectionOpacity(double value)
{
    if (value == m_selectionOpacity)
        return;
    m_selectionOpacity = value;
    update();
}

// Called by the finished signal of an animation that is a child of this cell. Deleting the cell on
// the spot would destroy the animation in the middle of its signal, so deletion waits for the
// event loop.
void QtTouchedListViewCell::kill()
{
    zad::base::callGuarded("QtTouchedListViewCell::kill", [this] { deleteLater(); });
}

void QtTouchedListViewCell::animationFinished()
{
    m_animating = false;
}

// Arrives by timer some time after the press. If the press has been dropped or released meanwhile,
// the touched flag is off and nothing is highlighted.
void QtTouchedListViewCell::makeTouched()
{
    zad::base::callGuarded("QtTouchedListViewCell::makeTouched", [this] {
        if (m_touched)
            m_view->highlightCell(this);
    });
}

void QtTouchedListViewCell::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The list selects; the scene never does it on its own.
    event->ignore();
}

void QtTouchedListViewCell::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}

// Puts the owner's control into the cell through a graphics proxy; null takes the present one out.
// The control is kept centred at the layout's point in its first recorded size.
void QtTouchedListViewCell::setEmbeddedControl(IWindow* control)
{
    QGraphicsProxyWidget* proxy = m_proxy.data();
    if (control != nullptr)
    {
        // The same control again is left alone, so an ordinary refresh does not tear down and
        // rebuild the proxy.
        if (proxy != nullptr && proxy->widget() != nullptr && proxy->widget() == control->object())
            return;
    }
    else if (proxy == nullptr)
    {
        return;
    }
    // A different control, or none, first frees the former one; this also leaves m_proxy empty for
    // the new proxy.
    releaseEmbeddedControl();
    auto* widget = control != nullptr ? qobject_cast<QWidget*>(control->object()) : nullptr;
    if (widget == nullptr)
        return;
    const CPosition rect = control->windowRect();
    QSize recorded = widget->property(kOriginalSizeProperty).toSize();
    // The size is recorded at the first embedding only. Later ones use that record even if the
    // control's rectangle has changed since.
    if (!widget->property(kOriginalSizeProperty).isValid())
    {
        recorded = QSize(rect.width, rect.height);
        widget->setProperty(kOriginalSizeProperty, recorded);
    }
    const CTouchedListViewSubCell& layout = m_view->owner()->findCellLayout(m_layoutName);
    CPoint centre = layout.widgetCenter;
    // With both coordinates at -666 the control goes to the middle of the cell: a cell of 200 by
    // 60 gives (100, 30).
    if (centre.x == -666 && centre.y == -666)
    {
        const QRectF bounds = boundingRect();
        centre = CPoint(static_cast<std::int32_t>(bounds.width() * 0.5), static_cast<std::int32_t>(bounds.height() * 0.5));
    }
    control->showWindow(false);
    // A proxy accepts only a widget without a parent, so the control is hidden and detached before
    // setWidget.
    widget->setParent(nullptr);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setFixedSize(recorded);
    auto* created = new QGraphicsProxyWidget(this);
    m_proxy = created;
    created->setWidget(widget);
    // The top left corner follows from the centre: centre (100, 30) and size 80 by 20 give (60,
    // 20).
    control->setWindowRect(CPosition(centre.x - recorded.width() / 2, centre.y - recorded.height() / 2,
                                     recorded.width(), recorded.height()));
    control->showWindow(true);
}

void QtTouchedListViewCell::releaseEmbeddedControl()
{
    QGraphicsProxyWidget* proxy = m_proxy.data();
    // Cleared before anything else, so a call that comes back here during the release finds no
    // proxy and returns.
    m_proxy.clear();
    if (proxy == nullptr)
        return;
    // The view's destructor sets its list object pointer to null before deleting the object. In
    // that case the control is not taken out of the proxy.
    if (m_view->listObject() != nullptr)
    {
        proxy->hide();
        if (QWidget* widget = proxy->widget())
        {
            // The control goes back to being a plain widget of nobody; its form still owns it.
            proxy->setWidget(nullptr);
            widget->setParent(nullptr);
            widget->hide();
        }
    }
    proxy->deleteLater();
}

void QtTouchedListViewCell::drawItemText(QPainter* painter, const QRect& rect, std::uint32_t colour,
                                         const CFontDescription& font, std::int32_t horizontal,
                                         std::int32_t vertical, const CStringUtf8& text) const
{
    // Names come from the server: line feeds read as spaces, markup as text, "&" as itself.
    QString plain = qtTouchedListViewToQ(text);
    plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    plain.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Escaping already covers the ampersand, so only the plain branch has to double it: "A&B"
    // becomes "A&&B", which is drawn as "A&B".
    if (CControlText::isRichText(plain))
        plain = QStringLiteral("<span>") + plain.toHtmlEscaped() + QStringLiteral("</span>");
    else
        plain.replace(QLatin1Char('&'), QStringLiteral("&&"));
    drawControlText(plain, font, colourFromWord(colour), rect, horizontal, vertical, m_view->owner()->listWindow(), painter,
                    false);
}

// Matches the owner's items to the layout's places by name and draws them in the owner's order, so
// later items cover earlier ones. Within an item the text comes after the picture and lies on top.
void QtTouchedListViewCell::paintItems(QPainter* painter, const std::vector<CTouchedListViewCellItem>& items,
                                       const std::vector<CTouchedListViewItemLayout>& layouts, std::int32_t width,
                                       std::int32_t templateWidth) const
{
    for (const CTouchedListViewCellItem& item : items)
    {
        // An item whose name the layout does not know is left out without notice.
        const CTouchedListViewItemLayout* layout = itemLayoutNamed(layouts, item.name);
        if (layout == nullptr)
            continue;
        if (!item.image.isNull())
        {
            CPosition place = layout->position;
            // A side the layout leaves open takes the picture's own size; a given one is kept.
            if (!place.widthGiven)
                place.width = item.image.width();
            if (!place.heightGiven)
                place.height = item.image.height();
            CImage image = item.image;
            image.draw(*painter, place);
        }
        if (!item.text.empty())
        {
            CPosition place = layout->position;
            // Texts take up the difference between the real cell and the width the layout was
            // drawn for. With 360 against 300 a text 100 wide becomes 160, and its x moves by 30
            // for hAnchor 1, by 60 for hAnchor 2 and not at all otherwise. The sums run in 64 bits
            // and are clamped.
            const std::int64_t diff = std::int64_t{width} - templateWidth;
            place.width = clampToInt(place.width + diff);
            if (place.hAnchor == 1)
                place.x = clampToInt(place.x + diff / 2);
            else if (place.hAnchor == 2)
                place.x = clampToInt(place.x + diff);
            CStringUtf8 text = item.text;
            // Upper case goes through QString because the text is UTF-8, where changing single
            // bytes would miss or damage letters outside ASCII.
            if (layout->capitalize)
                text = Poker::common::fromQString(qtTouchedListViewToQ(text).toUpper());
            drawItemText(painter, place.toRect(), item.color, layout->font, place.hAnchor, place.vAnchor, text);
        }
    }
}

// Paints from back to front: background, selection overlay, then items. Data is fetched anew for a
// paint, so a mere update() is enough to show what the owner has changed.
void QtTouchedListViewCell::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    zad::base::callGuarded("QtTouchedListViewCell::paint", [this, painter] {
        // The view's own paint passes only the cells it shows; a render of the whole view
        // (QGraphicsView::render) passes every cell of the port, each under the target's clip.
        // A cell wholly outside that clip would draw nothing: it neither asks its owner nor
        // lays its texts out.
        if (painter->hasClipping() && !painter->clipBoundingRect().intersects(boundingRect()))
            return;
        CTouchedListViewCellData data;
        fetchData(data);
        const CTouchedListViewSubCell& layout = m_view->owner()->findCellLayout(m_layoutName);
        const CImageList& grid = layout.images;
        // Odd rows take the second column of the layout's pictures if there is one: row 3 uses
        // column 1, row 4 column 0. With a single column the rows look alike.
        const std::int32_t parity = (row() % 2 == 1 && !grid.isEmpty() && grid.columns() >= 2) ? 1 : 0;
        bool templateBackground = false;
        if (data.background.isNull() && !grid.isEmpty())
        {
            data.background = grid.at(parity, 0);
            templateBackground = true;
        }
        const std::int32_t width = cellWidth(column());
        const std::int32_t height = layout.size.height;
        if (data.background.isNull())
        {
            painter->setPen(Qt::NoPen);
            painter->setBrush(colourFromWord(data.backgroundColor));
            painter->drawRect(QRect(0, 0, width, height));
        }
        else
        {
            data.background.draw(*painter, CPosition(0, 0, width, height));
        }
        // The overlay, in row 1 of the pictures, belongs to the layout's own background. An owner
        // that supplies a background was told in fillCell whether the cell is selected and shows
        // that itself.
        if (isSelected() && templateBackground && grid.rows() >= 2)
        {
            const qreal opacity = painter->opacity();
            // The selection alone is faded, by clearSelectionAnimated. The painter's opacity is
            // put back before the items are drawn, so their texts do not fade along with it.
            painter->setOpacity(m_selectionOpacity);
            CImage overlay = grid.at(parity, 1);
            overlay.draw(*painter, CPosition(0, 0, width, height));
            painter->setOpacity(opacity);
        }
        paintItems(painter, data.items, layout.items, width, layout.size.width);
    });
}

// Has no parent cell or port: the header goes straight into the scene, so it stays put while the
// rows scroll, and cells(), which walks the port's children, does not return it.
QtTouchedListViewHeaderCell::QtTouchedListViewHeaderCell(const CStringUtf8& layoutName, std::int32_t column,
                                                         QtTouchedListView* view)
    : QtTouchedListViewCell(layoutName, column, nullptr, view)
{
    // Not selectable, so the header cannot turn up among the scene's selected items when a
    // selection is cleared.
    setFlag(QGraphicsItem::ItemIsSelectable, false);
}

// Width comes from the cell layout, as for the column below, and height from the header layout.
QRectF QtTouchedListViewHeaderCell::boundingRect() const
{
    return QRectF(0, 0, cellWidth(m_index), m_view->owner()->findHeaderCellLayout(m_layoutName).size.height);
}

// Accepting the press makes this item the one that gets the release. Other buttons are refused and
// go on to what lies beneath.
void QtTouchedListViewHeaderCell::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->setAccepted(m_pressed);
}

// A click needs a left press and a left release, both on this header; letting go outside it
// cancels.
void QtTouchedListViewHeaderCell::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    zad::base::callGuarded("QtTouchedListViewHeaderCell::mouseReleaseEvent", [this, event] {
        const bool clicked = m_pressed && event->button() == Qt::LeftButton && contains(event->pos());
        m_pressed = false;
        if (!clicked)
            return;
        // Column and view are copied, because a refresh may delete this header before the timer
        // fires.
        const std::int32_t column = m_index;
        QPointer<QtTouchedListView> view = m_view;
        // The owner is told a little later, outside the handling of this event, since sorting or
        // refreshing in answer may rebuild the header. With the view as context the call is
        // dropped if the view goes first.
        QTimer::singleShot(20, m_view, [view, column] {
            zad::base::callGuarded("QtTouchedListViewHeaderCell::click", [&] {
                if (view.isNull())
                    return;
                ITouchedListView* owner = view->owner();
                if (ITouchedListViewEvents* events = owner->events())
                    events->onHeaderCellClick(owner, column);
            });
        });
    });
}

// Columns stand side by side at multiples of the first one's width: with width 150, column 2
// starts at 300. The product is taken in 64 bits.
void QtTouchedListViewHeaderCell::updatePosition()
{
    prepareGeometryChange();
    setPos(std::int64_t{m_index} * cellWidth(0), 0);
}

// Asks the owner anew for a paint and keeps no cache. A background the owner leaves null is
// replaced by the layout's first picture and, failing that, by a plain colour.
void QtTouchedListViewHeaderCell::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    zad::base::callGuarded("QtTouchedListViewHeaderCell::paint", [this, painter] {
        ITouchedListView* owner = m_view->owner();
        const CTouchedListViewHeaderSubCell& layout = owner->findHeaderCellLayout(m_layoutName);
        CTouchedListViewHeaderCellData data;
        ITouchedListView::prepareHeaderCellData(layout, data);
        if (ITouchedListViewEvents* events = owner->events())
            events->fillHeaderCell(owner, m_index, data);
        if (data.background.isNull() && !layout.images.isEmpty())
            data.background = layout.images.at(0, 0);
        const std::int32_t width = cellWidth(m_index);
        const std::int32_t height = layout.size.height;
        if (data.background.isNull())
        {
            painter->setPen(Qt::NoPen);
            painter->setBrush(colourFromWord(data.backgroundColor));
            painter->drawRect(QRect(0, 0, width, height));
        }
        else
        {
            data.background.draw(*painter, CPosition(0, 0, width, height));
        }
        // The template width is that of the cell layout, the same one cellWidth starts from, so
        // header texts widen by the same amount as texts in the column.
        paintItems(painter, data.items, layout.items, width, owner->findCellLayout(m_layoutName).size.width);
    });
}

// ---- view ----

QtTouchedListView::QtTouchedListView(ITouchedListView* owner, QWidget* parent) : QGraphicsView(parent), m_owner(owner)
{
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFrameStyle(QFrame::NoFrame);
    // Both system bars start switched off; updateSystemScrollBar turns on the one for the scroll
    // axis when the owner wants it and the content is too long.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Items therefore have to undo painter changes that matter to others, as the selection overlay
    // and the painted bars do with the opacity.
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_scene = new QGraphicsScene();
    // Without background pictures the viewport is made transparent, so that what lies behind the
    // list shows through.
    if (owner->images().isEmpty())
    {
        QPalette palette = viewport()->palette();
        palette.setBrush(QPalette::Base, QBrush(Qt::transparent));
        viewport()->setPalette(palette);
        setPalette(palette);
    }
    else
    {
        setBackgroundBrush(Qt::NoBrush);
        m_scene->setBackgroundBrush(Qt::NoBrush);
        createBackground();
    }
    setScene(m_scene);
    m_listObject = new QtTouchedListObject(this);
    m_listObject->setZValue(kListZ);
    m_listObject->setPos(0, headerHeight());
    m_scene->addItem(m_listObject);
    // A list has either painted bars or the system bar. Both bar pointers stay null in the second
    // case, which is why users of them check.
    if (!owner->showScrollBar())
    {
        m_verticalBar = new QtTouchedListScrollBar(this, true);
        m_verticalBar->setZValue(kBarZ);
        m_scene->addItem(m_verticalBar);
        m_horizontalBar = new QtTouchedListScrollBar(this, false);
        m_horizontalBar->setZValue(kBarZ);
        m_scene->addItem(m_horizontalBar);
    }
    refreshRows(-1);
}

QtTouchedListView::~QtTouchedListView()
{
    // Cells release their embedded controls knowing the list object is going.
    QtTouchedListObject* listObject = m_listObject;
    m_listObject = nullptr;
    delete listObject;
    // Removed one by one ahead of the scene, which would otherwise delete the items itself and
    // leave these pointers dangling.
    delete m_verticalBar;
    m_verticalBar = nullptr;
    delete m_horizontalBar;
    m_horizontalBar = nullptr;
    delete m_background;
    m_background = nullptr;
    setScene(nullptr);
    // The scene was created without a parent, so the view deletes it, after it has stopped showing
    // it.
    delete m_scene;
    m_scene = nullptr;
}

// Reads the table built by refreshRows, whose entries hold top and height. A row outside the table
// gives 0, not an error.
std::int32_t QtTouchedListView::rowTop(std::int32_t row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return m_rows[static_cast<std::size_t>(row)].first;
}

// Zero when there is no owner's events object or it wants no header; the list then starts at the
// top edge. A negative height from the layout counts as zero too.
std::int32_t QtTouchedListView::headerHeight() const
{
    ITouchedListViewEvents* events = m_owner->events();
    if (events == nullptr || !events->hasHeader(m_owner))
        return 0;
    return std::max(0, m_owner->findHeaderCellLayout(CStringUtf8()).size.height);
}

// The width set in the control's design, not the widget's present width. A list window that is not
// an IControl gives 0.
std::int32_t QtTouchedListView::availableWidth() const
{
    const auto* control = dynamic_cast<const IControl*>(m_owner->listWindow());
    return control != nullptr ? control->designPosition.width : 0;
}

std::int32_t QtTouchedListView::designAnchor() const
{
    const auto* control = dynamic_cast<const IControl*>(m_owner->listWindow());
    return control != nullptr ? control->designPosition.hAnchor : 0;
}

// Returns the cells in index order, dying ones included, so callers that want living rows filter
// them out. layoutCells relies on this order when it takes position i for row i.
std::vector<QtTouchedListViewCell*> QtTouchedListView::cells() const
{
    std::vector<QtTouchedListViewCell*> found;
    const QtTouchedListViewPort* p = port();
    if (p == nullptr)
        return found;
    for (QGraphicsItem* child : p->childItems())
    {
        if (auto* cell = dynamic_cast<QtTouchedListViewCell*>(child))
            found.push_back(cell);
    }
    // childItems comes in stacking order, which may differ from index order after an animated
    // shift. The stable sort keeps cells with equal indices, such as a dying one and its
    // successor, in a steady order.
    std::stable_sort(found.begin(), found.end(),
                     [](const QtTouchedListViewCell* a, const QtTouchedListViewCell* b) { return a->index() < b->index(); });
    return found;
}

std::vector<QtTouchedListViewHeaderCell*> QtTouchedListView::headerCells() const
{
    std::vector<QtTouchedListViewHeaderCell*> found;
    if (m_scene == nullptr)
        return found;
    // Descending stacking order.
    for (QGraphicsItem* item : m_scene->items())
    {
        if (auto* header = dynamic_cast<QtTouchedListViewHeaderCell*>(item))
            found.push_back(header);
    }
    return found;
}

CStringUtf8 QtTouchedListView::layoutNameOf(std::int32_t index) const
{
    ITouchedListViewEvents* events = m_owner->events();
    if (events == nullptr)
        return CStringUtf8();
    return events->getCellLayoutName(m_owner, cellRow(index, m_subCellsPerRow), cellColumn(index, m_subCellsPerRow));
}

// Painting does not embed controls, so this is where they get into the cell. It also fills the
// cell's cache, from which it is drawn if it is frozen later.
void QtTouchedListView::fillAndEmbed(QtTouchedListViewCell* cell)
{
    CTouchedListViewCellData data;
    cell->fetchData(data);
    cell->setEmbeddedControl(data.control);
}

// Starts one property animation, owned by its target and deleted when stopped. The finish slot is
// optional and comes as the text made by SLOT(), hence the string form of connect.
void QtTouchedListView::animate(QObject* target, const char* property, const QVariant& from, const QVariant& to,
                                int ms, QtTouchedListViewCell* finishCell, const char* finishSlot)
{
    auto* animation = new QPropertyAnimation(target, property, target);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    if (finishCell != nullptr && finishSlot != nullptr)
        connect(animation, SIGNAL(finished()), finishCell, finishSlot);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Brings the view in line with the owner's present data. An index of 0 or more asks for an
// animated change after that row, and -1 for a full layout. The owner is told before and after,
// and the measures must be complete before layoutCells, which places cells by them.
void QtTouchedListView::refreshRows(std::int32_t index)
{
    ITouchedListViewEvents* events = m_owner->events();
    if (events != nullptr)
        events->onRefreshBegin(m_owner);
    // Takes the first layout as the default, so the owner must have at least one.
    m_contentWidth = m_owner->cellLayouts().front().size.width;
    m_cellCount = m_owner->boundedCellCount();
    m_rows.clear();
    m_contentHeight = 0;
    if (m_cellCount < 1)
    {
        m_subCellsPerRow = 1;
    }
    else
    {
        m_subCellsPerRow = m_owner->boundedSubCellCount();
        if (m_subCellsPerRow > 1)
        {
            // A horizontal list grows with its columns, 3 cells of 100 giving 300. A vertical one
            // shares out the available width among them, so its content is just that wide.
            if (m_owner->isHorizontal())
                m_contentWidth = clampToInt(std::int64_t{m_contentWidth} * m_subCellsPerRow);
            else
                m_contentWidth = availableWidth();
        }
    }
    const std::int32_t rows = rowCountOf(m_cellCount, m_subCellsPerRow);
    const std::int32_t defaultHeight = std::max(0, m_owner->cellLayouts().front().size.height);
    // Tops are summed in 64 bits and clamped when stored. Heights 50, 50 and 30 give tops 0, 50
    // and 100 and a content height of 130.
    std::int64_t top = 0;
    for (std::int32_t row = 0; row < rows; ++row)
    {
        // The layout of the row's first cell sets the height of the whole row.
        const CStringUtf8 name = events != nullptr ? events->getCellLayoutName(m_owner, row, 0) : CStringUtf8();
        std::int32_t height = m_owner->findCellLayout(name).size.height;
        // A negative height from the skin takes the default row's.
        if (height < 0)
            height = defaultHeight;
        m_rows.emplace_back(clampToInt(top), height);
        top += height;
    }
    m_contentHeight = clampToInt(top);
    // The header may have appeared, gone or changed its height since the last refresh.
    if (m_listObject != nullptr)
        m_listObject->setPos(0, headerHeight());
    layoutCells(index);
    refreshHeader();
    // A selection past the cells the owner has now is cleared.
    if (m_selectedIndex >= m_cellCount)
    {
        m_selectedIndex = -1;
        clearCellsSelection();
    }
    if (m_listObject != nullptr)
        m_listObject->update();
    placeBars();
    updateSystemScrollBar();
    QTimer::singleShot(0, this, &QtTouchedListView::updateSystemScrollBar);
    if (events != nullptr)
        events->onRefreshEnd(m_owner);
}

// Fits the cells to the new row table in one of two ways: an animated change after row `index`, or
// an immediate full layout. Existing cells are reused in both, since they hold embedded controls
// and running state.
void QtTouchedListView::layoutCells(std::int32_t index)
{
    QtTouchedListViewPort* p = port();
    if (p == nullptr)
        return;
    p->refreshGeometry();
    QPointF pos = p->pos();
    bool changed = false;
    if (pos.y() < 0)
    {
        if (m_cellCount > 0 && !m_rows.empty())
        {
            // The list was scrolled past its last row's top, usually because it shrank. With a
            // last row at 450, 50 high, and content 500, a port at -480 is set to -450, so that
            // row stays in sight.
            if (pos.y() + m_rows.back().first < 0)
            {
                // The last row stands at the top edge.
                pos.setY(std::int64_t{m_rows.back().second} - m_contentHeight);
                changed = true;
            }
        }
        else
        {
            pos.setY(0);
            changed = true;
        }
    }
    if (pos.x() < 0)
    {
        changed = true;
        if (m_cellCount <= 0)
            pos.setX(0);
        else if (pos.x() + m_contentWidth < 0)
            pos.setX(-(m_contentWidth / 4));
    }
    if (changed)
        p->setPos(pos);

    std::vector<QtTouchedListViewCell*> existing;
    for (QtTouchedListViewCell* cell : cells())
    {
        // Dying cells finish their animations and go.
        if (!cell->isFrozen())
            existing.push_back(cell);
    }
    const auto m = static_cast<std::int32_t>(existing.size());
    const std::int32_t n = m_subCellsPerRow;

    // A refresh from a row animates; with several cells per row it is a full refresh.
    if (index >= 0 && n == 1 && std::int64_t{index} + 1 <= m)
    {
        // e counts the rows up to and including the given one, and d is the growth. From 10 cells
        // to 12 with index 3, e is 4 and d is 2: rows 0 to 3 stay, 4 and 5 are new, and the old 4
        // to 9 become 6 to 11.
        const std::int32_t e = index + 1;
        const std::int32_t d = m_cellCount - m;
        for (std::int32_t i = 0; i < e; ++i)
        {
            existing[static_cast<std::size_t>(i)]->assign(i, layoutNameOf(i), true);
            fillAndEmbed(existing[static_cast<std::size_t>(i)]);
        }
        std::int32_t shiftFrom = e;
        if (d > 0)
        {
            for (std::int32_t i = e; i < e + d; ++i)
            {
                // Created with index -1 and placed by assign, which sets index, stacking and
                // position together.
                auto* cell = new QtTouchedListViewCell(layoutNameOf(i), -1, p, this);
                cell->assign(i, layoutNameOf(i), true);
                // New rows start invisible and fade in while the rows below move down to make
                // room.
                cell->setOpacity(0.0);
                animate(cell, "opacity", 0.0, 1.0, kFadeMs, nullptr, nullptr);
                if (i != e)
                {
                    fillAndEmbed(cell);
                    cell->setAnimating(true);
                    animate(cell, "pos", cell->pos(), QPointF(cell->pos().x(), rowTop(i)), kSlideMs, cell,
                            SLOT(animationFinished()));
                }
            }
        }
        else if (d < 0)
        {
            // Removed rows gather where the first row after the gap will stand, or at the
            // content's end if none follows. From 10 to 8 cells with index 3, the old rows 4 and 5
            // go.
            const std::int32_t target = e < rowCount() ? rowTop(e) : m_contentHeight;
            for (std::int32_t i = e; i < e - d && i < m; ++i)
            {
                QtTouchedListViewCell* cell = existing[static_cast<std::size_t>(i)];
                // Frozen cells draw from their cache and are passed over by later refreshes, so
                // the owner is not asked about rows it has already dropped.
                cell->setFrozen(true);
                cell->setAnimating(true);
                if (cell->index() != e)
                {
                    animate(cell, "opacity", 1.0, 0.0, kFadeMs, nullptr, nullptr);
                    animate(cell, "pos", cell->pos(), QPointF(cell->pos().x(), target), kSlideMs, cell, SLOT(kill()));
                }
                else
                {
                    // The first removed row fades where it stands, without a slide, so here the
                    // fade is what ends in kill.
                    animate(cell, "opacity", 1.0, 0.0, kFadeMs, cell, SLOT(kill()));
                }
            }
            shiftFrom = e - d;
        }
        for (std::int32_t i = shiftFrom; i < m; ++i)
        {
            QtTouchedListViewCell* cell = existing[static_cast<std::size_t>(i)];
            const QPointF from = cell->pos();
            // The new index is the old one plus d: after removing two rows, old row 6 becomes row
            // 4.
            const std::int32_t to = i + d;
            cell->assign(to, layoutNameOf(to), false);
            const QPointF target = cell->pos();
            // assign has already moved the cell to its goal, which is read off as the target. The
            // cell then goes back to where it was so that the slide starts from there.
            cell->setPos(from);
            fillAndEmbed(cell);
            cell->setAnimating(true);
            animate(cell, "pos", from, target, kSlideMs, cell, SLOT(animationFinished()));
        }
    }
    else
    {
        // Surplus cells go at once, without a fade: from 5 cells to 3, those at 3 and 4 are
        // deleted.
        for (std::int32_t i = m_cellCount; i < m; ++i)
            delete existing[static_cast<std::size_t>(i)];
        const std::int32_t kept = std::min(m, m_cellCount);
        for (std::int32_t i = 0; i < kept; ++i)
        {
            existing[static_cast<std::size_t>(i)]->assign(i, layoutNameOf(i), true);
            fillAndEmbed(existing[static_cast<std::size_t>(i)]);
        }
        for (std::int32_t i = kept; i < m_cellCount; ++i)
        {
            auto* cell = new QtTouchedListViewCell(layoutNameOf(i), -1, p, this);
            cell->assign(i, layoutNameOf(i), true);
            fillAndEmbed(cell);
        }
    }
    // Cells may now stand for other rows than before, so their selected flags are set again from
    // the view's index.
    restoreCellSelection();
}

// Fits the header to the number of columns: present header cells are reused for the first columns,
// extra ones deleted, missing ones created. headerCells returns a list of its own, so deleting
// during the loop does not disturb it.
void QtTouchedListView::refreshHeader()
{
    ITouchedListViewEvents* events = m_owner->events();
    if (events == nullptr || m_scene == nullptr || !events->hasHeader(m_owner))
        return;
    std::int32_t column = 0;
    for (QtTouchedListViewHeaderCell* header : headerCells())
    {
        if (column < m_subCellsPerRow)
        {
            header->setColumn(column);
            header->updatePosition();
            header->update();
            ++column;
        }
        else
        {
            delete header;
        }
    }
    for (; column < m_subCellsPerRow; ++column)
    {
        auto* header = new QtTouchedListViewHeaderCell(events->getHeaderCellLayoutName(m_owner, column), column, this);
        header->setZValue(kHeaderZ);
        m_scene->addItem(header);
        header->updatePosition();
        header->update();
    }
}

// Changes the selection without telling the owner; callers that act for the user send onSelChange
// themselves.
void QtTouchedListView::setSelectedIndex(std::int32_t index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    if (m_scene == nullptr)
        return;
    // Holds back the scene's own selection signals while the cells change one after another.
    const QSignalBlocker blocker(m_scene);
    // A dying cell may still carry the same index as a living one and must not light up with it.
    for (QtTouchedListViewCell* cell : cells())
        cell->setSelected(cell->index() == index && !cell->isFrozen());
}

// Takes the highlight off the cells but leaves m_selectedIndex as it is. Callers that mean to drop
// the selection reset the index first; a drag does not, and gets its highlight back at the end.
void QtTouchedListView::clearCellsSelection()
{
    zad::base::callGuarded("QtTouchedListView::clearCellsSelection", [this] {
        if (m_scene != nullptr)
        {
            const QSignalBlocker blocker(m_scene);
            for (QGraphicsItem* item : m_scene->selectedItems())
            {
                item->setSelected(false);
                // Puts a faded overlay back to full strength, so the cell shows properly when it
                // is selected next time.
                if (auto* cell = dynamic_cast<QtTouchedListViewCell*>(item))
                    cell->setSelectionOpacity(1.0);
            }
        }
        // A post-selected index belongs to the one clearing that named it.
        if (m_postSelectedIndex >= 0)
        {
            // The stored index is reset before use, so it serves one clearing. The selection moves
            // straight to it, and the owner gets no (-1, -1) from here.
            const std::int32_t index = m_postSelectedIndex;
            m_postSelectedIndex = -1;
            setSelectedIndex(index);
            return;
        }
        if (ITouchedListViewEvents* events = m_owner->events())
            events->onSelChange(m_owner, -1, -1);
    });
}

void QtTouchedListView::clearSelection()
{
    if (m_selectedIndex < 0)
        return;
    m_selectedIndex = -1;
    clearCellsSelection();
}

// The index is dropped at once, but highlight and the owner's notice follow half a second later.
void QtTouchedListView::clearSelectionDelayed()
{
    if (m_selectedIndex < 0)
        return;
    m_selectedIndex = -1;
    QTimer::singleShot(kClearDelayMs, this, &QtTouchedListView::clearCellsSelection);
}

// Fades the highlight out before clearing it. A postIndex of 0 or more is selected when the
// clearing is done. With no selection to begin with, nothing happens and postIndex is not kept.
void QtTouchedListView::clearSelectionAnimated(std::int32_t postIndex)
{
    if (m_selectedIndex < 0)
        return;
    m_selectedIndex = -1;
    std::vector<QtTouchedListViewCell*> selected;
    if (m_scene != nullptr)
    {
        for (QGraphicsItem* item : m_scene->selectedItems())
        {
            if (auto* cell = dynamic_cast<QtTouchedListViewCell*>(item))
                selected.push_back(cell);
        }
    }
    if (postIndex >= 0)
        m_postSelectedIndex = postIndex;
    // With no cell to fade there would be no finished signal, so the clearing is done directly.
    if (selected.empty())
    {
        clearCellsSelection();
        return;
    }
    for (std::size_t i = 0; i < selected.size(); ++i)
    {
        auto* animation = new QPropertyAnimation(selected[i], "selectionOpacity", selected[i]);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        animation->setDuration(kSelectionFadeMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        // The fades run together for the same time. Only the last is connected, so the clearing
        // and its notice come once, however many cells were selected.
        if (i + 1 == selected.size())
            connect(animation, &QAbstractAnimation::finished, this, &QtTouchedListView::clearCellsSelection);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// Makes the cells' flags agree with m_selectedIndex. It also removes the provisional highlight of
// a touched cell that has not become the selection.
void QtTouchedListView::restoreCellSelection()
{
    zad::base::callGuarded("QtTouchedListView::restoreCellSelection", [this] {
        if (m_scene == nullptr || port() == nullptr)
            return;
        const QSignalBlocker blocker(m_scene);
        for (QtTouchedListViewCell* cell : cells())
        {
            if (cell->index() == m_selectedIndex && !cell->isFrozen())
                cell->setSelected(true);
            else if (cell->isSelected())
                cell->setSelected(false);
        }
    });
}

// Reports a click much as a release in the list object does: selection change first, then the
// click. Index, row and column are read beforehand because the first callback may refresh the list
// and delete the cell.
void QtTouchedListView::cellClicked(QtTouchedListViewCell* cell, const QPointF& pointInCell)
{
    const std::int32_t index = cell->index();
    const std::int32_t row = cell->row();
    const std::int32_t column = cell->column();
    const CPoint point(static_cast<std::int32_t>(pointInCell.x()), static_cast<std::int32_t>(pointInCell.y()));
    ITouchedListViewEvents* events = m_owner->events();
    QPointer<QtTouchedListView> self = this;
    if (index != m_selectedIndex)
    {
        setSelectedIndex(index);
        if (events != nullptr)
            events->onSelChange(m_owner, row, column);
    }
    // The owner may have refreshed or closed the list meanwhile.
    if (self.isNull() || events == nullptr)
        return;
    events->onCellClick(m_owner, row, column, point);
}

QtTouchedListScrollBar* QtTouchedListView::axisBar() const
{
    return m_owner->isHorizontal() ? m_horizontalBar : m_verticalBar;
}

// Counts dying cells too, so clicks wait until removed rows have gone.
bool QtTouchedListView::anyCellAnimating() const
{
    for (const QtTouchedListViewCell* cell : cells())
    {
        if (cell->isAnimating())
            return true;
    }
    return false;
}

// Shows a touched cell as selected for the time of the press. The view's index stays as it was, so
// restoreCellSelection can undo this after a drag.
void QtTouchedListView::highlightCell(QtTouchedListViewCell* cell)
{
    if (m_scene == nullptr || cell == nullptr)
        return;
    const QSignalBlocker blocker(m_scene);
    for (QGraphicsItem* item : m_scene->selectedItems())
    {
        if (item != cell)
            item->setSelected(false);
    }
    cell->setSelected(true);
}

// The vertical bar stands at the right edge below the header, the horizontal one along the bottom
// edge.
void QtTouchedListView::placeBars()
{
    if (m_verticalBar != nullptr)
    {
        m_verticalBar->setPos(width() - QtTouchedListScrollBar::kThickness, headerHeight());
        m_verticalBar->update();
    }
    if (m_horizontalBar != nullptr)
    {
        m_horizontalBar->setPos(0, height() - QtTouchedListScrollBar::kThickness);
        m_horizontalBar->update();
    }
}

// Gives the system bar its range, value and visibility from the content. It does nothing for a
// list with painted bars.
void QtTouchedListView::updateSystemScrollBar()
{
    zad::base::callGuarded("QtTouchedListView::updateSystemScrollBar", [this] {
        QtTouchedListViewPort* p = port();
        if (!m_owner->showScrollBar() || p == nullptr)
            return;
        const auto* control = dynamic_cast<const IControl*>(m_owner->listWindow());
        const std::int32_t designWidth = control != nullptr ? control->designPosition.width : width();
        const std::int32_t designHeight = control != nullptr ? control->designPosition.height : height();
        if (!m_owner->isHorizontal())
        {
            QScrollBar* bar = verticalScrollBar();
            if (bar == nullptr)
                return;
            // The header takes part of the height, so that much more can be scrolled: content 900,
            // design height 400 and header 40 leave 360 visible and 540 to scroll.
            const std::int64_t range = std::int64_t{m_contentHeight} - designHeight + headerHeight();
            {
                // Blocked so that the new range and value do not return through scrollContentsBy
                // as if the user had moved the bar.
                const QSignalBlocker blocker(bar);
                bar->setRange(0, clampToInt(std::max<std::int64_t>(0, range)));
                // A vertical list has no sideways scrolling here, so its x goes back to 0; the
                // other branch does the same for y.
                p->setPos(0, p->pos().y());
                bar->setValue(static_cast<int>(-p->pos().y()));
            }
            setVerticalScrollBarPolicy(designHeight < m_contentHeight ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        }
        else
        {
            QScrollBar* bar = horizontalScrollBar();
            if (bar == nullptr)
                return;
            const std::int64_t range = std::int64_t{m_contentWidth} - designWidth;
            {
                const QSignalBlocker blocker(bar);
                bar->setRange(0, clampToInt(std::max<std::int64_t>(0, range)));
                p->setPos(p->pos().x(), 0);
                bar->setValue(static_cast<int>(-p->pos().x()));
            }
            setHorizontalScrollBarPolicy(designWidth < m_contentWidth ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
        }
    });
}

// Turns a move of the system bar into a scroll event for the list object. A bar going from 100 to
// 130 gives dy -30, and a port at -100 then yields content position 130. The base class is not
// called in that case, so the port moves while the header stays.
void QtTouchedListView::scrollContentsBy(int dx, int dy)
{
    QtTouchedListViewPort* p = port();
    if (!m_owner->showScrollBar() || m_listObject == nullptr || p == nullptr)
    {
        QGraphicsView::scrollContentsBy(dx, dy);
        return;
    }
    zad::base::callGuarded("QtTouchedListView::scrollContentsBy", [this, p, dx, dy] {
        // The marker overshoot tells the list object that the bar moved, not the scroller.
        QScrollEvent event(QPointF(-p->pos().x() - dx, -p->pos().y() - dy), QPointF(-777, -777),
                           QScrollEvent::ScrollUpdated);
        // sendEvent returns after the event has been handled, so the event can live on the stack.
        QCoreApplication::sendEvent(m_listObject, &event);
    });
}

void QtTouchedListView::scrollToTop()
{
    if (QtTouchedListViewPort* p = port())
        p->setPos(0, 0);
}

// Picks the owner's current background picture; null for an empty list or a column or row outside
// it. The pointer leads into the owner's list and holds only while that list is unchanged.
const CImage* QtTouchedListView::backgroundImage() const
{
    const CImageList& list = m_owner->images();
    const std::int32_t column = m_owner->backgroundColumn();
    const std::int32_t row = m_owner->backgroundRow();
    if (list.isEmpty() || column < 0 || row < 0 || column >= list.columns() || row >= list.rows())
        return nullptr;
    return &list.at(column, row);
}

void QtTouchedListView::createBackground()
{
    // Makes at most one background item; a second call leaves the present one in place.
    if (m_background != nullptr || m_scene == nullptr)
        return;
    const CImage* image = backgroundImage();
    if (image == nullptr)
        return;
    m_background = new QGraphicsPixmapItem(pixmapOf(*image));
    m_background->setZValue(0);
    m_background->setPos(0, 0);
    m_scene->addItem(m_background);
}

// Deleting the item also takes it out of the scene, and the null pointer lets createBackground
// make a new one.
void QtTouchedListView::removeBackground()
{
    delete m_background;
    m_background = nullptr;
}

// Does nothing until createBackground has made the item. If no valid picture is chosen, the former
// one stays.
void QtTouchedListView::updateBackground()
{
    if (m_background == nullptr)
        return;
    if (const CImage* image = backgroundImage())
        m_background->setPixmap(pixmapOf(*image));
    m_background->setPos(0, 0);
}

void QtTouchedListView::invalidateScene()
{
    if (m_scene != nullptr)
        m_scene->invalidate(m_scene->sceneRect(), QGraphicsScene::AllLayers);
}

void QtTouchedListView::updateScene()
{
    if (m_scene != nullptr)
        m_scene->update();
}

// A new size changes the scene, the background pictures and the cells, in that order; the closing
// refresh lays the rows out for the new measures.
void QtTouchedListView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    zad::base::callGuarded("QtTouchedListView::resizeEvent", [this] {
        if (m_scene == nullptr)
            return;
        // The scene is exactly as large as the view, so the view itself has nothing to scroll;
        // movement comes from the port.
        m_scene->setSceneRect(0, 0, width(), height());
        // The list's own background follows the view's size.
        CImageList& background = m_owner->images();
        // Pictures are rescaled in the owner's own list, and only if their cell size differs from
        // the view's, which saves the work when they already fit.
        if (!background.isEmpty() && (background.cellWidth() != width() || background.cellHeight() != height()))
        {
            for (CImage& image : background.cells())
            {
                CImage scaled;
                image.scaled(width(), height(), scaled);
                image = scaled;
            }
            // The list's cell size must follow its new pictures, since the comparison above reads
            // it at the next resize.
            background.computeCellSize();
        }
        // The cells may have been fitted to the control's size already: the item shows them
        // at their size either way.
        updateBackground();
        // The list object's rectangle is taken from the viewport, so the scene has to learn that
        // it changed.
        if (m_listObject != nullptr)
            m_listObject->refreshGeometry();
        refreshRows(-1);
    });
}

}  // namespace Poker::scl

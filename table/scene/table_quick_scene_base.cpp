/*
 * Builds, paints and tears down the Qt Quick scene that shows one table. initScene drives the
 * set-up: createScene instantiates the QML item from a component that all scenes of the process
 * share, paintTableBackground flattens the picture layers into one static under it, and
 * showWinnerPopups does the first drawing through redrawAll. Later data changes come in through
 * showWinnerPopups again, and new layer files through reloadTableBackground. The scene control has
 * to exist before the background or an items holder is made, since both are attached to it, and
 * clearScene releases them before it deletes the item.
 */
#include "table/scene/table_quick_scene_base.h"


#include <QDebug>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <string_view>


#include "base/exception.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/qt_quick_control.h"
#include "scl/quick_control.h"
#include "scl/quick_static.h"
#include "scl/quick_window.h"
#include "scl/scene_graph.h"
#include "scl/static.h"
#include "scl/widget_control.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_events.h"

// Stands outside the namespaces because Q_INIT_RESOURCE declares an external function and fails to
// link when expanded inside one. The function-local static runs the lambda on the first call only,
// so createScene can call this for each scene.
static void initTableSceneResources()
{
    // The resources live in a static library: they are registered by hand, once.
    static const bool registered = [] {
        Q_INIT_RESOURCE(table_scene);
        return true;
    }();
    (void)registered;
}

namespace Poker::gui
{

using zad::base::CStringUtf8;
using Poker::scl::CPosition;

namespace
{

// Shared by every scene and kept until the process ends: deleting them in a static destructor
// would run after the application object is gone. The engine is the one of the forms' Qt Quick
// controls: a second engine would hold a type loader thread and a script heap of its own, and the
// scene gets the same refusal of requests that would leave the machine.
QQmlEngine* s_engine = nullptr;
// Null before the first scene, after a failed compilation and after setSceneUrlOverride;
// createScene compiles whenever it finds null here.
QQmlComponent* s_component = nullptr;
int s_compilations = 0;

// A function-local static is constructed on first use, so there is no QString among the file's
// globals whose construction order would matter.
QString& sceneUrlOverride()
{
    static QString url;
    return url;
}

// Marks width and height as given, so that even a size of 0 counts as stated and not as left out.
CPosition givenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    CPosition p(x, y, width, height);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// The background's table slots, 1-based.
Poker::scl::CImageWithPoint& slot(CTableGraphicsDataBase& data, std::size_t number)
{
    // Slot 1 is tableImages[0] and slot 9 is tableImages[8]. There is no range check: 0 would wrap
    // around to a huge index.
    return data.tableImages[number - 1];
}

// One bit of the mask is enough: flags of 0x8 give 0x8 & 0x5001808 = 0x8, so the logo is drawn.
// Without a game data helper the answer is false.
bool hasJackpotLogoFlags(const CTableGraphicsDataBase& data)
{
    const CGameDataHelperBase* helper = data.helper();
    return helper != nullptr && (helper->tableInfo().m_flags & CTableQuickSceneBase::kJackpotLogoFlags) != 0;
}

// The scene takes over the resize policy of the form's own background, so that both follow a
// window resize by the same rule. A missing form, or a background that is no IControl, yields the
// default policy.
Poker::scl::CResizePolicy backgroundPolicy(Poker::scl::IForm* form)
{
    if (form == nullptr)
        return {};
    if (auto* control = dynamic_cast<Poker::scl::IControl*>(form->backgroundStatic()))
        return control->resizePolicy;
    return {};
}

}  // namespace

CTableQuickSceneBase::CTableQuickSceneBase(IPokerDialog* dialog, CTableGraphicsDataBase* data)
    : m_dialog(dialog), m_graphicsData(data)
{
    m_controlTimer.setSingleShot(true);
    connect(&m_controlTimer, &QTimer::timeout, this, &CTableQuickSceneBase::onControlTimerFired);
}

// The order matters: first the sources of callbacks (timer, animations), then the moving items,
// then the scene they are shown in. clearScene is virtual, but in a destructor this class's
// version runs, not an override. The resets after it repeat part of its work for the case where
// the scene item is already gone and clearScene is skipped.
CTableQuickSceneBase::~CTableQuickSceneBase()
{
    m_controlTimer.stop();
    stopAnimation();
    // A group that stopped reports from QML: nothing may reach this scene any more.
    delete m_currentGroup.data();
    releaseAnimations();
    m_movingItems.reset();
    m_spareMovingItems.reset();
    if (sceneItem() != nullptr)
        clearScene();
    // Deleted only after the scene item, whose bindings are evaluated in this context and reach
    // this object through its cppScene property.
    delete m_sceneContext;
    m_sceneContext = nullptr;
    m_seatItemSets.clear();
    m_tableItems.reset();
    m_backgroundStatic.reset();
    m_sceneControl.reset();
    m_widgetControl.reset();
    delete m_quickWidget.data();
}

QQmlEngine* CTableQuickSceneBase::sharedEngine()
{
    return s_engine;
}

bool CTableQuickSceneBase::hasSharedComponent()
{
    return s_component != nullptr;
}

int CTableQuickSceneBase::componentCompilations()
{
    return s_compilations;
}

void CTableQuickSceneBase::setSceneUrlOverride(const QString& url)
{
    sceneUrlOverride() = url;
    if (s_component != nullptr)
    {
        s_component->deleteLater();
        s_component = nullptr;
    }
}

Poker::scl::IForm* CTableQuickSceneBase::form() const
{
    // A cast across to another interface of the same dialog object; null when the dialog does not
    // implement it, so callers have to check.
    return dynamic_cast<Poker::scl::IForm*>(m_dialog);
}

Poker::scl::IWindow* CTableQuickSceneBase::window() const
{
    return dynamic_cast<Poker::scl::IWindow*>(m_dialog);
}

ITableQuickSceneEvents* CTableQuickSceneBase::events() const
{
    return dynamic_cast<ITableQuickSceneEvents*>(m_dialog);
}

QQuickWidget* CTableQuickSceneBase::quickWidget() const
{
    // The QPointer turns null when Qt deletes the widget along with its parent, so this returns
    // null then and not a dangling pointer. sceneItem and rootItem work the same way.
    return qobject_cast<QQuickWidget*>(m_quickWidget.data());
}

QQuickItem* CTableQuickSceneBase::sceneItem() const
{
    return qobject_cast<QQuickItem*>(m_sceneItem.data());
}

QQuickItem* CTableQuickSceneBase::rootItem() const
{
    return qobject_cast<QQuickItem*>(m_rootItem.data());
}

// Passes the current scene control on as a raw pointer, so it is called after createScene, and the
// holders are dropped before that control is.
std::unique_ptr<CSceneItemsHolder> CTableQuickSceneBase::makeHolder() const
{
    auto holder = std::make_unique<CSceneItemsHolder>(form(), m_sceneControl.get());
    holder->setFormLayout(false);
    return holder;
}

void CTableQuickSceneBase::initScene()
{
    Poker::scl::IWindow* host = window();
    if (host == nullptr || m_graphicsData == nullptr)
        throw zad::base::xml::EXmlException("Cannot create Table Scene object!");
    const std::int32_t width = m_graphicsData->width();
    const std::int32_t height = m_graphicsData->height();
    // The window kind decides who hosts the root item: a QQuickWidget made here, or the Qt Quick
    // window that already exists. Both branches below test this flag.
    const bool widgets = host->kind() == Poker::scl::WindowKindWidgets;
    if (widgets)
    {
        auto* parent = qobject_cast<QWidget*>(host->object());
        m_widgetControl.reset();
        delete m_quickWidget.data();
        // The widget's Qt Quick window fixes the scene graph when it is made: it is chosen first
        // (a table may be the program's first Qt Quick window).
        Poker::scl::chooseSceneGraphBackend();
        auto* view = new QQuickWidget(parent);
        m_quickWidget = view;
        view->setResizeMode(QQuickWidget::SizeRootObjectToView);
        view->setClearColor(Qt::black);
        view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_widgetControl = std::make_unique<Poker::scl::CWidgetControl>(view, 0);
        // The design place is where a layout for another window size starts from: without it
        // the scene would be scaled or grown from an empty rectangle.
        m_widgetControl->setDesignPosition(givenRect(0, 0, width, height));
        m_widgetControl->currentPosition = givenRect(0, 0, width, height);
        m_widgetControl->setResizePolicy(backgroundPolicy(form()));
    }

    // Runs before there is a root item: the scene item starts without a parent, gets its
    // background, and is put under the root in the branches below.
    createScene();
    paintTableBackground();

    if (widgets)
    {
        m_widgetControl->lower();
        QQuickWidget* view = quickWidget();
        view->resize(width, height);
        auto* root = new QQuickItem();
        root->setClip(true);
        m_rootItem = root;
        // Hands over a root item built in C++, hence the empty URL and the null component. From
        // here on the view owns the root and, through SizeRootObjectToView, keeps it at the view's
        // size.
        view->setContent(QUrl(), nullptr, root);
        sceneItem()->setParentItem(root);
    }
    else
    {
        // No view sizes the root here, so it gets the design size by hand.
        auto* root = new QQuickItem();
        root->setClip(false);
        root->setSize(QSizeF(width, height));
        QQuickItem* parentItem = qobject_cast<QQuickItem*>(host->object());
        // The host object may be a Qt Quick item itself or a whole window; for a window, the
        // content item is the parent.
        if (parentItem == nullptr)
        {
            if (auto* quickWindow = qobject_cast<QQuickWindow*>(host->object()))
                parentItem = quickWindow->contentItem();
        }
        // This sets the visual parent only, not QObject ownership, which is why clearScene deletes
        // the root itself in this case.
        root->setParentItem(parentItem);
        m_rootItem = root;
        sceneItem()->setParentItem(root);
        Poker::scl::CQuickWindow wrapper(root, false);
        wrapper.lower();
    }
    sceneItem()->setSize(QSizeF(width, height));
    m_fittedSize = QSize(width, height);
    // Made before showWinnerPopups, because the redrawAll it calls draws the table's elements.
    m_tableItems = makeHolder();
    showWinnerPopups(false);
    if (widgets && m_widgetControl->isHidden())
        m_widgetControl->showWindow(true);
    m_controlTimer.setSingleShot(true);
}

QQuickItem* CTableQuickSceneBase::createScene()
{
    initTableSceneResources();
    if (s_engine == nullptr)
        s_engine = Poker::scl::QtQuickControl::engine();
    if (s_component == nullptr)
    {
        const QString url = sceneUrlOverride().isEmpty() ? QString::fromLatin1(kSceneUrl) : sceneUrlOverride();
        s_component = new QQmlComponent(s_engine, QUrl(url));
        // Counts attempts: a compilation that fails below has been counted too.
        ++s_compilations;
        // Anything but Ready is a failure, including a component that is still loading. The scene
        // file therefore has to be available synchronously, as a compiled-in resource is.
        if (s_component->status() != QQmlComponent::Ready)
        {
            const QString error = s_component->errorString();
            qDebug().noquote() << "QtTableScene::createItem failed: " + error;
            // Dropped, so that the next scene tries again.
            s_component->deleteLater();
            s_component = nullptr;
            throw zad::base::xml::EXmlException(CStringUtf8("Cannot create Table Scene component: ") +
                                                CStringUtf8(error.toUtf8().constData()));
        }
    }
    delete m_sceneContext;
    m_sceneContext = new QQmlContext(s_engine->rootContext());
    // Set before create, so that bindings and handlers evaluated during creation already find
    // cppScene.
    m_sceneContext->setContextProperty(QStringLiteral("cppScene"), this);
    QObject* created = s_component->create(m_sceneContext);
    auto* item = qobject_cast<QQuickItem*>(created);
    // Reached when creation failed (created is null, and deleting null does nothing) or when the
    // file's root object is not a QQuickItem.
    if (item == nullptr)
    {
        delete created;
        throw zad::base::xml::EXmlException("Cannot create Table Scene object!");
    }
    m_sceneItem = item;
    m_sceneControl = std::make_unique<Poker::scl::CQuickControl>(item, 0);
    const std::int32_t width = m_graphicsData != nullptr ? m_graphicsData->width() : 0;
    const std::int32_t height = m_graphicsData != nullptr ? m_graphicsData->height() : 0;
    m_sceneControl->setDesignPosition(givenRect(0, 0, width, height));
    m_sceneControl->currentPosition = givenRect(0, 0, width, height);
    m_sceneControl->setResizePolicy(backgroundPolicy(form()));
    return item;
}

// Paints from bottom to top: slots 1 and 2, the drawing data's own picture, slots 3 to 6, slot 8
// only with the jackpot flags, then slot 9. Later layers cover earlier ones, so the order of the
// list is the stacking order. Without drawing data or a scene control the old background is
// removed and none is made.
void CTableQuickSceneBase::paintTableBackground()
{
    m_backgroundStatic.reset();
    if (m_graphicsData == nullptr || !m_sceneControl)
        return;
    CTableGraphicsDataBase& data = *m_graphicsData;
    const bool jackpot = hasJackpotLogoFlags(data);
    std::vector<Poker::scl::CImage*> layers;
    layers.push_back(&slot(data, 1));
    layers.push_back(&slot(data, 2));
    layers.push_back(&data);
    for (std::size_t n : {3, 4, 5, 6})
        layers.push_back(&slot(data, n));
    if (jackpot)
        layers.push_back(&slot(data, 8));
    layers.push_back(&slot(data, 9));

    // A negative size is clamped to 0, and painting is skipped unless both sides are positive.
    Poker::scl::CImage composed(std::max(data.width(), 0), std::max(data.height(), 0));
    if (!composed.isNull() && data.width() > 0 && data.height() > 0)
    {
        // The block ends the painter before the picture is handed to the static below.
        QPainter painter(&composed.canvas());
        for (Poker::scl::CImage* layer : layers)
        {
            if (layer->isNull())
                continue;
            // The drawing data is itself a picture and has no place of its own, so it goes to the
            // corner. The other entries all come from slot(), which is what makes the static_cast
            // below valid.
            if (layer == &data)
            {
                layer->draw(painter, Poker::scl::CPoint(0, 0));
                continue;
            }
            auto* placed = static_cast<Poker::scl::CImageWithPoint*>(layer);
            placed->draw(painter, placed->point());
        }
    }
    // They come back from their files when the layout changes (reloadTableBackground).
    for (Poker::scl::CImage* layer : layers)
        layer->unload();

    m_backgroundStatic = std::make_unique<Poker::scl::CQuickStatic>(nullptr);
    m_backgroundStatic->IStatic::create(m_sceneControl.get(), givenRect(0, 0, data.width(), data.height()), CStringUtf8(),
                                        Poker::scl::CFontDescription(), composed, 0, 0);
    // The same policy as the scene control, so that the background keeps covering the scene when
    // it is resized.
    m_backgroundStatic->setResizePolicy(m_sceneControl->resizePolicy);
    if (auto* item = qobject_cast<QQuickItem*>(m_backgroundStatic->object()))
        item->setZ(0);
}

void CTableQuickSceneBase::reloadTableBackground()
{
    if (m_graphicsData == nullptr)
        return;
    CTableGraphicsDataBase& data = *m_graphicsData;
    // paintTableBackground unloads its layers once they are composed, so they have to be read
    // again before they can be composed anew.
    data.reload();
    for (std::size_t n : {1, 2, 3, 4, 6, 9})
        slot(data, n).reload();
    if (!slot(data, 5).isNull())
        slot(data, 5).reload();
    if (hasJackpotLogoFlags(data) && !slot(data, 8).isNull())
        slot(data, 8).reload();
    paintTableBackground();
}

void CTableQuickSceneBase::refreshPlayerInfos()
{
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    if (model == nullptr)
    {
        m_playerInfos.clear();
        return;
    }
    // The tables cache copies the rows under its lock.
    m_playerInfos = model->tables().getTablePlayerList(helper->tableInfo().m_id);
}

void CTableQuickSceneBase::showWinnerPopups(bool repaint)
{
    refreshPlayerInfos();
    if (m_graphicsData != nullptr && !m_graphicsData->winnerPopupImage.isNull())
    {
        // Stays 0 without a helper or a game state, which counts as a state without popups. State
        // 2 keeps popups and winner seat; state 3 keeps the popups but resets the seat to kNoSeat;
        // 0 or 5 drops both. None of this happens when the skin has no popup picture.
        std::int32_t state = 0;
        const CGameDataHelperBase* helper = m_graphicsData->helper();
        if (helper != nullptr && helper->gameState())
            state = helper->gameState()->tableState;
        if (state != 2 && state != 3)
        {
            for (const auto& holder : m_seatItemSets)
                holder->removeItem(CStringUtf8("winnerPopupImage"));
        }
        if (state != 2)
            m_winnerSeat = kNoSeat;
    }
    redrawAll();
    QQuickItem* item = sceneItem();
    // Qt prints a warning when update() is called on an item without the ItemHasContents flag,
    // hence the test.
    if (repaint && item != nullptr && item->isVisible() && (item->flags() & QQuickItem::ItemHasContents) != 0)
        item->update();
}

CSceneItemsHolder* CTableQuickSceneBase::seatItems(int seat)
{
    // Seat numbers come with the server's states: never more holders than the table has seats.
    if (seat < 0 || m_graphicsData == nullptr || !m_graphicsData->isValidSeat(seat))
        return nullptr;
    // Fills the gap below the seat as well: with 2 holders, asking for seat 5 makes those of seats
    // 2 to 5. The holders live on the heap, so pointers returned earlier stay valid when the
    // vector grows, until clearScene.
    while (m_seatItemSets.size() <= static_cast<std::size_t>(seat))
        m_seatItemSets.push_back(makeHolder());
    return m_seatItemSets[static_cast<std::size_t>(seat)].get();
}

// Items and controls go first, while the scene item they are attached to still exists. The
// QPointers become null with the deletions, so a second call deletes nothing.
void CTableQuickSceneBase::clearScene()
{
    m_spareMovingItems.reset();
    m_backgroundStatic.reset();
    m_tableItems.reset();
    m_seatItemSets.clear();
    m_sceneControl.reset();
    m_widgetControl.reset();
    // The scene item goes before its root item; a QQuickWidget deletes its root item itself.
    delete m_sceneItem.data();
    if (m_quickWidget)
        delete m_quickWidget.data();
    else
        delete m_rootItem.data();
}

void CTableQuickSceneBase::clearSeat(int seat, bool withWinChance, bool withCards)
{
    // Does not create a holder: a seat that has not been drawn yet has nothing to remove.
    if (seat < 0 || static_cast<std::size_t>(seat) >= m_seatItemSets.size())
        return;
    CSceneItemsHolder& holder = *m_seatItemSets[static_cast<std::size_t>(seat)];
    for (const CSceneItemEntry& entry : holder.entries())
    {
        const std::string_view name(entry.name.c_str(), entry.name.size());
        const bool card = name.find("HiddenCard") != std::string_view::npos ||
                          name.find("ShownCard") != std::string_view::npos ||
                          name.find("MixedCard") != std::string_view::npos;
        // The card test wins: an item named "ShownCardWinChance" would follow withCards alone,
        // whatever withWinChance says.
        const bool winChance = !card && name.find("WinChance") != std::string_view::npos;
        if (card && !withCards)
            continue;
        if (winChance && !withWinChance)
            continue;
        holder.removeItem(entry.name, entry.suffix);
    }
}

QPoint CTableQuickSceneBase::mapFromGlobalPos(QPoint global) const
{
    QQuickItem* item = sceneItem();
    if (item == nullptr)
        return global;
    return item->mapFromGlobal(QPointF(global)).toPoint();
}

QPoint CTableQuickSceneBase::mapFromDialog(QPoint p) const
{
    // Into the scene item's own coordinates, through its scale: a window smaller than the skin
    // (a preview, a tiled table) draws the seats at scaled places.
    QQuickItem* scene = sceneItem();
    if (QQuickWidget* view = quickWidget())
    {
        // With the view at (10, 20) and the scene scaled by 0.5 about its top-left corner, the
        // dialog's point (110, 70) is (100, 50) in the view and (200, 100) in the scene.
        const QPoint inView = view->mapFromParent(p);
        return scene != nullptr ? scene->mapFromScene(QPointF(inView)).toPoint() : inView;
    }
    QQuickItem* outer = rootItem() != nullptr ? rootItem() : scene;
    if (scene == nullptr || outer == nullptr)
        return p;
    // The point is in the coordinates of the item the root was put under, so the mapping starts at
    // that parent and takes in the root's own offset. For a null parent Qt maps from the window's
    // scene coordinates.
    return scene->mapFromItem(outer->parentItem(), QPointF(p)).toPoint();
}

// update() only schedules a new frame, while the view's repaint() paints before it returns. In a
// Qt Quick window there is no view, so the redraw comes with the next frame.
void CTableQuickSceneBase::repaintScene()
{
    QQuickItem* item = sceneItem();
    if (item != nullptr && item->isVisible() && (item->flags() & QQuickItem::ItemHasContents) != 0)
        item->update();
    QQuickWidget* view = quickWidget();
    if (view != nullptr && view->isVisible())
        view->repaint();
}

}  // namespace Poker::gui

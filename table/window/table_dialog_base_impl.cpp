/*
 * Implements the table window's behaviour once, as a template over its window base T, and
 * instantiates it for four bases. Building starts from the skin: loadBackground creates the
 * graphics data, fills it from the skin node and then makes the scene, while setupControls fills
 * controls that already exist. Skin reloads and orientation changes run those steps again, and the
 * flags m_reloadAtDesignSize and m_orientationRebuild tell the inner steps which outer operation
 * is under way. Notifications and timer ticks are sorted by id and passed to handlers that update
 * the game data, the graphics data or the scene. The scene is released before the graphics data
 * wherever both go.
 */
#include "table/window/table_dialog_base_impl.h"

#include <exception>
#include <string>

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "app/core_app_manager.h"
#include "app/notification_pump.h"
#include "app/table_layouts.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/info_tip.h"
#include "scl/resize_policy.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "services/table_window_key.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_loader.h"
#include "table/scene/table_quick_scene_base.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;

// One bit of the table's m_flags, so it is tested with a mask in isFastFold; the other bits may be
// set beside it.
constexpr std::uint32_t kBaseImplFastFoldTable = 0x100;
// Orientation values shared by T::orientation(), tableSkinNode and ApplyDeviceOrientation.
constexpr std::int32_t kPortrait = 1;
constexpr std::int32_t kLandscape = 2;
constexpr std::int32_t kFirstBannerId = 11646;
constexpr std::int32_t kSecondBannerId = 11647;
const char* const kErrorCaption = "Vantor Poker";

// Treats each character of the list as a numeric game type: 'P' is 80, so value 80 matches a list
// that holds P. The terminator ends the loop before it is compared, so value 0 never matches.
bool isOneOf(std::int32_t value, const char* letters)
{
    for (const char* p = letters; *p != '\0'; ++p)
        if (value == static_cast<unsigned char>(*p))
            return true;
    return false;
}

// Stud games draw the shown cards where the skin puts them unless it says otherwise.
bool isStudGame(std::int32_t gameType)
{
    // The doubled backslash is a single character, code 92, so this list holds seven game types.
    return isOneOf(gameType, "STR\\_`a");
}

// Decides in setupControls whether a second, low combination label is wanted. The skin must also
// have a place for it.
bool isHiLoGame(std::int32_t gameType)
{
    return isOneOf(gameType, "PG]TEC");
}

// A policy counts as empty when both positions and both sizes are kept and there are no steps.
// loadBackground then leaves manual resizing off without looking at the skin's attribute.
bool isEmptyPolicy(const Poker::scl::CResizePolicy& policy)
{
    using P = Poker::scl::CResizePolicy;
    return policy.xMode == P::kModeKeep && policy.yMode == P::kModeKeep && policy.widthMode == P::kModeKeep &&
           policy.heightMode == P::kModeKeep && policy.steps().empty();
}

// The exception's text serves as a key for getString, not as the text to show. Passing it through
// QString replaces malformed UTF-8, so the key is valid UTF-8 whatever what() returned.
CStringUtf8 errorKey(const std::exception& error)
{
    return CStringUtf8(QString::fromUtf8(error.what()).toUtf8().constData());
}

}  // namespace

// The table window as the layouts of the application move it.
template <typename T>
class CTableDialogBaseImpl<T>::LayoutWindow final : public Poker::cc::ILayoutTableWindow
{
public:
    // The plain reference holds because the owner keeps this object in m_layoutWindow and releases
    // it in its own destructor.
    explicit LayoutWindow(CTableDialogBaseImpl<T>& owner) : m_owner(owner) {}

    // With a widget behind the form this is the top-level window's rectangle including the system
    // frame. Otherwise the form's own rectangle is used.
    QRect windowRect() const override
    {
        const QWidget* widget = topWidget();
        if (widget != nullptr)
            return widget->frameGeometry();
        const Poker::scl::CPosition r = m_owner.T::windowRect();
        return QRect(r.x, r.y, r.width, r.height);
    }
    QRect clientRect() const override
    {
        const Poker::scl::CPosition r = m_owner.T::clientRect();
        return QRect(r.x, r.y, r.width, r.height);
    }
    QSize minimumClientSize() const override
    {
        const Poker::scl::CSize size = m_owner.getWindowMinimumSize();
        return QSize(size.width, size.height);
    }
    QSize minimumWindowSize() const override
    {
        // The extra area is added on both axes. With a minimum client size of 800x600 and an extra
        // area of 200x0, the window minimum is 1000x600.
        const QSize client = minimumClientSize();
        return QSize(client.width() + m_owner.extraWidth(), client.height() + m_owner.extraHeight());
    }
    QSize extraSize() const override
    {
        // The height alone decides here. Without extra height the result is a default QSize, which
        // is -1 by -1 and reports itself invalid, so callers can tell it from a real size.
        if (m_owner.extraHeight() <= 0)
            return QSize();
        return QSize(m_owner.extraWidth(), m_owner.extraHeight());
    }
    // Naming T in the call bypasses virtual dispatch, so the base's version runs even if a class
    // derived from the table window overrides it.
    void showNormal() override { m_owner.T::showNormal(); }
    // Goes through setPlacement, which does nothing once the window is no longer valid.
    void setRect(const QRect& rect) override { m_owner.setPlacement(rect); }
    void moveToScreen(int screen) override { (void)screen; }
    void raise() override
    {
        if (QWidget* widget = topWidget())
            widget->raise();
    }
    void bringToFront() override { m_owner.T::bringToFront(true); }

private:
    // Null when the form's object is not a widget. Otherwise it climbs to the top-level window, so
    // a form embedded in another window yields the outer one.
    QWidget* topWidget() const
    {
        auto* widget = qobject_cast<QWidget*>(m_owner.T::object());
        return widget != nullptr ? widget->window() : nullptr;
    }

    CTableDialogBaseImpl<T>& m_owner;
};

// ---- Construction ----

template <typename T>
CTableDialogBaseImpl<T>::CTableDialogBaseImpl(Poker::cdm::CClientDataModel* model,
                                              Poker::cc::INotificationFeed* notificationSource,
                                              const Poker::CTableInfo& tableInfo,
                                              CPokerDialogsHolder* dialogsHolder)
    : T(model, notificationSource, dialogsHolder, true), ITableDialogBase(tableInfo)
{
    // Done before any skin is read, because setupControls passes these objects to the loader and
    // calls m_tableIdStatic without a null test.
    createWindowControls();
}

// Creates the control objects once for the life of the dialog. A skin that lacks a place for one
// of them may destroy its window later, but the object stays, so a later reload can set it up
// again.
template <typename T>
void CTableDialogBaseImpl<T>::createWindowControls()
{
    const std::int32_t kind = T::kind();
    m_orientationButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_leaveButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_highCombinationStatic.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_lowCombinationStatic.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_infoTip.reset(Poker::scl::IInfoTip::createInstance(kind));
    m_tableIdStatic.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_pauseStatic.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_durationStatic.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
}

// The key is taken while m_gameData is still there, and the window goes before the layout adapter,
// the scene and the graphics data that serve it.
template <typename T>
CTableDialogBaseImpl<T>::~CTableDialogBaseImpl()
{
    zad::base::callGuarded(
        logger(), "CTableDialogBaseImpl::~CTableDialogBaseImpl",
        [&]
        {
            // The pump remembers when the live table's window went, whichever window this was.
            if (m_gameData != nullptr)
            {
                // The cast yields null when the sink's pump is of another type, and then nothing
                // is recorded.
                if (auto* pump = dynamic_cast<Poker::cc::CNotificationPump*>(IPokerDialog::sink().pump()))
                    pump->markTableWindowClosed(closedWindowKey());
            }
            if (T::isValid())
                T::destroyWindow();
        });
    // Scene before graphics data, the reverse of the order in which loadBackground makes them, so
    // the scene does not outlive the data it was made for.
    m_layoutWindow.reset();
    m_scene.reset();
    m_graphicsData.reset();
}

// Differs from getDialogId in passing false for the replay argument. A replay of table 7 therefore
// marks the key of live table 7, not its own.
template <typename T>
CStringUtf8 CTableDialogBaseImpl<T>::closedWindowKey() const
{
    if (m_gameData == nullptr)
        return {};
    return makeTableWindowKey(isFastFold(), m_gameData->tableInfo().m_id, false,
                              m_gameData->playerEntryIdx());
}

template <typename T>
Poker::scl::IWindow* CTableDialogBaseImpl<T>::ownWindow() const
{
    return const_cast<CTableDialogBaseImpl<T>*>(this);
}

// Without game data the answer is false, so callers can ask before a table is attached.
template <typename T>
bool CTableDialogBaseImpl<T>::isFastFold() const
{
    return m_gameData != nullptr && (m_gameData->tableInfo().m_flags & kBaseImplFastFoldTable) != 0;
}

// ---- Skin ----

template <typename T>
const void* CTableDialogBaseImpl<T>::skinOwner() const
{
    // The table id is turned into a pointer-sized key for the skin registries and is not
    // dereferenced here. Id 0 gives the null key, the one under which tableSkinsRegistry looks for
    // the default skin.
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tableId()));
}

template <typename T>
CClientTableSkinsManager& CTableDialogBaseImpl<T>::tableSkinsRegistry() const
{
    // The application loads the Chinese registry's default skin only when it keeps separate
    // skins for the open-face games.
    CClientTableSkinsManager& chinese = CClientTableSkinsManager::chineseInstance();
    // Both conditions must hold: one of the listed game types, and a default skin present in the
    // Chinese registry. Otherwise the table uses the common registry like the other games.
    if (m_gameData != nullptr && isOneOf(m_gameData->tableInfo().m_gameType, "FILMNU") &&
        chinese.findManager(nullptr) != nullptr)
        return chinese;
    return CClientTableSkinsManager::instance();
}

template <typename T>
CResLoader& CTableDialogBaseImpl<T>::getResLoader()
{
    // The registry is picked again on each call, so the loader follows a change in the table's
    // game type. A caller should not expect a loader taken earlier to stay the current one.
    return tableSkinsRegistry().get(skinOwner()).getResLoader();
}

template <typename T>
CStringBundleHolder& CTableDialogBaseImpl<T>::getSkinStrings() const
{
    return tableSkinsRegistry().get(skinOwner()).getSkinStrings();
}

template <typename T>
CStringUtf8 CTableDialogBaseImpl<T>::getSkinNodeName() const
{
    // Gives the skin lookups a usable root path before any game data is attached.
    if (m_gameData == nullptr)
        return "/table";
    auto* self = const_cast<CTableDialogBaseImpl<T>*>(this);
    // The last argument can receive whether a node for the asked orientation exists. setupControls
    // and ApplyDeviceOrientation use it for portrait; here just the path is needed.
    return m_gameData->tableSkinNode(self->getResLoader(), T::orientation(), nullptr);
}

// The replay flag and entry index are part of the key, so a live table and its replay, or two
// entries at one table, pass different values. Without game data the key is built from zeros.
template <typename T>
CStringUtf8 CTableDialogBaseImpl<T>::getDialogId() const
{
    if (m_gameData == nullptr)
        return makeTableWindowKey(false, 0, false, 0);
    return makeTableWindowKey(isFastFold(), m_gameData->tableInfo().m_id, m_gameData->isReplay(),
                              m_gameData->playerEntryIdx());
}

template <typename T>
CStringUtf8 CTableDialogBaseImpl<T>::getCaptionText() const
{
    if (m_gameData == nullptr)
        return {};
    // Just the id and the name are copied, so the formatted name cannot depend on any other field
    // of the table record.
    Poker::CTableInfo named;
    named.m_id = m_gameData->tableInfo().m_id;
    named.m_name = m_gameData->tableInfo().m_name;
    return IPokerDialog::getStringWithArg("dlg.table.tablegraphics.table-name",
                                          Poker::utils::tableName(named));
}

template <typename T>
CStringUtf8 CTableDialogBaseImpl<T>::getBackgroundImageNodeName() const
{
    // Builds a selector for the skin's XML. A background called oval gives img[name=oval].
    return CStringUtf8("img[name=") + getBackgroundName() + "]";
}

template <typename T>
void CTableDialogBaseImpl<T>::updateCaption()
{
    // The base sets its caption first and the table's own text follows, so the latter is the one
    // that remains.
    T::updateCaption();
    updateTableCaption();
}

// ---- Building from the skin ----

template <typename T>
void CTableDialogBaseImpl<T>::initDialog()
{
    // The options are copied before the base builds the window, since building reads them:
    // loadBackground, for one, asks chineseLeavedCardsDisplayOption().
    CGameOptionsHolder& master = masterOptions();
    setConvertTableFundsToBB(master.getConvertTableFundsToBB());
    setConvertTournamentTableFundsToBB(master.getConvertTournamentTableFundsToBB());
    setChineseLeavedCardsDisplayOption(master.chineseLeavedCardsDisplayOption());
    setDisplayFlagOnAvatar(master.getDisplayFlagOnAvatar());
    // Qt sends move events without a pressed button only to widgets that track the mouse. The
    // hover handling in onMouseMove works on exactly those moves and would otherwise stay silent.
    if (auto* widget = qobject_cast<QWidget*>(T::object()))
        widget->setMouseTracking(true);
    try
    {
        T::initDialog();
    }
    catch (const std::exception& error)
    {
        zad::base::callGuarded(logger(), "CTableDialogBaseImpl::initDialog",
                               [&]
                               {
                                   const CStringUtf8 text = IPokerDialog::getString(errorKey(error));
                                   IPokerDialog* main =
                                       appManager() != nullptr ? appManager()->mainDialog() : nullptr;
                                   auto* mainForm = dynamic_cast<Poker::scl::IForm*>(main);
                                   // The main form is preferred as the parent of the message
                                   // because this window is closed right after. This form is the
                                   // fallback when there is no main form.
                                   Poker::scl::IForm* box =
                                       mainForm != nullptr ? mainForm : static_cast<Poker::scl::IForm*>(this);
                                   box->showErrorAsync(text, kErrorCaption, nullptr);
                                   if (T::isValid())
                                       T::close(0);
                               });
        // A failed start ends here, so the caption is not updated and the one-second timer is not
        // started for a window that is closing.
        return;
    }
    updateTableCaption();
    // A repeating timer; onTimer turns its ticks into onSecondTick calls.
    startTableTimer(kSecondTimer, kSecondTickMs, true);
}

template <typename T>
void CTableDialogBaseImpl<T>::setupControls()
{
    // Must be read before the base call: graphics data made while that call runs would make a
    // first setup look like a reload.
    const bool reload = m_graphicsData != nullptr;
    T::setupControls();
    if (m_gameData == nullptr)
        return;
    CResLoader& loader = getResLoader();
    Poker::scl::IWindow* form = ownWindow();
    const CStringUtf8 node = getSkinNodeName();
    const bool replay = m_gameData->isReplay();
    // Destroys the window of a control but not the object, so the owning pointer stays usable for
    // the next skin.
    auto destroyControl = [](Poker::scl::IWindow* control)
    {
        if (control != nullptr && control->isValid())
            control->destroyWindow();
    };

    // A preview gets no orientation button, no leave button and, further down, no banners.
    if (!m_gameData->isPreview())
    {
        bool variant = false;
        const CStringUtf8 orientationPath = controlNodePath("btn-toggle-ui-orientation", &variant);
        bool configured = false;
        // In a replay the plain node is not enough: controlNodePath must also have reported a
        // variant. A live table accepts either.
        if (loader.hasNode(orientationPath) && (!replay || variant))
        {
            bool portrait = false;
            m_gameData->tableSkinNode(loader, kPortrait, &portrait);
            // The button is useful when there is somewhere to go: back from portrait, or to a
            // portrait node in the skin. On a landscape table without such a node
            // ApplyDeviceOrientation would change nothing.
            if (T::orientation() == kPortrait || portrait)
            {
                Poker::scl::IButton* button = m_orientationButton.get();
                loader.setupButton(form, kOrientationButtonId, orientationPath, 3, CStringUtf8(), button,
                                   IPokerDialog::getString("dlg.table.btn-toggle-ui-orientation"), 1);
                configured = true;
            }
        }
        // Covers a reload from a skin that had the button to one that has not, where the old
        // button window would otherwise remain.
        if (!configured)
            destroyControl(dynamic_cast<Poker::scl::IWindow*>(m_orientationButton.get()));

        bool leaveVariant = false;
        const CStringUtf8 leavePath = controlNodePath("btnleave", &leaveVariant);
        Poker::scl::IButton* leave = m_leaveButton.get();
        loader.setupButton(form, kLeaveButtonId, leavePath, 10, CStringUtf8(), leave, CStringUtf8(), 1);
        if (auto* leaveWindow = dynamic_cast<Poker::scl::IWindow*>(leave);
            leaveWindow != nullptr && leaveWindow->isValid())
        {
            // A variant button is visible and carries the replay text. In a replay without a
            // variant the ordinary button is hidden, though its text is still set.
            if (leaveVariant)
                leaveWindow->setText(IPokerDialog::getString("dlg.table.btn-leave-table-replay"));
            else
            {
                if (replay)
                    leaveWindow->setVisible(false);
                leaveWindow->setText(IPokerDialog::getString("dlg.table.btn-leave-table"));
            }
        }
    }

    const CStringUtf8 idPath = controlNodePath("lblcurtableid", nullptr);
    // The id label is optional. When a new skin drops it, the label of the previous skin is
    // destroyed rather than left in place.
    if (loader.hasNode(idPath))
    {
        Poker::scl::IStatic* label = m_tableIdStatic.get();
        loader.setupStatic(form, -1, idPath, 0x40, CStringUtf8(), label);
    }
    else
    {
        destroyControl(m_tableIdStatic->staticWindow());
    }
    Poker::scl::IStatic* high = m_highCombinationStatic.get();
    loader.setupStatic(form, kHighCombinationId, node + "/high_combination", 0x40, CStringUtf8(), high);
    // A skin with one combination place shows both halves in it (the low place is optional).
    if (isHiLoGame(m_gameData->gameParameters().gameType()) && loader.hasNode(node + "/low_combination"))
    {
        // A skin without the low-combination place still makes a table.
        try
        {
            Poker::scl::IStatic* low = m_lowCombinationStatic.get();
            loader.setupStatic(form, kLowCombinationId, node + "/low_combination", 0x40, CStringUtf8(), low);
        }
        catch (const zad::base::xml::EXmlException&)
        {
        }
    }
    Poker::scl::IStatic* pause = m_pauseStatic.get();
    loader.setupStatic(form, -1, node + "/pause-info", 0x40, CStringUtf8(), pause);
    // Also optional, but unlike the table id label nothing is destroyed when the node is missing.
    if (loader.hasNode(node + "/duration-table-info"))
    {
        Poker::scl::IStatic* duration = m_durationStatic.get();
        loader.setupStatic(form, -1, node + "/duration-table-info", 0x40, CStringUtf8(), duration);
    }
    if (!m_gameData->isPreview())
    {
        createFirstBanner(this, kFirstBannerId, node + "/banner_one");
        createSecondBanner(this, kSecondBannerId, node + "/banner_two");
    }
    // On a reload the seats and the info tip already have content that must be fitted to the new
    // skin. A first setup has nothing to refresh yet.
    if (reload)
    {
        updateAllSeatAvatars(false);
        placeInfoTip(m_infoTip.get());
    }
    // The starting value for onTournamentStatusChanged, which acts only when the state differs
    // from the one stored here.
    m_isFinalTable = m_gameData->isFinalTournamentTable();
}

// Gathers the five skins of this table under one owner key and hands them to the loader, which
// fills data and resizeRule. It reads m_gameData without a test, so the caller must have checked
// it, as loadBackground does.
template <typename T>
void CTableDialogBaseImpl<T>::loadTableGraphicsData(CTableGraphicsDataBase& data,
                                                    const CStringUtf8& tableNode,
                                                    Poker::scl::CResizePolicy& resizeRule)
{
    const void* owner = skinOwner();
    CTableSkinsManager* table = tableSkinsRegistry().find(owner);
    // find can return null, so a table without a skin is reported as an XML error before the
    // reference to it is formed below.
    if (table == nullptr)
        throw zad::base::xml::EXmlNullNode();
    CTableGraphicsForm form;
    // The callback captures this window, so it must not be called after the window is gone.
    form.relayout = [this] { IPokerDialog::relayout(nullptr); };
    const CTableGraphicsSkins skins{*table, CClientTableBackgroundSkinsManager::instance().get(owner),
                                    CClientFeltSkinsManager::instance().get(owner),
                                    CClientCardsSkinsManager::instance().get(owner),
                                    CClientCardBackSkinsManager::instance().get(owner)};
    loadTableGraphics(form, skins, data, tableNode,
                      static_cast<std::int32_t>(m_gameData->tableInfo().m_seats), getBackgroundName(),
                      resizeRule);
}

template <typename T>
void CTableDialogBaseImpl<T>::loadBackground()
{
    if (m_gameData == nullptr)
        return;
    // Returning on null here comes before anything is replaced, so existing graphics data and
    // scene are left as they were.
    std::unique_ptr<CTableGraphicsDataBase> data = createGraphicsData();
    if (data == nullptr)
        return;
    if (m_graphicsData != nullptr)
    {
        // A reload carries over the old data's state, then drops the old scene before
        // setGraphicsData replaces the data that scene was made with.
        data->copyFrom(*m_graphicsData);
        m_scene.reset();
    }
    setGraphicsData(std::move(data));
    // The local pointer is empty after the move, so the code below works through the member that
    // now owns the data.
    CTableGraphicsDataBase& drawing = *m_graphicsData;
    loadSounds();
    const std::int32_t gameType = m_gameData->gameParameters().gameType();
    // Set before the skin is loaded so that it acts as a default which the skin may override.
    // setDivideHidden is set after loading and so has the last word.
    if (isStudGame(gameType))
        drawing.setStudCardsAtShownPos(true);

    // Starts as the default policy and is filled by the loading call. It then drives both the
    // background control and the choice of manual resizing.
    Poker::scl::CResizePolicy rule;
    const CStringUtf8 node = getSkinNodeName();
    loadTableGraphicsData(drawing, node, rule);
    if (Poker::scl::IStatic* background = T::backgroundStatic())
    {
        if (auto* position = dynamic_cast<Poker::scl::IControl*>(background))
            position->setResizePolicy(rule);
    }
    bool manual = false;
    if (!isEmptyPolicy(rule))
    {
        // The table node must be there by now.
        const zad::base::xml::CXmlElem table = getResLoader().findNode(node);
        if (table.isNull())
            throw zad::base::xml::EXmlNullNode();
        // A skin with a resize policy allows manual resizing unless it says otherwise: no
        // attribute gives true, manual-resize set to false gives false. With an empty policy the
        // result is false in either case.
        manual = table.hasAttribute("manual-resize") ? table.attribute("manual-resize").asBool() : true;
    }
    T::setManualResize(manual);
    if (isStudGame(gameType))
        drawing.setDivideHidden(false);
    drawing.setShowChipAmounts(getDisplayBetAmounts());
    // Comes after the skin is loaded and the amount option is set, so the rebuilt stacks reflect
    // both.
    drawing.rebuildChipStacks(true);
    if (auto* poker = dynamic_cast<CTableGraphicsData*>(&drawing))
        poker->showLeavedCards = chineseLeavedCardsDisplayOption();
    drawing.cardOrderMode = chinesePocketCardsSortOrder();
    const Poker::scl::CSize design(drawing.width(), drawing.height());
    // A reload of the same design keeps the size the player gave the window (reloadSkin lays
    // the window out for it); a first layout or a new design takes the background's size.
    const bool keepSize = m_reloadAtDesignSize && design == T::designSize();
    T::setDesignSize(design);
    // The size is stored in both bases because both are read: layOutForWindowSize asks T,
    // updateScreenSizesWith asks IPokerDialog.
    IPokerDialog::setDialogDesignSize(design);
    if (!keepSize)
        T::fitToBackground();
    std::unique_ptr<CTableQuickSceneBase> scene = createScene();
    setScene(std::move(scene));
    // createScene may give nothing. The table then has its graphics data but no scene, which is
    // why users of m_scene test it.
    if (m_scene == nullptr)
        return;
    m_scene->initScene();
    // The new scene draws the frame the application gave the window.
    if (m_frameColor != 0)
        m_scene->drawColoredFrames(m_frameColor);
}

// Runs after a reload at design size and stretches the fresh layout to the window's real size. It
// does nothing for an invalid window or before a design size is known.
template <typename T>
void CTableDialogBaseImpl<T>::layOutForWindowSize()
{
    if (!T::isValid())
        return;
    const Poker::scl::CSize design = T::designSize();
    if (design.width <= 0 || design.height <= 0)
        return;
    // The size the controls have just been laid out for, extra area included. With a design of
    // 800x600, an extra area of 200x0 and a client area of 1200x750, controls go from 1000x600 to
    // 1200x750 and the scene gets 1000x750.
    const Poker::scl::CSize laidOut(design.width + T::extraWidth(), design.height + T::extraHeight());
    const Poker::scl::CSize client = T::clientRect().size();
    if (client == laidOut)
        return;
    // The form's relayout from the design size, not the derived windows' resize handling: a
    // reload is no resize of the window, and the panels it keeps stay open.
    T::formSizeChanged(laidOut, client);
    const QSize view(client.width - T::extraWidth(), client.height - T::extraHeight());
    // Skips the resize when the scene already fits the view.
    if (m_scene != nullptr && m_scene->fittedSize() != view)
        m_scene->resizeSceneView(view);
    placeInfoTip(m_infoTip.get());
}

template <typename T>
void CTableDialogBaseImpl<T>::updateScreenSizesWith(CResLoader& loader, Poker::scl::IWindow* window)
{
    // The base sets its sizes first and they are replaced below during a reload. Giving the loader
    // the design size for both arguments leaves it nothing to scale.
    T::updateScreenSizesWith(loader, window);
    if (m_reloadAtDesignSize)
        loader.setScreenSizes(IPokerDialog::getDesignSize(), IPokerDialog::getDesignSize());
}

template <typename T>
void CTableDialogBaseImpl<T>::reloadSkin(bool relayout)
{
    // Remembered now because finishAnimations ends the animation, and the end of the method still
    // has to choose between moving on and redrawing.
    const bool wasAnimating = sceneAnimating();
    if (wasAnimating)
        finishAnimations(true);
    // An enlarged or tiled table keeps its size: the skin is read for the design size, as at the
    // first layout (a layout the loader scaled would become the controls' design, which the next
    // resize would scale again), and the new controls and scene are then laid out for the
    // window's size as a resize by the player lays them out. Resizing the window to its design
    // size and back instead would go through the window system, whose answer may come late or
    // not at all (both sizes reported at once), and leave the scene drawn at its design size.
    struct AtDesignSize
    {
        bool& flag;
        // Clears the flag when the base reload throws. On the normal path it has already been
        // cleared by hand, before the layout for the window's size.
        ~AtDesignSize() { flag = false; }
    } atDesignSize{m_reloadAtDesignSize};
    // Without a requested relayout, or on a first load, there is no enlarged layout to preserve.
    const bool atDesign = relayout && m_graphicsData != nullptr;
    try
    {
        m_reloadAtDesignSize = atDesign;
        T::reloadSkin(relayout);
        // Panels opened from here on are placed for the window's size again.
        m_reloadAtDesignSize = false;
        if (atDesign)
            layOutForWindowSize();
    }
    catch (const std::exception& error)
    {
        // An error during an orientation change is passed up to ApplyDeviceOrientation, which must
        // undo its lock and cursor before a message opens.
        if (m_orientationRebuild)
            throw;
        const CStringUtf8 text = IPokerDialog::getString(errorKey(error));
        T::showError(text, kErrorCaption);
        // The window may have gone while the error was shown, so it is looked up before use. The
        // close is posted so that the current call can finish first.
        if (IPokerDialog::isAlive(this))
            IPokerDialog::postClose(-1);
        return;
    }
    updateTableCaption();
    if (wasAnimating)
    {
        // The interrupted animation was already brought to its end, so play continues with the
        // next step.
        moveToNextStep(false);
    }
    else if (const CClientGameStateBase* state = drawnState(); state != nullptr)
    {
        // When updateSeatShift returns false the drawn state is parsed again here, so that the new
        // scene shows the current hand.
        if (!updateSeatShift(*state, false))
            parseGraphicData(true);
    }
    updatePauseInfo();
}

// ---- Orientation ----

template <typename T>
bool CTableDialogBaseImpl<T>::ApplyDeviceOrientation(std::int32_t orientation)
{
    if (m_gameData == nullptr)
        return false;
    // A skin without a portrait node turns the request into landscape before the comparison below.
    // A landscape table asked for portrait then goes from 1 to 2, matches its current value and
    // returns false without a rebuild.
    if (orientation == kPortrait)
    {
        bool portrait = false;
        m_gameData->tableSkinNode(getResLoader(), kPortrait, &portrait);
        if (!portrait)
            orientation = kLandscape;
    }
    if (orientation == T::orientation())
        return false;
    // Qt stacks override cursors, so this needs one matching restore on both the failing and the
    // successful path.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    T::lockUpdates(true);
    // Becomes null if the form's object is destroyed during the rebuild. The comparison with this
    // then fails and the lock is not released on a dead window.
    QPointer<QObject> guard = T::object();
    try
    {
        // Set before the rebuild because getSkinNodeName reads it to choose the skin node.
        T::setOrientation(orientation);
        // A layout that fails comes back here: its box must not open inside the rebuild, under
        // the form's lock, the wait cursor and the stopped repaints, nor the change count as
        // made.
        struct Rebuild
        {
            bool& flag;
            // Runs while the exception leaves the try block, so the flag is already off when the
            // handler opens its message.
            ~Rebuild() { flag = false; }
        } rebuild{m_orientationRebuild};
        m_orientationRebuild = true;
        IPokerDialog::rebuildFromSkin();
    }
    catch (const std::exception& error)
    {
        if (Poker::scl::IWindow::fromObject(guard.data()) == this)
            T::lockUpdates(false);
        // Lock and cursor are put back before the error is shown, so the message appears in a
        // window that paints and with a normal pointer.
        QGuiApplication::restoreOverrideCursor();
        zad::base::callGuarded(logger(), "CTableDialogBaseImpl::ApplyDeviceOrientation",
                               [&]
                               {
                                   T::showError(IPokerDialog::getString(errorKey(error)), kErrorCaption);
                                   if (T::isValid())
                                       T::close(-1);
                               });
        return false;
    }
    // The application hears of the new orientation only after a rebuild that succeeded.
    if (appManager() != nullptr)
        appManager()->setLayoutOrientation(T::orientation());
    if (m_scene != nullptr)
        m_scene->repaintScene();
    if (Poker::scl::IWindow::fromObject(guard.data()) == this)
        T::lockUpdates(false);
    QGuiApplication::restoreOverrideCursor();
    // Repaints once more after the current call has returned. The scene is tested again inside
    // because it can be released in the meantime.
    IPokerDialog::postDeferredCall(
        [this]
        {
            if (m_scene != nullptr)
                m_scene->repaintScene();
        },
        true);
    return true;
}

template <typename T>
void CTableDialogBaseImpl<T>::DeviceOrientationDidChange(std::int32_t orientation)
{
    // A turn of the device affects the active table alone, and not one whose orientation is
    // locked.
    if (!T::isActiveForm(false) || getLockTableOrientation())
        return;
    ApplyDeviceOrientation(orientation);
}

template <typename T>
bool CTableDialogBaseImpl<T>::acceptsScreenNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() != IPokerDialog::kScreenChanged)
        return false;
    if (notification.objectId() == tableId())
        return true;
    const std::int32_t param = notification.intParam();
    // A notice for object 0 is accepted only with a parameter from 2 to 6: 4 passes, 7 does not. A
    // notice for this table's id was accepted above whatever its parameter.
    return notification.objectId() == 0 && param >= 2 && param <= 6;
}

// ---- Form events ----

template <typename T>
std::int32_t CTableDialogBaseImpl<T>::backgroundWidth() const
{
    // Without graphics data this is the extra width alone, not zero.
    return T::extraWidth() + (m_graphicsData != nullptr ? m_graphicsData->width() : 0);
}

template <typename T>
std::int32_t CTableDialogBaseImpl<T>::backgroundHeight() const
{
    return T::extraHeight() + (m_graphicsData != nullptr ? m_graphicsData->height() : 0);
}

template <typename T>
void CTableDialogBaseImpl<T>::formSizeChanged(const Poker::scl::CSize& oldSize,
                                              const Poker::scl::CSize& newSize)
{
    // The size the window is laid out and drawn for decides, not the old size of the report:
    // the window system may report a tiled window's size only once, as its first report (no old
    // size) or as a size it had reported already, after the window took it. The controls follow
    // the scene, so the scene's size is the one the window was laid out for.
    Poker::scl::CSize laidOut = oldSize;
    // Trace: the report says old size 0x0 and new size 1200x800, the scene is fitted to 800x600
    // and there is no extra area. The base then gets 800x600 as the old size and scales the
    // controls from the right start.
    if (m_scene != nullptr && m_scene->fittedSize().isValid())
        laidOut = Poker::scl::CSize(m_scene->fittedSize().width() + T::extraWidth(),
                                    m_scene->fittedSize().height() + T::extraHeight());
    T::formSizeChanged(laidOut, newSize);
    zad::base::callGuarded(logger(), "CTableDialogBaseImpl::formSizeChanged",
                           [&]
                           {
                               const Poker::scl::CSize design = T::designSize();
                               // Before a skin has been loaded there is no design to fit, so
                               // neither scene nor info tip is touched.
                               if (design.width <= 0 || design.height <= 0)
                                   return;
                               const QSize view(newSize.width - T::extraWidth(), newSize.height - T::extraHeight());
                               const bool refit = m_scene != nullptr && m_scene->fittedSize() != view;
                               if (refit)
                                   m_scene->resizeSceneView(view);
                               // A first report, with no old size, does not count as a change. The
                               // info tip still moves in that case if the scene had to be
                               // refitted.
                               const bool changed = oldSize.width > 0 && oldSize.height > 0 &&
                                                    (oldSize.width != newSize.width || oldSize.height != newSize.height);
                               if (refit || changed)
                                   placeInfoTip(m_infoTip.get());
                           });
}

template <typename T>
void CTableDialogBaseImpl<T>::formActivated(bool activated, bool active)
{
    T::formActivated(activated, active);
    zad::base::callGuarded(logger(), "CTableDialogBaseImpl::formActivated",
                           [&]
                           {
                               if (!activated || m_scene == nullptr)
                                   return;
                               // Painted at once and again from a deferred call, when the
                               // activation has been processed. The second pass tests the scene
                               // anew since it may be gone by then.
                               m_scene->repaintScene();
                               IPokerDialog::postDeferredCall(
                                   [this]
                                   {
                                       if (m_scene != nullptr)
                                           m_scene->repaintScene();
                                   },
                                   true);
                           });
}

template <typename T>
void CTableDialogBaseImpl<T>::onMinimized()
{
    T::onMinimized();
    zad::base::callGuarded(logger(), "CTableDialogBaseImpl::onMinimized", [&] { finishAnimations(false); });
}

template <typename T>
void CTableDialogBaseImpl<T>::onMouseMove(const Poker::scl::CPoint& point, bool leftButton, bool rightButton)
{
    T::onMouseMove(point, leftButton, rightButton);
    // Hover follows a free pointer; moves with a button held go to the base alone.
    if (leftButton || rightButton)
        return;
    zad::base::callGuarded(logger(), "CTableDialogBaseImpl::onMouseMove",
                           [&]
                           {
                               const QPoint at(point.x, point.y);
                               const std::uint32_t drawn = seatAtPoint(at);
                               if (drawn != kNoSeat && m_graphicsData != nullptr)
                               {
                                   // seatAtPoint finds the seat as drawn on screen, which may be
                                   // shifted from the player's own numbering. viewSeatIndex
                                   // converts it before the hover handler sees it.
                                   onSeatHovered(
                                       m_graphicsData->viewSeatIndex(static_cast<std::int32_t>(drawn)), at);
                                   return;
                               }
                               // The flag makes this run once when the pointer leaves the seats;
                               // further moves over empty table find it cleared. During an
                               // animation the popups are left alone.
                               if (m_gameData != nullptr && m_gameData->clientSeatHovered())
                               {
                                   m_gameData->setClientSeatHovered(false);
                                   if (m_scene != nullptr && !sceneAnimating())
                                       m_scene->showWinnerPopups(false);
                               }
                           });
}

template <typename T>
void CTableDialogBaseImpl<T>::onClose(std::int32_t result)
{
    zad::base::callGuarded(logger(), "CTableDialogBaseImpl::onClose",
                           [&]
                           {
                               // The turn timers and the application's records of this table are
                               // cleared before the base handles the close, while the table id can
                               // still be read.
                               stopTableTimer(kTurnTimer);
                               stopTableTimer(kTimeBarTimer);
                               if (appManager() != nullptr)
                               {
                                   appManager()->setTableTurnTime(tableId(), 0);
                                   appManager()->setActiveTable(this, false);
                               }
                               finishAnimations(true);
                           });
    T::onClose(result);
}

// The window goes first, then the scene, then the data. The object itself survives, so methods
// called later must cope with both pointers being null.
template <typename T>
void CTableDialogBaseImpl<T>::destroyWindow()
{
    T::destroyWindow();
    m_scene.reset();
    m_graphicsData.reset();
}

// ---- Timers ----

template <typename T>
void CTableDialogBaseImpl<T>::onTimer(Poker::scl::CTimer* timer)
{
    // A missing timer is treated as id 0, and the base may then receive the null pointer.
    const std::int32_t id = timer != nullptr ? timer->id() : 0;
    switch (id)
    {
        case kSecondTimer:
            zad::base::callGuarded(logger(), "CTableDialogBaseImpl::onSecondTick", [&] { onSecondTick(); });
            return;
        case kPauseTimer:
            zad::base::callGuarded(logger(), "CTableDialogBaseImpl::updatePauseCountdown",
                                   [&] { updatePauseCountdown(); });
            return;
        case kSeatTimeBarsTimer:
            zad::base::callGuarded(logger(), "CTableDialogBaseImpl::drawSeatTimeBars",
                                   [&]
                                   {
                                       // The bars are not drawn over a running animation; a later
                                       // tick picks them up again.
                                       if (m_scene != nullptr && !sceneAnimating())
                                           m_scene->drawSeatTimeBars();
                                   });
            return;
        case kCongratulationTimer:
            // Stopped before the handler runs, so it fires once and the handler is free to start
            // it again.
            stopTableTimer(kCongratulationTimer);
            onTableTimer(id);
            return;
        default:
            // Ids not claimed by onTableTimer go on to the base.
            if (!onTableTimer(id))
                T::onTimer(timer);
            return;
    }
}

// ---- Notifications ----

template <typename T>
void CTableDialogBaseImpl<T>::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!T::isValid())
        return;
    // A handler may destroy this window. The pointer to its object then turns null, and the check
    // below stops the base from running on it.
    QPointer<QObject> guard = T::object();
    zad::base::callGuarded(logger(), "CTableDialogBaseImpl::handleNotification",
                           [&] { dispatchTableNotification(notification); });
    if (Poker::scl::IWindow::fromObject(guard.data()) != this)
        return;
    // The base sees the notification even when the table has handled it, since the result of the
    // dispatch is not used.
    IPokerDialog::handleNotification(notification);
}

template <typename T>
bool CTableDialogBaseImpl<T>::dispatchTableNotification(const Poker::cdm::CNotification& notification)
{
    if (m_gameData == nullptr)
        return false;
    const std::uint32_t id = tableId();
    const bool ownTable = notification.objectId() == id;
    // Windows on the same table, such as a live one and a replay, share the table id. Comparing
    // the address of the step cursor tells whether the notice came from this window's own game
    // data.
    const bool ownCursor = notification.requester() == static_cast<const void*>(&m_gameData->stepCursor());
    const Poker::CTableInfoPermanent& info = m_gameData->tableInfo();
    switch (notification.type())
    {
        case kTableIdChanged:
        case kTableIdChanged2:
            if (!ownTable || !ownCursor)
                return false;
            updateTableIdText();
            return true;
        case kSeatsChanged:
            if (!ownTable || !ownCursor)
                return false;
            refreshSeats(true, true);
            return true;
        case kSeatAvatarChanged:
            if (!ownTable || !ownCursor)
                return false;
            reloadSeatAvatar(notification.intParam(), !notification.tag().empty());
            return true;
        case kTableChanged:
            // The record concerns the table itself, so the id is enough and the sender's cursor is
            // not compared.
            if (!ownTable)
                return false;
            onTableRecordChanged();
            return true;
        case kPlayerAvatarChanged:
            // Not filtered here: the object id is a player, and the handler looks for that player
            // among the seats.
            onPlayerAvatarChanged(notification.objectId());
            return true;
        case kAvatarLoaded:
            onAvatarLoaded(notification.objectId());
            return true;
        case kPlayerInTournamentStatus:
            // The zero test matters: without it a notice with object id 0 would match a table
            // whose m_tour is 0.
            if (info.m_tour == 0 || notification.objectId() != info.m_tour)
                return false;
            onTournamentStatusChanged();
            return true;
        case kTournamentChanged:
            if (info.m_tour == 0 || notification.objectId() != info.m_tour)
                return false;
            onTournamentChanged();
            return true;
        case kAwaitingRebuy:
            if (!ownTable)
                return false;
            onAwaitingRebuy();
            return true;
        case kTablesListChanged:
        {
            const std::uint32_t object = notification.objectId();
            // A named object is compared with the tournament, otherwise the parameter is compared
            // with the game type. Object 12 matches m_tour 12; object 0 with parameter 80 matches
            // a table of game type 80.
            const bool matches =
                object != 0 ? object == info.m_tour : notification.intParam() == info.m_gameType;
            if (!matches)
                return false;
            onTableRecordChanged();
            return true;
        }
        case kSoundSettingsChanged:
            reloadCustomSounds();
            return true;
        case kAvatarsOptionChanged:
            updateAllSeatAvatars(true);
            return true;
        default:
            return false;
    }
}

template <typename T>
void CTableDialogBaseImpl<T>::onTableRecordChanged()
{
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
    if (model != nullptr)
    {
        const Poker::CTableInfo record = model->tables().getTableInfo(tableId());
        // A record with id 0 or another table's id is ignored, so the window keeps the table info
        // it had.
        if (record.m_id != 0 && record.m_id == tableId())
            m_gameData->assignTableInfo(record);
    }
    updateTableCaption();
    // A running animation is not disturbed by a new parse; the caption has been updated either
    // way.
    if (m_scene == nullptr || !sceneAnimating())
        parseGraphicData(true);
}

template <typename T>
void CTableDialogBaseImpl<T>::onPlayerAvatarChanged(std::uint32_t playerId)
{
    const auto& state = m_gameData->gameState();
    // Player 0 is refused because it would match any seat whose id is 0.
    if (state == nullptr || playerId == 0)
        return;
    for (std::size_t seat = 0; seat < state->seats.size(); ++seat)
    {
        if (state->seats[seat].id != playerId)
            continue;
        // The loader's screen sizes are refreshed before the avatar image is read, and the layout
        // follows once it is in place.
        IPokerDialog::updateScreenSizes(nullptr);
        updateSeatAvatar(static_cast<std::int32_t>(seat), true);
        IPokerDialog::relayout(nullptr);
    }
}

template <typename T>
void CTableDialogBaseImpl<T>::onTournamentStatusChanged()
{
    const bool finalTable = m_gameData->isFinalTournamentTable();
    // Repeated notices without a change end here, so the image is not reloaded and the prizes are
    // not requested again.
    if (finalTable == m_isFinalTable)
        return;
    m_isFinalTable = finalTable;
    IPokerDialog::updateScreenSizes(nullptr);
    CResLoader& loader = getResLoader();
    const CStringUtf8 path = IPokerDialog::getBackgroundImagePath();
    // If the skin has no node for the image, the graphics data keeps the one it has.
    if (m_graphicsData != nullptr && loader.hasNode(path))
        loader.loadImageFromNode(loader.findNode(path), *m_graphicsData);
    IPokerDialog::relayout(nullptr);
    if (appManager() != nullptr)
        appManager()->requestTournamentPrizes(m_gameData->tableInfo().m_tour,
                                              static_cast<IPokerDialog*>(this));
    // Last, after the image in the graphics data has been replaced.
    if (m_scene != nullptr)
        m_scene->reloadTableBackground();
}

// Runs the seat time bar timer as long as some seated player is waiting for a rebuy. Each notice
// evaluates the seats again, so the timer stops when the last one is gone or when there is no
// model or state.
template <typename T>
void CTableDialogBaseImpl<T>::onAwaitingRebuy()
{
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
    const auto& state = m_gameData->gameState();
    bool found = false;
    if (model != nullptr && state != nullptr)
    {
        const Poker::cdm::CAwaitingRebuyInfo record =
            model->tournaments().getAwaitingRebuy(m_gameData->tableInfo().m_tour, tableId());
        for (const auto& seat : state->seats)
        {
            // Seats with id 0 are skipped, and one match is enough because a single timer serves
            // the whole table.
            if (seat.id != 0 && record.waitingEntries.count(seat.id) != 0)
            {
                found = true;
                break;
            }
        }
    }
    if (found)
        startTableTimer(kSeatTimeBarsTimer, kSeatTimeBarsTickMs, true);
    else
        stopTableTimer(kSeatTimeBarsTimer);
}

// ---- ITableWindow ----

template <typename T>
Poker::cc::TableWindowKind CTableDialogBaseImpl<T>::tableWindowKind() const
{
    Poker::cc::TableWindowKind kind;
    kind.tableWindow = true;
    // Replays, previews and windows without game data are not live.
    kind.live = m_gameData != nullptr && !m_gameData->isReplay() && !m_gameData->isPreview();
    kind.tournamentId = m_gameData != nullptr ? m_gameData->tableInfo().m_tour : 0;
    return kind;
}

template <typename T>
std::uint32_t CTableDialogBaseImpl<T>::windowTableId() const
{
    return tableId();
}

template <typename T>
std::uint32_t CTableDialogBaseImpl<T>::windowEntryIndex() const
{
    return m_gameData != nullptr ? m_gameData->playerEntryIdx() : 0;
}

// The adapter is made on first request and reused. This window owns it, so callers must not keep
// the pointer beyond the window's life; for an invalid window they get null.
template <typename T>
Poker::cc::ILayoutTableWindow* CTableDialogBaseImpl<T>::layoutWindow()
{
    if (!T::isValid())
        return nullptr;
    if (m_layoutWindow == nullptr)
        m_layoutWindow = std::make_unique<LayoutWindow>(*this);
    return m_layoutWindow.get();
}

template <typename T>
void CTableDialogBaseImpl<T>::showTableWindow()
{
    if (!T::isValid())
        return;
    if (auto* widget = qobject_cast<QWidget*>(T::object()))
        (void)widget->winId();
    T::showWindow(true);
}

template <typename T>
void CTableDialogBaseImpl<T>::setPlacement(const QRect& rect)
{
    if (!T::isValid())
        return;
    T::setFormRect(Poker::scl::CPosition(rect.x(), rect.y(), rect.width(), rect.height()));
}

template <typename T>
void CTableDialogBaseImpl<T>::closeTableWindow(std::int32_t result)
{
    if (T::isValid())
        T::close(result);
}

template <typename T>
void CTableDialogBaseImpl<T>::setFrameColor(std::uint32_t color)
{
    if (color == m_frameColor)
        return;
    // Stored even when there is no scene yet; loadBackground gives the colour to the next scene it
    // makes. Colour 0 is passed to an existing scene but not to a new one.
    m_frameColor = color;
    if (m_scene != nullptr)
        m_scene->drawColoredFrames(color);
}

// The member bodies are not in the header, so each window base needs its instantiation here. Using
// the template with another base without adding a line would fail at link time.
template class CTableDialogBaseImpl<CWidgetPokerDialog>;
template class CTableDialogBaseImpl<CQuickPokerDialog>;
template class CTableDialogBaseImpl<CWidgetPokerPanel>;
template class CTableDialogBaseImpl<CQuickPokerPanel>;

}  // namespace Poker::gui

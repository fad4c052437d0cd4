/*
 * Shows the mini games page in a window that sits at the right edge of a table window and takes
 * its height. showAttached places, shows and lays out the window, and followTable measures both
 * windows, lets miniGamesRect compute the new rectangle and applies it. The two windows find each
 * other through properties on their Qt objects, while the table pointer is tested for life at each
 * use. Closing goes in two steps, hiding first and a posted close after, and the link to the table
 * is cleared on the way.
 */
#include "web/casino_mini_games_dialog.h"

#include <QObject>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/int_clamp.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Poker::scl::CPosition;

namespace
{

zad::base::logging::CLogger g_miniGamesDialogLogger("Forms.CasinoMiniGames");

constexpr const char* kNode = "/casino-mini-games";
constexpr const char* kWidgetType = "mini-games";
// The first property marks this window, the second is set on the table's object and points back
// here, and the third is read from the table while it is being moved or sized.
constexpr const char* kAttachedWindowProperty = "IsAttachedWindow";
constexpr const char* kAttachedChildProperty = "AttachedChildWindow";
constexpr const char* kInSizeMoveProperty = "IsInSizeMove";
// System menu, minimise, maximise and context help: the window has only its close box.
constexpr std::int32_t kRemovedWindowHints = 0x1e000;
// The resize handler is told that the right and bottom edges moved.
constexpr std::int32_t kFollowEdges = 10;

void logWarning(const std::string& text)
{
    if (g_miniGamesDialogLogger.level() <= zad::base::logging::kLevelWarn)
        g_miniGamesDialogLogger.log(zad::base::logging::kLevelWarn, text.c_str());
}

}  // namespace

// The table gives the top and the height; the width and the left edge are worked out. With an own
// size of 300 by 600 and a table 800 high, the width rule adds 300 / 600 * 200 = 100 and gives
// 400.
CPosition miniGamesRect(const CMiniGamesPlacement& placement)
{
    const CPosition& own = placement.own;
    CPosition rect = own;
    rect.y = placement.table.y;
    rect.height = placement.table.height;
    // The height is a divisor below, so an empty window keeps its width.
    if (placement.widthRule && own.height > 0)
    {
        // The page keeps its proportions when the height changes.
        const double grow = static_cast<double>(own.width) / own.height *
                            (static_cast<double>(placement.table.height) - own.height);
        rect.width = Poker::scl::clampToInt(std::int64_t{own.width} + std::llround(grow));
    }
    // The native frame may start inside the window rectangle. With own left 50, frame left 58 and
    // the table's frame ending at 1000, the inset is 8 and x becomes 992, so the two frames meet
    // at 1000.
    const std::int64_t inset = std::int64_t{placement.ownFrame.left()} - own.left();
    rect.x = Poker::scl::clampToInt(std::int64_t{placement.tableFrame.right()} - inset);
    // During a drag the window stays at the table's edge even past the screen. Otherwise it is
    // pulled back over the table: x 992 with width 400 on a screen ending at 1300 becomes 900. A
    // window wholly beyond the right edge is left there.
    if (!placement.tableInSizeMove)
    {
        const CPosition& screen = placement.screen;
        if (rect.right() > screen.right() && rect.left() < screen.right())
            rect.x = Poker::scl::clampToInt(std::int64_t{screen.right()} - rect.width);
    }
    return rect;
}

std::vector<std::pair<CStringUtf8, CStringUtf8>> miniGamesAddressItems(char moneyType)
{
    // Anything but a letter gives no item at all. The cast through unsigned char keeps a signed
    // char from turning into a negative number; 'R' is sent as "82".
    if (miniGamesMoneyType(static_cast<unsigned char>(moneyType)) == '_')
        return {};
    // The name's brackets are encoded with the item: "widget-mini-games%5BmoneyType%5D".
    return {{CStringUtf8("widget-mini-games[moneyType]"),
             CStringUtf8(std::to_string(static_cast<int>(static_cast<unsigned char>(moneyType))).c_str())}};
}

char miniGamesMoneyType(std::int32_t moneyType)
{
    // The range is tested before narrowing: 338 would otherwise be cut to 82 and pass for 'R'.
    if ((moneyType >= 'A' && moneyType <= 'Z') || (moneyType >= 'a' && moneyType <= 'z'))
        return static_cast<char>(moneyType);
    return '_';
}

// The table window is also handed on as the dialogs' holder, or null if it is not one. The pointer
// kept here does not own it.
CCasinoMiniGamesDialog::CCasinoMiniGamesDialog(Poker::cdm::CClientDataModel* model,
                                               Poker::cc::INotificationFeed* pump,
                                               Poker::gui::IPokerDialog* tableWindow, char moneyType)
    : CWidgetBanneredDialog(model, pump, Poker::cc::isPhoneIdiom() ? CStringUtf8(kNode) + "_xphone" : CStringUtf8(kNode),
                            CStringUtf8(), nullptr, kWidgetType,
                            dynamic_cast<Poker::gui::CPokerDialogsHolder*>(tableWindow)),
      m_table(tableWindow),
      m_moneyType(moneyType)
{
    // Its close path deletes it; the table window only forgets it.
    setAutoDelete(true);
}

CCasinoMiniGamesDialog::~CCasinoMiniGamesDialog()
{
    // Covers a dialog deleted without passing through onClose. After onClose it finds the entry
    // already cleared, and repeating it changes nothing.
    detachFromTable();
}

Poker::gui::IPokerDialog* CCasinoMiniGamesDialog::table() const
{
    // The table may be deleted before this window, so take the pointer from here at each use and
    // do not keep it.
    return Poker::gui::IPokerDialog::isAlive(m_table) ? m_table : nullptr;
}

void CCasinoMiniGamesDialog::detachFromTable()
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(table());
    if (window == nullptr || !window->isValid() || window->object() == nullptr)
        return;
    QObject* attached = window->object()->property(kAttachedChildProperty).value<QObject*>();
    // An entry that names another window is left alone. Setting an invalid QVariant removes a
    // dynamic property in Qt.
    if (attached == nullptr || attached == object())
        window->object()->setProperty(kAttachedChildProperty, QVariant());
}

Poker::gui::CResLoader& CCasinoMiniGamesDialog::getResLoader()
{
    // Asked of the table itself, so the window wears the skin of the table it is attached to.
    if (Poker::gui::IPokerDialog* owner = table())
        return owner->getResLoader();
    // Without its table (the gallery's picture): the default table skin.
    if (Poker::gui::CTableSkinsManager* skins = Poker::gui::CClientTableSkinsManager::instance().find(nullptr))
        return skins->getResLoader();
    return CWidgetBanneredDialog::getResLoader();
}

CStringBundleHolder& CCasinoMiniGamesDialog::getSkinStrings() const
{
    if (Poker::gui::IPokerDialog* owner = table())
        return owner->getSkinStrings();
    if (Poker::gui::CTableSkinsManager* skins = Poker::gui::CClientTableSkinsManager::instance().find(nullptr))
        return skins->getSkinStrings();
    return CWidgetBanneredDialog::getSkinStrings();
}

CStringUtf8 CCasinoMiniGamesDialog::getSkinNodeName() const
{
    return skinNodeName();
}

CStringUtf8 CCasinoMiniGamesDialog::getCaptionText() const
{
    return getString(CStringUtf8("dlg.casino-mini-games.title"));
}

void CCasinoMiniGamesDialog::initDialog()
{
    CWidgetBanneredDialog::initDialog();
    if (!isValid() || object() == nullptr)
        return;
    // Needs the window that the base has just made. The link is set from both sides here, and
    // detachFromTable later clears the table's side.
    dropWindowButtons();
    object()->setProperty(kAttachedWindowProperty, true);
    auto* owner = dynamic_cast<Poker::scl::IWindow*>(table());
    if (owner != nullptr && owner->isValid() && owner->object() != nullptr)
        owner->object()->setProperty(kAttachedChildProperty, QVariant::fromValue(object()));
}

void CCasinoMiniGamesDialog::setupControls()
{
    CWidgetBanneredDialog::setupControls();
    if (isValid())
        setText(getCaptionText());
}

void CCasinoMiniGamesDialog::applyFixedSizeMode(bool)
{
    // The requested mode is ignored, as the size comes from the table. The buttons are dropped
    // afterwards because that step starts from whatever flags the base leaves.
    CWidgetBanneredDialog::applyFixedSizeMode(false);
    dropWindowButtons();
}

void CCasinoMiniGamesDialog::dropWindowButtons()
{
    if (!isValid())
        return;
    // Qt gives a window without CustomizeWindowHint its default buttons back, and keeps the
    // system menu hint with the close box.
    const std::int32_t flags = (windowFlags() & ~kRemovedWindowHints) | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // Compared first because Qt hides a shown widget when its window flags are set again.
    if (flags != windowFlags())
        setWindowFlags(flags);
}

IBanneredFormBase::Parameters CCasinoMiniGamesDialog::pageAddressItems() const
{
    return miniGamesAddressItems(m_moneyType);
}

void CCasinoMiniGamesDialog::showAttached()
{
    // Each showing gets its full number of placement attempts.
    m_placementRetries = 0;
    placeNextToTable();
    // Tested again after placing and after showing, since either may end the window.
    if (!isValid())
        return;
    dropWindowButtons();
    showWindow(true);
    // Placed while hidden, the window may first show at a size its controls were not laid out for.
    if (isValid())
    {
        const CPosition client = clientRect();
        layOutFromDesign(Poker::scl::CSize(client.width, client.height));
    }
}

void CCasinoMiniGamesDialog::placeNextToTable()
{
    followTable(false);
    auto* widget = qobject_cast<QWidget*>(object());
    // An existing native window makes the placement final, as its frame can be measured. An object
    // that is not a widget has nothing to wait for.
    if (widget == nullptr || widget->windowHandle() != nullptr)
        return;
    // The native window comes later: place the window again then, but not for ever.
    if (m_placementRetries >= kMaxPlacementRetries)
    {
        logWarning("the mini games window got no native window after " + std::to_string(kMaxPlacementRetries) +
                   " placements; it stays where it is");
        return;
    }
    // Counted before posting, so the chain of deferred calls ends at the limit.
    ++m_placementRetries;
    postDeferredCall(
        [this] { zad::base::callGuarded("CCasinoMiniGamesDialog::placeNextToTable", [this] { placeNextToTable(); }); },
        true);
}

bool CCasinoMiniGamesDialog::viewScalesWidth() const
{
    const auto* view = dynamic_cast<const Poker::scl::IControl*>(banner());
    // A page view that keeps its width gains nothing from a wider window, so miniGamesRect then
    // leaves the width alone. The same holds when the banner is not a control.
    return view != nullptr && view->resizePolicy.widthMode != Poker::scl::CResizePolicy::kModeKeep;
}

void CCasinoMiniGamesDialog::followTable(bool resizeStep)
{
    // Without a living table or a valid window of its own, the window stays where it is.
    auto* owner = dynamic_cast<Poker::scl::IWindow*>(table());
    if (owner == nullptr || !owner->isValid() || !isValid())
        return;
    CMiniGamesPlacement placement;
    placement.table = owner->windowRect();
    placement.tableFrame = owner->nativeFrameRect();
    placement.own = windowRect();
    placement.ownFrame = nativeFrameRect();
    placement.screen = Poker::scl::availableScreenRect(owner);
    placement.widthRule = viewScalesWidth();
    // A property that was not set reads as false, meaning no drag is under way.
    placement.tableInSizeMove = owner->object() != nullptr && owner->object()->property(kInSizeMoveProperty).toBool();
    CPosition rect = miniGamesRect(placement);
    const CPosition& own = placement.own;
    const auto* view = dynamic_cast<const Poker::scl::IControl*>(banner());
    // A view in a scrollable form takes the full sizing step even when the size stays the same. A
    // plain move skips the step and just sets the rectangle.
    const bool sizeStep = resizeStep && (rect.width != own.width || rect.height != own.height ||
                                         (view != nullptr && view->isInScrollableForm()));
    if (sizeStep)
    {
        beginGeometryChange(own);
        formResizing(own, rect, kFollowEdges);
    }
    // An equal rectangle is not set again, which spares the window needless move and size events.
    if (!(rect == own))
        setWindowRect(rect);
    // Closes the step begun above, once the new rectangle is in place and if the window has
    // survived it.
    if (sizeStep && isValid())
        endGeometryChange(rect, true);
}

void CCasinoMiniGamesDialog::closeMiniGames()
{
    // Hidden at once, so the player sees it go before the posted close runs.
    if (isValid())
        showWindow(false);
    postClose(0);
}

void CCasinoMiniGamesDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    bool closing = false;
    if (notification.type() == Poker::cdm::NTPlayerChanged)
    {
        zad::base::callGuarded("CCasinoMiniGamesDialog::handleNotification", [this, &closing] {
            Poker::cdm::CClientDataModel* model = sink().dataModel();
            // A login under way keeps the window.
            closing = model != nullptr && !model->loginState().isLoggedIn() && model->loginState().loginName().empty();
            if (closing)
                closeMiniGames();
        });
    }
    // A closing window tells its page nothing more: telling it the player waits for the page, and
    // the posted close may delete the dialog meanwhile.
    if (!closing)
        CWidgetBanneredDialog::handleNotification(notification);
}

bool CCasinoMiniGamesDialog::canClose(std::int32_t result)
{
    // The window frame's close hides the window and closes through the dialog framework.
    if (!isValid() || !isVisible())
        return CWidgetBanneredDialog::canClose(result);
    showWindow(false);
    postClose(0);
    return false;
}

void CCasinoMiniGamesDialog::formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize)
{
    // Qt tells the first size of a window without an old one, and the form then keeps the skin's
    // places; but followTable sized this window before it showed.
    if (oldSize.width <= 0 || oldSize.height <= 0)
    {
        // Laying out from the skin's design size gives the controls their places for the size
        // already chosen.
        layOutFromDesign(newSize);
        return;
    }
    CWidgetBanneredDialog::formSizeChanged(oldSize, newSize);
}

void CCasinoMiniGamesDialog::layOutFromDesign(const Poker::scl::CSize& size)
{
    const Poker::scl::CSize design = designSize();
    // The window's extra width and height are added to the design size to get an old form size. A
    // design of 300 by 600 with extras of 16 and 39 gives 316 by 639, and a window of 416 by 839
    // is then laid out as grown by 100 and 200.
    const Poker::scl::CSize designForm(Poker::scl::clampToInt(std::int64_t{design.width} + extraWidth()),
                                       Poker::scl::clampToInt(std::int64_t{design.height} + extraHeight()));
    CWidgetBanneredDialog::formSizeChanged(designForm, size);
}

bool CCasinoMiniGamesDialog::formResizing(const CPosition&, CPosition&, std::int32_t)
{
    // The window's size comes from followTable alone.
    return true;
}

void CCasinoMiniGamesDialog::onClose(std::int32_t result)
{
    // Done before the base's close, while object() can still be compared with the table's entry.
    zad::base::callGuarded("CCasinoMiniGamesDialog::onClose", [this] { detachFromTable(); });
    CWidgetBanneredDialog::onClose(result);
}

CCasinoMiniGamesDialog* makeCasinoMiniGamesDialog(Poker::gui::IPokerDialog& tableWindow, char moneyType)
{
    auto dialog = std::make_unique<CCasinoMiniGamesDialog>(tableWindow.sink().dataModel(), tableWindow.sink().pump(),
                                                           &tableWindow, moneyType);
    dialog->createTopLevel(dynamic_cast<Poker::scl::IForm*>(&tableWindow));
    // On failure the unique_ptr deletes the dialog and the caller gets null.
    if (!dialog->isValid())
        return nullptr;
    // Ownership passes to the dialog itself, which deletes itself on closing; the caller must not
    // delete it.
    return dialog.release();
}

}  // namespace Poker::forms

// The table window's keyboard and mouse: hot keys, seat clicks, the card gestures on the scene,
// the pointer's cursor, and the window coming forward under the pointer.

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWidget>
#include <QWindow>

#include "app/table_hot_keys.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/request_steps.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/form.h"
#include "scl/rich_edit.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "utils/virtual_key_names.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The request type that handleMouseRelease asks the data model about: while such a request is
// pending, a release on an empty seat is logged and does not become a seat click.
constexpr std::uint32_t kInputLoginRequestType = 4;
// The tournament record's flag of an entry that plays at its tables.
constexpr std::uint32_t kTournamentSeatedFlag = 0x1000;
// A double click this close to the card click before it belongs to that click.
constexpr std::int32_t kDoubleClickSlack = 10;

// Pairs a modifier bit with the prefix it adds to the sequence text. The prefix carries its own
// plus sign, so hotKeySequenceText joins the parts without a separator.
struct CModifierName
{
    std::int32_t modifier;
    const char* name;
};
// The order of the sequence text.
constexpr CModifierName kModifierNames[] = {
    {Qt::ShiftModifier, "Shift+"},
    {Qt::ControlModifier, "Ctrl+"},
    {Qt::AltModifier, "Alt+"},
    {Qt::MetaModifier, "Meta+"},
};

// The window itself takes the keyboard, off the control inside it that had it. A Qt Widgets
// form's focus does so; a Qt Quick form's only activates its window, where the chat line would
// keep the keys, so the window's root item takes them as well.
void takeKeyboard(Poker::scl::IWindow& window)
{
    // Runs for both kinds of window. For a Qt Widgets form this is all there is to do: the cast
    // below gives null there and the function returns.
    window.setFocus();
    auto* quick = qobject_cast<QQuickWindow*>(window.object());
    QQuickItem* root = quick != nullptr ? quick->contentItem() : nullptr;
    if (root == nullptr)
        return;
    // An item that lets the focus go hands it to the focus scope around it: up to the root, one
    // scope a step (a control is a few scopes deep at most).
    constexpr int kMaxScopeSteps = 32;
    // Ends at the root, when no item has the focus, when an item keeps it, or after the last step.
    // The bound keeps a click from hanging on scopes that pass the focus among themselves.
    for (int step = 0; step < kMaxScopeSteps; ++step)
    {
        QQuickItem* focused = quick->activeFocusItem();
        if (focused == nullptr || focused == root)
            break;
        focused->setFocus(false, Qt::MouseFocusReason);
        // The focus did not move, so asking the same item again would change nothing.
        if (quick->activeFocusItem() == focused)
            break;
    }
}

// One of the form's own buttons, shown and enabled, lies under the point (form coordinates).
bool onShownButton(const Poker::scl::IWindow* form, const Poker::scl::CPoint& point)
{
    for (const Poker::scl::IWindow* child : form->childWindows())
    {
        // A button that is hidden or disabled does not count, so a press over it is handled as a
        // press on the scene.
        if (dynamic_cast<const Poker::scl::IButton*>(child) == nullptr || !child->isValid() || !child->isVisible() ||
            !child->isEnabled())
            continue;
        const Poker::scl::CPosition rect = child->windowRect();
        // The right and bottom edges are outside: a button at x 100 with a width of 50 covers 100
        // to 149.
        if (point.x >= rect.x && point.y >= rect.y && point.x - rect.x < rect.width && point.y - rect.y < rect.height)
            return true;
    }
    return false;
}

// The top-level window that shows a form: the widget's window, or the Qt Quick window of an item.
const QObject* topLevelObjectOf(const QObject* object)
{
    // An object that is neither a widget nor an item, such as a QQuickWindow, is its own top
    // level. Null comes back as null, and so does an item that is not placed in a window.
    if (const auto* widget = qobject_cast<const QWidget*>(object))
        return widget->window();
    if (const auto* item = qobject_cast<const QQuickItem*>(object))
        return item->window();
    return object;
}

// Parent chains of windows are short; a longer one is taken as a loop.
constexpr int kMaxOwnerDepth = 32;

// Application-modal, or window-modal over `own` (directly or through a window that is).
bool modalTo(const QWidget* widget, const QObject* own)
{
    // Application modality blocks the table whoever owns the window, so the owner chain is not
    // walked.
    if (widget->windowModality() == Qt::ApplicationModal)
        return true;
    if (widget->windowModality() != Qt::WindowModal)
        return false;
    const QWidget* current = widget;
    // Each step goes to the top-level window around the parent widget, since a dialog's parent may
    // be a control deep inside its owner. For a message box opened by a dialog of the table, the
    // first step reaches the dialog and the second the table, which gives true.
    for (int depth = 0; depth < kMaxOwnerDepth && current != nullptr; ++depth)
    {
        const QWidget* parent = current->parentWidget();
        if (parent == nullptr)
            return false;
        current = parent->window();
        if (current == own)
            return true;
    }
    return false;
}

// The same test for a QWindow, whose owner link is the transient parent. Here `own` may be null;
// no step of the chain matches it then, because a null `current` ends the loop first, and only
// application modality can still give true.
bool modalTo(const QWindow* window, const QWindow* own)
{
    if (window->modality() == Qt::ApplicationModal)
        return true;
    if (window->modality() != Qt::WindowModal)
        return false;
    const QWindow* current = window->transientParent();
    for (int depth = 0; depth < kMaxOwnerDepth && current != nullptr; ++depth)
    {
        if (current == own)
            return true;
        current = current->transientParent();
    }
    return false;
}

}  // namespace

// The modifiers come out in the order of kModifierNames, whatever the order of pressing: Ctrl and
// Shift with a key named F5 give "Shift+Ctrl+F5". The key's name is looked up by its virtual key
// code, not by Qt's, and the keypad bit only steers that translation; it adds no prefix.
CStringUtf8 ITableDialogCommon::hotKeySequenceText(std::int32_t qtKey, std::int32_t modifiers)
{
    // Built at the first call and kept for the later ones, as this runs for key presses that reach
    // the hot keys.
    static const Poker::utils::CVirtualKeyNames names;
    std::string text;
    for (const CModifierName& entry : kModifierNames)
        if ((modifiers & entry.modifier) != 0)
            text += entry.name;
    const std::int32_t code = Poker::utils::virtualKeyOfQtKey(qtKey, (modifiers & Qt::KeypadModifier) != 0);
    text += names.name(code).c_str();
    return CStringUtf8(text.c_str());
}

// Offers the key to handleKey, then to the scene, then to the base class, and stops at the first
// that settles it.
template <typename B>
bool CTableDialogCommonImpl<B>::onKeyPressed(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text)
{
    // The value that stands if handleKey does not get as far as returning one: the key then goes
    // on to the scene and the base class.
    KeyOutcome outcome = KeyOutcome::PassOn;
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onKeyPressed",
                           [&] { outcome = handleKey(key, modifiers, text); });
    // Swallowed and Handled both keep the key from the scene and the base class and differ in what
    // the caller is told: false for a key a panel withheld, true for one a hot key used.
    if (outcome == KeyOutcome::Swallowed)
        return false;
    if (outcome == KeyOutcome::Handled)
        return true;
    bool sceneKey = false;
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onSceneKeyTyped",
                           [&] { sceneKey = onSceneKeyTyped(key, modifiers, text); });
    // A key the table used (a digit for the bet amount, Enter, Escape ending a card drag) is not
    // the framework's as well.
    if (sceneKey)
        return true;
    return B::onKeyPressed(key, modifiers, text);
}

// The checks run from the strongest claim to the weakest: an open panel, the hot key option, a
// field being typed in, and last the hot key itself. As the panels come first, they withhold the
// key even when hot keys are switched off.
template <typename B>
typename CTableDialogCommonImpl<B>::KeyOutcome CTableDialogCommonImpl<B>::handleKey(std::int32_t key,
                                                                                    std::int32_t modifiers,
                                                                                    const CStringUtf8& text)
{
    // An open side panel keeps the keys from the table; a hidden chat panel and a custom text
    // message do not.
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        if (!Poker::gui::IPokerPanel::isAlive(panel) || isCustomTextMessagePanel(panel))
            continue;
        Poker::scl::IWindow* window = panel->panelWindow();
        // The two chat exceptions below need a live window to ask. A chat panel that is alive
        // without one counts as open and withholds the key.
        const bool windowLive = window != nullptr && window->isValid();
        if (dynamic_cast<ITableChatPanel*>(panel) != nullptr && windowLive && window->isHidden())
            continue;
        if (dynamic_cast<ITableChatSelectorPanel*>(panel) != nullptr && windowLive && !window->isVisible())
            continue;
        // The first panel that is not excepted decides; the rest of the list is not looked at.
        return KeyOutcome::Swallowed;
    }
    const Poker::gui::CTableHotKeys& hotKeys = static_cast<Poker::gui::ITableDialogBase*>(this)->tableHotKeys();
    if (!hotKeys.m_useHotKeys)
        return KeyOutcome::PassOn;
    // Typing goes to the field that has the focus.
    if (!text.empty() && focusTakesTyping())
        return KeyOutcome::PassOn;
    // Qt gives a keypad digit the same key code as the digit in the main row and tells them apart
    // by the keypad modifier, so that bit goes into the translation. A key without text, such as a
    // function key, gets here even while an edit field has the focus.
    const std::int32_t code = Poker::utils::virtualKeyOfQtKey(key, (modifiers & Qt::KeypadModifier) != 0);
    return onHotKey(key, modifiers, text, code, hotKeySequenceText(key, modifiers)) ? KeyOutcome::Handled
                                                                                    : KeyOutcome::PassOn;
}

// Asks for the focused window globally, not among this form's children, and says yes only for an
// enabled edit or rich edit that can be written to. A read-only text that holds the focus
// therefore leaves the keys to the hot keys.
template <typename B>
bool CTableDialogCommonImpl<B>::focusTakesTyping() const
{
    Poker::scl::IWindow* focused = Poker::scl::IWindow::focusedWindow();
    if (focused == nullptr || !focused->isValid() || !focused->isEnabled())
        return false;
    if (const auto* rich = dynamic_cast<const Poker::scl::IRichEdit*>(focused))
        return !rich->isReadOnly();
    if (const auto* edit = dynamic_cast<const Poker::scl::IEdit*>(focused))
        return !edit->isReadOnly();
    return false;
}

// After the base class has raised the window, the option m_useMoveCursorOnActiveTable may also
// bring the pointer to it.
template <typename B>
void CTableDialogCommonImpl<B>::bringToFront(bool force)
{
    B::bringToFront(force);
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::bringToFront",
                           [&]
                           {
                               // Validity and activity are read after the base class has done its
                               // part, so they describe the window as that call left it.
                               auto* window = static_cast<Poker::scl::IWindow*>(this);
                               const auto& own = *static_cast<Poker::gui::ITableDialogBase*>(this);
                               if (!B::isValid() || window->isActiveWindow() ||
                                   !own.tableHotKeys().m_useMoveCursorOnActiveTable)
                                   return;
                               // A pointer already over the window stays where it is. Otherwise it
                               // goes to the middle: a window at 200, 100 of 800 by 600 puts it at
                               // 600, 400.
                               const Poker::scl::CPosition rect = window->windowRect();
                               const QRect area(rect.x, rect.y, rect.width, rect.height);
                               if (!area.contains(QCursor::pos()))
                                   QCursor::setPos(rect.x + rect.width / 2, rect.y + rect.height / 2);
                           });
}

// clientIdx is an index into the drawn state's seats, and a value at or past their count means
// that the client has no seat. With m_tour at zero the seat is enough; otherwise the tournament
// record must carry the seated flag too. Without a drawn state or game data the answer is no.
template <typename B>
bool CTableDialogCommonImpl<B>::isSeatedForInput() const
{
    const Poker::CClientGameStateBase* state = this->drawnState();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (state == nullptr || helper == nullptr || state->clientIdx >= state->seats.size())
        return false;
    return helper->tableInfo().m_tour == 0 || (helper->getTournamentInfo().m_flags & kTournamentSeatedFlag) != 0;
}

// The base class gets the press after the table, also when handleMousePress returned early.
template <typename B>
void CTableDialogCommonImpl<B>::onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right)
{
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onMouseDown",
                           [&] { handleMousePress(pos, left, right); });
    B::onMouseDown(pos, left, right);
}

// Sorts a press by what lies on top: a button of the window, then the open panels, then the scene.
// The points it stores are the ones handleMouseRelease compares with the place of the release to
// recognise a click.
template <typename B>
void CTableDialogCommonImpl<B>::handleMousePress(const Poker::scl::CPoint& pos, bool left, bool right)
{
    // A press on one of the window's buttons is the button's, whose click does the rest, as a
    // Qt Widgets window never sees it. The Qt Quick window sees every press before its items:
    // taken for the scene's, the score board's button would hide the open board, whose click
    // then finds it closing and shows it again.
    if (!hitOpenPanel(pos, false) && onShownButton(static_cast<const Poker::scl::IWindow*>(this), pos))
        return;
    // A press that belongs to a panel ends here. One outside the panels has just closed them and
    // goes on to the scene, so a single click can both close a panel and act on the table.
    if (closeSceneOverlays(pos))
    {
        // Stored on this path too, so that the release is not matched with the place of an earlier
        // press.
        m_leftPressPoint = pos;
        return;
    }
    if (right)
        m_rightPressPoint = pos;
    if (!left)
        return;
    m_leftPressPoint = pos;
    const Poker::CClientGameStateBase* state = this->drawnState();
    // A client without a seat has no card to press, so the card gesture starts only for one who is
    // seated.
    if (state != nullptr && state->clientIdx < state->seats.size())
        onSceneCardPress(pos);
    // With the chat line still focused, focusTakesTyping would give typed keys to it and not to
    // the hot keys. With hot keys off, the focus is left where it is.
    if (static_cast<Poker::gui::ITableDialogBase*>(this)->tableHotKeys().m_useHotKeys)
        takeKeyboard(*static_cast<Poker::scl::IWindow*>(this));
}

template <typename B>
void CTableDialogCommonImpl<B>::onMouseUp(const Poker::scl::CPoint& pos, bool left, bool right)
{
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onMouseUp",
                           [&] { handleMouseRelease(pos, left, right); });
    B::onMouseUp(pos, left, right);
}

// Recognises a click by comparing the release with the stored press. Money, player menu and seat
// actions are posted as deferred calls and not run from inside the mouse event; the card click is
// handled at once.
template <typename B>
void CTableDialogCommonImpl<B>::handleMouseRelease(const Poker::scl::CPoint& pos, bool left, bool right)
{
    // A release over an open panel is no click on the seat or card beneath it, even if the press
    // was on the table.
    if (hitOpenPanel(pos, false))
        return;
    auto* dialog = static_cast<Poker::gui::IPokerDialog*>(this);
    // Both ends of the click must lie in the area, so dragging into it or out of it opens nothing.
    if (isSeatedForInput() && inAddMoneyArea(m_leftPressPoint) && inAddMoneyArea(pos))
        dialog->postDeferredCall([this] { addMoneyOrRebuy(); }, true);
    // While m_cashDialogPending is set, a seat click is only logged; the block below, which acts
    // on seats, is skipped.
    if ((left || right) && m_cashDialogPending)
    {
        const std::uint32_t seat = seatIndexAt(pos, nullptr);
        if (seat != kNoSeat)
            commonLogger().log(zad::base::logging::kLevelInfo,
                               ("seat click " + std::to_string(seat) + " waits for the cash dialog").c_str());
    }
    if ((left || right) && !m_cashDialogPending)
    {
        // When both buttons are reported, the left one's press point counts.
        const Poker::scl::CPoint press = left ? m_leftPressPoint : m_rightPressPoint;
        std::uint32_t pressed = kNoSeat;
        std::uint32_t released = kNoSeat;
        // Two results come from one call: the returned seat is the one to act on, while the value
        // written through the pointer is the place that is compared with the press. For the press
        // point only the place is needed.
        const std::uint32_t seat = seatIndexAt(pos, &released);
        seatIndexAt(press, &pressed);
        const Poker::CClientGameStateBase* state = this->drawnState();
        if (pressed != released && seat != kNoSeat)
            commonLogger().log(zad::base::logging::kLevelInfo,
                               ("seat click " + std::to_string(seat) + " released over another place than pressed")
                                   .c_str());
        // Equal places are not enough, as two points off the seats can compare equal too, so the
        // seat is tested as well. The range check guards the indexing of the drawn seats just
        // below.
        if (pressed == released && seat != kNoSeat && state != nullptr && seat < state->seats.size())
        {
            // The client's own seat takes the other branch, where clientIdx is in range, so a
            // click on it is only logged.
            if (state->seats[seat].hasPlayer() && seat != state->clientIdx)
            {
                commonLogger().log(zad::base::logging::kLevelInfo,
                                   ("seat click " + std::to_string(seat) + " on a seated player").c_str());
                if (!left)
                {
                    // The context menu comes from the form's own event.
                    m_doubleClickFlag = false;
                    return;
                }
                dialog->postDeferredCall([this, seat] { showPlayerMenu(seat); }, true);
            }
            else
            {
                Poker::cdm::CClientDataModel* model = dialog->sink().dataModel();
                const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
                // While a reservation for this table and entry is pending, another click starts no
                // second one. Without a model or game data, nothing counts as pending.
                const bool reservationPending =
                    model != nullptr && helper != nullptr &&
                    model->isTableEntryRequestPending(Poker::cdm::requests::kReserveSeat, helper->tableInfo().m_id,
                                                      helper->playerEntryIdx());
                const bool loginPending = model != nullptr && model->isRequestPending(kInputLoginRequestType, 0);
                // A seat can be taken only by a client who has none, with the drawing unlocked and
                // neither request under way.
                if (state->clientIdx >= state->seats.size() && !isDrawingLocked() && !reservationPending &&
                    !loginPending)
                {
                    // Set before posting, because the deferred call carries nothing but the seat
                    // number. With both buttons reported, the click counts as a left one.
                    m_seatClickByRightButton = right && !left;
                    dialog->postDeferredCall([this, seat] { onSeatClicked(seat); }, true);
                }
                else
                {
                    // The drawing lock is not in this text. If the client seat is past the last
                    // seat and both pending values are 0, the lock is what held the click back.
                    const std::string text = "seat click " + std::to_string(seat) + " waits: client seat " +
                                             std::to_string(state->clientIdx) + ", reservation pending " +
                                             std::to_string(reservationPending) + ", login pending " +
                                             std::to_string(loginPending);
                    commonLogger().log(zad::base::logging::kLevelInfo, text.c_str());
                }
            }
        }
    }
    // Runs whether or not a seat action was posted above, as those are deferred and have not
    // changed anything yet.
    if (left)
        onSceneCardClick(pos);
    // Cleared at the end of a handled release. The early return for a right click on a player
    // skips this line and therefore clears the flag itself.
    m_doubleClickFlag = false;
}

// A move over an open panel stops here: neither the seat hover of the base class nor the table's
// cursor reacts to what the panel covers.
template <typename B>
void CTableDialogCommonImpl<B>::onMouseMove(const Poker::scl::CPoint& point, bool leftButton, bool rightButton)
{
    // If the panel test does not complete, the move is treated as one over the table.
    bool onPanel = false;
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onMouseMove",
                           [&] { onPanel = hitOpenPanel(point, false); });
    if (onPanel)
        return;
    // The table view base's seat hover first.
    B::onMouseMove(point, leftButton, rightButton);
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onMouseMove",
                           [&] { handleMouseMove(point, leftButton, rightButton); });
}

template <typename B>
void CTableDialogCommonImpl<B>::handleMouseMove(const Poker::scl::CPoint& point, bool leftButton,
                                                bool rightButton)
{
    // A handled move withdraws the mark of a card click, and a double click that follows counts as
    // one of its own in handleDoubleClick.
    m_placedByClickMark = false;
    auto* window = static_cast<Poker::scl::IWindow*>(this);
    // The blocking test stands last because it walks through the application's top-level windows.
    // It runs only when the option is on and this window is not active.
    if (static_cast<Poker::gui::ITableDialogBase*>(this)->tableHotKeys().m_activateTableOnMouseMove &&
        !window->isActiveWindow() && !hoverActivationBlocked())
    {
        static_cast<Poker::scl::IForm*>(this)->bringToFront(false);
        window->setFocus();
    }
    // With the left button held, the move may be part of a card drag, so it goes to the scene and
    // the cursor is left alone. With only the right button held, neither happens.
    if (leftButton)
    {
        onSceneMouseMove(point);
        return;
    }
    if (!rightButton)
        updateCursorState(point);
}

// Goes through two lists, because QApplication lists the top-level widgets while Qt Quick windows
// appear only among the QWindows. The first visible window that is modal over this one, or belongs
// to the same table, settles the answer.
template <typename B>
bool CTableDialogCommonImpl<B>::hoverActivationBlocked() const
{
    const auto* self = static_cast<const Poker::scl::IWindow*>(this);
    const QObject* ownTop = topLevelObjectOf(self->object());
    const auto* ownWidget = qobject_cast<const QWidget*>(ownTop);
    // A widget has a window handle only once its native window exists, so this can be null. The
    // second loop then simply has no window of its own to skip.
    const QWindow* ownWindow = ownWidget != nullptr ? ownWidget->windowHandle() : qobject_cast<const QWindow*>(ownTop);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // Zero when there is no game data; ownTableWindow then matches nothing and only modal windows
    // can block.
    const std::uint32_t tableId = helper != nullptr ? helper->tableInfo().m_id : 0;
    // Another window of this table the player works in keeps its place in front.
    const auto ownTableWindow = [&](const QObject* object)
    {
        const Poker::scl::IWindow* window = Poker::scl::IWindow::fromObject(object);
        if (window == nullptr || window == self || tableId == 0)
            return false;
        // A companion window names its table itself, and that answer is final.
        if (const auto* companion = dynamic_cast<const ITableCompanionWindow*>(window))
            return companion->companionTableId() == tableId;
        const auto* table = dynamic_cast<const Poker::gui::ITableDialogBase*>(window);
        const Poker::gui::CGameDataHelperBase* data = table != nullptr ? table->gameData() : nullptr;
        // Of the other table windows only a replay with the same table id counts. A window of live
        // play does not hold this one back, whatever its id.
        return data != nullptr && data->isReplay() && data->tableInfo().m_id == tableId;
    };
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (widget == nullptr || widget == ownTop || !widget->isVisible() || widget->isHidden())
            continue;
        if (modalTo(widget, ownTop) || ownTableWindow(widget))
            return true;
    }
    for (QWindow* window : QGuiApplication::topLevelWindows())
    {
        if (window == nullptr || window == ownWindow || !window->isVisible())
            continue;
        if (modalTo(window, ownWindow) || ownTableWindow(window))
            return true;
    }
    return false;
}

// m_cursorState records why the window has the hand cursor: 1 for a free seat, 2 for the add money
// area, 0 for neither. Comparing with it first means that the cursor is touched when the reason
// changes, not at each move.
template <typename B>
void CTableDialogCommonImpl<B>::updateCursorState(const Poker::scl::CPoint& point)
{
    auto* window = static_cast<Poker::scl::IWindow*>(this);
    if (isSeatedForInput())
    {
        const bool inArea = inAddMoneyArea(point);
        if (inArea && m_cursorState != 2)
        {
            window->setCursor(QCursor(Qt::PointingHandCursor));
            m_cursorState = 2;
        }
        else if (!inArea && m_cursorState == 2)
        {
            // Undone only from state 2, so the hand shown for a free seat is not taken away here.
            window->unsetCursor();
            m_cursorState = 0;
        }
    }
    // While drawing is locked the seats are not looked up, and a hand shown for a seat stays until
    // a later move finds the drawing unlocked.
    if (isDrawingLocked())
        return;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const std::uint32_t seat = seatIndexAt(point, nullptr);
    // Missing game data makes a seat not free, which also takes back a hand shown earlier for a
    // seat.
    const bool free = helper != nullptr && seat != kNoSeat && helper->canSitAt(seat);
    if (free)
    {
        if (m_cursorState != 1)
        {
            window->setCursor(QCursor(Qt::PointingHandCursor));
            m_cursorState = 1;
        }
    }
    else if (m_cursorState == 1)
    {
        window->unsetCursor();
        m_cursorState = 0;
    }
}

// Unlike the press and the release, the double click goes to the base class first.
template <typename B>
void CTableDialogCommonImpl<B>::onMouseDoubleClick(const Poker::scl::CPoint& pos, bool left, bool right)
{
    B::onMouseDoubleClick(pos, left, right);
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onMouseDoubleClick",
                           [&] { handleDoubleClick(pos, left); });
}

template <typename B>
void CTableDialogCommonImpl<B>::handleDoubleClick(const Poker::scl::CPoint& pos, bool left)
{
    if (!left || hitOpenPanel(pos, false))
        return;
    if (m_placedByClickMark)
    {
        // The mark is used up by this double click wherever it lands. With the press at 200, 150,
        // a double click at 208, 145 is dropped, as 8 and 5 are within the slack of 10; one at
        // 211, 150 goes on to the scene.
        m_placedByClickMark = false;
        // The second click of a card click that acted is no double click of its own.
        if (std::abs(pos.x - m_leftPressPoint.x) <= kDoubleClickSlack &&
            std::abs(pos.y - m_leftPressPoint.y) <= kDoubleClickSlack)
            return;
    }
    onSceneDoubleClick(pos);
}

// Looks the game data up again because it runs as a deferred call, some time after the release
// that asked for it. Only a table with a nonzero m_tour leads to the rebuy; missing data leads to
// getMoney.
template <typename B>
void CTableDialogCommonImpl<B>::addMoneyOrRebuy()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper != nullptr && helper->tableInfo().m_tour != 0)
        rebuy();
    else
        getMoney();
}

// The template's methods are defined in a source file, so other sources can link to them only if
// they are instantiated here. A method added above needs its line in this list, with the same
// signature. hotKeySequenceText belongs to the plain base class and needs none.
#define ZAD_TABLE_COMMON_INPUT(B)                                                                               \
    template bool CTableDialogCommonImpl<B>::onKeyPressed(std::int32_t, std::int32_t, const CStringUtf8&);     \
    template CTableDialogCommonImpl<B>::KeyOutcome CTableDialogCommonImpl<B>::handleKey(std::int32_t,          \
                                                                                        std::int32_t,          \
                                                                                        const CStringUtf8&);   \
    template bool CTableDialogCommonImpl<B>::focusTakesTyping() const;                                         \
    template void CTableDialogCommonImpl<B>::bringToFront(bool);                                               \
    template bool CTableDialogCommonImpl<B>::isSeatedForInput() const;                                         \
    template void CTableDialogCommonImpl<B>::onMouseDown(const Poker::scl::CPoint&, bool, bool);               \
    template void CTableDialogCommonImpl<B>::handleMousePress(const Poker::scl::CPoint&, bool, bool);          \
    template void CTableDialogCommonImpl<B>::onMouseUp(const Poker::scl::CPoint&, bool, bool);                 \
    template void CTableDialogCommonImpl<B>::handleMouseRelease(const Poker::scl::CPoint&, bool, bool);        \
    template void CTableDialogCommonImpl<B>::onMouseMove(const Poker::scl::CPoint&, bool, bool);               \
    template void CTableDialogCommonImpl<B>::handleMouseMove(const Poker::scl::CPoint&, bool, bool);                \
    template bool CTableDialogCommonImpl<B>::hoverActivationBlocked() const;                                   \
    template void CTableDialogCommonImpl<B>::updateCursorState(const Poker::scl::CPoint&);                     \
    template void CTableDialogCommonImpl<B>::onMouseDoubleClick(const Poker::scl::CPoint&, bool, bool);        \
    template void CTableDialogCommonImpl<B>::handleDoubleClick(const Poker::scl::CPoint&, bool);               \
    template void CTableDialogCommonImpl<B>::addMoneyOrRebuy();

// One instantiation for each kind of window, Qt Widgets and Qt Quick. Code above must therefore
// compile and work for both.
ZAD_TABLE_COMMON_INPUT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_INPUT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_INPUT

}  // namespace Poker::forms

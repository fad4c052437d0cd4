// The played-games selector inside a table window.

#include "history/table_game_selector_panel.h"

#include <QPoint>

#include <algorithm>
#include <string>

#include "app/manager/app_manager.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "history/replay_opening.h"
#include "lobby/shell/navigation_controller_panel.h"
#include "protocol/core/message.h"
#include "scl/form.h"
#include "scl/view_stack_controller.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Feeds a touch list with a table's finished hands and turns a row click into an opened replay or
// a request for one. The back-end template calls createControls and readLayout while it is built,
// then setupSelectorControls, then openSelector, which asks the server for the hand history. Later
// notifications reload m_data and redraw through refreshList. Access to the panel's own window
// goes through dialog() and hideSelf, which the template supplies. The host navigator, when there
// is one, changes both the skin node and the way the selector closes.
constexpr const char* kNode = "/tablegameselector";
constexpr const char* kInnerNode = "/tablegameselector_inner";
// Compared with the type of the request a reply answers; the history list is reloaded for a reply
// only on a match.
constexpr std::uint32_t kTableGameSelectorPanelGetHandsHistory = 138;
constexpr std::uint32_t kTableGameSelectorPanelButtonFlags = 11;

std::string plain(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The search resumes behind the inserted value, so text brought in by a value is not scanned again
// in the same pass. The mark must not be empty, or the search would match for ever.
void replaceAll(std::string& text, const std::string& mark, const std::string& value)
{
    // The values never hold a mark again, so one pass from left to right ends.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

ITableGameSelectorPanel* ITableGameSelectorPanel::createInstance(std::int32_t kind, Poker::gui::IPokerDialog& owner,
                                                                 INavigationControllerPanel* hostNavigator,
                                                                 std::int32_t seatShift,
                                                                 const Poker::gui::CGameDataHelperBase* tableHelper)
{
    switch (kind)
    {
        case 0:
            return new CTableGameSelectorPanelImpl<Poker::gui::CWidgetPokerPanel>(owner, hostNavigator, seatShift,
                                                                                   tableHelper);
        case 1:
            return new CTableGameSelectorPanelImpl<Poker::gui::CQuickPokerPanel>(owner, hostNavigator, seatShift,
                                                                                 tableHelper);
        default:
            return nullptr;
    }
}

// The template's own part is not built yet here, so dialog() cannot be called and the data model
// is taken from the owner. Without a table helper the table and entry stay 0.
ITableGameSelectorPanel::ITableGameSelectorPanel(Poker::gui::IPokerDialog& owner,
                                                 INavigationControllerPanel* hostNavigator, std::int32_t seatShift,
                                                 const Poker::gui::CGameDataHelperBase* tableHelper)
    : m_owner(owner),
      m_data(owner.sink().dataModel(), tableHelper != nullptr ? tableHelper->tableInfo().m_id : 0,
             tableHelper != nullptr ? tableHelper->playerEntryIdx() : 0, seatShift),
      m_hostNavigator(hostNavigator),
      m_tableHelper(tableHelper)
{
    m_data.sort("game_id", false);
}

// The template's destructor resets the same three pointers first, so after it these calls find
// them null.
ITableGameSelectorPanel::~ITableGameSelectorPanel()
{
    m_btnClose.reset();
    m_list.reset();
    m_stTextBg.reset();
}

// The address of the dialog part marks this panel's requests. It can differ from `this` because of
// the multiple inheritance, so requests and the comparison in onSelectorNotification must both
// take it from here.
void* ITableGameSelectorPanel::requester()
{
    return &dialog();
}

// Only makes the controls; setupSelectorControls gives them their skin and place later. The list
// and the button report to this object, while the background gets no listener.
void ITableGameSelectorPanel::createControls(std::int32_t kind)
{
    m_stTextBg.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_list.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
    m_btnClose.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    // Both back ends show the same QML list.
    if (auto* widgets = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(m_list.get()))
        widgets->setQuickListMode(true);
}

void ITableGameSelectorPanel::readLayout()
{
    m_chineseLayout = false;
    // A helper that is not a poker helper gives null, and the Chinese layout stays off.
    const auto* poker = dynamic_cast<const Poker::gui::CGameDataHelper*>(m_tableHelper);
    if (poker != nullptr && Poker::gui::CGameDataHelper::isChineseGameType(poker->tableInfo().m_gameType))
    {
        const CStringUtf8 node =
            poker->isPhoneLayout() ? "/tablegameselector_chinese_xphone" : "/tablegameselector_chinese";
        // The flag needs the skin's node as well as the game. On a phone layout with only
        // "/tablegameselector_chinese" in the skin it stays false, and skinNode then gives
        // "/tablegameselector_xphone".
        m_chineseLayout = m_owner.getResLoader().hasNode(node);
    }
    // The panel takes the table window's orientation, which picks the portrait node.
    auto* table = dynamic_cast<Poker::scl::IForm*>(&m_owner);
    auto* own = dynamic_cast<Poker::scl::IForm*>(&dialog());
    if (table != nullptr && own != nullptr)
        own->setOrientation(table->orientation());
}

// Example: a Chinese layout on a phone in portrait without a navigator asks for
// "/tablegameselector_vertical_chinese_xphone" and falls back to
// "/tablegameselector_chinese_xphone". The fallback is returned without asking the skin whether it
// exists.
CStringUtf8 ITableGameSelectorPanel::skinNode() const
{
    const CStringUtf8 base = m_hostNavigator != nullptr ? kInnerNode : kNode;
    CStringUtf8 suffix;
    if (m_chineseLayout)
        suffix += "_chinese";
    if (m_tableHelper != nullptr && m_tableHelper->isPhoneLayout())
        suffix += "_xphone";
    // dialog() is not const, so the constness is cast away just to read the orientation.
    auto* own = dynamic_cast<const Poker::scl::IForm*>(&const_cast<ITableGameSelectorPanel*>(this)->dialog());
    const CStringUtf8 vertical = base + "_vertical" + suffix;
    if (own != nullptr && own->orientation() == 1 && m_owner.getResLoader().hasNode(vertical))
        return vertical;
    return base + suffix;
}

void ITableGameSelectorPanel::setupSelectorControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = skinNode();
    if (loader.hasNode(node + "/st_text_bg"))
        loader.applyStaticProperties(form, -1, node + "/st_text_bg", 0, CStringUtf8(), *m_stTextBg);
    // Unlike the background and the close button, the list node is applied without asking whether
    // the skin has it.
    loader.applyTouchedListViewProperties(form, -1, node + "/list-view", 0, *m_list);
    // Inside a navigation controller the controller's back button closes the selector.
    if (m_hostNavigator == nullptr && loader.hasNode(node + "/btn-close"))
        loader.applyButtonProperties(form, kCloseId, node + "/btn-close", kTableGameSelectorPanelButtonFlags, CStringUtf8(), *m_btnClose,
                                     self.getString("common-string.button.close"), true);
}

void ITableGameSelectorPanel::openSelector()
{
    // The hands already known are drawn at once; the server's reply reaches
    // onSelectorNotification, which loads and draws again.
    refreshList();
    if (Poker::cdm::CClientDataModel* model = dialog().sink().dataModel())
        model->requestTableHandsHistory(m_data.table(), requester());
}

void ITableGameSelectorPanel::refreshList()
{
    m_data.sort("game_id", false);
    // Sorting needs no window but drawing does, so a call before the list is set up still leaves
    // the data in order.
    Poker::scl::IWindow* window = m_list ? m_list->listWindow() : nullptr;
    if (window != nullptr && window->isValid())
        m_list->refresh();
}

void ITableGameSelectorPanel::onSelectorNotification(const Poker::cdm::CNotification& notification)
{
    const std::int32_t type = notification.type();
    if (type == Poker::cdm::NTPlayerChanged)
    {
        // A player change redraws the rows from the data at hand, without a reload.
        refreshList();
    }
    else if ((type == Poker::cdm::NTGameAction1 || type == Poker::cdm::NTGameAction8) &&
             notification.objectId() == m_data.table())
    {
        // The reload comes first, so that the sort and redraw in refreshList cover the new hands.
        m_data.load();
        refreshList();
    }
    else if (type == Poker::cdm::NTRequestReply && notification.requester() == requester() &&
             notification.request() != nullptr && notification.request()->type() == kTableGameSelectorPanelGetHandsHistory)
    {
        // Replies to other requesters do not get here, and the request was tested for null before
        // its type was read.
        m_data.load();
        refreshList();
    }
}

// Picks a text key and one or two values for the item, completes the text with marks where it has
// none, then puts the values in. A row past the end or an unknown item gives an empty text.
CStringUtf8 ITableGameSelectorPanel::rowItemText(std::size_t row, const char* item)
{
    if (row >= m_data.games().size())
        return {};
    Poker::gui::IPokerDialog& self = dialog();
    const std::string name(item);
    CStringUtf8 key(kHeaderPrefix);
    std::string first;
    std::string second;
    bool twoValues = false;
    if (name == "leftText")
    {
        key += "game_id";
        first = plain(m_data.cellText(row, "game_id", self));
    }
    else if (name == "leftSubText")
    {
        key += "begin_end_stamp";
        first = plain(m_data.cellText(row, "begin_stamp", self));
        second = plain(m_data.cellText(row, "end_stamp", self));
        twoValues = true;
    }
    else if (name == "rightText")
    {
        // The choice follows the game and not m_chineseLayout, so a Chinese table shows units even
        // when the skin has no Chinese node.
        key += m_data.chineseGame() ? "units" : "pot";
        first = plain(m_data.cellText(row, m_data.chineseGame() ? "units" : "pot", self));
    }
    else if (name == "rightSubText")
    {
        key += "hand_cards";
        // The row's third line is the skin's choice: without the text there is none.
        if (!self.hasString(key))
            return {};
        first = plain(m_data.cellText(row, "hand_cards", self));
    }
    else
    {
        return {};
    }
    // Example: the times text "Time" becomes "Time", a line feed and "%1 - %2"; with 10:00 and
    // 10:05 the second line reads "10:00 - 10:05".
    std::string text = plain(self.getString(key));
    if (text.find("%1") == std::string::npos)
        text += twoValues ? "\n%1 - %2" : "\n%1";
    // A hand without cards keeps its empty line, so the rows stay of one height.
    const std::string tail("\n%1");
    // Tested while the mark is still in the text. "Cards", a line feed and "%1" with no cards ends
    // as "Cards" and two line feeds.
    if (name == "rightSubText" && first.empty() && text.size() >= tail.size() &&
        text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        text += "\n";
    if (twoValues)
    {
        // The second value first: a first value holding "%2" is not read as the mark.
        replaceAll(text, "%2", second);
    }
    replaceAll(text, "%1", first);
    return CStringUtf8(text.c_str());
}

std::int32_t ITableGameSelectorPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    if (list != m_list.get())
        return 0;
    // Capped at the largest signed 32-bit number, so the narrowing cast cannot give a negative
    // count.
    return static_cast<std::int32_t>(std::min<std::size_t>(m_data.games().size(), 0x7FFFFFFF));
}

void ITableGameSelectorPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                       bool selected, Poker::scl::CTouchedListViewCellData& data)
{
    (void)subCell;
    (void)selected;
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_data.games().size())
        return;
    // Items the cell does not have are skipped, so a skin may leave some out.
    for (const char* name : {"leftText", "leftSubText", "rightText", "rightSubText"})
        if (Poker::scl::CTouchedListViewCellItem* item = data.item(name))
            item->text = rowItemText(static_cast<std::size_t>(row), name);
}

void ITableGameSelectorPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                          const Poker::scl::CPoint& point)
{
    (void)subCell;
    (void)point;
    if (list != m_list.get() || row < 0 || static_cast<std::size_t>(row) >= m_data.games().size())
        return;
    zad::base::callGuarded("ITableGameSelectorPanel::onCellClick", [&] {
        m_list->clearSelection();
        // The id is taken now, not the row: a notification may reload and reorder the list before
        // the deferred call runs.
        const std::uint32_t gameId = m_data.games()[static_cast<std::size_t>(row)].gameId;
        // Opened once the click is over: the replay window may come up over this panel.
        dialog().postDeferredCall([this, gameId] { openGame(gameId); }, true);
        // Inside a navigation panel the whole host is hidden, not just this view.
        if (auto* host = dynamic_cast<Poker::gui::IPokerPanel*>(m_hostNavigator))
            host->hidePanel(0);
        else
            hideSelf(0);
    });
}

void ITableGameSelectorPanel::openGame(std::uint32_t gameId)
{
    // Set before the branches, so chosenGame() also names a hand that is only being requested.
    m_chosenGame = gameId;
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (model != nullptr && model->games().hasNoStartedState(gameId))
    {
        // The answer opens the replay through the application object.
        model->requestGameReplay(gameId, requester());
        return;
    }
    // Without an application manager behind the services nothing is opened.
    if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(dialog().appServices()))
        openOrRequestReplay(*app, requester(), m_data.table(), m_data.entryKey(), gameId, m_data.seatShift());
}

void ITableGameSelectorPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("ITableGameSelectorPanel::onClick", [&] {
        if (button != m_btnClose.get())
            return;
        // The close button pops only this view and leaves the host open, unlike a row click.
        if (m_hostNavigator != nullptr && m_hostNavigator->viewStack != nullptr)
            m_hostNavigator->viewStack->pop(true);
        else
            hideSelf(kCloseId);
    });
}

bool ITableGameSelectorPanel::handlePress(const Poker::scl::CPoint& point)
{
    // False lets the template pass the press on to the back end, which also happens when the
    // background has no valid window to measure against.
    if (m_hostNavigator != nullptr)
        return false;
    Poker::scl::IWindow* window = m_stTextBg ? m_stTextBg->staticWindow() : nullptr;
    if (window == nullptr || !window->isValid())
        return false;
    if (window->windowRect().contains(QPoint(point.x, point.y)))
        return false;
    hideSelf(kCloseId);
    return true;
}

}  // namespace Poker::forms

/*
 * Turns one rummy deal's game state into a results panel: the state is copied at construction,
 * made into rows and card strips at initialisation, then handed to the list cell by cell as it
 * asks. The copy in m_gameState and the rows built from it feed the controls, the cells, the split
 * panel and the countdown, while the next-game offer also reads the table's current state. The
 * order counts: controls and state come first, skin setup reads both, and the rows must exist
 * before the pictures, the list refresh and the offer. The base class holds this logic and reaches
 * its window through dialog(), and the template at the end ties it to one of two back ends and
 * forwards initialisation, timer and close events.
 */
#include "table/rummy/table_rummy_results_panel.h"

#include <algorithm>
#include <string>

#include <QPixmap>

#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_record.h"
#include "datamodel/games_cache.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_panel.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/rummy_panel_node.h"
#include "table/rummy/rummy_table_rules.h"
#include "table/rummy/table_dialog_rummy.h"
#include "table/rummy/table_rummy_manual_split_panel.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The answer both question boxes take as agreement; any other value counts as a refusal.
constexpr std::int32_t kBoxYes = 5;
// Name with result, cards, score with money. The cell count is a multiple of this number, and the
// branches on subCell cover 0 to 2, so a new column needs changes in all of those places.
constexpr std::int32_t kSubCells = 3;
// The animation event that marks the end of a game's recorded data.
constexpr std::int32_t kEndDataEvent = 14;

// Treats a control object without a live window as absent: the result is null and the callers skip
// their call.
Poker::scl::IWindow* resultsPanelLiveWindow(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) ? ITableDialogCommon::windowOf(control) : nullptr;
}

// The 64-bit parameter takes an unsigned 32-bit game id as well as seconds and scores, without a
// large id turning negative.
CStringUtf8 decimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// An item the cell template lacks is skipped, so a skin may leave out a text without the callers
// having to know.
void setItemText(Poker::scl::CTouchedListViewCellData& data, const char* name, const CStringUtf8& text)
{
    if (Poker::scl::CTouchedListViewCellItem* item = data.item(name))
        item->text = text;
}

}  // namespace

Poker::gui::IPokerPanel* ITableRummyResultsPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                                 Poker::cc::INotificationFeed* notificationPump,
                                                                 Poker::gui::CPokerDialogsHolder* dialogsHolder,
                                                                 ITableDialogRummy& owner, const CStringUtf8& nodePrefix)
{
    if (kind == 0)
        return new CTableRummyResultsPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationPump,
                                                                              dialogsHolder, owner, nodePrefix);
    if (kind == 1)
        return new CTableRummyResultsPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationPump,
                                                                             dialogsHolder, owner, nodePrefix);
    return nullptr;
}

// The countdown is measured from this moment, the construction of the panel, not from when it is
// shown. The monotonic clock keeps a change of the system time from moving it.
ITableRummyResultsPanel::ITableRummyResultsPanel(ITableDialogRummy& owner, CStringUtf8 nodePrefix)
    : m_owner(owner), m_nodePrefix(std::move(nodePrefix)), m_openedAt(zad::base::clock::monotonicMs())
{
}

ITableRummyResultsPanel::~ITableRummyResultsPanel()
{
    // The controls go here, last created first, while the rows and images are still alive and, in
    // the derived panel, before the window's base class is destroyed. The list and the buttons
    // hold this object as their listener, so they must not outlive it.
    m_splitButton.reset();
    m_cancelButton.reset();
    m_leaveButton.reset();
    m_nextGameLabel.reset();
    m_jokerCard.reset();
    m_jokerLabel.reset();
    m_listView.reset();
}

// Every control object is made whatever the skin holds; setupResultsControls later gives
// properties to the optional ones whose node exists. The list and the buttons report to this
// object, the static ones have no listener.
void ITableRummyResultsPanel::createControls(std::int32_t kind)
{
    m_listView.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
    m_jokerLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_jokerCard.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_nextGameLabel.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_leaveButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_cancelButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_splitButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

void ITableRummyResultsPanel::chooseGameState()
{
    Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    const auto* current =
        helper != nullptr ? dynamic_cast<const Poker::CRummyClientGameState*>(helper->gameState().get()) : nullptr;
    // Without a rummy state at the table the default-constructed copy stays, and the panel is
    // built from that.
    if (current == nullptr)
        return;
    m_gameState = *current;
    // With an empty prefix the table's current state is taken as it is, whether or not it is a
    // results state. The search through the records below is for the tab alone, and is skipped
    // when the current state already holds results.
    if (m_nodePrefix.empty() || m_gameState.rummyState == rummy::kStateResults)
        return;
    Poker::cdm::CClientDataModel* model = helper->dataModel();
    if (model == nullptr)
        return;
    // A record walked from its newest step back to its start (or its end-of-data mark): the first
    // results state found is the deal's end.
    const auto resultsOf = [&](std::uint32_t gameId)
    {
        // Zero counts as no game, which also covers a lookup of the previous game that yields
        // zero.
        if (gameId == 0 || !model->games().isKnown(gameId))
            return false;
        const std::vector<Poker::cdm::CGameStateHolder> steps = model->games().getSteps(gameId);
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        {
            const auto recorded = step->getGameState(true);
            const auto* state = dynamic_cast<const Poker::CRummyClientGameState*>(recorded.get());
            if (state != nullptr && state->rummyState == rummy::kStateResults)
            {
                m_gameState = *state;
                return true;
            }
            // Checked after the state, so a step that holds both results and the end mark still
            // gives its results. Older steps behind a mark are not looked at: with results in step
            // 1, the mark in step 2 and play in step 3, the walk goes 3, 2 and stops with false.
            if (std::any_of(step->events.begin(), step->events.end(),
                            [](const Poker::CAnimationEvent& event) { return event.m_type == kEndDataEvent; }))
                return false;
        }
        return false;
    };
    // m_gameState is overwritten only on success. If this game and the one before it both give
    // nothing, the current state copied above stays on show.
    if (resultsOf(m_gameState.gameId))
        return;
    // The table has moved on to a game of its own, whose record holds no results yet: the deal
    // played is the game recorded before it for this table and entry.
    resultsOf(model->tables().getPreviousGameId(helper->tableInfo().m_id, helper->playerEntryIdx(),
                                                m_gameState.gameId, false));
}

// Without a helper the layout counts as not being a phone one.
CStringUtf8 ITableRummyResultsPanel::skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation) const
{
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    return rummyPanelNode(loader, m_nodePrefix, kNode, orientation, helper != nullptr && helper->isPhoneLayout());
}

// Gathers what the column rules depend on, afresh at each call. The table's own game type wins
// over the one in the state, which serves only when there is no helper. A skin without the totals
// caption, or a missing list, leaves hasTotalCaption false.
rummy::CResultsColumns ITableRummyResultsPanel::columns() const
{
    rummy::CResultsColumns columns;
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    columns.gameType = helper != nullptr ? helper->tableInfo().m_gameType : m_gameState.gameType;
    columns.tournament = helper != nullptr && helper->tableInfo().m_tour != 0;
    columns.deal = m_gameState.batchIndex;
    columns.deals = m_gameState.batchCount;
    columns.hasTotalCaption = m_listView != nullptr && m_listView->hasCellLayout("caption-total");
    return columns;
}

// One test for three decisions: opening the split panel when the results are built, hiding the
// leave button and showing the split button. An empty list of shares or a client share of zero
// gives false.
bool ITableRummyResultsPanel::clientHasShare() const
{
    return m_gameState.gameType == 'W' && !m_gameState.sharedPrizes.empty() &&
           rummy::clientSharedPrize(m_gameState) > 0;
}

CStringUtf8 ITableRummyResultsPanel::moneyText(std::int64_t amount) const
{
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    const std::int32_t money = helper != nullptr ? helper->tableInfo().m_moneyType : 'P';
    return Poker::utils::formatAmountInCurrentCurrency(amount, money, true, true, false);
}

void ITableRummyResultsPanel::setupResultsControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = self.getSkinNodeName();
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    const bool tournament = helper != nullptr && helper->tableInfo().m_tour != 0;

    Poker::scl::ITouchedListView* list = m_listView.get();
    loader.setupTouchedListView(form, -1, node + "/list-view", 0, list);
    // Takes a path relative to the dialog's node together with the control's window. The leave and
    // split buttons and the winner picture are looked up through the loader instead, with the full
    // path.
    auto hasNode = [&](const char* child, Poker::scl::CControlBitmap* control)
    { return self.controlHasSkinNode(CStringUtf8(child), ITableDialogCommon::windowOf(control)); };
    if (hasNode("/st-joker", m_jokerLabel.get()))
        loader.applyStaticProperties(form, -1, node + "/st-joker", 0,
                                     self.getString("dlg.table-rummy-results.st-joker"), *m_jokerLabel);
    if (hasNode("/st-joker-card", m_jokerCard.get()))
    {
        loader.applyStaticProperties(form, -1, node + "/st-joker-card", 0, CStringUtf8(), *m_jokerCard);
        const Poker::gui::CTableGraphicsDataRummy* graphics = m_owner.rummyGraphicsData();
        const Poker::scl::CImage* card = graphics != nullptr ? graphics->cardImage(m_gameState.wildJoker) : nullptr;
        Poker::scl::CImageList& images = m_jokerCard->images();
        // A negative wildJoker, a missing card picture or a skin without an image list leaves the
        // static as the skin made it.
        if (card != nullptr && !card->isNull() && m_gameState.wildJoker >= 0 && images.isValid())
        {
            // The skin's first image sets the size: the card is scaled to it in a separate image,
            // which then replaces it inside the control's own list. first is a reference, so its
            // width and height must be read before the assignment.
            Poker::scl::CImage& first = images.at(0, 0);
            Poker::scl::CImage scaled;
            card->scaled(first.width(), first.height(), scaled);
            first = scaled;
            m_jokerCard->setImage(0, 0);
        }
    }
    // A state without a pause (-1) has no next game to count down to: the label stays empty.
    if (hasNode("/st-next-game", m_nextGameLabel.get()))
        loader.applyStaticProperties(form, -1, node + "/st-next-game", 0,
                                     m_gameState.pausedSec < 0
                                         ? CStringUtf8()
                                         : self.getStringWithArg("dlg.table-rummy-results.st-next-game",
                                                                 decimal(m_gameState.pausedSec)),
                                     *m_nextGameLabel);
    if (hasNode("/btn-cancel", m_cancelButton.get()))
        loader.applyButtonProperties(form, kCancelButtonId, node + "/btn-cancel", 1,
                                     self.getString("common-string.button.cancel"), *m_cancelButton, CStringUtf8(),
                                     true);
    // With batchCount 3, the second deal of a 'W' game has no leave button and the third has one,
    // while an 'A' game has it at every deal. A tournament table has none at any deal.
    const bool lastDeal = m_gameState.batchIndex == m_gameState.batchCount;
    if (!tournament && (m_gameState.gameType == 'A' || lastDeal) && loader.hasNode(node + "/btn-leave"))
        loader.applyButtonProperties(form, -1, node + "/btn-leave", 1,
                                     self.getString("dlg.table-rummy-results.btn-leave"), *m_leaveButton,
                                     CStringUtf8(), true);
    // Set up for every 'W' game, with or without a share for the client; updateSplitButtons
    // decides later whether it is seen.
    if (m_gameState.gameType == 'W' && loader.hasNode(node + "/btn-split"))
        loader.applyButtonProperties(form, -1, node + "/btn-split", 0x41,
                                     self.getString("dlg.table-rummy-results.btn-split"), *m_splitButton,
                                     CStringUtf8(), true);
    // Cleared first so that setting up again with a skin that has no such picture does not keep
    // the old one. While it is null, fillCell shows the result of a winner as text.
    m_winnerImage = Poker::scl::CImage();
    if (loader.hasNode(node + "/list-view/winner-img"))
        loader.loadImage(node + "/list-view", m_winnerImage, "winner-img");
}

// Runs once the base class has initialised the dialog.
void ITableRummyResultsPanel::buildResults()
{
    // Must come first: the pictures, the cell count and the offer are all derived from these rows.
    m_rows = rummy::resultsRowsOf(m_gameState);
    renderCards();
    if (resultsPanelLiveWindow(m_listView.get()) != nullptr)
        m_listView->refresh();
    // Started even when the state has no pause; the first tick then finds the negative value and
    // stops the timer.
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
        window->setTimer(kCountdownTimer, kCountdownMs, true);
    if (clientHasShare())
        showSplitPanel();
    offerNextGame();
}

// Draws each hand ahead of time, so that fillCell just hands out a finished picture. The size
// comes from the "leftImage" area of the "cards" layout, and card 0 gives the proportions from
// which cardStripOf works out the card width and the left edges.
void ITableRummyResultsPanel::renderCards()
{
    m_cardsImages.clear();
    const Poker::gui::CTableGraphicsDataRummy* graphics = m_owner.rummyGraphicsData();
    const Poker::scl::CImage* reference = graphics != nullptr ? graphics->cardImage(0) : nullptr;
    Poker::scl::CTouchedListViewSubCell cardsLayout;
    if (m_listView != nullptr && m_listView->hasCellLayout("cards"))
        cardsLayout = m_listView->findCellLayout("cards");
    const Poker::scl::CTouchedListViewItemLayout* area = cardsLayout.item("leftImage");
    const std::int32_t width = area != nullptr ? area->position.width : 0;
    const std::int32_t height = area != nullptr ? area->position.height : 0;
    for (const rummy::CResultsRow& row : m_rows)
    {
        Poker::scl::CImage picture;
        // Without a layout area the picture stays null, and the row gets an empty picture instead
        // of a strip.
        if (width > 0 && height > 0)
            picture = Poker::scl::CImage(width, height);
        const rummy::CCardStrip strip =
            rummy::cardStripOf(rummy::cardGroupsOf(row.cards), width, height,
                               reference != nullptr ? reference->width() : 0, reference != nullptr ? reference->height() : 0);
        const std::vector<std::int32_t>& codes = row.cards.cards();
        // Position i belongs to card code i, in the order the row stores them. The loop stops at
        // the shorter of the two lists.
        for (std::size_t i = 0; i < strip.lefts.size() && i < codes.size(); ++i)
        {
            const Poker::scl::CImage* card = graphics->cardImage(codes[i]);
            // A card without a picture leaves a gap: the positions are fixed beforehand, so the
            // cards after it do not move up.
            if (card == nullptr || card->isNull())
                continue;
            Poker::scl::CImage scaled;
            // Each card fills the full height of the strip. They are drawn in order, so where two
            // overlap the later one lies on top.
            card->scaled(static_cast<std::int32_t>(strip.cardWidth), height, scaled);
            scaled.drawToWithOpacity(strip.lefts[i], 0, picture, 255);
        }
        // The strip becomes a picture of its own, as the list draws it.
        if (!picture.isNull())
        {
            const QPixmap drawn = picture.pixmap();
            picture.setPixmap(drawn);
        }
        // Added for every row, even when null, which keeps m_cardsImages[i] the hand of m_rows[i];
        // fillCell relies on that shared index.
        m_cardsImages.push_back(std::move(picture));
    }
}

std::int32_t ITableRummyResultsPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    (void)list;
    // The extra row is the header: 4 seats give 3 * (4 + 1) = 15 cells, and with no rows at all
    // the header's 3 remain.
    return kSubCells * static_cast<std::int32_t>(m_rows.size() + 1);
}

std::int32_t ITableRummyResultsPanel::getSubCellCount(Poker::scl::ITouchedListView* list)
{
    (void)list;
    return kSubCells;
}

// Names the skin template for a cell; row 0 is the header. The wider total variants are used when
// the rules ask for totals and the skin has that very layout, otherwise the plain one serves. With
// totals on, row 2 and subCell 2 give "score-total-won", or "score-won" if the skin lacks it.
// fillCell asks here again to find the winner's colours, so both must agree on the name.
CStringUtf8 ITableRummyResultsPanel::getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                                       std::int32_t subCell)
{
    const bool totals = rummy::showTotals(columns());
    auto named = [list, totals](const char* withTotal, const char* plain)
    { return CStringUtf8(totals && list != nullptr && list->hasCellLayout(withTotal) ? withTotal : plain); };
    if (row == 0)
        return subCell == 2 ? named("caption-total", "caption") : CStringUtf8("caption");
    switch (subCell)
    {
        case 0:
            return "name-res";
        case 1:
            return "cards";
        case 2:
            return named("score-total-won", "score-won");
        default:
            return CStringUtf8();
    }
}

void ITableRummyResultsPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                       bool selected, Poker::scl::CTouchedListViewCellData& data)
{
    (void)selected;
    zad::base::callGuarded(
        "ITableRummyResultsPanel::fillCell",
        [&]
        {
            // A row equal to the size is valid because the header takes row 0: with 4 results, row
            // 4 reads m_rows[3] and row 5 is turned away.
            if (list == nullptr || list != m_listView.get() || row < 0 ||
                static_cast<std::size_t>(row) > m_rows.size())
                return;
            Poker::gui::IPokerDialog& self = dialog();
            const rummy::CResultsColumns table = columns();
            if (row == 0)
            {
                if (subCell == 0)
                {
                    setItemText(data, "leftText", self.getString("dlg.table-rummy-results.list-view.hdr.username"));
                    setItemText(data, "leftSubText", self.getString("dlg.table-rummy-results.list-view.hdr.result"));
                }
                else if (subCell == 1)
                {
                    setItemText(data, "rightText", self.getString("dlg.table-rummy-results.list-view.hdr.cards"));
                }
                else if (subCell == 2)
                {
                    const rummy::CHeaderTexts header = rummy::thirdColumnHeader(table);
                    setItemText(data, "leftText", self.getString("dlg.table-rummy-results.list-view.hdr.points"));
                    setItemText(data, "leftSubText", self.getString(header.subText));
                    // An empty key means that this table has no caption on the right, and the item
                    // is left as the template has it. The key itself must not be null.
                    if (*header.rightText != '\0')
                        setItemText(data, "rightText", self.getString(header.rightText));
                }
                return;
            }
            const std::size_t index = static_cast<std::size_t>(row - 1);
            const rummy::CResultsRow& entry = m_rows[index];
            if (subCell == 0)
            {
                setItemText(data, "leftText", entry.name);
                const bool winner = entry.type == rummy::kResultWin || entry.type == rummy::kResultSplit;
                // A win or a split shows the picture in place of the result text. When the skin
                // has no picture, both fall through to the text like any other result.
                if (winner && !m_winnerImage.isNull())
                {
                    if (Poker::scl::CTouchedListViewCellItem* image = data.item("leftImage"))
                        image->image = m_winnerImage;
                }
                else if (const char* key = rummy::resultTextKey(entry.type, table.gameType); *key != '\0')
                {
                    setItemText(data, "leftSubText", self.getString(key));
                }
            }
            else if (subCell == 1)
            {
                if (Poker::scl::CTouchedListViewCellItem* image = data.item("leftImage"))
                    if (index < m_cardsImages.size())
                        image->image = m_cardsImages[index];
            }
            else if (subCell == 2)
            {
                setItemText(data, "leftText", decimal(entry.score));
                setItemText(data, "leftSubText", decimal(entry.total));
                setItemText(data, "rightText", moneyText(entry.funds));
                // The three texts above are the full set, and this step then moves or removes the
                // money, so it has to follow them. For score 20, total 120 and funds 500,
                // RightText keeps all three, SubText shows 20 with the money in place of the total
                // and clears the right, and None shows 20 and 120 alone.
                switch (rummy::moneyPlace(table))
                {
                    case rummy::MoneyPlace::SubText:
                        setItemText(data, "leftSubText", moneyText(entry.funds));
                        setItemText(data, "rightText", CStringUtf8());
                        break;
                    case rummy::MoneyPlace::None:
                        setItemText(data, "rightText", CStringUtf8());
                        break;
                    case rummy::MoneyPlace::RightText:
                        break;
                }
            }
            // A split gets the winner picture above but not this highlight.
            if (entry.type != rummy::kResultWin)
                return;
            // Only a winning row stands out: the template's second background row and its colour.
            const Poker::scl::CTouchedListViewSubCell& layout =
                list->findCellLayout(getCellLayoutName(list, row, subCell));
            // A template with a single background row has no highlight, and then the text colour
            // is left alone too.
            if (layout.images.rows() <= 1)
                return;
            data.background = layout.images.at(0, 1);
            for (const char* name : {"leftText", "leftSubText", "rightText"})
                if (Poker::scl::CTouchedListViewCellItem* item = data.item(name))
                    item->color = layout.selectedTextColor;
        });
}

void ITableRummyResultsPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded(
        "ITableRummyResultsPanel::onClick",
        [&]
        {
            if (button == nullptr)
                return;
            if (button == m_cancelButton.get())
            {
                dialog().postClose(0);
            }
            else if (button == m_leaveButton.get())
            {
                // Leaving closes the results and then the table window that owns them, if there is
                // one; the cancel button closes the results alone.
                dialog().postClose(0);
                if (Poker::gui::IPokerDialog* window = m_owner.ownerDialog())
                    window->postClose(0);
            }
            else if (button == m_splitButton.get())
            {
                showSplitPanel();
            }
        });
}

void ITableRummyResultsPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                                    std::int32_t result)
{
    Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    // Other dialogs may leave this holder too, so the pointer is compared first. If it were kept
    // after the split panel has gone, showSplitPanel would refuse to open a new one and onClose
    // would destroy a panel that no longer exists.
    if (m_splitPanel != nullptr && dialog != nullptr && m_splitPanel->panelDialog() == dialog)
        m_splitPanel = nullptr;
}

void ITableRummyResultsPanel::onCountdown()
{
    // No pause means no countdown, so the timer started by buildResults ends at its first tick and
    // the label stays as it was set up.
    if (m_gameState.pausedSec < 0)
    {
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
            window->killTimer(kCountdownTimer);
        return;
    }
    bool timeUp = false;
    // Worked out from the time passed since opening, not by counting ticks, so late or missed
    // ticks do not make the label drift.
    std::int64_t left = rummy::resultSecondsLeft(static_cast<std::int64_t>(m_gameState.pausedSec),
                                                 zad::base::clock::monotonicMs() - m_openedAt, &timeUp);
    if (timeUp)
    {
        // Pins the last value to 0. The timer stops here but the label is still written below, so
        // the countdown ends on a visible zero.
        left = 0;
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog()))
            window->killTimer(kCountdownTimer);
    }
    if (Poker::scl::IWindow* label = resultsPanelLiveWindow(m_nextGameLabel.get()))
        label->setText(dialog().getStringWithArg("dlg.table-rummy-results.st-next-game", decimal(left)));
}

// The two buttons exclude each other: while there is a share to split, the client is offered the
// split and not the way out. This runs after each caption update of the panel, and a button
// without a live window is skipped.
void ITableRummyResultsPanel::updateSplitButtons()
{
    const bool share = clientHasShare();
    if (Poker::scl::IWindow* leave = resultsPanelLiveWindow(m_leaveButton.get()))
        leave->setVisible(!share);
    if (Poker::scl::IWindow* split = resultsPanelLiveWindow(m_splitButton.get()))
        split->setVisible(share);
}

void ITableRummyResultsPanel::offerNextGame()
{
    // The offer belongs to the deal ending at the table; a results tab, perhaps of a deal long
    // gone, asks nothing and closes nothing.
    if (!m_nodePrefix.empty() || m_offerMade)
        return;
    Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    const auto* current =
        helper != nullptr ? dynamic_cast<const Poker::CRummyClientGameState*>(helper->gameState().get()) : nullptr;
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    if (current == nullptr || model == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    rummy::COfferInput input;
    input.gameType = table.m_gameType;
    input.tournament = table.m_tour != 0;
    // An index beyond the seats means the client is not sitting at the table, and the seat is then
    // not read below.
    input.seated = current->clientIdx < current->seats.size();
    for (const rummy::CResultsRow& row : m_rows)
    {
        // The row is found by the client's index in the state on show, while the seat's money and
        // flag below come from the table's current state, which may be a later step. If no row
        // matches, the result fields keep their defaults.
        if (static_cast<std::uint32_t>(row.seatIndex) != m_gameState.clientIdx)
            continue;
        input.hasRow = true;
        input.type = row.type;
        input.funds = row.funds;
        input.lostBatch = row.lostBatch;
    }
    if (input.seated)
    {
        const Poker::CClientSeat& seat = current->seats[current->clientIdx];
        input.seatMoney = seat.cash;
        input.mayGoOn = (seat.flags & rummy::kNextBatchSeatFlag) != 0;
    }
    input.balance = model->playerState().getBalance(table.m_moneyType);
    input.needed = model->tables().getTableInfo(table.m_id).m_blinds[0];
    const rummy::COffer offer = rummy::nextGameOffer(input);
    auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog());
    // Returning here leaves m_offerMade unset, so a later step that marks the seat as able to go
    // on can still bring the question.
    if (form == nullptr || offer.kind == rummy::OfferKind::None)
        return;
    // A box takes the form's window as its owner only while that window is shown: asked from a
    // panel still hidden (built, not yet shown), it would stand alone in the middle of the
    // screen and stay when its table goes. The table's state step asks again once it has shown
    // the panel.
    const Poker::scl::IWindow* window = form->formWindow();
    if (window == nullptr || !window->isValid() || !window->isVisible())
        return;
    // Set after the early returns, so a call without an offer or with a hidden panel does not use
    // up the one chance, and before a box goes up, so that a further call cannot ask twice.
    m_offerMade = true;
    Poker::gui::IPokerDialog& self = dialog();
    const CStringUtf8 caption = self.getCaptionText();
    switch (offer.kind)
    {
        case rummy::OfferKind::None:
            return;
        case rummy::OfferKind::NotEnoughMoney:
            showNotEnoughMoney(offer.available, offer.needed);
            return;
        case rummy::OfferKind::LostBatch:
            form->showInformationModelessAsync(self.getString("dlg.table.rummy.you-lost-batch"), caption, {});
            return;
        default:
            break;
    }
    // The split and winner questions name the sum from the client's row; the remaining kind gets a
    // question without a sum.
    CStringUtf8 text;
    if (offer.kind == rummy::OfferKind::PlayAgainSplit)
        text = self.getStringWithArg("dlg.table-rummy-ask-play-again-for-split", moneyText(input.funds));
    else if (offer.kind == rummy::OfferKind::PlayAgainWinner)
        text = self.getStringWithArg("dlg.table-rummy-ask-play-again-for-winner", moneyText(input.funds));
    else
        text = self.getString("dlg.table-rummy-ask-play-again-for-loser");
    // The answer may come after the panel has closed, so the callback takes plain copies and does
    // not capture this object. The data model is held as a raw pointer and has to outlive the box.
    const std::uint32_t tableId = table.m_id;
    const std::uint32_t entry = helper->playerEntryIdx();
    Poker::gui::IPokerDialog* requester = &self;
    // The table plays on under the question: it keeps taking clicks while the box stands.
    form->askQuestionModelessAsync(
        text, caption,
        [model, tableId, entry, requester](std::int32_t answer, bool)
        {
            zad::base::callGuarded(
                "ITableRummyResultsPanel::playAgain",
                [&]
                {
                    if (answer != kBoxYes)
                        return;
                    // The command is sent even if the panel has gone in the meantime; it then goes
                    // out with no requester instead of a dead pointer.
                    model->requestPlayerGameCommand(
                        tableId, entry, rummy::kNextGameCommand,
                        Poker::gui::IPokerDialog::isAlive(requester) ? requester : nullptr);
                });
        });
}

void ITableRummyResultsPanel::showNotEnoughMoney(std::int64_t available, std::int64_t needed)
{
    auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog());
    if (form == nullptr)
        return;
    Poker::gui::IPokerDialog& self = dialog();
    // The text takes the needed sum first and the available one second, the reverse of the
    // parameters.
    const CStringUtf8 text =
        self.getStringWithArgs("dlg.table.rummy.not-enough-money", moneyText(needed), moneyText(available));
    ITableDialogRummy* owner = &m_owner;
    Poker::gui::IPokerDialog* window = m_owner.ownerDialog();
    form->askQuestionModelessAsync(
        text, self.getCaptionText(),
        [owner, window](std::int32_t answer, bool)
        {
            zad::base::callGuarded("ITableRummyResultsPanel::notEnoughMoney",
                                   [&]
                                   {
                                       // The table window may have closed while the box was open.
                                       if (!Poker::gui::IPokerDialog::isAlive(window))
                                           return;
                                       // Agreement opens the cashier first, but the table window
                                       // closes after any answer. The owner is used only once its
                                       // window has been found alive.
                                       if (answer == kBoxYes)
                                           owner->openCashier();
                                       window->postClose(7);
                                   });
        },
        self.getString("dlg.table.rummy.btn-cashier"), self.getString("common-string.button.close"));
}

template <typename B>
CTableRummyResultsPanelImpl<B>::CTableRummyResultsPanelImpl(Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            Poker::gui::CPokerDialogsHolder* holder,
                                                            ITableDialogRummy& owner, const CStringUtf8& nodePrefix)
    : CRummyTablePanel<B>(model, pump, holder, owner), ITableRummyResultsPanel(owner, nodePrefix)
{
    createControls(B::kind());
    // Done in the constructor because the caption and the skin setup already read m_gameState,
    // before initDialog builds the rows.
    zad::base::callGuarded("CTableRummyResultsPanelImpl::chooseGameState", [&] { chooseGameState(); });
}

template <typename B>
CTableRummyResultsPanelImpl<B>::~CTableRummyResultsPanelImpl()
{
    // Covers a panel destroyed with its split panel still open: that panel is registered with this
    // object, so it must go while the holder still exists.
    if (m_splitPanel != nullptr)
        this->destroyPanel(m_splitPanel);
}

// getDialogId returns this same name, so the node chosen for the orientation and layout identifies
// the dialog as well.
template <typename B>
CStringUtf8 CTableRummyResultsPanelImpl<B>::getSkinNodeName() const
{
    auto* self = const_cast<CTableRummyResultsPanelImpl<B>*>(this);
    return skinNodeFor(self->getResLoader(), this->orientation());
}

// Names the game on show, which in the tab may be an earlier one than the table is playing now.
template <typename B>
CStringUtf8 CTableRummyResultsPanelImpl<B>::getCaptionText() const
{
    return this->getStringWithArg("dlg.table-rummy-results.caption", decimal(m_gameState.gameId));
}

template <typename B>
void CTableRummyResultsPanelImpl<B>::initDialog()
{
    B::initDialog();
    // If the base step leaves the panel invalid, no rows, timer, split panel or offer are made.
    if (!B::isValid())
        return;
    zad::base::callGuarded("CTableRummyResultsPanelImpl::initDialog", [&] { buildResults(); });
}

template <typename B>
void CTableRummyResultsPanelImpl<B>::onTimer(Poker::scl::CTimer* timer)
{
    // onCountdown may stop this timer, so after the call the pointer is compared with the
    // registered timer and not followed. A countdown still running goes on to the base class like
    // any other timer.
    if (timer != nullptr && timer->id() == kCountdownTimer)
    {
        zad::base::callGuarded("CTableRummyResultsPanelImpl::onTimer", [&] { onCountdown(); });
        // A countdown that reached 0 was stopped and is gone.
        if (this->timer(kCountdownTimer) != timer)
            return;
    }
    B::onTimer(timer);
}

template <typename B>
void CTableRummyResultsPanelImpl<B>::onClose(std::int32_t result)
{
    zad::base::callGuarded("CTableRummyResultsPanelImpl::onClose",
                           [&]
                           {
                               if (m_splitPanel != nullptr)
                                   this->destroyPanel(m_splitPanel);
                           });
    // The framework's close unregisters the panel: without it the window would keep a pointer to
    // a closed panel.
    B::onClose(result);
}

template <typename B>
void CTableRummyResultsPanelImpl<B>::showSplitPanel()
{
    // Both buildResults and the split button come here, so a click while the panel is open changes
    // nothing.
    if (m_splitPanel != nullptr)
        return;
    Poker::cdm::CClientDataModel* model = this->sink().dataModel();
    Poker::cc::INotificationFeed* pump = this->sink().pump();
    const std::int32_t orientation = this->orientation();
    Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    // This panel acts as holder for the split panel, so its closing arrives at
    // unregisterPokerDialog, which clears m_splitPanel.
    auto* holder = static_cast<Poker::gui::CPokerDialogsHolder*>(this);
    // The split panel is made on the same back end as the results it belongs to.
    const std::int32_t kind = B::kind();
    m_splitPanel = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this),
        [kind, model, pump, orientation, helper, holder]
        { return ITableRummyManualSplitPanel::createInstance(kind, model, pump, orientation, helper, holder); },
        true, true);
    // If creation gives null, the pointer stays null and the next click on the split button tries
    // again.
    if (m_splitPanel != nullptr)
        if (Poker::scl::IWindow* window = m_splitPanel->panelWindow())
            window->setVisible(true);
}

// The member definitions are in this file and not in the header, so other files can link just the
// back ends named here. A further one needs a line here and a branch in createInstance.
template class CTableRummyResultsPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTableRummyResultsPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms

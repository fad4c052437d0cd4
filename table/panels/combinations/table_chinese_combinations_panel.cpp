/*
 * Finds the poker combinations in the player's unplaced cards and lets a button for each kind step
 * through them. setupCombinationControls makes the buttons the skin has, collectCombinations fills
 * m_combinations for those kinds, and updateButtons enables buttons from that map, so new cards
 * need the last two in this order. A click runs through onClick to selectNext, which marks the
 * cards in the shared graphics data and asks for a redraw through the callback.
 */
#include "table/panels/combinations/table_chinese_combinations_panel.h"

#include <algorithm>
#include <exception>

#include "app/ui_idiom.h"
#include "base/logging/logger.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data.h"
#include "table/window/panel_for_kind.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kChinesePanelNode = "/table_chinese_combinations_panel";
constexpr std::uint32_t kArrangingSeatFlags = 0x01C00000;  // bits 22 to 24

// The cards a kind takes from the unplaced cards (pair to royal flush).
std::uint32_t cardsOfKind(std::int32_t kind)
{
    // Counts the cards that form the kind, without side cards: a pair asks for 2, so the other
    // cards of a hand stay out of the selection. A straight, a flush or a full house needs all 5.
    switch (kind)
    {
        case CPokerCombination::kOnePair:
            return 2;
        case CPokerCombination::kThreeOfAKind:
            return 3;
        case CPokerCombination::kTwoPair:
        case CPokerCombination::kFourOfAKind:
            return 4;
        default:
            return 5;
    }
}

}  // namespace

// The gate for collecting, for enabling buttons and for keeping the panel open. Type 'N' passes
// without a look at the game state; the five other types also need a flag on the client's own
// seat.
bool canArrangeChineseCards(const Poker::gui::CGameDataHelperBase* gameData)
{
    if (gameData == nullptr)
        return false;
    const std::int32_t type = gameData->tableInfo().m_gameType;
    if (type == 'N')
        return true;
    if (type != 'F' && type != 'I' && type != 'L' && type != 'M' && type != 'U')
        return false;
    const Poker::CClientGameStateBase* state = gameData->gameState().get();
    // The index is checked against the seats before it is used: with 6 seats, 5 is the last that
    // passes.
    if (state == nullptr || state->clientIdx >= state->seats.size())
        return false;
    // One of the three bits is enough: 0x00800000 passes, 0x00200000 does not.
    return (state->seats[state->clientIdx].flags & kArrangingSeatFlags) != 0;
}

ITableChineseCombinationsPanel* createTableChineseCombinationsPanel(
    Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData,
    Poker::gui::CTableGraphicsData* drawing, ITableChineseCombinationsPanel::RedrawCards redraw)
{
    return Poker::gui::makePanelForKind<CTableChineseCombinationsPanelImpl, Poker::gui::CWidgetPokerPanel,
                                        Poker::gui::CQuickPokerPanel, ITableChineseCombinationsPanel>(
        owner, gameData, drawing, std::move(redraw));
}

// Both pointers are borrowed and must outlive the panel. Either may be null:
// canArrangeChineseCards tests the game data, unplacedCards and selectNext test the graphics data.
ITableChineseCombinationsPanel::ITableChineseCombinationsPanel(
    const Poker::gui::CGameDataHelperBase* gameData, Poker::gui::CTableGraphicsData* drawing,
    RedrawCards redraw)
    : m_gameDataHelper(gameData), m_graphicsData(drawing), m_redraw(std::move(redraw))
{
}

ITableChineseCombinationsPanel::~ITableChineseCombinationsPanel()
{
    m_btnHide.reset();
    m_combinationButtons.clear();
    m_combinations.clear();
}

// On a phone with orientation 1 this tries "/table_chinese_combinations_panel_vertical_xphone"
// and, if the skin lacks it, gives the same name without "_vertical". That last name is not
// checked, so callers still probe for the nodes below it.
CStringUtf8 ITableChineseCombinationsPanel::skinNode(Poker::gui::CResLoader& loader) const
{
    const CStringUtf8 suffix = Poker::cc::isPhoneIdiom() ? CStringUtf8("_xphone") : CStringUtf8();
    const CStringUtf8 vertical = CStringUtf8(kChinesePanelNode) + "_vertical" + suffix;
    if (m_orientation == 1 && loader.hasNode(vertical))
        return vertical;
    return CStringUtf8(kChinesePanelNode) + suffix;
}

void ITableChineseCombinationsPanel::setupCombinationControls(Poker::gui::IPokerDialog& dialog,
                                                              std::int32_t kind)
{
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    const CStringUtf8 node = skinNode(loader);
    // Relies on the kinds being consecutive numbers from one pair to royal flush.
    for (std::int32_t comb = CPokerCombination::kOnePair; comb <= CPokerCombination::kRoyalFlush; ++comb)
    {
        // For kind 2 the node ends in "/btn-comb[comb=2]" and the text key is
        // "dlg.table.btn-combination-2". Kinds without a node get no button and are later not
        // evaluated either.
        CStringUtf8 path = node + "/btn-comb[comb=";
        path << static_cast<std::uint32_t>(comb);
        path.appendAscii(']');
        if (!loader.hasNode(path))
            continue;
        std::unique_ptr<Poker::scl::IButton> button(
            Poker::scl::IButton::createInstance(kind, this, false, false));
        CStringUtf8 key("dlg.table.btn-combination-");
        key << static_cast<std::uint32_t>(comb);
        loader.applyButtonProperties(form, kFirstButtonId + comb, path, 1, dialog.getString(key), *button,
                                     CStringUtf8(), true);
        Poker::scl::IWindow* window = button->buttonWindow();
        // A kind that already has a button keeps it; a button not moved into the map is destroyed
        // at the end of this pass.
        if (window != nullptr && window->isValid() && m_combinationButtons.count(comb) == 0)
            m_combinationButtons[comb] = std::move(button);
    }
    if (loader.hasNode(node + "/btn-hide"))
        loader.applyButtonProperties(form, kHideButtonId, node + "/btn-hide", 0, CStringUtf8(), *m_btnHide,
                                     dialog.getString("dlg.table-chinese-combinations.btn-hide"), true);
}

// Gives a reference to the live row, not a copy. The static empty vector lets the null case return
// a reference that stays valid.
const std::vector<std::int32_t>& ITableChineseCombinationsPanel::unplacedCards() const
{
    static const std::vector<std::int32_t> kNone;
    return m_graphicsData != nullptr ? m_graphicsData->rows[Poker::gui::CTableGraphicsData::kHandRow] : kNone;
}

void ITableChineseCombinationsPanel::collectCombinations()
{
    if (!canArrangeChineseCards(m_gameDataHelper))
        return;
    m_combinations.clear();
    const std::vector<std::int32_t>& cards = unplacedCards();
    if (cards.size() < 2)
        return;
    // Can be null, since type 'N' passes the gate without a state; the table's own type is used
    // then.
    const Poker::CClientGameStateBase* state = m_gameDataHelper->gameState().get();
    // A mixed table evaluates the game being played.
    const std::int32_t gameType =
        state != nullptr ? state->gameType : m_gameDataHelper->tableInfo().m_gameType;
    try
    {
        for (const auto& button : m_combinationButtons)
        {
            const std::int32_t kind = button.first;
            CHandEvaluator evaluator(gameType, cards, {}, cardsOfKind(kind), 0, 0);
            std::vector<CPokerCombination> found = evaluator.allCombinationsOfKind(kind);
            if (found.empty())
                continue;
            // The strongest hand comes first, so the first click offers the best one; equal hands
            // keep the evaluator's order.
            std::stable_sort(found.begin(), found.end(),
                             [](const CPokerCombination& a, const CPokerCombination& b)
                             { return a.compare(b) > 0; });
            // The -1 means nothing chosen yet, and the first step in selectNext turns it into 0.
            // Kinds with no result get no entry, which is how updateButtons knows to disable them.
            m_combinations[kind] = CEntry{std::move(found), -1};
        }
    }
    catch (const std::exception& error)
    {
        // The server's game state gave more cards than a hand can hold: no combination is offered.
        m_combinations.clear();
        zad::base::guardLogger().log(zad::base::logging::kLevelError,
                                     (std::string("chinese combinations: ") + error.what()).c_str());
    }
}

// With no cards left or no right to arrange, the buttons stay as they are; refreshAfterCaption
// hides the panel in those cases.
void ITableChineseCombinationsPanel::updateButtons()
{
    if (!canArrangeChineseCards(m_gameDataHelper) || unplacedCards().empty())
        return;
    for (const auto& button : m_combinationButtons)
        if (Poker::scl::IWindow* window = button.second->buttonWindow();
            window != nullptr && window->isValid())
            window->setEnabled(m_combinations.count(button.first) != 0);
}

// The panel keeps ownership; null means the skin has no button for this kind.
Poker::scl::IButton* ITableChineseCombinationsPanel::combinationButton(std::int32_t kind) const
{
    const auto found = m_combinationButtons.find(kind);
    return found != m_combinationButtons.end() ? found->second.get() : nullptr;
}

// Reverses the numbering of setupCombinationControls: the button of kind 4 has the id
// kFirstButtonId + 4 and gives 4 again.
void ITableChineseCombinationsPanel::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    if (window == nullptr)
        return;
    const std::int32_t id = window->controlId();
    if (id == kHideButtonId)
        hide();
    else if (id >= kFirstButtonId && id <= kLastButtonId)
        selectNext(id - kFirstButtonId);
}

// Earlier marks are cleared first, so cards of two combinations do not mix.
void ITableChineseCombinationsPanel::selectNext(std::int32_t kind)
{
    if (m_graphicsData == nullptr)
        return;
    m_graphicsData->clearSelectedCards();
    const auto found = m_combinations.find(kind);
    if (found == m_combinations.end() || found->second.combinations.empty())
        return;
    CEntry& entry = found->second;
    ++entry.selected;
    // Wraps around: with 3 combinations, repeated clicks give 0, 1, 2 and then 0 again.
    if (entry.selected < 0 || entry.selected >= static_cast<std::int32_t>(entry.combinations.size()))
        entry.selected = 0;
    // A code of -1 stands for no card and is skipped.
    for (std::int32_t code : entry.combinations[static_cast<std::size_t>(entry.selected)].cards())
        if (code != -1)
            m_graphicsData->selectCard(code);
    if (m_redraw)
        m_redraw();
}

// True means that this call hid the panel. One that is invisible or already hiding is left alone,
// so hide() is not started twice.
bool ITableChineseCombinationsPanel::refreshAfterCaption(bool visible, bool hiding)
{
    updateButtons();
    if (canArrangeChineseCards(m_gameDataHelper) && !unplacedCards().empty())
        return false;
    if (!visible || hiding)
        return false;
    hide();
    return true;
}

}  // namespace Poker::forms

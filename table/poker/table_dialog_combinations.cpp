// The combination texts shown under the seats of the poker window.
#include <algorithm>

#include "base/str_format.h"
#include "gui/poker_dialog.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Builds the combination text of each seat and hands the texts to the drawing data.
// updateCombinationTexts starts from an empty list and mode 0, fills one entry per seat from the
// seat's combination strings, and sets a mode from 1 to 4 for single or high-low, once or run
// twice. A local guard object calls publishCombinationTexts on the way out, whichever return is
// taken, so both members must hold their final values by then.
bool isHighLowGame(std::int32_t type)
{
    return type == 'C' || type == 'E' || type == 'G' || type == 'P' || type == 'T' || type == ']';
}

// A code of -1 marks a card not known; one of them hides the seat's text. A seat without cards
// passes, as there is nothing unknown in it.
bool allCardsKnown(const Poker::CClientSeat& seat)
{
    const std::vector<std::int32_t>& cards = seat.cards.cards();
    return std::none_of(cards.begin(), cards.end(), [](std::int32_t card) { return card == -1; });
}

}  // namespace

void ITableDialog::updateCombinationTexts()
{
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::gui::IPokerDialog* dialog = pokerDialog();
    // Emptied before the early returns, so that leaving early removes the texts of the last
    // update.
    combinationTexts.clear();
    combinationTextMode = 0;
    // The scene draws each seat's text in the bar of the mode; no mode, no bars.
    struct Publish
    {
        ITableDialog& window;
        // The destructor runs at each return below, which is how the empty list reaches the
        // drawing data when there is nothing to show.
        ~Publish() { window.publishCombinationTexts(); }
    } publish{*this};
    if (state == nullptr || dialog == nullptr)
        return;
    // Outside table states 2 and 3 the state's flag is needed, and seats with one card each
    // suppress the texts in spite of either.
    if (state->allInGameSeatsHaveOneCard() ||
        ((state->flags & Poker::CClientGameStateBase::kShowWinChance) == 0 && state->tableState != 2 &&
         state->tableState != 3))
        return;
    const bool highLow = isHighLowGame(state->gameType);
    // One entry per seat, so an index here is a seat number; seats skipped below keep an empty
    // text.
    combinationTexts.resize(state->seats.size());
    for (std::size_t i = 0; i < state->seats.size(); ++i)
    {
        const Poker::CClientSeat& seat = state->seats[i];
        if (!seat.hasPlayer() || (seat.flags & kSeatInHand) == 0 || !allCardsKnown(seat))
            continue;
        if (highLow)
        {
            if (seat.hcnu.empty() || seat.lcnu.empty())
                continue;
            // The run-twice text needs both second results. With one missing, the seat falls back
            // to the plain high-low text.
            if (!seat.hcnl.empty() && !seat.lcnl.empty())
            {
                CStringUtf8 text = dialog->getString("dlg.table.player-high-low-combination-run-it-twice");
                text = zad::base::strFormat(text, seat.hcnu, seat.lcnu, seat.hcnl, seat.lcnl);
                combinationTexts[i] = text;
                combinationTextMode = 4;
            }
            else
            {
                combinationTexts[i] =
                    dialog->getStringWithArgs("dlg.table.player-high-low-combination", seat.hcnu, seat.lcnu);
                combinationTextMode = 2;
            }
        }
        else if (!seat.hcnu.empty())
        {
            if (!seat.hcnl.empty())
            {
                combinationTexts[i] =
                    dialog->getStringWithArgs("dlg.table.player-combination-run-it-twice", seat.hcnu, seat.hcnl);
                combinationTextMode = 3;
            }
            else
            {
                combinationTexts[i] = dialog->getStringWithArg("dlg.table.player-combination", seat.hcnu);
                combinationTextMode = 1;
            }
        }
    }
}

void ITableDialog::publishCombinationTexts()
{
    Poker::gui::CTableGraphicsDataBase* drawing = tableGraphicsData();
    if (drawing == nullptr)
        return;
    // Goes over the drawn seats, not the texts: with 9 seats drawn and 6 texts, seats 6 to 8 are
    // set to an empty string and lose what they showed before.
    for (std::int32_t seat = 0; seat < drawing->seatCount(); ++seat)
    {
        const auto index = static_cast<std::size_t>(seat);
        drawing->setSeatText(Poker::gui::ESeatText::Second, seat,
                             index < combinationTexts.size() ? combinationTexts[index] : CStringUtf8());
    }
    drawing->setSeatMarkCount(combinationTextMode);
    drawing->setSeatMarksEnabled(combinationTextMode != 0);
}

}  // namespace Poker::forms

// Rebuy, add-on, leave and money at the table: when each is allowed, the questions with their
// prices, the warnings of the menu commands and the requests. Every answer checks again: the
// game may have moved on while the box was open.

#include <cstdint>
#include <string>

#include <QPointer>
#include <QString>

#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/player_state.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/window.h"
#include "table/common/seat_money_dialogs.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The tournament player command that leaves the tournament from its table.
constexpr std::uint32_t kLeaveTournamentCommand = 7;
// A box caption longer than this many characters is cut and ends with "...".
constexpr int kCaptionCharacters = 48;

CStringUtf8 utf8Of(const QString& text)
{
    // The temporary from toUtf8() lives until the end of this expression, so the pointer stays
    // valid while the result is built.
    return CStringUtf8(text.toUtf8().constData());
}

// The mnemonic goes first, so its marker does not count towards the length. A caption of 48
// characters stays whole; one of 49 keeps its first 45 and gets the three dots, which makes 48
// again.
CStringUtf8 shortCaption(const CStringUtf8& caption)
{
    const QString text = QString::fromUtf8(Poker::utils::removeMnemonic(caption).c_str());
    // The length is counted on the QString and not on the UTF-8 bytes, so Cyrillic text gets the
    // same room as Latin, and the cut cannot split a UTF-8 sequence.
    if (text.size() <= kCaptionCharacters)
        return utf8Of(text);
    return utf8Of(text.left(kCaptionCharacters - 3) + QLatin1String("..."));
}

// Every "%3" of the text becomes `value`.
CStringUtf8 withThirdArgument(const CStringUtf8& text, const CStringUtf8& value)
{
    std::string out(text.c_str(), text.size());
    const std::string replacement(value.c_str(), value.size());
    // The search goes on behind the inserted value, so a value that itself holds "%3" is not
    // expanded again and the loop ends. With "%3 of %3" and "$5" the first hit is at 0, the search
    // resumes at 2, and the result is "$5 of $5".
    for (std::size_t at = out.find("%3"); at != std::string::npos; at = out.find("%3", at + replacement.size()))
        out.replace(at, 2, replacement);
    return CStringUtf8(out.c_str());
}

}  // namespace

// ---- When each is allowed ----

namespace
{

// The client's seat at this tournament table with a bought-in seat, no SitDown pending and the
// entry's status allowing it (`allowed` reads the status); null otherwise.
const Poker::CClientSeat* tournamentSeatAllowing(
    const Poker::gui::CGameDataHelperBase* helper, Poker::cdm::CClientDataModel* model,
    bool (*allowed)(const Poker::cdm::CPlayerTournamentStatus&))
{
    if (helper == nullptr || model == nullptr || helper->gameState() == nullptr)
        return nullptr;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const Poker::CClientGameStateBase& state = *helper->gameState();
    // Tournament number 0 means that the table belongs to no tournament. The index test must come
    // before seats[clientIdx] is read below; an index past the end means the client has no seat
    // here.
    if (table.m_tour == 0 || state.clientIdx >= state.seats.size())
        return nullptr;
    const std::uint32_t entry = helper->playerEntryIdx();
    if (!allowed(model->tournaments().getPlayerStatus(table.m_tour, entry)))
        return nullptr;
    // The reserved flag marks a seat that is held but not bought in yet. A pending SitDown request
    // is refused as well, because the seat's chips may still change with its answer.
    const Poker::CClientSeat& seat = state.seats[state.clientIdx];
    if ((seat.flags & Poker::CBaseSeat::kReserved) != 0 ||
        model->isTableEntryRequestPending(ITableDialogCommon::kSitDownRequestType, table.m_id, entry))
        return nullptr;
    // The pointer leads into the helper's game state. Callers read it at once and do not keep it,
    // since the state may be replaced later.
    return &seat;
}

}  // namespace

bool ITableDialogCommon::canRebuy() const
{
    // The personal status flag is only the first condition; the chips in play decide after it.
    Poker::cdm::CClientDataModel* model = seatDataModel();
    const Poker::CClientSeat* seat = tournamentSeatAllowing(
        gameData(), model, [](const Poker::cdm::CPlayerTournamentStatus& status) { return status.rebuyAllowedPersonal; });
    if (seat == nullptr)
        return false;
    // Stack and chips in front, saturated: a rebuy is for a short stack only.
    std::int64_t chips = 0;
    // The builtin returns true on overflow, and the sum then counts as the largest value, not as a
    // negative one that would pass for a short stack.
    if (__builtin_add_overflow(static_cast<std::int64_t>(seat->cash), static_cast<std::int64_t>(seat->bet), &chips))
        chips = INT64_MAX;
    // The threshold itself still qualifies: with a threshold of 2000, cash 1500 and bet 500 are
    // allowed, while one more chip is refused. The helper needs no new null test, because a seat
    // was found through it above.
    return chips <= model->tournaments().getTournamentInfo(gameData()->tableInfo().m_tour).m_rebuyHiChipsAmountThreshold;
}

bool ITableDialogCommon::canRebuyDouble() const
{
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    // A double rebuy must first pass every test of the single one, the chip threshold included.
    if (!canRebuy() || helper == nullptr || model == nullptr)
        return false;
    const std::uint32_t tournament = helper->tableInfo().m_tour;
    const Poker::CTournamentInfoEx info = model->tournaments().getTournamentInfo(tournament);
    constexpr std::uint32_t kDoubleRebuyFlag = 0x2000;
    // The tournament has to offer double rebuys through this flag; the player's status alone is
    // not enough.
    if ((info.m_flags & kDoubleRebuyFlag) == 0)
        return false;
    // No limit on the number of rebuys, or two left at least.
    return info.m_numRebuyAllowed == 0 ||
           model->tournaments().getPlayerStatus(tournament, helper->playerEntryIdx()).numberOfRebuyAllowed >= 2;
}

bool ITableDialogCommon::canAddon() const
{
    // Unlike canRebuy(), no chip threshold applies here: a big stack may take the add-on while its
    // period is active.
    const Poker::CClientSeat* seat = tournamentSeatAllowing(
        gameData(), seatDataModel(),
        [](const Poker::cdm::CPlayerTournamentStatus& status) { return status.isAddonPeriodActive; });
    if (seat == nullptr)
        return false;
    // Between hands, or out of the hand being played.
    const std::int32_t tableState = gameData()->gameState()->tableState;
    // States 0 and 3 count as between hands, as they do in applySitOut(). In state 1, for example,
    // a seat with kInHand set has to wait, while a seat that was not dealt in may buy at once.
    return tableState == 0 || tableState == 3 || (seat->flags & Poker::CBaseSeat::kInHand) == 0;
}

// The last step shared by the menu commands and the tournament buttons. It repeats the full check
// at the moment of sending, so callers may come here with an answer to an old question. True means
// that a request went out, not that it was granted.
bool ITableDialogCommon::sendRebuyIfAllowed(std::int32_t kind)
{
    // ITableDialogCommon is not itself a dialog, so the cast goes across to the IPokerDialog part
    // of the same window object; the request needs that part.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (dialog == nullptr || helper == nullptr || model == nullptr)
        return false;
    // Any kind other than the add-on and the double rebuy is judged as a single rebuy.
    const bool allowed = kind == kAddonKind ? canAddon() : kind == kDoubleRebuyKind ? canRebuyDouble() : canRebuy();
    if (!allowed)
        return false;
    // The done flag of this kind is cleared before the request, so a flag left from an earlier
    // purchase is not taken for this one. The flag of the other kind stays as it is.
    if (kind == kAddonKind)
        m_addonDone = false;
    else
        m_rebuyDone = false;
    model->requestRebuy(helper->tableInfo().m_tour, helper->playerEntryIdx(), kind, dialog);
    return true;
}

// ---- The menu commands ----

namespace
{

// The menu's rebuy: the question while allowed (modal), else the warning. The answer checks
// again: the hand went on while the box was open.
template <typename Window>
void askRebuy(Window& window, bool allowed, std::int32_t kind, const CStringUtf8& question, const CStringUtf8& warning)
{
    if (!allowed)
    {
        window.showWarning(window.getString(warning), window.getCaptionText());
        return;
    }
    // The question is modal and events run while it is open, so the window can be destroyed before
    // it returns. The guard then turns null, and nothing of the window may be touched after that.
    const QPointer<QObject> guard = window.object();
    const bool yes = window.askQuestion(window.getString(question), window.getCaptionText());
    if (!yes || guard.isNull())
        return;
    // The `allowed` passed in is out of date by now. If the fresh check refuses, nothing is sent
    // and no second warning appears.
    window.sendRebuyIfAllowed(kind);
}

}  // namespace

template <typename B>
void CTableDialogCommonImpl<B>::rebuy()
{
    // Only text keys are passed; askRebuy() looks up the question or the warning, whichever it
    // shows.
    askRebuy(*this, canRebuy(), kRebuyKind, "confirmation-message.tournament.rebuy",
             "error-message.table.maynot-make-rebuy");
}

template <typename B>
void CTableDialogCommonImpl<B>::rebuyDouble()
{
    // A skin without the 2x texts shows the single-rebuy wording. The kind passed below is still
    // the double one, so the request does not change with the text.
    const CStringUtf8 question = this->hasString("confirmation-message.tournament.rebuy-2x")
                                     ? CStringUtf8("confirmation-message.tournament.rebuy-2x")
                                     : CStringUtf8("confirmation-message.tournament.rebuy");
    const CStringUtf8 warning = this->hasString("error-message.table.maynot-make-rebuy-2x")
                                    ? CStringUtf8("error-message.table.maynot-make-rebuy-2x")
                                    : CStringUtf8("error-message.table.maynot-make-rebuy");
    askRebuy(*this, canRebuyDouble(), kDoubleRebuyKind, question, warning);
}

template <typename B>
void CTableDialogCommonImpl<B>::returnMoney()
{
    if (!canReturnMoney())
    {
        this->showWarning(this->getString("error-message.table.maynot-return-money"), this->getCaptionText());
        return;
    }
    // The flag is set before the dialog is opened, so code that runs during the opening already
    // sees it.
    m_returnCashDialogOpen = true;
    ISeatMoneyDialogs* dialogs = ISeatMoneyDialogs::installed();
    if (dialogs == nullptr || dialogs->openReturnCash(*this, tableKey()) == nullptr)
    {
        // Nothing will close: the next command may try again.
        m_returnCashDialogOpen = false;
        commonLogger().log(zad::base::logging::kLevelError, "returnMoney(): no return-cash dialog");
    }
}

// ---- The tournament buttons ----

template <typename B>
void CTableDialogCommonImpl<B>::onRebuyAddonButton(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (window == nullptr || helper == nullptr || model == nullptr)
        return;
    // Tag and caption are read before any question opens. The button may change or vanish while a
    // box is up, so the press keeps the meaning it had, and `window` is not used after this point.
    const CStringUtf8 tagText = window->tag();
    const std::string tag(tagText.c_str(), tagText.size());
    CStringUtf8 caption;
    window->getText(caption);
    const QPointer<QObject> guard = B::object();
    // A skin that lacks either text asks nothing, and that counts as yes. For "leave" this is the
    // only question, so there the command then goes out at once.
    const bool sure = [&]
    {
        if (!this->hasString("dlg.table.rebuy-or-addon-shure") || !this->hasString("dlg.table.title.rebuy-or-addon-shure"))
            return true;
        return this->askQuestion(this->getString("dlg.table.rebuy-or-addon-shure"),
                                 this->getString("dlg.table.title.rebuy-or-addon-shure"));
    }();
    if (guard.isNull())
        return;
    // A refusal skips the requests but still reaches the refresh at the end.
    if (sure)
    {
        const std::uint32_t tournamentId = helper->tableInfo().m_tour;
        const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
        // The balance is taken in the tournament's own money type, the same one it is formatted
        // with below.
        const std::int64_t balance = model->playerState().getBalance(tournament.m_moneyType);
        // The price question, or the request at once when the skin has no price text.
        auto offer = [&](std::int32_t kind, bool priced, const CStringUtf8& priceText, const char* yesKey,
                         const char* noKey)
        {
            if (!priced)
            {
                sendRebuyIfAllowed(kind);
                return;
            }
            // The price text arrives from the tip row functions; only its "%3" is filled here,
            // with the player's balance.
            const CStringUtf8 text = withThirdArgument(
                priceText,
                Poker::utils::formatAmountInCurrentCurrency(balance, tournament.m_moneyType, true, true, false));
            const CStringUtf8 yes = this->hasString(yesKey) ? this->getString(yesKey) : CStringUtf8();
            const CStringUtf8 no = this->hasString(noKey) ? this->getString(noKey) : CStringUtf8();
            // This call does not wait for the answer. The callback therefore copies `this`, the
            // guard and the kind, while the outer lambda may use references because it runs before
            // this function returns.
            this->askQuestionAsync(
                text, shortCaption(caption),
                [this, guard, kind](std::int32_t answer, bool)
                {
                    // Any answer but the first button changes nothing. The guard is tested before
                    // the first use of `this`, as the window may be gone by then.
                    if (answer != kAnswerFirst || guard.isNull())
                        return;
                    zad::base::callGuarded(commonLogger(), "ITableDialogCommon::sendRebuyIfAllowed",
                                           [&] { sendRebuyIfAllowed(kind); });
                },
                yes, no);
        };
        static const CStringUtf8 kRebuyPrice("confirmation-message.table.make-rebuy.price");
        static const CStringUtf8 kAddonPrice("confirmation-message.table.make-addon.price");
        if (tag == "rebuy" || tag == "rebuy2x")
        {
            const bool twice = tag == "rebuy2x";
            const bool priced = this->hasString(kRebuyPrice);
            // The count goes into the tip row, so the "rebuy2x" text is made for two rebuys and
            // the request sent later has the matching kind.
            const CStringUtf8 price =
                priced ? Poker::utils::rebuyTipRow(tournament, kRebuyPrice, *this, twice ? 2 : 1) : CStringUtf8();
            offer(twice ? kDoubleRebuyKind : kRebuyKind, priced, price, "confirmation-message.table.make-rebuy.yes",
                  "confirmation-message.table.make-rebuy.no");
        }
        else if (tag == "addon")
        {
            const bool priced = this->hasString(kAddonPrice);
            const CStringUtf8 price =
                priced ? Poker::utils::addonTipRow(tournament, kAddonPrice, *this) : CStringUtf8();
            offer(kAddonKind, priced, price, "confirmation-message.table.make-addon.yes",
                  "confirmation-message.table.make-addon.no");
        }
        else if (tag == "leave")
        {
            // Leaving drops both done flags and sends the command directly, with no price question
            // and none of the canRebuy() or canAddon() checks.
            m_rebuyDone = false;
            m_addonDone = false;
            model->requestTournamentPlayerCommand(tournamentId, helper->playerEntryIdx(), kLeaveTournamentCommand,
                                                  static_cast<Poker::gui::IPokerDialog*>(this));
        }
    }
    // The guard is tested again because the steps above may have ended the window. The clock also
    // expires after a "no", and it does not wait for the answer to a price question.
    if (!guard.isNull())
        this->expireRefreshClock();
}

// These template members are defined in this source file, so other files can link to them only
// through the explicit instantiations here. A member added above needs its own row.
#define ZAD_TABLE_COMMON_COMMANDS_REBUY(B)                                              \
    template void CTableDialogCommonImpl<B>::rebuy();                                   \
    template void CTableDialogCommonImpl<B>::rebuyDouble();                             \
    template void CTableDialogCommonImpl<B>::returnMoney();                             \
    template void CTableDialogCommonImpl<B>::onRebuyAddonButton(Poker::scl::IButton*);

// One use for each base class that the table window is built on; a new base needs another.
ZAD_TABLE_COMMON_COMMANDS_REBUY(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_COMMANDS_REBUY(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_COMMANDS_REBUY

}  // namespace Poker::forms

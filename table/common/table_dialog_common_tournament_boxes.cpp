// The prize and tournament boxes of a table window: the bounty won, the pocket-cards prizes, the
// end of the player's tournament, a shoot-out round won and the re-entry question.

#include <cstdint>
#include <limits>
#include <memory>

#include <QPointer>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "services/settings.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Turns prize and tournament events into message boxes over the table window. End-of-tournament
// texts wait in m_sharePrizeText or m_noSharePrizeText until a show method uses them up and
// empties the member. The end box and the shoot-out box both pass through clearForPrizeBox first
// and keep m_prizeBoxShown raised until their callbacks lower it. Once an end box is up,
// offerReentry may queue askReentry. Closing or showing a box can end the window itself, so a
// QPointer or the shared alive flag is tested before members are touched again.
constexpr const char* kBountySettingsKey = "BountyMsgBox";
// The table's flag that keeps players' ids out of the pocket-cards prize box.
constexpr std::uint32_t kNoPrizeNamesFlag = 0x40;

// Narrows a [first, last) range from both ends. Both loops stop at first == last, so text made
// only of blanks gives an empty string. "\t 42 \n" ends with first = 2 and last = 4 and gives
// "42".
CStringUtf8 trimmed(const CStringUtf8& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    const char* data = text.c_str();
    // Six fixed ASCII characters are compared, not a locale's idea of space, so no byte of a
    // multi-byte UTF-8 character can match and be cut off.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (first < last && blank(data[first])) ++first;
    while (last > first && blank(data[last - 1])) --last;
    // The std::string supplies the terminating zero that a slice of the original buffer lacks.
    return CStringUtf8(std::string(data + first, last - first).c_str());
}

// A decimal number without sign that fits `limit`; false for anything else.
bool parseDecimal(const CStringUtf8& text, std::uint64_t limit, std::uint64_t& out)
{
    // Needs its own test: the loop would not run for empty text and the result would be a valid 0.
    if (text.empty())
        return false;
    std::uint64_t value = 0;
    for (const char c : std::string(text.c_str(), text.size()))
    {
        if (c < '0' || c > '9')
            return false;
        // The limit is tested after every digit, so value is at most limit before it is
        // multiplied, and the 31 and 32 bit limits used here cannot overflow 64 bits. With limit
        // 2147483647, "2147483648" passes nine digits as 214748364 and fails on the tenth.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return false;
    }
    // Written only on success, so after a failure the caller still has its own starting value.
    out = value;
    return true;
}

}  // namespace

// Data that reads as a number is counted: "3" picks the plural form for 3 in the given language
// and is formatted as an integer. Other data is placed in a general template as text.
CStringUtf8 pocketCardsPrizeArgument(const Poker::gui::CSkinLS& skin, const CStringUtf8& language,
                                     const CStringUtf8& data)
{
    std::uint64_t count = 0;
    if (parseDecimal(data, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()), count))
    {
        // Loses nothing, because parseDecimal has already refused values above the int32 maximum.
        const auto n = static_cast<std::int32_t>(count);
        return zad::base::strFormat(
            skin.getString(Poker::utils::pluralEnding("common-string.number-of-additional-keys", language, n)), n);
    }
    // Signed numbers such as "-1" and numbers above 2147483647 end up here too, and are shown as
    // they were written.
    return zad::base::strFormat(skin.getString("common-string.pocket-cards-combination-prize.keys"), data);
}

template <typename B>
void CTableDialogCommonImpl<B>::showBountyMessage(const CStringUtf8& text)
{
    {
        // The player switched the box off for every table.
        const Poker::cc::CSettings settings;
        // A missing setting counts as false, so the box appears until the key is set. The
        // enclosing block also ends the life of the settings object before the box is shown.
        if (settings.getBool(kBountySettingsKey, false))
            return;
    }
    CTableMessageBox box;
    box.skinNode = "/bounty-msgbox";
    box.text = text;
    box.text.append("\n");
    box.caption = windowCaptionText();
    // Must stay the key that is read at the top of this method, or a choice made in the box would
    // not be noticed the next time.
    box.settingsKey = kBountySettingsKey;
    box.checkBoxText = this->getString("dlg.bounty-messagebox.dont-show");
    showTableMessageBox(*this, box);
}

// The skin decides the look: with the given node the box is built from it, without it the form's
// plain information box shows the same text and caption. Either way the callback is empty, and
// m_prizeBoxShown is not involved.
template <typename B>
void CTableDialogCommonImpl<B>::showPrizeBox(const char* node, const CStringUtf8& text, const CStringUtf8& caption)
{
    if (this->getResLoader().hasNode(node))
    {
        CTableMessageBox box;
        box.skinNode = node;
        box.text = text;
        box.caption = caption;
        showTableMessageBoxAsync(*this, box, {});
        return;
    }
    static_cast<Poker::scl::IForm*>(this)->showInformationAsync(text, caption, {});
}

// Outside tournaments the data is a count or a ready text. In a tournament it may be a player's
// id, which is replaced by the displayed name when that player has a seat in the drawn state:
// "1234" becomes the name found, or stays "1234" if there is none.
template <typename B>
void CTableDialogCommonImpl<B>::showPocketCardsPrize(const CStringUtf8& data, bool tournament)
{
    CStringUtf8 argument = trimmed(data);
    if (argument.empty())
        return;
    const Poker::gui::IPokerDialog& skin = *this;
    if (!tournament)
    {
        const CStringUtf8 text = zad::base::strFormat(
            this->getString("common-string.pocket-cards-combination-prize.text"),
            pocketCardsPrizeArgument(skin, Poker::gui::currentLanguageTag(), argument));
        showPrizeBox("/pocket_cards_prize_msgbox", text,
                     this->getString("common-string.pocket-cards-combination-prize.caption"));
        return;
    }
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    std::uint64_t playerId = 0;
    // The id is looked up only with game data present, the flag clear and a nonzero 32 bit number.
    // In all other cases the argument goes into the box as delivered.
    if (helper != nullptr && (helper->tableInfo().m_flags & kNoPrizeNamesFlag) == 0 &&
        parseDecimal(argument, std::numeric_limits<std::uint32_t>::max(), playerId) && playerId != 0)
    {
        const Poker::CClientGameStateBase* drawn = this->drawnState();
        const std::uint32_t seat =
            drawn != nullptr ? drawn->seatIndexOfPlayer(static_cast<std::uint32_t>(playerId)) : kNoSeat;
        // The range test protects the indexing below for a player without a seat, and the null
        // test has to come before it.
        if (drawn != nullptr && seat < drawn->seats.size())
        {
            const CStringUtf8 name =
                Poker::utils::displayedPlayerName(drawn->seats[seat].nk, drawn->seats[seat].dn);
            // A seat with an empty name must not blank out the argument.
            if (!name.empty())
                argument = name;
        }
    }
    showPrizeBox("/tournament_pocket_cards_prize_msgbox",
                 zad::base::strFormat(this->getString("common-string.tournament-pocket-cards-combination-prize.text"),
                                      argument),
                 this->getString("common-string.tournament-pocket-cards-combination-prize.caption"));
}

template <typename B>
bool CTableDialogCommonImpl<B>::clearForPrizeBox()
{
    // Stopped before anything else, so that this timer does not run out while the prize box is up.
    this->stopTableTimer(kTableClosedTimer);
    updateLevelLabels();
    // Taken before the boxes are closed, since that can destroy the window. On a false result the
    // caller must return without touching a member.
    const QPointer<QObject> guard = B::object();
    static_cast<Poker::scl::IForm*>(this)->closeMessageBoxes();
    return !guard.isNull();
}

// The parameter refers to one of the two stored texts, and emptying it is what makes the text
// single use. With an empty text the test stops before clearForPrizeBox, so neither the timer nor
// open boxes are disturbed.
template <typename B>
void CTableDialogCommonImpl<B>::showTournamentEndBox(CStringUtf8& text)
{
    // A text used once: a second call without a new one shows nothing.
    if (text.empty() || !clearForPrizeBox())
        return;
    m_prizeBoxShown = true;
    // Read now and captured by value, so the callback acts on the tournament as it was when the
    // box opened.
    const bool special = isSpecialTournament();
    CTableMessageBox box;
    box.skinNode = Poker::cc::isPhoneIdiom() ? "/tourskinmsgbox_xphone" : "/tourskinmsgbox";
    box.caption = this->getString("dlg.tourskinmsgbox.caption");
    box.text = text;
    box.noActivate = true;
    const QPointer<QObject> guard = B::object();
    // Emptied before the box is shown: a nested call then finds nothing to show, and the member is
    // not written after the window may have gone.
    text = CStringUtf8();
    showTableMessageBoxAsync(*this, box,
                             [this, guard, special](std::int32_t, bool)
                             {
                                 // The box can outlive the window, so the guard comes before any
                                 // use of this.
                                 if (guard.isNull())
                                     return;
                                 // Dismissing the box closes the table for a special tournament
                                 // only; otherwise this callback just lowers the flag.
                                 if (special)
                                     this->postClose(-1);
                                 m_prizeBoxShown = false;
                             });
    if (guard.isNull())
        return;
    // Runs when the show call returns, not from the callback, so it does not depend on the player
    // dismissing the box.
    offerReentry();
}

// Unlike the Ex variant, this one does not ask holdsTournamentMessage and so cannot be put off by
// the window.
template <typename B>
void CTableDialogCommonImpl<B>::showTournamentSkinMessage()
{
    showTournamentEndBox(m_noSharePrizeText);
}

template <typename B>
void CTableDialogCommonImpl<B>::showTournamentSkinMessageEx()
{
    // Shown once the window lets it go (it calls this again).
    if (holdsTournamentMessage())
        return;
    // While the message is held the text stays in its member, so the later call still finds it.
    showTournamentEndBox(m_sharePrizeText);
}

// Differs from the end box in three ways: its words come from the skin, dismissing it always posts
// a close, and no re-entry is offered. Nothing follows the show call, so no guard test is needed
// after it.
template <typename B>
void CTableDialogCommonImpl<B>::showShootoutRoundWinner(const CStringUtf8& text)
{
    (void)text;
    if (!clearForPrizeBox())
        return;
    m_prizeBoxShown = true;
    CTableMessageBox box;
    box.skinNode = Poker::cc::isPhoneIdiom() ? "/tourskinmsgbox_xphone" : "/tourskinmsgbox";
    box.caption = this->getString("dlg.tour.shootout.round-winner.caption");
    box.text = this->getString("dlg.tour.shootout.round-winner");
    box.noActivate = true;
    const QPointer<QObject> guard = B::object();
    showTableMessageBoxAsync(*this, box,
                             [this, guard](std::int32_t, bool)
                             {
                                 if (guard.isNull())
                                     return;
                                 this->postClose(-1);
                                 m_prizeBoxShown = false;
                             });
}

template <typename B>
void CTableDialogCommonImpl<B>::offerReentry()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // A zero m_tour means there is no tournament to re-enter, and m_reentryAsked keeps a second
    // question from being queued beside the first.
    if (helper == nullptr || model == nullptr || helper->tableInfo().m_tour == 0 || m_reentryAsked)
        return;
    const Poker::cdm::CPlayerTournamentStatus status =
        model->tournaments().getPlayerStatus(helper->tableInfo().m_tour, helper->playerEntryIdx());
    // Both are required: the re-entry period must be running and this player must be allowed to
    // use it.
    if (!status.isReEntryPeriodActive || !status.reEntryAllowedPersonal)
        return;
    // Raised before the call is queued, so another offer made before askReentry runs is dropped.
    // The deferral lets the current handler finish before the blocking question starts.
    m_reentryAsked = true;
    this->postDeferredCall(
        [this] { zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::askReentry", [this] { askReentry(); }); },
        true);
}

template <typename B>
void CTableDialogCommonImpl<B>::askReentry()
{
    // The question runs its own event loop: the table may close, or the window go, meanwhile.
    const std::shared_ptr<bool> alive = m_antiBotAlive.flag;
    m_reentryAsked = true;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    form->bringToFront(true);
    const bool yes = form->askQuestion(this->getString("confirmation-message.tournament.reentry"),
                                       this->getString("dlg.messagebox-caption.reentry"));
    if (!*alive)
        return;
    if (yes)
    {
        // Joining can end the window as well, hence the second test of the flag after it.
        joinGame();
        if (!*alive)
            return;
    }
    // Lowered whatever the answer was, so a later end of tournament can offer re-entry again.
    m_reentryAsked = false;
    if (m_closedDuringReentry)
    {
        // A close that arrived during the question is replayed here. Both flags are down before
        // onTableClosed runs, so it sees no question pending and the replay happens once.
        m_closedDuringReentry = false;
        onTableClosed();
    }
}

// Stores first and then tries to show. If the window holds the message, the text waits, and a
// newer delivery replaces it.
void ITableDialogCommon::deliverTournamentMessage(const CStringUtf8& text)
{
    m_sharePrizeText = text;
    showTournamentSkinMessageEx();
}

void ITableDialogCommon::deliverTournamentMessageNow(const CStringUtf8& text)
{
    m_noSharePrizeText = text;
    showTournamentSkinMessage();
}

// The method templates are defined in this source file, so they must be instantiated explicitly
// for each dialog base. A method added above needs a line here, or callers elsewhere will not
// link.
#define ZAD_TABLE_COMMON_TOURNAMENT_BOXES(B)                                                            \
    template void CTableDialogCommonImpl<B>::showBountyMessage(const CStringUtf8&);                     \
    template void CTableDialogCommonImpl<B>::showPrizeBox(const char*, const CStringUtf8&, const CStringUtf8&); \
    template void CTableDialogCommonImpl<B>::showPocketCardsPrize(const CStringUtf8&, bool);            \
    template bool CTableDialogCommonImpl<B>::clearForPrizeBox();                                        \
    template void CTableDialogCommonImpl<B>::showTournamentEndBox(CStringUtf8&);                        \
    template void CTableDialogCommonImpl<B>::showTournamentSkinMessage();                               \
    template void CTableDialogCommonImpl<B>::showTournamentSkinMessageEx();                             \
    template void CTableDialogCommonImpl<B>::showShootoutRoundWinner(const CStringUtf8&);               \
    template void CTableDialogCommonImpl<B>::offerReentry();                                            \
    template void CTableDialogCommonImpl<B>::askReentry();
ZAD_TABLE_COMMON_TOURNAMENT_BOXES(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_TOURNAMENT_BOXES(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_TOURNAMENT_BOXES

}  // namespace Poker::forms

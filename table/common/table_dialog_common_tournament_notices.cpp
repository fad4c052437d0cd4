// Tournament notices at the table: a new level's blinds, rebuy and add-on results, the end of the
// player's tournament, Spin&Go registrations and the automatic rebuy and add-on boxes.

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "app/core_app_manager.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
namespace nt = Poker::cdm;

namespace
{

// Handles the tournament notifications of a table window and turns them into notices, flags and
// check box states. A level change is compared with the level remembered in the game data helper,
// and only a rise starts the notice. Rebuy and add-on results may set m_rebuyDone and m_addonDone,
// while end-of-tournament texts are stored for the show methods that use them up. A Spin&Go reply
// is reported and followed by requests for fresh lists. Automatic rebuy notifications count only
// if this window asked for them, and they end by enabling the boxes again.
constexpr std::uint32_t kSpinRegistrationReplyType = 365;
// A registration names a handful of tournaments; lobby information is asked for this many at most.
constexpr std::size_t kMaxSpinLobbyRequests = 64;
// The failure and success keys further down begin with this same string but are written out in
// full, so a change here does not reach them.
constexpr const char* kSpinCaption = "dlg.mainlobby.msg-spin-and-go-registration";

// The view borrows the text's buffer, so it must not outlive the string. The fill helpers use it
// only during one substitution call.
std::string_view tournamentNoticesViewOf(const CStringUtf8& text)
{
    return std::string_view(text.c_str(), text.size());
}

// Arguments go in by position, a as %1 and b as %2. They may be temporaries, since the views are
// finished with before the caller's expression ends.
CStringUtf8 fill2(const CStringUtf8& format, const CStringUtf8& a, const CStringUtf8& b)
{
    const std::string_view args[] = {tournamentNoticesViewOf(a), tournamentNoticesViewOf(b)};
    // The count has to match the length of the array above.
    return zad::base::substituteArgs(format, args, 2);
}

CStringUtf8 fill3(const CStringUtf8& format, const CStringUtf8& a, const CStringUtf8& b, const CStringUtf8& c)
{
    const std::string_view args[] = {tournamentNoticesViewOf(a), tournamentNoticesViewOf(b), tournamentNoticesViewOf(c)};
    return zad::base::substituteArgs(format, args, 3);
}

// Keeps the formatting options in one place, so blinds, antes and unit costs in a notice are all
// written alike.
CStringUtf8 tournamentNoticesChips(std::int64_t amount)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, 'T', true, true, false);
}

}  // namespace

// Builds the notice from the inside out: amounts, then the stakes text, then the sentence around
// it. With first 100, second 200 and ante 25 in game type 'R', the three amounts fill the blinds
// format, the "stakes" label goes in front, and the result becomes the argument of the "raised"
// sentence.
CStringUtf8 levelRaisedNotice(const Poker::gui::CSkinLS& skin, std::int32_t gameType, std::int32_t anteType,
                              const CLevelStakes& stakes)
{
    const CStringUtf8 first = tournamentNoticesChips(stakes.first);
    // These games have a single unit cost, so stakes.second is not used on this path.
    if (isChineseGameType(gameType))
    {
        CStringUtf8 unitCost = zad::base::strFormat(skin.getString("common-string.table-stakes-chinese-fmt-ext"), first);
        // The cost already formatted becomes the first argument of a wider format that adds the
        // ante; without an ante it stays as it is.
        if (stakes.ante > 0)
            unitCost = fill2(skin.getString("common-string.tournament.unit-cost-ante-fmt"), unitCost, tournamentNoticesChips(stakes.ante));
        return zad::base::strFormat(skin.getString("dlg.table.info.tourn-unit-cost-raised"), unitCost);
    }
    const CStringUtf8 second = tournamentNoticesChips(stakes.second);
    // The ante is tested before the game type, so the 'K' format is used only when the ante is
    // zero or less.
    const CStringUtf8 text =
        stakes.ante > 0
            ? fill3(skin.getString("common-string.tournament.blinds-fmt"), first, second, tournamentNoticesChips(stakes.ante))
            : fill2(skin.getString(gameType == 'K' ? "common-string.table-stakes-ante-only-fmt"
                                                   : "common-string.table-stakes-fmt"),
                    first, second);
    // Only the word in front depends on this, not the format chosen above. 'D' is compared with
    // the ante type, the four other letters with the game type.
    const bool stakesLabel =
        anteType == 'D' || gameType == 'K' || gameType == 'R' || gameType == 'S' || gameType == 'T';
    const CStringUtf8 label =
        skin.getString(stakesLabel ? "common-string.tournament.stakes" : "common-string.tournament.blinds");
    // Label and amounts are joined first because the sentence takes them as one argument.
    return zad::base::strFormat(skin.getString("dlg.table.info.tourn-blinds-raised"), fill2("%1 %2", label, text));
}

// The notification serves only as a signal: the new level and its stakes are read from the model's
// tournament cache.
template <typename B>
void CTableDialogCommonImpl<B>::onTournamentLevelChanged(const Poker::cdm::CNotification& notification)
{
    (void)notification;
    // Done before the checks, so the labels are refreshed even when no notice can follow.
    updateLevelLabels();
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr || helper->tableInfo().m_tour == 0)
        return;
    const Poker::cdm::CTournamentStateBlock block = model->tournaments().getTournamentStateBlock(helper->tableInfo().m_tour);
    // Must be read before setCurrentLevel replaces it. A stored 3 with a new level 4 gives a
    // notice; a stored -1, or 5 followed by 1, gives none.
    const std::int32_t last = helper->currentLevel();
    // The first level seen is only recorded; a lower one (a reset) too.
    if (last >= 0 && last < block.level)
    {
        const Poker::gui::IPokerDialog& skin = *this;
        // The stakes are filled by position, so blind, big blind and ante must keep the order
        // first, second, ante.
        startLevelNoticeTimer(levelRaisedNotice(skin, helper->gameParameters().gameType(),
                                                helper->tableInfo().m_gameAnteType,
                                                CLevelStakes{block.currentBlind, block.currentBigBlind, block.currentAnte}));
    }
    // Recorded on every path that gets this far, so a repeated notification for the same level is
    // not announced twice.
    helper->setCurrentLevel(block.level);
}

template <typename B>
CStringUtf8 CTableDialogCommonImpl<B>::windowCaptionText() const
{
    CStringUtf8 caption;
    // An invalid window is not asked for its text, and callers then get an empty caption.
    if (const auto* window = static_cast<const Poker::scl::IWindow*>(this); window->isValid())
        window->getText(caption);
    return caption;
}

// The kind (rebuy, double rebuy or add-on) comes from the integer parameter and the outcome from
// the notification type; the two are tested separately.
template <typename B>
void CTableDialogCommonImpl<B>::onRebuyNotification(const Poker::cdm::CNotification& notification)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = helper != nullptr ? helper->gameState().get() : nullptr;
    // Without a game state or a seat of the player's own the result is dropped before the window
    // is raised.
    if (state == nullptr || state->clientIdx == kNoSeat)
        return;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    // Taken before the first call that can run events, because the flags below may be written only
    // if the window is still there.
    const QPointer<QObject> guard = B::object();
    form->bringToFront(true);
    const std::int32_t kind = notification.intParam();
    const std::int32_t type = notification.type();
    // The server's words on the result; an answer without any (a rebuy done) has nothing to tell
    // the player, who sees the chips arrive: no empty box.
    const auto informed = [&]
    {
        if (!notification.tag().empty())
            form->showInformation(notification.tag(), windowCaptionText());
        // Tells whether the window survived, not whether a box was shown; with an empty tag it is
        // normally true.
        return !guard.isNull();
    };
    if (kind == kRebuyKind || kind == kDoubleRebuyKind)
    {
        // informed() has to stay on the left: the server's text is then shown for every outcome,
        // while the flag needs both a living window and a success.
        if (informed() && type == nt::NTRebuySucceeded)
            m_rebuyDone = true;
        return;
    }
    if (kind != kAddonKind)
        return;
    // This type leads to the add-on question instead of the server's text and leaves m_addonDone
    // as it was. Every other type falls through to the lines below, where the outcome is not
    // tested again.
    if (type == nt::NTRebuyRefused)
    {
        if (ITableForms* forms = ITableForms::installed())
            forms->showAddonQuestion(*this, helper->tableInfo().m_tour, helper->playerEntryIdx());
        return;
    }
    // A refused add-on counts as decided too: the button does not offer it again.
    if (informed())
        m_addonDone = true;
}

// Chooses between the two stored texts. One with a prize goes through the Ex method and may be
// held back by the window; one without is shown at once.
template <typename B>
void CTableDialogCommonImpl<B>::onPlayerEndTournament(const Poker::cdm::CNotification& notification)
{
    const CStringUtf8 text = notification.param("text");
    // Only the value 1 counts as a prize; any other value takes the path below.
    if (notification.intValue("withPrize") == 1)
    {
        m_sharePrizeText = text;
        showTournamentSkinMessageEx();
        return;
    }
    m_noSharePrizeText = text;
    showTournamentSkinMessage();
}

template <typename B>
void CTableDialogCommonImpl<B>::onSpinRegistrationReply(const Poker::cdm::CNotification& reply)
{
    const Poker::CMessage* message = reply.message();
    // The type is checked before any field is read, since the fields below belong to this reply
    // only.
    if (message == nullptr || message->type() != kSpinRegistrationReplyType)
        return;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    const CStringUtf8 caption = this->getString(kSpinCaption);
    if (!messageBoolField(*message, "success"))
    {
        // On a refusal the server's own text is shown and nothing is requested.
        form->showError(message->holderAs<Poker::CVHolder<CStringUtf8>>("text").value(), caption);
        return;
    }
    using IdList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
    // A reference into the reply, so it is valid only while the message lives, which covers this
    // handler.
    const std::vector<unsigned int>& ids = message->holderAs<IdList>("tournamentIdxs").values();
    Poker::cc::CCoreAppManager* app = this->appManager();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // The cast comes before the conversion to void*, because with several base classes the address
    // of the IPokerDialog part can differ from this.
    void* const self = static_cast<Poker::gui::IPokerDialog*>(this);
    // The cap limits the requests, not the number reported: with 70 ids, 64 tournaments are asked
    // for and the box still says 70.
    if (app != nullptr)
        for (std::size_t i = 0; i < ids.size() && i < kMaxSpinLobbyRequests; ++i)
            app->requestTournamentLobbyInfo(ids[i], self);
    // A reply marked successful that names no tournament is reported as a failure to register.
    if (ids.empty())
        form->showWarningAsync(this->getString("dlg.mainlobby.msg-spin-and-go-registration.failure"), caption, {});
    else
        form->showInformationAsync(zad::base::strFormat(this->getString("dlg.mainlobby.msg-spin-and-go-registration.success"),
                                                        static_cast<unsigned>(ids.size())),
                                   caption, {});
    // Both lists are requested even when no id came back.
    if (model != nullptr)
    {
        // These answers are meant for the main dialog, not for this table, so it is passed as the
        // requester; without an app manager it is null.
        void* const lobby = app != nullptr ? static_cast<void*>(app->mainDialog()) : nullptr;
        model->requestTournamentsList(-1, lobby);
        model->requestPlayerTournaments(model->currentPlayerId(), lobby);
    }
}

template <typename B>
void CTableDialogCommonImpl<B>::enableAutoRebuyBoxes()
{
    // A table may lack some of these boxes, so each one is tested on its own and a missing one
    // does not stop the others.
    for (Poker::scl::ICheckBox* box : {m_chkAutoRebuy.get(), m_chkAutoRebuy2x.get(), m_chkAutoAddon.get()})
        if (Poker::scl::IWindow* window = windowOf(box); window != nullptr && window->isValid())
            window->setEnabled(true);
}

template <typename B>
void CTableDialogCommonImpl<B>::onAutoRebuyState(const Poker::cdm::CNotification& notification)
{
    // Compared as an IPokerDialog pointer, the same form in which this window passes itself with
    // its requests. Notifications for another requester change nothing here.
    if (notification.requester() != static_cast<Poker::gui::IPokerDialog*>(this))
        return;
    // Skips a box that is not live, so the cases below need no tests of their own.
    const auto tick = [](Poker::scl::ICheckBox* box, bool checked)
    {
        if (isLive(box))
            box->setChecked(checked, false);
    };
    // Each code changes one box and leaves the other two alone: 1 clears and 3 sets
    // m_chkAutoRebuy, 2 clears m_chkAutoRebuy2x, 4 clears and 5 sets m_chkAutoAddon.
    switch (notification.intParam())
    {
        case 1:
            tick(m_chkAutoRebuy.get(), false);
            break;
        case 2:
            tick(m_chkAutoRebuy2x.get(), false);
            break;
        case 3:
            tick(m_chkAutoRebuy.get(), true);
            break;
        case 4:
            tick(m_chkAutoAddon.get(), false);
            break;
        case 5:
            tick(m_chkAutoAddon.get(), true);
            break;
        default:
            break;
    }
    // Reached for unknown codes too, so the boxes become usable again whatever the notification
    // said.
    enableAutoRebuyBoxes();
}

template <typename B>
void CTableDialogCommonImpl<B>::onAutoRebuyReply(const Poker::cdm::CNotification& notification)
{
    if (notification.requester() != static_cast<Poker::gui::IPokerDialog*>(this))
        return;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // Code 6 alone asks for the player's tournament status again, naming this window as the
    // requester so the answer can be matched to it.
    if (notification.intParam() == 6 && helper != nullptr && model != nullptr)
        model->requestPlayerInTournamentStatus(helper->tableInfo().m_tour, helper->playerEntryIdx(),
                                               static_cast<Poker::gui::IPokerDialog*>(this));
    // Not tied to the request above: the boxes are enabled even if the game data or the model is
    // missing.
    enableAutoRebuyBoxes();
}

// Instantiates the templates defined in this file for a given dialog base. windowCaptionText is
// listed as well because the bounty box, in another source file, calls it.
#define ZAD_TABLE_COMMON_TOURNAMENT_NOTICES(B)                                                       \
    template void CTableDialogCommonImpl<B>::onTournamentLevelChanged(const Poker::cdm::CNotification&); \
    template CStringUtf8 CTableDialogCommonImpl<B>::windowCaptionText() const;                       \
    template void CTableDialogCommonImpl<B>::onRebuyNotification(const Poker::cdm::CNotification&);  \
    template void CTableDialogCommonImpl<B>::onPlayerEndTournament(const Poker::cdm::CNotification&); \
    template void CTableDialogCommonImpl<B>::onSpinRegistrationReply(const Poker::cdm::CNotification&); \
    template void CTableDialogCommonImpl<B>::enableAutoRebuyBoxes();                                 \
    template void CTableDialogCommonImpl<B>::onAutoRebuyState(const Poker::cdm::CNotification&);     \
    template void CTableDialogCommonImpl<B>::onAutoRebuyReply(const Poker::cdm::CNotification&);
// Both the widget and the Quick dialog need the full set, so the macro is applied once for each.
ZAD_TABLE_COMMON_TOURNAMENT_NOTICES(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_TOURNAMENT_NOTICES(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_TOURNAMENT_NOTICES

}  // namespace Poker::forms

// The common table commands: the check boxes the common logic owns, the tournament's automatic
// rebuy and add-on, prize sharing, joining the tournament, blocking a player's chat, the
// statistics page and the disband question of a club table.

#include <cstdint>

#include <QPointer>

#include "app/core_app_manager.h"
#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/clubs_cache.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/club_info.h"
#include "protocol/records/table_info.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Control ids of the check boxes, matched in onCheckBox. A box with another id is ignored there.
enum CheckBoxId : std::int32_t
{
    kSitOutBox = 11602,
    kSitOutNextBigBlindBox = 11725,
    kDealerChatBox = 11631,
    kAutoRebuyBox = 11660,
    kAutoRebuy2xBox = 11661,
    kAutoAddonBox = 11662,
    kSoundBox = 11681,
    kSharePrizeBox = 11711,
};

// Tournament player commands of the automatic rebuy and add-on boxes.
constexpr std::uint32_t kAutoRebuyOn = 1;
constexpr std::uint32_t kAutoRebuy2xOn = 2;
// One "off" command serves both rebuy boxes, while the add-on has its own, so switching off a
// rebuy does not touch the add-on.
constexpr std::uint32_t kAutoRebuyOff = 3;
constexpr std::uint32_t kAutoAddonOn = 4;
constexpr std::uint32_t kAutoAddonOff = 5;
// Player game commands of the prize-sharing box.
constexpr std::int32_t kSharePrizeOn = 15;
// These two go to requestPlayerGameCommand, not to the tournament command, so their numbers belong
// to a separate set from the five above.
constexpr std::int32_t kSharePrizeOff = 16;

// A box that is missing or no longer alive counts as not ticked, so callers need no test of their
// own.
bool ticked(Poker::scl::ICheckBox* box)
{
    return ITableDialogCommon::isLive(box) && box->isChecked();
}

}  // namespace

// Routes a click by the control id of the box. Apart from the sound box, the handlers read the
// state of their box themselves or pass the box on.
template <typename B>
void CTableDialogCommonImpl<B>::onCheckBox(Poker::scl::ICheckBox* box)
{
    Poker::scl::IWindow* window = windowOf(box);
    if (window == nullptr)
        return;
    switch (window->controlId())
    {
    // Both sit-out boxes share a handler, which receives the box and can tell them apart by it.
    case kSitOutBox:
    case kSitOutNextBigBlindBox:
        onCheckBoxClicked(box);
        break;
    case kDealerChatBox:
        toggleDealerChat();
        break;
    case kAutoRebuyBox:
        onAutoRebuyChecked();
        break;
    case kAutoRebuy2xBox:
        onAutoRebuy2xChecked();
        break;
    case kAutoAddonBox:
        onAutoAddonChecked();
        break;
    case kSoundBox:
    {
        // The opposite of the window's own option, whatever the box shows.
        const bool sound = !this->getSound();
        // The new value is worked out once, before either write, so the stored setting and the
        // live options agree: with sound on, both receive false.
        Poker::cc::CSettings().setBool("Sound", sound);
        this->masterOptions().setSound(sound);
        break;
    }
    case kSharePrizeBox:
        onSharePrizeChecked();
        break;
    default:
        break;
    }
}

namespace
{

// The command of an automatic-rebuy box; the three boxes wait for the server's answer.
template <typename Window>
void sendAutoRebuyCommand(Window& window, std::uint32_t command)
{
    // Naming the base class in the call binds it to that class's own version, with no virtual
    // dispatch.
    const Poker::gui::CGameDataHelperBase* helper = window.Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = window.Poker::gui::IPokerDialog::sink().dataModel();
    if (helper != nullptr && model != nullptr)
        model->requestTournamentPlayerCommand(helper->tableInfo().m_tour, helper->playerEntryIdx(), command,
                                              static_cast<Poker::gui::IPokerDialog*>(&window));
    // All three are disabled together, since a click on one of them during the wait would send a
    // second command. Each is tested first because it may not exist in the window.
    for (Poker::scl::ICheckBox* box : {window.m_chkAutoRebuy.get(), window.m_chkAutoRebuy2x.get(),
                                       window.m_chkAutoAddon.get()})
        if (ITableDialogCommon::isLive(box))
            ITableDialogCommon::windowOf(box)->setEnabled(false);
}

}  // namespace

namespace
{

// A rebuy box ticked clears the other one and sends its own command; cleared, it sends "off".
template <typename Window>
void toggleAutoRebuyBox(Window& window, Poker::scl::ICheckBox* box, Poker::scl::ICheckBox* other,
                        std::uint32_t onCommand)
{
    // The box has already changed by the time this runs, so a clear box means the player has just
    // switched it off. The other box is left alone then.
    if (!ticked(box))
    {
        sendAutoRebuyCommand(window, kAutoRebuyOff);
        return;
    }
    // Keeps the two rebuy boxes from being ticked together. With the single rebuy ticked, a click
    // on the double one clears the first and sends just command 2; no "off" command 3 goes out in
    // between.
    if (ITableDialogCommon::isLive(other))
        other->setChecked(false, false);
    sendAutoRebuyCommand(window, onCommand);
}

}  // namespace

// Passes its own box first and the double one as the box to clear; onAutoRebuy2xChecked does the
// same with the two swapped.
template <typename B>
void CTableDialogCommonImpl<B>::onAutoRebuyChecked()
{
    toggleAutoRebuyBox(*this, m_chkAutoRebuy.get(), m_chkAutoRebuy2x.get(), kAutoRebuyOn);
}

template <typename B>
void CTableDialogCommonImpl<B>::onAutoRebuy2xChecked()
{
    toggleAutoRebuyBox(*this, m_chkAutoRebuy2x.get(), m_chkAutoRebuy.get(), kAutoRebuy2xOn);
}

// The add-on is independent of the rebuy boxes: neither is cleared, and the command is 4 for a
// ticked box and 5 for a clear one.
template <typename B>
void CTableDialogCommonImpl<B>::onAutoAddonChecked()
{
    sendAutoRebuyCommand(*this, ticked(m_chkAutoAddon.get()) ? kAutoAddonOn : kAutoAddonOff);
}

// Sends the prize-sharing choice for the player's own entry at this table. Unlike the rebuy boxes,
// this one is not disabled after the request.
template <typename B>
void CTableDialogCommonImpl<B>::onSharePrizeChecked()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // A box that is gone sends nothing here. Reading it as clear, as ticked() would, would send
    // "off" without the player having asked for it.
    if (helper == nullptr || model == nullptr || !isLive(m_chkSharePrize.get()))
        return;
    model->requestPlayerGameCommand(tableKey(), helper->playerEntryIdx(),
                                    m_chkSharePrize->isChecked() ? kSharePrizeOn : kSharePrizeOff,
                                    static_cast<Poker::gui::IPokerDialog*>(this));
}

// Registers the current player in the tournament this table belongs to. The window passes itself
// along as the dialog the request comes from.
template <typename B>
void CTableDialogCommonImpl<B>::joinGame()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    Poker::cc::CAppManager* app = appObject();
    // A tournament id of 0 means the table belongs to none, so there is nothing to join.
    if (helper == nullptr || model == nullptr || app == nullptr || helper->tableInfo().m_tour == 0)
        return;
    app->registerInTournament(helper->tableInfo().m_tour, model->currentPlayerId(),
                              static_cast<Poker::gui::IPokerDialog*>(this));
}

// Flips the chat block of whoever sits in the seat now. An empty or unknown seat changes nothing.
template <typename B>
void CTableDialogCommonImpl<B>::toggleBlockPlayerChat(std::uint32_t seat)
{
    const Poker::CClientGameStateBase* state = this->drawnState();
    // The order matters: the seat is compared with the size before it is used as an index. With
    // nine seats, 8 is the last valid value and 9 is turned away before seats[9] could be read.
    if (seat == kNoSeat || state == nullptr || seat >= state->seats.size() || !state->seats[seat].hasPlayer())
        return;
    // The holder keeps the block by player id: a renamed player stays blocked.
    Poker::gui::CGameOptionsHolder& options = this->masterOptions();
    const std::uint32_t player = state->seats[seat].id;
    options.setPlayerChatBlocked(player, !options.isPlayerChatBlocked(player));
}

// Opens the statistics page at the address that the server's configuration holds under
// "AboutStatisticsURL".
template <typename B>
void CTableDialogCommonImpl<B>::openAboutStatistics()
{
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    Poker::cc::CCoreAppManager* app = this->appManager();
    // The window's own application manager is preferred; the program-wide object stands in when
    // the window has none.
    if (app == nullptr)
        app = appObject();
    if (model == nullptr || app == nullptr)
        return;
    // The address comes from the server: the application opens http and https pages only.
    app->openWebUrl(model->miniConfig().httpEndpointUrl("AboutStatisticsURL"));
}

// Asks whether to disband the club table, naming the club and the table. It returns at once; the
// answer arrives later in the callback, which hands it to onDisbandClubTableAnswer.
template <typename B>
void CTableDialogCommonImpl<B>::confirmDisbandClubTable()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr)
        return;
    // The window's own description of its table.
    Poker::CTableInfo table;
    // Assigns just the permanent part, the base class that the helper supplies; the other fields
    // keep their defaults. The full record is built because the table's name is made from it.
    static_cast<Poker::CTableInfoPermanent&>(table) = helper->tableInfo();
    const Poker::CClubInfo club = model->clubs().getClubInfo(table.m_club);
    const CStringUtf8 text = zad::base::strFormat(this->getString("confirmation-message.clubs.disband-table"),
                                                  club.m_name, Poker::utils::tableName(table));
    // The ids are copied now and not read again on the answer, so the request concerns the table
    // the question named, even if the window's data has changed by then.
    const std::uint32_t clubId = table.m_club;
    const std::uint32_t tableId = table.m_id;
    const std::uint32_t templateId = table.m_templateTableId;
    // A QPointer turns null when its QObject is destroyed. It is taken before the question is
    // asked, while the window surely exists.
    const QPointer<QObject> guard = B::object();
    this->askQuestionAsync(text, CStringUtf8("Vantor Poker"),
                           [this, guard, clubId, tableId, templateId](std::int32_t answer, bool)
                           {
                               // The captured this is a plain pointer, so the guard must be tested
                               // before any member is used: the window may be closed while the
                               // question is still open.
                               if (guard.isNull())
                                   return;
                               zad::base::callGuarded(commonLogger(), "ITableDialogCommon::onDisbandClubTableAnswer",
                                                      [&] { onDisbandClubTableAnswer(answer, clubId, tableId, templateId); });
                           });
}

// Handles the first question. A plain table is destroyed at once, while a table made from a
// template leads to a second question whose answer goes to onDisbandTemplateAnswer.
void ITableDialogCommon::onDisbandClubTableAnswer(std::int32_t answer, std::uint32_t clubId, std::uint32_t tableId,
                                                  std::uint32_t templateTableId)
{
    // This class does not give the dialog and form interfaces itself; the finished window does, so
    // they are found by a cross cast that yields null when one is missing.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    auto* form = dynamic_cast<Poker::scl::IForm*>(this);
    Poker::cdm::CClientDataModel* model = seatDataModel();
    // Any answer but the first one ends the matter without a request.
    if (answer != kAnswerFirst || dialog == nullptr || form == nullptr || model == nullptr)
        return;
    // A template id of 0 means the table has no template, so there is nothing more to choose. With
    // an id such as 57 the second question is asked instead.
    if (templateTableId == 0)
    {
        model->requestDestroyTableForClub(clubId, tableId, dialog);
        return;
    }
    // A table made from a template: this table, or the template itself.
    form->askQuestionAsync(dialog->getString("confirmation-message.clubs.disband-table-template"),
                           CStringUtf8("Vantor Poker"),
                           [dialog, clubId, tableId, templateTableId](std::int32_t second, bool)
                           {
                               // The lambda holds a bare pointer, and the window may be gone by
                               // the time of the answer. The check precedes the dynamic_cast,
                               // which would read the destroyed object.
                               if (!Poker::gui::IPokerDialog::isAlive(dialog))
                                   return;
                               // Casts back to this class, because the captured pointer is of the
                               // dialog interface and does not offer the answer method.
                               auto* window = dynamic_cast<ITableDialogCommon*>(dialog);
                               if (window == nullptr)
                                   return;
                               zad::base::callGuarded(commonLogger(), "ITableDialogCommon::onDisbandTemplateAnswer",
                                                      [&] {
                                                          window->onDisbandTemplateAnswer(second, clubId, tableId,
                                                                                          templateTableId);
                                                      });
                           },
                           dialog->getString("confirmation-message.clubs.disband-table-template.current"),
                           dialog->getString("confirmation-message.clubs.disband-table-template.template"));
}

// Sends the request for the second answer. The model is fetched anew, since time has passed since
// the question was shown.
void ITableDialogCommon::onDisbandTemplateAnswer(std::int32_t answer, std::uint32_t clubId, std::uint32_t tableId,
                                                 std::uint32_t templateTableId)
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (dialog == nullptr || model == nullptr)
        return;
    // The first answer removes this table from its club, the second deletes the template by its
    // own id. Another answer, such as closing the question, sends nothing.
    if (answer == kAnswerFirst)
        model->requestDestroyTableForClub(clubId, tableId, dialog);
    else if (answer == kAnswerSecond)
        model->requestDeleteTable(templateTableId, dialog);
}

// Lists the template members defined in this .cpp so that they can be linked from elsewhere. The
// two answer methods are not templates and stay out; a new template command has to be added.
#define ZAD_TABLE_COMMON_COMMANDS(B)                                                  \
    template void CTableDialogCommonImpl<B>::onCheckBox(Poker::scl::ICheckBox*);      \
    template void CTableDialogCommonImpl<B>::onAutoRebuyChecked();                    \
    template void CTableDialogCommonImpl<B>::onAutoRebuy2xChecked();                  \
    template void CTableDialogCommonImpl<B>::onAutoAddonChecked();                    \
    template void CTableDialogCommonImpl<B>::onSharePrizeChecked();                   \
    template void CTableDialogCommonImpl<B>::joinGame();                              \
    template void CTableDialogCommonImpl<B>::toggleBlockPlayerChat(std::uint32_t);    \
    template void CTableDialogCommonImpl<B>::openAboutStatistics();                   \
    template void CTableDialogCommonImpl<B>::confirmDisbandClubTable();

// One instantiation for each of the two window bases, the same pair as for the click and control
// events.
ZAD_TABLE_COMMON_COMMANDS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_COMMANDS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_COMMANDS

}  // namespace Poker::forms

/*
 * Lets the player type a tournament number and opens that tournament's lobby once its data has
 * arrived. Each change of the edit field stores the number, and OK sends a request that names this
 * dialog as the receiver of the reply. The dialog then stays open until a change notification for
 * the stored number comes in, which opens the lobby and closes the dialog with 1. The stored
 * number links these steps, and values of 0 or below count as nothing typed.
 */
#include "lobby/shell/find_tournament.h"

#include <exception>
#include <functional>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "gui/guarded_init_dialog.h"
#include "gui/res_loader.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_findTournamentLogger("GUI.FindTournament");

// Lets a line through when its level is at or above the logger's own level. The caller has built
// the text by then, whether or not it is written.
void logLine(std::int32_t level, const CStringUtf8& text)
{
    if (g_findTournamentLogger.level() <= level)
        g_findTournamentLogger.log(static_cast<std::uint32_t>(level), text.c_str());
}

// Gives null when the application services are absent or of another class. OK then sends no
// request, and openFound closes the dialog without opening a lobby.
Poker::cc::CAppManager* findTournamentApplication()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// One step of the set-up: a control the skin lacks stays unconfigured and the others go on.
void setupStep(const char* where, const std::function<void()>& step)
{
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        logLine(zad::base::logging::kLevelDebug, CStringUtf8(where) + ": " + error.what());
    }
}

}  // namespace

CFindTournament::CFindTournament(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_info(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_idEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // The caller owns the dialog: it lives on the opener's stack.
    setAutoDelete(false);
}

CFindTournament::~CFindTournament()
{
    // The controls go in reverse order of their declaration and before the base class is
    // destroyed, while the event handlers of this class are still in place.
    m_ok.reset();
    m_cancel.reset();
    m_idEdit.reset();
    m_info.reset();
}

CStringUtf8 CFindTournament::getCaptionText() const
{
    return getString("dlg.find-tournament.lbl-caption");
}

void CFindTournament::initDialog()
{
    Poker::gui::guardedInitDialog(*this, [this] { CWidgetPokerDialog::initDialog(); });
}

void CFindTournament::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.find-tournament.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // Each control has a step of its own, so a failure in one, such as a missing skin node, costs
    // that control alone.
    setupStep("CFindTournament: OK button", [&] {
        loader.applyButtonProperties(this, kOkId, node + "/button-ok", 0, getString("common-string.button.ok"), *m_ok,
                                     CStringUtf8(), true);
    });
    setupStep("CFindTournament: Cancel button", [&] {
        loader.applyButtonProperties(this, kCancelId, node + "/button-cancel", 0,
                                     getString("common-string.button.cancel"), *m_cancel, CStringUtf8(), true);
    });
    setupStep("CFindTournament: id edit", [&] {
        loader.applyEditProperties(this, kIdEditId, node + "/edit-id-tournament", 0, CStringUtf8(), *m_idEdit);
        // The limits are the full signed 32-bit range, so 0 and negative numbers can be typed and
        // OK has to refuse them. The lower limit is written as a subtraction because 2147483648
        // does not fit in an int.
        m_idEdit->setIntValidator(true, "en", -2147483647 - 1, 2147483647);
    });
    setupStep("CFindTournament: information label", [&] {
        loader.applyStaticProperties(this, -1, node + "/lbl-info", 0, getString("dlg.find-tournament.lblinfo"), *m_info);
    });
}

void CFindTournament::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CFindTournament::onClick", [&] {
        // The button interface is cast across to its window to learn the control id. A button that
        // is no window is ignored.
        auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        if (window == nullptr)
            return;
        switch (window->controlId())
        {
        case kOkId:
            // Nothing valid typed yet: there is no tournament to ask for (not tournament 0). The
            // player is told what the dialog wants, and the number's field gets the focus.
            if (m_tournamentId <= 0)
            {
                logLine(zad::base::logging::kLevelInfo, "OK without a valid tournament id asks for nothing");
                if (auto* edit = dynamic_cast<Poker::scl::IWindow*>(m_idEdit.get()); edit != nullptr && edit->isValid())
                    edit->setFocus();
                showWarningAsync(getString("dlg.find-tournament.error.no-number"),
                                 getString("dlg.find-tournament.caption"), nullptr);
                return;
            }
            // Sending the request does not close the dialog; handleNotification does that when the
            // tournament is reported. Until then the player can correct the number and press OK
            // again.
            if (Poker::cc::CAppManager* app = findTournamentApplication())
                app->requestTournamentLobbyInfo(static_cast<std::uint32_t>(m_tournamentId),
                                                static_cast<Poker::cc::IQueuedNotificationSink*>(this));
            break;
        case kCancelId:
            close(0);
            break;
        default:
            break;
        }
    });
}

void CFindTournament::onChange(Poker::scl::IEdit* edit)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(edit);
    if (window == nullptr)
        return;
    try
    {
        // The member is assigned only when the conversion succeeds, so a throw leaves it
        // untouched. A text such as -5 converts and is stored, which is why the other methods test
        // for a positive number.
        m_tournamentId = window->text().toInt32(10);
    }
    catch (const std::exception&)
    {
        // Empty, a lone sign or out of range: the last valid id stays.
    }
}

void CFindTournament::handleNotification(const Poker::cdm::CNotification& notification)
{
    // Notifications that come while the dialog has no window are dropped.
    if (!isValid())
        return;
    zad::base::callGuarded("CFindTournament::handleNotification", [&] {
        // The sign is tested before the cast, since -1 would turn into 4294967295 and could be
        // taken for an object id. The comparison uses the number stored now, so a reply about an
        // earlier one is ignored after the player has typed another.
        if (notification.type() == Poker::cdm::NTTournamentChanged && m_tournamentId > 0 &&
            notification.objectId() == static_cast<std::uint32_t>(m_tournamentId))
            openFound();
    });
}

void CFindTournament::openFound()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const auto id = static_cast<std::uint32_t>(m_tournamentId);
    // Without a data model a default record stands in, and the lobby is opened with that record's
    // registration value.
    const Poker::CTournamentInfoEx record =
        model != nullptr ? model->tournaments().getTournamentInfo(id) : Poker::CTournamentInfoEx();
    if (Poker::cc::CAppManager* app = findTournamentApplication())
        app->openTournamentLobby(id, static_cast<std::uint32_t>(record.m_playerRegistered));
    // The result 1 tells the opener that the tournament was reported, where Cancel gives 0.
    close(1);
}

}  // namespace Poker::forms

/*
 * Connects the table window's requests to the password and wait-list dialogs, passing on the
 * manager's data model and notification pump. The two password prompts differ in how they answer:
 * the table dialog's handler carries a confirmed flag, the tournament dialog's only a password, so
 * CTournamentAnswer supplies the refusal.
 */
#include "table/dialogs/table_dialog_services.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/core_app_manager.h"
#include "app/notification_pump_base.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/form.h"
#include "table/dialogs/password_dialog.h"
#include "table/dialogs/wait_list_confirmation_dialog.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

// The liveness check comes before the cast, because dynamic_cast on a destroyed object is
// undefined. A dialog that is no IForm also gives null.
Poker::scl::IForm* formOf(Poker::gui::IPokerDialog* dialog)
{
    if (dialog == nullptr || !Poker::gui::IPokerDialog::isAlive(dialog))
        return nullptr;
    return dynamic_cast<Poker::scl::IForm*>(dialog);
}

// Calls `done` with false when it goes without having been called: the tournament dialog calls
// its handler only for a confirmed password.
class CTournamentAnswer
{
public:
    explicit CTournamentAnswer(Poker::cc::ITableOpenSteps::PasswordDone done) : m_done(std::move(done)) {}
    ~CTournamentAnswer()
    {
        if (!m_done)
            return;
        zad::base::callGuarded("CTableDialogServices::askTournamentPassword", [this] {
            // The continuation is moved out and the member emptied before the call, so nothing
            // that happens inside it can find it again.
            Poker::cc::ITableOpenSteps::PasswordDone done = std::move(m_done);
            m_done = nullptr;
            done(false, CStringUtf8());
        });
    }
    CTournamentAnswer(const CTournamentAnswer&) = delete;
    CTournamentAnswer& operator=(const CTournamentAnswer&) = delete;

    // Uses up the continuation: a second confirmation does nothing, and the destructor then sends
    // no refusal.
    void confirm(const CStringUtf8& password)
    {
        if (!m_done)
            return;
        Poker::cc::ITableOpenSteps::PasswordDone done = std::move(m_done);
        m_done = nullptr;
        done(true, password);
    }

private:
    Poker::cc::ITableOpenSteps::PasswordDone m_done;
};
}  // namespace

CTableDialogServices::CTableDialogServices(Poker::cc::CCoreAppManager& manager) : m_manager(manager) {}

void CTableDialogServices::askTablePassword(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                                            Poker::cc::ITableOpenSteps::PasswordDone done)
{
    if (!done)
        throw std::invalid_argument("CTableDialogServices::askTablePassword: no continuation");
    CPasswordDialog::askTablePassword(
        m_manager.dataModel(), m_manager.notificationPump(), table, formOf(parent),
        [done = std::move(done)](bool confirmed, const CStringUtf8& password, const Poker::CTableInfo&) {
            done(confirmed, password);
        });
}

void CTableDialogServices::askTournamentPassword(Poker::gui::IPokerDialog* parent,
                                                 const Poker::CTournamentInfo& tournament,
                                                 Poker::cc::ITableOpenSteps::PasswordDone done)
{
    // The handler shares ownership of the answer. Once the last copy of the handler is gone
    // unconfirmed, the answer's destructor calls done with false, even if no dialog ever appeared.
    // An empty done is accepted here and simply never called.
    auto answer = std::make_shared<CTournamentAnswer>(std::move(done));
    CPasswordDialog::askTournamentPassword(
        m_manager.dataModel(), m_manager.notificationPump(), tournament, formOf(parent),
        [answer](const CStringUtf8& password, const Poker::CTournamentInfo&) { answer->confirm(password); });
}

void CTableDialogServices::showWaitListConfirmation(std::int32_t timeout, std::uint32_t tableId,
                                                    std::int32_t seatIndex)
{
    // The requester travels as void*, so the cast fixes which base class address is handed over; a
    // plain pointer to the manager could hold a different one.
    CWaitListConfirmationDialog::open(m_manager.dataModel(), m_manager.notificationPump(), timeout, tableId,
                                      seatIndex, static_cast<Poker::cc::IQueuedNotificationSink*>(&m_manager));
}

}  // namespace Poker::forms

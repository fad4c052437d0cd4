#include "client/program_windows.h"

#include <QSize>
#include <QtGlobal>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "lobby/dialogs/skinnable_message_box_dialog.h"
#include "lobby/dialogs/support_dialog.h"
#include "lobby/shell/play_now_confirm_dialog.h"

namespace Poker::main
{

using zad::base::CStringUtf8;

namespace
{

void logMissing(const char* what)
{
    qWarning("%s does not exist in this client; nothing is shown", what);
}

}  // namespace

CProgramTableWindowServices::CProgramTableWindowServices(Poker::cc::CAppManager& manager)
    : CTableDialogServices(manager), m_app(manager)
{
}

bool CProgramTableWindowServices::tableSkinSizes(QSize&, QSize&)
{
    logMissing("The table window that measures the table skin");
    return false;
}

void CProgramTableWindowServices::showInformation(const CStringUtf8& text, const CStringUtf8& caption)
{
    m_app.showInformationMessage(text, caption, true);
}

void CProgramTableWindowServices::showWarning(Poker::gui::IPokerDialog*, const CStringUtf8& text,
                                              const CStringUtf8& caption)
{
    m_app.showWarningMessage(text, caption, false);
}

bool CProgramTableWindowServices::confirmPlayNow(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                                                 CStringUtf8& password)
{
    return Poker::forms::CPlayNowConfirmDialog::confirm(m_app.dataModel(), m_app.notificationPump(), parent, table,
                                                        password);
}

void CProgramTableWindowServices::showError(Poker::gui::IPokerDialog*, const CStringUtf8& text,
                                            const CStringUtf8& caption)
{
    m_app.showErrorMessage(text, caption, true);
}

Poker::gui::IPokerDialog* CProgramTableWindowServices::createReplayWindow(const Poker::CTableInfo&,
                                                                          std::uint32_t,
                                                                          Poker::gui::CPokerDialogsHolder*)
{
    logMissing("The replay window");
    return nullptr;
}

void CProgramTableWindowServices::showTournamentPrize(Poker::gui::IPokerDialog* owner, const CStringUtf8& text)
{
    Poker::forms::showTournamentPrizeBox(owner, text);
}

bool CProgramPageDialogServices::showLuckySpin(Poker::gui::IPokerDialog*, bool)
{
    logMissing("The lucky-spin dialog");
    return false;
}

void CProgramPageDialogServices::runSupportDialog(Poker::gui::IPokerDialog* parent)
{
    Poker::forms::runSupportDialog(parent);
}

bool CProgramPageDialogServices::showBanneredDialog(Poker::gui::IPokerDialog*, const CStringUtf8&,
                                                    const CStringUtf8&)
{
    logMissing("The web-page dialog");
    return false;
}

bool CProgramPageDialogServices::showTicketsDialog(Poker::gui::IPokerDialog*)
{
    logMissing("The tournament tickets dialog");
    return false;
}

}  // namespace Poker::main

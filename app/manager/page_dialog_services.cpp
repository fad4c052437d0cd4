#include "app/manager/page_dialog_services.h"

namespace Poker::cc
{

bool IPageDialogServices::showGameReport(Poker::cdm::CClientDataModel*, INotificationFeed*, const Poker::CMessage&)
{
    return false;
}

}  // namespace Poker::cc

// The poker window's own layer of the notification chain, on both back ends: the jackpot box, the
// room's insurance and run-it-twice offers, and the seat options sent when the client takes a
// seat. Every notification then goes to the common window's layer while the window lives.

#include <QString>
#include <QTextDocument>

#include "base/string_utf8.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/records/table_info.h"
#include "scl/control_text.h"
#include "scl/form.h"
#include "scl/message_box.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

zad::base::CStringUtf8 ITableDialog::plainBoxText(const zad::base::CStringUtf8& text)
{
    // The Qt box shows its text as plain text; the skinned box reads markup in any text that
    // looks like it, so a server text that does is handed over as markup showing it literally.
    if (!Poker::scl::skinnedMessageBoxes() || !Poker::scl::CControlText::isRichText(text))
        return text;
    const QString plain = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    const QByteArray markup = Qt::convertFromPlainText(plain, Qt::WhiteSpaceNormal).toUtf8();
    return zad::base::CStringUtf8(markup.constData(), static_cast<std::size_t>(markup.size()));
}

template <typename B>
void CTableDialogImpl<B>::handleNotification(const Poker::cdm::CNotification& notification)
{
    // A message field of the wrong kind throws: the layer stops there, logged, and the lower
    // layers do not run on it. A reaction that destroys the window stops them too.
    const std::int32_t type = notification.type();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // Every window receives every table's game-state steps: another table's changes nothing
    // here, so the caption the framework's layer refreshes after each notification is not
    // rebuilt for it.
    const bool otherTablesStep = type >= Poker::cdm::NTGameAction1 && type <= Poker::cdm::NTGameAction8 &&
                                 helper != nullptr && notification.objectId() != helper->tableInfo().m_id;
    this->runNotificationLayer(
        "CTableDialogImpl::handleNotification", [&] { dispatchPokerNotification(notification); },
        [&]
        {
            const auto* dialog = static_cast<const Poker::gui::IPokerDialog*>(this);
            m_keepCaption = otherTablesStep;
            B::handleNotification(notification);
            // A reaction may have deleted the window.
            if (Poker::gui::IPokerDialog::isAlive(dialog))
                m_keepCaption = false;
        });
}

template <typename B>
void CTableDialogImpl<B>::dispatchPokerNotification(const Poker::cdm::CNotification& notification)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    switch (notification.type())
    {
        case Poker::cdm::NTJackpotAwarded:
            if (notification.objectId() == helper->tableInfo().m_id)
                showJackpotAwarded(notification.tag());
            break;
        case Poker::cdm::NTMessageReceived:
            if (const Poker::CMessage* message = notification.message())
                onOfferMessage(*message);
            break;
        default:
            break;
    }
}

template <typename B>
void CTableDialogImpl<B>::showJackpotAwarded(const zad::base::CStringUtf8& text)
{
    // A modal box: its loop may close and delete the window, so nothing of the window is read
    // after it (the chain's guard stops the lower layers then).
    static_cast<Poker::scl::IForm*>(this)->showInformation(plainBoxText(text),
                                                           this->getString("dlg.table.jackpot-awarded-caption"));
}

template <typename B>
void CTableDialogImpl<B>::onSeatTaken(const Poker::cdm::CNotification& notification)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper != nullptr && notification.objectId() == helper->tableInfo().m_id &&
        notification.uintParam() == helper->playerEntryIdx())
    {
        // The room starts every seat with both options off: the window's states go first.
        sendAutoConfirm();
        sendAutoStraddle();
    }
    B::onSeatTaken(notification);
}

#define ZAD_INSTANTIATE_POKER_TABLE_NOTIFY(B)                                                          \
    template void CTableDialogImpl<B>::handleNotification(const Poker::cdm::CNotification&);           \
    template void CTableDialogImpl<B>::dispatchPokerNotification(const Poker::cdm::CNotification&);    \
    template void CTableDialogImpl<B>::showJackpotAwarded(const zad::base::CStringUtf8&);              \
    template void CTableDialogImpl<B>::onSeatTaken(const Poker::cdm::CNotification&);
ZAD_INSTANTIATE_POKER_TABLE_NOTIFY(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_POKER_TABLE_NOTIFY(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_POKER_TABLE_NOTIFY

}  // namespace Poker::forms

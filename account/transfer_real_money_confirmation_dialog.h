#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/player_info_light.h"
#include "scl/button.h"
#include "scl/hyper_link.h"
#include "scl/image.h"
#include "services/network_client.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The question before a transfer of real money to another player (skin node
// "/transfer_real_money_confirmation", "_xphone" on phones; Qt Widgets only): the amount, the
// recipient with his picture, and whether the transfer touches a first-deposit bonus, asked of the
// room's "FirstDepositBonusURL" service. OK (id 1) accepts it with 1, Cancel (id 0) rejects it
// with 0. The transfer dialog builds it on its stack, runs it modally and sends the transfer only
// on 1. GUI thread.
class CTransferRealMoneyConfirmationDialog : public Poker::gui::CWidgetPokerDialog,
                                             public Poker::scl::IButtonEvents,
                                             public Poker::scl::IHyperLinkEvents,
                                             public Poker::cc::INetworkClientEvents
{
public:
    static constexpr std::int32_t kOkId = 1;
    static constexpr std::int32_t kCancelId = 0;
    static constexpr const char* kBonusEndpoint = "FirstDepositBonusURL";
    // The bonus service answers one character; a longer answer is cut off there.
    static constexpr std::int64_t kMaxBonusAnswerBytes = 64;

    CTransferRealMoneyConfirmationDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         const Poker::CPlayerInfoLight& recipient, std::int64_t amount,
                                         const zad::base::CStringUtf8& notes);
    ~CTransferRealMoneyConfirmationDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override;
    // Opening: the bonus warning hidden, then the bonus query, the avatar and the recipient's
    // look-up, in this order.
    void initDialog() override;
    // Every way of closing passes here: a bonus query still running is cancelled.
    bool canClose(std::int32_t result) override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;

    void onClick(Poker::scl::IButton*) override {}
    using Poker::scl::IHyperLinkEvents::onClick;
    // The link follows its own target.
    bool onHyperLinkClicked(Poker::scl::IHyperLink*) override { return false; }

    void requestDidFinish(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    // The player-info line: the skin text with the nickname, trimmed.
    zad::base::CStringUtf8 playerInfoText() const;

    const Poker::CPlayerInfoLight& recipient() const noexcept { return m_recipient; }
    std::int64_t amount() const noexcept { return m_amount; }
    const zad::base::CStringUtf8& notes() const noexcept { return m_notes; }
    bool bonusQueryPending() const noexcept { return m_bonusPending != nullptr; }
    // The address the bonus query went to, start parameters included (a secret: never logged).
    const zad::base::CStringUtf8& bonusQueryUrl() const noexcept { return m_bonusUrl; }
    Poker::scl::CWidgetButton& okButton() const { return *m_ok; }
    Poker::scl::CWidgetButton& cancelButton() const { return *m_cancel; }
    Poker::scl::CWidgetStatic* label(const char* node) const;
    Poker::scl::IHyperLink& bonusLink() const { return *m_bonusLink; }
    Poker::scl::CWidgetStatic& avatarLabel() const { return *m_avatar; }
    // The avatar picture shown, before scaling and mask; the file it came from (empty: the skin's
    // default picture).
    const Poker::scl::CImage& avatarPicture() const noexcept { return m_avatarPicture; }
    const zad::base::CStringUtf8& avatarFile() const noexcept { return m_avatarFile; }

private:
    void* requester() { return static_cast<Poker::cc::IQueuedNotificationSink*>(this); }
    void startBonusQuery();
    void finishBonusQuery();
    void loadAvatarImage();
    void showAvatar();
    void onPlayersList(const Poker::cdm::CNotification& notification);

    Poker::CPlayerInfoLight m_recipient;
    std::int64_t m_amount;
    zad::base::CStringUtf8 m_notes;
    // The running bonus query (owned by the network client); null when none.
    Poker::cc::CNetworkRequest* m_bonusPending = nullptr;
    zad::base::CStringUtf8 m_bonusUrl;
    bool m_waitCursor = false;
    Poker::scl::CImage m_mask;
    Poker::scl::CImage m_avatarPicture;
    zad::base::CStringUtf8 m_avatarFile;

    struct Label
    {
        const char* node;
        std::unique_ptr<Poker::scl::CWidgetStatic> control;
    };
    std::unique_ptr<Label[]> m_labels;
    std::unique_ptr<Poker::scl::IHyperLink> m_bonusLink;
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_avatarFrame;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_avatar;
};

}  // namespace Poker::forms

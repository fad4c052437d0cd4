#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/button_group.h"
#include "scl/combo_box.h"

namespace Poker
{
class CCurrencyInfo;
}

namespace Poker::scl
{
class CWidgetComboBox;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

class CResponsibleGamingDialogPage;

// The responsible gaming dialog (skin node "/responsible_gaming", "_xphone" on phones; Qt
// Widgets only): five page buttons, the page of the pressed one, the money type whose limits the
// pages show, and Cancel and Send. The lobby runs it modally and deletes it. On Send every page
// with a change hands it to the application object, which sends one limits request per changed
// limit; the dialog closes with 7 once every reply to its pages' requests succeeded, or at once
// when nothing was sent. GUI thread.
class CResponsibleGamingDialog : public Poker::gui::CWidgetPokerDialog,
                                 public Poker::scl::IComboBoxEvents,
                                 public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCancelId = 0;
    static constexpr std::int32_t kCashTableId = 28001;
    static constexpr std::int32_t kTournamentBuyInId = 28002;
    static constexpr std::int32_t kDepositId = 28003;
    static constexpr std::int32_t kFreezeGamingId = 28004;
    static constexpr std::int32_t kSessionLimitId = 28005;
    static constexpr std::int32_t kSendId = 28006;
    static constexpr std::int32_t kPageCount = 5;
    // The dialog's own close result after a successful Send.
    static constexpr std::int32_t kSentResult = 7;

    struct CPageTab
    {
        std::int32_t id;
        const char* buttonNode;
        const char* textKey;
        const char* pageNode;
    };
    static const CPageTab kPageTabs[kPageCount];

    CResponsibleGamingDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~CResponsibleGamingDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    void reloadSkin(bool relayout) override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void onClose(std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;

    // Every page asked to accept closing with `result`.
    bool validate(std::int32_t result);

    // A currency whose limits the player may set: active and real money, with tables,
    // tournaments or deposits allowed.
    static bool isEligible(const Poker::CCurrencyInfo& currency);

    std::int32_t moneyType() const noexcept { return m_moneyType; }
    // Change requests of the last Send still awaited.
    std::int32_t pendingReplies() const noexcept { return m_pending; }
    bool failed() const noexcept { return m_failed; }
    Poker::scl::IButton* button(std::int32_t id) const;
    Poker::scl::CWidgetComboBox* moneyTypeCombo() const noexcept { return m_moneyTypeCombo.get(); }
    Poker::scl::CWidgetStatic* moneyTypeCaption() const noexcept { return m_moneyTypeCaption.get(); }
    Poker::scl::CButtonGroup& tabs() noexcept { return m_tabs; }
    CResponsibleGamingDialogPage* page(std::int32_t buttonId) const;
    const std::vector<std::pair<std::int32_t, CResponsibleGamingDialogPage*>>& pages() const noexcept
    {
        return m_pages;
    }

private:
    void selectInitialMoneyType();
    void createPage(std::int32_t id);
    void clearPages();
    void send();
    void onLimitsChangeReply(const Poker::cdm::CNotification& notification);
    bool isOwnRequester(const void* requester) const;

    std::int32_t m_moneyType = '_';
    std::int32_t m_pending = 0;
    bool m_failed = false;
    bool m_sending = false;
    // A page refused during the last Send: the dialog stays open whatever the replies say.
    bool m_refused = false;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_tabBarBackground;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_moneyTypeCaption;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_moneyTypeCombo;
    std::unique_ptr<Poker::scl::IButton> m_pageButtons[kPageCount];
    std::unique_ptr<Poker::scl::IButton> m_sendButton;
    std::unique_ptr<Poker::scl::IButton> m_cancelButton;
    Poker::scl::CButtonGroup m_tabs;
    std::vector<std::pair<std::int32_t, CResponsibleGamingDialogPage*>> m_pages;
};

}  // namespace Poker::forms

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/edit.h"
#include "scl/static.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetComboBox;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// One Spin&Go buy-in level: the tournaments of one buy-in, entry fee and prize table.
struct CSpinAndGoKind
{
    std::int64_t buyIn = 0;
    std::int64_t entryFee = 0;
    zad::base::CStringUtf8 prizeTableName;

    bool operator==(const CSpinAndGoKind& other) const
    {
        return buyIn == other.buyIn && entryFee == other.entryFee && prizeTableName == other.prizeTableName;
    }
};

// One shown level: its kind, its top prize and its six controls.
struct CSpinAndGoRow
{
    CSpinAndGoRow();
    ~CSpinAndGoRow();

    CSpinAndGoKind kind;
    std::int64_t topPrize = 0;
    std::unique_ptr<Poker::scl::CWidgetStatic> background;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> check;
    std::unique_ptr<Poker::scl::CWidgetStatic> buyInCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> buyIn;
    std::unique_ptr<Poker::scl::CWidgetStatic> prizeCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> prize;
};

// The registration panel of the main lobby's Spin&Go view: the Spin&Go buy-in levels the room
// offers in one money type (total buy-in and top prize each), one of them chosen, a number of
// games from 1 to 5, and one request that registers the player for that many tournaments of the
// level. The lobby makes it (through its panel factories) and owns it. Qt Widgets only; GUI
// thread.
class CSpinAndGoPanel : public Poker::gui::CWidgetPokerPanel,
                       public Poker::scl::IButtonEvents,
                       public Poker::scl::IEditEvents,
                       public Poker::scl::ICheckBoxEvents,
                       public Poker::scl::IStaticEvents,
                       public Poker::scl::IComboBoxEvents
{
public:
    static constexpr std::int32_t kRegisterId = 10000;
    static constexpr std::int32_t kIncrementId = 10001;
    static constexpr std::int32_t kDecrementId = 10002;
    static constexpr std::int32_t kNumberOfGamesId = 10003;
    static constexpr std::int32_t kMoneyTypeId = 10004;
    static constexpr std::int32_t kFirstCheckId = 10010;
    static constexpr std::uint32_t kMaxGames = 5;
    // The largest row count a skin lays out.
    static constexpr std::int32_t kMaxLaidOutRows = 20;
    static constexpr std::uint32_t kRegisterRequest = 364;
    static constexpr std::uint32_t kRegisterResponse = 365;
    // Notifications the panel follows.
    static constexpr std::int32_t kConfigurationApplied = 6;
    static constexpr std::int32_t kReply = 10;
    static constexpr std::int32_t kTournamentsList = 36;
    static constexpr std::int32_t kCurrencyList = 79;

    CSpinAndGoPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                    std::function<void()> onRegistered);
    ~CSpinAndGoPanel() override;

    zad::base::CStringUtf8 getCaptionText() const override;
    // "/spin_and_go_panel", "/spin_and_go_panel_xphone" on phones.
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    bool exchangeDialogData(bool save) override;
    bool updateData(bool save) { return exchangeDialogData(save); }

    // The lobby after it changed the Spin&Go filter's money type (keepSelection true).
    void rebuildRows(bool keepSelection);
    void fillMoneyTypes();
    // The combo box's money type, else the Spin&Go filter's, else 'R'.
    std::int32_t selectedMoneyType() const;
    // The checked row's level; an empty level when none is checked.
    CSpinAndGoKind selectedKind() const;
    // Whether a row's check box is checked: without one Register stays disabled and sends nothing.
    bool hasCheckedLevel() const;
    // 1 to 5; the edit is put right when it says otherwise.
    std::uint32_t numberOfGames();
    void updateSpinButtons();
    void registerSelected();
    void onRegistrationReply(const Poker::CMessage& reply);

    void onClick(Poker::scl::IButton* button) override;
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;
    void onClick(Poker::scl::IStatic* label) override;
    // A level's check box changes nothing but the choice.
    void onCheck(Poker::scl::ICheckBox*) override {}

    // The controls, for the lobby's tests.
    const std::vector<std::unique_ptr<CSpinAndGoRow>>& rows() const noexcept { return m_rows; }
    Poker::scl::CWidgetButton* registerButton() const noexcept { return m_register.get(); }
    Poker::scl::CWidgetButton* incrementButton() const noexcept { return m_increment.get(); }
    Poker::scl::CWidgetButton* decrementButton() const noexcept { return m_decrement.get(); }
    Poker::scl::CWidgetEdit* numberOfGamesEdit() const noexcept { return m_numberOfGames.get(); }
    Poker::scl::CWidgetComboBox* moneyTypeCombo() const noexcept { return m_moneyType.get(); }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    void handlePanelNotification(const Poker::cdm::CNotification& notification);
    void buildRows(const std::vector<CSpinAndGoKind>& kinds, std::int32_t laidOut, std::int32_t moneyType);
    void stepNumberOfGames(bool up);
    zad::base::CStringUtf8 editText() const;
    void setEditText(const zad::base::CStringUtf8& text);
    // Enabled while a level is checked and no Spin&Go registration is pending.
    void updateRegisterButton();

    std::function<void()> m_onRegistered;
    std::unique_ptr<Poker::scl::CWidgetButton> m_register;
    std::unique_ptr<Poker::scl::CWidgetButton> m_increment;
    std::unique_ptr<Poker::scl::CWidgetButton> m_decrement;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_numberOfGamesCaption;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_numberOfGames;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_moneyType;
    std::vector<std::unique_ptr<CSpinAndGoRow>> m_rows;
    std::uint32_t m_games = 1;
    // The number of games of the last registration sent: its reply's tournaments are looked up
    // up to that many.
    std::uint32_t m_requestedGames = kMaxGames;
};

// The registration text: every "%1" becomes the count, "%" and another character that
// character, a "%" at the end goes.
zad::base::CStringUtf8 spinRegistrationText(const zad::base::CStringUtf8& pattern, std::size_t count);

}  // namespace Poker::forms

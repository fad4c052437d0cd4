#pragma once

#include <cstdint>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "lobby/dialogs/table_creation_panel_base.h"
#include "scl/combo_box.h"

namespace Poker
{
class CMessage;
}

namespace Poker::scl
{
class CWidgetComboBox;
}

namespace Poker::forms
{

// The private table form bound to a panel of the dialog framework (B is
// Poker::gui::CWidgetPokerPanel): labels, edits, check boxes and buttons from the skin node
// "/createtable" ("/createtable_xphone" on phones), the data exchange, validation, the request
// and its replies. The member bodies are in table_creation_desktop_panel.cpp.
template <typename B>
class CTableCreationPanelBaseImpl : public B, public ITableCreationPanelBase
{
public:
    CTableCreationPanelBaseImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::IPokerDialog* host, std::int32_t gameType);
    ~CTableCreationPanelBaseImpl() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return "/createtable"; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    bool exchangeDialogData(bool save) override;

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void applyDefaultSeats() override;
    void updateVisibility() override;
    void refreshDependentFields() override;
    bool validate() override;
    bool sendCreate() override;
    void reportError(const zad::base::CStringUtf8& text, Poker::scl::IWindow* control) override;
    void closePanel(std::int32_t result) override;

    virtual void onCreateReply(const Poker::CMessage& reply);
    virtual void onTablesListReply(const Poker::CMessage& reply);
    virtual void onUpdateReply(const Poker::CMessage& reply);

protected:
    Poker::cdm::CClientDataModel* model() { return B::sink().dataModel(); }
    // The defaults of a new form (name, game, stakes, money type, buy-ins, seats).
    void applyDefaults();
    // Whether the skin has the panel's node + name.
    bool hasNode(const char* name);
    // Validation, the request and the sound, once per Create or Save as template.
    void submit();
    // The pot type after a game change from `previous`.
    void adjustPotTypeForGameChange(std::int32_t gameType, std::int32_t previous, bool scoringSwitch);
};

// The form as it is created: the drop-down lists of game type, money type, stakes, seats, speed,
// limit, scoring method, mixed game and run-it-twice mode on top of the base form. The private
// table dialog makes one per set-up; GUI thread only.
class CTableCreationDesktopPanel : public CTableCreationPanelBaseImpl<Poker::gui::CWidgetPokerPanel>,
                                   public Poker::scl::IComboBoxEvents
{
public:
    static constexpr std::int32_t kGameTypeListId = 10201;
    static constexpr std::int32_t kMoneyTypeListId = 10202;
    static constexpr std::int32_t kLowBetListId = 10203;
    static constexpr std::int32_t kSeatsListId = 10204;
    static constexpr std::int32_t kSpeedListId = 10205;
    static constexpr std::int32_t kPotTypeListId = 10206;
    static constexpr std::int32_t kScoringListId = 10207;
    static constexpr std::int32_t kMixedGameListId = 10208;
    static constexpr std::int32_t kRunItTwiceListId = 10209;

    // A game type of 0 means Hold'em.
    CTableCreationDesktopPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               Poker::gui::IPokerDialog* host, std::int32_t gameType);
    ~CTableCreationDesktopPanel() override;

    void setupControls() override;
    void updateCaption() override;
    void applyDefaultSeats() override;
    void refillStakes() override;
    void updateVisibility() override;
    void refreshDependentFields() override;
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;

    Poker::scl::CWidgetComboBox* gameTypeList() const noexcept { return m_gameType.get(); }
    Poker::scl::CWidgetComboBox* moneyTypeList() const noexcept { return m_moneyType.get(); }
    Poker::scl::CWidgetComboBox* lowBetList() const noexcept { return m_lowBet.get(); }
    Poker::scl::CWidgetComboBox* seatsList() const noexcept { return m_seats.get(); }
    Poker::scl::CWidgetComboBox* speedList() const noexcept { return m_speed.get(); }
    Poker::scl::CWidgetComboBox* potTypeList() const noexcept { return m_potType.get(); }
    Poker::scl::CWidgetComboBox* scoringList() const noexcept { return m_scoring.get(); }
    Poker::scl::CWidgetComboBox* mixedGameList() const noexcept { return m_mixedGame.get(); }
    Poker::scl::CWidgetComboBox* runItTwiceList() const noexcept { return m_runItTwice.get(); }

private:
    void refillSeats();
    void selectCurrentValues();

    std::unique_ptr<Poker::scl::CWidgetComboBox> m_gameType;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_moneyType;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_lowBet;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_seats;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_speed;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_potType;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_scoring;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_mixedGame;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_runItTwice;
};

}  // namespace Poker::forms

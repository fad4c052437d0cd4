#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "table/rummy/rummy_table_panel.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "scl/button.h"
#include "scl/image.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/touched_list_view.h"
#include "table/rummy/rummy_results_rules.h"

namespace Poker::forms
{

class ITableDialogRummy;

// The results of the deal that has just ended at a rummy table: one line per seat of the last
// hand result (name and result, the hand drawn in its groups, points, total and money), the wild
// joker, a countdown to the next game, and the cancel, leave and split buttons. Opened by the
// rummy window at the end of a deal (empty prefix, its own node variants) and as the results tab
// of the game progress panel (under that panel's node, showing the newest results state of the
// game when the table has moved on). It makes the next-game offer once (built, or at a later step
// of its deal) and, at pool tables, the manual split panel, which registers with it. A snapshot:
// only the countdown changes. GUI thread.
class ITableRummyResultsPanel : public Poker::scl::ITouchedListViewEvents,
                                public Poker::scl::IButtonEvents,
                                public Poker::gui::CPokerDialogsHolder
{
public:
    static constexpr const char* kNode = "/table_rummy_results";
    static constexpr std::int32_t kCountdownTimer = 111;
    static constexpr std::int32_t kCountdownMs = 1000;
    static constexpr std::int32_t kCancelButtonId = 7;

    // Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other. The panel
    // registers in `dialogsHolder`.
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                   Poker::cc::INotificationFeed* notificationPump,
                                                   Poker::gui::CPokerDialogsHolder* dialogsHolder,
                                                   ITableDialogRummy& owner, const zad::base::CStringUtf8& nodePrefix);

    ITableRummyResultsPanel(ITableDialogRummy& owner, zad::base::CStringUtf8 nodePrefix);
    ~ITableRummyResultsPanel() override;

    // Opens the manual split panel, unless one is open.
    virtual void showSplitPanel() = 0;
    // The next game's offer for the deal shown (its question, the lost batch's word or the
    // cashier's question), made once and only while the panel is shown: when the panel is built
    // shown, by the table's step that shows it, or by a later step of the deal that brings it
    // (the seats that may play on marked).
    void offerNextGame();

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    std::int32_t getSubCellCount(Poker::scl::ITouchedListView* list) override;
    zad::base::CStringUtf8 getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                             std::int32_t subCell) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onClick(Poker::scl::IButton* button) override;
    // The split panel leaving the holder is forgotten.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    const std::vector<rummy::CResultsRow>& rows() const { return m_rows; }
    const Poker::scl::CImage& cardsImage(std::size_t row) const { return m_cardsImages.at(row); }
    const Poker::CRummyClientGameState& shownState() const { return m_gameState; }
    Poker::scl::ITouchedListView* listView() const { return m_listView.get(); }
    Poker::scl::IStatic* jokerCard() const { return m_jokerCard.get(); }
    Poker::scl::IStatic* nextGameLabel() const { return m_nextGameLabel.get(); }
    Poker::scl::IButton* leaveButton() const { return m_leaveButton.get(); }
    Poker::scl::IButton* cancelButton() const { return m_cancelButton.get(); }
    Poker::scl::IButton* splitButton() const { return m_splitButton.get(); }
    Poker::gui::IPokerPanel* splitPanel() const { return m_splitPanel; }
    const zad::base::CStringUtf8& nodePrefix() const { return m_nodePrefix; }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    void createControls(std::int32_t kind);
    // The state shown: the table's current one, or, for a tab opened after the table moved on,
    // the newest results state recorded for its game.
    void chooseGameState();
    zad::base::CStringUtf8 skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation) const;
    void setupResultsControls();
    // Rows, pictures, the list, the countdown, the split panel and the next-game offer.
    void buildResults();
    void renderCards();
    void onCountdown();
    // Leave hidden and split shown while the client has a share to split.
    void updateSplitButtons();
    void showNotEnoughMoney(std::int64_t available, std::int64_t needed);
    zad::base::CStringUtf8 moneyText(std::int64_t amount) const;
    rummy::CResultsColumns columns() const;
    bool clientHasShare() const;

    ITableDialogRummy& m_owner;
    zad::base::CStringUtf8 m_nodePrefix;
    Poker::CRummyClientGameState m_gameState;
    std::int64_t m_openedAt = 0;
    std::vector<rummy::CResultsRow> m_rows;
    std::vector<Poker::scl::CImage> m_cardsImages;
    std::unique_ptr<Poker::scl::ITouchedListView> m_listView;
    std::unique_ptr<Poker::scl::IStatic> m_jokerLabel;
    std::unique_ptr<Poker::scl::IStatic> m_jokerCard;
    std::unique_ptr<Poker::scl::IStatic> m_nextGameLabel;
    std::unique_ptr<Poker::scl::IButton> m_leaveButton;
    std::unique_ptr<Poker::scl::IButton> m_cancelButton;
    std::unique_ptr<Poker::scl::IButton> m_splitButton;
    Poker::scl::CImage m_winnerImage;
    Poker::gui::IPokerPanel* m_splitPanel = nullptr;
    bool m_offerMade = false;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableRummyResultsPanelImpl : public CRummyTablePanel<B>, public ITableRummyResultsPanel
{
public:
    CTableRummyResultsPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::CPokerDialogsHolder* holder, ITableDialogRummy& owner,
                                const zad::base::CStringUtf8& nodePrefix);
    ~CTableRummyResultsPanelImpl() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override
    {
        CRummyTablePanel<B>::setupControls();
        setupResultsControls();
    }
    void initDialog() override;
    void updateCaption() override
    {
        CRummyTablePanel<B>::updateCaption();
        updateSplitButtons();
    }
    void onTimer(Poker::scl::CTimer* timer) override;
    // The split panel goes with the results, then the panel closes as every panel does.
    void onClose(std::int32_t result) override;
    void showSplitPanel() override;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
};

}  // namespace Poker::forms

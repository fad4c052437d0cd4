#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/image_list.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "table/rummy/rummy_results_rules.h"

namespace Poker::gui
{
class CGameDataHelperRummy;
}

namespace Poker::forms
{

// The split offer of a pool rummy deal: the seats that would receive a share of the prize pool,
// each with its amount and its answer so far, a help text, and Yes (command 15), No (16) and
// Close. It follows every game state of its table while the results show, and closes itself when
// the table moves on. Made and shown by the results panel, in whose holder it registers; it
// deletes itself when closed. GUI thread.
class ITableRummyManualSplitPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr const char* kNode = "/table_manual_split";
    static constexpr std::int32_t kYesId = 5;
    static constexpr std::int32_t kNoId = 6;
    static constexpr std::int32_t kCloseId = 7;

    // Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                   Poker::cc::INotificationFeed* notificationPump,
                                                   std::int32_t orientation, Poker::gui::CGameDataHelperRummy* gameData,
                                                   Poker::gui::CPokerDialogsHolder* dialogsHolder);

    explicit ITableRummyManualSplitPanel(Poker::gui::CGameDataHelperRummy* gameData);
    ~ITableRummyManualSplitPanel() override;

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    // The header line names the skin's columns.
    bool hasHeader(Poker::scl::ITouchedListView* list) override
    {
        (void)list;
        return true;
    }
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                        Poker::scl::CTouchedListViewHeaderCellData& data) override;
    void onClick(Poker::scl::IButton* button) override;

    const std::vector<rummy::CSplitRow>& rows() const { return m_rows; }
    Poker::scl::ITouchedListView* listView() const { return m_listView.get(); }
    Poker::scl::IButton* yesButton() const { return m_yesButton.get(); }
    Poker::scl::IButton* noButton() const { return m_noButton.get(); }
    Poker::scl::IButton* closeButton() const { return m_closeButton.get(); }
    const Poker::scl::CImageList& statusImages() const { return m_statusImages; }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    void createControls(std::int32_t kind);
    zad::base::CStringUtf8 skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation) const;
    void setupSplitControls();
    void fillRows();
    void sendAnswer(std::int32_t command);
    // A game state of the table: rows again while the results show, else the panel closes.
    void onTableState(const Poker::cdm::CNotification& notification);

    Poker::gui::CGameDataHelperRummy* m_gameData;
    std::vector<rummy::CSplitRow> m_rows;
    std::unique_ptr<Poker::scl::ITouchedListView> m_listView;
    std::unique_ptr<Poker::scl::IStatic> m_helpText;
    std::unique_ptr<Poker::scl::IButton> m_yesButton;
    std::unique_ptr<Poker::scl::IButton> m_noButton;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    Poker::scl::CImageList m_statusImages;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableRummyManualSplitPanelImpl : public B, public ITableRummyManualSplitPanel
{
public:
    CTableRummyManualSplitPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CGameDataHelperRummy* gameData)
        : B(model, pump, holder, true), ITableRummyManualSplitPanel(gameData)
    {
        this->setAutoDelete(true);
        createControls(B::kind());
    }
    ~CTableRummyManualSplitPanelImpl() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    Poker::gui::CResLoader& getResLoader() override;
    CStringBundleHolder& getSkinStrings() const override;
    void setupControls() override
    {
        B::setupControls();
        setupSplitControls();
    }
    void initDialog() override
    {
        B::initDialog();
        if (B::isValid())
            fillRows();
    }
    void handleNotification(const Poker::cdm::CNotification& notification) override;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
};

}  // namespace Poker::forms

#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/static.h"

namespace Poker::forms
{

class ITableDialogRummy;

// The panel a rummy table window shows instead of the sit-back button while the client sits
// out: a status line (sitting out, or played automatically) and a button to sit back in. Made by
// the window when the skin has "/table_rummy_sitout"; its skin and texts are the window's. GUI
// thread.
class ITableRummySitOutPanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kSitInId = 7;
    static constexpr const char* kNode = "/table_rummy_sitout";

    // Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static ITableRummySitOutPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                  Poker::cc::INotificationFeed* notificationPump,
                                                  ITableDialogRummy& window);
    // The node for the form orientation (1: "_vertical" when the skin has it) and the phone layout.
    static zad::base::CStringUtf8 skinNodeFor(const Poker::gui::CResLoader& loader, std::int32_t orientation,
                                              bool phone);

    explicit ITableRummySitOutPanel(ITableDialogRummy& window);
    ~ITableRummySitOutPanel() override;

    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::IStatic* statusStatic() const { return m_status.get(); }
    Poker::scl::IButton* sitInButton() const { return m_btnSitIn.get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    void createControls(std::int32_t kind);
    void setupSitOutControls();

    ITableDialogRummy& m_window;
    std::unique_ptr<Poker::scl::IStatic> m_status;
    std::unique_ptr<Poker::scl::IButton> m_btnSitIn;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableRummySitOutPanelImpl : public B, public ITableRummySitOutPanel
{
public:
    CTableRummySitOutPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               Poker::gui::IPokerDialog& owner, ITableDialogRummy& window)
        : B(model, pump, dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&owner), false),
          ITableRummySitOutPanel(window), m_owner(owner)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return "table_rummy_sitout"; }
    Poker::gui::CResLoader& getResLoader() override { return m_owner.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner.getSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupSitOutControls();
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }

private:
    Poker::gui::IPokerDialog& m_owner;
};

}  // namespace Poker::forms

#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/font_description.h"
#include "scl/static.h"

namespace Poker::gui
{
class CTableGraphicsDataRummy;
}

namespace Poker::forms
{

class ITableDialogRummy;

// The practice points panel of a practice rummy table: the points of the client's hand as
// arranged and which of the groups a valid declaration needs the hand already holds (pure
// sequence, sequence, two sets), with the finish label lit when every group is valid. Full or
// mini ("_mini"); its toggle button asks the window for the other variant. Made by the rummy
// window, which updates it whenever the hand changes; its skin and texts are the window's. GUI
// thread.
class ITableRummyPracticePointsPanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr const char* kNode = "/table_rummy_practice_points";

    // Kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static ITableRummyPracticePointsPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                                          Poker::cc::INotificationFeed* notificationPump,
                                                          ITableDialogRummy& window, bool mini);
    // The node of the variant for the form orientation and the phone layout.
    static zad::base::CStringUtf8 skinNodeFor(const Poker::gui::CResLoader& loader, bool mini,
                                              std::int32_t orientation, bool phone);

    ITableRummyPracticePointsPanel(ITableDialogRummy& window, bool mini);
    ~ITableRummyPracticePointsPanel() override;

    void onClick(Poker::scl::IButton* button) override;
    // The marks, labels, finish label and points of the hand as the drawing data holds it.
    void update(const Poker::gui::CTableGraphicsDataRummy& hand);

    bool isMini() const { return m_mini; }
    Poker::scl::IStatic* pointsValue() const { return m_pointsValue.get(); }
    // The marks and labels in the order pure sequence, sequence, first set, second set.
    Poker::scl::IStatic* mark(std::size_t index) const { return m_marks[index].get(); }
    Poker::scl::IStatic* label(std::size_t index) const { return m_labels[index].get(); }
    Poker::scl::IStatic* finishLabel() const { return m_finish.get(); }
    const Poker::scl::CFontDescription& activeLabelFont() const { return m_activeLabelFont; }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    void createControls(std::int32_t kind);
    void setupPracticeControls();

    ITableDialogRummy& m_window;
    bool m_mini;
    std::unique_ptr<Poker::scl::IStatic> m_pointsValue;
    std::unique_ptr<Poker::scl::IStatic> m_pointsCaption;
    std::unique_ptr<Poker::scl::IStatic> m_marks[4];
    std::unique_ptr<Poker::scl::IStatic> m_labels[4];
    std::unique_ptr<Poker::scl::IStatic> m_finish;
    std::unique_ptr<Poker::scl::IButton> m_btnToggle;
    Poker::scl::CFontDescription m_labelFont;
    Poker::scl::CFontDescription m_markFont;
    Poker::scl::CFontDescription m_activeLabelFont;
    Poker::scl::CFontDescription m_activeMarkFont;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableRummyPracticePointsPanelImpl : public B, public ITableRummyPracticePointsPanel
{
public:
    CTableRummyPracticePointsPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       Poker::gui::IPokerDialog& owner, ITableDialogRummy& window, bool mini)
        : B(model, pump, dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&owner), false),
          ITableRummyPracticePointsPanel(window, mini), m_owner(owner)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return "table_rummy_practice_points"; }
    Poker::gui::CResLoader& getResLoader() override { return m_owner.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner.getSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupPracticeControls();
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }

private:
    Poker::gui::IPokerDialog& m_owner;
};

}  // namespace Poker::forms

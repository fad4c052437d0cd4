#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "protocol/evaluator/poker_combination.h"
#include "scl/button.h"

namespace Poker::gui
{
class CGameDataHelperBase;
class CTableGraphicsData;
}  // namespace Poker::gui

namespace Poker::forms
{

// Whether the client may arrange its Chinese-poker cards now: always at an open-face table of
// type 'N'; for 'F', 'I', 'L', 'M' and 'U' only while the client has a seat whose flags have any
// of bits 22 to 24.
bool canArrangeChineseCards(const Poker::gui::CGameDataHelperBase* gameData);

// The combination buttons over a Chinese-poker table: one button per combination (pair to royal
// flush) that the skin places, enabled while the client's unplaced cards hold such a
// combination; each click selects the next such combination in the table, strongest first and
// round again. The panel hides itself when nothing is left to arrange. Made and shown by the
// poker table window, which recomputes it after each change of the drawn state. GUI thread.
class ITableChineseCombinationsPanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kFirstButtonId = 12100;
    static constexpr std::int32_t kLastButtonId = 12110;
    static constexpr std::int32_t kHideButtonId = 0;

    // Asks the table to draw the client's cards and the discarded cards again.
    using RedrawCards = std::function<void()>;

    struct CEntry
    {
        std::vector<CPokerCombination> combinations;
        std::int32_t selected = -1;
    };

    ITableChineseCombinationsPanel(const Poker::gui::CGameDataHelperBase* gameData,
                                   Poker::gui::CTableGraphicsData* drawing, RedrawCards redraw);
    ~ITableChineseCombinationsPanel() override;

    // Recomputes the combinations among the unplaced cards (only while arranging). A broken game
    // state (more cards than the evaluator takes) leaves none and is logged.
    void collectCombinations();
    // Enables the buttons whose kind has a combination (only while arranging with cards left).
    void updateButtons();
    void onClick(Poker::scl::IButton* button) override;
    virtual void show() = 0;
    virtual void hide() = 0;

    const std::map<std::int32_t, CEntry>& combinations() const { return m_combinations; }
    Poker::scl::IButton* combinationButton(std::int32_t kind) const;
    Poker::scl::IButton* hideButton() const { return m_btnHide.get(); }

protected:
    zad::base::CStringUtf8 skinNode(Poker::gui::CResLoader& loader) const;
    void setupCombinationControls(Poker::gui::IPokerDialog& dialog, std::int32_t kind);
    // The refresh after the framework's: buttons, then hidden when nothing is left to arrange.
    // True when the panel hid itself.
    bool refreshAfterCaption(bool visible, bool hiding);
    void selectNext(std::int32_t kind);
    const std::vector<std::int32_t>& unplacedCards() const;

    const Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    Poker::gui::CTableGraphicsData* m_graphicsData;
    RedrawCards m_redraw;
    std::int32_t m_orientation = 0;
    std::unique_ptr<Poker::scl::IButton> m_btnHide;
    std::map<std::int32_t, CEntry> m_combinations;
    std::map<std::int32_t, std::unique_ptr<Poker::scl::IButton>> m_combinationButtons;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableChineseCombinationsPanelImpl : public B, public ITableChineseCombinationsPanel
{
public:
    CTableChineseCombinationsPanelImpl(Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData,
                                       Poker::gui::CTableGraphicsData* drawing, RedrawCards redraw)
        : B(owner.sink().dataModel(), owner.sink().pump(), nullptr, true),
          ITableChineseCombinationsPanel(gameData, drawing, std::move(redraw)),
          m_owner(owner)
    {
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(&owner))
            m_orientation = form->orientation();
        m_btnHide.reset(Poker::scl::IButton::createInstance(B::kind(), this, false, false));
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(m_owner.getResLoader()); }
    zad::base::CStringUtf8 getDialogId() const override { return "table_chinese_combinations_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return this->getString("dlg.table-chinese-combinations.caption");
    }
    Poker::gui::CResLoader& getResLoader() override { return m_owner.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner.getSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupCombinationControls(*this, B::kind());
    }
    void updateCaption() override
    {
        B::updateCaption();
        bool hid = false;
        zad::base::callGuarded("ITableChineseCombinationsPanel::updateCaption",
                               [&] { hid = refreshAfterCaption(this->isValid() && this->isVisible(), this->hiding); });
        if (hid)
            m_owner.updateCaption();
    }
    // Gone from view: the table window refreshes; the panel stays for the next show.
    void viewDidDisappear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view, bool animated) override
    {
        (void)controller;
        (void)view;
        (void)animated;
        if (auto* parent = dynamic_cast<Poker::gui::IPokerDialog*>(this->parentWindow(false)))
            parent->updateCaption();
    }
    void show() override
    {
        if (!this->isValid())
            return;
        this->raise();
        // A hide still running is turned back.
        if (this->isHidden() || this->hiding)
            this->showPanel();
    }
    void hide() override
    {
        if (this->isValid() && !this->isHidden())
            this->hidePanel(0);
    }

private:
    Poker::gui::IPokerDialog& m_owner;
};

// The panel for the owner's back end (0 Qt Widgets, 1 Qt Quick); null for any other.
ITableChineseCombinationsPanel* createTableChineseCombinationsPanel(
    Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData,
    Poker::gui::CTableGraphicsData* drawing, ITableChineseCombinationsPanel::RedrawCards redraw);

}  // namespace Poker::forms

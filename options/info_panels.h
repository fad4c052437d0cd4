#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/ui_idiom.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "lobby/pop_up_button_panel.h"
#include "scl/button.h"
#include "scl/static.h"

namespace Poker::forms
{

// What the info menu's buttons do: open the room's game-rules page in the system browser, run
// the support dialog and the about box modally over the menu. The program's are the defaults;
// tests install recording ones. GUI thread.
struct CInfoMenuActions
{
    // The rules page's address as the mini-config resolves "gameRulesURL".
    std::function<void(Poker::cdm::CClientDataModel* model, const zad::base::CStringUtf8& address)> openRules;
    std::function<void(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::scl::IForm* owner)>
        runSupport;
    std::function<void(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::scl::IForm* owner)>
        runAbout;
};
// Empty members take the program's actions back.
void setInfoMenuActions(CInfoMenuActions actions);

// The info menu: up to three buttons (game rules 10000, contact us 10001, about 10002) over an
// optional background, each only where the skin has its node. The menu stays open after any of
// them. Both back ends; GUI thread.
class IInfoSelectionPanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kGameRulesId = 10000;
    static constexpr std::int32_t kContactUsId = 10001;
    static constexpr std::int32_t kAboutId = 10002;

    explicit IInfoSelectionPanel(const zad::base::CStringUtf8& node) : nodePath(node) {}
    ~IInfoSelectionPanel() override;

    void onClick(Poker::scl::IButton* button) override;

    virtual Poker::gui::IPokerDialog& menuDialog() = 0;
    // The node path, or "/info-selection-panel" (with "_xphone" on phones) when it is empty.
    static zad::base::CStringUtf8 nodeOrDefault(const zad::base::CStringUtf8& path);

    zad::base::CStringUtf8 nodePath;
    std::unique_ptr<Poker::scl::IStatic> background;
    std::unique_ptr<Poker::scl::IButton> gameRulesButton;
    std::unique_ptr<Poker::scl::IButton> contactUsButton;
    std::unique_ptr<Poker::scl::IButton> aboutButton;

protected:
    void makeControls(std::int32_t kind);
    void setupMenu();
};

template <typename B>
class CInfoSelectionPanelImpl : public B, public IInfoSelectionPanel
{
public:
    CInfoSelectionPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node)
        : B(model, pump, holder, true), IInfoSelectionPanel(node)
    {
        makeControls(static_cast<std::int32_t>(B::kind()));
    }
    ~CInfoSelectionPanelImpl() override { B::killAllTimers(); }
    Poker::gui::IPokerDialog& menuDialog() override { return *this; }
    zad::base::CStringUtf8 getSkinNodeName() const override { return nodeOrDefault(nodePath); }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override
    {
        B::setupControls();
        setupMenu();
    }
};

// Kind 0 Qt Widgets, 1 Qt Quick, anything else null.
IInfoSelectionPanel* createInfoSelectionPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                              Poker::cc::INotificationFeed* pump,
                                              Poker::gui::CPokerDialogsHolder* holder,
                                              const zad::base::CStringUtf8& nodePath);

// The lobby's info button: a checkable button that opens the info menu beside it and closes it
// on a second click, a hide by the lobby or a resize of its window. Both back ends; GUI thread.
class IInfoButtonPanel : public Poker::gui::CPokerDialogsHolder,
                         public Poker::scl::IButtonEvents,
                         public IPopUpButtonPanel
{
public:
    explicit IInfoButtonPanel(const zad::base::CStringUtf8& node) : nodePath(node) {}
    ~IInfoButtonPanel() override;

    bool hideSelectionPanel() override;
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;
    virtual Poker::gui::IPokerDialog& buttonDialog() = 0;

    // The menu's node path: the button's path without its last step, then
    // "/info-selection-panel" ("_xphone" on phones); an empty path stays empty.
    static zad::base::CStringUtf8 selectionPath(const zad::base::CStringUtf8& buttonPath);

    zad::base::CStringUtf8 nodePath;
    std::unique_ptr<Poker::scl::IButton> button;
    Poker::gui::IPokerPanel* selectionPanel = nullptr;

protected:
    void setupButton();
    void toggleSelectionPanel(std::int32_t kind);
    void sizeChanged();
};

template <typename B>
class CInfoButtonPanelImpl : public B, public IInfoButtonPanel
{
public:
    CInfoButtonPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), IInfoButtonPanel(node)
    {
        button.reset(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(B::kind()),
                                                         static_cast<Poker::scl::IButtonEvents*>(this), false, false));
        B::setAutoDelete(false);
    }
    ~CInfoButtonPanelImpl() override
    {
        if (selectionPanel != nullptr && Poker::gui::IPokerPanel::isAlive(selectionPanel))
            B::destroyPanel(selectionPanel);
        B::killAllTimers();
    }
    Poker::gui::IPokerDialog& buttonDialog() override { return *this; }
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        if (!nodePath.empty())
            return nodePath;
        return Poker::cc::isPhoneIdiom() ? zad::base::CStringUtf8("/info-button-panel_xphone")
                                         : zad::base::CStringUtf8("/info-button-panel");
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override
    {
        B::setupControls();
        setupButton();
    }
    void onClick(Poker::scl::IButton* clicked) override
    {
        if (clicked != nullptr && clicked == button.get())
        {
            const auto kind = static_cast<std::int32_t>(B::kind());
            B::postDeferredCall([this, kind] { toggleSelectionPanel(kind); }, true);
        }
    }
    void onClose(std::int32_t result) override
    {
        if (selectionPanel != nullptr && Poker::gui::IPokerPanel::isAlive(selectionPanel))
            B::destroyPanel(selectionPanel);
        selectionPanel = nullptr;
        B::onClose(result);
    }
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override
    {
        B::formSizeChanged(oldSize, newSize);
        sizeChanged();
    }
};

// Kind 0 Qt Widgets, 1 Qt Quick, anything else null.
Poker::gui::IPokerPanel* createInfoButtonPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                               Poker::cc::INotificationFeed* pump,
                                               const zad::base::CStringUtf8& nodePath);

}  // namespace Poker::forms

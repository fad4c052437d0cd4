#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/static.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The panel a top-level window lays over itself while the lobby connection is lost: one label
// that says so. Its owner shows it and deletes it (it never deletes itself on close).
class IDisconnectPanel : public Poker::gui::CPokerDialogsHolder
{
public:
    // The label's control id, by which the tests' input driver finds it like any other control.
    static constexpr std::int32_t kLabelId = 13990;

    IDisconnectPanel() = default;
    ~IDisconnectPanel() override;

    // Empty: "/disconnect_panel".
    zad::base::CStringUtf8 nodeName;
    std::unique_ptr<Poker::scl::IStatic> label;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
// It reads its skin and texts from the dialog that holds it, else from the client skin.
template <typename B>
class CDisconnectPanelImpl : public B, public IDisconnectPanel
{
public:
    CDisconnectPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node)
        : B(model, pump, holder, true)
    {
        nodeName = node;
        label.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        B::setAutoDelete(false);
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return nodeName.empty() ? zad::base::CStringUtf8("/disconnect_panel") : nodeName;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    Poker::gui::CResLoader& getResLoader() override
    {
        if (Poker::gui::IPokerDialog* owner = holdingDialog())
            return owner->getResLoader();
        return B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::IPokerDialog* owner = holdingDialog())
            return owner->getSkinStrings();
        return B::getSkinStrings();
    }
    void setupControls() override
    {
        B::setupControls();
        const zad::base::CStringUtf8 path = getSkinNodeName() + "/label-connection-lost";
        Poker::gui::CResLoader& loader = getResLoader();
        if (!loader.hasNode(path) || label == nullptr)
            return;
        Poker::scl::IStatic* shown = label.get();
        loader.setupStatic(this, kLabelId, path, 0, this->getString("dlg.disconnect-panel-connection-lost"), shown);
    }
    // It takes its look when it is made; a skin reload leaves it alone.
    void reloadSkin(bool) override {}

private:
    Poker::gui::IPokerDialog* holdingDialog() const
    {
        auto* owner = dynamic_cast<Poker::gui::IPokerDialog*>(B::holder());
        return owner != static_cast<const Poker::gui::IPokerDialog*>(this) && Poker::gui::IPokerDialog::isAlive(owner)
                   ? owner
                   : nullptr;
    }
};

// Kind 0 makes the Qt Widgets panel, kind 1 the Qt Quick one, without a holder (so it reads the
// client skin); any other kind gives null.
IDisconnectPanel* createDisconnectPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                        Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& node);

// Makes createDisconnectPanel the dialogs' maker of their connection-lost panel.
void installDisconnectPanelFactory();

}  // namespace Poker::forms

#pragma once

#include <memory>

#include "options/options_dialog_page.h"
#include "scl/check_box.h"

namespace Poker::scl
{
class CWidgetCheckBox;
}

namespace Poker::forms
{

// The options dialog's system page (tab 10003, node "/options/system-settings-panel"): animation
// and sound, stored when changed, and the player's system and information notifications, which
// the room keeps in the account: they are offered while logged in, and every OK sends the
// account's notification language with both switches. Qt Widgets only; GUI thread.
class CSystemSettingsPanel : public COptionsDialogPage, public Poker::scl::ICheckBoxEvents
{
public:
    enum Box
    {
        kAnimation,
        kSound,
        kSystemNotifications,
        kInfoNotifications,
        kBoxCount,
    };

    CSystemSettingsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         const zad::base::CStringUtf8& nodePath);
    ~CSystemSettingsPanel() override;

    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    bool applyOptions() override;

    void onCheck(Poker::scl::ICheckBox*) override {}

    Poker::scl::CWidgetCheckBox& checkBox(Box box) const { return *m_boxes[box]; }
    // What the page's notification-details request carries as its requester.
    void* requester();

private:
    bool loggedIn();

    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_boxes[kBoxCount];
};

}  // namespace Poker::forms

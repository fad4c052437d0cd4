#pragma once

#include <cstdint>
#include <memory>

#include "options/options_dialog_page.h"
#include "options/table_frame_block.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"

namespace Poker::scl
{
class CWidgetCheckBox;
}

namespace Poker::forms
{

// The options dialog's special capabilities page (tab 10005, node
// "/options/special-capabilities-panel"): run it twice (offered while logged in), no fold
// confirmation and the table frame block. OK always hands run it twice and the fold confirmation
// to the application, writes "DontConfirmFold" and then the block's hot-key record. Qt Widgets
// only; GUI thread.
class CSpecialCapabilitiesPanel : public COptionsDialogPage,
                                  public Poker::scl::ICheckBoxEvents,
                                  public Poker::scl::IButtonEvents,
                                  public Poker::scl::IStaticEvents
{
public:
    CSpecialCapabilitiesPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              const zad::base::CStringUtf8& nodePath);
    ~CSpecialCapabilitiesPanel() override;

    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    bool exchangeDialogData(bool save) override;
    void updateCaption() override;
    bool applyOptions() override;

    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onClick(Poker::scl::IButton* button) override;
    void onClick(Poker::scl::IStatic* label) override;

    Poker::scl::CWidgetCheckBox& runItTwice() const { return *m_runItTwice; }
    Poker::scl::CWidgetCheckBox& dontConfirmFold() const { return *m_dontConfirmFold; }
    CTableFrameBlock& frameBlock() noexcept { return m_frames; }

private:
    bool loggedIn();

    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_runItTwice;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_dontConfirmFold;
    CTableFrameBlock m_frames;
};

}  // namespace Poker::forms

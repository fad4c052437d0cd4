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

// The options dialog's first page (tab 10001, node "/options/table-settings-panel"): how the
// player's tables behave (muck, blinds and ante, bet on Enter, opening tables, bet amounts,
// animation, sound, dealer chat, funds in big blinds, run it twice, fold confirmation, straddle,
// fold as fast fold) and the table frame block. The options the room keeps per player are enabled
// only while logged in; OK hands every shown option to the application. Qt Widgets only.
class CTableSettingsPanel : public COptionsDialogPage,
                            public Poker::scl::ICheckBoxEvents,
                            public Poker::scl::IButtonEvents,
                            public Poker::scl::IStaticEvents
{
public:
    // Rows 1 to 18 of the page, top to bottom; 14 to 16 are the frame block's switches.
    static constexpr std::int32_t kRowCount = 18;

    CTableSettingsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        const zad::base::CStringUtf8& nodePath);
    ~CTableSettingsPanel() override;

    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    bool exchangeDialogData(bool save) override;
    void updateCaption() override;
    bool applyOptions() override;

    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onClick(Poker::scl::IButton* button) override;
    void onClick(Poker::scl::IStatic* label) override;

    // The check box of a row (1 to 18), null for other numbers.
    Poker::scl::CWidgetCheckBox* checkBox(std::int32_t row) const;
    CTableFrameBlock& frameBlock() noexcept { return m_frames; }

private:
    bool loggedIn();

    // Rows 1 to 13, 17 and 18, in that order.
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_boxes[15];
    CTableFrameBlock m_frames;
};

}  // namespace Poker::forms

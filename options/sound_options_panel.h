#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "options/options_dialog_page.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/track_bar.h"
#include "services/skinned/sound_provider.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
class CWidgetTrackBar;
}  // namespace Poker::scl

namespace Poker::forms
{

class CCustomSoundOptionsPanel;

// The options dialog's sound page (tab 10011, node "/options/sound-settings-panel", when the
// skin has the tab): all sounds on or off and the master volume, which act at once so that test
// plays hear them and go back when the dialog is not confirmed, and one panel per sound kind of
// the table sounds (the error sound has none) over the page's own provider. OK stores every
// sound's record, the master volume and "Sound" and tells the windows (notification 77); the
// reset removes the stored sound settings at once. Qt Widgets only; GUI thread.
class CSoundOptionsPanel : public COptionsDialogPage,
                           public Poker::scl::ICheckBoxEvents,
                           public Poker::scl::IButtonEvents,
                           public Poker::scl::ITrackBarEvents
{
public:
    static constexpr std::int32_t kResetId = 10101;
    static constexpr std::int32_t kEnabledId = 10102;
    static constexpr std::int32_t kMasterVolumeId = 10103;
    static constexpr std::int32_t kSoundSettingsChangedNotification = 77;

    CSoundOptionsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       const zad::base::CStringUtf8& nodePath);
    ~CSoundOptionsPanel() override;

    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    bool applyOptions() override;
    bool resetWithoutAsking() override;
    // Any close but OK puts the sound switch and the master volume back.
    void onClose(std::int32_t result) override;

    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onClick(Poker::scl::IButton* button) override;
    void onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value) override;

    // Asked (when `ask`) and then: the stored sound settings removed, the page and its panels
    // shown from the defaults, the windows told.
    void resetSounds(bool ask);

    Poker::cc::CTableSoundProvider& provider() noexcept { return m_provider; }
    Poker::cc::CCustomSoundSettings& masterEntry() noexcept { return m_master; }
    const std::vector<CCustomSoundOptionsPanel*>& soundPanels() const noexcept { return m_panels; }
    Poker::scl::CWidgetCheckBox& enabledBox() const { return *m_enabled; }
    Poker::scl::CWidgetTrackBar& masterSlider() const { return *m_masterVolume; }
    Poker::scl::CWidgetButton& resetButton() const { return *m_reset; }

private:
    void rebuildSoundPanels();
    void addSoundPanel(Poker::cc::CCustomSoundSettings& record);
    void destroySoundPanels();

    Poker::cc::CTableSoundProvider m_provider;
    Poker::cc::CCustomSoundSettings m_master;
    bool m_savedMuted = false;
    std::int32_t m_savedVolume = 100;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_enabled;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_masterLabel;
    std::unique_ptr<Poker::scl::CWidgetTrackBar> m_masterVolume;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_listCaption;
    std::vector<CCustomSoundOptionsPanel*> m_panels;
    std::unique_ptr<Poker::scl::CWidgetButton> m_reset;
    Poker::gui::IPokerPanel* m_container = nullptr;
    // The flow of the sound panels: offsets of the current column and row, the last panel's size.
    std::int32_t m_columnOffset = 0;
    std::int32_t m_rowOffset = 0;
    std::int32_t m_previousWidth = 0;
    std::int32_t m_previousHeight = 0;
};

}  // namespace Poker::forms

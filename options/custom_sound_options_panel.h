#pragma once

#include <cstdint>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/track_bar.h"

namespace Poker::cc
{
class CCustomSoundSettings;
class CSoundProviderBase;
}  // namespace Poker::cc

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
class CWidgetTrackBar;
}  // namespace Poker::scl

namespace Poker::forms
{

// One sound of the sound page (node "/options/sound-settings-panel/sound_panel", the same for
// every sound): its name, a switch, its volume with the volume in per cent, a test play and the
// player's own file (browse, and reset to the skin's). It edits the page's record in place; the
// master entry (kind 0) shows only its name and slider, which moves the master volume at once.
// Qt Widgets only; GUI thread; made and destroyed by the sound page.
class CCustomSoundOptionsPanel : public Poker::gui::CWidgetPokerPanel,
                                 public Poker::scl::ICheckBoxEvents,
                                 public Poker::scl::IButtonEvents,
                                 public Poker::scl::ITrackBarEvents
{
public:
    static constexpr std::int32_t kEnabledId = 10001;
    static constexpr std::int32_t kVolumeId = 10002;
    static constexpr std::int32_t kPlayId = 10003;
    static constexpr std::int32_t kBrowseId = 10004;
    static constexpr std::int32_t kResetCustomId = 10005;

    // The record and provider belong to the page and outlive the panel.
    CCustomSoundOptionsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             Poker::cc::CCustomSoundSettings& record, Poker::cc::CSoundProviderBase& provider,
                             const zad::base::CStringUtf8& nodePath);
    ~CCustomSoundOptionsPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_node; }
    zad::base::CStringUtf8 getDialogId() const override;
    zad::base::CStringUtf8 getBackgroundImageNodeName() const override;
    void setupControls() override;
    void initDialog() override;
    void updateCaption() override;

    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onClick(Poker::scl::IButton* button) override;
    void onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value) override;

    // The controls again from the record (after a reset).
    void refreshFromSettings();
    void chooseFile();
    void resetCustomFile();

    bool isMaster() const;
    Poker::cc::CCustomSoundSettings& record() const noexcept { return m_record; }
    Poker::scl::CWidgetStatic& nameLabel() const { return *m_name; }
    Poker::scl::CWidgetCheckBox& enabledBox() const { return *m_enabled; }
    Poker::scl::CWidgetTrackBar& volumeSlider() const { return *m_volume; }
    Poker::scl::CWidgetStatic& volumeText() const { return *m_percents; }
    Poker::scl::CWidgetButton& playButton() const { return *m_play; }
    Poker::scl::CWidgetButton& browseButton() const { return *m_browse; }
    Poker::scl::CWidgetButton& markedBrowseButton() const { return *m_browseMarked; }
    Poker::scl::CWidgetButton& resetButton() const { return *m_resetCustom; }

    // The volume as the format says it: "%1" the volume in decimal, "%" and any other character
    // that character, a "%" at the end nothing.
    static zad::base::CStringUtf8 volumeText(const zad::base::CStringUtf8& format, std::int32_t volume);

private:
    void updateFileName();
    void updateVolumeText();
    bool soundsOn() const;

    Poker::cc::CCustomSoundSettings& m_record;
    Poker::cc::CSoundProviderBase& m_provider;
    zad::base::CStringUtf8 m_node;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_name;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_enabled;
    std::unique_ptr<Poker::scl::CWidgetTrackBar> m_volume;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_percents;
    std::unique_ptr<Poker::scl::CWidgetButton> m_play;
    std::unique_ptr<Poker::scl::CWidgetButton> m_browse;
    std::unique_ptr<Poker::scl::CWidgetButton> m_browseMarked;
    std::unique_ptr<Poker::scl::CWidgetButton> m_resetCustom;
};

}  // namespace Poker::forms

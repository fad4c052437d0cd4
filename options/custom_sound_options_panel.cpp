/*
 * Edits one sound's record through a reference, so a change of switch, volume or file is in the
 * owner's record at once, with no apply step here. setupControls builds the controls, initDialog
 * fills them from the record, and the event handlers write to the record before refreshing what
 * depends on it. updateCaption decides what is enabled or shown, from the global mute, the
 * record's switch and its custom flag. The master entry takes a shorter path: its check box and
 * buttons are not set up, and its slider also sets the master volume.
 */
#include "options/custom_sound_options_panel.h"

#include <string>

#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "scl/widget_track_bar.h"
#include "services/skinned/sound_provider.h"
#include "utils/skinned/file_dialogs.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The control objects exist from the constructor on, but a skin may leave some of them without a
// window, so the methods ask this before they touch one.
template <typename Control>
bool live(const Control& control)
{
    return control.isValid();
}

// Both kinds of slash end a folder, so "C:\sounds/ding.wav" gives "ding.wav"; a path with no slash
// comes back whole, and one that ends in a slash gives an empty name.
CStringUtf8 fileNameOf(const CStringUtf8& path)
{
    const std::string text(path.c_str(), path.size());
    const std::size_t slash = text.find_last_of("/\\");
    return CStringUtf8(slash == std::string::npos ? text.c_str() : text.substr(slash + 1).c_str());
}

}  // namespace

CCustomSoundOptionsPanel::CCustomSoundOptionsPanel(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::cc::CCustomSoundSettings& record,
                                                   Poker::cc::CSoundProviderBase& provider, const CStringUtf8& nodePath)
    : CWidgetPokerPanel(model, pump, nullptr, true), m_record(record), m_provider(provider), m_node(nodePath)
{
    auto* checks = static_cast<Poker::scl::ICheckBoxEvents*>(this);
    auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
    m_name = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_enabled = std::make_unique<Poker::scl::CWidgetCheckBox>(checks);
    m_volume = std::make_unique<Poker::scl::CWidgetTrackBar>(static_cast<Poker::scl::ITrackBarEvents*>(this));
    m_percents = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_play = std::make_unique<Poker::scl::CWidgetButton>(buttons, false, false);
    m_browse = std::make_unique<Poker::scl::CWidgetButton>(buttons, false, false);
    m_browseMarked = std::make_unique<Poker::scl::CWidgetButton>(buttons, false, false);
    m_resetCustom = std::make_unique<Poker::scl::CWidgetButton>(buttons, false, false);
    setAutoDelete(false);
}

CCustomSoundOptionsPanel::~CCustomSoundOptionsPanel()
{
    killAllTimers();
}

CStringUtf8 CCustomSoundOptionsPanel::getDialogId() const
{
    // One node for every sound: each panel registers under its own sound.
    return m_node + "#" + m_record.name;
}

bool CCustomSoundOptionsPanel::isMaster() const
{
    return m_record.kind == 0;
}

CStringUtf8 CCustomSoundOptionsPanel::getBackgroundImageNodeName() const
{
    return isMaster() ? CStringUtf8("img[name=background-master]") : CWidgetPokerPanel::getBackgroundImageNodeName();
}

bool CCustomSoundOptionsPanel::soundsOn() const
{
    // The mute flag is global and read afresh on each call; after it changes, the panel shows the
    // new state only once updateCaption runs again.
    return !Poker::cc::soundsMuted;
}

void CCustomSoundOptionsPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    const CStringUtf8 soundName = getString(CStringUtf8("dlg.options.sound.chk-") + m_record.name);
    // The master entry takes its own nodes where the skin has them.
    const auto masterNode = [&](const char* own, const char* shared) -> CStringUtf8 {
        return isMaster() && loader.hasNode(node + own) ? CStringUtf8(own) : CStringUtf8(shared);
    };

    const CStringUtf8 nameNode = masterNode("/st-sound-name-master", "/st-sound-name");
    const CStringUtf8 nameText = (isMaster() ? getString("dlg.options.sound.master-volume") : soundName) + "\n";
    // The name label is optional. Whether it came to life here decides the check box text below,
    // so this step has to come first.
    if (controlHasSkinNode(nameNode, m_name->staticWindow()))
        loader.applyStaticProperties(this, -1, node + nameNode, 0, nameText, *m_name);
    // With a live name label the check box gets no text, so the name is not shown twice; without
    // one the check box carries the name itself.
    if (!isMaster())
        loader.applyCheckBoxProperties(this, kEnabledId, node + "/chk-enabled", 0,
                                       live(*m_name) ? CStringUtf8() : soundName, *m_enabled);
    const CStringUtf8 sliderNode = masterNode("/slider-volume-master", "/slider-volume");
    loader.applyTrackBarProperties(this, kVolumeId, node + sliderNode, 0, *m_volume);
    const CStringUtf8 percentsNode = masterNode("/st-volume-percents-master", "/st-volume-percents");
    if (controlHasSkinNode(percentsNode, m_percents->staticWindow()))
        loader.applyStaticProperties(this, -1, node + percentsNode, 0, CStringUtf8(), *m_percents);
    // The master entry stops here, so its play, browse and reset buttons are never set up; later
    // code skips them by isMaster or by the live test.
    if (isMaster())
        return;

    // Both browse buttons share one id, so onClick treats them alike. They differ in looks only:
    // updateCaption shows the plain one for the skin's sound and the marked one for the player's
    // file.
    const struct
    {
        Poker::scl::CWidgetButton* button;
        const char* node;
        std::int32_t id;
        const char* textKey;
    } buttons[] = {
        {m_play.get(), "/btn-play", kPlayId, "dlg.options.sound.btn-play"},
        {m_browse.get(), "/btn-browse", kBrowseId, "dlg.options.sound.btn-browse"},
        {m_browseMarked.get(), "/btn-browse-marked", kBrowseId, "dlg.options.sound.btn-browse"},
        {m_resetCustom.get(), "/btn-reset-custom", kResetCustomId, "dlg.options.sound.btn-reset-custom"},
    };
    for (const auto& entry : buttons)
    {
        const CStringUtf8 text = getString(entry.textKey);
        loader.applyButtonProperties(this, entry.id, node + entry.node, 11, CStringUtf8(), *entry.button, text, true);
        // A text is set only where the button has none after the loader's call. The marked button
        // is left out because its text is the file name, which updateFileName writes.
        if (entry.button != m_browseMarked.get() && live(*entry.button) && entry.button->text().empty())
            entry.button->setText(text);
    }
}

void CCustomSoundOptionsPanel::initDialog()
{
    CWidgetPokerPanel::initDialog();
    if (!isValid())
        return;
    if (!isMaster() && live(*m_enabled))
        m_enabled->setChecked(m_record.enabled, false);
    if (live(*m_volume))
    {
        // The lowest volume on offer is 1, not 0; a single sound is silenced by its check box
        // instead.
        m_volume->setMinimum(1);
        m_volume->setMaximum(100);
        m_volume->setValue(m_record.volume);
    }
    updateFileName();
    updateVolumeText();
    updateCaption();
}

void CCustomSoundOptionsPanel::updateCaption()
{
    CWidgetPokerPanel::updateCaption();
    const bool on = soundsOn();
    // Volume, test play and browsing need both the global sound and this sound's own switch: with
    // sounds muted they are disabled even if the record is enabled.
    const bool playing = on && m_record.enabled;
    if (live(*m_name))
        m_name->setEnabled(on);
    if (live(*m_volume))
        m_volume->setEnabled(playing);
    if (live(*m_percents))
        m_percents->setEnabled(playing);
    if (isMaster())
        return;
    // This depends on the mute alone. Tied to the record's switch as well, the box would disable
    // itself when unchecked and could not be checked again.
    if (live(*m_enabled))
        m_enabled->setEnabled(on);
    for (Poker::scl::CWidgetButton* button : {m_play.get(), m_browse.get(), m_browseMarked.get()})
    {
        if (live(*button))
            button->setEnabled(playing);
    }
    if (live(*m_browse))
        m_browse->showWindow(!m_record.custom);
    if (live(*m_browseMarked))
        m_browseMarked->showWindow(m_record.custom);
    // The reset depends on the custom flag alone, so the player can go back to the skin's sound
    // even while this sound is switched off.
    if (live(*m_resetCustom))
        m_resetCustom->setEnabled(m_record.custom);
}

void CCustomSoundOptionsPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CCustomSoundOptionsPanel::onCheck", [this, checkBox] {
        if (checkBox != m_enabled.get())
            return;
        m_record.enabled = m_enabled->isChecked();
        updateCaption();
    });
}

void CCustomSoundOptionsPanel::onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value)
{
    zad::base::callGuarded("CCustomSoundOptionsPanel::onValueChanged", [this, trackBar, value] {
        if (trackBar != m_volume.get())
            return;
        // The record is written first because updateVolumeText reads the number from it, not from
        // the slider.
        m_record.volume = value;
        updateVolumeText();
        if (isMaster())
            Poker::cc::setMasterVolume(value);
    });
}

void CCustomSoundOptionsPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CCustomSoundOptionsPanel::onClick", [this, button] {
        if (button == nullptr)
            return;
        switch (button->buttonWindow()->controlId())
        {
        case kPlayId:
            // The provider's record is the one this panel edits: the test play uses what the
            // player set, saved or not.
            m_provider.play(m_record.kind);
            break;
        case kBrowseId:
            // Posted instead of called, so that the file dialog does not run inside the button's
            // own click handler.
            postDeferredCall([this] { chooseFile(); }, true);
            break;
        case kResetCustomId:
            postDeferredCall([this] { resetCustomFile(); }, true);
            break;
        default:
            break;
        }
    });
}

void CCustomSoundOptionsPanel::chooseFile()
{
    const CStringUtf8 chosen = Poker::utils::chooseSoundFile(this, *this, m_record.customPath);
    // An empty path means no file was chosen; the record, including any earlier custom file, stays
    // as it was.
    if (chosen.empty())
        return;
    m_record.custom = true;
    m_record.customPath = chosen;
    updateFileName();
    updateCaption();
}

void CCustomSoundOptionsPanel::resetCustomFile()
{
    // The path stays for a later browse; only the switch goes.
    m_record.custom = false;
    // The marked button still holds the old file name, but this call hides it, and chooseFile
    // writes the new name before it is shown again.
    updateCaption();
}

void CCustomSoundOptionsPanel::updateFileName()
{
    if (isMaster() || !live(*m_browseMarked))
        return;
    m_browseMarked->setText(m_record.custom ? fileNameOf(m_record.customPath) : CStringUtf8());
}

// With volume 75, "%1%%" gives "75%": "%1" becomes the number and "%%" a single sign. Only one
// character after the sign is taken, so "%10" gives "750".
CStringUtf8 CCustomSoundOptionsPanel::volumeText(const CStringUtf8& format, std::int32_t volume)
{
    const std::string text(format.c_str(), format.size());
    const std::string number = std::to_string(volume);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        // Stepping over the escaped character keeps it from opening an escape of its own: "%%1"
        // gives "%1", not a sign followed by the volume.
        ++i;
        if (text[i] == '1')
            out += number;
        else
            out += text[i];
    }
    return CStringUtf8(out.c_str());
}

void CCustomSoundOptionsPanel::updateVolumeText()
{
    if (!live(*m_percents))
        return;
    const char* key = "dlg.options.sound.st-volume-percents";
    const CStringUtf8 format = hasString(key) ? getString(key) : CStringUtf8("%1%%");
    m_percents->setText(volumeText(format, m_record.volume));
}

// The record is held by reference, so the owner's changes are already in it; this only brings the
// controls into line. The slider's range is not set again, as initDialog has done that.
void CCustomSoundOptionsPanel::refreshFromSettings()
{
    if (!isValid())
        return;
    if (!isMaster() && live(*m_enabled))
        m_enabled->setChecked(m_record.enabled, false);
    if (live(*m_volume))
        m_volume->setValue(m_record.volume);
    updateFileName();
    updateVolumeText();
    updateCaption();
}

}  // namespace Poker::forms

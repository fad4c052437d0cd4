/*
 * Keeps the sound switch and the master volume in global state that changes while the page is
 * open, beside a snapshot of both for undoing them. initDialog loads the sound records, runs the
 * base set-up and then fills the switch and slider from the globals; setupControls places the
 * controls and lays out the sound panels over the loaded records. The event handlers write
 * straight to the globals, applyOptions puts records, volume and switch into storage, and onClose
 * brings the snapshot back unless the result is 1. The panels are held as plain pointers, so they
 * are checked for being alive before they are destroyed.
 */
#include "options/sound_options_panel.h"

#include <exception>

#include "app/persistent_game_options.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/scrollable_content_container_panel.h"
#include "options/custom_sound_options_panel.h"
#include "options/options_application.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "scl/widget_track_bar.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

const char* const kSoundPanelProductCaption = "Vantor Poker";

}  // namespace

CSoundOptionsPanel::CSoundOptionsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath), m_provider(nullptr, 'H'), m_master(0, CStringUtf8())
{
    m_master.enabled = !Poker::cc::soundsMuted;
    m_master.volume = Poker::cc::soundMasterVolume;
    // Snapshot of the state at opening; onClose returns to it when the dialog is not confirmed,
    // and resetSounds replaces it.
    m_savedMuted = Poker::cc::soundsMuted;
    m_savedVolume = Poker::cc::soundMasterVolume;
    auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
    m_enabled = std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this));
    m_masterLabel = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_masterVolume = std::make_unique<Poker::scl::CWidgetTrackBar>(static_cast<Poker::scl::ITrackBarEvents*>(this));
    m_listCaption = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_reset = std::make_unique<Poker::scl::CWidgetButton>(buttons, false, false);
}

CSoundOptionsPanel::~CSoundOptionsPanel()
{
    // After onClose this finds an empty list and a null container and does nothing; it matters
    // when the page is deleted without having been closed.
    destroySoundPanels();
}

CStringUtf8 CSoundOptionsPanel::getCaptionText() const
{
    return getString("dlg.options.sound.caption");
}

void CSoundOptionsPanel::setupControls()
{
    COptionsDialogPage::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyCheckBoxProperties(this, kEnabledId, node + "/chk-enabled", 0, getString("dlg.options.sound.enabled"),
                                   *m_enabled);
    // The label, the slider and the reset button are set up only when the skin has their node, so
    // later code tests isValid() before it touches the label or the slider.
    if (controlHasSkinNode("/st-master-volume", m_masterLabel->staticWindow()))
        loader.applyStaticProperties(this, -1, node + "/st-master-volume", 0,
                                     getString("dlg.options.sound.master-volume"), *m_masterLabel);
    if (controlHasSkinNode("/slider-master-volume", m_masterVolume.get()))
        loader.applyTrackBarProperties(this, kMasterVolumeId, node + "/slider-master-volume", 0, *m_masterVolume);
    loader.applyStaticProperties(this, -1, node + "/st-custom-sounds-caption", 0,
                                 getString("dlg.options.sound.st-custom-sounds"), *m_listCaption);
    // Must follow the slider's set-up: the rebuild looks at whether the slider is valid to decide
    // if the master volume needs a panel of its own.
    rebuildSoundPanels();
    if (controlHasSkinNode("/btn-reset-default", m_reset->buttonWindow()))
        loader.applyButtonProperties(this, kResetId, node + "/btn-reset-default", 11,
                                     getString("dlg.options.sound.btn-reset"), *m_reset, CStringUtf8(), true);
}

void CSoundOptionsPanel::destroySoundPanels()
{
    // The list is swapped into a local first, so m_panels is already empty while the panels go
    // away and nothing can reach a half-destroyed one through it.
    std::vector<CCustomSoundOptionsPanel*> panels;
    panels.swap(m_panels);
    for (CCustomSoundOptionsPanel* panel : panels)
    {
        Poker::gui::IPokerPanel* made = panel;
        if (Poker::gui::IPokerPanel::isAlive(made))
            destroyPanel(made);
    }
    // The container goes after the panels, because their parent window is the container's content
    // panel when there is one.
    if (m_container != nullptr && Poker::gui::IPokerPanel::isAlive(m_container))
        destroyPanel(m_container);
    m_container = nullptr;
}

void CSoundOptionsPanel::rebuildSoundPanels()
{
    destroySoundPanels();
    const CStringUtf8 containerNode = getSkinNodeName() + "/custom_sounds_container_panel";
    // Without this node m_container stays null and addSoundPanel puts the panels directly on the
    // page.
    if (getResLoader().hasNode(containerNode))
    {
        m_container = createPanel(
            this,
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(IScrollableContentContainerPanel::createInstance(
                    static_cast<std::int32_t>(kind()), sink().dataModel(), sink().pump(), containerNode));
            },
            true, false);
        if (m_container != nullptr)
            m_container->panelWindow()->showWindow(true);
    }
    // The flow starts from zero on each rebuild, so the first panel keeps the place the skin gives
    // it.
    m_columnOffset = 0;
    m_rowOffset = 0;
    m_previousWidth = 0;
    m_previousHeight = 0;
    // A skin without the slider gets the master volume as the first panel of the list instead.
    if (!m_masterVolume->isValid())
        addSoundPanel(m_master);
    for (Poker::cc::CCustomSoundSettings& record : m_provider.customSounds())
    {
        if (record.kind != 0 && record.kind != Poker::cc::kSoundError)
            addSoundPanel(record);
    }
}

// Places one panel behind the last one, left to right and then down. All panels share one skin
// node and so start from the same rectangle; the running offsets move them apart.
void CSoundOptionsPanel::addSoundPanel(Poker::cc::CCustomSoundSettings& record)
{
    const CStringUtf8 node = getSkinNodeName() + "/sound_panel";
    auto* container = dynamic_cast<IScrollableContentContainerPanel*>(m_container);
    Poker::gui::IPokerPanel* content = container != nullptr ? container->contentPanel() : nullptr;
    Poker::scl::IWindow* parent = content != nullptr ? content->panelWindow() : static_cast<Poker::scl::IWindow*>(this);
    CCustomSoundOptionsPanel* made = nullptr;
    Poker::gui::IPokerPanel* placed = createPanel(
        parent,
        [&]() -> Poker::gui::IPokerPanel* {
            // Keeps the concrete type for m_panels, since createPanel hands back just the
            // interface pointer.
            made = new CCustomSoundOptionsPanel(sink().dataModel(), sink().pump(), record, m_provider, node);
            return made;
        },
        true, false);
    if (placed == nullptr || made == nullptr)
        return;
    m_panels.push_back(made);

    Poker::scl::IWindow* window = placed->panelWindow();
    const Poker::scl::CPosition at = window->windowRect();
    const std::int64_t right = parent->clientRect().width;
    // A panel at least as wide as it is high always takes a new row; a narrower one does so when
    // it would pass the parent's right edge. With x 10, y 5, size 100 by 200 and a parent 350
    // wide, three panels land at x 10, 110 and 210; the fourth would end at 200 + 100 + 10 + 100 =
    // 410, so it goes to x 10, y 205. The sum is taken in 64 bits so that it cannot overflow.
    const bool newRow = at.width >= at.height ||
                        std::int64_t{m_columnOffset} + m_previousWidth + at.x + at.width > right;
    if (newRow)
    {
        m_rowOffset += m_previousHeight;
        m_columnOffset = 0;
    }
    else
    {
        m_columnOffset += m_previousWidth;
    }
    if (m_columnOffset != 0 || m_rowOffset != 0)
    {
        Poker::scl::CPosition moved = at;
        moved.x = at.x + m_columnOffset;
        moved.y = at.y + m_rowOffset;
        window->setWindowRect(moved);
        // The panel's remembered position must follow the window, or it would still hold the
        // skin's rectangle.
        placed->currentPosition = moved;
    }
    window->showWindow(true);
    m_previousWidth = at.width;
    m_previousHeight = at.height;
}

void CSoundOptionsPanel::initDialog()
{
    try
    {
        // Loading comes before the base set-up because the panels are built from the loaded
        // records. On failure the page shows the error and closes with 0, skipping the rest.
        m_provider.loadSounds();
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        if (isValid())
            close(0);
        return;
    }
    COptionsDialogPage::initDialog();
    if (!isValid())
        return;
    if (m_enabled->isValid())
        m_enabled->setChecked(!Poker::cc::soundsMuted, false);
    if (m_masterVolume->isValid())
    {
        // The range is set before the value, so that the value is placed on the 1 to 100 scale.
        // The slider stops at 1; turning the sound off is the check box's job.
        m_masterVolume->setMinimum(1);
        m_masterVolume->setMaximum(100);
        m_masterVolume->setValue(Poker::cc::soundMasterVolume);
    }
}

// Greys the master controls and the list caption to match the global switch. The sound panels are
// not touched here, so onCheck and resetSounds update them separately.
void CSoundOptionsPanel::updateCaption()
{
    COptionsDialogPage::updateCaption();
    const bool on = !Poker::cc::soundsMuted;
    if (m_masterLabel->isValid())
        m_masterLabel->setEnabled(on);
    if (m_masterVolume->isValid())
        m_masterVolume->setEnabled(on);
    if (m_listCaption->isValid())
        m_listCaption->setEnabled(on);
}

void CSoundOptionsPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CSoundOptionsPanel::onCheck", [this, checkBox] {
        if (checkBox != m_enabled.get())
            return;
        // The global changes first, because updateCaption reads it back rather than the check box.
        Poker::cc::setSoundsMuted(!m_enabled->isChecked());
        updateCaption();
        for (CCustomSoundOptionsPanel* panel : m_panels)
            panel->updateCaption();
    });
}

void CSoundOptionsPanel::onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value)
{
    zad::base::callGuarded("CSoundOptionsPanel::onValueChanged", [this, trackBar, value] {
        // Takes effect at once but is not stored; applyOptions does that through saveMasterVolume.
        if (trackBar == m_masterVolume.get())
            Poker::cc::setMasterVolume(value);
    });
}

void CSoundOptionsPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CSoundOptionsPanel::onClick", [this, button] {
        if (button != nullptr && button->buttonWindow()->controlId() == kResetId)
            resetSounds(true);
    });
}

void CSoundOptionsPanel::resetSounds(bool ask)
{
    if (ask && !askQuestion(getString("dlg.options.reset-to-defaults-question"), kSoundPanelProductCaption))
        return;
    m_provider.resetSettings();
    // The snapshot moves to the values in force after the reset, so cancelling the dialog later
    // does not bring back the ones from before it.
    m_savedMuted = Poker::cc::soundsMuted;
    m_savedVolume = Poker::cc::soundMasterVolume;
    // The master entry is refreshed before the panels, since one of them may be showing it.
    m_master.enabled = !Poker::cc::soundsMuted;
    m_master.volume = Poker::cc::soundMasterVolume;
    if (m_enabled->isValid())
        m_enabled->setChecked(!Poker::cc::soundsMuted, false);
    if (m_masterVolume->isValid())
        m_masterVolume->setValue(Poker::cc::soundMasterVolume);
    updateCaption();
    for (CCustomSoundOptionsPanel* panel : m_panels)
        panel->refreshFromSettings();
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        model->notifications().push(
            std::make_unique<Poker::cdm::CNotification>(kSoundSettingsChangedNotification, 0u));
}

bool CSoundOptionsPanel::resetWithoutAsking()
{
    resetSounds(false);
    return true;
}

bool CSoundOptionsPanel::applyOptions()
{
    try
    {
        for (CCustomSoundOptionsPanel* panel : m_panels)
        {
            // The master panel's record is not one of the table sounds; its volume is stored by
            // saveMasterVolume below.
            if (!panel->isMaster())
                panel->record().save();
        }
        Poker::cc::saveMasterVolume();
        const bool on = !Poker::cc::soundsMuted;
        if (IOptionsApplication* application = optionsApplication())
        {
            std::unique_ptr<Poker::cc::CSettings> settings = application->openSettings();
            settings->setBool("Sound", on);
            // Lets go of the settings object here, before the game options are changed, instead of
            // at the end of the block.
            settings.reset();
            application->gameOptions().setSound(on);
        }
        // Sent last, so that a receiver reading the settings finds the new values already stored.
        if (Poker::cdm::CClientDataModel* model = sink().dataModel())
            model->notifications().push(
                std::make_unique<Poker::cdm::CNotification>(kSoundSettingsChangedNotification, 0u));
        return true;
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return false;
    }
}

void CSoundOptionsPanel::onClose(std::int32_t result)
{
    zad::base::callGuarded("CSoundOptionsPanel::onClose", [this, result] {
        destroySoundPanels();
        if (result != 1)
        {
            Poker::cc::setSoundsMuted(m_savedMuted);
            Poker::cc::setMasterVolume(m_savedVolume);
        }
    });
    // Stands outside the guarded block, after the panels are gone and the globals settled.
    COptionsDialogPage::onClose(result);
}

}  // namespace Poker::forms

/*
 * Puts two option check boxes and a table frame block on one page and carries their values between
 * the application's options and the screen. setupControls ties the controls to skin nodes,
 * initDialog fills them from the options, and applyOptions writes them back. In between, switch
 * and colour changes live only in the block's own record, while the two boxes hold their own state
 * until they are read. A control without a window is passed over when loading, enabling and
 * storing.
 */
#include "options/special_capabilities_panel.h"

#include <exception>

#include "app/persistent_game_options.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/res_loader.h"
#include "options/options_application.h"
#include "scl/widget_check_box.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// The block gets this page three times, once as each event interface, so its switches, buttons and
// swatches all report to the handlers below.
CSpecialCapabilitiesPanel::CSpecialCapabilitiesPanel(Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump, const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath),
      m_runItTwice(std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this))),
      m_dontConfirmFold(
          std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this))),
      m_frames(this, this, this)
{
}

// Defaulted here, not in the header, because unique_ptr needs the complete check box type to
// delete it and the header only declares it.
CSpecialCapabilitiesPanel::~CSpecialCapabilitiesPanel() = default;

CStringUtf8 CSpecialCapabilitiesPanel::getCaptionText() const
{
    return getString("dlg.options.special-capabilities.caption");
}

void CSpecialCapabilitiesPanel::setupControls()
{
    COptionsDialogPage::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    loader.applyCheckBoxProperties(this, -1, node + "/chk-run-it-twice", 0,
                                   getString("dlg.mainlobby.menu.options.run-it-twice"), *m_runItTwice);
    loader.applyCheckBoxProperties(this, -1, node + "/chk-dont-confirm-fold", 0,
                                   getString("dlg.mainlobby.menu.options.dont-confirm-fold"), *m_dontConfirmFold);
    for (std::int32_t i = 0; i < 3; ++i)
        m_frames.setupSwitch(*this, i);
    m_frames.setupColourControls(*this);
}

void CSpecialCapabilitiesPanel::initDialog()
{
    COptionsDialogPage::initDialog();
    if (!isValid())
        return;
    try
    {
        IOptionsApplication* application = optionsApplication();
        if (application == nullptr)
            return;
        const Poker::cc::CPersistentGameOptions& options = application->gameOptions();
        // Must come before exchangeDialogData(false) below, which copies the block's record into
        // its switches. If this throws, the switches and swatches are not touched.
        m_frames.load(options.tableHotKeys());
        if (m_runItTwice->isValid())
            m_runItTwice->setChecked(options.getRunItTwice(), false);
        if (m_dontConfirmFold->isValid())
            m_dontConfirmFold->setChecked(options.getDontConfirmFold(), false);
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return;
    }
    exchangeDialogData(false);
    m_frames.paintSwatches();
    updateCaption();
}

// Only the block's switches pass through here; applyOptions reads the other two boxes directly.
// With save true the block also hands its values to the other live blocks.
bool CSpecialCapabilitiesPanel::exchangeDialogData(bool save)
{
    m_frames.exchange(save);
    return true;
}

bool CSpecialCapabilitiesPanel::loggedIn()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    return model != nullptr && model->loginState().isLoggedIn();
}

void CSpecialCapabilitiesPanel::updateCaption()
{
    COptionsDialogPage::updateCaption();
    // Run it twice alone follows the login state; the fold confirmation box is left as it is.
    if (m_runItTwice->isValid())
        m_runItTwice->setEnabled(loggedIn());
    m_frames.updateEnabled();
}

bool CSpecialCapabilitiesPanel::applyOptions()
{
    try
    {
        IOptionsApplication* application = optionsApplication();
        if (application == nullptr)
            return true;
        Poker::cc::CPersistentGameOptions& options = application->gameOptions();
        std::unique_ptr<Poker::cc::CSettings> settings = application->openSettings();
        // Both go to the application on every OK; it drops run it twice while logged out.
        if (m_runItTwice->isValid())
            options.setRunItTwice(m_runItTwice->isChecked());
        if (m_dontConfirmFold->isValid())
        {
            const bool checked = m_dontConfirmFold->isChecked();
            // The box is read once, so the stored key and the running option get the same value.
            settings->setBool("DontConfirmFold", checked);
            options.setDontConfirmFold(checked);
        }
        // apply reads the block's record and not its boxes, so the switches have to be copied into
        // the record first.
        exchangeDialogData(true);
        m_frames.apply(options);
        settings.reset();
        return true;
    }
    catch (const std::exception& error)
    {
        // Options set before the exception keep their new values; false only reports that the
        // apply did not finish.
        showExceptionBox(error, false);
        return false;
    }
}

void CSpecialCapabilitiesPanel::onCheck(Poker::scl::ICheckBox*)
{
    zad::base::callGuarded("CSpecialCapabilitiesPanel::onCheck", [this] {
        // The order matters: updateCaption enables the colour controls from the record, so the new
        // switch state must be in it already.
        exchangeDialogData(true);
        updateCaption();
    });
}

void CSpecialCapabilitiesPanel::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr)
        return;
    zad::base::callGuarded("CSpecialCapabilitiesPanel::onClick", [this, button] {
        const std::int32_t code = button->buttonWindow()->controlId();
        // Codes 0 and 1 close the page; any other goes to the block, which ignores codes it does
        // not own. For example, 500005 opens the colour dialog for the next table's frame.
        if (code == 0 || code == 1)
            postClose(code);
        else
            m_frames.chooseFrameColor(code, *this);
    });
}

void CSpecialCapabilitiesPanel::onClick(Poker::scl::IStatic* label)
{
    if (label == nullptr)
        return;
    zad::base::callGuarded("CSpecialCapabilitiesPanel::onStaticClick",
                           [this, label] { m_frames.chooseFrameColor(label->staticWindow()->controlId(), *this); });
}

}  // namespace Poker::forms

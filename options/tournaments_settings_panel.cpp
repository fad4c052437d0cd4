#include "options/tournaments_settings_panel.h"

#include <exception>

#include "app/persistent_game_options.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/res_loader.h"
#include "options/options_application.h"
#include "scl/widget_check_box.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CTournamentsSettingsPanel::CTournamentsSettingsPanel(Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump, const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath),
      m_dontOpenLobby(std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this))),
      m_fastRegistration(
          std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this)))
{
}

CTournamentsSettingsPanel::~CTournamentsSettingsPanel() = default;

CStringUtf8 CTournamentsSettingsPanel::getCaptionText() const
{
    return getString("dlg.options.tournaments-settings.caption");
}

void CTournamentsSettingsPanel::setupControls()
{
    COptionsDialogPage::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    loader.applyCheckBoxProperties(this, -1, node + "/chk-dont-open-tournament-lobby-on-start", 0,
                                   getString("dlg.mainlobby.menu.options.dont-open-tournament-lobby-on-start"),
                                   *m_dontOpenLobby);
    loader.applyCheckBoxProperties(this, -1, node + "/chk-fast-tournament-registration", 0,
                                   getString("dlg.mainlobby.menu.options.fast-tournament-registration"),
                                   *m_fastRegistration);
}

void CTournamentsSettingsPanel::initDialog()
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
        if (m_dontOpenLobby->isValid())
            m_dontOpenLobby->setChecked(options.getDontOpenTournLobbyOnStart(), false);
        if (m_fastRegistration->isValid())
            m_fastRegistration->setChecked(options.fastTournamentRegistration(), false);
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return;
    }
    updateCaption();
}

bool CTournamentsSettingsPanel::loggedIn()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    return model != nullptr && model->loginState().isLoggedIn();
}

void CTournamentsSettingsPanel::updateCaption()
{
    COptionsDialogPage::updateCaption();
    if (m_fastRegistration->isValid())
        m_fastRegistration->setEnabled(loggedIn());
}

bool CTournamentsSettingsPanel::applyOptions()
{
    try
    {
        IOptionsApplication* application = optionsApplication();
        if (application == nullptr)
            return true;
        Poker::cc::CPersistentGameOptions& options = application->gameOptions();
        std::unique_ptr<Poker::cc::CSettings> settings = application->openSettings();
        if (m_dontOpenLobby->isValid())
        {
            const bool checked = m_dontOpenLobby->isChecked();
            settings->setBool("DontOpenTournLobbyOnStart", checked);
            options.setDontOpenTournLobbyOnStart(checked);
        }
        // Kept per player: the application stores it only while someone is logged in.
        if (m_fastRegistration->isValid())
            options.savePlayerSpecificOption(m_fastRegistration->isChecked());
        settings.reset();
        return true;
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return false;
    }
}

}  // namespace Poker::forms

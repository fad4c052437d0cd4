/*
 * Shows four check boxes that are stored along two paths: animation and sound go to the
 * application's options and settings, the two notification switches to the player's account
 * through the data model. initDialog reads both sources and applyOptions writes both. One index,
 * the Box enum, selects the box, its skin node and its text. Only the notification boxes follow
 * the login state.
 */
#include "options/system_settings_panel.h"

#include <exception>

#include "app/persistent_game_options.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/res_loader.h"
#include "options/options_application.h"
#include "scl/widget_check_box.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

struct CBoxNode
{
    const char* node;
    const char* textKey;
};

// The rows stand in the order of the Box enum, since setupControls uses one index for both arrays:
// kSound is 1 and must find "/chk-sound" in row 1. A new box needs its enum value and its row at
// the same place.
const CBoxNode kBoxes[CSystemSettingsPanel::kBoxCount] = {
    {"/chk-animation", "dlg.mainlobby.menu.options.animation"},
    {"/chk-sound", "dlg.mainlobby.menu.options.sound"},
    {"/chk-system-notifications", "dlg.mainlobby.menu.options.system-notifications"},
    {"/chk-info-notifications", "dlg.mainlobby.menu.options.info-notifications"},
};

}  // namespace

CSystemSettingsPanel::CSystemSettingsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                           const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath)
{
    // Every box object exists from here on, so later code may call isValid on it without a null
    // test, even when it has no window.
    for (auto& box : m_boxes)
        box = std::make_unique<Poker::scl::CWidgetCheckBox>(static_cast<Poker::scl::ICheckBoxEvents*>(this));
}

CSystemSettingsPanel::~CSystemSettingsPanel() = default;

CStringUtf8 CSystemSettingsPanel::getCaptionText() const
{
    return getString("dlg.options.system-settings.caption");
}

// The page has several base classes, and a void pointer keeps only an address, which can differ
// from base to base. Going through IPokerDialog to IQueuedNotificationSink fixes which one is
// passed, so the pointer may only be cast back to IQueuedNotificationSink.
void* CSystemSettingsPanel::requester()
{
    return static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this));
}

void CSystemSettingsPanel::setupControls()
{
    COptionsDialogPage::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    for (int i = 0; i < kBoxCount; ++i)
        loader.applyCheckBoxProperties(this, -1, node + kBoxes[i].node, 0, getString(kBoxes[i].textKey), *m_boxes[i]);
}

void CSystemSettingsPanel::initDialog()
{
    COptionsDialogPage::initDialog();
    if (!isValid())
        return;
    try
    {
        // Without an application only animation and sound stay unfilled; the notification boxes
        // are still loaded from the account.
        if (IOptionsApplication* application = optionsApplication())
        {
            const Poker::cc::CPersistentGameOptions& options = application->gameOptions();
            if (m_boxes[kAnimation]->isValid())
                m_boxes[kAnimation]->setChecked(options.getAnimation(), false);
            if (m_boxes[kSound]->isValid())
                m_boxes[kSound]->setChecked(options.getSound(), false);
        }
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        // With no data model a default-made account stands in, so the notification boxes show its
        // default values.
        const Poker::cdm::CUserAccountInfo account =
            model != nullptr ? model->playerState().getAccountInfo() : Poker::cdm::CUserAccountInfo();
        if (m_boxes[kSystemNotifications]->isValid())
            m_boxes[kSystemNotifications]->setChecked(account.sendSystemNotifications, false);
        if (m_boxes[kInfoNotifications]->isValid())
            m_boxes[kInfoNotifications]->setChecked(account.sendInfoNotifications, false);
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return;
    }
    updateCaption();
}

// A missing data model counts as logged out.
bool CSystemSettingsPanel::loggedIn()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    return model != nullptr && model->loginState().isLoggedIn();
}

void CSystemSettingsPanel::updateCaption()
{
    COptionsDialogPage::updateCaption();
    const bool logged = loggedIn();
    for (Box box : {kSystemNotifications, kInfoNotifications})
    {
        if (m_boxes[box]->isValid())
            m_boxes[box]->setEnabled(logged);
    }
}

bool CSystemSettingsPanel::applyOptions()
{
    try
    {
        IOptionsApplication* application = optionsApplication();
        // Having no application is not an error: the page reports success and neither stores
        // options nor sends the account request.
        if (application == nullptr)
            return true;
        Poker::cc::CPersistentGameOptions& options = application->gameOptions();
        std::unique_ptr<Poker::cc::CSettings> settings = application->openSettings();
        if (m_boxes[kAnimation]->isValid())
        {
            const bool checked = m_boxes[kAnimation]->isChecked();
            // An unchanged box writes nothing. If the option is on and the box was cleared,
            // "Animation" is stored as false and then the option is switched off. The key goes
            // first: should storing it throw, the option keeps its old value and the next OK still
            // sees a difference.
            if (options.getAnimation() != checked)
            {
                settings->setBool("Animation", checked);
                options.setAnimation(checked);
            }
        }
        if (m_boxes[kSound]->isValid())
        {
            const bool checked = m_boxes[kSound]->isChecked();
            if (options.getSound() != checked)
            {
                settings->setBool("Sound", checked);
                options.setSound(checked);
            }
        }
        // The room keeps these switches in the account: they go on every OK, as the boxes stand;
        // the data model answers for a connection that is not there.
        if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        {
            // The account is read again here because the request carries the notification language
            // too, and it must go back as it is.
            const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
            // The information switch is passed before the system switch, the reverse of their enum
            // order. A box without a window is sent as off.
            model->requestChangeNotificationDetails(account.notificationLang,
                                                    m_boxes[kInfoNotifications]->isValid() &&
                                                        m_boxes[kInfoNotifications]->isChecked(),
                                                    m_boxes[kSystemNotifications]->isValid() &&
                                                        m_boxes[kSystemNotifications]->isChecked(),
                                                    requester());
        }
        settings.reset();
        return true;
    }
    catch (const std::exception& error)
    {
        // Animation or sound may already be stored when a later step throws; they are not rolled
        // back.
        showExceptionBox(error, false);
        return false;
    }
}

}  // namespace Poker::forms

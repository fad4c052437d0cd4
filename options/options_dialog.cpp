/*
 * Runs the settings dialog, from opening it to writing the player's choices back. Button presses,
 * arrow keys and programmatic selection all end in onClick, which makes a page on first use
 * through a table of makers, shows it and hides the others. OK validates the pages made so far,
 * applies them in turn and posts the close, while Cancel only posts the close. An option change
 * seen from outside deletes the pages and presses the selected tab again, unless the refresh
 * switch is off. Pages are held as raw pointers in one list, so loops that call into pages work on
 * a copy and check that each page is still alive.
 */
#include "options/options_dialog.h"

#include <map>

#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "options/chat_settings_panel.h"
#include "options/hot_keys_dialog.h"
#include "options/language_options_panel.h"
#include "options/options_application.h"
#include "options/options_dialog_page.h"
#include "options/quick_seating_and_auto_rebuy_dialog.h"
#include "options/rates_slider_dialog.h"
#include "options/skins_manager_dialog.h"
#include "options/sound_options_panel.h"
#include "options/special_capabilities_panel.h"
#include "options/system_settings_panel.h"
#include "options/table_settings_panel.h"
#include "options/tournaments_settings_panel.h"
#include "protocol/core/message.h"
#include "scl/static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The tab and command buttons' creation flags.
constexpr std::uint32_t kDialogButtonFlags = 11;
// These equal Qt::Key_Up and Qt::Key_Down, so onKeyPressed compares them directly with the key
// code it is given.
constexpr std::int32_t kKeyUp = 0x01000013;
constexpr std::int32_t kKeyDown = 0x01000015;
// Message types that notificationDetailsSucceeded expects of the reply and of the request it
// answers.
constexpr std::uint32_t kResultType = 1;
constexpr std::uint32_t kChangeNotificationDetailsType = 348;

// Set by the constructor to the newest dialog and cleared by the destructor only if it still
// points at the dialog being destroyed.
COptionsDialog* g_instance = nullptr;

bool useChangeCashButtons()
{
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    // Without a configuration the answer is false: the rates slider tab is then disabled and
    // createPage makes no page for it.
    return config != nullptr && config->useChangeCashButtons();
}

// Built on the first call, so a maker can be set before any dialog exists. The map is handed out
// by reference, and a change made through setOptionsPageMaker holds for all dialogs opened later.
std::map<std::int32_t, OptionsPageMaker>& pageMakers()
{
    static std::map<std::int32_t, OptionsPageMaker> makers = {
        {COptionsDialog::kTableSettingsId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* { return new CTableSettingsPanel(model, pump, node); }},
        {COptionsDialog::kChatSettingsId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* { return new CChatSettingsPanel(model, pump, node); }},
        {COptionsDialog::kSystemSettingsId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* { return new CSystemSettingsPanel(model, pump, node); }},
        {COptionsDialog::kSpecialCapabilitiesId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* {
             return new CSpecialCapabilitiesPanel(model, pump, node);
         }},
        {COptionsDialog::kTournamentSettingsId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* {
             return new CTournamentsSettingsPanel(model, pump, node);
         }},
        {COptionsDialog::kSoundSettingsId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* { return new CSoundOptionsPanel(model, pump, node); }},
        {COptionsDialog::kLanguageId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* { return new CLanguageOptionsPanel(model, pump, node); }},
        {COptionsDialog::kTableThemesId,
         [](COptionsDialog& dialog, Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*,
            const CStringUtf8& node) -> COptionsDialogPage* {
             // The owner is read when the page is made, so setOwner has to run before this tab is
             // pressed. A later change of owner reaches the page only once it has been deleted and
             // made again.
             return getSkinsManagerDialog(&dialog, dialog.owner(), node);
         }},
        {COptionsDialog::kHotKeysId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel*, Poker::cc::INotificationFeed*,
            const CStringUtf8& node) -> COptionsDialogPage* { return createHotKeysPage(node); }},
        {COptionsDialog::kRatesSliderId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* { return new CRatesSliderDialog(model, pump, node); }},
        {COptionsDialog::kSeatingAndAutoRebuyId,
         [](COptionsDialog&, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
            const CStringUtf8& node) -> COptionsDialogPage* {
             return new CQuickSeatingAndAutoRebuyDialog(model, pump, node);
         }},
    };
    return makers;
}

// Tab buttons exist as objects even when the skin gave them no window, so code that walks all the
// tabs asks this first.
bool dialogWindowValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

}  // namespace

// Affects only pages made afterwards; one already in a dialog's list stays. For example, passing
// an empty maker for 10009 returns the built-in one and leaves that tab without a page, and
// passing the returned maker back restores it.
OptionsPageMaker setOptionsPageMaker(std::int32_t buttonId, OptionsPageMaker maker)
{
    auto& makers = pageMakers();
    OptionsPageMaker replaced;
    const auto found = makers.find(buttonId);
    if (found != makers.end())
    {
        // The old maker is moved out before its entry is erased, since erasing destroys what the
        // entry holds.
        replaced = std::move(found->second);
        makers.erase(found);
    }
    if (maker)
        makers[buttonId] = std::move(maker);
    return replaced;
}

// The index here is also the index into m_pageButtons and the order in which the buttons join the
// tab group, so it decides how the arrow keys walk. It is not id order: 10011 stands at index 9
// and 10007 at index 5. An added tab needs kPageButtonCount raised, and its id must lie in the
// range onClick accepts.
const COptionsDialog::CPageTab COptionsDialog::kPageTabs[kPageButtonCount] = {
    {kTableSettingsId, "/btn-table-settings", "dlg.options.btn-table-settings", "/table-settings-panel"},
    {kChatSettingsId, "/btn-chat-settings", "dlg.options.btn-chat-settings", "/chat-settings-panel"},
    {kSystemSettingsId, "/btn-system-settings", "dlg.options.btn-system-settings", "/system-settings-panel"},
    {kSpecialCapabilitiesId, "/btn-special-capabilities", "dlg.options.btn-special-capabilities",
     "/special-capabilities-panel"},
    {kTournamentSettingsId, "/btn-tournament-settings", "dlg.options.btn-tournament-settings",
     "/tournaments-settings-panel"},
    {kTableThemesId, "/btn-table-themes", "dlg.options.btn-table-themes", "/skins-manager-panel"},
    {kHotKeysId, "/btn-hotkeys", "dlg.options.btn-hotkeys", "/hot-keys-panel"},
    {kRatesSliderId, "/btn-rates-slider", "dlg.options.btn-rates-slider", "/rates-slider-panel"},
    {kSeatingAndAutoRebuyId, "/btn-seating-and-auto-rebuy", "dlg.options.btn-seating-and-auto-rebuy",
     "/quick-seating-and-auto-rebuy-panel"},
    {kSoundSettingsId, "/btn-sound-settings", "dlg.options.btn-sound-settings", "/sound-settings-panel"},
    {kLanguageId, "/btn-language", "dlg.options.btn-language", "/language-settings-panel"},
};

// Creates only the control objects; setupControls gives them their ids, texts and skin properties
// later. Until then a button may have no window to ask for a control id.
COptionsDialog::COptionsDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, false)
{
    const auto kind = static_cast<std::int32_t>(this->kind());
    // All the buttons report to this one object, so onClick tells them apart by control id.
    auto* events = static_cast<Poker::scl::IButtonEvents*>(this);
    m_tabBarBackground.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    for (auto& made : m_pageButtons)
        made.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
    m_cancelButton.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
    m_resetButton.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
    m_okButton.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
    // Escape is Cancel: the dialog closes with 0 and applies nothing.
    setCloseOnEscape(true);
    // A new dialog takes over even while a closed one is still waiting to be deleted.
    g_instance = this;
}

COptionsDialog::~COptionsDialog()
{
    // Pages go first, while the dialog and its controls still exist.
    clearPages();
    killAllTimers();
    // A newer dialog may have registered itself meanwhile, and the late end of this one must not
    // unregister it.
    if (g_instance == this)
        g_instance = nullptr;
}

COptionsDialog* COptionsDialog::instance() noexcept
{
    return g_instance;
}

CStringUtf8 COptionsDialog::getCaptionText() const
{
    std::string text = getString("dlg.mainlobby.menu.options").c_str();
    std::string plain;
    for (char c : text)
    {
        // Works byte by byte, which is correct for UTF-8 because no multi-byte character contains
        // the byte of '&'. "&Options" becomes "Options"; a doubled "&&" disappears entirely.
        if (c != '&')
            plain.push_back(c);
    }
    return CStringUtf8(plain.c_str());
}

void COptionsDialog::initDialog()
{
    initDialogReportingErrors([this] { CWidgetPokerDialog::initDialog(); });
}

// Finds the command buttons by their fixed ids and the tabs through kPageTabs. An id with no
// button, such as 10004, gives null, so a caller with an unchecked id must test the result.
Poker::scl::IButton* COptionsDialog::button(std::int32_t id) const
{
    switch (id)
    {
    case kCancelId:
        return m_cancelButton.get();
    case kOkId:
        return m_okButton.get();
    case kResetId:
        return m_resetButton.get();
    default:
        break;
    }
    for (std::int32_t i = 0; i < kPageButtonCount; ++i)
    {
        if (kPageTabs[i].id == id)
            return m_pageButtons[i].get();
    }
    return nullptr;
}

// Null means the tab's page has not been made since the pages were last cleared, which is how
// onClick knows to make it.
COptionsDialogPage* COptionsDialog::page(std::int32_t buttonId) const
{
    for (const auto& entry : m_pages)
    {
        if (entry.first == buttonId)
            return entry.second;
    }
    return nullptr;
}

void COptionsDialog::clearPages()
{
    std::vector<std::pair<std::int32_t, COptionsDialogPage*>> pages;
    // The list is emptied before the first page is destroyed, so code that runs during the
    // destruction finds no page here instead of a pointer to a deleted one. Copies of the list
    // taken earlier still hold the old pointers, hence the isAlive checks in the loops.
    pages.swap(m_pages);
    for (auto& entry : pages)
    {
        Poker::gui::IPokerPanel* panel = entry.second;
        destroyPanel(panel);
    }
}

// Can run more than once for a dialog. Existing pages are deleted first, so the next press makes
// them again with the current skin and texts.
void COptionsDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    clearPages();
    setText(getCaptionText());
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    try
    {
        // Only XML errors are absorbed for this optional background; other exceptions leave
        // setupControls.
        loader.applyStaticProperties(this, -1, node + "/tabbar-bg", 0, CStringUtf8(), *m_tabBarBackground);
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // A skin without a tab-bar background draws the dialog's own.
    }
    for (std::int32_t i = 0; i < kPageButtonCount; ++i)
    {
        const CPageTab& tab = kPageTabs[i];
        Poker::scl::IButton& made = *m_pageButtons[i];
        // Sound and language are the only tabs a skin may leave out. Their buttons still join the
        // tab group below, so walking the tabs has to skip those without a valid window.
        if ((tab.id == kSoundSettingsId || tab.id == kLanguageId) &&
            !controlHasSkinNode(tab.buttonNode, made.buttonWindow()))
            continue;
        loader.applyButtonProperties(this, tab.id, node + tab.buttonNode, kDialogButtonFlags, getString(tab.textKey), made,
                                     CStringUtf8(), true);
    }
    // The group keeps its buttons between runs; adding them again would list each tab twice.
    if (m_tabs.isEmpty())
    {
        for (auto& made : m_pageButtons)
            m_tabs.addButtons({made.get()});
    }
    loader.applyButtonProperties(this, kCancelId, node + "/btn_cancel", kDialogButtonFlags,
                                 getString("common-string.button.cancel"), *m_cancelButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, kResetId, node + "/btn-to-defaults", kDialogButtonFlags,
                                 getString("dlg.options.btn-reset-to-defaults"), *m_resetButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, kOkId, node + "/btn_ok", kDialogButtonFlags, getString("common-string.button.ok"),
                                 *m_okButton, CStringUtf8(), true);
    // For another start page nothing is pressed here, as openOptionsDialog presses the table
    // themes tab once the window stands.
    if (m_startPage == 0)
        onClick(button(kTableSettingsId));
}

bool COptionsDialog::loggedIn()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a data model the player counts as logged out.
    return model != nullptr && model->loginState().isLoggedIn();
}

void COptionsDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    const bool logged = loggedIn();
    // These three tabs work only for a logged-in player, and the rates slider also needs its
    // configuration switch. Logged in with the switch off, hot keys and quick seating are enabled
    // and the rates slider is not. showPage calls this too, so the state is brought up to date on
    // each change of page.
    for (std::int32_t id : {kHotKeysId, kRatesSliderId, kSeatingAndAutoRebuyId})
    {
        Poker::scl::IWindow* window = button(id)->buttonWindow();
        if (dialogWindowValid(window))
            window->setEnabled(logged && (id != kRatesSliderId || useChangeCashButtons()));
    }
}

void COptionsDialog::onClick(Poker::scl::IButton* pressed)
{
    zad::base::callGuarded("COptionsDialog::onClick", [&] {
        if (pressed == nullptr)
            return;
        // The id comes from the button's window, so a button passed in must already have one.
        const std::int32_t id = pressed->buttonWindow()->controlId();
        if (id == kCancelId)
        {
            postClose(kCancelId);
            return;
        }
        if (id == kOkId)
        {
            // A second OK before the close has nothing left to do.
            if (m_closing || !validate(kOkId))
                return;
            // Applying options can come back as setter calls or notifications for this dialog.
            // With the switch on, they would rebuild the pages and delete the one whose
            // applyOptions is still running.
            m_refresh = false;
            bool applied = true;
            // Looping over a copy keeps the iteration valid if m_pages changes while a page is
            // being applied; the check below then skips pages that are gone. Tabs never opened
            // have no page and so write nothing.
            for (const auto& entry : std::vector<std::pair<std::int32_t, COptionsDialogPage*>>(m_pages))
            {
                COptionsDialogPage* made = entry.second;
                if (!Poker::gui::IPokerPanel::isAlive(made) || !made->isValid())
                    continue;
                // The first refusal ends the loop and the dialog stays open. With pages A, B and
                // C, a refusal by B leaves A's values applied and C not asked.
                if (!made->applyOptions())
                {
                    applied = false;
                    break;
                }
            }
            m_refresh = true;
            if (applied)
            {
                m_closing = true;
                postClose(kOkId);
            }
            return;
        }
        if (id == kResetId)
        {
            resetToDefaults();
            return;
        }
        // Lets 10001 to 10012 through. The unused 10004 also passes this test, but createPage
        // finds no tab for it and makes nothing.
        if (id < kTableSettingsId || id > kLanguageId)
            return;
        m_tabs.select(pressed);
        // A page made earlier is shown again as it is, so moving between tabs does not reread its
        // values.
        if (page(id) == nullptr)
            createPage(id);
        showPage(id);
    });
}

// Leaves the list unchanged when the id has no tab, the rates slider is switched off, or no maker
// is set. onClick then still calls showPage, which hides the other pages.
void COptionsDialog::createPage(std::int32_t id)
{
    const CPageTab* tab = nullptr;
    for (const CPageTab& entry : kPageTabs)
    {
        if (entry.id == id)
            tab = &entry;
    }
    if (tab == nullptr || (id == kRatesSliderId && !useChangeCashButtons()))
        return;
    auto found = pageMakers().find(id);
    if (found == pageMakers().end() || !found->second)
        return;
    // A copy, so the call does not depend on the map entry staying in place while the page is
    // built.
    const OptionsPageMaker maker = found->second;
    // For the chat tab this gives "/options" + "/chat-settings-panel" =
    // "/options/chat-settings-panel".
    const CStringUtf8 nodePath = getSkinNodeName() + tab->pageNode;
    // createPanel hands back only the general panel type, so the lambda keeps the page pointer
    // here for the list.
    COptionsDialogPage* made = nullptr;
    Poker::gui::IPokerPanel* placed = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            made = maker(*this, sink().dataModel(), sink().pump(), nodePath);
            return made;
        },
        true, true);
    // A page that was made but not placed is not listed, so nothing later shows, validates or
    // applies it.
    if (placed != nullptr && made != nullptr)
        m_pages.emplace_back(id, made);
}

void COptionsDialog::showPage(std::int32_t id)
{
    for (const auto& entry : m_pages)
    {
        if (entry.second->isValid())
            entry.second->showWindow(entry.first == id);
    }
    updateCaption();
    // A page's window made after these buttons would lie above them, so they are brought to the
    // front after every change of page.
    for (Poker::scl::IButton* command : {m_cancelButton.get(), m_resetButton.get(), m_okButton.get()})
    {
        if (dialogWindowValid(command->buttonWindow()))
            command->buttonWindow()->raise();
    }
}

// Takes the same path as a real press. Unlike walkTabs it does not ask whether the tab is enabled.
void COptionsDialog::selectPage(std::int32_t buttonId)
{
    for (std::int32_t i = 0; i < m_tabs.count(); ++i)
    {
        Poker::scl::IButton* tab = m_tabs.buttonAt(i);
        if (dialogWindowValid(tab->buttonWindow()) && tab->buttonWindow()->controlId() == buttonId)
        {
            onClick(tab);
            return;
        }
    }
}

bool COptionsDialog::validate(std::int32_t result)
{
    // A copy again, because a page's validate may run code that changes the list. Only pages made
    // so far are asked.
    for (const auto& entry : std::vector<std::pair<std::int32_t, COptionsDialogPage*>>(m_pages))
    {
        if (Poker::gui::IPokerPanel::isAlive(entry.second) && !entry.second->validate(result))
            return false;
    }
    return true;
}

void COptionsDialog::walkTabs(bool up)
{
    const std::int32_t count = m_tabs.count();
    const std::int32_t selected = m_tabs.selectedIndex();
    std::int32_t start = 0;
    if (up)
    {
        if (selected == 0)
            return;
        // A negative index means no tab is selected: with 11 tabs, Up then starts at 10 and Down
        // at 0. With tab 4 selected, Up starts at 3 and Down at 5.
        start = selected < 0 ? count - 1 : selected - 1;
    }
    else
    {
        if (selected == count - 1)
            return;
        start = selected < 0 ? 0 : selected + 1;
    }
    // Steps over tabs that are disabled or have no window. Logged out with table themes (5)
    // selected, Down passes 6, 7 and 8 and lands on sound (9) if the skin has that tab. If no
    // usable tab is left in that direction, the selection stays.
    for (std::int32_t i = start; i >= 0 && i < count; i += up ? -1 : 1)
    {
        Poker::scl::IButton* tab = m_tabs.buttonAt(i);
        Poker::scl::IWindow* window = tab->buttonWindow();
        if (dialogWindowValid(window) && window->isEnabled())
        {
            m_tabs.select(tab);
            onClick(tab);
            return;
        }
    }
}

bool COptionsDialog::onKeyPressed(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text)
{
    bool handled = false;
    if (m_tabs.count() > 1 && (key == kKeyUp || key == kKeyDown))
    {
        zad::base::callGuarded("COptionsDialog::onKeyPressed", [&] { walkTabs(key == kKeyUp); });
        // The arrow counts as handled even at the end of the row, where walkTabs changes nothing.
        handled = true;
    }
    // Called on its own line because inside the || it would be skipped for a handled arrow key.
    const bool base = CWidgetPokerDialog::onKeyPressed(key, modifiers, text);
    return handled || base;
}

void COptionsDialog::onClose(std::int32_t result)
{
    zad::base::callGuarded("COptionsDialog::onClose", [&] {
        // Pages hear the result while all of them still exist, and are deleted only after the
        // loop. One whose window is gone is not told but is still deleted. The base class closes
        // last, when no page is left.
        for (const auto& entry : std::vector<std::pair<std::int32_t, COptionsDialogPage*>>(m_pages))
        {
            if (Poker::gui::IPokerPanel::isAlive(entry.second) && entry.second->isValid())
                entry.second->close(result);
        }
        clearPages();
    });
    CWidgetPokerDialog::onClose(result);
}

void COptionsDialog::refreshCurrentPage()
{
    // Deletes all the pages, not just the shown one, so none keeps outdated values. Edits not yet
    // applied are lost with them, and the other tabs' pages are made anew when next pressed.
    clearPages();
    if (Poker::scl::IButton* selected = m_tabs.selectedButton())
        onClick(selected);
}

void COptionsDialog::refreshIfEnabled()
{
    // With the switch off the setter has still stored its value; only the redraw is left out.
    if (m_refresh)
        zad::base::callGuarded("COptionsDialog::refresh", [this] { refreshCurrentPage(); });
}

bool COptionsDialog::notificationDetailsSucceeded(const Poker::cdm::CNotification& notification) const
{
    // The requester is compared as a bare address, and in a class with several bases each base
    // part can have its own. The casts pick the notification sink reached through IPokerDialog, so
    // that the same address is compared.
    const void* self = static_cast<const Poker::cc::IQueuedNotificationSink*>(static_cast<const IPokerDialog*>(this));
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    // All conditions must hold: this dialog asked, both messages are present, the reply has type 1
    // and the request type 348. The result code is read only after that, and 0 is the one value
    // taken as success.
    if (notification.requester() != self || reply == nullptr || request == nullptr || reply->type() != kResultType ||
        request->type() != kChangeNotificationDetailsType)
        return false;
    // A field of another holder type raises "Wrong holder type:resultCode".
    return reply->valueHolder<int>("resultCode").value() == 0;
}

void COptionsDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    zad::base::callGuarded("COptionsDialog::handleNotification", [&] {
        // Off while OK applies the pages, so changes caused by the dialog itself do not rebuild
        // it; the base class still gets the notification below.
        if (!m_refresh)
            return;
        // An option change rebuilds the page only while the dialog is visible, whereas the reply
        // to its own request does so in either case.
        if (notification.type() == kOptionsChangedNotification && isVisible())
            refreshCurrentPage();
        else if (notification.type() == Poker::cdm::NTRequestReply && notificationDetailsSucceeded(notification))
            refreshCurrentPage();
    });
    // Asked again because the rebuild above can run code that closes the dialog.
    if (isValid())
        CWidgetPokerDialog::handleNotification(notification);
}

// The value is stored before the refresh because the rebuilt page reads the stored options.
// setSound(false), for instance, runs the holder's setSound(false) and then refreshIfEnabled().
#define ZAD_OPTIONS_SETTER(name, type)            \
    void COptionsDialog::name(type value)         \
    {                                             \
        Poker::gui::CGameOptionsHolder::name(value); \
        refreshIfEnabled();                       \
    }
// An option setter not listed here would still store through the base class, but the open page
// would go on showing the old value.
ZAD_OPTIONS_SETTER(setAnimation, bool)
ZAD_OPTIONS_SETTER(setSound, bool)
ZAD_OPTIONS_SETTER(setDisplayBetAmounts, bool)
ZAD_OPTIONS_SETTER(setAutoOpenTable, bool)
ZAD_OPTIONS_SETTER(setBetOnEnterPressed, bool)
ZAD_OPTIONS_SETTER(setDontOpenTournLobbyOnStart, bool)
ZAD_OPTIONS_SETTER(setMuckLosingHand, bool)
ZAD_OPTIONS_SETTER(setAutoPostBlinds, bool)
ZAD_OPTIONS_SETTER(setAutoPostAnte, bool)
ZAD_OPTIONS_SETTER(setRunItTwice, bool)
ZAD_OPTIONS_SETTER(setBankUp, bool)
ZAD_OPTIONS_SETTER(setHideOtherPlayersBankUp, bool)
ZAD_OPTIONS_SETTER(setDisablePopUpChatMessages, bool)
ZAD_OPTIONS_SETTER(setDisableDealerChatMessages, bool)
ZAD_OPTIONS_SETTER(setChineseLeavedCardsDisplayOption, int)
ZAD_OPTIONS_SETTER(setDontConfirmFold, bool)
#undef ZAD_OPTIONS_SETTER

namespace
{

// Reuses the living dialog or makes one, then sets owner and start page before any window or page
// is built, since both are read during building. Returns null when no application is installed for
// a new dialog or when the window could not be made.
COptionsDialog* openOptionsDialog(std::int32_t startPage, std::uint32_t owner)
{
    COptionsDialog* dialog = COptionsDialog::instance();
    // A closed dialog without its window is deleting itself from the event loop: a new one takes
    // its place instead of a window that its pending deletion would take away.
    if (dialog == nullptr || !dialog->isValid())
    {
        // Needed only for a new dialog; one that is already open keeps the model and pump it was
        // made with.
        IOptionsApplication* application = optionsApplication();
        if (application == nullptr)
            return nullptr;
        dialog = new COptionsDialog(application->dataModel(), application->notificationPump());
    }
    dialog->setOwner(owner);
    // Known before the window is built: a dialog opened at the table themes makes no table
    // settings page on the way.
    dialog->setStartPage(startPage);
    if (!dialog->isValid())
    {
        dialog->createTopLevel(nullptr);
        // A skin that cannot build the dialog has shown why and closed it.
        if (!dialog->isValid())
            return nullptr;
    }
    // Also done for a dialog that was already open: its pages may belong to another table, and the
    // new ones read the current owner and values. Edits not confirmed with OK are dropped.
    dialog->clearPages();
    dialog->onClick(dialog->button(startPage == 0 ? COptionsDialog::kTableSettingsId : COptionsDialog::kTableThemesId));
    return dialog;
}

}  // namespace

COptionsDialog* showOptionsDialog(std::int32_t startPage)
{
    // Owner 0 stands for the lobby, so a non-zero start page opens the table themes without a
    // table.
    return openOptionsDialog(startPage, 0);
}

COptionsDialog* showOptionsDialogForTable(std::uint32_t tableId)
{
    // Table 42 gives start page 1 and owner 42, hence the themes of that table; table 0 gives 0
    // and 0, the same as opening from the lobby.
    return openOptionsDialog(tableId != 0 ? 1 : 0, tableId);
}

}  // namespace Poker::forms

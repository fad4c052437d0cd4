#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/game_options_holder.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/button_group.h"

namespace Poker::scl
{
class IStatic;
}

namespace Poker::forms
{

class COptionsDialog;
class COptionsDialogPage;

// Makes the page of one tab button: (the dialog, its data model and pump, the page's node path).
// Null makes no page.
using OptionsPageMaker = std::function<COptionsDialogPage*(COptionsDialog& dialog, Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump,
                                                           const zad::base::CStringUtf8& nodePath)>;
// The maker of a tab's page; the bet slider, quick seating and hot keys pages are built in, the
// other tabs make no page until their maker is set here. An empty maker takes one away. Returns the
// maker it replaced (empty if none), so that a caller can put it back.
OptionsPageMaker setOptionsPageMaker(std::int32_t buttonId, OptionsPageMaker maker);

// The client's one settings window (skin node "/options", Qt Widgets only): a row of tab buttons,
// the page of the selected tab, and Cancel, Reset to defaults and OK. Pages are made the first
// time their tab is pressed, take the application's values then, and write them back only on OK.
// One dialog exists at a time (showOptionsDialog); closing it deletes it. It is an option holder
// of its own, so that an option change passed to it shows on the open page. GUI thread.
class COptionsDialog : public Poker::gui::CWidgetPokerDialog,
                       public Poker::scl::IButtonEvents,
                       public Poker::gui::CGameOptionsHolder
{
public:
    static constexpr std::int32_t kCancelId = 0;
    static constexpr std::int32_t kOkId = 1;
    static constexpr std::int32_t kTableSettingsId = 10001;
    static constexpr std::int32_t kChatSettingsId = 10002;
    static constexpr std::int32_t kSystemSettingsId = 10003;
    static constexpr std::int32_t kSpecialCapabilitiesId = 10005;
    static constexpr std::int32_t kTournamentSettingsId = 10006;
    static constexpr std::int32_t kTableThemesId = 10007;
    static constexpr std::int32_t kHotKeysId = 10008;
    static constexpr std::int32_t kRatesSliderId = 10009;
    static constexpr std::int32_t kSeatingAndAutoRebuyId = 10010;
    static constexpr std::int32_t kSoundSettingsId = 10011;
    static constexpr std::int32_t kLanguageId = 10012;
    static constexpr std::int32_t kResetId = 10013;
    static constexpr std::int32_t kPageButtonCount = 11;
    // Data-model notifications the dialog follows.
    static constexpr std::int32_t kOptionsChangedNotification = 76;
    static constexpr std::int32_t kSoundSettingsChangedNotification = 77;

    // A tab: its button's id and node, its text key and its page's node.
    struct CPageTab
    {
        std::int32_t id;
        const char* buttonNode;
        const char* textKey;
        const char* pageNode;
    };
    static const CPageTab kPageTabs[kPageButtonCount];

    COptionsDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~COptionsDialog() override;

    // The one dialog, or null.
    static COptionsDialog* instance() noexcept;

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/options"; }
    zad::base::CStringUtf8 getDialogId() const override { return "/options"; }
    // "dlg.mainlobby.menu.options" without its "&".
    zad::base::CStringUtf8 getCaptionText() const override;
    // A skin that cannot build the dialog shows why in a box and closes it with 0.
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text) override;
    void onClose(std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;

    // Every page asked to accept closing with `result`, in list order; false at the first refusal.
    bool validate(std::int32_t result);
    // Presses the tab of that button id (nothing when there is none).
    void selectPage(std::int32_t buttonId);
    // After the player's Yes: every option the pages edit back to its default at once.
    void resetToDefaults();

    // 0 opens the table settings, any other value (a table's) the table themes.
    std::int32_t startPage() const noexcept { return m_startPage; }
    void setStartPage(std::int32_t startPage) noexcept { m_startPage = startPage; }
    // The table the dialog was opened from (0: the lobby); its table themes page works for it.
    std::uint32_t owner() const noexcept { return m_owner; }
    void setOwner(std::uint32_t owner) noexcept { m_owner = owner; }
    bool refreshEnabled() const noexcept { return m_refresh; }
    // Deletes every page.
    void clearPages();
    // The pages in the order they were made, with their tab's id.
    const std::vector<std::pair<std::int32_t, COptionsDialogPage*>>& pages() const noexcept { return m_pages; }
    COptionsDialogPage* page(std::int32_t buttonId) const;
    // The tab, command and group controls.
    Poker::scl::IButton* button(std::int32_t id) const;
    Poker::scl::CButtonGroup& tabs() noexcept { return m_tabs; }

    // The options the dialog's own pages show: each stores, then the shown page is made again
    // from the application's values (while the refresh switch is on).
    void setAnimation(bool value) override;
    void setSound(bool value) override;
    void setDisplayBetAmounts(bool value) override;
    void setAutoOpenTable(bool value) override;
    void setBetOnEnterPressed(bool value) override;
    void setDontOpenTournLobbyOnStart(bool value) override;
    void setMuckLosingHand(bool value) override;
    void setAutoPostBlinds(bool value) override;
    void setAutoPostAnte(bool value) override;
    void setRunItTwice(bool value) override;
    void setBankUp(bool value) override;
    void setHideOtherPlayersBankUp(bool value) override;
    void setDisablePopUpChatMessages(bool value) override;
    void setDisableDealerChatMessages(bool value) override;
    void setChineseLeavedCardsDisplayOption(int value) override;
    void setDontConfirmFold(bool value) override;

private:
    // The tab's page made, placed and appended to the list.
    void createPage(std::int32_t id);
    void showPage(std::int32_t id);
    // Every page deleted and the selected tab pressed again, which makes its page anew.
    void refreshCurrentPage();
    void refreshIfEnabled();
    // Up and Down walk the enabled tabs, stopping at the ends.
    void walkTabs(bool up);
    bool loggedIn();
    // The answer to our notification-details request: true when it succeeded.
    bool notificationDetailsSucceeded(const Poker::cdm::CNotification& notification) const;
    void resetSounds();

    std::int32_t m_startPage = 0;
    std::uint32_t m_owner = 0;
    bool m_refresh = false;
    bool m_closing = false;
    std::unique_ptr<Poker::scl::IStatic> m_tabBarBackground;
    std::unique_ptr<Poker::scl::IButton> m_pageButtons[kPageButtonCount];
    std::unique_ptr<Poker::scl::IButton> m_cancelButton;
    std::unique_ptr<Poker::scl::IButton> m_resetButton;
    std::unique_ptr<Poker::scl::IButton> m_okButton;
    Poker::scl::CButtonGroup m_tabs;
    std::vector<std::pair<std::int32_t, COptionsDialogPage*>> m_pages;
};

// Shows the one options dialog: made with the application object's data model and pump when
// there is none (registered with no dialogs holder), its window made as a modeless top-level
// form when it has none; the pages made before are deleted and the start page pressed: the
// table settings for 0, the table themes otherwise. Null without an installed application.
COptionsDialog* showOptionsDialog(std::int32_t startPage);
// The same from a table window: the table themes page, for that table (0: none, the table
// settings).
COptionsDialog* showOptionsDialogForTable(std::uint32_t tableId);

}  // namespace Poker::forms

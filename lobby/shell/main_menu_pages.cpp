// The home, games, account and contact-us pages of the main menu and the actions of their rows.
#include <algorithm>
#include <string>
#include <utility>

#include <QPainter>
#include <QPointer>
#include <QPen>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "lobby/shell/main_menu_panel.h"
#include "lobby/shell/main_menu_windows.h"
#include "lobby/shell/shell_services.h"
#include "protocol/records/player_level_info.h"
#include "scl/form.h"
#include "scl/view_stack_controller.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kRightImage = "rightImage";
// Both the text of the account row and the title handed to openPage, so row and page carry the
// same caption.
constexpr const char* kAccountTitle = "dlg.main-menu-panel.home.account";
constexpr const char* kHandsHistoryTitle = "dlg.main-menu-panel.home-games.hands-history";
// Looked up in the mini config, not in the strings. An empty result keeps the game rules row off
// the home and games pages.
constexpr const char* kGameRulesUrl = "gameRulesURL";
constexpr std::int32_t kTwoFactorCode = 40199;
constexpr std::int32_t kReferralCode = 40217;
// The player level's permission to change the avatar.
constexpr std::uint32_t kAvatarPermission = 4;
constexpr std::int32_t kContactRowsMax = 10;

zad::base::logging::CLogger g_mainMenuPagesLogger("GUI.MainMenu");

// A window that another part of the client provides is not installed: the row does nothing.
void logMissing(const char* what)
{
    // The text is put together only when warnings are logged. Lower levels are more verbose, so
    // the test is "at most warn".
    if (g_mainMenuPagesLogger.level() <= zad::base::logging::kLevelWarn)
    {
        CStringUtf8 text("The main menu has no ");
        text.append(what);
        text.append(" to open");
        g_mainMenuPagesLogger.log(zad::base::logging::kLevelWarn, text.c_str());
    }
}

// Gives null when the dialog services are absent or are not a CAppManager, so callers test the
// result before they use it.
Poker::cc::CAppManager* mainMenuPagesApplication()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// A cell layout may leave out the named item. The text is then dropped without an error.
void mainMenuPagesSetText(Poker::scl::CTouchedListViewCellData& cell, const char* name, const CStringUtf8& text)
{
    if (Poker::scl::CTouchedListViewCellItem* item = cell.item(name))
        item->text = text;
}

// A null image leaves the item's present picture alone instead of blanking it, so a skin without
// the picture does no harm.
void setImage(Poker::scl::CTouchedListViewCellData& cell, const char* name, const Poker::scl::CImage& image)
{
    if (image.isNull())
        return;
    if (Poker::scl::CTouchedListViewCellItem* item = cell.item(name))
        item->image = image;
}

// Puts the number where the pattern has %1: "contact-us.%1-url" with 3 gives "contact-us.3-url".
CStringUtf8 numbered(const char* pattern, std::int32_t n)
{
    return zad::base::formatArg1(CStringUtf8(pattern), CStringUtf8(std::to_string(n).c_str()));
}

}  // namespace

// A cross cast from the poker dialog to its form side, used as owner of the windows opened from
// the menu. It is null when the dialog is not an IForm.
Poker::scl::IForm* IMainMenuPanel::menuForm()
{
    return dynamic_cast<Poker::scl::IForm*>(&dialog());
}

CStringUtf8 IMainMenuPanel::text(const char* key)
{
    return dialog().getString(CStringUtf8(key));
}

// Strips the trailing ellipsis first and then the mnemonic mark. Rows that use it show an ellipsis
// or an arrow as a picture on the right instead.
CStringUtf8 IMainMenuPanel::label(const char* key)
{
    return Poker::utils::removeMnemonic(Poker::utils::removeTrailingEllipsis(text(key)));
}

// A holder that was set takes precedence over the application. The result is null when neither
// exists.
Poker::gui::CGameOptionsHolder* IMainMenuPanel::effectiveOptionsHolder() const
{
    if (optionsHolder != nullptr)
        return optionsHolder;
    return mainMenuPagesApplication();
}

// ---- Row kinds ----

void IMainMenuPanel::addPageRow(const char* key, MenuPage target, bool alwaysAnimated)
{
    CMainMenuRow row;
    const CStringUtf8 title(key);
    row.fillCell = [this, title](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
        mainMenuPagesSetText(cell, "leftText", dialog().getString(title));
        setImage(cell, kRightImage, disclosureImage);
    };
    // The home pages (0 to 3) come back as 0, the games pages (4, 14, 15) as 4.
    const MenuPage own = page <= 3 ? kHomePage : kGamesPage;
    // Resets the state to the page the row belongs to, then queues the opening of the target, so
    // openPage does not run inside the row's own handler. Everything but the menu itself is
    // captured by value, because the row may be gone by then.
    row.onActivate = [this, title, target, own, alwaysAnimated](std::int32_t, bool animated) {
        keptRow = -1;
        page = own;
        list->clearSelectionDelayed();
        // Cash games passes true for alwaysAnimated and so slides in even when the row was
        // activated without animation.
        const bool withAnimation = alwaysAnimated || animated;
        dialog().postDeferredCall([this, title, target, withAnimation] { openPage(target, title, CStringUtf8(), withAnimation); },
                                  true);
        dialog().postDeferredCall([this] { presentPendingPanel(); }, true);
    };
    rows.push_back(std::move(row));
}

// Adds a row that starts an action rather than a page. A deferred action is queued after the
// selection has been put back. One that is not deferred runs inside the tap and has to restore the
// selection itself, as the game rules row does.
void IMainMenuPanel::addDialogRow(const char* key, std::function<void()> action, const char* name, bool deferred)
{
    CMainMenuRow row;
    row.name = name;
    const CStringUtf8 shown = label(key);
    row.fillCell = [this, shown](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
        mainMenuPagesSetText(cell, "leftText", shown);
        setImage(cell, kRightImage, ellipsesImage);
    };
    row.onActivate = [this, action = std::move(action), deferred](std::int32_t, bool) {
        if (!deferred)
        {
            action();
            return;
        }
        // keptRow is read at the time of the tap, not when the row was built. It is -1 when no row
        // is to stay selected.
        list->clearSelectionAnimated(keptRow);
        dialog().postDeferredCall(action, true);
    };
    rows.push_back(std::move(row));
}

// Adds a row whose panel is shown by the menu. The tap handler receives the row index and does its
// own bookkeeping with keptRow; nothing here touches the selection.
void IMainMenuPanel::addPanelRow(const char* key, std::function<void(std::int32_t, bool)> tap)
{
    CMainMenuRow row;
    const CStringUtf8 shown = label(key);
    row.fillCell = [this, shown](std::int32_t, bool selected, Poker::scl::CTouchedListViewCellData& cell) {
        mainMenuPagesSetText(cell, "leftText", shown);
        // Phones show an arrow and ignore the selected state. Elsewhere the selected row gets the
        // marked background, provided the skin has that picture.
        if (Poker::cc::isPhoneIdiom())
            setImage(cell, kRightImage, disclosureImage);
        else if (selected && !markedImage.isNull())
            cell.background = markedImage;
    };
    row.onActivate = std::move(tap);
    rows.push_back(std::move(row));
}

// Without a separator picture no row is added at all, so the indices of later rows depend on the
// skin. Handlers must use the index passed to them and not a fixed number.
void IMainMenuPanel::addSeparatorRow()
{
    if (separatorImage.isNull())
        return;
    CMainMenuRow row;
    row.fillCell = [this](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
        // The skin may lose the picture on a reload after the page was built.
        cell.background = separatorImage.isNull() ? separatorLine() : separatorImage;
    };
    // A separator can't stay selected: a tap on it gives the selection back to the kept row, or
    // clears it when keptRow is -1.
    row.onActivate = [this](std::int32_t, bool) {
        if (keptRow < 0)
            list->clearSelection();
        else
            list->setSelectedIndex(keptRow);
    };
    rows.push_back(std::move(row));
}

// Draws a stand-by separator from the cell layout: the layout's first picture, or a new one of the
// layout's size, with a thin line across the middle. The result can be null when the layout gives
// neither a picture nor a usable size.
Poker::scl::CImage IMainMenuPanel::separatorLine() const
{
    const Poker::scl::CTouchedListViewSubCell& layout = list->findCellLayout(CStringUtf8());
    Poker::scl::CImage background;
    if (!layout.images.isEmpty())
        background = layout.images.at(0, 0);
    // The skin's sizes are outside input: a picture stays within a sane size.
    const std::int32_t width = std::min(std::max(background.isNull() ? layout.size.width : background.width(), 0), 4096);
    // For example, a layout height of 9000 becomes 4096, and -5 becomes 0, which the next test
    // turns away before a picture is created.
    const std::int32_t height = std::min(std::max(background.isNull() ? layout.size.height : background.height(), 0), 4096);
    if (width <= 0 || height <= 0)
        return background;
    if (background.isNull())
        background = Poker::scl::CImage(width, height, 0u);
    // A reference into the image, so what is painted on the canvas shows in the background that is
    // returned.
    QPixmap& canvas = background.canvas();
    if (canvas.isNull())
        return background;
    std::int32_t left = 0;
    // Black at the left edge is used when the layout has no "leftText" item. Otherwise the line
    // starts where the row texts start and takes their colour.
    QColor colour(Qt::black);
    for (const Poker::scl::CTouchedListViewItemLayout& item : layout.items)
        if (item.name == CStringUtf8("leftText"))
        {
            left = std::max(item.position.x, 0);
            colour = item.font.color();
        }
    // 144 of 255 is about 56 percent opacity, which makes the line fainter than the text.
    colour.setAlpha(144);
    // A pixmap reports its size in device pixels while the painter works in logical ones. A canvas
    // of 600 by 88 at ratio 2 counts as 300 by 44; with left at 16 the line runs from x 16 to 283
    // at y 22.
    const double ratio = canvas.devicePixelRatio() > 0 ? canvas.devicePixelRatio() : 1.0;
    const int logicalWidth = static_cast<int>(canvas.width() / ratio);
    const int logicalHeight = static_cast<int>(canvas.height() / ratio);
    // The inset applies on both sides. With a width of 300 and left at 150 nothing remains between
    // them, and no line is drawn.
    if (left * 2 < logicalWidth)
    {
        // Its scope ends with this block, so painting is finished before the image is returned.
        QPainter painter(&canvas);
        painter.setPen(QPen(colour, 1));
        painter.drawLine(left, logicalHeight / 2, logicalWidth - left - 1, logicalHeight / 2);
    }
    return background;
}

// Removes only the mnemonic, so an ellipsis in the string stays visible: this row has no picture
// on the right to replace it.
void IMainMenuPanel::addLogoutRow(const char* key)
{
    CMainMenuRow row;
    const CStringUtf8 shown = Poker::utils::removeMnemonic(text(key));
    row.fillCell = [shown](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
        mainMenuPagesSetText(cell, "leftText", shown);
    };
    row.onActivate = [this](std::int32_t, bool) {
        // The logout may take the menu's window down. The guard is a local, so it can still be
        // read afterwards, and the list and keptRow are touched only if the window survived.
        QPointer<QObject> guard(window().object());
        if (Poker::cc::CAppManager* app = mainMenuPagesApplication())
            app->logout(&dialog(), true);
        if (!guard.isNull())
            list->clearSelectionAnimated(keptRow);
    };
    rows.push_back(std::move(row));
}

// The address is read from the config at each tap, and the model is tested again there. Without a
// model the tap only restores the selection.
void IMainMenuPanel::addGameRulesRow()
{
    addDialogRow(
        "dlg.mainlobby.menu.help.game-rules",
        [this] {
            if (Poker::cc::CAppManager* app = mainMenuPagesApplication(); app != nullptr && m_model != nullptr)
                app->openWebUrl(m_model->miniConfig().httpEndpointUrl(kGameRulesUrl));
            // Needed here because the row is added as not deferred, and addDialogRow restores the
            // selection only for deferred ones.
            list->clearSelectionAnimated(keptRow);
        },
        "", false);
}

// ---- Pages ----

void IMainMenuPanel::buildHomePage()
{
    const bool phone = Poker::cc::isPhoneIdiom();
    if (!phone)
        addPageRow("dlg.main-menu-panel.home.games", kGamesPage, false);
    addPageRow("dlg.main-menu-panel.home.settings", kSettingsPage, false);

    CMainMenuRow account;
    account.fillCell = [this](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
        mainMenuPagesSetText(cell, "leftText", text(kAccountTitle));
        setImage(cell, kRightImage, disclosureImage);
    };
    // Not an addPageRow, because the target depends on the login: openAccount decides between the
    // page and a login request when the queued call runs.
    account.onActivate = [this](std::int32_t, bool) {
        keptRow = -1;
        dialog().postDeferredCall([this] { openAccount(); }, true);
        dialog().postDeferredCall([this] { presentPendingPanel(); }, true);
    };
    rows.push_back(std::move(account));

    if (!phone && m_model != nullptr && !m_model->miniConfig().httpEndpointUrl(kGameRulesUrl).empty())
        addGameRulesRow();
    // A missing string is how this entry, like the logout below, is switched off.
    if (dialog().hasString("dlg.mainlobby.menu.help.about"))
        addDialogRow("dlg.mainlobby.menu.help.about", [this] { showAboutBox(); });
    if (dialog().hasString("dlg.mainlobby.menu.logout"))
        addLogoutRow("dlg.mainlobby.menu.logout");
}

void IMainMenuPanel::buildGamesPage()
{
    addPageRow("dlg.main-menu-panel.home-games.cash-games", kCashFilterPage, true);
    addPageRow("dlg.main-menu-panel.home-games.tournaments", kTournamentsFilterPage, false);
    addPageRow("dlg.main-menu-panel.home-games.sit-n-go", kSitAndGoFilterPage, false);
    if (dialog().hasString(kHandsHistoryTitle))
    {
        CMainMenuRow history;
        history.fillCell = [this](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
            mainMenuPagesSetText(cell, "leftText", text(kHandsHistoryTitle));
            setImage(cell, kRightImage, disclosureImage);
        };
        // Goes through openHandsHistory because this page needs a login, which the filter pages
        // above do not ask for.
        history.onActivate = [this](std::int32_t row, bool animated) { openHandsHistory(row, animated); };
        rows.push_back(std::move(history));
    }
    if (Poker::cc::isPhoneIdiom() && m_model != nullptr &&
        !m_model->miniConfig().httpEndpointUrl(kGameRulesUrl).empty())
        addGameRulesRow();
}

void IMainMenuPanel::buildAccountPage()
{
    Poker::cc::CAppManager* app = mainMenuPagesApplication();
    // A tap on the row that is already kept does nothing, so its panel is not presented twice.
    addPanelRow("dlg.cashier.label-account-info", [this](std::int32_t row, bool) {
        if (row != keptRow)
            presentPendingPanel();
    });
    addSeparatorRow();
    // Players who came in through a social sign-in get no password row. If the application is not
    // available the row is shown.
    if (app == nullptr || !app->socialSignIn())
        addDialogRow("dlg.mainlobby.menu.account.change-password",
                     [this] { runAccountDialog(static_cast<std::int32_t>(AccountDialogKind::ChangePassword)); });
    addDialogRow("dlg.mainlobby.menu.account.change-address",
                 [this] { runAccountDialog(static_cast<std::int32_t>(AccountDialogKind::ChangeAddress)); },
                 "personal-information");
    addDialogRow("dlg.mainlobby.menu.account.change-email",
                 [this] { runAccountDialog(static_cast<std::int32_t>(AccountDialogKind::ChangeEmail)); });
    addDialogRow("dlg.verification.caption",
                 [this] { runAccountWebDialog(static_cast<std::int32_t>(AccountWebDialog::Verification)); });
    // Tests a single bit: flags of 6 contain 4 and show the row, flags of 3 do not.
    // runAvatarManager repeats the test, since the level info can change while the page is open.
    if (m_model != nullptr && (m_model->getPlayerLevelInfo().m_permissionFlags & kAvatarPermission) != 0)
        addDialogRow("dlg.mainlobby.menu.account.avatarmngr", [this] { runAvatarManager(); }, "change-avatar");
    addSeparatorRow();
    const bool twoFactor = Poker::cc::CAppManager::isKnownActionCode(kTwoFactorCode);
    if (twoFactor)
    {
        addSeparatorRow();
        addPanelRow("dlg.mainlobby.menu.account.tfa-settings",
                    [this](std::int32_t row, bool animated) { showTwoFactorPanel(row, animated); });
    }
    if (Poker::cc::CAppManager::isKnownActionCode(kReferralCode))
        addDialogRow("dlg.mainlobby.menu.account.referral-program",
                     [this] { runAccountWebDialog(static_cast<std::int32_t>(AccountWebDialog::ReferralProgram)); },
                     "referral-program");
    addSeparatorRow();
    if (dialog().hasString("dlg.mainlobby.menu.lobby.logout"))
        addLogoutRow("dlg.mainlobby.menu.lobby.logout");
}

// Builds the rows from numbered pairs of strings, so entries can be added in the strings alone, up
// to kContactRowsMax.
void IMainMenuPanel::buildContactPage()
{
    for (std::int32_t n = 1; n <= kContactRowsMax; ++n)
    {
        const CStringUtf8 textKey = numbered("dlg.mainlobby.menu.account.contact-us.%1", n);
        const CStringUtf8 urlKey = numbered("dlg.mainlobby.menu.account.contact-us.%1-url", n);
        // The numbering must have no gaps, and each entry needs both text and address. With 1, 2
        // and 4 defined, only 1 and 2 appear.
        if (!hasString(textKey) || !hasString(urlKey))
            break;
        CMainMenuRow row;
        row.fillCell = [this, textKey](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
            mainMenuPagesSetText(cell, "leftText", dialog().getString(textKey));
            setImage(cell, kRightImage, ellipsesImage);
        };
        row.onActivate = [this, urlKey](std::int32_t index, bool) {
            if (Poker::cc::isPhoneIdiom())
            {
                keptRow = -1;
                list->clearSelectionDelayed();
            }
            else
            {
                // Off the phone the tapped row stays the kept one, so the call at the end leaves
                // the selection with it.
                keptRow = index;
            }
            // The address comes from the strings: the application opens only web addresses and
            // gives its own credentials only to the room's hosts.
            if (Poker::cc::CAppManager* app = mainMenuPagesApplication())
                app->openWebUrl(dialog().getString(urlKey));
            list->clearSelectionAnimated(keptRow);
        };
        rows.push_back(std::move(row));
    }
}

// ---- Actions ----

void IMainMenuPanel::openAccount()
{
    if (m_model != nullptr && m_model->loginState().isLoggedIn())
    {
        list->clearSelectionDelayed();
        page = kHomePage;
        openPage(kAccountPage, CStringUtf8(kAccountTitle), CStringUtf8(), true);
        return;
    }
    list->clearSelection();
    switchPage(kHomePage);
    Poker::cc::CAppManager* app = mainMenuPagesApplication();
    // When the login request returns false no action is stored, so none is left waiting to open
    // the page later.
    if (app == nullptr || !app->requestLogin(nullptr))
        return;
    dialog().setPendingAction([this] { openPage(kAccountPage, CStringUtf8(kAccountTitle), CStringUtf8(), true); });
}

// Opens the history at once for a logged-in player. Otherwise it asks for a login and stores a
// repeat of the same tap, which passes through the login test again.
void IMainMenuPanel::openHandsHistory(std::int32_t row, bool animated)
{
    if (m_model != nullptr && m_model->loginState().isLoggedIn())
    {
        keptRow = -1;
        page = kGamesPage;
        list->clearSelectionDelayed();
        dialog().postDeferredCall(
            [this] { openPage(kHandsHistoryPage, CStringUtf8(kHandsHistoryTitle), CStringUtf8(), true); }, true);
        dialog().postDeferredCall([this] { presentPendingPanel(); }, true);
        return;
    }
    list->clearSelection();
    // Off the phone the pending panel is presented before keptRow is reset and the menu goes back
    // to the games page.
    if (!Poker::cc::isPhoneIdiom())
    {
        presentPendingPanel();
        keptRow = -1;
        switchPage(kGamesPage);
    }
    Poker::cc::CAppManager* app = mainMenuPagesApplication();
    if (app == nullptr || !app->requestLogin(nullptr))
        return;
    // Only the index is remembered, so the row is checked again when the action runs: the menu may
    // have moved to another page or hold fewer rows, and calling an empty function would throw.
    dialog().setPendingAction([this, row, animated] {
        if (page != kGamesPage || row < 0 || static_cast<std::size_t>(row) >= rows.size() || !rows[row].onActivate)
            return;
        // A copy, because the tap may replace the rows, which would destroy the function while it
        // is still running.
        const CMainMenuRow::Activate tap = rows[row].onActivate;
        tap(row, animated);
    });
}

// Shows the box with showDialog and doesn't delete it here, unlike the account windows below,
// which run modally and are held by a unique_ptr.
void IMainMenuPanel::showAboutBox()
{
    const AboutBoxFactory& factory = aboutBoxFactory();
    Poker::scl::IForm* about = factory ? factory(m_model, m_pump) : nullptr;
    if (about == nullptr)
    {
        logMissing("about box");
        return;
    }
    Poker::scl::IForm* owner = menuForm();
    about->createTopLevel(owner);
    about->showDialog(owner, nullptr, false);
}

// Works in three steps: the factory makes the dialog, the player fills it in modally, and the
// collected change goes to the model as the request that fits the kind. The integer must be a
// value of AccountDialogKind.
void IMainMenuPanel::runAccountDialog(std::int32_t dialogKind)
{
    const auto kind = static_cast<AccountDialogKind>(dialogKind);
    const AccountDialogFactory& factory = accountDialogFactory();
    std::unique_ptr<IAccountDialog> made = factory ? factory(kind, window().kind(), m_model, m_pump) : nullptr;
    if (made == nullptr)
    {
        logMissing("account dialog");
        return;
    }
    // The menu may go while the dialog runs: what the player confirmed is sent all the same,
    // without the menu as requester.
    Poker::cdm::CClientDataModel* model = m_model;
    // Fetched before runModal on purpose. From that call on the method uses only locals and
    // parameters, because the menu object may no longer exist.
    Poker::gui::IPokerDialog* requester = &dialog();
    QPointer<QObject> guard(window().object());
    const std::int32_t result = made->runModal(menuForm());
    // Only a result of 1 counts as confirmed; with any other nothing is sent.
    if (result != 1 || model == nullptr)
        return;
    // Copied out first, since the next line destroys the dialog that collected it.
    const CAccountChange change = made->collected();
    made.reset();
    // With the window gone the pointer would dangle, so the request goes out with a null
    // requester.
    if (guard.isNull())
        requester = nullptr;
    switch (kind)
    {
    case AccountDialogKind::ChangePassword:
        model->requestChangePassword(change.oldPassword, change.newPassword, requester);
        break;
    case AccountDialogKind::ChangeAddress:
        model->requestChangeMailingAddress(change.firstName, change.lastName, change.address, change.city,
                                           change.zipCode, change.countryId, change.state, change.phoneNumber,
                                           requester);
        break;
    case AccountDialogKind::ChangeEmail:
        model->requestChangeEMail(change.eMail, requester);
        break;
    }
}

// The form lives until the end of this method and its result is not used. No member is read after
// runModal returns.
void IMainMenuPanel::runAccountWebDialog(std::int32_t dialogKind)
{
    const AccountWebDialogFactory& factory = accountWebDialogFactory();
    std::unique_ptr<Poker::scl::IForm> made =
        factory ? factory(static_cast<AccountWebDialog>(dialogKind), m_model, m_pump) : nullptr;
    if (made == nullptr)
    {
        logMissing("web dialog");
        return;
    }
    made->runModal(menuForm(), true);
}

void IMainMenuPanel::runAvatarManager()
{
    if (m_model == nullptr || (m_model->getPlayerLevelInfo().m_permissionFlags & kAvatarPermission) == 0)
        return;
    const AvatarManagerFactory& factory = avatarManagerFactory();
    std::unique_ptr<Poker::scl::IForm> made = factory ? factory(m_model, m_pump, nullptr) : nullptr;
    if (made == nullptr)
    {
        logMissing("avatar manager");
        return;
    }
    made->runModal(menuForm(), true);
}

// Off the phone a second tap on the kept row is ignored, and a new one becomes the kept row at
// once. Phones skip this bookkeeping, so each tap there queues the panel.
void IMainMenuPanel::showTwoFactorPanel(std::int32_t row, bool animated)
{
    if (!Poker::cc::isPhoneIdiom())
    {
        if (row == keptRow)
            return;
        presentPendingPanel();
        keptRow = row;
    }
    dialog().postDeferredCall(
        [this, animated] {
            // Gives "/tfa_settings", or "/tfa_settings_xphone" on a phone, so the panel factory
            // receives a node for each form of the interface.
            const CStringUtf8 node =
                CStringUtf8("/tfa_settings") + (Poker::cc::isPhoneIdiom() ? CStringUtf8("_xphone") : CStringUtf8());
            const BanneredPanelFactory& factory = banneredPanelFactory();
            Poker::gui::IPokerPanel* panel = factory ? factory(window().kind(), m_model, m_pump, node) : nullptr;
            if (panel == nullptr)
            {
                logMissing("two-factor settings panel");
                return;
            }
            showSubPanel(panel, CStringUtf8(), animated, CStringUtf8());
        },
        true);
}

}  // namespace Poker::forms

/*
 * Opens the windows the application asks for: tables, tournament lobbies, account and password
 * dialogs, web pages and the cashier. Several go through the callables in m_windows, so a caller
 * can replace a window; the constructor fills some of the empty ones with the real implementation,
 * and the others are tested before use. Where a window has both a skinned and a widget form, the
 * skinned one is made first and used only if the skin describes it. New table and lobby windows
 * start out in a unique_ptr and are released only once their own close path is responsible for
 * deleting them. The application manager may be absent, so it is checked before it is called.
 */
#include "client/app_manager_helper.h"

#include <string>
#include <utility>

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>

#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "client/program_account_dialogs.h"
#include "client/program_registration.h"
#include "base/critical_section.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/table_creation_dialog.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/window.h"
#include "scl/window_kind.h"
#include "table/dialogs/create_table_dialog.h"
#include "table/poker/table_dialog.h"
#include "table/rummy/table_dialog_rummy.h"
#include "table/window/table_dialog_base.h"
#include "tournaments/lobby/tournament_lobby.h"
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"
#include "web/cashier/cashier_html_dialog.h"

namespace Poker::main
{

using Poker::gui::IPokerDialog;
using zad::base::CStringUtf8;

namespace
{

void appManagerHelperLogMissing(const char* what)
{
    qWarning("CAppManagerHelper: %s does not exist in this client; nothing is shown", what);
}

// A cast across to another interface of the same object. Null in gives null out, and so does a
// dialog that is no form, so callers test only the result.
Poker::scl::IForm* appManagerHelperFormOf(IPokerDialog* dialog)
{
    return dynamic_cast<Poker::scl::IForm*>(dialog);
}

// The older widget forms take the parent's widget only when the parent is a widget window.
QWidget* parentWidget(IPokerDialog* parent)
{
    // A null parent also ends up as null here, since dynamic_cast passes null through; the dialog
    // is then made without a parent widget.
    auto* window = dynamic_cast<Poker::scl::IWindow*>(parent);
    if (window == nullptr || window->kind() != Poker::scl::WindowKindWidgets)
        return nullptr;
    return qobject_cast<QWidget*>(window->object());
}

CStringUtf8 toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Asks the dialog's own resource loader for the dialog's own node. A dialog object has to exist
// before this can be asked, which is why openTournamentLobby and showTableCreationDialog make the
// skinned one first.
bool dialogHasOwnNode(IPokerDialog& dialog)
{
    return dialog.getResLoader().hasNode(dialog.getSkinNodeName());
}

// Shows the wait cursor for the length of a scope, early returns included. Qt keeps override
// cursors on a stack, so each set needs exactly one restore; a copy would restore twice, hence the
// deleted copy operations.
class CWaitCursor
{
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace

CAppManagerHelper::CAppManagerHelper(Poker::utils::ILoginWindows& loginWindows,
                                     AppManagerHelperWindows windows)
    : CLoginAppManagerHelper(loginWindows), m_windows(std::move(windows))
{
    // Only an empty callable gets a default, so whatever the caller passed in stays in force. The
    // same holds for the other tests in this constructor.
    if (!m_windows.makeCombinedTournamentLobby)
    {
        m_windows.makeCombinedTournamentLobby = [](Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::CNotificationPumpBase* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder, std::uint32_t id)
        {
            Poker::forms::ITournamentLobbyCombinedDialog* made =
                Poker::forms::ITournamentLobbyCombinedDialog::createInstance(model, pump, holder, id);
            // The result is owned through its IPokerDialog part. The null test has to come first,
            // because dialog() is called on the object.
            return std::unique_ptr<IPokerDialog>(made != nullptr ? &made->dialog() : nullptr);
        };
    }
    if (!m_windows.makeWidgetTournamentLobby)
    {
        m_windows.makeWidgetTournamentLobby = [](Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::CNotificationPumpBase* pump, std::uint32_t id,
                                                 Poker::gui::CPokerDialogsHolder* holder)
        {
            return std::unique_ptr<IPokerDialog>(
                std::make_unique<Poker::forms::CTournamentLobby>(model, pump, id, holder));
        };
    }
    if (!m_windows.makeTable)
    {
        // The lambda holds this, so it may only be called while this helper exists, and a copy of
        // the callable taken elsewhere would still build tables through this object.
        m_windows.makeTable = [this](Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                     const Poker::CTableInfo& table, const void* extra,
                                     Poker::gui::CPokerDialogsHolder* holder)
        { return makePokerTable(model, pump, table, extra, holder); };
    }
    if (!m_windows.hasOwnSkinNode)
        m_windows.hasOwnSkinNode = dialogHasOwnNode;
    if (!m_windows.parentHasNode)
    {
        // Without a parent there is no resource loader to ask, so the answer is no.
        m_windows.parentHasNode = [](IPokerDialog* parent, const CStringUtf8& node)
        { return parent != nullptr && parent->getResLoader().hasNode(node); };
    }
}

// The argument completes a sentence, so it is a noun phrase with its article: "the
// restore-password page" gives "This version of the client cannot show the restore-password page."
// The callable is preferred for showing it, then the manager; with neither, the log entry is all
// that remains.
void CAppManagerHelper::reportUnavailable(const char* what)
{
    appManagerHelperLogMissing(what);
    CStringUtf8 text("This version of the client cannot show ");
    text.append(what);
    text.append(".");
    if (m_windows.showUnavailable)
        m_windows.showUnavailable(text);
    else if (m_manager != nullptr)
        m_manager->showInformationMessage(text, CStringUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName),
                                          false);
}

// The manager is kept here as a plain pointer and passed on to the base class as well. Tables
// receive the value held at the time they are opened, so a table opened before this call gets a
// null manager.
void CAppManagerHelper::setAppManager(Poker::cc::CAppManager* manager)
{
    m_manager = manager;
    setApplication(manager);
}

IPokerDialog* CAppManagerHelper::openTable(Poker::cdm::CClientDataModel* model,
                                           Poker::cc::CNotificationPumpBase* pump,
                                           const Poker::CTableInfo& table, const void* extra,
                                           Poker::gui::CPokerDialogsHolder* holder)
{
    if (!m_windows.makeTable)
    {
        appManagerHelperLogMissing("the table window");
        return nullptr;
    }
    return m_windows.makeTable(model, pump, table, extra, holder);
}

IPokerDialog* CAppManagerHelper::makePokerTable(Poker::cdm::CClientDataModel* model,
                                                Poker::cc::CNotificationPumpBase* pump,
                                                const Poker::CTableInfo& table, const void* extra,
                                                Poker::gui::CPokerDialogsHolder* holder)
{
    // The pointer is untyped and the cast checks nothing: callers must pass a CTableOpenExtra or
    // null. Null means entry 0.
    const auto* opening = static_cast<const Poker::cc::CTableOpenExtra*>(extra);
    const std::uint32_t entry = opening != nullptr ? opening->entryIndex : 0;
    // These three game types get the rummy window; every other type goes to the poker window
    // below.
    if (table.m_gameType == 'A' || table.m_gameType == 'V' || table.m_gameType == 'W')
    {
        std::unique_ptr<Poker::forms::ITableDialogRummy> rummy(
            Poker::forms::ITableDialogRummy::createInstance(model, pump, table, entry, holder));
        // The factory made the game data for entry 0: the entry the application opens it for.
        if (auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(rummy.get()))
        {
            base->createGameData(table, entry, false);
            // Done before showTableWindow, because building the form there runs initDialog, which
            // should already find the game data and the manager in place.
            base->setAppManager(m_manager);
        }
        return showTableWindow(std::move(rummy));
    }
    std::unique_ptr<Poker::forms::ITableDialog> window(
        Poker::forms::ITableDialog::createInstance(model, pump, table, entry, holder));
    if (auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(window.get()))
        base->setAppManager(m_manager);
    return showTableWindow(std::move(window));
}

template <typename Window>
IPokerDialog* CAppManagerHelper::showTableWindow(std::unique_ptr<Window> window)
{
    // A factory that returned nothing passes through as null and ends at the test below, before
    // anything is built. On that return the unique_ptr still owns whatever was made and deletes
    // it.
    auto* dialog = dynamic_cast<IPokerDialog*>(window.get());
    Poker::scl::IForm* form = appManagerHelperFormOf(dialog);
    if (dialog == nullptr || form == nullptr)
        return nullptr;
    // Building the form runs initDialog, which registers the window with the holder; from then
    // on its close path deletes it.
    form->createTopLevel(nullptr);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(dialog);
    if (native == nullptr || !native->isValid())
        return nullptr;
    // Ownership is given up only after the last failure return. Released earlier, a failed window
    // would leak; not released at all, it would be deleted here while still open.
    static_cast<void>(window.release());
    return dialog;
}

IPokerDialog* CAppManagerHelper::openTournamentLobby(Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::CNotificationPumpBase* pump,
                                                     std::uint32_t tournamentId, std::uint32_t /*unused*/,
                                                     Poker::gui::CPokerDialogsHolder* holder)
{
    if (holder == nullptr)
        return nullptr;
    // Lobbies are looked up by the tournament id as decimal text, so tournament 1234 has the key
    // "1234". findTournamentLobbies compares dialog ids with the same form.
    const CStringUtf8 key(std::to_string(tournamentId).c_str());
    // A lobby that is already open is returned before the wait cursor is set and before any window
    // is made, so a second request for one tournament creates nothing.
    if (IPokerDialog* open = holder->findPokerDialog(key, true))
        return open;

    CWaitCursor busy;
    std::unique_ptr<IPokerDialog> combined;
    if (m_windows.makeCombinedTournamentLobby)
        combined = m_windows.makeCombinedTournamentLobby(model, pump, holder, tournamentId);
    std::unique_ptr<IPokerDialog> widget;
    IPokerDialog* chosen = nullptr;
    // The combined lobby is made just to ask whether the skin has its node. If not, it stays
    // unused until the function ends and the widget lobby takes its place. The && keeps a null
    // result from being dereferenced.
    if (combined && m_windows.hasOwnSkinNode(*combined))
    {
        chosen = combined.get();
    }
    else
    {
        widget = m_windows.makeWidgetTournamentLobby(model, pump, tournamentId, holder);
        chosen = widget.get();
    }
    if (chosen == nullptr)
        return nullptr;
    if (Poker::scl::IForm* form = appManagerHelperFormOf(chosen))
        form->createTopLevel(nullptr);
    // Whether the lobby is now registered under its key decides its fate. If it is not, the result
    // is null and the unique_ptr deletes the window on return; if it is, the matching pointer
    // gives up ownership below.
    IPokerDialog* found = holder->findPokerDialog(key, false);
    if (found != nullptr)
    {
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(found))
            window->setVisible(true);
        // A registered lobby lives until its close path deletes it.
        if (found == combined.get())
            static_cast<void>(combined.release());
        else if (found == widget.get())
            static_cast<void>(widget.release());
    }
    // The instances not chosen, or not registered, go here.
    return found;
}

void CAppManagerHelper::findTournamentLobbies(std::vector<IPokerDialog*>& lobbies, std::uint32_t tournamentId,
                                              Poker::gui::CPokerDialogsHolder* holder)
{
    if (holder == nullptr)
        return;
    const CStringUtf8 key(std::to_string(tournamentId).c_str());
    // Matches are appended and the vector is not cleared first, so entries the caller already had
    // remain and are sorted along with the new ones.
    for (IPokerDialog* dialog : holder->registeredDialogs())
    {
        // The two lobby kinds are tested one after the other; a dialog that is neither, such as a
        // table, is skipped whatever its id.
        if (dynamic_cast<Poker::forms::CTournamentLobby*>(dialog) == nullptr &&
            dynamic_cast<Poker::forms::ITournamentLobbyCombinedDialog*>(dialog) == nullptr)
            continue;
        // Tournament id 0 stands for every open lobby; any other value picks those whose dialog id
        // equals the key.
        if (tournamentId == 0 || dialog->getDialogId() == key)
            lobbies.push_back(dialog);
    }
    holder->sortByWindowOrder(lobbies);
}

bool CAppManagerHelper::confirmTournamentRegistration(Poker::cdm::CClientDataModel*,
                                                      Poker::cc::CNotificationPumpBase*,
                                                      const Poker::CTournamentInfo&, std::int32_t)
{
    // No question is asked here: every registration counts as confirmed, whatever the tournament
    // or the last argument.
    return true;
}

void CAppManagerHelper::showActivateAccountDialog(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::CNotificationPumpBase* pump, IPokerDialog* parent)
{
    runAccountActivation(model, pump, parent);
}

void CAppManagerHelper::showNewAccountDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                             IPokerDialog* parent, const CStringUtf8& loginName,
                                             const CStringUtf8& password, const CStringUtf8& identityProvider,
                                             const CStringUtf8& accessToken, const CStringUtf8& defaultValues,
                                             bool passCredentials)
{
    runNewAccountDialog(model, pump, parent, loginName, password, identityProvider, accessToken, defaultValues,
                        passCredentials);
}

void CAppManagerHelper::showTableCreationDialog(Poker::cdm::CClientDataModel* model,
                                                Poker::cc::CNotificationPumpBase* pump, IPokerDialog* parent,
                                                std::int32_t context)
{
    // Made first so that the skin can be asked for its node. If it has none, this object stays
    // unused and the widget form below is run instead; either way it is deleted on return.
    std::unique_ptr<Poker::forms::ITableCreationDialog> skinned(
        Poker::forms::ITableCreationDialog::createInstance(model, pump, context, 0));
    auto* skinnedDialog = dynamic_cast<IPokerDialog*>(skinned.get());
    if (skinnedDialog != nullptr && m_windows.hasOwnSkinNode(*skinnedDialog))
    {
        // The modal run has to end before the function returns, since the unique_ptr then deletes
        // the dialog. An absent parent reaches runModal as null.
        if (Poker::scl::IForm* form = appManagerHelperFormOf(skinnedDialog))
            form->runModal(appManagerHelperFormOf(parent), true);
        return;
    }
    Poker::forms::CCreateTableDialog form(model, pump, context, parentWidget(parent));
    form.exec();
}

bool CAppManagerHelper::isTfaDialogMissing(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump)
{
    // A code dialog made only to ask whether the skin describes it.
    const std::unique_ptr<Poker::utils::ILoginTfaCodeDialog> probe =
        loginWindows().createLoginTfaCodeDialog(model, pump, false);
    // Missing covers both cases: no dialog could be made, or one was made but the skin has no node
    // for it. The probe is never shown and is deleted on return.
    return !probe || !probe->hasOwnSkinNode();
}

bool CAppManagerHelper::isMoneyTypeAllowed(Poker::cdm::CClientDataModel* model, std::int32_t moneyType)
{
    // Without a model nothing is restricted. With one, a money type that is not real money is
    // allowed, and real money depends on isNonMobileAppPlayer().
    if (model == nullptr)
        return true;
    if (!model->currencies().isRealMoney(moneyType))
        return true;
    return model->isNonMobileAppPlayer();
}

Poker::cc::WebUrlPairs CAppManagerHelper::restorePasswordParameters(const CStringUtf8& language,
                                                                    const CStringUtf8& bonusCode,
                                                                    const CStringUtf8& login, bool mode)
{
    // The language and the bonus code are always sent, even when empty. The login is added only if
    // there is one, and the mode only when set, as "1": an empty login with mode false gives just
    // "lang" and "aff".
    Poker::cc::WebUrlPairs parameters;
    parameters.emplace_back(CStringUtf8("lang"), language);
    parameters.emplace_back(CStringUtf8("aff"), bonusCode);
    if (!login.empty())
        parameters.emplace_back(CStringUtf8("widget-forgot-password[nick]"), login);
    if (mode)
        parameters.emplace_back(CStringUtf8("widget-forgot-password[mode]"), CStringUtf8("1"));
    return parameters;
}

void CAppManagerHelper::showRestorePasswordPage(Poker::cdm::CClientDataModel* model,
                                                Poker::cc::CNotificationPumpBase*, IPokerDialog* parent,
                                                const CStringUtf8& login, bool mode)
{
    CStringUtf8 language;
    {
        // The suffix of the parent's strings, or of the global bundle without a parent, serves as
        // the page language. It is copied under the bundle's lock, and the block ends before the
        // address is built so that the lock is not held during that work.
        CStringBundleHolder& strings =
            parent != nullptr ? parent->getSkinStrings() : CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        language = strings.suffix;
    }
    const Poker::cc::WebUrlPairs parameters = restorePasswordParameters(
        language, toUtf8(Poker::common::CPokerConfiguration::instance()->bonusCode()), login, mode);
    CStringUtf8 url;
    // A missing model or manager leaves the address empty, so it ends in the same branch as an
    // address that was not configured.
    if (model != nullptr && m_manager != nullptr)
        url = m_manager->buildWebUrl(model->miniConfig().httpEndpointUrl(CStringUtf8("RestorePasswordURL")),
                                     parameters);
    if (url.empty())
    {
        // No address, or a relative one: there is no page to show.
        qWarning("CAppManagerHelper: the restore-password address is empty or relative; no page is opened");
        if (m_manager != nullptr)
            m_manager->showWarningMessage(
                zad::base::formatArg1(CStringBundle::getGlobalText("error-message.url-not-configured"),
                                      CStringUtf8("RestorePasswordURL")),
                CStringUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName), false);
        return;
    }
    // On a phone the page name becomes "/restore-password_xphone"; the address and the parameters
    // are the same for both.
    CStringUtf8 page("/restore-password");
    if (Poker::cc::isPhoneIdiom())
        page.append("_xphone");
    // The constructor gives showPage no default, so it can be empty here and calling it untested
    // would throw std::bad_function_call.
    if (!m_windows.showPage)
    {
        reportUnavailable("the restore-password page");
        return;
    }
    m_windows.showPage(parent, page, url, parameters);
}

void CAppManagerHelper::showChangePasswordDialog(Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::CNotificationPumpBase* pump, IPokerDialog* parent,
                                                 const CStringUtf8& login)
{
    // The application object's sink takes the reply: the saved password and the box follow it.
    void* requester = m_manager != nullptr ? static_cast<void*>(m_manager->notificationSink()) : nullptr;
    runExpiredPasswordChange(model, pump, parent, login, requester);
}

void CAppManagerHelper::showRegistrationCompletionPage(Poker::cdm::CClientDataModel*,
                                                       Poker::cc::CNotificationPumpBase*,
                                                       IPokerDialog* parent)
{
    const CStringUtf8 page("/registration-completion");
    // If the parent is null or its skin lacks the page, the method ends here and the player stays
    // logged in; only what follows can lead to a logout.
    if (!m_windows.parentHasNode(parent, page))
        return;
    if (!m_windows.runBanneredPage)
    {
        // The page cannot be completed here, so the registration stays incomplete.
        reportUnavailable("the registration-completion page");
    }
    // With no callable to run the page the result is 0, which the next test treats like a page
    // that was left without completing the registration.
    const std::int32_t result =
        m_windows.runBanneredPage ? m_windows.runBanneredPage(parent, page, CStringUtf8("registration")) : 0;
    // 1 is the only result that keeps the session; any other logs the player out, provided there
    // is a manager to do it.
    if (result != 1 && m_manager != nullptr)
        m_manager->logout(parent, true);
}

void CAppManagerHelper::openCashier(Poker::cdm::CClientDataModel*)
{
    // The model is not used. The cashier may come back as null, and then nothing is raised; the
    // pointer is not owned here, so it must not be deleted.
    if (Poker::forms::ICashierHTMLDialog* cashier = Poker::forms::openCashierHTMLDialog(0, CStringUtf8()))
        cashier->cashierForm().bringToFront(true);
}

}  // namespace Poker::main

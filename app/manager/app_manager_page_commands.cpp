/*
 * Carries out the text commands that a web page in a banner sends to the client: links, dialogs,
 * stored items, alerts and questions. onCustomCommand compares the text with one command name
 * after another, and the first branch that matches returns. Helpers find the dialog that holds the
 * page and fall back to the lobby where a parent is needed. Answers go back to the page as
 * JavaScript, often after the command has returned, so they carry the banner's serial number, and
 * answerPage checks it before touching the banner.
 */
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <cstring>
#include <memory>
#include <string>

#include "app/manager/app_manager.h"
#include "app/manager/manager_log.h"
#include "app/manager/page_dialog_services.h"
#include "app/settings_files.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "scl/form.h"
#include "scl/window.h"
#include "services/settings.h"
#include "services/string_cipher.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kPageCommandsProductName = "Vantor Poker";

QString toQ(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 fromQ(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool startsWith(const QString& command, const char* word)
{
    // A prefix test, so parameters may follow the word: "alert" matches "alert/Hello", but also
    // any longer word that begins the same way.
    return command.startsWith(QLatin1String(word));
}

// The query after the first "?", its values fully decoded; none without a "?".
bool queryOf(const QString& command, QUrlQuery& query)
{
    const int at = command.indexOf('?');
    if (at < 0)
        return false;
    // For "storage-get?key=a" the mark is at index 11 and the query becomes "key=a". Without a
    // mark the caller's query is left as it was.
    query = QUrlQuery(command.mid(at + 1));
    return true;
}

QString item(const QUrlQuery& query, const char* name)
{
    return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

// The pieces of a path-style command, trimmed, the empty ones dropped.
QStringList piecesOf(const QString& command)
{
    QStringList pieces;
    // Dropped pieces do not hold their place: "alert/Hello//info" gives "alert", "Hello", "info",
    // so "info" lands where the caption is read.
    for (const QString& piece : command.split('/'))
    {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.push_back(trimmed);
    }
    return pieces;
}

bool protectFlag(const QString& text)
{
    // An item missing from the query reads as empty and so means false. Any other text, "no"
    // included, means true.
    return !(text.isEmpty() || text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

// The page's form: the banner's own receiver when it is a live dialog's form.
Poker::scl::IForm* banneredForm(Poker::scl::IBanner* banner)
{
    if (banner == nullptr || banner->events == nullptr)
        return nullptr;
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(banner->events);
    if (dialog == nullptr || !Poker::gui::IPokerDialog::isAlive(dialog))
        return nullptr;
    // The dialog and the form are two bases of one object, reached by a cross cast. The window
    // must exist and be valid too, because callers show message boxes on the form or close it.
    auto* form = dynamic_cast<Poker::scl::IForm*>(dialog);
    if (form == nullptr || form->formWindow() == nullptr || !form->formWindow()->isValid())
        return nullptr;
    return form;
}

// Runs an answer in the page while the banner still exists.
void answerPage(Poker::scl::IBanner* banner, std::uint64_t serial, const CStringUtf8& script)
{
    // The pointer alone is not enough: a later banner could be created at the address of a
    // destroyed one, and the serial number tells them apart.
    if (Poker::scl::IBanner::isAlive(banner, serial))
        banner->runJavaScript(script, true);
}

// Only a plain decimal id goes back into the page's script.
bool isNumericId(const QString& id)
{
    // At most 18 digits, so the number stays below 10^18 and would fit a signed 64-bit integer.
    if (id.isEmpty() || id.size() > 18)
        return false;
    for (const QChar c : id)
    {
        // The plain range test also refuses signs, spaces and the digits of other scripts, which
        // QChar::isDigit would let through.
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

void logRefused(const char* command)
{
    managerlog::logWarning(std::string("onCustomCommand: no dialog for \"") + command + "\"");
}

// The page's dialog: the banner's own receiver when it is a live dialog.
Poker::gui::IPokerDialog* banneredDialog(Poker::scl::IBanner* banner)
{
    // Null when banneredForm finds nothing, which includes a live dialog whose window is missing
    // or no longer valid.
    return dynamic_cast<Poker::gui::IPokerDialog*>(banneredForm(banner));
}

// The top-level dialog that holds the banner, unless there is none or it is the page's own
// dialog: then the lobby.
Poker::gui::IPokerDialog* ownerOf(Poker::scl::IBanner* banner, Poker::gui::IPokerDialog* lobby)
{
    Poker::gui::IPokerDialog* owner = nullptr;
    auto* window = dynamic_cast<Poker::scl::IWindow*>(banner);
    if (window != nullptr && window->isValid())
    {
        if (Poker::scl::IWindow* root = window->rootWindow(false))
            owner = dynamic_cast<Poker::gui::IPokerDialog*>(Poker::scl::IForm::fromWindow(root));
    }
    // Several callers ask the page's own dialog to close once the new one is shown, so it must not
    // become the new dialog's parent.
    if (owner == nullptr || !Poker::gui::IPokerDialog::isAlive(owner) || owner == banneredDialog(banner))
        return lobby;
    return owner;
}

// The page's form closes itself, unless it is the lobby (or the application itself).
void requestClose(Poker::scl::IBanner* banner, const Poker::scl::IBannerEvents* application,
                  const Poker::gui::IPokerDialog* lobby)
{
    if (banner == nullptr || banner->events == nullptr || banner->events == application)
        return;
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(banner->events);
    // A receiver that is no poker dialog is asked to close as well; among dialogs only the lobby
    // is spared. With no lobby at all, any dialog is asked.
    if (dialog == nullptr || dialog != lobby)
        banner->events->onCloseRequested(banner);
}

}  // namespace

CStringUtf8 CAppManager::webStorageKey(const CStringUtf8& key, const char* name)
{
    // Encoding keeps the separators in a page's key out of the settings path: key "a/b" with name
    // "value" becomes "WebStorage/a%2Fb/value". Without it the key would add levels of its own.
    const QByteArray encoded = QUrl::toPercentEncoding(toQ(key));
    return CStringUtf8("WebStorage/") + CStringUtf8(encoded.constData(), static_cast<std::size_t>(encoded.size())) + "/" + name;
}

CStringUtf8 CAppManager::scriptStringLiteral(const CStringUtf8& text)
{
    const QString source = toQ(text);
    QString out;
    out.reserve(source.size() + 2);
    out += '"';
    for (const QChar c : source)
    {
        const ushort code = c.unicode();
        // Quotes and backslashes escaped, control characters, "<" (no "</script>"), and the two
        // JavaScript line separators written as \u escapes.
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (code < 0x20 || c == '<' || c == '>' || c == '&' || c == '\'' || code == 0x2028 || code == 0x2029)
            out += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += '"';
    return fromQ(out);
}

// The result is not a plain success flag. open-tickets and close_parent return false even after
// doing their work, while open-link without an address returns true. False therefore does not
// prove that the command was unknown.
bool CAppManager::onCustomCommand(Poker::scl::IBanner* banner, const CStringUtf8& commandText)
{
    const QString command = toQ(commandText);
    // Read now, while the banner is there to ask; the delayed answers below compare against this
    // copy.
    const std::uint64_t serial = banner != nullptr ? banner->serial() : 0;

    if (startsWith(command, "open-link"))
    {
        QUrlQuery outer;
        if (!queryOf(command, outer))
            return true;
        // The address may bring a query of its own, which is split off and passed as pairs. A url
        // item holding "page?a=1" beside an outer b=2 gives the address "page" and the pairs a=1,
        // b=2, in that order.
        QString url = item(outer, "url");
        WebUrlPairs parameters;
        const int inner = url.indexOf('?');
        if (inner >= 0)
        {
            for (const auto& pair : QUrlQuery(url.mid(inner + 1)).queryItems(QUrl::FullyDecoded))
                parameters.emplace_back(fromQ(pair.first), fromQ(pair.second));
            url.truncate(inner);
        }
        // These two items direct the command itself and must not travel on as parameters of the
        // opened page.
        outer.removeAllQueryItems(QStringLiteral("url"));
        outer.removeAllQueryItems(QStringLiteral("target"));
        for (const auto& pair : outer.queryItems(QUrl::FullyDecoded))
            parameters.emplace_back(fromQ(pair.first), fromQ(pair.second));
        if (url.isEmpty())
            return true;
        // An address that begins with "//" names no scheme, and there is no surrounding page here
        // to take one from, so http is supplied.
        if (url.startsWith(QLatin1String("//")))
            url.prepend(QLatin1String("http:"));
        openWebUrl(fromQ(url), parameters);
        return true;
    }
    if (command == QLatin1String("open-luckyspin") || command == QLatin1String("open-luckyspin-lite"))
    {
        if (m_pageDialogs == nullptr)
        {
            logRefused(command == QLatin1String("open-luckyspin") ? "open-luckyspin" : "open-luckyspin-lite");
            return false;
        }
        // The page is asked to close only when the new dialog was shown; otherwise the player
        // would be left with neither.
        if (m_pageDialogs->showLuckySpin(ownerOf(banner, mainDialog()), command.endsWith(QLatin1String("-lite"))))
            requestClose(banner, this, mainDialog());
        return true;
    }
    if (command == QLatin1String("open-client-support"))
    {
        if (m_pageDialogs == nullptr)
        {
            logRefused("open-client-support");
            return false;
        }
        // Here the page's own dialog is the first choice of parent, unlike in ownerOf, because
        // this command does not close it.
        Poker::gui::IPokerDialog* parent = banneredDialog(banner);
        if (parent == nullptr)
            parent = ownerOf(banner, mainDialog());
        // The dialog runs modally: not inside the page's callback, whose page could go during the
        // run. The owner is looked up again by its window when the call comes.
        auto* parentForm = dynamic_cast<Poker::scl::IForm*>(parent);
        // QPointer becomes null by itself when the window's object is destroyed, so the delayed
        // call never holds a dangling pointer.
        QPointer<QObject> owner =
            parentForm != nullptr && parentForm->formWindow() != nullptr ? parentForm->formWindow()->object() : nullptr;
        // Created on first use and kept by the manager. Qt drops a pending single-shot call when
        // its context object is destroyed, so the call that captured "this" does not run after the
        // manager has gone.
        if (!m_pageCallContext)
            m_pageCallContext = std::make_unique<QObject>();
        QTimer::singleShot(0, m_pageCallContext.get(), [this, owner] {
            zad::base::callGuarded("CAppManager open-client-support", [&] {
                // Tested again because the services could have been taken away between the command
                // and this call.
                if (m_pageDialogs == nullptr)
                    return;
                auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(
                    Poker::scl::IForm::fromWindow(Poker::scl::IWindow::fromObject(owner.data())));
                // The window may have closed in the meantime or may never have existed; the lobby
                // then becomes the parent.
                if (dialog == nullptr)
                    dialog = mainDialog();
                m_pageDialogs->runSupportDialog(dialog);
            });
        });
        return true;
    }
    if (command == QLatin1String("close-app"))
    {
        QCoreApplication::quit();
        return true;
    }
    if (command == QLatin1String("open-zorvic"))
    {
        const CStringUtf8 address =
            dataModel() != nullptr ? dataModel()->miniConfig().httpEndpointUrl(CStringUtf8("ZorvicURL")) : CStringUtf8();
        const CStringUtf8 page = buildWebUrlDefault(address);
        if (m_pageDialogs == nullptr || page.empty())
        {
            logRefused("open-zorvic");
            return false;
        }
        if (m_pageDialogs->showBanneredDialog(ownerOf(banner, mainDialog()), CStringUtf8("/zorvic"), page))
            requestClose(banner, this, mainDialog());
        return false;
    }
    if (command == QLatin1String("open-tickets"))
    {
        if (m_pageDialogs == nullptr)
        {
            logRefused("open-tickets");
            return false;
        }
        if (m_pageDialogs->showTicketsDialog(ownerOf(banner, mainDialog())))
            requestClose(banner, this, mainDialog());
        return false;
    }
    if (startsWith(command, "open_confirmation?"))
    {
        const CStringUtf8 address = dataModel() != nullptr
                                        ? dataModel()->miniConfig().httpEndpointUrl(CStringUtf8("WithdrawalURL"))
                                        : CStringUtf8();
        const CStringUtf8 page = buildWebUrlDefault(address);
        if (m_pageDialogs == nullptr || page.empty())
        {
            logRefused("open_confirmation");
            return false;
        }
        // The page's own query goes on after the start parameters as the page wrote it.
        QString url = toQ(page);
        // The joining sign depends on whether the built address already has a query: "start?u=1"
        // and the command "open_confirmation?id=7" give "start?u=1&id=7".
        url += url.contains('?') ? '&' : '?';
        url += command.mid(static_cast<int>(std::strlen("open_confirmation?")));
        // The page stays open behind the confirmation, so its own dialog can be the parent;
        // ownerOf is only the fallback.
        Poker::gui::IPokerDialog* parent = banneredDialog(banner);
        m_pageDialogs->showBanneredDialog(parent != nullptr ? parent : ownerOf(banner, mainDialog()),
                                          CStringUtf8("/cash-out-confirmation"), fromQ(url));
        return false;
    }
    if (command == QLatin1String("close_parent"))
    {
        Poker::scl::IForm* form = banneredForm(banner);
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(form);
        // The lobby is never closed by a page. When form is not null, dialog is not null either,
        // since banneredForm reached the form through that dialog.
        if (form != nullptr && dialog != mainDialog())
        {
            // Later: the page's command is still running inside the dialog.
            QTimer::singleShot(0, [form, dialog] {
                zad::base::callGuarded("CAppManager close_parent", [&] {
                    // Form and dialog are the same object, so the check on the dialog also covers
                    // the call through form. It is needed because the dialog may have closed
                    // before the timer ran.
                    if (Poker::gui::IPokerDialog::isAlive(dialog))
                        form->close(0);
                });
            });
        }
        return false;
    }
    if (startsWith(command, "open-in-browser"))
    {
        const QStringList pieces = piecesOf(command);
        // The three pieces are the command, the close flag and the name of a configured address,
        // as in "open-in-browser/1/WithdrawalURL". Any other number of pieces is ignored.
        if (pieces.size() != 3)
            return false;
        // The page's address is the room's configured one of that name.
        CStringUtf8 address;
        if (dataModel() != nullptr)
            address = dataModel()->miniConfig().httpEndpointUrl(fromQ(pieces[2]));
        if (!address.empty())
            openWebUrl(address);
        if (pieces[1] == QLatin1String("1"))
            requestClose(banner, this, mainDialog());
        return false;
    }
    if (startsWith(command, "storage-set"))
    {
        QUrlQuery query;
        // The result can be ignored: without a "?" the query stays empty, the key reads as empty
        // and the next test returns.
        queryOf(command, query);
        const CStringUtf8 key = fromQ(item(query, "key"));
        // An empty value is allowed and a missing one is not: "value=" stores an empty text, while
        // no value item at all stores nothing.
        if (key.empty() || !query.hasQueryItem(QStringLiteral("value")))
            return false;
        const bool protect = protectFlag(item(query, "protect"));
        const CStringUtf8 value = fromQ(item(query, "value"));
        CSettings settings;
        // storage-get uses this flag to choose between reading a plain string and decrypting
        // bytes, so it has to describe the way the value is written below.
        settings.setBool(webStorageKey(key, "protect"), protect);
        if (!protect)
        {
            settings.setString(webStorageKey(key, "value"), value);
            return true;
        }
        // The item's key takes part in setting up the cipher; storage-get must pass the same use
        // and key to get the text back.
        CStringCipher cipher;
        std::size_t length = 0;
        if (cipher.init(CStringCipher::kWebStorageUse, key.c_str()))
        {
            if (const auto data = cipher.encrypt(value.c_str(), length))
                settings.setBytes(webStorageKey(key, "value"), data.get(), static_cast<int>(length));
        }
        return true;
    }
    if (startsWith(command, "storage-get"))
    {
        QUrlQuery query;
        queryOf(command, query);
        const CStringUtf8 key = fromQ(item(query, "key"));
        if (key.empty())
            return false;
        const CSettings settings;
        // For an item that was never stored the page gets no message, only the false result.
        if (!settings.contains(webStorageKey(key, "value")))
            return false;
        // Stays empty when the cipher cannot be set up or the data cannot be decrypted; the page
        // is still answered, with an empty text.
        CStringUtf8 value;
        if (settings.getBool(webStorageKey(key, "protect"), false))
        {
            const QByteArray stored = settings.getBytes(webStorageKey(key, "value"));
            CStringCipher cipher;
            if (cipher.init(CStringCipher::kWebStorageUse, key.c_str()))
            {
                if (const auto text = cipher.decrypt(stored.constData(), static_cast<std::size_t>(stored.size())))
                    value = CStringUtf8(text.get());
            }
        }
        else
            value = settings.getString(webStorageKey(key, "value"), CStringUtf8());
        // Key and value come from the page, so both pass through scriptStringLiteral, which also
        // brings the quotes around them.
        const CStringUtf8 script = CStringUtf8("pokerWidgets.send( 'storage-item', { key: ") +
                                   scriptStringLiteral(key) + ", value: " + scriptStringLiteral(value) + "} );";
        // Runs from the event loop, after the command has returned, so the script does not start
        // inside the page's own call.
        QTimer::singleShot(0, [banner, serial, script] {
            zad::base::callGuarded("CAppManager storage-get", [&] { answerPage(banner, serial, script); });
        });
        return true;
    }
    if (startsWith(command, "show-confirm"))
    {
        QUrlQuery query;
        if (!queryOf(command, query))
            return true;
        const QString id = item(query, "id");
        if (id.isEmpty())
            return true;
        // The id goes back into the page's script: only a number is accepted.
        if (!isNumericId(id))
            return true;
        // Without a live form there is nothing to ask on, and the page gets no answer.
        Poker::scl::IForm* form = banneredForm(banner);
        if (form == nullptr)
            return true;
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(form);
        const CStringUtf8 idText = fromQ(id);
        form->askQuestionAsync(fromQ(item(query, "content")), fromQ(item(query, "title")),
                               [banner, serial, dialog, idText](std::int32_t result, bool) {
                                   if (!Poker::gui::IPokerDialog::isAlive(dialog))
                                       return;
                                   // Result 5 is the yes answer. For id 12 it sends id 12 with
                                   // value 1; any other result sends value 2.
                                   answerPage(banner, serial,
                                              CStringUtf8("pokerWidgets.send( 'confirm', { id: ") + idText +
                                                  ", value: " + (result == 5 ? "1" : "2") + "} );");
                               });
        return true;
    }
    if (startsWith(command, "alert"))
    {
        const QStringList pieces = piecesOf(command);
        // The pieces are the command, text, caption and kind; only the text is required. A slash
        // always separates, so the text ends at the first one.
        if (pieces.size() < 2)
            return true;
        const CStringUtf8 text = fromQ(pieces[1]);
        const CStringUtf8 caption = pieces.size() > 2 ? fromQ(pieces[2]) : CStringUtf8(kPageCommandsProductName);
        // A kind that none of the tests below knows is shown as plain information, the same as no
        // kind.
        const QString kind = pieces.size() > 3 ? pieces[3] : QStringLiteral("info");
        Poker::scl::IForm* form = banneredForm(banner);
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(form);
        if (kind == QLatin1String("question"))
        {
            // Shared by the form's question and the manager's own message box. dialog is null when
            // the page has no form, and then only the banner is checked before the answer is sent.
            auto answer = [banner, serial, dialog](bool yes) {
                if (dialog != nullptr && !Poker::gui::IPokerDialog::isAlive(dialog))
                    return;
                answerPage(banner, serial,
                           CStringUtf8("window.processYesNoAlertResult( ") + (yes ? "true" : "false") + " );");
            };
            if (form != nullptr)
                form->askQuestionAsync(text, caption, [answer](std::int32_t result, bool) { answer(result == 5); });
            else
                showQuestionMessage(text, caption, answer, true);
            return true;
        }
        if (kind == QLatin1String("error"))
        {
            // Only alerts of the error kind are also passed to the analytics.
            reportAnalyticsException(text, false);
            if (form != nullptr)
                form->showErrorAsync(text, caption, nullptr);
            else
                showErrorMessage(text, caption, true);
        }
        else if (kind == QLatin1String("warning"))
        {
            if (form != nullptr)
                form->showWarningAsync(text, caption, nullptr);
            else
                showWarningMessage(text, caption, true);
        }
        else if (form != nullptr)
            form->showInformationAsync(text, caption, nullptr);
        else
            showInformationMessage(text, caption, true);
        return true;
    }
    return false;
}

}  // namespace Poker::cc

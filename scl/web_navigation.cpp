#include "scl/web_navigation.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "config/client_utils.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

QStringList& commandHosts()
{
    static QStringList hosts;
    return hosts;
}

QString webNavigationToQ(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

bool leavesForDesktop(WebNavigationType type)
{
    return type == WebNavigationType::LinkClicked || type == WebNavigationType::BackForward ||
           type == WebNavigationType::Other;
}

// Schemes a view may load or hand to the desktop; any other (an external protocol handler, a
// system settings page) is refused.
bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    for (const char* allowed : {"http", "https", "file", "qrc", "data", "about", "blob"})
    {
        if (scheme == QLatin1String(allowed))
            return true;
    }
    return false;
}

}  // namespace

WebNavigationAction decideNavigation(const CWebNavigationRequest& request)
{
    const QByteArray text = request.url.toEncoded();
    const CStringUtf8 address(text.constData(), static_cast<std::size_t>(text.size()));
    if (isPageCommandAddress(address))
        return request.viewAlive && isTrustedCommandOrigin(request.origin) ? WebNavigationAction::Command
                                                                            : WebNavigationAction::Refuse;
    if (!request.viewAlive || !isWebScheme(request.url))
        return WebNavigationAction::Refuse;
    if (request.newWindow)
    {
        // The Qt Quick view never opens a second view; a Widgets pop-up page may replace the view
        // only when the banner lets its page navigate.
        if (request.backEnd == WebBackEnd::Quick || !request.navigationEnabled)
            return WebNavigationAction::Desktop;
        return WebNavigationAction::Load;
    }
    if (request.mainFrame && !request.navigationEnabled && leavesForDesktop(request.type))
        return WebNavigationAction::Desktop;
    return WebNavigationAction::Load;
}

void setPageCommandHosts(const QStringList& hosts)
{
    QStringList cleaned;
    for (const QString& host : hosts)
    {
        const QString h = host.trimmed().toLower();
        if (!h.isEmpty())
            cleaned.append(h);
    }
    commandHosts() = cleaned;
}

QStringList pageCommandHosts()
{
    return commandHosts();
}

bool isTrustedCommandOrigin(const CPageCommandOrigin& origin)
{
    if (origin.local)
        return true;
    if (!origin.mainFrame || !origin.page.isValid())
        return false;
    const QString scheme = origin.page.scheme().toLower();
    // The skin's own pages (default and error pages, local banners) ship with the client.
    if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc"))
        return true;
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    const QString host = origin.page.host().toLower();
    if (host.isEmpty())
        return false;
    for (const QString& allowed : commandHosts())
    {
        if (host == allowed || host.endsWith(QLatin1Char('.') + allowed))
            return true;
    }
    return false;
}

bool isPageCommandAddress(const CStringUtf8& address)
{
    return ::urlScheme(address) == CStringUtf8("poker");
}

bool decodePageCommand(const CStringUtf8& address, QString& command)
{
    command.clear();
    if (!isPageCommandAddress(address) || address.size() > kMaxPageCommandBytes)
        return false;
    const QByteArray raw(address.c_str(), static_cast<int>(address.size()));
    // The name and its path are decoded here; the query after the first "?" stays as the page
    // encoded it, for its receiver decodes each item: decoded twice, an item's "&" or "#" would
    // split it. fromPercentEncoding decodes as UTF-8: invalid sequences become replacement characters.
    const int question = raw.indexOf('?');
    QString text = QUrl::fromPercentEncoding(question < 0 ? raw : raw.left(question));
    if (question >= 0)
        text += QString::fromUtf8(raw.mid(question));
    text.remove(0, 8);  // "poker://", the scheme being five letters
    int end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('/'))
        --end;
    text.truncate(end);
    command = text;
    return true;
}

QString clipboardTextScript(const QString& text)
{
    // A JSON string is a valid script string whatever the text holds: quotes, backslashes,
    // line breaks and control characters are all escaped.
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    json = json.mid(1, json.size() - 2);
    // Older script engines end a string at these two line separators.
    json.replace(QChar(0x2028), QLatin1String("\\u2028"));
    json.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return QStringLiteral("pokerWidgets.send( 'clipboard-text', { text: %1 } );").arg(json);
}

QString addressForLog(const QUrl& address)
{
    if (!address.isValid())
        return QStringLiteral("<invalid address>");
    return address.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment |
                            QUrl::RemovePort)
        .toString(QUrl::FullyEncoded);
}

QString addressForLog(const CStringUtf8& address)
{
    QString text = webNavigationToQ(address);
    if (isPageCommandAddress(address))
    {
        // A command's arguments may be anything the page chose: only the command's name.
        text = text.left(8 + 64);
        const int cut = text.indexOf(QLatin1Char('/'), 8);
        if (cut >= 0)
            text.truncate(cut);
        const int query = text.indexOf(QLatin1Char('?'));
        if (query >= 0)
            text.truncate(query);
        return text;
    }
    return addressForLog(QUrl(text));
}

CStringUtf8 webViewAddress(const CStringUtf8& url)
{
    if (::urlScheme(url).empty())
        return url;
    if (url.find("webview=true") != url.end())
        return url;
    CStringUtf8 result = url;
    result.append(url.find("?") == url.end() ? "?" : "&");
    result.append("webview=true");
    return result;
}

int loadDelayMs(bool showingDefaultPage, bool loadedOnce)
{
    if (showingDefaultPage)
        return kAfterDefaultPageDelayMs;
    return loadedOnce ? kLaterLoadDelayMs : kFirstLoadDelayMs;
}

CStringUtf8 pageAddress(const CStringUtf8& page)
{
    if (!::urlScheme(page).empty())
        return page;
    CStringUtf8 result("file://");
    if (page.empty() || *page.begin() != '/')
        result.append("/");
    result += page;
    return result;
}

bool isMissingLocalFile(const CStringUtf8& address)
{
    const QUrl url(webNavigationToQ(address));
    if (!url.isValid() || !url.isLocalFile())
        return false;
    return !QFileInfo::exists(url.toLocalFile());
}

}  // namespace Poker::scl

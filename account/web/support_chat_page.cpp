/*
 * Chooses the support chat's page from a filled-in setting record and builds its address, without
 * touching windows or the data model. For the messenger, the player's name goes first into a JSON
 * payload and then, percent-encoded, into the address's query.
 */
#include "account/web/support_chat_page.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The text as a JSON string literal, quotes included.
QByteArray jsonString(const QString& text)
{
    // The text is wrapped in an array because a JSON document takes an array or object at its top.
    // Compact form adds no spaces, so a"b becomes ["a\"b"] and cutting one byte at each end leaves
    // the literal.
    const QByteArray array = QJsonDocument(QJsonArray{QJsonValue(text)}).toJson(QJsonDocument::Compact);
    // "[" + literal + "]"
    return array.mid(1, array.size() - 2);
}

QString qt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

CStringUtf8 supportChatPayload(const CStringUtf8& displayedName)
{
    // Written by hand around JSON literals: a JSON object would sort the keys.
    const QByteArray payload = "{\"platform\":" + jsonString(QStringLiteral("Win-App")) +
                               ",\"Username\":" + jsonString(qt(displayedName)) +
                               ",\"source\":" + jsonString(QStringLiteral("VantorPoker")) + "}";
    // Reading up to the first NUL loses nothing: the JSON literals write a NUL in the name as an
    // escape.
    return CStringUtf8(payload.constData());
}

CSupportChatPage chooseSupportChatPage(const CSupportChatSetting& setting)
{
    CSupportChatPage page;
    if (setting.hasChatName)
    {
        // A present "chat-name" settles the matter here: any mismatch returns Kind::Skin and never
        // falls through to the room's chat.
        if (setting.chatName != CStringUtf8("yellow-messenger") || setting.messengerUrl.empty())
            return page;
        QUrl address(qt(setting.messengerUrl));
        QUrlQuery query;
        // Encoded beforehand so that "+", "&" or "%" in a name stays data: "a+b" travels as
        // "a%2Bb", where a bare plus could be read as a space.
        query.addQueryItem(QStringLiteral("ym.payload"),
                           QString::fromUtf8(QUrl::toPercentEncoding(qt(supportChatPayload(setting.displayedName)))));
        // Replaces whatever query the configured address already had.
        address.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
        page.kind = CSupportChatPage::Kind::Messenger;
        page.address = CStringUtf8(address.toString(QUrl::FullyEncoded).toUtf8().constData());
        return page;
    }
    if (!setting.bannerAddress.empty())
        return page;
    page.kind = CSupportChatPage::Kind::RoomChat;
    page.address = setting.webApiUrl + "/resources/html/hubspotchat";
    return page;
}

}  // namespace Poker::forms

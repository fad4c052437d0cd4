/*
 * Turns the player attributes of a web service reply into the texts and numbers that a profile
 * view shows. readPlayerProfile does the main work: it copies plain strings and sends the money,
 * card and country members through readMember, so that one malformed member does not cost the
 * rest. The other functions parse card codes, format money and the joining date, and decide
 * whether a picture address may be fetched.
 */
#include "account/player_profile.h"

#include <QDateTime>
#include <QHostAddress>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <exception>
#include <functional>

#include "base/exception.h"
#include "gui/skin_ls.h"
#include "protocol/records/money_format.h"
#include "services/service_address.h"
#include "services/web_services_data_item.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Poker::cc::CWebServicesDataItem;

namespace
{

QString qt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 playerProfileUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())).c_str());
}

// Runs one member's reading; a member the reply spoiled counts as absent.
void readMember(const char* member, const std::function<void()>& read, const std::function<void()>& absent)
{
    // Both callbacks run before this returns, so the callers' lambdas may capture locals by
    // reference. absent must set the value that a missing member would give, since read may have
    // failed at any point.
    try
    {
        read();
    }
    catch (const std::exception& error)
    {
        qWarning("Player profile: the member \"%s\" is no number; it is left out (%s)", member, error.what());
        absent();
    }
}

bool isLocalHost(const QString& host)
{
    const QString lower = host.toLower();
    // Covers the bare name and any name below it; the leading dot keeps a name such as
    // "mylocalhost" from matching.
    if (lower == QLatin1String("localhost") || lower.endsWith(QLatin1String(".localhost")))
        return true;
    QHostAddress address;
    // A host that is no literal IP address is not local by this test.
    if (!address.setAddress(host))
        return false;
    if (address.isLoopback() || address.isNull() || address == QHostAddress::AnyIPv4 ||
        address == QHostAddress::AnyIPv6)
        return true;
    bool mapped = false;
    // toIPv4Address also succeeds for an IPv4 address mapped into IPv6, so both spellings go
    // through the same IPv4 ranges.
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
    {
        // Compares only the leading bits. For 0xAC100000 with 12 bits both sides are shifted by
        // 20: 0xAC1F0001 gives 0xAC1 and matches, while 0xAC200001 gives 0xAC2 and does not.
        const auto in = [v4](quint32 net, int bits) { return (v4 >> (32 - bits)) == (net >> (32 - bits)); };
        return in(0x00000000u, 8) || in(0x0A000000u, 8) || in(0x7F000000u, 8) || in(0x64400000u, 10) ||
               in(0xA9FE0000u, 16) || in(0xAC100000u, 12) || in(0xC0A80000u, 16);
    }
    // IPv6: unique local fc00::/7 and link-local fe80::/10.
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    // The masks drop the bits outside each prefix: a first byte of 0xFD becomes 0xFC and matches,
    // and after 0xFE second bytes from 0x80 to 0xBF become 0x80.
    return (v6[0] & 0xFE) == 0xFC || (v6[0] == 0xFE && (v6[1] & 0xC0) == 0x80);
}

}  // namespace

std::vector<std::int32_t> parseCardCodes(const CStringUtf8& text)
{
    std::vector<std::int32_t> codes;
    // Blank pieces are skipped, so "12; 7;;" gives 12 and 7, and an empty text gives an empty
    // list. The order of the text is kept.
    for (const CStringUtf8& piece : text.split(";"))
    {
        const CStringUtf8 trimmed = piece.trim();
        if (!trimmed.empty())
            codes.push_back(trimmed.toInt32());
    }
    return codes;
}

CStringUtf8 formatMoneyMember(const CWebServicesDataItem& attributes, const CStringUtf8& name)
{
    const CWebServicesDataItem* member = attributes.find(name);
    // A missing member gives an empty text, unlike a member without children, which is formatted
    // as an amount of 0.
    if (member == nullptr)
        return CStringUtf8();
    std::int64_t amount = 0;
    std::uint32_t type = 'R';
    // The children are keyed by money type as a decimal number, and "82" is the code of 'R'. That
    // entry is preferred, otherwise the first one is taken: with "69" = 500 and "82" = 1200 the
    // result shows 1200, with "69" alone it shows 500 as type 69.
    const auto own = member->children.find(CStringUtf8("82"));
    const auto chosen = own != member->children.end() ? own : member->children.begin();
    if (chosen != member->children.end())
    {
        type = chosen->first.toUInt32();
        // A money type has to be a nonzero value of one byte. A key such as "300" throws, and
        // readMember then clears the field.
        if (type == 0 || type > 0xFF)
            throw zad::base::EConversionException("money type out of range: " + chosen->first);
        amount = chosen->second.value.toInt64();
    }
    const int moneyType = static_cast<int>(type);
    return ::formatMoney(amount, moneyType, true, true, false, moneyType);
}

CStringUtf8 formatJoinedAt(const CStringUtf8& stamp, const Poker::gui::CSkinLS& strings)
{
    // The stamp is tried with milliseconds first and then in the plain ISO form; a text that fits
    // neither is returned unchanged.
    QDateTime time = QDateTime::fromString(qt(stamp).trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(qt(stamp).trimmed(), Qt::ISODate);
    if (!time.isValid())
        return stamp;
    const CStringUtf8 key("dlg.player-info-panel.joined-at-date-format");
    const QString format = strings.hasString(key) ? qt(strings.getString(key)) : QStringLiteral("MMMM yyyy");
    // formatDateTime is given UTC in one fixed layout, so the stamp's own offset is applied first:
    // 01:30 at +02:00 becomes 23:30 of the day before, which can change the month shown.
    const CStringUtf8 utc = playerProfileUtf8(time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return strings.formatDateTime(utc, format);
}

void readPlayerProfile(const CWebServicesDataItem& attributes, const Poker::gui::CSkinLS& strings,
                       CPlayerProfileInfo& profile)
{
    profile.status = attributes.getString("status");
    profile.joinedAt = formatJoinedAt(attributes.getString("register-stamp"), strings);
    // Pairs each money member with the field it fills, so a further amount needs only one more
    // row.
    const struct
    {
        const char* member;
        CStringUtf8* field;
    } money[] = {{"biggest-cash-game-pot-won", &profile.biggestPotWon},
                 {"biggest-tournament-cash", &profile.bestTournamentCash},
                 {"biggest-jackpot-won", &profile.biggestJackpotWon}};
    for (const auto& entry : money)
    {
        CStringUtf8* field = entry.field;
        readMember(
            entry.member, [&] { *field = formatMoneyMember(attributes, entry.member); }, [&] { field->clear(); });
    }
    readMember(
        "favorite-hand", [&] { profile.favoriteHand = parseCardCodes(attributes.getString("favorite-hand")); },
        [&] { profile.favoriteHand.clear(); });
    readMember(
        "best-hand-ever", [&] { profile.bestHand = parseCardCodes(attributes.getString("best-hand-ever")); },
        [&] { profile.bestHand.clear(); });
    // The displayed name has priority; first and family name are joined only when it comes out
    // empty.
    profile.name = Poker::utils::displayedPlayerName(attributes.getString("nick"), attributes.getString("displayName"));
    if (profile.name.empty())
    {
        profile.name = attributes.getString("first-name");
        profile.name.append(" ");
        profile.name += attributes.getString("family-name");
    }
    profile.countryName = attributes.getString("country");
    readMember(
        "country-id",
        [&] {
            const CWebServicesDataItem* id = attributes.find("country-id");
            // 0 stands for no country: a missing, empty or unreadable id all end there.
            profile.countryId = id != nullptr && !id->value.empty() ? id->value.toUInt32() : 0;
        },
        [&] { profile.countryId = 0; });
    profile.avatarUrl = attributes.getString("avatar-url");
    if (const CWebServicesDataItem* trophies = attributes.find("tournament-trophies"))
    {
        // Emptied first, so that reading into a profile that already has trophies replaces them
        // and does not append.
        profile.trophies.clear();
        // Elements in index order: the key order reads "2" before "10".
        for (const auto& [key, element] : trophies->children)
        {
            (void)key;
            CPlayerTrophyInfo trophy;
            trophy.trophy = element.getString("trophy");
            trophy.name = element.getString("name");
            trophy.count = element.getInt("count");
            profile.trophies.push_back(trophy);
        }
    }
}

CStringUtf8 favoriteHandText(const std::vector<std::int32_t>& cards)
{
    // The text needs two cards. Further ones are ignored: 12, 7, 3 gives "12;7", which
    // parseCardCodes reads back as 12 and 7.
    if (cards.size() < 2)
        return CStringUtf8();
    CStringUtf8 text = CStringUtf8::fromInt32(cards[0]);
    text.append(";");
    text += CStringUtf8::fromInt32(cards[1]);
    return text;
}

bool isFetchablePictureAddress(const CStringUtf8& url, const CStringUtf8& roomUrl)
{
    // The address must pass the general service rule before the stricter tests that follow: a
    // strict parse, no user name or password in it, and a host.
    if (!Poker::cc::isAcceptedServiceAddress(url))
        return false;
    const QUrl parsed(qt(url), QUrl::StrictMode);
    if (!parsed.isValid() || !parsed.userInfo().isEmpty() || parsed.host().isEmpty())
        return false;
    const QString host = parsed.host().toLower();
    if (!isLocalHost(host))
        return true;
    // The room's own web server may stand on this machine or in its network.
    const QUrl room(qt(roomUrl), QUrl::StrictMode);
    // A local host is accepted only if it is also the room's host, compared without regard to
    // case; ports are not compared. An empty or invalid room address allows no local host at all.
    return room.isValid() && !room.host().isEmpty() && room.host().toLower() == host;
}

}  // namespace Poker::forms

/*
 * Checks and trims short texts and orders tickets. The rules with a switch ask configured for it,
 * which goes to the formatter model anew each time, so a configuration change counts from the next
 * call on. The character tests look at single bytes and know ASCII only, so the bytes of other
 * UTF-8 characters fail them.
 */
#include "utils/skinned/text_rules.h"

#include <algorithm>

#include <QByteArray>
#include <QString>

#include "config/mini_config.h"
#include "config/mini_config_values.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/grant_ticket_info.h"
#include "scl/static.h"
#include "utils/skinned/formatter_model.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

// The member pointer lets one function serve both sources: the model's configuration, or a freshly
// built CMiniConfigValues that holds the defaults.
bool configured(bool CMiniConfigValues::*member)
{
    const Poker::cdm::CClientDataModel* model = formatterModel();
    return model != nullptr ? model->miniConfig().get(member) : CMiniConfigValues().*member;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isWordChar(char c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '_';
}

bool isLocalChar(char c)
{
    return isWordChar(c) || c == '+' || c == '.' || c == '-';
}

bool isDomainChar(char c)
{
    return isWordChar(c) || c == '.' || c == '-';
}

bool allOf(const char* begin, const char* end, bool (*test)(char))
{
    return std::all_of(begin, end, test);
}

bool isNameSign(char c)
{
    // The array ends with a terminating zero. Stopping one short of its end keeps a zero byte in a
    // name from passing as a sign.
    static constexpr char kSigns[] = "~!@#$%^&*()_+|`=\";:?/,.-";
    return std::find(std::begin(kSigns), std::end(kSigns) - 1, c) != std::end(kSigns) - 1;
}

}  // namespace

bool isValidEmail(const CStringUtf8& text)
{
    // The address split at its one "@" and its last ".": local@domain.top. Each part is checked
    // once, so a long text costs one pass.
    const char* const begin = text.begin();
    const char* const end = text.end();
    const char* at = std::find(begin, end, '@');
    if (at == end || at == begin)
        return false;
    const char* dot = end;
    // Walks back from the end and stops at the "@", so dots in the local part don't count. With
    // nothing after the "@" the loop is skipped and dot stays at end.
    for (const char* p = end; p != at + 1;)
    {
        --p;
        if (*p == '.')
        {
            dot = p;
            break;
        }
    }
    if (dot == end)
        return false;
    const std::ptrdiff_t topLength = end - (dot + 1);
    // A second "@" falls into the domain or the last part and fails there. Reading the first
    // character is valid because an empty text has already returned.
    return isWordChar(*begin) && allOf(begin, at, isLocalChar) && dot > at + 1 &&
           allOf(at + 1, dot, isDomainChar) && topLength >= 2 && topLength <= 4 && allOf(dot + 1, end, isAsciiLetter);
}

bool isValidPlayerName(const CStringUtf8& name)
{
    if (!configured(&CMiniConfigValues::AllowOnlyAlphanumericCharactersInPlayerName))
        return true;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || isNameSign(c); });
}

bool isValidPlayerName(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    return isValidPlayerName(CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

CStringUtf8 displayedPlayerName(const CStringUtf8& nick, const CStringUtf8& displayName)
{
    if (!displayName.empty() && configured(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient))
        return displayName;
    return nick;
}

CStringUtf8 removeMnemonic(const CStringUtf8& text)
{
    return Poker::scl::removeFirstAmpersand(text);
}

CStringUtf8 escapeMnemonics(const CStringUtf8& text)
{
    return Poker::scl::escapeMnemonics(text);
}

CStringUtf8 removeTrailingEllipsis(const CStringUtf8& text)
{
    if (!text.endsWith("..."))
        return text;
    // Cuts three bytes once, so a text ending in five dots keeps two.
    return CStringUtf8(text.begin(), text.size() - 3);
}

void sortGrantTickets(std::vector<Poker::CGrantTicketInfo>& tickets)
{
    // Read once before sorting, so the order can't change between two comparisons, which std::sort
    // relies on.
    const bool byDate = configured(&CMiniConfigValues::PrefereTicketWithNearExpirationDate);
    std::sort(tickets.begin(), tickets.end(), [byDate](const Poker::CGrantTicketInfo& a, const Poker::CGrantTicketInfo& b) {
        const int dates = a.m_expirationDate.compare(b.m_expirationDate);
        // With amount 5 expiring later and amount 10 expiring sooner, the 10 comes first by date
        // and the 5 by amount.
        if (byDate)
            return dates != 0 ? dates < 0 : a.m_amount < b.m_amount;
        return a.m_amount != b.m_amount ? a.m_amount < b.m_amount : dates < 0;
    });
}

}  // namespace Poker::utils

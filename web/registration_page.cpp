/*
 * Reads the items of a registration page's commands and prepares what the page is given.
 * pageCommandItems parses a command's query, chooseLoginName picks a login name, and
 * registrationPageItems builds the named items for the page's address. The three do not call each
 * other, and the caller decides whether secrets may go out.
 */
#include "web/registration_page.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Poker::forms
{

using zad::base::CStringUtf8;

const char* const kRegistrationWidgetType = "registration-form";

namespace
{

// A query item's text decoded once, as the bridge decodes a command's name: "%XY" the byte XY, a
// "+" stays (a phone number's), and bytes that are no UTF-8 become replacement characters.
std::string decodedItem(const std::string& text)
{
    // fromRawData does not copy the bytes; text outlives the decoding in this statement, and
    // toUtf8 gives the result bytes of its own.
    const QByteArray decoded =
        QUrl::fromPercentEncoding(QByteArray::fromRawData(text.data(), static_cast<int>(text.size()))).toUtf8();
    return std::string(decoded.constData(), static_cast<std::size_t>(decoded.size()));
}

}  // namespace

std::map<std::string, CStringUtf8> pageCommandItems(const CStringUtf8& command)
{
    std::map<std::string, CStringUtf8> items;
    const std::string text(command.c_str(), command.size());
    const std::size_t question = text.find('?');
    if (question == std::string::npos)
        return items;
    const std::string query = text.substr(question + 1);
    std::size_t start = 0;
    // The bound includes the end, so an empty last item is still read and then skipped for its
    // empty name. From "a=1&a=2&b" come a = "1" and b = "", as emplace keeps the first a.
    while (start <= query.size())
    {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string item = query.substr(start, end - start);
        // Cutting comes before decoding, and only the first "=" cuts: "v=x%26y=z" gives v the
        // value "x&y=z".
        const std::size_t equals = item.find('=');
        const std::string name = decodedItem(item.substr(0, equals));
        if (!name.empty())
        {
            const std::string value = equals == std::string::npos ? std::string() : decodedItem(item.substr(equals + 1));
            items.emplace(name, CStringUtf8(value.data(), value.size()));
        }
        start = end + 1;
    }
    return items;
}

CStringUtf8 chooseLoginName(const CStringUtf8& nick, const CStringUtf8& email, const CStringUtf8& phone,
                            const CLoginNameSwitches& switches)
{
    // The order is fixed: a nick that is set but not allowed gives way to the e-mail address.
    if (!nick.empty() && switches.nick)
        return nick;
    if (!email.empty() && switches.email)
        return email;
    if (!phone.empty() && switches.phone)
        return phone;
    return CStringUtf8();
}

std::vector<std::pair<CStringUtf8, CStringUtf8>> registrationPageItems(const CStringUtf8& widgetType,
                                                                       const CRegistrationHandOver& handOver,
                                                                       bool secretsAllowed)
{
    const CStringUtf8 prefix = widgetType == CStringUtf8(kRegistrationWidgetType) ? CStringUtf8("widget-registration-form")
                                                                                  : CStringUtf8("widget-registration");
    std::vector<std::pair<CStringUtf8, CStringUtf8>> items;
    const auto add = [&](const char* key, const CStringUtf8& value) { items.emplace_back(prefix + key, value); };
    // Both halves are added together or not at all, so the page does not get a name without its
    // password.
    if (secretsAllowed && handOver.passCredentials && !handOver.loginName.empty() && !handOver.password.empty())
    {
        add("[login]", handOver.loginName);
        add("[password]", handOver.password);
    }
    if (secretsAllowed && !handOver.accessToken.empty() && !handOver.identityProvider.empty())
    {
        add("[identityProvider]", handOver.identityProvider);
        add("[accessToken]", handOver.accessToken);
    }
    // Added whatever secretsAllowed says, unlike the two pairs above.
    if (!handOver.defaultValues.empty() && handOver.defaultValues != CStringUtf8("{}"))
        add("[defaultValues]", handOver.defaultValues);
    return items;
}

}  // namespace Poker::forms

#include "devtools/local_room/cashier_pages.h"

#include <cstdint>

#include "devtools/local_room/hands_history_rules.h"

namespace zad::localroom
{

namespace
{

// Each pair is a page's id and its tab label. The id has to match the id of a section in
// cashierPageHtml, since the script finds both the section and its "tab-" link by it; a page added
// here needs a section there.
const char* const kPages[][2] = {
    {"status", "Status"},     {"deposit", "Deposit"},     {"cashout", "Cash out"},
    {"transfer", "Transfer"}, {"exchange", "Exchange"},   {"history", "History"},
    {"redeem-codes", "Redeem codes"},
};

// Only the two text fields need encoding, as the rest are numbers or fixed words. The status goes
// out as a number too, so a ticket of status 'A' yields "status=65".
std::string ticketQuery(const Poker::CGrantTicketInfo& ticket)
{
    return "id=" + std::to_string(ticket.m_id) + "&name=" + percentEncoded(ticket.m_name.c_str()) +
           "&expirationDate=" + percentEncoded(ticket.m_expirationDate.c_str()) +
           "&status=" + std::to_string(ticket.m_status) + "&amount=" + std::to_string(ticket.m_amount) +
           "&moneyType=" + std::to_string(ticket.m_moneyType) +
           "&isConvertible=" + (ticket.m_isConvertible ? "true" : "false");
}

// A section is hidden unless it has the class "on", so the page shows nothing below the tabs until
// the script's show() has run.
const char* const kStyle =
    "<style>body{font-family:sans-serif;background:#eef1f4;margin:0;color:#1b222b}"
    "nav{background:#2a323c;padding:6px}nav a{color:#e8edf2;margin:0 6px;text-decoration:none;padding:4px 6px}"
    "nav a.on{background:#d79738;color:#1b222b;border-radius:3px}section{display:none;padding:16px 24px}"
    "section.on{display:block}button,.b{background:#34495e;color:#fff;border:0;padding:6px 12px;margin:4px;"
    "border-radius:3px;text-decoration:none;display:inline-block}table{border-collapse:collapse;width:100%}"
    "td,th{padding:6px;text-align:left}tr:nth-child(even){background:#dfe5ea}</style>";

// The value of a hex digit in either case, or -1 for any other character, which lets decoded test
// a digit before using it.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes query encoding: '+' becomes a space and "%41" becomes 4 * 16 + 1 = 65, 'A'. A '%' without
// two hex digits after it is kept as it stands, so "100%" comes back unchanged instead of failing.
std::string decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0)
        {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

}  // namespace

// Works byte by byte, so a UTF-8 letter of two bytes gives two escapes: "é" becomes "%C3%A9". A
// space becomes "%20" and a '+' becomes "%2B", so decoded, which reads a bare '+' as a space,
// restores the text exactly.
std::string percentEncoded(const std::string& text)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text)
    {
        // Where char is signed, bytes from 0x80 up are negative; without the cast, the shift below
        // would give a negative index into hex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~')
            out += c;
        else
        {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

// For "/x?a=1&b=c%20d#f" and the name "b", the query is cut to "a=1&b=c%20d" and the result is "c
// d". An item without '=' also gives an empty string, so a caller can't tell it from a missing
// one.
std::string queryValue(const std::string& target, const std::string& name)
{
    const std::size_t start = target.find('?');
    if (start == std::string::npos)
        return std::string();
    std::string query = target.substr(start + 1);
    if (const std::size_t hash = query.find('#'); hash != std::string::npos)
        query.resize(hash);
    std::size_t at = 0;
    while (at <= query.size())
    {
        // Items are split before they are decoded, so an encoded '&' or '=' inside a value doesn't
        // break it apart.
        std::size_t end = query.find('&', at);
        if (end == std::string::npos)
            end = query.size();
        const std::string item = query.substr(at, end - at);
        const std::size_t equals = item.find('=');
        if (decoded(item.substr(0, equals)) == name)
            return equals == std::string::npos ? std::string() : decoded(item.substr(equals + 1));
        // After the last item, end is the query's size, so this step goes past it and ends the
        // loop.
        at = end + 1;
    }
    return std::string();
}

std::string cashierPageHtml(const std::vector<Poker::CGrantTicketInfo>& tickets, const std::string& defaultPage,
                            const std::string& transferNick)
{
    // The name is copied from the table, never from defaultPage, because it is pasted into the
    // script below without escaping.
    std::string shown = "status";
    for (const auto& page : kPages)
        if (defaultPage == page[0])
            shown = page[0];
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">";
    html += kStyle;
    html += "</head><body><nav>";
    for (const auto& page : kPages)
        html += std::string("<a href=\"#\" id=\"tab-") + page[0] + "\" onclick=\"show('" + page[0] +
                "');return false\">" + page[1] + "</a>";
    html += "</nav>";

    html += "<section id=\"status\"><h2>Account status</h2><p>Play chips only in the local room.</p>"
            "<p><a class=\"b\" href=\"poker://show-verification\">Verify your account</a></p>"
            "<h3>Tournament tickets</h3><table><tr><th>Ticket</th><th>Value</th><th>Valid until</th><th></th></tr>";
    // Counts the rows written, not the tickets given: with tickets that are all filtered out, the
    // table still needs its "No tickets." row.
    std::size_t listed = 0;
    for (const Poker::CGrantTicketInfo& ticket : tickets)
    {
        if (ticket.m_status != 'A')
            continue;
        ++listed;
        const std::string query = ticketQuery(ticket);
        html += "<tr><td>" + escapeHtml(ticket.m_name.c_str()) + "</td><td>" + std::to_string(ticket.m_amount) +
                "</td><td>" + escapeHtml(ticket.m_expirationDate.c_str()) + "</td><td>";
        // Redeeming is offered for convertible tickets only, using for every listed one. The query
        // is already percent-encoded, but its '&' separators still have to be escaped for the
        // attribute.
        if (ticket.m_isConvertible)
            html += "<a class=\"b\" href=\"poker://redeem-ticket?" + escapeHtml(query) + "\">Redeem</a>";
        html += "<a class=\"b\" href=\"poker://use-ticket?" + escapeHtml(query) + "\">Use</a></td></tr>";
    }
    if (listed == 0)
        html += "<tr><td colspan=\"4\">No tickets.</td></tr>";
    html += "</table></section>";

    html += "<section id=\"deposit\"><h2>Deposit</h2><p>Deposits open in a window of their own.</p>"
            "<a class=\"b\" href=\"poker://opendepositwindow\">Open the deposit window</a></section>";
    html += "<section id=\"cashout\"><h2>Cash out</h2><p>Verified accounts cash out in a window of their own.</p>"
            "<a class=\"b\" href=\"poker://opencashoutwindow\">Open the cash-out window</a></section>";
    // The nick lands inside a quoted attribute, so it is escaped; the script's
    // change-transfer-nick message can replace it later.
    html += "<section id=\"transfer\"><h2>Transfer</h2><p>To player: <input id=\"nick\" value=\"" +
            escapeHtml(transferNick) + "\"></p><button onclick=\"return false\">Transfer</button></section>";
    html += "<section id=\"exchange\"><h2>Exchange</h2><p>The local room has one currency of play.</p></section>";
    html += "<section id=\"history\"><h2>History</h2><p>No payments yet.</p></section>";
    // The local room issues no codes: a code is answered on the page that it is none of the room's.
    html += "<section id=\"redeem-codes\"><h2>Redeem codes</h2><p><input id=\"code\" placeholder=\"code\"></p>"
            "<a class=\"b\" id=\"redeem\" href=\"#\" onclick=\"redeem();return false\">Redeem</a>"
            "<p id=\"redeem-answer\"></p></section>";

    // Runs last in the body, so the sections and tabs exist when show() is first called.
    // pokerWidgets.send takes messages by name: change-page expects the page id in data.data.page,
    // and an id without a section hides them all. Tickets are written into the HTML, so
    // update-tickets reloads the page to get new rows. redeem() puts the typed code in through
    // textContent, which keeps it from being read as markup.
    html += "<script>"
            "function show(page){var all=document.querySelectorAll('section');for(var i=0;i<all.length;i++)"
            "all[i].className=all[i].id==page?'on':'';var tabs=document.querySelectorAll('nav a');"
            "for(var j=0;j<tabs.length;j++)tabs[j].className=tabs[j].id=='tab-'+page?'on':'';}"
            "var pokerWidgets={send:function(name,data){"
            "if(name=='change-page')show(data.data.page);"
            "else if(name=='change-transfer-nick'){document.getElementById('nick').value=data.data.nick;}"
            "else if(name=='update-tickets'||name=='refresh-content')location.reload();}};"
            "function redeem(){var code=document.getElementById('code').value.trim();"
            "document.getElementById('redeem-answer').textContent=code?'\"'+code+'\" is no code of the local room: "
            "it gives out no codes.':'Type the code to redeem first.';"
            "location.href='poker://analytics-send?screenName=RedeemCodes';}"
            "show('" + shown + "');"
            "</script></body></html>";
    return html;
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and its pointers to string literals. "/account" is also the start of
// "/account/verification" and comes first, so a lookup has to compare whole paths.
const std::vector<CashierSidePage>& cashierSidePages()
{
    static const std::vector<CashierSidePage> pages = {
        {"/deposit",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Deposit</h2><p>The local room takes no money: play chips come with every account.</p>"
         "<p><a href=\"poker://open-client-support\">Ask support</a> &middot; "
         "<a href=\"poker://on-close\">Close</a></p></body></html>"},
        {"/withdrawal",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Withdrawal</h2><p>Play chips cannot be cashed out.</p>"
         "<p><a href=\"poker://on-close\">Close</a></p></body></html>"},
        {"/account",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Your account</h2><p>The local room keeps no more than your nick, your chips and your tickets: "
         "the wallet and the cashier show them.</p>"
         "<p><a href=\"poker://on-close\">Close</a></p></body></html>"},
        {"/account/verification",
         "<!DOCTYPE html><html><body style=\"font-family:sans-serif;background:#eef1f4;margin:24px\">"
         "<h2>Verify your account</h2><p>The local room verifies whoever asks.</p>"
         "<p><a href=\"poker://on-user-verified/?status=verified\">Verify me</a> &middot; "
         "<a href=\"poker://on-close\">Close</a></p></body></html>"},
    };
    return pages;
}

}  // namespace zad::localroom

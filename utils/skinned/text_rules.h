#pragma once

#include <vector>

#include "base/string_utf8.h"

class QString;

namespace Poker
{
class CGrantTicketInfo;
}

namespace Poker::utils
{

// Small text rules the forms and lists share: which e-mail addresses and player names the forms
// accept, which of a player's names is shown, mnemonic markers and trailing ellipses stripped, and
// the order in which a player's tickets are offered. The three rules that follow the server's
// configuration read it from the formatter model (formatter_model.h) at each call; without a
// model they take the configuration's defaults. Texts are typed by users: every check runs once
// over the text. GUI thread.

// True when the whole text is an address: letters, digits and "+", ".", "_", "-" before the "@"
// (the first of them a letter, digit or "_"), letters, digits and ".", "_", "-" after it, then a
// last "." and 2 to 4 letters.
bool isValidEmail(const zad::base::CStringUtf8& text);
// Any text while "AllowOnlyAlphanumericCharactersInPlayerName" is off; else only letters a to z
// and A to Z, digits and the signs ~ ! @ # $ % ^ & * ( ) _ + | ` = " ; : ? / , . - (an empty
// text passes).
bool isValidPlayerName(const zad::base::CStringUtf8& name);
bool isValidPlayerName(const QString& name);
// The display name while "UseDisplayNameInsteadOfNickInClient" is on and it is not empty, else the
// nick.
zad::base::CStringUtf8 displayedPlayerName(const zad::base::CStringUtf8& nick,
                                           const zad::base::CStringUtf8& displayName);
// The text without its first "&".
zad::base::CStringUtf8 removeMnemonic(const zad::base::CStringUtf8& text);
// Every single "&" doubled, so that the text shows literally (the control library's rule).
zad::base::CStringUtf8 escapeMnemonics(const zad::base::CStringUtf8& text);
// The text without a final "...".
zad::base::CStringUtf8 removeTrailingEllipsis(const zad::base::CStringUtf8& text);
// Tickets by expiration date then amount while "PrefereTicketWithNearExpirationDate" is on, else
// by amount then date, both ascending (tickets equal in both keep no particular order).
void sortGrantTickets(std::vector<Poker::CGrantTicketInfo>& tickets);

}  // namespace Poker::utils

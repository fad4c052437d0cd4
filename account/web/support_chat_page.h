#pragma once

#include "base/string_utf8.h"

namespace Poker::forms
{

// What decides the support chat's page: the panel node's "chat-name" (when present), the
// configured "YellowMessengerURL", the address the skin's banner gave, the web API's base address
// and the player's displayed name (empty when logged out).
struct CSupportChatSetting
{
    bool hasChatName = false;
    zad::base::CStringUtf8 chatName;
    zad::base::CStringUtf8 messengerUrl;
    zad::base::CStringUtf8 bannerAddress;
    zad::base::CStringUtf8 webApiUrl;
    zad::base::CStringUtf8 displayedName;
};

// The page the support chat shows: the skin's banner as it is, the outside messenger's page (an
// address of another site, shown without the room's items), or the room's own chat page.
struct CSupportChatPage
{
    enum class Kind
    {
        Skin,
        Messenger,
        RoomChat,
    };
    Kind kind = Kind::Skin;
    zad::base::CStringUtf8 address;
};

// "chat-name" exactly "yellow-messenger" with a messenger address: that address with the single
// parameter "ym.payload"; no "chat-name" and no banner address: "<webApiUrl>/resources/html/
// hubspotchat"; anything else keeps the skin's banner.
CSupportChatPage chooseSupportChatPage(const CSupportChatSetting& setting);

// {"platform":"Win-App","Username":"<name>","source":"VantorPoker"}, the name written as a JSON
// string (quotes, backslashes and control characters escaped), keys in that order, no spaces.
zad::base::CStringUtf8 supportChatPayload(const zad::base::CStringUtf8& displayedName);

}  // namespace Poker::forms

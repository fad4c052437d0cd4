#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::forms
{

// Small dialogs that each show one of the room's pages in a bannered dialog and add little to it
// (single_page_dialogs_impl.h puts them on their back ends). GUI thread only.

// The avatar manager ("/avatar_mngr", widget "change-avatar"): the player picks or uploads an
// avatar; a club's avatar when `clubId` is not 0 (the page then gets "clubId"). Its openers run it
// modally over their form and delete it.
class IAvatarManagerHTMLDialog
{
public:
    virtual ~IAvatarManagerHTMLDialog() = default;
};

// The referral programme ("/referral_program", widget "referral"), with a close button of its own
// when its node has "/btn-close". Run modally and deleted by its opener.
class IReferralProgramHTMLDialog
{
public:
    virtual ~IReferralProgramHTMLDialog() = default;
};

// The context banner ("/context_banner_dialog"): a promotion page that belongs to another
// dialog, with a close button of its own; one at a time.
class IContextBannerDialog
{
public:
    virtual ~IContextBannerDialog() = default;
};

// Each on the back end its node's "windowType" names (node + "_xphone" on phones); the caller owns
// the result, which does not delete itself when it closes.
IAvatarManagerHTMLDialog* createAvatarManagerHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump, std::uint32_t clubId);
IReferralProgramHTMLDialog* createReferralProgramHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump);
IContextBannerDialog* createContextBannerDialog(Poker::cdm::CClientDataModel* model,
                                                Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& url);

// The single lucky spin ("/lucky-spin", the mini-config's "LuckySpinLotteryURL"), light lucky spin
// ("/lucky-spin-light", "LuckySpinLiteURL") and context banner dialogs (Qt Widgets for the lucky
// spins): made with the application object's data model when none exists, shown without modality
// over the owner's form (the owner may be null) when its window does not exist yet, and returned.
// One whose window exists is returned as it is (a later address is not used); the caller brings
// it to the front. Each deletes itself when it closes, so the next call makes a new one.
Poker::gui::IPokerDialog* showLuckySpinDialog(Poker::gui::IPokerDialog* owner);
Poker::gui::IPokerDialog* showLuckySpinLightDialog(Poker::gui::IPokerDialog* owner);
Poker::gui::IPokerDialog* showContextBanner(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& url);

}  // namespace Poker::forms

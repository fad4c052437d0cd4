#pragma once

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::forms
{

// The player-verification dialog: the room's verification page ("user-verification") in a
// bannered dialog that closes with 0 once the page reports the player verified
// ("on-user-verified/?..."). Its openers (the lobby's menu, the main menu, the web cashier) run
// it modally over their form and delete it. GUI thread only.
class IVerificationHTMLDialog
{
public:
    virtual ~IVerificationHTMLDialog() = default;
};

// The dialog of the node "/user-verification" ("_xphone" appended on phones for its layout), on
// the back end the node's "windowType" names. Owned by the caller; it does not delete itself
// when it closes.
IVerificationHTMLDialog* createVerificationHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                      Poker::cc::INotificationFeed* pump);

}  // namespace Poker::forms

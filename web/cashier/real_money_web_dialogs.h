#pragma once

#include <cstdint>
#include <memory>

#include "scl/button.h"
#include "web/bannered_form_impl.h"

namespace Poker::scl
{
class CWidgetButton;
}

namespace Poker::forms
{

// What the cash-in and cash-out windows share: a Qt Widgets bannered dialog of the room's page at
// the address its opener composed, whose skin node ("_xphone" appended on phones) may describe a
// close button (id 7) that takes the place of the base's. The web cashier opens them beside
// itself. GUI thread only.
class CRealMoneyWebDialog : public CWidgetBanneredDialog, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseButtonId = 7;
    static constexpr std::uint32_t kCloseButtonFlags = 3;

    ~CRealMoneyWebDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    void setupControls() override;
    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::CWidgetButton& dialogCloseButton() const { return *m_dialogCloseButton; }

protected:
    CRealMoneyWebDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        const zad::base::CStringUtf8& node, const zad::base::CStringUtf8& url);

private:
    std::unique_ptr<Poker::scl::CWidgetButton> m_dialogCloseButton;
};

// The cash-in window ("/cash-in"): the room's deposit page. Its page may hand the player over to
// the support dialog ("open-client-support"), which closes it and the cashier that opened it.
class CBuyRealMoneyWebDialog : public CRealMoneyWebDialog
{
public:
    CBuyRealMoneyWebDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           const zad::base::CStringUtf8& url);
    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override;
};

// The cash-out window ("/cash-out"): the room's withdrawal page, with the base's page events.
class COutRealMoneyWebDialog : public CRealMoneyWebDialog
{
public:
    COutRealMoneyWebDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           const zad::base::CStringUtf8& url);
};

}  // namespace Poker::forms

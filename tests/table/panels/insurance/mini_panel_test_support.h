/*
 * Lets a test open the insurance mini panel against a fake table window and see what the panel
 * asks of it. MiniPanelTest loads a small odds configuration into the model, host() builds the
 * OwnerHost, and open() places a panel in it for a given offer. The OwnerHost is both the dialog
 * that holds the panel and the owner interface the panel calls; it answers from plain fields and
 * records the calls in lists that tests can read. It borrows the fixture's model and helper, so it
 * must be gone before TearDown resets them.
 */
#pragma once

// The mini panel's tests: a stand-in of the table window as the panel's owner, the offer of the
// tests and the panel opened in the owner.

#include <QtTest/QTest>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "protocol/records/offer_seat.h"
#include "scl/form.h"
#include "services/club_purchasing_service.h"
#include "table/graphics/rounded_time_bar.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "tests/support/manual_clock.h"
#include "tests/table/panels/insurance/insurance_test_support.h"
#include "utils/skinned/text_formatter.h"

namespace insurancetest
{

using Poker::forms::CInsuranceSelection;
using Poker::forms::IInsuranceMiniPanel;

// The table window as the panel sees it.
template <typename Base>
class OwnerHost : public HostDialog<Base>, public Poker::forms::IInsurancePanelOwner
{
public:
    // The skin is kept a second time because the copy in HostDialog is private to it. The kind
    // must fit the back end chosen by Base.
    OwnerHost(SkinAccess skin, Poker::cdm::CClientDataModel* model, Poker::gui::CGameDataHelperBase* helper,
              std::int32_t kind)
        : HostDialog<Base>(skin), m_skin(skin), m_model(model), m_helper(helper), m_kind(kind)
    {
    }
    std::int32_t insuranceWindowKind() const override { return m_kind; }
    Poker::cdm::CClientDataModel* insuranceDataModel() override { return m_model; }
    Poker::cc::INotificationFeed* insuranceNotificationFeed() override { return nullptr; }
    // The host is its own dialogs holder, so a dialog that unregisters here passes through the
    // override below and leaves its result in closes.
    Poker::gui::CPokerDialogsHolder* insuranceDialogsHolder() override { return this; }
    Poker::gui::CGameDataHelperBase* gameDataHelper() override { return m_helper; }
    Poker::gui::CResLoader& tableResLoader() override { return *m_skin.loader; }
    CStringBundleHolder& tableSkinStrings() override { return *m_skin.strings; }
    const Poker::scl::CImageList& tableCardImages() override { return cards; }
    std::int32_t tableLayoutOrientation() const override { return orientation; }
    // Returns the same products whatever kind is asked for; the kind is just noted in askedKinds.
    // A test fills products beforehand.
    std::vector<std::shared_ptr<Poker::cc::CClubPurchasingProduct>> clubProductsOf(const CStringUtf8& kind) override
    {
        askedKinds.push_back(str(kind));
        return products;
    }
    // Opens no window: it stores the arguments and reports success.
    bool showInsuranceOffer(const Poker::CInsuranceOffer& offer, bool full,
                            const CInsuranceSelection& selection) override
    {
        shown.push_back({offer, full, selection});
        return true;
    }

    // Notes the result first, then hands over to the real holder so that its own bookkeeping still
    // takes place.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        closes.push_back(result);
        Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }

    std::vector<std::int32_t> closes;
    // One recorded call. The fields are filled by position in showInsuranceOffer, so their order
    // must match the list there.
    struct Shown
    {
        Poker::CInsuranceOffer offer;
        bool full;
        CInsuranceSelection selection;
    };
    std::vector<Shown> shown;
    std::vector<std::string> askedKinds;
    std::vector<std::shared_ptr<Poker::cc::CClubPurchasingProduct>> products;
    // Handed out by reference, so it lives as long as the host.
    Poker::scl::CImageList cards = cardMatrix();
    // 1 portrait: the panels take their "_vertical" nodes.
    std::int32_t orientation = 0;

private:
    SkinAccess m_skin;
    Poker::cdm::CClientDataModel* m_model;
    Poker::gui::CGameDataHelperBase* m_helper;
    std::int32_t m_kind;
};

// An offer for the two seats that pausedState gives cards: seat 1 as the favourite with 0.8, seat
// 4 with 0.2 and all the outs.
inline Poker::CInsuranceOffer offer(std::uint32_t timeout = 10, std::int64_t turn = 0, std::size_t outs = 2)
{
    Poker::CInsuranceOffer o;
    o.m_favSeatIdx = 1;
    o.m_potIdx = 2;
    o.m_pot = 1000;
    o.m_bet = 300;
    o.m_timeout = timeout;
    o.m_turn = turn;
    o.m_maxPotPart = 0.5;
    // Codes count up from 44, so two outs are 44 and 45. Up to eight stay within the deck, whose
    // last code is 51.
    for (std::size_t i = 0; i < outs; ++i) o.m_outs.push_back(static_cast<std::int32_t>(44 + i));
    o.m_seats = {{1, 0.8f, 0}, {4, 0.2f, static_cast<std::uint32_t>(outs)}};
    return o;
}

// The expected text comes from the formatter itself, with the money type 'R' of the fixture's
// table, so tests need not spell out a currency format.
inline CStringUtf8 money(std::int64_t amount)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, 'R', true, true, false);
}

inline std::string textOf(Poker::scl::IStatic* label)
{
    return label != nullptr && label->staticWindow()->isValid() ? str(label->staticWindow()->text()) : "<none>";
}

inline std::string textOf(Poker::scl::IButton* button)
{
    return button != nullptr && button->buttonWindow()->isValid() ? str(button->buttonWindow()->text()) : "<none>";
}

class MiniPanelTest : public InsuranceFixture
{
public:
    // The base must run first, because it creates the model that the configuration is loaded into.
    void SetUp() override
    {
        InsuranceFixture::SetUp();
        // Hold'em odds 4 from 2 outs; two players in the hand may use 4 outs.
        const char* text =
            R"(<mini-config><custom-options/><rate-table/>)"
            R"(<insurance-odds><odds game-type="gt.holdem"><item outs="2" odds="4"/></odds></insurance-odds>)"
            R"(<insurance-players><players num="2"><property-uint name="MaxUsedOuts" value="4"/></players>)"
            R"(</insurance-players></mini-config>)";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text));
        m_model->miniConfig().load(document.root());
    }

    // The panel gets the host as its owner. The host also keeps and later destroys it, so the
    // returned pointer must not be deleted or used after the host is gone.
    template <typename HostBase>
    IInsuranceMiniPanel* open(OwnerHost<HostBase>& host, const Poker::CInsuranceOffer& o,
                              const CInsuranceSelection& selection = CInsuranceSelection())
    {
        Poker::gui::IPokerPanel* made = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(IInsuranceMiniPanel::createInstance(&host, o, selection));
            },
            false, false);
        host.keepPanel(made);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        return dynamic_cast<IInsuranceMiniPanel*>(made);
    }

    // The kind is what the owner later reports as insuranceWindowKind, so it has to agree with
    // HostBase.
    template <typename HostBase>
    std::unique_ptr<OwnerHost<HostBase>> host(std::int32_t kind)
    {
        auto made = std::make_unique<OwnerHost<HostBase>>(skin(), m_model.get(), m_helper.get(), kind);
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return made;
    }
};

// Needs a panel that is not null, as the cast result is dereferenced.
inline Poker::scl::IWindow& formOf(IInsuranceMiniPanel* panel)
{
    return *dynamic_cast<Poker::scl::IWindow*>(panel);
}

// Plays one timer step without waiting for it.
inline void tick(IInsuranceMiniPanel* panel)
{
    Poker::scl::IWindow& form = formOf(panel);
    Poker::scl::CTimer* timer = form.timer(IInsuranceMiniPanel::kTimerId);
    // A failed assertion returns from this helper alone; the calling test goes on.
    ASSERT_NE(timer, nullptr);
    // As the Qt timer would: the handler may stop the timer while it runs.
    timer->fire();
}

}  // namespace insurancetest

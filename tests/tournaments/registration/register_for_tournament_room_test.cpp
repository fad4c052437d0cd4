// The register for tournament dialog at the scripted room: the application object's data model
// logged in, the dialog run modally over the main window, its ticket list, balances, currencies
// and rates answered by the room, and the chosen entries registered through
// registerTournamentEntries.
#include "tournaments/registration/register_for_tournament_dialog.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/server_address.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "lobby/register_tournament_entries.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/hyper_link_impl.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"
#include "tests/tournaments/registration/registration_room_fixture.h"
#include "tournaments/registration/registration_app.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_register_for_tournament_room_test
{

namespace
{

using Dialog = Poker::forms::CRegisterForTournamentDialog;
using dialogstest::spinUntil;
using dialogstest::str;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;

// The literal "700" in the expected texts and message fields repeats this id, so they have to
// change together.
constexpr std::uint32_t kTournament = 700;

// The options of the application object, and the cashier the link would open.
class RecordingRegistrationApp : public Poker::forms::IRegistrationApp
{
public:
    // Takes the options by reference and wraps them, so a change made through the dialog lands in
    // the same object the test reads back.
    explicit RecordingRegistrationApp(Poker::cc::CPersistentGameOptions& options) : m_options(options) {}
    bool fastRegistration() const override { return m_options.fastRegistration(); }
    void setFastRegistration(bool on) override { m_options.setFastRegistration(on); }
    // Notes the asking dialog instead of opening anything and reports success, so a test can check
    // who asked and how often.
    bool openCashier(Poker::gui::IPokerDialog* parent) override
    {
        cashierParents.push_back(parent);
        return true;
    }
    // Plain pointers kept for comparison; nothing here owns or dereferences them.
    std::vector<Poker::gui::IPokerDialog*> cashierParents;

private:
    Poker::forms::CGameOptionsRegistrationApp m_options;
};

// The amount and the expiry date are parameters because the order in which tickets are used
// depends on them; status and money type are the same for each ticket.
Poker::CGrantTicketInfo ticket(std::uint32_t id, const char* name, std::int64_t amount, const char* expires)
{
    Poker::CGrantTicketInfo t;
    t.m_id = id;
    t.m_name = name;
    t.m_status = 'A';
    t.m_amount = amount;
    t.m_expirationDate = expires;
    t.m_moneyType = 'R';
    return t;
}

// The tests pass 'T' for tickets only, 'M' for money only and 'B' for either. The price is buy-in
// plus fee, so 1000 and 100 cost 1100. With the default of one entry there is no number of entries
// to choose.
Poker::CTournamentInfo tournament(std::int32_t entryMethod, std::int64_t buyIn, std::int64_t fee,
                                  std::uint32_t maxEntries = 1)
{
    Poker::CTournamentInfo t;
    t.m_id = kTournament;
    t.m_name = "Sunday Special";
    t.m_moneyType = 'R';
    t.m_tournamentType = 'S';
    t.m_start = "2030-01-05 18:00:00";
    t.m_buyIn = buyIn;
    t.m_entryFee = fee;
    t.m_entryMethod = entryMethod;
    t.m_maxEntries = maxEntries;
    return t;
}

// A missing, invalid or hidden control counts as not visible alike, so a test need not know which
// way the dialog leaves a part out.
bool visible(Poker::scl::IWindow* control)
{
    return control != nullptr && control->isValid() && !control->isHidden();
}

std::string text(Poker::scl::CWidgetStatic* control)
{
    // Returns the raw label text, in which a literal ampersand is doubled. The control must exist,
    // as it is dereferenced unchecked.
    return str(control->text());
}

std::string money(std::int64_t amount, std::int32_t moneyType)
{
    return str(Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false));
}

class RegistrationRoomTest : public registrationtest::RoomFixture
{
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so this stops before
        // manager is dereferenced.
        if (HasFatalFailure())
            return;
        app = std::make_unique<RecordingRegistrationApp>(*manager);
        // Registers a raw pointer; the fixture keeps ownership through app.
        Poker::forms::setRegistrationApp(app.get());
    }
    void TearDown() override
    {
        // Unregistered first, while the object still exists: app is destroyed with the fixture,
        // after TearDown, and the global pointer must not outlive it.
        Poker::forms::setRegistrationApp(nullptr);
        RoomFixture::TearDown();
    }

    // The room answers the ticket list with these tickets (after `lateMs`), then the script logs
    // the player in with the options' balances, currencies and rates.
    void logIn(RoomScriptOptions options, std::vector<Poker::CGrantTicketInfo> tickets = {}, int lateMs = 0)
    {
        // The tickets are captured by value because the rule stays in the room and answers after
        // logIn has returned and its parameter is gone.
        RoomRule rule = RoomRule::on("GrantTicketListForTournamentRequest").withReply([tickets](const RoomMessage& m) {
            auto reply = GameRoom::create("GrantTicketListForTournamentResponse");
            // Carries the id of the request, which ties the reply to the message it answers.
            reply->uintHolder("srcMsgId").setValue(m.message->id());
            auto& items = reply->holderAs<TicketList>("items");
            for (const Poker::CGrantTicketInfo& t : tickets)
                items.append(t);
            return reply;
        });
        if (lateMs > 0)
            rule.late(lateMs);
        room.addRule(std::move(rule));
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        script->installLogin();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // Logging in goes in stages, and each waits for the one before: configured, then logged
        // in, then balances present. The ASSERT macros are why this helper returns void.
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
        // Being logged in does not yet mean that balances have arrived, and the dialogs built next
        // read them.
        ASSERT_TRUE(spinUntil([&] { return !model().playerState().getBalances().empty(); }, 5000));
    }

    // Runs the dialog modally; `during` runs once it is shown and ends the run itself, else
    // the run is cancelled.
    std::int32_t run(Dialog& dialog, const std::function<void()>& during)
    {
        // The modal run blocks, so the steps are queued beforehand and start from the event loop
        // that the run itself turns. Capturing by reference works because run does not return
        // before the dialog has ended.
        QTimer::singleShot(0, [&] {
            during();
            // Reached also when a failed ASSERT leaves the callback early; without this close the
            // modal run would go on and the test would hang.
            if (dialog.isValid())
                dialog.close(0);
        });
        return dialog.runModalOverParent();
    }

    // Waits until the dialog's requests are answered and their notifications handled.
    void settle(Dialog& dialog)
    {
        // A valid button shows that the controls exist. The fixed 400 ms after it gives replies
        // and notifications time to be handled, as there is no single condition here that covers
        // them all.
        spinUntil([&] { return dialog.registerButton()->isValid(); }, 3000);
        dialogstest::spinFor(400);
    }

    // The picture is returned for pixel and size checks, and written to disk only if
    // ZAD_GALLERY_DIR is set. The file name joins test and state, as in
    // "OneEntryFoldsTheEntriesBandAway-folded.png". An object that is not a widget gives a null
    // image.
    QImage grab(Dialog& dialog, const char* state)
    {
        auto* widget = qobject_cast<QWidget*>(dialog.object());
        QImage image = widget != nullptr ? widget->grab().toImage() : QImage();
        const QByteArray folder = qgetenv("ZAD_GALLERY_DIR");
        if (!folder.isEmpty() && !image.isNull())
            image.save(QDir(QString::fromLocal8Bit(folder)).filePath(
                QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + state + ".png"));
        return image;
    }

    // Keeps the order of the room's message list, on which the per-entry checks rely when they
    // compare by index.
    std::vector<RoomMessage> registrations() const
    {
        std::vector<RoomMessage> found;
        for (const RoomMessage& m : room.messages())
            if (m.typeName == "RegisterInTournament")
                found.push_back(m);
        return found;
    }

    std::unique_ptr<RecordingRegistrationApp> app;
};

// The play money is fixed at 1000000, well above the prices used, so only the 'R' amount decides
// whether a player is short.
RoomScriptOptions balances(std::int64_t real)
{
    RoomScriptOptions options;
    options.balances = {{'R', real}, {'P', 1000000}};
    return options;
}

TEST_F(RegistrationRoomTest, ATicketTournamentWaitsForTheTicketsThenRegistersThreeEntries)
{
    // The dearer ticket first in the reply: the cheaper one pays the first entry.
    logIn(balances(0), {ticket(81, "Weekly pass", 900, "2030-01-01 00:00:00"),
                        ticket(82, "Daily pass", 300, "2030-02-01 00:00:00")},
          1500);
    // The last argument is 0 for an ordinary tournament; a number such as 3 turns the dialog into
    // a registration for that many Spin&Gos.
    Dialog dialog(&model(), main.get(), tournament('T', 1000, 100, 4), Poker::CGrantTicketInfo(), 0);
    // Kept outside the callback and checked after the run, so a callback that ends early at its
    // first ASSERT also shows up as a waiting state never seen.
    bool seenWaiting = false;
    const std::int32_t result = run(dialog, [&] {
        ASSERT_TRUE(dialog.registerButton()->isValid());
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTournamentName)), "Sunday Special");
        // The expected date comes from the dialog's own formatter with empty formats, so the check
        // does not depend on the machine's locale.
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTournamentInfo)),
                  "Tournament #700, " + str(dialog.formatDateTimeWithFormats("2030-01-05 18:00:00", QString(), QString())));
        EXPECT_EQ(str(dialog.text()), "Tournament registration");
        // Only the ticket text while the list is on its way.
        seenWaiting = visible(dialog.staticControl(Dialog::kTicketRequired)) &&
                      !dialog.registerButton()->isEnabled() && !visible(dialog.fastRegistrationBox());
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTicketRequired)), "This tournament takes tickets only.");
        EXPECT_TRUE(room.waitFor("lobby", "GrantTicketListForTournamentRequest",
                                 zad::test::fieldIs("tournamentId", "700"), 3000));
        // The ticket request has reached the room by now, so 1 ms is enough to look for a balance
        // request among what came in.
        EXPECT_FALSE(room.waitFor("lobby", "GetPlayerBalance", {}, 1)) << "no balance for tickets only";
        // The list is held back for 1500 ms, so this limit has to be well above that.
        ASSERT_TRUE(spinUntil([&] { return dialog.tickets().size() == 2; }, 8000));
        settle(dialog);
        EXPECT_EQ(text(dialog.staticControl(Dialog::kAvailable)), "2");
        EXPECT_EQ(text(dialog.staticControl(Dialog::kAvailableCaption)), "Your tickets:");
        EXPECT_EQ(text(dialog.staticControl(Dialog::kPrice)), "1 ticket");
        // The first ticket in use order names the price: 82 at 300 comes before 81 at 900,
        // although the room listed them the other way round. The line break is part of the text.
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTicketPrice)), "Daily pass\n");
        EXPECT_EQ(text(dialog.staticControl(Dialog::kBuyIn)), "");
        EXPECT_TRUE(dialog.registerButton()->isEnabled());
        EXPECT_TRUE(dialog.registerButton()->hasFocus());
        EXPECT_TRUE(visible(dialog.fastRegistrationBox()));
        ASSERT_TRUE(dialog.entriesCombo()->isValid());
        // The choices follow the tournament's maximum of 4 entries, not the 2 tickets held.
        ASSERT_EQ(dialog.entriesCombo()->count(), 4);
        EXPECT_EQ(str(dialog.entriesCombo()->itemText(0)), "1");
        EXPECT_EQ(str(dialog.entriesCombo()->itemText(3)), "4");
        // Indexes start at 0, so index 2 is the item "3" and the dialog ends with three entries.
        dialog.entriesCombo()->setCurrentIndex(2);
        const QImage entries = grab(dialog, "tickets");
        EXPECT_EQ(entries.height(), 360) << "the entries band stays";
        dialog.registerButton()->click();
    });
    EXPECT_TRUE(seenWaiting);
    ASSERT_EQ(result, 1);
    // The entry count and the ticket list are independent: three entries were chosen while two
    // tickets are held.
    ASSERT_EQ(dialog.entryCount(), 3u);
    ASSERT_EQ(dialog.tickets().size(), 2u);
    EXPECT_EQ(dialog.tickets()[0].m_id, 82u);
    EXPECT_EQ(dialog.tickets()[1].m_id, 81u);

    // The dialog only gathers the choices. This call turns them into messages, so the dialog's
    // tickets, entry count and conversion state must be read before it goes out of scope.
    Poker::forms::registerTournamentEntries(*manager, tournament('T', 1000, 100, 4), dialog.tickets(),
                                            dialog.entryCount(), main.get(), dialog.conversionUsed(),
                                            dialog.exchangeRate());
    ASSERT_TRUE(spinUntil([&] { return registrations().size() == 3; })) << room.lastMessagesText();
    const std::vector<RoomMessage> sent = registrations();
    // Entry i is paid by ticket i in use order. Two tickets cover entries 0 and 1, and the third
    // entry goes out with 0, meaning no ticket.
    const char* tickets[] = {"82", "81", "0"};
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].field("tournamentId"), "700");
        EXPECT_EQ(sent[i].field("playerEntryIdx"), std::to_string(i));
        EXPECT_EQ(sent[i].field("grantTicketId"), tickets[i]);
        EXPECT_EQ(sent[i].field("useCurrencyConversion"), "0");
    }
}

TEST_F(RegistrationRoomTest, MoneyOrTicketsStaysDisabledWhileTheTicketListIsPending)
{
    // The balance covers the price of 1100 many times over, so only the list, held back for 2000
    // ms, can keep the button disabled.
    logIn(balances(150000), {}, 2000);
    Dialog dialog(&model(), main.get(), tournament('B', 1000, 100), Poker::CGrantTicketInfo(), 0);
    run(dialog, [&] {
        // Both checks are needed: the request has reached the room, and the model still counts it
        // as unanswered. Otherwise the disabled button below would prove nothing about waiting.
        ASSERT_TRUE(room.waitFor("lobby", "GrantTicketListForTournamentRequest", {}, 3000));
        ASSERT_TRUE(model().isRequestPendingFor(Dialog::kGrantTicketListForTournamentRequest, kTournament,
                                                "tournamentId", 0));
        // The balances are known while the list is on its way.
        Poker::cdm::CNotification changed(Dialog::kBalancesChanged);
        // Handed to the dialog directly rather than awaited, so that the check falls within the
        // two seconds before the list arrives.
        dialog.handleNotification(changed);
        EXPECT_EQ(text(dialog.staticControl(Dialog::kAvailable)), money(150000, 'R'));
        EXPECT_FALSE(dialog.registerButton()->isEnabled()) << "money enough, list pending";
        // An empty list: the money pays.
        ASSERT_TRUE(spinUntil([&] {
            // Waiting for the button alone would also accept one enabled too early; the request
            // must be answered as well.
            return !model().isRequestPendingFor(Dialog::kGrantTicketListForTournamentRequest, kTournament,
                                                "tournamentId", 0) && dialog.registerButton()->isEnabled();
        }, 8000)) << room.lastMessagesText();
        // Buy-in plus fee: 1000 + 100 = 1100. The two parts are shown separately below, and the
        // knockout text stays empty because the tournament sets none.
        EXPECT_EQ(text(dialog.staticControl(Dialog::kPrice)), money(1100, 'R'));
        EXPECT_EQ(text(dialog.staticControl(Dialog::kBuyIn)), "Buy-in " + money(1000, 'R'));
        EXPECT_EQ(text(dialog.staticControl(Dialog::kEntryFee)), "Fee " + money(100, 'R'));
        EXPECT_EQ(text(dialog.staticControl(Dialog::kKnockout)), "");
        EXPECT_TRUE(dialog.tickets().empty());
    });
}

// The four states of the payment information: texts and visibility of each part, the button.
TEST_F(RegistrationRoomTest, ThePaymentInformationStates)
{
    struct Case
    {
        const char* name;
        std::int32_t method;
        std::int64_t balance;
        std::vector<Poker::CGrantTicketInfo> tickets;
        bool ticketRequired, noMoney, enabled;
        // Money amounts are written once the room's currencies are in; -1: a ticket text.
        std::int64_t available, price;
    };
    // The price is 1100 in each case. A large balance does not help where only tickets count, a
    // held ticket pays with a balance of 0, and 1100 against 1099 marks the exact edge between
    // enough and short.
    const Case cases[] = {
        {"tickets only, none held", 'T', 150000, {}, true, false, false, 0, 0},
        {"a ticket held", 'B', 0, {ticket(90, "Bed & Breakfast", 100, "2030-01-01 00:00:00")}, false, false, true, -1, -1},
        {"enough money", 'M', 1100, {}, false, false, true, 1100, 1100},
        {"one short", 'M', 1099, {}, false, true, false, 0, 0},
    };
    logIn(balances(0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Written straight into the model, so one login serves all cases. It has to happen before
        // the dialog is built and shown.
        model().playerState().setBalance('R', c.balance);
        // A held ticket is given to the constructor; a default-made one means that none is held.
        Dialog dialog(&model(), main.get(), tournament(c.method, 1000, 100),
                      c.tickets.empty() ? Poker::CGrantTicketInfo() : c.tickets.front(), 0);
        run(dialog, [&] {
            settle(dialog);
            EXPECT_EQ(visible(dialog.staticControl(Dialog::kTicketRequired)), c.ticketRequired);
            EXPECT_EQ(visible(dialog.staticControl(Dialog::kNoMoney)), c.noMoney);
            EXPECT_EQ(visible(dialog.cashierLink()), c.noMoney);
            EXPECT_EQ(visible(dialog.staticControl(Dialog::kAvailableNoMoneyCaption)), c.noMoney);
            EXPECT_EQ(visible(dialog.staticControl(Dialog::kAvailableNoMoney)), c.noMoney);
            // The fast registration parts appear only when payment is possible, so they are
            // expected to be the opposite of the two blocked states.
            EXPECT_EQ(visible(dialog.fastRegistrationBox()), !c.ticketRequired && !c.noMoney);
            EXPECT_EQ(visible(dialog.fastRegistrationInfo()), !c.ticketRequired && !c.noMoney);
            EXPECT_EQ(dialog.registerButton()->isEnabled(), c.enabled);
            // Three ways through: -1 expects ticket texts, a positive amount expects money texts,
            // and 0 skips both because the payment is blocked.
            if (c.available < 0)
            {
                EXPECT_EQ(text(dialog.staticControl(Dialog::kAvailable)), "1");
                EXPECT_EQ(text(dialog.staticControl(Dialog::kPrice)), "1 ticket");
                // A single ampersand in a label marks a shortcut key, so it is doubled to be drawn
                // as one.
                EXPECT_EQ(text(dialog.staticControl(Dialog::kTicketPrice)), "Bed && Breakfast\n") << "the name shows as it stands";
            }
            else if (c.available > 0)
            {
                EXPECT_EQ(text(dialog.staticControl(Dialog::kAvailable)), money(c.available, 'R'));
                EXPECT_EQ(text(dialog.staticControl(Dialog::kPrice)), money(c.price, 'R'));
            }
            if (c.noMoney)
            {
                EXPECT_EQ(text(dialog.staticControl(Dialog::kNoMoney)), "Not enough money.");
                EXPECT_EQ(text(dialog.staticControl(Dialog::kAvailableNoMoney)), money(c.balance, 'R'));
            }
        });
    }
}

TEST_F(RegistrationRoomTest, ThreeSpinAndGosNeedThreePricesAndTheCashierLinkShowsWhenShort)
{
    // One unit below what is needed: three tournaments at 1000 + 100 each make 3300.
    logIn(balances(3299));
    Dialog dialog(&model(), main.get(), tournament('M', 1000, 100), Poker::CGrantTicketInfo(), 3);
    run(dialog, [&] {
        settle(dialog);
        EXPECT_EQ(str(dialog.text()), "Spin&Go registration");
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTournamentName)), "Spin&&Go");
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTournamentInfo)), "3 tournaments at once");
        EXPECT_EQ(dialog.requiredAmount(), 3300);
        EXPECT_TRUE(visible(dialog.staticControl(Dialog::kNoMoney)));
        EXPECT_TRUE(visible(dialog.cashierLink()));
        EXPECT_FALSE(dialog.registerButton()->isEnabled());
        const QImage poor = grab(dialog, "no-money");
        ASSERT_FALSE(poor.isNull());
        // The no-money band and the cashier link's blue letters at their places.
        EXPECT_EQ(QColor(poor.pixel(22, 210)), QColor("#FFD0D0"));
        // Looks for any bluish pixel in a small area instead of testing one point, because the
        // place and smoothing of the letters vary with the font. Both loops stop at the first hit.
        bool blue = false;
        for (int x = 270; x < 330 && !blue; ++x)
            for (int y = 210; y < 224 && !blue; ++y)
                blue = QColor(poor.pixel(x, y)).blue() > 180 && QColor(poor.pixel(x, y)).red() < 120;
        EXPECT_TRUE(blue) << "the cashier link is drawn";
        ASSERT_NE(dialog.cashierLink(), nullptr);
        // Calls the click handler directly; true means that the dialog took the link as its own.
        EXPECT_TRUE(dialog.onHyperLinkClicked(dialog.cashierLink()));
        ASSERT_EQ(app->cashierParents.size(), 1u);
        // The recorded pointer has the interface type, so the dialog's address is converted to
        // that base before the two are compared.
        EXPECT_EQ(app->cashierParents.front(), static_cast<Poker::gui::IPokerDialog*>(&dialog));

        // A deposit arrives: the balances notification turns it to the enough-money state.
        model().playerState().setBalance('R', 3300);
        // The balance was changed in the model without a message from the room, so the dialog is
        // told by hand. It must then recompute its state while it stays open.
        Poker::cdm::CNotification changed(Dialog::kBalancesChanged);
        dialog.handleNotification(changed);
        EXPECT_FALSE(visible(dialog.staticControl(Dialog::kNoMoney)));
        EXPECT_FALSE(visible(dialog.cashierLink()));
        EXPECT_TRUE(dialog.registerButton()->isEnabled());
        EXPECT_EQ(text(dialog.staticControl(Dialog::kPrice)), money(3300, 'R'));
        const QImage enough = grab(dialog, "enough");
        // The same point that had the band's colour in the first picture, which shows that the
        // band is no longer drawn and not merely reported as hidden.
        EXPECT_NE(QColor(enough.pixel(22, 210)), QColor("#FFD0D0"));
    });
}

// The preferred currency pays when the tournament's falls short: 12345 at 1.1 is 13579.5,
// rounded up; three decimals in the preferred currency make it 1358 cents. Each case needs a room
// of its own: the room keeps the first script's answers.
struct ConversionCase
{
    // Number of decimals of the preferred currency; the same stored balance of 12345 is worth ten
    // times less with 3 than with 2.
    std::int32_t preferredPrec;
    // The price in the tournament's currency, in its smallest unit. It is passed as the buy-in
    // with no fee, so the whole price is this number.
    std::int64_t need;
    // What the preferred balance is expected to be worth after conversion, in the same unit as
    // need.
    std::int64_t available;
};

class RegistrationConversionTest : public RegistrationRoomTest, public ::testing::WithParamInterface<ConversionCase>
{
};

TEST_P(RegistrationConversionTest, ThePreferredCurrencyPays)
{
    const ConversionCase c = GetParam();
    RoomScriptOptions options;
    // The first currency is the account's preferred one.
    options.currencies = {{3, 'E', "mt.money-03", "Euro", "EUR", c.preferredPrec, "%1 EUR"},
                          {1, 'R', "mt.money-01", "Dollar", "USD", 2, "$%1"}};
    // From currency 3 to currency 1: 110000 with 5 decimals is a rate of 1.1.
    options.rates = {{3, 1, 110000, 5}};
    // Nothing is held in the tournament's own currency, so the conversion is the only way to pay.
    options.balances = {{'R', 0}, {'E', 12345}};
    logIn(options);
    Dialog dialog(&model(), main.get(), tournament('M', c.need, 0), Poker::CGrantTicketInfo(), 0);
    const bool enough = c.available >= c.need;
    std::int32_t result = run(dialog, [&] {
        // The conversion becomes available only after the room's answers are in, so this is
        // awaited before amounts are read.
        ASSERT_TRUE(spinUntil([&] { return dialog.conversionAvailable(); })) << room.lastMessagesText();
        settle(dialog);
        EXPECT_EQ(dialog.availableAmount(), c.available);
        // Holds in the short case too: the converted amount is what the dialog shows and compares
        // even when it does not reach the price.
        EXPECT_TRUE(dialog.conversionUsed());
        EXPECT_TRUE(visible(dialog.staticControl(Dialog::kExchangeRate)));
        EXPECT_EQ(text(dialog.staticControl(Dialog::kExchangeRate)),
                  "1 Euro = " + str(dialog.exchangeRate().rateText()) + " Dollar");
        EXPECT_EQ(visible(dialog.staticControl(Dialog::kNoMoney)), !enough);
        EXPECT_EQ(dialog.registerButton()->isEnabled(), enough);
        if (enough)
            dialog.registerButton()->click();
    });
    // The short case ends here, since its button stayed disabled and there is nothing to register.
    if (!enough)
        return;
    ASSERT_EQ(result, 1);
    Poker::forms::registerTournamentEntries(*manager, tournament('M', c.need, 0), dialog.tickets(), dialog.entryCount(),
                                            main.get(), dialog.conversionUsed(), dialog.exchangeRate());
    ASSERT_TRUE(spinUntil([&] { return registrations().size() == 1; })) << room.lastMessagesText();
    const RoomMessage sent = registrations().front();
    EXPECT_EQ(sent.field("useCurrencyConversion"), "1");
    // The id of the Euro entry above, the currency that pays; the precision below it is the one
    // given with the rate.
    EXPECT_EQ(sent.field("srcCurrencyId"), "3");
    EXPECT_EQ(sent.field("acceptedPrecision"), "5");
    EXPECT_EQ(sent.field("grantTicketId"), "0");
}

// The first two pay exactly, 13580 and 1358. The third asks for 13581 against 13580, so a single
// unit keeps the button disabled.
INSTANTIATE_TEST_SUITE_P(Decimals, RegistrationConversionTest,
                         ::testing::Values(ConversionCase{2, 13580, 13580}, ConversionCase{3, 1358, 1358},
                                           ConversionCase{2, 13581, 13580}));

TEST_F(RegistrationRoomTest, TheSameMoneyTypeNeverConverts)
{
    RoomScriptOptions options;
    // The rate leads from currency 1 to itself, so there is a rate on offer and yet nothing to
    // convert.
    options.rates = {{1, 1, 110000, 5}};
    options.balances = {{'R', 100}, {'P', 0}};
    logIn(options);
    Dialog dialog(&model(), main.get(), tournament('M', 1000, 100), Poker::CGrantTicketInfo(), 0);
    run(dialog, [&] {
        settle(dialog);
        EXPECT_FALSE(dialog.conversionAvailable());
        EXPECT_FALSE(dialog.conversionUsed());
        EXPECT_FALSE(visible(dialog.staticControl(Dialog::kExchangeRate)));
        // With 100 held and 1100 needed the player stays short, which is the situation where a
        // conversion would otherwise be looked for.
        EXPECT_TRUE(visible(dialog.staticControl(Dialog::kNoMoney)));
    });
}

TEST_F(RegistrationRoomTest, OneEntryFoldsTheEntriesBandAway)
{
    logIn(balances(150000));
    // A sit-and-go in play money: its type text instead of a start, the money's mark after the name.
    Poker::CTournamentInfo sitAndGo = tournament('M', 1000, 100, 1);
    // The type and the money are changed after the helper has filled in the rest, so the start
    // time is still set and the dialog has to choose not to show it.
    sitAndGo.m_tournamentType = 'G';
    sitAndGo.m_moneyType = 'P';
    sitAndGo.m_name = "Rock & Roll";
    Dialog dialog(&model(), main.get(), sitAndGo, Poker::CGrantTicketInfo(), 0);
    run(dialog, [&] {
        settle(dialog);
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTournamentName)), "Rock && Roll (play)");
        // The expected type text goes through the same escaping as labels do, so an ampersand in
        // it would not break the comparison.
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTournamentInfo)),
                  "Tournament #700, " + str(Poker::scl::escapeMnemonics(::TournamentType.item('G').text)));
        ASSERT_EQ(dialog.sectionControls().size(), 2u);
        // The combo box is left empty as well as hidden, so the entry count at the end cannot come
        // from one of its items.
        EXPECT_EQ(dialog.entriesCombo()->count(), 0);
        EXPECT_FALSE(visible(dialog.entriesCombo()));
        EXPECT_FALSE(visible(dialog.entriesLabel()));
        // The height of the folded band, and the difference between the 360 of the full picture
        // and the 330 checked below.
        EXPECT_EQ(dialog.sectionOffset(), 30);
        // The check box and the buttons moved up by the band's height.
        EXPECT_EQ(dialog.fastRegistrationBox()->windowRect().top(), 254);
        EXPECT_EQ(dialog.registerButton()->windowRect().top(), 290);
        const QImage folded = grab(dialog, "folded");
        EXPECT_EQ(folded.height(), 330);
        dialog.registerButton()->click();
    });
    // Without any item to select, the dialog still reports one entry.
    EXPECT_EQ(dialog.entryCount(), 1u);
}

TEST_F(RegistrationRoomTest, TheCheckBoxStoresTheOptionAtOnceAndALogoutCloses)
{
    logIn(balances(150000));
    // The option has to be off to begin with, otherwise finding it on later would say nothing
    // about the check box.
    ASSERT_FALSE(manager->fastTournamentRegistration());
    Dialog dialog(&model(), main.get(), tournament('M', 1000, 100, 1), Poker::CGrantTicketInfo(), 0);
    const std::int32_t result = run(dialog, [&] {
        settle(dialog);
        ASSERT_TRUE(visible(dialog.fastRegistrationBox()));
        EXPECT_FALSE(dialog.fastRegistrationBox()->isChecked());
        dialog.fastRegistrationBox()->setChecked(true, true);
        EXPECT_TRUE(dialog.fastRegistration());
        // Read while the dialog is still running, so the value cannot have been saved on closing.
        EXPECT_TRUE(manager->fastTournamentRegistration()) << "stored before the dialog ends";
        // A player change while logged in keeps the dialog.
        Poker::cdm::CNotification stillIn(Dialog::kPlayerChanged);
        // The same kind of notification is sent twice. The login state decides what it does, so
        // the first one must leave the dialog open.
        dialog.handleNotification(stillIn);
        ASSERT_TRUE(dialog.isValid());
        model().loginState().setLoggedIn(false);
        Poker::cdm::CNotification loggedOut(Dialog::kPlayerChanged);
        dialog.handleNotification(loggedOut);
    });
    EXPECT_EQ(result, 0);
    // A later dialog starts with the stored option.
    model().loginState().setLoggedIn(true);
    // A new dialog is built after the first has ended, so its checked box can only come from the
    // stored option. The login state was restored because the dialog closes for a player who is
    // logged out.
    Dialog again(&model(), main.get(), tournament('M', 1000, 100, 1), Poker::CGrantTicketInfo(), 0);
    run(again, [&] {
        ASSERT_TRUE(again.fastRegistrationBox()->isValid());
        EXPECT_TRUE(again.fastRegistrationBox()->isChecked());
    });
}

}  // namespace

namespace
{

// The ticket use order as the room's mini-config sets "PrefereTicketWithNearExpirationDate":
// nearest expiry first, or cheapest first; ties fall to the other key.
class RegistrationTicketOrderTest : public RegistrationRoomTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RegistrationTicketOrderTest, TheTicketsComeInTheirUseOrder)
{
    const bool byDate = GetParam();
    QFile fixture(QStringLiteral(ZAD_ROOM_FIXTURES_DIR "/mini-config.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray xml = fixture.readAll();
    // Puts the switch in as the first child of the root element and leaves the rest of the fixture
    // as it is, so the two runs differ in this one value.
    xml.replace("<mini-config>", QByteArray("<mini-config>\n  <property-bool name=\"PrefereTicketWithNearExpirationDate\" value=\"") +
                                     (byDate ? "true" : "false") + "\"/>");
    // The changed copy goes to the test's home folder; the shared fixture file was opened for
    // reading only.
    const QString path = home.path() + "/mini-config.xml";
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(xml);
    // Closing writes out the buffered bytes, so the file is complete before the room script is
    // given its path.
    copy.close();
    RoomScriptOptions options;
    options.miniConfigTemplate = path.toStdString();
    // Silver and Bronze share the amount of 300, so ordering by price also has to use the date to
    // settle the tie.
    logIn(options, {ticket(1, "Gold", 900, "2030-01-01 00:00:00"), ticket(2, "Silver", 300, "2030-02-01 00:00:00"),
                    ticket(3, "Bronze", 300, "2030-01-15 00:00:00")});
    // Makes sure that the switch has arrived in the model; without it a wrong order could just as
    // well come from the default value.
    ASSERT_EQ(model().miniConfig().get(&CMiniConfigValues::PrefereTicketWithNearExpirationDate), byDate);
    Dialog dialog(&model(), main.get(), tournament('T', 1000, 100), Poker::CGrantTicketInfo(), 0);
    run(dialog, [&] {
        ASSERT_TRUE(spinUntil([&] { return dialog.tickets().size() == 3; })) << room.lastMessagesText();
        std::vector<std::uint32_t> ids;
        for (const Poker::CGrantTicketInfo& t : dialog.tickets())
            ids.push_back(t.m_id);
        // By date the order is 1 January, 15 January, 1 February, so 1, 3, 2. By price the two at
        // 300 come first, the earlier expiry ahead, and the one at 900 last, so 3, 2, 1.
        EXPECT_EQ(ids, byDate ? (std::vector<std::uint32_t>{1, 3, 2}) : (std::vector<std::uint32_t>{3, 2, 1}));
        EXPECT_EQ(text(dialog.staticControl(Dialog::kTicketPrice)), byDate ? "Gold\n" : "Bronze\n");
    });
}

// Runs the test with false and with true, each with its own fixture and therefore its own login
// and configuration.
INSTANTIATE_TEST_SUITE_P(Switch, RegistrationTicketOrderTest, ::testing::Bool());

}  // namespace

namespace
{

// The dialog with its boxes recorded and answered at once.
template <typename D>
class RecordingBoxes : public D
{
public:
    using D::D;
    // A real box would wait for a click and block the run, so this one stores the caption and text
    // joined by a colon and answers at once.
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(str(caption) + ":" + str(text));
        return 0x00000400;  // QMessageBox::Ok
    }
    std::vector<std::string> boxes;
};

// Replies of other types leave the tickets alone; the phone idiom asks for its own node, and a
// skin without it ends the run with 0 after an error box.
TEST_F(RegistrationRoomTest, OtherRepliesAndThePhoneNode)
{
    logIn(balances(150000));
    // The method accepts tickets or money and a ticket is already given, so the dialog has no need
    // to ask for the list.
    Dialog dialog(&model(), main.get(), tournament('B', 1000, 100), ticket(5, "Held", 100, "2030-01-01 00:00:00"), 0);
    EXPECT_EQ(str(dialog.getSkinNodeName()), "/register-for-tournament");
    EXPECT_EQ(str(dialog.getDialogId()), "/register-for-tournament");
    run(dialog, [&] {
        settle(dialog);
        // Carries the same kind of items as the expected reply, so only its message type can tell
        // the dialog to ignore it.
        auto other = GameRoom::create("GrantTicketListResponse");
        other->holderAs<TicketList>("items").append(ticket(6, "Other", 1, "2030-01-01 00:00:00"));
        dialog.onTicketList(*other);
        ASSERT_EQ(dialog.tickets().size(), 1u);
        EXPECT_EQ(dialog.tickets().front().m_id, 5u) << "the given ticket stays the only one";
        EXPECT_FALSE(room.waitFor("lobby", "GrantTicketListForTournamentRequest", {}, 1))
            << "a ticket in hand asks for no list";
    });

    // The idiom is a global setting, so it is in place before the phone dialog is built and stays
    // until its run has returned.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    RecordingBoxes<Dialog> phone(&model(), main.get(), tournament('M', 1000, 100), Poker::CGrantTicketInfo(), 0u);
    EXPECT_EQ(str(phone.getSkinNodeName()), "/register-for-tournament-xphone");
    // Called without the run helper, because nothing is shown that would need closing: the missing
    // node ends the run by itself.
    const std::int32_t result = phone.runModalOverParent();
    // Put back before the checks, because a failing ASSERT leaves the test at once and later tests
    // would then run with the phone idiom.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    ASSERT_EQ(phone.boxes.size(), 1u);
    // Compares the caption and the colon added by the recording box, 13 characters in all, and
    // leaves the wording of the message open.
    EXPECT_EQ(phone.boxes.front().substr(0, 13), "Vantor Poker:");
    EXPECT_EQ(result, 0);
}

}  // namespace

}  // namespace zad_register_for_tournament_room_test

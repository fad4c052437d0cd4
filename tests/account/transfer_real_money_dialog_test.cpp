// The transfer of real money to another player at the scripted room, on the default skin: the
// opening amount, the nickname search and its completer, the checks in their order, the exact
// amount from the typed text to the request, one request however fast OK is clicked, the
// answers (success, refusal, a time-out that waits for a fresh balance), the comment texts, and
// the confirmation with its first-deposit bonus query and the recipient's picture.
#include "account/transfer_real_money_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringListModel>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/transfer_real_money_confirmation_dialog.h"
#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/player_state.h"
#include "datamodel/server_address.h"
#include "devtools/local_room/local_room.h"
#include "gui/avatars.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/currency_info.h"
#include "scl/hyper_link.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_rich_edit.h"
#include "scl/widget_static.h"
#include "base/clock.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/room_script.h"
#include "tests/support/test_certs.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"

namespace
{

using Poker::forms::CTransferRealMoneyConfirmationDialog;
using Poker::forms::CTransferRealMoneyDialog;
using Poker::forms::TransferAmountRead;
using dialogstest::spinFor;
using dialogstest::spinUntil;
using dialogstest::str;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;

// Root of the client's content directory, set at build time; the fixture loads the real base skin
// and string table from it, so the tests can compare with the captions a player sees.
const std::string kContent = ZAD_CLIENT_CONTENT;

// ---- The exact amount ----

struct AmountCase
{
    // The text exactly as typed or pasted, read with English rules and two decimals.
    const char* text;
    TransferAmountRead read;
    // Compared only when the read is kOk; the 0 in the refused and unreadable rows is a filler
    // that asserts nothing.
    std::int64_t minorUnits;
};

// Runs each text through readTransferAmount() and compares the verdict first, then the amount
// where there is one. An empty text reads as zero and a minus sign is kept, because refusing those
// amounts is left to the dialog's own checks.
TEST(TransferAmount, TheTypedTextBecomesMinorUnitsOnceAndOutOfRangeIsRefusedNeverClamped)
{
    // The limit rows sit on either side of the largest 64-bit value: 92233720368547758.07 is
    // 9223372036854775807 hundredths and still fits, one hundredth more does not. A double cannot
    // hold that number exactly, so a conversion by way of double would fail here. An exponent is
    // accepted, so 1e3 is 1000 units or 100000 hundredths.
    const AmountCase cases[] = {
        {"0.29", TransferAmountRead::kOk, 29},
        {"12.34", TransferAmountRead::kOk, 1234},
        {"0", TransferAmountRead::kOk, 0},
        {"", TransferAmountRead::kOk, 0},
        {"-1", TransferAmountRead::kOk, -100},
        {"1500", TransferAmountRead::kOk, 150000},
        {"1500.01", TransferAmountRead::kOk, 150001},
        // Past the validator's two decimals (a pasted text): half away from zero, once.
        {"0.125", TransferAmountRead::kOk, 13},
        {"0.124999", TransferAmountRead::kOk, 12},
        {"92233720368547758.07", TransferAmountRead::kOk, INT64_MAX},
        {"92233720368547758.08", TransferAmountRead::kOutOfRange, 0},
        {"99999999999999999999999999", TransferAmountRead::kOutOfRange, 0},
        {"1e3", TransferAmountRead::kOk, 100000},
        {"1e300", TransferAmountRead::kOutOfRange, 0},
        {"inf", TransferAmountRead::kOutOfRange, 0},
        {"nan", TransferAmountRead::kOutOfRange, 0},
        {"abc", TransferAmountRead::kUnreadable, 0},
        {"1.2.3", TransferAmountRead::kUnreadable, 0},
    };
    for (const AmountCase& c : cases)
    {
        // A value that no row expects, so a kOk read that leaves the output untouched fails the
        // comparison below.
        std::int64_t minor = -7;
        const TransferAmountRead read = Poker::forms::readTransferAmount(CStringUtf8(c.text), "en", 2, minor);
        // Compared as plain numbers, with the typed text added so that a failure names its row.
        EXPECT_EQ(static_cast<int>(read), static_cast<int>(c.read)) << c.text;
        if (read == TransferAmountRead::kOk)
        {
            EXPECT_EQ(minor, c.minorUnits) << c.text;
        }
    }
    // The language's decimal point reads too.
    std::int64_t minor = 0;
    // With "de" the comma is the decimal point, so 12,34 gives the same 1234 as 12.34 does in
    // English.
    EXPECT_EQ(Poker::forms::readTransferAmount(CStringUtf8("12,34"), "de", 2, minor), TransferAmountRead::kOk);
    EXPECT_EQ(minor, 1234);
}

// ---- At the scripted room ----

Poker::CCurrencyInfo currency(std::uint32_t id, std::int32_t moneyType)
{
    // Builds an active currency from the character code of its money type. Only 'P' is flagged as
    // play money; a type other than 'R' gets the name Chips and no decimals.
    Poker::CCurrencyInfo c;
    c.setId(id);
    c.setMt(moneyType);
    c.setName(moneyType == 'R' ? "Dollar" : "Chips");
    // Two decimals for 'R' mean that its amounts count hundredths: 1234 is 12.34. Chips have no
    // smaller unit, so their amounts are whole chips.
    c.setPrec(moneyType == 'R' ? 2 : 0);
    c.setPrecShow(moneyType == 'R' ? 2 : 0);
    c.setFlags(Poker::CCurrencyInfo::kActive | (moneyType == 'P' ? Poker::CCurrencyInfo::kPlayMoney : 0));
    return c;
}

// Builds the room's answer to a nickname search. An empty vector gives a valid answer that lists
// nobody.
std::unique_ptr<Poker::CMessage> playersList(std::uint32_t requestId,
                                             const std::vector<Poker::CPlayerInfoLight>& players)
{
    auto list = GameRoom::create("PlayerInfoLightList");
    // The id of the request goes back with the answer, which is how the two are matched.
    list->uintHolder("srcMsgId").setValue(requestId);
    // The field is found by its name at run time, so a wrong name shows when the test runs and not
    // when it compiles.
    auto& holder = list->holderAs<Poker::CVectorFieldDescriptor<Poker::CPlayerInfoLight>::Holder>("players");
    for (const Poker::CPlayerInfoLight& player : players)
        holder.append(player);
    return list;
}

Poker::CPlayerInfoLight player(std::uint32_t id, std::uint32_t avatar, const char* nick)
{
    // Only the three fields that the tests look at are set. An id of 0 stands for a recipient
    // whose id is not known yet.
    Poker::CPlayerInfoLight p;
    p.m_id = id;
    p.m_avatar = avatar;
    p.m_nick = nick;
    return p;
}

// Answers the boxes as they come and writes each down as its text; the framework's
// invalid-value warning comes without blocking, the others block.
class Boxes
{
public:
    // The timer fires in whatever event loop is running, including the nested one of a blocking
    // box, so a box is answered while the code that opened it still waits. A Boxes object
    // therefore has to exist before the click that may raise a box, or the test would hang in it.
    Boxes()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerShown(); });
        m_timer.start(10);
    }
    void answerShown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* box = qobject_cast<QMessageBox*>(widget);
            // Skips widgets that are no message box, boxes that are hidden, and boxes an earlier
            // tick has answered, so each box is written down once.
            if (box == nullptr || !widget->isVisible() || widget->property("answered").toBool())
                continue;
            // The mark is kept on the widget itself and disappears with it, so a new box starts
            // unmarked even if its text is the same.
            widget->setProperty("answered", true);
            seen.push_back(box->text().toStdString());
            if (!keepAs.isEmpty())
                box->grab().save(keepAs);
            // A box without an OK button is rejected instead, so that it cannot block the test
            // either.
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        }
    }
    // The texts in the order in which the boxes were found, without their titles.
    std::vector<std::string> seen;
    // Each box is saved under the same name, so with several boxes the picture of the last one
    // remains.
    QString keepAs;  // not empty: the picture of each box is kept there

private:
    QTimer m_timer;
};

// The dialog with the confirmation answered by the test: what it was shown, and its answer.
class AnsweredTransferDialog : public CTransferRealMoneyDialog
{
public:
    using CTransferRealMoneyDialog::CTransferRealMoneyDialog;
    // Replaces the modal question. It returns at once, so a direct onClick() runs from the checks
    // to the sending, or to the stop, before it comes back to the test. The values are copied out
    // because the confirmation belongs to the caller and need not outlive the call.
    std::int32_t runConfirmation(CTransferRealMoneyConfirmationDialog& confirmation) override
    {
        ++confirmations;
        confirmedRecipient = confirmation.recipient();
        confirmedAmount = confirmation.amount();
        confirmedNotes = confirmation.notes();
        return answer;
    }
    // 1 confirms the transfer, 0 declines it and nothing is sent.
    std::int32_t answer = 1;
    // Stays 0 when a check has stopped the transfer before the question.
    int confirmations = 0;
    Poker::CPlayerInfoLight confirmedRecipient;
    std::int64_t confirmedAmount = 0;
    CStringUtf8 confirmedNotes;
};

// Gives null for a window that is no longer valid, so code that uses the result directly has to
// know that the window is still open.
QWidget* widgetOf(Poker::scl::IWindow& window)
{
    return window.isValid() ? qobject_cast<QWidget*>(window.object()) : nullptr;
}

// A click as the player makes it, posted: it runs when the event loop gets to it.
void postClick(QWidget* widget)
{
    // A fatal assertion leaves only this helper; the calling test runs on with the failure
    // recorded.
    ASSERT_NE(widget, nullptr);
    const QPoint centre = widget->rect().center();
    // The event queue takes ownership of the posted events, so they are not deleted here. Because
    // nothing runs yet, several clicks can be lined up before the first one is handled.
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, centre, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    // The list of held buttons is empty on the release, since the button is already up by then.
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, centre, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// A logged-in client over a scripted room. SetUp() builds the manager, skin, strings and
// currencies; a test then calls connect(), which scripts the room and waits for the login and the
// balance, and after that open(), which shows a dialog over that state. The order matters because
// the dialog reads the balance and the configuration from the model when it opens.
class TransferRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal failure in the base class only ends the base SetUp(), so it has to be asked for
        // here before building on it.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        // This setting is shared by the whole process; TearDown() puts back the value saved in
        // simpleSocket.
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((kContent + "/skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The string table is shared by the whole process, so it is filled under its lock. The
            // braces end the lock before the rest of the setup runs.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((kContent + "/strings.txt").c_str()));
        }
        manager->notificationPump()->release();
        // The formatter keeps a global pointer to this test's model, which is why TearDown()
        // clears it before the manager goes.
        Poker::utils::setFormatterModel(&model());
        // Both currencies are there before a dialog opens, because amounts are read and shown with
        // the decimals of their currency.
        model().currencies().updateCurrency(currency(1, 'R'));
        model().currencies().updateCurrency(currency(2, 'P'));
        // The server for the bonus query. It answers 0, meaning no warning, unless a test queues
        // another answer.
        https = std::make_unique<HttpServer>(HttpAnswer::respond(200, "0"),
                                             zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    }
    void TearDown() override
    {
        // Taken down from the user inwards: the dialog holds pointers to the model and the pump,
        // so it goes before the manager that owns them.
        dialog.reset();
        // Runs the deletions that closing the dialog has put off, while the manager is still
        // alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::utils::setFormatterModel(nullptr);
        Poker::gui::setAvatarStore(nullptr);
        // By now the formatter and the avatar store point to nothing, so no global pointer is left
        // to the model or to a store that was local to a test.
        manager.reset();
        // The room's rules read the script: the room stops answering before it goes (a balance
        // asked just before the client went was answered on the room's thread after it).
        room.stopReading("lobby");
        script.reset();
        https.reset();
        // A second round, for objects that were handed to deferred deletion while the manager and
        // the servers went down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Process-wide settings are put back so that the next test does not inherit them.
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    // Dereferences the manager, so it can be used only between SetUp() and the reset in
    // TearDown().
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // The room with the player's real money; the nickname search answers `found`, the transfer
    // `transferResult` (none: never answered).
    void connect(std::int64_t realMoney, std::vector<Poker::CPlayerInfoLight> found, int transferResult = 0,
                 const std::string& bonusUrl = std::string(), const std::string& transferText = std::string())
    {
        // GetBalance repeats the opening balance until a test changes this. A test has to do so
        // after connect(), which would overwrite an earlier value.
        balanceAfter = realMoney;
        RoomScriptOptions options;
        // In the smallest unit of each currency: 150000 of 'R' is $1500, while the play money is a
        // million whole chips.
        options.balances = {{'R', realMoney}, {'P', 1000000}};
        if (!bonusUrl.empty())
            options.pageOptions = {{"FirstDepositBonusURL", bonusUrl}};
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        // The list is captured by value because the rule goes on answering after this call has
        // returned. It is sent whatever the pattern was, so the pattern has to be checked in the
        // recorded request.
        room.addRule(RoomRule::on("GetPlayersByPartOfNick").withReplies([found](const RoomMessage& request) {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            out.push_back(playersList(request.id, found));
            return out;
        }));
        // Zero is success, a positive number a refusal, and a negative one leaves the request
        // without an answer, so that only a time-out can end it.
        if (transferResult >= 0)
            room.addRule(RoomRule::on("RequestMoneyTransferToPlayer").withResult({transferResult, -1, transferText}));
        else
            room.addRule(RoomRule::on("RequestMoneyTransferToPlayer").never());
        // The balance after a transfer: what the test set in `balanceAfter`.
        room.addRule(RoomRule::on("GetBalance").withReplies([this](const RoomMessage& request) {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            // Starts from the details the script already has for this player, so that nothing but
            // the real-money balance differs.
            auto details = script->userDetails();
            using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;
            auto& cash = details->holderAs<CashList>("cashInfoList");
            // Changes the entries in place; this has to happen before the details are moved into
            // the answer below.
            for (std::size_t i = 0; i < cash.count(); ++i)
                if (cash.at(i).m_mt == 'R')
                    cash.at(i).m_ma = balanceAfter;
            // The details go ahead of the Result, so the new balance has arrived by the time the
            // client sees its request finished.
            out.push_back(std::move(details));
            auto result = GameRoom::create("Result");
            result->uintHolder("srcMsgId").setValue(request.id);
            out.push_back(std::move(result));
            return out;
        }));
        // All the rules are in place before the client connects, because it starts asking as soon
        // as the connection stands.
        script->installLogin();
        script->installLobbyLists();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // The login waits for the configuration, and the balance is waited for after the login.
        // Each step needs the one before it, and a failure prints the room's last messages.
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
        // A dialog takes its opening amount from this balance, so the test must not go on before
        // it has arrived.
        ASSERT_TRUE(spinUntil([&] { return model().playerState().getBalance('R') == realMoney; }, 5000));
    }

    template <class D = AnsweredTransferDialog>
    D& open()
    {
        // The type can be chosen: the default answers the confirmation by itself, while
        // CTransferRealMoneyDialog itself shows the real one.
        auto* made = new D(&model(), manager->notificationPump());
        // Destroys a dialog left from an earlier call, so references to that one must no longer be
        // used.
        dialog.reset(made);
        // The unique_ptr owns the dialog. If it deleted itself on closing, it would be deleted
        // twice, and a test could not ask it anything after it had closed.
        made->setAutoDelete(false);
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return *made;
    }

    std::vector<RoomMessage> received(const std::string& type) const
    {
        // Returns copies in the order of arrival, so front() is the first message of that type and
        // back() the latest. The list is new on each call; a message needed for longer has to be
        // copied out of it.
        std::vector<RoomMessage> found;
        for (const RoomMessage& m : room.messages())
            if (m.typeName == type)
                found.push_back(m);
        return found;
    }

    static void typeInto(Poker::scl::CWidgetEdit& edit, const char* text)
    {
        // Empties the field and then inserts one character at a time, so the dialog sees a text
        // change for each, as with a player's typing. A plain setText() would make a single change
        // and skip the short beginnings.
        QLineEdit* line = edit.lineEdit();
        ASSERT_NE(line, nullptr);
        line->setFocus();
        line->selectAll();
        line->del();
        for (const QChar c : QString::fromUtf8(text))
            line->insert(QString(c));
    }

    // Declared first and therefore destroyed last, after the members that work with it.
    GameRoom room{{RoomScript::lobbyServer()}};
    HttpServer http;
    std::unique_ptr<HttpServer> https;
    std::unique_ptr<RoomScript> script;
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    // Holds either the transfer dialog or the confirmation, so a test has one of them through this
    // pointer at a time.
    std::unique_ptr<Poker::gui::IPokerDialog> dialog;
    // Real money in hundredths, read by the GetBalance rule each time it answers.
    std::int64_t balanceAfter = 0;
    // Read when the fixture is constructed, which is before SetUp() changes the setting.
    bool simpleSocket = config()->enableSimpleSocket();
};

TEST_F(TransferRoomTest, TheAmountOpensAtOneHundredOrAtTheSmallerBalance)
{
    // A balance below, above and exactly at the limit of 10000 hundredths: 4000 opens at 40, the
    // other two at 100.
    const std::pair<std::int64_t, std::string> cases[] = {{4000, "40"}, {25000, "100"}, {10000, "100"}};
    connect(cases[0].first, {});
    for (const auto& [balance, shown] : cases)
    {
        // Set straight in the model, without asking the room, and before open() because the
        // opening amount is worked out from it.
        model().playerState().setBalance('R', balance);
        auto& d = open();
        EXPECT_EQ(str(d.amountEdit().text()), shown) << balance;
        // The amount in minor units must agree with the shown text: the smaller of the balance and
        // 10000.
        EXPECT_EQ(d.amountMinorUnits(), std::min<std::int64_t>(balance, 10000));
        // The comment shows the balance, the title the skin's caption.
        EXPECT_NE(str(d.commentLabel().text()).find("$"), std::string::npos) << str(d.commentLabel().text());
        EXPECT_EQ(widgetOf(d)->windowTitle().toStdString(), "Transfer money");
        dialog.reset();
    }
}

TEST_F(TransferRoomTest, SearchesStartAtTheThirdCharacterAndFillTheCompleter)
{
    // The second nickname differs in case, so the completer's list shows that the room's spelling
    // is kept.
    connect(150000, {player(7, 1234, "bob"), player(8, 0, "Bobby")});
    auto& d = open();
    typeInto(d.nickEdit(), "bo");
    // Gives a wrong search time to reach the room; checked at once, the empty list would prove
    // nothing.
    spinFor(200);
    EXPECT_TRUE(received("GetPlayersByPartOfNick").empty());
    typeInto(d.nickEdit(), "bob");
    ASSERT_TRUE(spinUntil([&] { return d.players().size() == 2; })) << room.lastMessagesText();
    const auto searches = received("GetPlayersByPartOfNick");
    // The typed text is cleared and typed again: every change of three characters or more asks.
    ASSERT_FALSE(searches.empty());
    // The latest search carries the whole text, not one of its beginnings.
    EXPECT_EQ(searches.back().field("pattern"), "bob");
    // The completer offers the names in the order in which the room sent them.
    EXPECT_EQ(d.nickEdit().nickNames().stringList(), (QStringList{"bob", "Bobby"}));
    EXPECT_EQ(d.nickEdit().completer().caseSensitivity(), Qt::CaseInsensitive);
    // A text the completer holds exactly asks nothing; another one asks again.
    const std::size_t before = received("GetPlayersByPartOfNick").size();
    d.nickEdit().lineEdit()->setText("Bobby");
    spinFor(200);
    EXPECT_EQ(received("GetPlayersByPartOfNick").size(), before);
    // Bobb is only the beginning of a listed name, not a whole one, so exactly one more search
    // follows.
    d.nickEdit().lineEdit()->setText("Bobb");
    ASSERT_TRUE(spinUntil([&] { return received("GetPlayersByPartOfNick").size() == before + 1; }));
    EXPECT_EQ(received("GetPlayersByPartOfNick").back().field("pattern"), "Bobb");
}

TEST_F(TransferRoomTest, ChecksRefuseInOrderWithTheirTexts)
{
    connect(150000, {});
    struct Case
    {
        const char* amount;
        const char* nick;
        std::vector<std::string> boxes;  // empty: passes to the confirmation
    };
    const std::string negative = "Please enter an amount greater than zero.";
    // The invalid-value box repeats the amount it refuses.
    const auto invalid = [](const char* amount) {
        // Built from the string table like the dialog's own text, so a change of wording there
        // does not break the rows.
        return str(CStringBundle::globalTextWithArg("error-message.dialog-data.incorrect-value-named", amount));
    };
    const std::string large = "The amount is larger than your balance of " +
                              str(Poker::utils::formatAmountInCurrentCurrency(150000, 'R', true, true, false)) + ".";
    const std::string noNick = str(CStringBundle::getGlobalText("error-message.player-search.no-nick"));
    // With a balance of 150000 hundredths, 1500 passes because the whole balance may be sent, and
    // 1500.01 is one hundredth too much. A text that gives no amount raises two boxes: the
    // invalid-value warning and then the refusal of an amount that is not above zero.
    const Case cases[] = {
        {"0.29", "bob", {}},
        {"12.34", "bob", {}},
        {"1500", "bob", {}},
        {"1500.01", "bob", {large}},
        {"0", "bob", {negative}},
        {"-1", "bob", {negative}},
        {"abc", "bob", {invalid("abc"), negative}},
        {"inf", "bob", {invalid("inf"), negative}},
        {"nan", "bob", {invalid("nan"), negative}},
        {"92233720368547758.08", "bob", {invalid("92233720368547758.08"), negative}},
        {"12", "", {noNick}},
        {"12", "ALIce", {"You cannot transfer money to yourself."}},
        // The amount is checked before the nickname.
        {"0", "", {negative}},
    };
    for (const Case& c : cases)
    {
        auto& d = open();
        // Declines the confirmation, so that the rows that pass the checks stop there and send
        // nothing.
        d.answer = 0;
        Boxes boxes;
        d.amountEdit().setText(c.amount);
        d.nickEdit().setText(c.nick);
        // Called directly, not posted, so the checks and any blocking box run inside this call.
        d.onClick(&d.okButton());
        // The result is not asserted: a missing box shows in the comparison below, with its row.
        // With no box expected the wait ends at once.
        spinUntil([&] { return boxes.seen.size() >= c.boxes.size(); }, 2000);
        // Leaves time for a box too many to show up.
        spinFor(50);
        // The framework's warning does not block: it may show before or after the other box.
        std::vector<std::string> seen = boxes.seen;
        std::vector<std::string> expected = c.boxes;
        std::sort(seen.begin(), seen.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected) << c.amount << " " << c.nick;
        // A row reaches the confirmation exactly when it expects no box.
        EXPECT_EQ(d.confirmations, c.boxes.empty() ? 1 : 0) << c.amount << " " << c.nick;
        dialog.reset();
    }
    // Checked after all the rows: neither a refused check nor a declined confirmation has sent
    // anything.
    EXPECT_TRUE(received("RequestMoneyTransferToPlayer").empty());
}

TEST_F(TransferRoomTest, TheConfirmedTransferIsWhatIsSentAndSuccessClosesTheDialog)
{
    connect(150000, {player(7, 1234, "bob")}, 0);
    // What is left after the transfer: 150000 less 1234. It is set after connect(), which resets
    // it.
    balanceAfter = 148766;
    auto& d = open();
    Boxes boxes;
    typeInto(d.nickEdit(), "bob");
    ASSERT_TRUE(spinUntil([&] { return d.players().size() == 1; }));
    // Typed in another case than the search found: sent as typed, id and avatar 0.
    d.nickEdit().setText("Bob");
    d.amountEdit().setText("12.34");
    // Set as plain text, so the angle brackets are part of the note and must arrive unchanged, not
    // as bold type.
    d.notesEdit().browser()->setPlainText("for <b>lunch</b>");
    d.onClick(&d.okButton());
    ASSERT_EQ(d.confirmations, 1);
    EXPECT_EQ(d.confirmedAmount, 1234);
    EXPECT_EQ(str(d.confirmedRecipient.m_nick), "Bob");
    EXPECT_EQ(d.confirmedRecipient.m_id, 0u);
    EXPECT_EQ(d.confirmedRecipient.m_avatar, 0u);
    // OK is disabled from the sending until the answer, which keeps a second click from sending
    // the money twice.
    EXPECT_FALSE(d.okButton().isEnabled());
    ASSERT_TRUE(spinUntil([&] { return !received("RequestMoneyTransferToPlayer").empty(); }));
    const RoomMessage sent = received("RequestMoneyTransferToPlayer").front();
    EXPECT_EQ(sent.field("playerNick"), "Bob");
    EXPECT_EQ(sent.field("playerCity"), "");
    // Compared with what the confirmation was shown, so the player agrees to the very amount that
    // is sent.
    EXPECT_EQ(sent.field("amount"), std::to_string(d.confirmedAmount));
    // The money type travels as a number: std::to_string turns the character into its code, 82.
    EXPECT_EQ(sent.field("moneyType"), std::to_string('R'));
    EXPECT_EQ(sent.field("notes"), "for <b>lunch</b>");
    // After a success the dialog's side asks the room for the new balance instead of subtracting
    // the amount itself.
    ASSERT_TRUE(spinUntil([&] { return !received("GetBalance").empty(); }));
    // Validity is asked first, because widgetOf() gives null once the window is gone.
    ASSERT_TRUE(spinUntil([&] { return !d.isValid() || !widgetOf(d)->isVisible(); })) << "the dialog stays open";
    EXPECT_EQ(boxes.seen, (std::vector<std::string>{"The money has been transferred."}));
    EXPECT_TRUE(spinUntil([&] { return model().playerState().getBalance('R') == 148766; }));
}

TEST_F(TransferRoomTest, ARefusalLeavesTheDialogOpenWithOkEnabled)
{
    // A refusal without a text: the dialog has nothing to show, so no box is expected.
    connect(150000, {}, 5);
    auto& d = open();
    Boxes boxes;
    d.nickEdit().setText("bob");
    d.amountEdit().setText("10");
    d.onClick(&d.okButton());
    ASSERT_TRUE(spinUntil([&] { return !received("RequestMoneyTransferToPlayer").empty(); }));
    ASSERT_TRUE(spinUntil([&] { return !d.transferPending(); }));
    // Time for an unwanted box to appear or for the dialog to close before both are ruled out.
    spinFor(200);
    EXPECT_TRUE(d.okButton().isEnabled());
    EXPECT_TRUE(d.isValid());
    EXPECT_TRUE(widgetOf(d)->isVisible());
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(TransferRoomTest, ARefusalShowsTheRoomsAnswerAndLeavesTheDialogOpenWithOkEnabled)
{
    // The room refuses with a failure and its reason: the player reads the reason.
    connect(150000, {}, 1, std::string(), "There is no player with the nickname Cleo.");
    auto& d = open();
    Boxes boxes;
    d.nickEdit().setText("Cleo");
    d.amountEdit().setText("10");
    d.onClick(&d.okButton());
    ASSERT_TRUE(spinUntil([&] { return !received("RequestMoneyTransferToPlayer").empty(); }));
    ASSERT_TRUE(spinUntil([&] { return !d.transferPending(); }));
    ASSERT_TRUE(spinUntil([&] { return !boxes.seen.empty(); }, 2000)) << "the refusal says nothing";
    spinFor(100);
    // The room's text is shown word for word, and only once.
    EXPECT_EQ(boxes.seen, (std::vector<std::string>{"There is no player with the nickname Cleo."}));
    EXPECT_TRUE(d.okButton().isEnabled());
    EXPECT_TRUE(d.isValid());
    EXPECT_TRUE(widgetOf(d)->isVisible());
    // The player is still logged in: a refusal is no answer about the session.
    EXPECT_TRUE(model().loginState().isLoggedIn());
}

// As the player met it at the developers' local room: a transfer to a name that is no player's.
TEST_F(TransferRoomTest, AtTheLocalRoomATransferToNoPlayerShowsTheRoomsAnswer)
{
    // Uses the developers' room with its own answers in place of connect() and its script, so the
    // refusal is one that room works out itself.
    zad::localroom::LocalRoomOptions options;
    options.tls = false;
    options.lobbyBanners = false;
    options.cashTablesDeal = false;
    zad::localroom::CLocalRoom local(options);
    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", local.lobbyPort()));
    model().login(CStringUtf8("alice"), CStringUtf8("pa55word"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 20000));
    // The transfer below is 10, which is 1000 hundredths; with a larger balance the dialog's own
    // check lets it through to the room.
    ASSERT_TRUE(spinUntil([&] { return model().playerState().getBalance('R') > 1000; }, 20000));
    auto& d = open();
    Boxes boxes;
    // Pictures are kept only when this variable names a directory; otherwise the test writes none.
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        boxes.keepAs = QString::fromUtf8(keep) + "/transfer_refused_box_local_room.png";
    d.nickEdit().setText("Cleo");
    d.amountEdit().setText("10");
    d.onClick(&d.okButton());
    ASSERT_EQ(d.confirmations, 1);
    // The pending state has to be seen first, or the wait for its end could succeed before the
    // request had even begun.
    ASSERT_TRUE(spinUntil([&] { return d.transferPending(); }, 1000));
    ASSERT_TRUE(spinUntil([&] { return !d.transferPending(); }, 20000));
    ASSERT_TRUE(spinUntil([&] { return !boxes.seen.empty(); }, 3000)) << "the refusal says nothing";
    spinFor(100);
    EXPECT_EQ(boxes.seen, (std::vector<std::string>{"There is no player with the nickname Cleo."}));
    EXPECT_TRUE(d.okButton().isEnabled());
    EXPECT_TRUE(widgetOf(d)->isVisible());
    EXPECT_TRUE(model().loginState().isLoggedIn());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        widgetOf(d)->grab().save(QString::fromUtf8(keep) + "/transfer_refused_local_room.png");
    // Closes the dialog while the local room, a variable of this test, still exists.
    dialog.reset();
}

TEST_F(TransferRoomTest, ATimeOutKeepsOkDisabledUntilAFreshBalanceCheckedTheAmount)
{
    // The negative result leaves the transfer unanswered.
    connect(150000, {}, -1);
    // What the client asks by itself after the login is answered first.
    spinFor(300);
    // Starts at the present time, so nothing jumps when the test's clock takes over; from here
    // time moves only when the test moves it.
    zad::test::ManualClock clock(zad::base::clock::monotonicMs(), zad::base::clock::utcNowSeconds());
    auto& d = open();
    Boxes boxes;
    d.nickEdit().setText("bob");
    d.amountEdit().setText("1000");
    d.onClick(&d.okButton());
    ASSERT_TRUE(spinUntil([&] { return !received("RequestMoneyTransferToPlayer").empty(); }))
        << d.confirmations << " " << d.transferPending() << " " << (boxes.seen.empty() ? "" : boxes.seen[0]);
    EXPECT_FALSE(d.okButton().isEnabled());
    // Half of the 100000 just requested. It is in place before the time-out, because the dialog
    // asks for the balance right after it.
    balanceAfter = 50000;
    // Counted before the time-out, so that only a balance asked for afterwards ends the wait
    // below.
    const std::size_t balances = received("GetBalance").size();
    // The room never answers: the data model's time-out answers for it. The wall clock stays,
    // so the lobby does not count as silent.
    clock.setMonotonicMs(clock.monotonicMs() + 80000);
    ASSERT_TRUE(spinUntil([&] { return !d.transferPending(); }, 5000)) << room.lastMessagesText();
    // The request is over but its outcome is unknown, so OK stays disabled for a second phase,
    // until the balance tells how much is left to send.
    EXPECT_TRUE(d.awaitingBalance());
    EXPECT_FALSE(d.okButton().isEnabled());
    ASSERT_TRUE(spinUntil([&] { return received("GetBalance").size() > balances; }, 5000)) << room.lastMessagesText();
    ASSERT_TRUE(spinUntil([&] { return !d.awaitingBalance(); }, 5000));
    EXPECT_TRUE(d.okButton().isEnabled());
    // The money had moved: the amount is lowered to what is left.
    EXPECT_EQ(d.amountMinorUnits(), 50000);
    EXPECT_EQ(str(d.amountEdit().text()), "500");
    // The lowered amount can be sent at once, and the second request carries 50000 and not the
    // 100000 of the first.
    d.onClick(&d.okButton());
    ASSERT_TRUE(spinUntil([&] { return received("RequestMoneyTransferToPlayer").size() == 2; }));
    EXPECT_EQ(received("RequestMoneyTransferToPlayer").back().field("amount"), "50000");
}

TEST_F(TransferRoomTest, TwoQueuedClicksOnEitherOkSendOneRequest)
{
    // A refusal without a text leaves the dialog open and shows no box, so a surplus click would
    // still find an OK button to press.
    connect(150000, {}, 5);
    // The real dialog, since the confirmation has to run with its own buttons and its own event
    // loop.
    auto& d = open<CTransferRealMoneyDialog>();
    Boxes boxes;
    d.nickEdit().setText("bob");
    d.amountEdit().setText("10");
    // The confirmation: its OK clicked twice as soon as it shows.
    int confirmations = 0;
    // Fires inside the confirmation's event loop too, which is the only place from which its
    // buttons can be clicked while the transfer dialog waits.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            // The cast gives null for widgets that are not this confirmation, among them the
            // transfer dialog itself.
            auto* form = dynamic_cast<CTransferRealMoneyConfirmationDialog*>(Poker::scl::IWindow::fromObject(widget));
            if (form == nullptr || !widget->isVisible() || widget->property("clicked").toBool())
                continue;
            // Each confirmation is clicked in one tick only, and the counter counts windows, not
            // ticks.
            widget->setProperty("clicked", true);
            ++confirmations;
            // The transfer dialog's OK again while the question is open: nothing.
            postClick(widgetOf(d.okButton()));
            postClick(widgetOf(form->okButton()));
            postClick(widgetOf(form->okButton()));
        }
    });
    watch.start(10);
    // Both clicks are queued before the event loop runs, so the second is already waiting when the
    // first is handled.
    postClick(widgetOf(d.okButton()));
    postClick(widgetOf(d.okButton()));
    ASSERT_TRUE(spinUntil([&] { return !received("RequestMoneyTransferToPlayer").empty(); }));
    ASSERT_TRUE(spinUntil([&] { return !d.transferPending(); }));
    // Time for a second confirmation or a second request to appear before both are counted.
    spinFor(300);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(received("RequestMoneyTransferToPlayer").size(), 1u);
}

struct CommentCase
{
    // The three fee settings are kept as they are written into the configuration. The part is a
    // fraction, so 0.025 is 2.5%, and the limit counts hundredths, so 500 is $5.
    bool feeOn;
    const char* part;
    const char* limit;
    const char* expected;
};

TEST_F(TransferRoomTest, TheCommentShowsTheFeeAndItsLimitOnlyWhenTheRoomTakesOne)
{
    connect(150000, {});
    // The fee is mentioned only when it is switched on and its part is above zero; a limit of 0
    // means that none is named.
    const CommentCase cases[] = {
        {false, "0.025", "0", "Your balance: $1500"},
        {true, "0", "500", "Your balance: $1500"},
        {true, "0.025", "0", "Your balance: $1500. A fee of 2.5% of the amount is charged."},
        {true, "0.025", "500", "Your balance: $1500. A fee of 2.5% of the amount is charged, at most $5."},
    };
    for (const CommentCase& c : cases)
    {
        zad::base::xml::CXmlDocument doc;
        doc.parse(CStringUtf8((std::string("<mini-config><property-bool name='P2PTransferFeeEnabled' value='") +
                               (c.feeOn ? "true" : "false") +
                               "'/><property-float name='P2PTransferFeePart' value='" + c.part +
                               "'/><property-uint name='P2PTransferFeeMaxFunds' value='" + c.limit +
                               "'/><custom-options/><rate-table/></mini-config>")
                                  .c_str()));
        // Loaded into the model before open(), so the new dialog builds its comment from this
        // row's settings.
        model().miniConfig().load(doc.root());
        auto& d = open();
        EXPECT_EQ(str(d.commentText()), c.expected) << c.feeOn << " " << c.part << " " << c.limit;
        dialog.reset();
    }
}

// ---- The confirmation ----

class ConfirmationTest : public TransferRoomTest
{
protected:
    // Opens the confirmation by itself, without a transfer dialog behind it, always for 1234
    // hundredths and the same note. It shares the dialog pointer with open(), so it too destroys
    // the one before.
    CTransferRealMoneyConfirmationDialog& confirm(const Poker::CPlayerInfoLight& recipient)
    {
        auto* made = new CTransferRealMoneyConfirmationDialog(&model(), manager->notificationPump(), recipient, 1234,
                                                              CStringUtf8("note"));
        dialog.reset(made);
        made->setAutoDelete(false);
        made->createTopLevel(nullptr);
        made->showWindow(true);
        return *made;
    }
    static bool shown(Poker::scl::IWindow* window)
    {
        // A null window counts as not shown, so the result of label() can be passed in unchecked.
        QWidget* widget = window != nullptr ? widgetOf(*window) : nullptr;
        return widget != nullptr && widget->isVisible();
    }
};

struct BonusCase
{
    // Only the status and the body are used; the test makes a delayed answer out of them.
    HttpAnswer answer;
    bool okEnabled;
    bool warning;
};

TEST_F(ConfirmationTest, TheBonusQueryHoldsOkUntilItsAnswerAndOnlyOneShowsTheWarning)
{
    // The warning needs status 200 and a body of exactly 1, so even a trailing space prevents it.
    // A failed query leaves OK disabled although its body says 1, while an empty body counts as no
    // bonus.
    const BonusCase cases[] = {
        {HttpAnswer::respond(200, "1"), true, true},
        {HttpAnswer::respond(200, "0"), true, false},
        {HttpAnswer::respond(200, ""), true, false},
        {HttpAnswer::respond(200, "1 "), true, false},
        {HttpAnswer::respond(500, "1"), false, false},
    };
    connect(150000, {}, 0, https->url("/bonus"));
    for (const BonusCase& c : cases)
    {
        // The server keeps the requests of the earlier rows, so each row counts from here.
        const std::size_t before = https->requests("/bonus").size();
        // Queued before the dialog opens, because opening starts the query. The answer is held
        // until releaseLate(), which leaves time to look at the pending state.
        https->queueAnswer("/bonus", HttpAnswer::late(c.answer.status, c.answer.body));
        auto& d = confirm(player(7, 0, "bob"));
        EXPECT_TRUE(d.bonusQueryPending());
        EXPECT_FALSE(d.okButton().isEnabled());
        EXPECT_FALSE(shown(d.label("/lbl-first-deposit-bonus-warning")));
        // The answer is released only after the request has arrived, so that there is one waiting
        // for it.
        ASSERT_TRUE(spinUntil([&] { return https->requests("/bonus").size() >= before + 1; }, 5000));
        https->releaseLate("/bonus");
        ASSERT_TRUE(spinUntil([&] { return !d.bonusQueryPending(); }, 5000));
        EXPECT_EQ(d.okButton().isEnabled(), c.okEnabled) << c.answer.body << " " << c.answer.status;
        EXPECT_EQ(shown(d.label("/lbl-first-deposit-bonus-warning")), c.warning) << c.answer.body;
        EXPECT_EQ(shown(dynamic_cast<Poker::scl::IWindow*>(&d.bonusLink())), c.warning) << c.answer.body;
        // The start parameters go with the query: the player's id among them.
        EXPECT_NE(https->requests("/bonus").back().target.find("1001"), std::string::npos)
            << https->requests("/bonus").back().target;
        dialog.reset();
    }
}

TEST_F(ConfirmationTest, WithoutTheServiceOkIsEnabledAtOnceAndClosingCancelsAPendingQuery)
{
    // No address for the bonus service is set, so there is nothing to wait for.
    connect(150000, {});
    {
        auto& d = confirm(player(7, 0, "bob"));
        EXPECT_TRUE(d.okButton().isEnabled());
        EXPECT_FALSE(d.bonusQueryPending());
        // The 1234 hundredths that confirm() passes in, shown with the two decimals of the
        // currency.
        EXPECT_EQ(str(d.label("/lbl-amount")->text()), "$12.34");
        EXPECT_EQ(str(d.playerInfoText()), "bob");
        dialog.reset();
    }
}

TEST_F(ConfirmationTest, ClosingWhileTheBonusQueryRunsCancelsIt)
{
    connect(150000, {}, 0, https->url("/bonus"));
    https->queueAnswer("/bonus", HttpAnswer::late(200, "1"));
    auto& d = confirm(player(7, 0, "bob"));
    // The request has reached the server, so the query is truly under way when the dialog closes.
    ASSERT_TRUE(spinUntil([&] { return https->requests("/bonus").size() >= 1; }, 5000));
    EXPECT_TRUE(d.bonusQueryPending());
    d.close(0);
    // Closing ends the query at once, without waiting for the server.
    EXPECT_FALSE(d.bonusQueryPending());
    // No busy cursor may stay behind for the whole application once the dialog has closed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dialog.reset();
    // The answer comes only after the dialog is destroyed; the wait below gives it time to do harm
    // if something still listened for it.
    https->releaseLate("/bonus");
    spinFor(300);
}

TEST_F(ConfirmationTest, TheRecipientsPictureComesFromItsFileOrTheSkinAndReloadsWhenDownloaded)
{
    connect(150000, {player(77, 1234, "bob")});
    QTemporaryDir avatars;
    // Maps the avatar paths into a temporary directory, so the test neither reads nor writes the
    // player's own pictures.
    struct Store : Poker::gui::IAvatarStore
    {
        QString base;
        CStringUtf8 createDirectoryPath(const CStringUtf8& relative, bool) override
        {
            const QString path = base + "/" + QString::fromUtf8(relative.c_str());
            // Creates the directory that will hold the file, but not the file itself.
            QDir().mkpath(QFileInfo(path).path());
            return CStringUtf8(path.toUtf8().constData());
        }
    } store;
    store.base = avatars.path();
    // The global pointer refers to a local variable; the dialog is destroyed at the end of the
    // test and TearDown() clears the pointer.
    Poker::gui::setAvatarStore(&store);
    const QString file = avatars.path() + "/234/1234.png";

    // No file: the skin's default picture, and the download asked for.
    auto& d = confirm(player(0, 1234, "bob"));
    // An empty file name together with a picture that is not null means that the skin's default
    // picture is shown.
    EXPECT_TRUE(d.avatarFile().empty());
    EXPECT_FALSE(d.avatarPicture().isNull());
    // The id was 0: the nickname search fills it in.
    ASSERT_TRUE(spinUntil([&] { return d.recipient().m_id == 77; })) << room.lastMessagesText();
    EXPECT_EQ(received("GetPlayersByPartOfNick").back().field("pattern"), "bob");

    // The downloader's file arrives: notification 59 shows it.
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The test does not create the 234 directory itself: the save succeeds because the dialog has
    // already asked the store for the path, which creates it.
    ASSERT_TRUE(picture.save(file));
    // Handed straight to the dialog, as the notification pump would, with the avatar's number as
    // its value.
    d.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTAvatarLoaded, 1234u));
    EXPECT_EQ(str(d.avatarFile()), file.toStdString());
    // A red pixel proves that the file was read and has replaced the default picture, not just
    // that its name was noted.
    EXPECT_EQ(d.avatarPicture().pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    // Another avatar's news changes nothing.
    d.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTAvatarLoaded, 999u));
    EXPECT_EQ(str(d.avatarFile()), file.toStdString());
    dialog.reset();
}

}  // namespace

namespace
{

TEST_F(TransferRoomTest, TheCashiersCommandOpensTheTransferOnlyForAVerifiedAccount)
{
    connect(150000, {});
    // The window from which the command is given. It is a transfer dialog too, so the search below
    // has to leave it out.
    auto& owner = open();
    for (const bool verified : {false, true})
    {
        // Changes a copy and sets it back whole, so the other account data stays as the login left
        // it.
        Poker::cdm::CUserAccountInfo account = model().playerState().getAccountInfo();
        account.verified = verified;
        model().playerState().setAccountInfo(account);
        Boxes boxes;
        bool opened = false;
        QTimer watch;
        // The call below returns only when its dialog is closed, so this timer has to find and
        // close it from inside that dialog's event loop.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                auto* form = dynamic_cast<CTransferRealMoneyDialog*>(Poker::scl::IWindow::fromObject(widget));
                if (form != nullptr && form != &owner && widget->isVisible())
                {
                    opened = true;
                    form->close(0);
                }
            }
        });
        watch.start(10);
        Poker::forms::runTransferRealMoneyDialog(&owner, &model(), manager->notificationPump());
        EXPECT_EQ(opened, verified);
        // Either the dialog or one refusal box appears, never both.
        EXPECT_EQ(boxes.seen.size(), verified ? 0u : 1u);
        // Guards the access to the first text, since the failed expectation above does not stop
        // the test.
        if (!verified && !boxes.seen.empty())
        {
            EXPECT_EQ(boxes.seen[0], str(CStringBundle::getGlobalText("error-message.transfer.player-not-verified")));
        }
    }
}

}  // namespace

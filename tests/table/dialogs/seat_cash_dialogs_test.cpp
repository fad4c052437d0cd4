// The seat return-cash and buy-in dialogs on the client test skin, driven directly as a table
// window would: the amounts and states they show, the accept checks, the settings section, the
// timers on a manual clock and the pictures at the skin's positions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_options_holder.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/date_time.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/player_state.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "scl/hyper_link_impl.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "scl/widget_track_bar.h"
#include "table/dialogs/seat_cash_dialog.h"
#include "table/dialogs/seat_cash_host.h"
#include "table/dialogs/seat_return_cash_dialog.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_seat_cash_dialogs_test
{

namespace
{

using Poker::forms::CSeatCashDialog;
using Poker::forms::CSeatCashRange;
using Poker::forms::CSeatReturnCashDialog;
using Poker::forms::SeatCashMode;
using zad::base::CStringUtf8;

// SetUp gives this id to the model's player, and seatOwnCash and playHand put the same id on a
// seat, so the dialogs can recognise the own player. All three have to agree.
constexpr std::uint32_t kOwnId = 4242;
constexpr std::uint32_t kTable = 31;

// Copies by pointer and size into a std::string, so that the assertions compare text by value and
// a failure prints it readably.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Runs the event loop on the test's own thread until the condition holds, since closes, timers and
// message boxes arrive as events. The condition is asked first, so one that already holds returns
// true without handling an event. After the limit it returns false, which some tests want: a wait
// that must run out shows that nothing happened.
bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        // Each round handles events for about 10 ms at most, so the condition and the time limit
        // are looked at again even while events keep coming.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Counts the top-level windows whose form is a T. Hidden ones count as well, because visibility is
// not asked. A widget without a form gives a null pointer, which dynamic_cast passes on as null,
// so it adds nothing. The tests take a count of 0 as the end of a dialog.
template <typename T>
int liveForms()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)) != nullptr ? 1 : 0;
    return count;
}

// Returns the first visible message box, or null. The visibility check matters when a test waits
// for a second box: one that was closed but not yet destroyed must not be taken for the new one.
QMessageBox* shownMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

// Gives null for a null form and for one whose object is not a widget. The tests use the result
// directly, so they check first that the dialog opened.
QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// Gives the pixel as upper-case "#RRGGBB" without its alpha, so expected colours have to be
// written in capitals.
std::string colorAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)).name(QColor::HexRgb).toUpper().toStdString();
}

// What the money edit shows: its text, or while it has the focus its placeholder.
std::string shownAmount(Poker::scl::CWidgetEdit* edit)
{
    const CStringUtf8 text = edit->text();
    return str(text.empty() ? edit->placeholderText() : text);
}

// Writes the picture only when ZAD_DIALOG_PICTURES names a folder. The result of the save is
// dropped, so a folder that does not exist cannot fail a test.
void saveIfAsked(const QImage& image, const char* name)
{
    if (const char* folder = std::getenv("ZAD_DIALOG_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/" + name);
}

// Stands for the table window as the dialogs' holder: it hears each close with its result.
class RecordingHolder : public Poker::gui::CPokerDialogsHolder
{
public:
    // Records first and hands on to the base class last, because the amount is read from the
    // dialog itself and nothing here touches the dialog once the base class has dealt with it.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                               std::int32_t result) override
    {
        results.push_back(result);
        // The casts pick out the two cash dialogs. Any other dialog would add a result without an
        // amount, so the two lists match by index only while cash dialogs alone are closed.
        if (auto* returnCash = dynamic_cast<CSeatReturnCashDialog*>(dialog))
            amounts.push_back(returnCash->amount());
        if (auto* buyIn = dynamic_cast<CSeatCashDialog*>(dialog))
            amounts.push_back(buyIn->amount());
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }
    // The tests expect 1 after an accepted OK, and 0 after Cancel or when the dialog gives up by
    // itself.
    std::vector<std::int32_t> results;
    // Amounts are in the currency's smallest unit: "25" typed in a currency with two decimals is
    // recorded as 2500.
    std::vector<std::int64_t> amounts;
};

// Stands for the table window as the buy-in dialog's host: its options, the application's
// options and the cashier calls.
class TableWindowHost : public Poker::forms::ISeatCashHost
{
public:
    explicit TableWindowHost(Poker::gui::CPokerDialogsHolder& holder) : m_holder(holder) {}
    Poker::gui::CPokerDialogsHolder* seatDialogsHolder() override { return &m_holder; }
    Poker::gui::CGameOptionsHolder& tableOptions() override { return table; }
    Poker::gui::CGameOptionsHolder& applicationOptions() override { return application; }
    void openCashierHTMLDialog(std::int32_t page, const CStringUtf8& parameter) override
    {
        // Keeps each call as "page:parameter", so page 2 with an empty parameter reads "2:".
        cashier.push_back(std::to_string(page) + ":" + str(parameter));
    }
    // The table's options and the application's are two separate objects, so a test can tell which
    // of them the dialog wrote to.
    Poker::gui::CGameOptionsHolder table;
    Poker::gui::CGameOptionsHolder application;
    std::vector<std::string> cashier;

private:
    // Held by reference, so the holder has to outlive the host. The fixture ensures this by
    // declaring the holder first.
    Poker::gui::CPokerDialogsHolder& m_holder;
};

// Every test gets its own model, holder and host, while the skin, strings, screen size and idiom
// belong to the whole process and are set in SetUp. A test first arranges balance, table and seat,
// then opens a dialog, because the openers build and show it at once. After a dialog has closed
// its pointer is not used again: the outcome is read from the holder and the host.
class SeatCashDialogsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps referring to argc and argv for as long as it lives, so they are
        // static and not locals that end with this function.
        static int argc = 1;
        static char name[] = "test_table_dialogs";
        static char* argv[] = {name, nullptr};
        // Only one application object may exist in a process, and another suite in the same
        // program may have made it already. It is left in place for the suites that follow.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        // Remembered for TearDown, because one test switches to the phone idiom and the setting
        // would otherwise reach later tests.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        // A fixed screen size keeps the tests independent of the machine's real screen. TearDown
        // sets it back to 0 by 0.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The string bundle is shared by the process, so it is changed under its lock. The lock
        // lasts until SetUp returns.
        zad::base::CCriticalSectionLock lock(global.lock);
        // Cleared before loading, so that strings left by an earlier suite cannot mix with the
        // test skin's.
        global.bundle.clear();
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        initValueTextConverters();
        model->playerState().setPlayerId(kOwnId);
        addCurrency(1, 'R', 2);
        addCurrency(2, 'C', 0);
        // The default table has blinds of 0.50 and 1 and a buy-in from 20 to 100. A test that
        // needs another one calls setTable again, which writes over the same table id.
        setTable('R', 'H', 'U', 50, 100, 2000, 10000);
    }
    // Several tests end with their dialog still open, and a failed assertion can leave a message
    // box behind too. Everything is closed here, while the model, holder and host that the dialogs
    // point to still exist.
    void TearDown() override
    {
        if (QMessageBox* box = shownMessageBox())
            box->close();
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            Poker::scl::IWindow* window = Poker::scl::IWindow::fromObject(widget);
            if (dynamic_cast<CSeatReturnCashDialog*>(window) != nullptr ||
                dynamic_cast<CSeatCashDialog*>(window) != nullptr)
                widget->close();
        }
        // The result is ignored on purpose: if a form is still there after half a second, TearDown
        // carries on and does not fail the test.
        spinUntil([] { return liveForms<CSeatReturnCashDialog>() + liveForms<CSeatCashDialog>() == 0; }, 500);
        // Qt holds back a deferred delete that was posted outside a running event loop, and
        // processEvents alone does not deliver it. Sending it by hand destroys the widgets now,
        // before the fixture's members go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    // The precision decides how every amount is read: with 2 decimals 5000 means 50, with 0 it
    // means 5000. Stored and shown precision are kept equal. The id is what the account's
    // preferred currency and the exchange rates refer to.
    void addCurrency(std::uint32_t id, int moneyType, std::int32_t precision)
    {
        Poker::CCurrencyInfo currency;
        currency.setId(id);
        currency.setMt(moneyType);
        currency.setName(moneyType == 'R' ? "Euro" : moneyType == 'D' ? "Dollar" : "Chip");
        currency.setPrec(precision);
        currency.setPrecShow(precision);
        currency.setFlags(Poker::CCurrencyInfo::kActive);
        model->currencies().updateCurrency(currency);
    }

    // All amounts are in the smallest unit of the table's currency, so blinds of 50 and 100 show
    // as "0.50/1" with two decimals. The buy-in range is kept apart from the permanent table data
    // and needs its own call.
    void setTable(int moneyType, int gameType, int potType, std::int64_t smallBlind, std::int64_t bigBlind,
                  std::int64_t min, std::int64_t max)
    {
        Poker::CTableInfoPermanent table;
        table.m_name = "Riverside";
        table.m_moneyType = moneyType;
        table.m_gameType = gameType;
        table.m_potType = potType;
        table.m_blinds = {smallBlind, bigBlind};
        model->tables().setTablePermanent(kTable, table);
        model->tables().setBuyInRange(kTable, min, max);
    }

    // Replaces the table's whole player list with the own player's single row. Call it before
    // openReturnCash, as the amount on offer is worked out from this cash and the table minimum.
    void seatOwnCash(std::int64_t cash)
    {
        Poker::CTablePlayerInfo row;
        row.m_playerId = kOwnId;
        row.m_cash = cash;
        row.m_entryCnt = 1;
        model->tables().setSeatedPlayers(kTable, {row});
    }

    // Returns null when the dialog did not build, which each test checks before going on. An
    // opened dialog is not deleted by the test: it goes away after it is closed, by a click or by
    // TearDown.
    CSeatReturnCashDialog* openReturnCash()
    {
        auto* dialog = new CSeatReturnCashDialog(model.get(), nullptr, &holder, kTable);
        dialog->createDialog(nullptr);
        if (!dialog->isValid())
            return nullptr;
        // Qt takes up a changed modality only when a window is shown, so this has to come before
        // showWindow.
        dialog->setWindowModality(false, false);
        dialog->showWindow(true);
        // Lets the events posted by showing the window run, so that the test reads settled
        // visibility and geometry.
        QCoreApplication::processEvents();
        return dialog;
    }

    // Loads a small configuration made of the two settings these tests vary. The timeout is in
    // seconds, and 0 stands for a room that gives no reservation length. The tests call it before
    // they open the dialog.
    void setServerConfig(std::uint32_t reservedSeatTimeout, bool allInOrFoldAutoBuyIn)
    {
        const std::string text = "<mini-config><property-uint name=\"ReservedSeatTimeout\" value=\"" +
                                 std::to_string(reservedSeatTimeout) +
                                 "\"/><property-bool name=\"AllInOrFoldAutoBuyIn\" value=\"" +
                                 (allInOrFoldAutoBuyIn ? "true" : "false") +
                                 "\"/><custom-options/><rate-table/></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        model->miniConfig().load(document.root());
    }

    // The common end of both buy-in openers, with the same steps and the same null result as
    // openReturnCash.
    CSeatCashDialog* show(CSeatCashDialog* dialog)
    {
        dialog->createDialog(nullptr);
        if (!dialog->isValid())
            return nullptr;
        dialog->setWindowModality(false, false);
        dialog->showWindow(true);
        QCoreApplication::processEvents();
        return dialog;
    }

    // Without a second argument the reservation time is an empty string. The tests about the
    // seat's deadline pass a time of their own.
    CSeatCashDialog* openSitDown(const CSeatCashRange& range, const CStringUtf8& reservedAt = CStringUtf8())
    {
        return show(new CSeatCashDialog(model.get(), nullptr, host, kTable, 0, range, SeatCashMode::SitDown,
                                        reservedAt));
    }

    CSeatCashDialog* openAddCash()
    {
        return show(new CSeatCashDialog(model.get(), nullptr, host, kTable, 0, SeatCashMode::AddCash));
    }

    // The range is stamped with the current time, and its seconds count from there. A test with a
    // manual clock therefore has to create the clock before calling this, or the stamp would come
    // from another time.
    static CSeatCashRange rangeFor(std::int64_t min, std::int64_t max, std::uint32_t seconds)
    {
        return CSeatCashRange{min, max, seconds, zad::base::utcNowAsString()};
    }

    // Sends real key presses, so the edit's validator and change handling run as they do for a
    // player. The function returns void because ASSERT_NE needs that, and a failed check leaves
    // only this helper, not the calling test.
    static void typeAmount(Poker::scl::CWidgetEdit* edit, const char* text)
    {
        auto* line = qobject_cast<QLineEdit*>(edit->object());
        ASSERT_NE(line, nullptr);
        line->setFocus();
        // The first key has to replace the old amount: typing 25 behind a present 30 would give
        // 3025.
        line->selectAll();
        QTest::keyClicks(line, text);
    }

    // Members are destroyed in reverse order, so the host goes before the holder it refers to, and
    // the model, which the dialogs hold as a plain pointer, goes last.
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
    RecordingHolder holder;
    TableWindowHost host{holder};

private:
    int m_idiom = 0;
};

// ---- The return-cash dialog ----

TEST_F(SeatCashDialogsTest, ReturnCashOffersTheMoneyAboveTheTableMinimum)
{
    // The seat holds 50 and the table minimum is 20, so 5000 - 2000 = 3000 can be returned. The
    // slider's maximum, its first position and the shown 30 all follow from that.
    seatOwnCash(5000);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->availableAmount(), 3000);
    EXPECT_TRUE(dialog->hasFormatter());
    EXPECT_FALSE(dialog->notEnoughMoneyLabel()->isVisible());
    EXPECT_TRUE(dialog->commentLabel()->isVisible());
    EXPECT_TRUE(dialog->moneyEdit()->isVisible());
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    EXPECT_EQ(dialog->slider()->maximum(), 3000);
    EXPECT_EQ(dialog->slider()->value(), 3000);
    // Looks only for the number, so the text around the balance may change without breaking the
    // test.
    EXPECT_NE(str(dialog->balanceValueLabel()->text()).find("30"), std::string::npos);

    // Slider positions: down to hundreds, 50 to 0 unless it is the maximum.
    auto* slider = qobject_cast<QSlider*>(dialog->slider()->object());
    ASSERT_NE(slider, nullptr);
    // The handler is called directly with a position, without moving the slider. 1250 is cut to
    // 1200 and shows as 12.
    dialog->onValueChanged(dialog->slider(), 1250);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "12");
    dialog->onValueChanged(dialog->slider(), 50);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "0");
    dialog->onValueChanged(dialog->slider(), 3000);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "30");

    QImage picture = widgetOf(dialog)->grab().toImage();
    saveIfAsked(picture, "seat_return_cash.png");
    // A grabbed picture is measured in device pixels, so this size and the colour positions hold
    // for a scale factor of 1.
    EXPECT_EQ(picture.size(), QSize(360, 230));
    EXPECT_EQ(colorAt(picture, 355, 225), "#E8E8F4");

    typeAmount(dialog->moneyEdit(), "25");
    dialog->okButton()->click();
    // The click starts the close and the form goes away in later events. From here on the dialog
    // pointer is stale, so the result and amount come from the holder.
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatReturnCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{1});
    EXPECT_EQ(holder.amounts, std::vector<std::int64_t>{2500});
}

TEST_F(SeatCashDialogsTest, ReturnCashAtTheTableMinimumOffersNothing)
{
    // This is the boundary case: the cash equals the table minimum exactly, so 2000 - 2000 leaves
    // nothing. The dialog still opens, but explains itself and blocks OK.
    seatOwnCash(2000);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->availableAmount(), 0);
    EXPECT_TRUE(dialog->notEnoughMoneyLabel()->isVisible());
    EXPECT_EQ(str(dialog->notEnoughMoneyLabel()->text()), "You have nothing above the table minimum.");
    EXPECT_FALSE(dialog->commentLabel()->isVisible());
    EXPECT_FALSE(dialog->moneyEdit()->isVisible());
    EXPECT_FALSE(dialog->moneyEdit()->isEnabled());
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    saveIfAsked(widgetOf(dialog)->grab().toImage(), "seat_return_cash_nothing.png");
}

TEST_F(SeatCashDialogsTest, ReturnCashAcceptsAtMostTheAvailableAmount)
{
    seatOwnCash(5000);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    // 30.01 is 3001 in the smallest unit, one more than the 3000 on offer, so the check is tested
    // right at its edge.
    typeAmount(dialog->moneyEdit(), "30.01");
    dialog->okButton()->click();
    QMessageBox* box = nullptr;
    // The click has to return while the box is still up. A box that blocked inside the click would
    // leave nobody to close it, and the test would hang.
    ASSERT_TRUE(spinUntil([&] { return (box = shownMessageBox()) != nullptr; }));
    EXPECT_NE(box->text().toStdString().find("You may take from"), std::string::npos);
    EXPECT_EQ(box->windowTitle().toStdString(), "Error");
    box->close();
    EXPECT_EQ(liveForms<CSeatReturnCashDialog>(), 1) << "a unit too much keeps the dialog open";
    EXPECT_TRUE(holder.results.empty());

    // Zero is a valid answer here, unlike an amount below the minimum in the buy-in dialog: it
    // closes with result 1 and amount 0.
    typeAmount(dialog->moneyEdit(), "0");
    dialog->okButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatReturnCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{1});
    EXPECT_EQ(holder.amounts, std::vector<std::int64_t>{0});
}

TEST_F(SeatCashDialogsTest, ReturnCashInACurrencyWithoutDecimalsTakesIntegers)
{
    // The second currency has no decimals, so amounts are shown undivided: 950 - 200 = 750 appears
    // as "750", and no formatter is used.
    setTable('C', 'H', 'U', 5, 10, 200, 1000);
    seatOwnCash(950);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->hasFormatter());
    EXPECT_EQ(dialog->tableCurrency().prec(), 0);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "750");
    auto* line = qobject_cast<QLineEdit*>(dialog->moneyEdit()->object());
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->validator(), nullptr);
    // validate takes the text and the position by reference and may change both, so they have to
    // be variables.
    QString text = "12.5";
    int position = 0;
    // Invalid and Intermediate are both fine here. What matters is that a fraction never counts as
    // a finished amount.
    EXPECT_NE(line->validator()->validate(text, position), QValidator::Acceptable);
    dialog->cancelButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatReturnCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{0});
}

TEST_F(SeatCashDialogsTest, ReturnCashOnAChineseTableShowsPoints)
{
    // The same stakes on a blind game would read as two money amounts. The game letter 'N' makes
    // the label show points.
    setTable('R', 'N', 'U', 10, 20, 2000, 10000);
    seatOwnCash(3000);
    CSeatReturnCashDialog* dialog = openReturnCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(dialog->blindsLabel()->text()), "200/none");
}

// ---- The seat buy-in dialog ----

TEST_F(SeatCashDialogsTest, BuyInOpensWithTheSettingsSectionCollapsedAndTheLinkExpandsIt)
{
    // A balance of 500 is well above the highest buy-in of 100, so the shortage message plays no
    // part in this test.
    model->playerState().setBalance('R', 50000);
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 10000, 60));
    ASSERT_NE(dialog, nullptr);
    QWidget* window = widgetOf(dialog);
    const int offset = dialog->sectionOffset();
    EXPECT_EQ(offset, 162);
    EXPECT_FALSE(dialog->isSectionExpanded());
    EXPECT_FALSE(dialog->quickSeatingBox()->isVisible());
    EXPECT_EQ(str(dialog->gameTypeLabel()->text()), "NL Hold'em");
    EXPECT_EQ(str(dialog->blindsLabel()->text()), "0.50/1");
    QImage collapsed = window->grab().toImage();
    saveIfAsked(collapsed, "seat_cash_collapsed.png");
    // The full form is 516 high and the section takes 162 of it, which leaves 354 while it is
    // collapsed.
    EXPECT_EQ(collapsed.height(), 516 - offset);
    // The OK button moved up by the section's height; the band the section had is gone.
    EXPECT_EQ(colorAt(collapsed, 104, 478 - offset + 6), "#A01000");
    // 478 - 162 = 316: the button's rectangle has to move along with the picture, otherwise clicks
    // would miss the button that is drawn.
    EXPECT_EQ(dialog->okButton()->windowRect().top(), 478 - offset);

    ASSERT_TRUE(dialog->onHyperLinkClicked(dialog->settingsLink()));
    // The section does not have to be open when the click handler returns, so the test waits until
    // the state, the window height and the button position have all arrived.
    ASSERT_TRUE(spinUntil(
        [&]
        {
            return dialog->isSectionExpanded() && window->height() == 516 &&
                   dialog->okButton()->windowRect().top() == 478;
        }));
    // A plain pause of 400 ms: the condition never holds and the result is dropped. It lets
    // remaining events and repaints finish before the picture is taken.
    spinUntil([] { return false; }, 400);
    QImage expanded = window->grab().toImage();
    saveIfAsked(expanded, "seat_cash_expanded.png");
    EXPECT_EQ(expanded.height(), 516);
    EXPECT_EQ(colorAt(expanded, 104, 478 + 6), "#A01000");
    EXPECT_TRUE(dialog->quickSeatingBox()->isVisible());
    EXPECT_EQ(colorAt(expanded, 200, 291), "#406040") << "the divider";
    // The background grows back with the window: the band below the collapsed height is the form's.
    for (int y : {516 - offset - 1, 516 - offset, 440, 515})
        EXPECT_EQ(colorAt(expanded, 416, y), "#E8F0E8") << y;
}

TEST_F(SeatCashDialogsTest, BuyInPresetButtonsAndRangeCheck)
{
    model->playerState().setBalance('R', 50000);
    // The maximum is raised to 200 because 150 big blinds of 1 make 15000, which is above the
    // default table's 10000 and would leave the third button out of range.
    setTable('R', 'H', 'U', 50, 100, 2000, 20000);
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 20000, 60));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->intermediateButtons().size(), 3u);
    const char* texts[] = {"50 BB", "100 BB", "150 BB"};
    const char* amounts[] = {"50", "100", "150"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(str(dialog->intermediateButtons()[i]->text()), texts[i]);
        EXPECT_TRUE(dialog->intermediateButtons()[i]->isEnabled());
        dialog->onClick(dialog->intermediateButtons()[i].get());
        EXPECT_EQ(shownAmount(dialog->moneyEdit()), amounts[i]);
    }
    // The slider follows the preset buttons: it now stands at the last one, 150 BB or 15000.
    EXPECT_EQ(dialog->slider()->value(), 15000);
    // Slider positions are cut down to hundreds here too: 12345 becomes 12300 and shows as 123.
    dialog->onValueChanged(dialog->slider(), 12345);
    EXPECT_EQ(shownAmount(dialog->moneyEdit()), "123");

    // 10 is 1000 in the smallest unit, below the range's 2000. The box names both ends of the
    // range, and the dialog stays open for another try.
    typeAmount(dialog->moneyEdit(), "10");
    dialog->okButton()->click();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (box = shownMessageBox()) != nullptr; }));
    EXPECT_EQ(box->text().toStdString(), "You may bring from 20 to 200.");
    box->close();
    EXPECT_EQ(liveForms<CSeatCashDialog>(), 1);

    typeAmount(dialog->moneyEdit(), "75");
    dialog->okButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{1});
    EXPECT_EQ(holder.amounts, std::vector<std::int64_t>{7500});
}

// A points game names no pot type and reads its stakes as the point value over the minimum in
// points: the room's pot letter of a Chinese table means nothing to the player. A stud game
// reads its stakes as its two bets, a mixed table the table's two stakes.
TEST_F(SeatCashDialogsTest, BuyInGameLineAndStakesOfPointGamesAndBlindGames)
{
    struct Case
    {
        // The game and pot letters are held as int, the type that setTable and the table record
        // take.
        int game;
        int pot;
        std::int64_t small;
        std::int64_t big;
        const char* gameLine;
        const char* stakes;
    };
    // With a stake of 10 and a minimum of 400, a points game shows 0.10 and 400 / 10 = 40. Where
    // no pot type is named, the blank before the game's name stays, so the expected text begins
    // with a space.
    const Case cases[] = {
        {'N', 'F', 10, 10, " Chinese", "0.10/40"},
        {'F', 'U', 10, 10, " Openface Chinese", "0.10/40"},
        {'H', 'U', 50, 100, "NL Hold'em", "0.50/1"},
        // Stud games post no blinds: the stakes are the small and the big bet, not "0/0".
        {'T', 'F', 100, 200, "F Stud H/L", "1/2"},
        {'S', 'F', 100, 200, "F Stud", "1/2"},
        // A mixed table's game letter carries no blinds either: its stakes are the table's two.
        {'#', 'F', 1000, 2000, " Mixed", "10/20"},
    };
    model->playerState().setBalance('R', 50000);
    for (const Case& c : cases)
    {
        // Adds the game letter to each failure message, as all cases share the same assertions.
        SCOPED_TRACE(static_cast<char>(c.game));
        setTable('R', c.game, c.pot, c.small, c.big, 400, 2000);
        CSeatCashDialog* dialog = openSitDown(rangeFor(400, 2000, 60));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(str(dialog->gameTypeLabel()->text()), c.gameLine);
        EXPECT_EQ(str(dialog->blindsLabel()->text()), c.stakes);
        // Each round closes its dialog and waits for it to go. Otherwise the count of live forms
        // would take in a dialog of an earlier case.
        widgetOf(dialog)->close();
        ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    }
}

TEST_F(SeatCashDialogsTest, BuyInOnAFixedLimitTableMakesTwoIntermediateButtons)
{
    model->playerState().setBalance('R', 50000);
    // The only change from the default table is the pot letter 'F'. The no-limit table in the
    // preset test gets all three buttons from the same skin.
    setTable('R', 'H', 'F', 50, 100, 2000, 10000);
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 10000, 60));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->intermediateButtons().size(), 2u) << "the skin has three nodes";
}

TEST_F(SeatCashDialogsTest, BuyInShortReturningPlayerSeesThePreviousStack)
{
    // 1.20 would cover the table's minimum of 1 but not the range's 1.50. The range given to the
    // dialog decides, not the table's own minimum.
    model->playerState().setBalance('R', 120);
    setTable('R', 'H', 'U', 5, 10, 100, 1000);
    CSeatCashDialog* dialog = openSitDown(rangeFor(150, 1000, 60));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->notEnoughMoneyLabel()->isVisible());
    EXPECT_EQ(str(dialog->notEnoughMoneyLabel()->text()), "You left with 1.50: bring at least that much.");
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_FALSE(dialog->moneyEdit()->isEnabled());
    saveIfAsked(widgetOf(dialog)->grab().toImage(), "seat_cash_short.png");
}

TEST_F(SeatCashDialogsTest, BuyInSettingsChecksAndOptions)
{
    model->playerState().setBalance('R', 50000);
    // These values differ from the ones entered below, so the checks at the end can tell written
    // values from untouched ones.
    host.application.setAmounts(false, 25, 80);
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 10000, 60));
    ASSERT_NE(dialog, nullptr);
    dialog->toggleSection(false);
    dialog->quickSeatingBox()->setChecked(true, false);
    dialog->quickSeatingEdit()->setText("0");
    // The buy-in of 30 lies within the range, so the quick seating amount of 0 is the one thing
    // that can hold the dialog open.
    typeAmount(dialog->moneyEdit(), "30");
    dialog->okButton()->click();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (box = shownMessageBox()) != nullptr; }));
    EXPECT_EQ(box->text().toStdString(), "Enter the quick seating amount.");
    box->close();
    EXPECT_EQ(liveForms<CSeatCashDialog>(), 1);

    dialog->quickSeatingEdit()->setText("40");
    dialog->autoRebuyBox()->setChecked(true, false);
    dialog->minLimitEdit()->setText("30");
    dialog->rebuyAmountEdit()->setText("100");
    dialog->applyToAllBox()->setChecked(true, false);
    dialog->okButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    EXPECT_EQ(holder.amounts, std::vector<std::int64_t>{3000});
    // Quick seating is looked up in the table's options. The rebuy values are looked up in the
    // application's, since the box for applying them to all is ticked.
    EXPECT_TRUE(host.table.getQuickSeatingEnabled());
    EXPECT_EQ(host.table.getQuickSeatingAmountInBb(), 40);
    EXPECT_TRUE(host.application.getAutoRebuyEnabled());
    EXPECT_EQ(host.application.getAutoRebuyMinLimitInBb(), 30);
    EXPECT_EQ(host.application.getAutoRebuyAmountInBb(), 100);
}

TEST_F(SeatCashDialogsTest, BuyInOnAnAllInOrFoldTableKeepsTheApplicationRebuyValues)
{
    setServerConfig(0, true);
    model->playerState().setBalance('R', 50000);
    Poker::CTableInfoPermanent table = model->tables().getTablePermanent(kTable);
    // The record was read into a local copy, so the changed flags have to be stored back before
    // the dialog opens.
    table.m_flags |= 0x400;
    model->tables().setTablePermanent(kTable, table);
    host.application.setAmounts(false, 25, 80);
    // Minimum and maximum are equal, so there is nothing to choose: the slider and the minimum
    // button are disabled, and OK sends 2000 without any typing.
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 2000, 60));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->autoRebuyBox()->isChecked());
    EXPECT_FALSE(dialog->autoRebuyBox()->isEnabled());
    EXPECT_FALSE(dialog->minLimitEdit()->isEnabled());
    // The locked field shows 20, which is the buy-in of 2000 over the big blind of 100, and not
    // the application's own 25.
    EXPECT_EQ(str(dialog->minLimitEdit()->text()), "20");
    EXPECT_FALSE(dialog->minButton()->isEnabled());
    EXPECT_FALSE(dialog->slider()->isEnabled());
    dialog->applyToAllBox()->setChecked(true, false);
    dialog->okButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    EXPECT_EQ(holder.amounts, std::vector<std::int64_t>{2000});
    // Only the switch changes, from false to true. The limits of 25 and 80 stay, although applying
    // to all is ticked, because the values shown were forced and not chosen by the player.
    EXPECT_TRUE(host.application.getAutoRebuyEnabled());
    EXPECT_EQ(host.application.getAutoRebuyMinLimitInBb(), 25);
    EXPECT_EQ(host.application.getAutoRebuyAmountInBb(), 80);
}

TEST_F(SeatCashDialogsTest, BuyInTimersOnTheTestClock)
{
    // Created before the range and the reservation are stamped, so that both times are taken from
    // this clock.
    zad::test::ManualClock clock;
    setServerConfig(40, false);
    model->playerState().setBalance('R', 50000);
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 10000, 30), zad::base::utcNowAsString());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(dialog->timeoutValueLabel()->text()), "0:30");
    EXPECT_TRUE(dialog->timeoutLabel()->isVisible());
    // 30 - 12 = 18 seconds remain. Moving the clock does not repaint the label by itself: it
    // follows when the dialog's timer fires next, so the test waits for it.
    clock.advance(12000);
    ASSERT_TRUE(spinUntil([&] { return str(dialog->timeoutValueLabel()->text()) == "0:18"; }));
    // The range expires: timer 1 stops and the countdown hides; the seat still holds.
    clock.advance(19000);
    ASSERT_TRUE(spinUntil([&] { return !dialog->timeoutLabel()->isVisible(); }));
    EXPECT_EQ(liveForms<CSeatCashDialog>(), 1);
    // The reserved seat's deadline: ReservedSeatTimeout less one second after the reservation.
    clock.advance(8000);
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{0});
}

// A room whose configuration leaves out "ReservedSeatTimeout" gives the reservation no length
// the client knows: the buy-in stays open (it used to close in its first second).
TEST_F(SeatCashDialogsTest, BuyInWithoutAReservationLengthKeepsTheDialogOpen)
{
    setServerConfig(0, false);
    model->playerState().setBalance('R', 50000);
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 10000, 30), zad::base::utcNowAsString());
    ASSERT_NE(dialog, nullptr);
    // With no length there is no deadline to show, so the seat's own label stays empty.
    EXPECT_EQ(str(dialog->seatTimeoutLabel()->text()), "");
    saveIfAsked(widgetOf(dialog)->grab().toImage(), "seat_cash_no_reservation_length.png");
    // The countdown's timer ticks every second.
    EXPECT_FALSE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }, 2500));
    EXPECT_TRUE(holder.results.empty());
    // The dialog must still work after the wait and not merely be visible: OK takes the amount it
    // opened with and closes with 1.
    dialog->okButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{1});
}

TEST_F(SeatCashDialogsTest, BuyInWithAReservationTimeThatDoesNotReadClosesWithoutCrashing)
{
    setServerConfig(40, false);
    model->playerState().setBalance('R', 50000);
    CSeatCashRange range = rangeFor(2000, 10000, 30);
    // One time is no date at all, the other has the shape of a date with impossible numbers. Both
    // ways of failing to parse are covered.
    range.receivedAt = "garbage";
    CSeatCashDialog* dialog = openSitDown(range, "2023-99-99 99:99:99");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->timeoutLabel()->isVisible()) << "the range counts as expired";
    // Nothing is clicked: the dialog closes by itself and reports 0, the same result as Cancel.
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{0});
}

TEST_F(SeatCashDialogsTest, BuyInConvertsTheAccountBalanceOnceTheRateIsKnown)
{
    addCurrency(3, 'D', 2);
    Poker::cdm::CUserAccountInfo account;
    account.preferedCurrencyId = 3;
    model->playerState().setAccountInfo(account);
    model->playerState().setBalance('D', 40000);
    Poker::CCurrencyExchangeRateInfo rate;
    // The rate leads from currency 3, the account's, to currency 1, the table's. 150000 with 5
    // decimals is 1.50000, so a balance of 400 becomes 600.
    rate.setCf(3);
    rate.setCt(1);
    rate.setEr(150000);
    rate.setPrec(5);
    model->exchangeRates().setRate(rate);
    CSeatCashDialog* dialog = openAddCash();
    ASSERT_NE(dialog, nullptr);
    // The rate is already in the model, but the dialog does not count it as known until it is
    // notified. Until then OK stays disabled.
    EXPECT_FALSE(dialog->rateKnown());
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    dialog->handleNotification(Poker::cdm::CNotification(80, std::uint32_t{0}));
    EXPECT_TRUE(dialog->rateKnown());
    EXPECT_TRUE(dialog->useConversion());
    EXPECT_TRUE(dialog->conversionLabel()->isVisible());
    EXPECT_EQ(str(dialog->exchangeRateLabel()->text()), "1 Dollar = 1.50000 Euro");
    EXPECT_EQ(str(dialog->balanceValueLabel()->text()), "600");
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    saveIfAsked(widgetOf(dialog)->grab().toImage(), "seat_cash_conversion.png");
}

TEST_F(SeatCashDialogsTest, BuyInCashierAndTyping)
{
    model->playerState().setBalance('R', 50000);
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 10000, 60));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->onHyperLinkClicked(dialog->cashierLink()));
    EXPECT_EQ(host.cashier, std::vector<std::string>{"2:"});
    // The focus is moved off the money edit, so that the key reaches the dialog's own handler,
    // which has to send it on to the edit.
    dialog->slider()->setFocus();
    EXPECT_FALSE(dialog->onKeyPressed('5', 0x04000000, "5")) << "Control held";
    EXPECT_TRUE(dialog->onKeyPressed('5', 0, "5"));
    // The typed digit replaces the amount shown before and is not added to it.
    EXPECT_EQ(str(dialog->moneyEdit()->text()), "5");
    EXPECT_TRUE(dialog->moneyEdit()->hasFocus());
}

TEST_F(SeatCashDialogsTest, BuyInSkinWithoutCashierWarnsAndClosesWithZero)
{
    // Switched after SetUp has loaded the skin, for this test alone. TearDown puts the former
    // idiom back.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    model->playerState().setBalance('R', 50000);
    // Built by hand and not through openSitDown, which returns null for a dialog that did not
    // build and would lose the pointer needed below.
    auto* dialog = new CSeatCashDialog(model.get(), nullptr, host, kTable, 0, rangeFor(2000, 10000, 60),
                                       SeatCashMode::SitDown, CStringUtf8());
    QTimer::singleShot(0, [] {});
    bool sawBox = false;
    // The box may come up while createDialog is still running, when the test cannot act itself.
    // The timer fires in whichever event loop runs at that time and closes the box from there, so
    // it has to be started before createDialog.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout,
                     [&]
                     {
                         if (QMessageBox* box = shownMessageBox())
                         {
                             sawBox = box->windowTitle() == "Vantor Poker";
                             box->close();
                         }
                     });
    poll.start(20);
    dialog->createDialog(nullptr);
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    EXPECT_TRUE(sawBox);
    // Never registered: the opener learns of it from the dialog that did not build.
    EXPECT_TRUE(holder.results.empty());
    // The opener deletes a dialog that did not build, as the program's does.
    ASSERT_TRUE(Poker::gui::IPokerDialog::isAlive(dialog));
    EXPECT_FALSE(dialog->isValid());
    delete dialog;
}

// A hand of the table in the data model: the own player on seat 0 (in the hand) or nowhere.
void playHand(Poker::cdm::CClientDataModel& model, bool seated)
{
    auto state = gamestest::table(900, kTable);
    // The own id is on seat 0 in both cases. What tells the dialog whether the player is seated is
    // the client index set next.
    state.seats[0].id = static_cast<std::int32_t>(kOwnId);
    state.clientIdx = seated ? 0 : Poker::CClientGameStateBase::kNoSeat;
    state.playerEntryIdx = 0;
    model.processGameState(state, {});
}

TEST_F(SeatCashDialogsTest, BuyInSeatedInARunningHandMayAddFromZero)
{
    model->playerState().setBalance('R', 50000);
    // The hand is in the model before the dialog opens, so the rules see it from the start and
    // lower the minimum from the table's 2000 to 0.
    playHand(*model, true);
    CSeatCashDialog* dialog = openAddCash();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->rules().facts().inRunningHand);
    EXPECT_EQ(dialog->rules().minAmount(), 0);
}

TEST_F(SeatCashDialogsTest, BuyInClosesWithZeroWhenTheGameStateShowsNoOwnSeat)
{
    model->playerState().setBalance('R', 50000);
    CSeatCashDialog* dialog = openSitDown(rangeFor(2000, 10000, 60));
    ASSERT_NE(dialog, nullptr);
    // The dialog is open before the hand arrives. The test sends the notification itself after
    // each state, and first proves that a seated player keeps the dialog.
    playHand(*model, true);
    dialog->handleNotification(Poker::cdm::CNotification(23, kTable));
    EXPECT_EQ(liveForms<CSeatCashDialog>(), 1) << "seated: the dialog stays";
    playHand(*model, false);
    dialog->handleNotification(Poker::cdm::CNotification(23, kTable));
    ASSERT_TRUE(spinUntil([] { return liveForms<CSeatCashDialog>() == 0; }));
    EXPECT_EQ(holder.results, std::vector<std::int32_t>{0});
}

}  // namespace

}  // namespace zad_seat_cash_dialogs_test

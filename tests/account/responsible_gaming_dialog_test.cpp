// The responsible gaming dialog and its pages: the money types it offers, its page buttons, the
// period and amount arithmetic of the pages, and, against the scripted room with the real
// application object logged in, the limits requests that Send makes and the replies it waits for.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/cash_table_limit_panel.h"
#include "account/deposit_limit_panel.h"
#include "account/responsible_gaming_dialog.h"
#include "account/self_restriction_panel.h"
#include "account/session_duration_limit_panel.h"
#include "account/tournament_buy_in_limit_panel.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "client/app_manager_helper.h"
#include "client/program_windows.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "gui/message_box_dialog.h"
#include "gui/skins_manager.h"
#include "protocol/records/currency_info.h"
#include "scl/screen_size.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "services/session_duration_manager.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"

namespace
{

using Poker::forms::CCashTableLimitPanel;
using Poker::forms::CDepositLimitPanel;
using Poker::forms::CResponsibleGamingDialog;
using Poker::forms::CResponsibleGamingDialogPage;
using Poker::forms::CSelfRestrictionPanel;
using Poker::forms::CSessionDurationLimitPanel;
using Poker::forms::CTournamentBuyInLimitPanel;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::HttpServer;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;

// Limit in milliseconds for one wait on the room. spinUntil returns as soon as its condition
// holds, so just a failing wait spends the full 15 seconds.
constexpr int kDeadlineMs = 15000;

// The length goes along with the pointer, so the copy does not stop at a zero byte inside the
// text.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

// Gives null for a null window, for one whose window is no longer valid and for an object that is
// not a QWidget. The validity test runs before object() is asked. shown() and enabled() turn that
// null into false, while click() and type() fail the test on it.
QWidget* widgetOf(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid() ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// Qt counts a widget as visible only when its ancestors are shown too, so a page inside a closed
// dialog is not shown, whatever its own state.
bool shown(Poker::scl::IWindow* window)
{
    QWidget* widget = widgetOf(window);
    return widget != nullptr && widget->isVisible();
}

// A widget under a disabled parent counts as disabled, and so does a window that has no widget at
// all.
bool enabled(Poker::scl::IWindow* window)
{
    QWidget* widget = widgetOf(window);
    return widget != nullptr && widget->isEnabled();
}

void click(Poker::scl::IWindow* window)
{
    // A failed ASSERT in a void helper leaves the helper alone: the failure is recorded and the
    // calling test runs on to its next line.
    QWidget* widget = widgetOf(window);
    ASSERT_NE(widget, nullptr);
    // The event goes straight to the widget, and Qt's buttons ignore the mouse while disabled. The
    // tests that click Send a second time build on this.
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Types into an edit as the player would, the old text selected away first.
void type(Poker::scl::CWidgetEdit* edit, const char* text)
{
    auto* line = qobject_cast<QLineEdit*>(widgetOf(edit));
    ASSERT_NE(line, nullptr);
    // With the whole text selected, one Delete empties the field. For an empty `text` no keys
    // follow, so the edit stays empty, which is how a case clears a stored limit. Key events pass
    // the edit's validator and count as user edits; setText does neither.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, QString::fromUtf8(text));
}

// Chooses a combo item as the player would: the combo reports the choice.
void choose(Poker::scl::CWidgetComboBox* combo, int index)
{
    // The window's object may be the combo box itself or a widget that contains it, so a failed
    // cast is followed by a search among the children.
    QComboBox* box = nullptr;
    QWidget* widget = widgetOf(combo);
    if (widget != nullptr)
        box = qobject_cast<QComboBox*>(widget);
    if (box == nullptr && widget != nullptr)
        box = widget->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    // As Qt reports a pick: the change first, then the activation.
    box->setCurrentIndex(index);
    // Qt emits activated for a user's pick and not for setCurrentIndex, so it is sent by hand. It
    // goes out even when the index is already current, a case in which setCurrentIndex reports no
    // change.
    emit box->activated(index);
}

// Runs the event loop until `done` holds or the time is up. The condition is tested before events
// are handled, so one that already holds returns true at once. Network replies, timers and
// repaints all need these passes: a plain sleep would leave the application standing still.
bool spinUntil(const std::function<bool()>& done, int deadlineMs = kDeadlineMs)
{
    const auto start = std::chrono::steady_clock::now();
    while (!done())
    {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(deadlineMs))
            return false;
        // The 10 ms bound a pass that keeps finding new events, so that the condition and the
        // clock are looked at again. With nothing queued the call returns at once.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The condition never holds, so the full time passes and the false result is dropped. It serves
// where there is nothing to wait for: letting layout and paint events run, or giving an unwanted
// request time to show up.
void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}

// Answers every message box that shows while it lives with `answer`, noting each text.
class BoxAnswerer
{
public:
    // Make it before the click that brings up the box. A box run modally keeps that click from
    // returning until it is closed, and this timer, which still fires in the box's own event loop,
    // is what closes it.
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Yes) : m_answer(answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Boxes are found by looking through all widgets, since the tests hold no pointer to a
            // box the dialog makes. Two kinds are answered: the skinned message box, reached
            // through its scl window, and a plain QMessageBox.
            for (QWidget* widget : QApplication::allWidgets())
            {
                auto* skinned = dynamic_cast<Poker::gui::CMessageBoxDialog*>(Poker::scl::IWindow::fromObject(widget));
                auto* dialog = qobject_cast<QDialog*>(widget);
                if (skinned != nullptr && dialog != nullptr && dialog->isVisible() &&
                    !dialog->property("answered").toBool())
                {
                    // The mark is set before the box is closed. A box still visible at the next
                    // tick, 5 ms later, would otherwise be noted twice, and the tests count the
                    // texts exactly.
                    dialog->setProperty("answered", true);
                    std::string text = str(skinned->textLabel()->text());
                    // Trailing line breaks are cut so that a test can compare the whole text with
                    // the sentence it expects.
                    while (!text.empty() && text.back() == '\n')
                        text.pop_back();
                    texts.push_back(text);
                    // The skinned box is closed by result number, not through a button: 5 for Yes,
                    // 6 for No, and 1 for any other answer, such as the Ok the failure tests pass.
                    dialog->done(m_answer == QMessageBox::Yes ? 5 : m_answer == QMessageBox::No ? 6 : 1);
                    continue;
                }
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box == nullptr || !box->isVisible() || box->property("answered").toBool())
                    continue;
                box->setProperty("answered", true);
                texts.push_back(box->text().toStdString());
                // The wanted button may not be there. Asked for Yes on a box that has just Ok,
                // this presses Ok; with neither, the box is rejected, so that it cannot block the
                // test.
                QAbstractButton* button = box->button(m_answer);
                if (button == nullptr)
                    button = box->button(QMessageBox::Ok);
                if (button != nullptr)
                    button->click();
                else
                    box->reject();
            }
        });
        m_timer.start();
    }
    // Texts in the order they were answered. They stay readable after the boxes are gone, and the
    // session test returns them from its helper.
    std::vector<std::string> texts;

private:
    QMessageBox::StandardButton m_answer;
    // Being a member, the timer dies with the object, so the lambda that captured `this` cannot
    // run afterwards.
    QTimer m_timer;
};

// Loads the test skin and then the test strings into the process-wide bundle. The tests compare
// whole sentences from that bundle, so it must be loaded before a dialog is opened.
void loadTestSkin()
{
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    CStringBundleHolder& global = CStringBundle::globalInstance();
    // The bundle is shared by the whole process; the lock is held until the function returns and
    // so covers the load.
    zad::base::CCriticalSectionLock lock(global.lock);
    global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
}

// Makes a currency with two decimals and a bare number format. `name` serves as short and full
// name alike. The letter in `moneyType` is what the dialog sorts and selects by, and `flags`
// decides whether the currency is offered.
Poker::CCurrencyInfo currency(std::uint32_t id, char moneyType, const char* name, std::uint32_t flags)
{
    Poker::CCurrencyInfo made;
    made.setId(id);
    made.setMt(moneyType);
    made.setName(name);
    made.setFullName(name);
    made.setPrec(2);
    made.setPrecShow(2);
    made.setFormat("%1");
    made.setFlags(flags);
    return made;
}

// Qt allows one application object per process, so the first fixture to need it makes it and later
// calls find it. It is never deleted. The arguments are static because QApplication keeps a
// reference to argc and uses argv for as long as it lives.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_account_responsible_gaming";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QApplication(argc, argv);
}

// ---- Without a room: the money types offered, the page buttons, the pages' arithmetic.

class ResponsibleGamingDialogTest : public ::testing::Test
{
protected:
    // Idiom, screen size and skin are process-wide and are set before a dialog is built. The idiom
    // is saved first, for TearDown to put back. Each test gets an empty model, to which it adds
    // its own currencies.
    void SetUp() override
    {
        ensureApplication();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        loadTestSkin();
        m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    }

    void TearDown() override
    {
        m_model.reset();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    // Opens the dialog without a notification feed, which is enough for tests that send nothing.
    // Auto-delete is switched off because the unique_ptr owns the object: a dialog that also
    // deleted itself on closing would be freed twice.
    std::unique_ptr<CResponsibleGamingDialog> open()
    {
        auto dialog = std::make_unique<CResponsibleGamingDialog>(m_model.get(), nullptr);
        dialog->setAutoDelete(false);
        dialog->createTopLevel(nullptr);
        dialog->bringToFront(true);
        spinFor(30);
        return dialog;
    }

    // Takes down a window that is still valid before the object goes. The caller's pointer is null
    // afterwards.
    static void close(std::unique_ptr<CResponsibleGamingDialog>& dialog)
    {
        if (dialog->isValid())
            dialog->destroyWindow();
        dialog.reset();
    }

    // The dialog is given a raw pointer to this model, so a test closes its dialog before the
    // model is replaced or freed.
    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
    int m_idiom = 0;
};

constexpr std::uint32_t kActive = Poker::CCurrencyInfo::kActive;
constexpr std::uint32_t kReal = Poker::CCurrencyInfo::kRealMoney;
constexpr std::uint32_t kTables = Poker::CCurrencyInfo::kAllowTableCreation;
constexpr std::uint32_t kTournaments = Poker::CCurrencyInfo::kAllowTournamentCreation;
constexpr std::uint32_t kDeposit = Poker::CCurrencyInfo::kAllowDeposit;

TEST_F(ResponsibleGamingDialogTest, OnlyActiveRealMoneyThatPlaysOrTakesDepositsIsOffered)
{
    // The table holds the rule: active and real money are both required, plus at least one of
    // tables, tournaments or deposits. Row five has everything but active, row six everything but
    // real money, and the last row shows that P2P and rake do not count as a use.
    struct Case
    {
        std::uint32_t flags;
        bool eligible;
    };
    const Case cases[] = {
        {kActive | kReal | kTables, true},
        {kActive | kReal | kTournaments, true},
        {kActive | kReal | kDeposit, true},
        {kActive | kReal, false},
        {kReal | kTables | kTournaments | kDeposit, false},
        {kActive | kTables | kTournaments | kDeposit, false},
        {kActive | kReal | Poker::CCurrencyInfo::kAllowP2P | Poker::CCurrencyInfo::kUseRake, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CResponsibleGamingDialog::isEligible(currency(1, 'R', "x", c.flags)), c.eligible) << c.flags;
}

TEST_F(ResponsibleGamingDialogTest, TheDialogStartsInThePlayersCurrencyElseTheFirstEligibleLetter)
{
    // The player's own currency wins if it is eligible; otherwise the lowest letter does. In the
    // second case the dollar is active real money without any use, which leaves X and E. They are
    // listed as "EX" and the dialog starts at E, although X was added first. With nothing eligible
    // the money type is '_'.
    const std::uint32_t playable = kActive | kReal | kTables;
    struct Case
    {
        const char* name;
        std::vector<Poker::CCurrencyInfo> currencies;
        std::uint32_t preferred;
        char start;
        std::string offered;
    };
    const Case cases[] = {
        {"own eligible currency", {currency(1, 'R', "Dollar", playable), currency(2, 'E', "Euro", playable)}, 1, 'R',
         "ER"},
        {"own currency not eligible",
         {currency(1, 'R', "Dollar", kActive | kReal), currency(2, 'X', "Crown", playable),
          currency(3, 'E', "Euro", playable)},
         1,
         'E',
         "EX"},
        {"no own currency", {currency(4, 'Z', "Zloty", playable), currency(5, 'F', "Franc", kActive | kReal | kDeposit)},
         0,
         'F',
         "FZ"},
        {"nothing eligible", {currency(6, 'P', "Play chips", kActive | kTables)}, 6, '_', ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh model for each case keeps the last case's currencies out of the list. The dialog
        // using the old model was closed at the end of the round before.
        m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        for (const Poker::CCurrencyInfo& made : c.currencies)
            m_model->currencies().updateCurrency(made);
        // The account record is read, changed in one field and written back whole, so its other
        // fields keep their values.
        Poker::cdm::CUserAccountInfo account = m_model->playerState().getAccountInfo();
        account.preferedCurrencyId = c.preferred;
        m_model->playerState().setAccountInfo(account);
        m_model->loginState().setLoggedIn(true);
        std::unique_ptr<CResponsibleGamingDialog> dialog = open();
        ASSERT_TRUE(dialog->isValid());
        EXPECT_EQ(dialog->moneyType(), c.start);
        std::string offered;
        Poker::scl::CWidgetComboBox* combo = dialog->moneyTypeCombo();
        // An item's data is its money type letter, so joining the data in row order checks content
        // and sorting together.
        for (std::int32_t i = 0; i < combo->count(); ++i)
            offered.push_back(static_cast<char>(combo->itemData(i)));
        EXPECT_EQ(offered, c.offered);
        if (!offered.empty())
        {
            EXPECT_EQ(combo->itemData(combo->currentIndex()), c.start);
        }
        // The cash-table page shows that money type; with none, Send stays off.
        ASSERT_NE(dialog->page(CResponsibleGamingDialog::kCashTableId), nullptr);
        EXPECT_EQ(dialog->page(CResponsibleGamingDialog::kCashTableId)->moneyType(), c.start);
        EXPECT_FALSE(enabled(dialog->button(CResponsibleGamingDialog::kSendId)->buttonWindow()));
        close(dialog);
    }
}

TEST_F(ResponsibleGamingDialogTest, OpensOnTheCashTablePageAndThePressedButtonShowsItsPageAlone)
{
    m_model->currencies().updateCurrency(currency(1, 'R', "Dollar", kActive | kReal | kTables));
    std::unique_ptr<CResponsibleGamingDialog> dialog = open();
    ASSERT_TRUE(dialog->isValid());
    // Pages are made when first shown: one exists after opening, and there are five once all the
    // buttons have been pressed.
    ASSERT_EQ(dialog->pages().size(), 1u);
    EXPECT_EQ(dialog->tabs().selectedId(), CResponsibleGamingDialog::kCashTableId);

    // The selected tab's row of the test skin's tab picture is amber (#C08000); the others are not.
    const auto tabIsAmber = [&](std::int32_t id) {
        QWidget* tab = widgetOf(dialog->button(id)->buttonWindow());
        const QImage image = tab->grab().toImage();
        // Sampled three pixels from the left edge at half height. The bounds leave room around
        // amber, which is 192, 128, 0: red above 150, green from 101 to 159, blue below 60.
        const QColor pixel = image.pixelColor(3, image.height() / 2);
        return pixel.red() > 150 && pixel.green() > 100 && pixel.green() < 160 && pixel.blue() < 60;
    };
    const std::int32_t ids[] = {CResponsibleGamingDialog::kCashTableId, CResponsibleGamingDialog::kTournamentBuyInId,
                                CResponsibleGamingDialog::kDepositId, CResponsibleGamingDialog::kFreezeGamingId,
                                CResponsibleGamingDialog::kSessionLimitId};
    // The first button pressed belongs to the page already open, so the loop also checks that
    // pressing the selected tab leaves it selected.
    for (std::int32_t pressed : ids)
    {
        SCOPED_TRACE(pressed);
        click(dialog->button(pressed)->buttonWindow());
        spinFor(20);
        for (std::int32_t id : ids)
            EXPECT_EQ(tabIsAmber(id), id == pressed) << id;
        // The map holds just the pages made so far, so early rounds compare fewer of them; by the
        // fifth press all five are checked against each other.
        for (const auto& entry : dialog->pages())
            EXPECT_EQ(shown(entry.second), entry.first == pressed) << entry.first;
        // The session limit does not depend on a money type, so the combo and its caption
        // disappear on that page and must return on the others.
        const bool withMoneyType = pressed != CResponsibleGamingDialog::kSessionLimitId;
        EXPECT_EQ(shown(dialog->moneyTypeCombo()), withMoneyType);
        EXPECT_EQ(shown(dialog->moneyTypeCaption()), withMoneyType);
    }
    EXPECT_EQ(dialog->pages().size(), 5u);
    // Optional and without expectations: with ZAD_PICTURES set to an existing directory, a picture
    // of the buy-in page is saved there for looking at.
    if (qEnvironmentVariableIsSet("ZAD_PICTURES"))
    {
        click(dialog->button(CResponsibleGamingDialog::kTournamentBuyInId)->buttonWindow());
        spinFor(20);
        widgetOf(dialog->formWindow())->grab().save(qgetenv("ZAD_PICTURES") + "/responsible_gaming.png");
    }
    close(dialog);
}

TEST_F(ResponsibleGamingDialogTest, CalendarMonthsCountFromTheBaseDate)
{
    struct Case
    {
        const char* base;
        std::int32_t months;
        std::int64_t days;
    };
    // The target is the same day and time in the later month, held to that month's last day. From
    // 30 November 2026, three months on is 28 February: 31 + 31 + 28 = 90 days, or 7776000
    // seconds. A year later the target is 29 February, hence 91.
    const Case cases[] = {
        {"2027-01-31 10:20:30", 1, 28},  // common year: to the month's last day
        {"2028-01-31 00:00:00", 1, 29},  // leap year
        {"2027-01-15 23:59:59", 1, 31},
        {"2026-11-30 12:00:00", 3, 90},  // over the year's end to 28 February
        {"2027-11-30 12:00:00", 3, 91},  // to 29 February
        {"2027-04-30 00:00:00", 3, 91},
    };
    // UTC has no clock changes, so whole days are exact multiples of 86400 seconds even where a
    // date is worked out through local time.
    qputenv("TZ", "UTC");
    for (const Case& c : cases)
    {
        std::int64_t seconds = 0;
        ASSERT_TRUE(CSelfRestrictionPanel::calendarMonthsSeconds(CStringUtf8(c.base), c.months, seconds)) << c.base;
        EXPECT_EQ(seconds, c.days * 86400) << c.base;
    }
    // The 7 must survive all the failed calls: a date that does not read returns false and leaves
    // the output alone. "2027-02-30" has the right shape but names no real day, so checking the
    // format alone would not do.
    std::int64_t seconds = 7;
    for (const char* bad : {"", "2027-1", "0000-00-00 00:00:00", "2027-02-30 00:00:00", "garbage!!!!!"})
        EXPECT_FALSE(CSelfRestrictionPanel::calendarMonthsSeconds(CStringUtf8(bad), 1, seconds)) << bad;
    EXPECT_EQ(seconds, 7);
}

TEST_F(ResponsibleGamingDialogTest, ASummarySaysMonthsWeeksOrDays)
{
    struct Case
    {
        std::int64_t period;
        const char* kind;
        std::int64_t count;
    };
    // Above 21 days the count is in months of 28 days, rounded down: 90 days / 28 gives 3. From 7
    // to 21 days it is in weeks, below that in days, and an hour comes out as 0 days.
    const Case cases[] = {
        {86400, "days", 1},
        {6 * 86400, "days", 6},
        {604800, "weeks", 1},
        {1209600, "weeks", 2},
        {1814400, "weeks", 3},          // exactly three weeks is not above 21 days
        {28 * 86400, "months", 1},      // 31 January to 28 February
        {7776000, "months", 3},
        {3600, "days", 0},
        // Periods past 32 bits count right.
        {int64_t{100000} * 86400 * 28, "months", 100000},
    };
    for (const Case& c : cases)
    {
        const char* key = nullptr;
        // Starts at -1 because 0 is a real answer in the table; a count left unwritten would then
        // show as wrong.
        std::int64_t count = -1;
        CSelfRestrictionPanel::summaryCount(c.period, key, count);
        EXPECT_EQ(std::string(key), std::string("dlg.responsible-gaming.self-restriction.confirmation.number-of-") + c.kind)
            << c.period;
        EXPECT_EQ(count, c.count) << c.period;
    }
}

TEST_F(ResponsibleGamingDialogTest, AStoredExclusionWhoseDatesDoNotReadHasNoPeriod)
{
    Poker::CPlayerLimitsInfo limits;
    // The active flag and both dates decide the period together. 1 to 8 January is 7 * 86400 =
    // 604800 seconds.
    limits.m_selfExcludeActive = true;
    limits.m_selfExcludeStartDate = CStringUtf8("2027-01-01 00:00:00");
    limits.m_selfExcludeEndDate = CStringUtf8("2027-01-08 00:00:00");
    EXPECT_EQ(CSelfRestrictionPanel::storedPeriod(limits), 604800);
    limits.m_selfExcludeEndDate = CStringUtf8("2100-01-01 00:00:00");  // longer than 32-bit seconds hold
    // From 2027 to 2100 there are 73 years with 18 leap days: 73 * 365 + 18 = 26663 days, or
    // 2303683200 seconds. The signed 32-bit limit is 2147483647.
    EXPECT_EQ(CSelfRestrictionPanel::storedPeriod(limits), 2303683200LL);
    for (const char* bad : {"", "0000-00-00 00:00:00", "tomorrow", "2027-13-45 99:99:99"})
    {
        limits.m_selfExcludeEndDate = CStringUtf8(bad);
        EXPECT_EQ(CSelfRestrictionPanel::storedPeriod(limits), 0) << bad;
    }
    // The end date reads again here, so the zero comes from the cleared flag alone.
    limits.m_selfExcludeActive = false;
    limits.m_selfExcludeEndDate = CStringUtf8("2027-01-08 00:00:00");
    EXPECT_EQ(CSelfRestrictionPanel::storedPeriod(limits), 0);
}

TEST_F(ResponsibleGamingDialogTest, UnitsBecomeAmountsHalfUpAndAmountsPastTheRangeAreRefused)
{
    // Without an application object the scale is 1: the rounding and the range are what count.
    struct Case
    {
        double units;
        bool fits;
        std::int64_t amount;
    };
    // Half up means towards the larger number: 12.5 gives 13, and -0.5 gives 0, not -1. The 64-bit
    // limit is about 9.223e18, so 9.2e18 fits and 9.3e18 is refused on either side. NaN needs its
    // own row because it compares false with any bound.
    const Case cases[] = {
        {12.5, true, 13},
        {12.49, true, 12},
        {-0.5, true, 0},
        {0.0, true, 0},
        {9.2e18, true, 9200000000000000000LL},
        {9.3e18, false, 0},
        {-9.3e18, false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
    };
    for (const Case& c : cases)
    {
        std::int64_t amount = 0;
        EXPECT_EQ(CResponsibleGamingDialogPage::unitsToAmount('R', c.units, amount), c.fits) << c.units;
        // The amount is compared for accepted values alone; on a refusal the test expects nothing
        // of the output.
        if (c.fits)
        {
            EXPECT_EQ(amount, c.amount) << c.units;
        }
    }
    // This variant does not refuse: a value past the range becomes the largest 64-bit amount.
    EXPECT_EQ(CResponsibleGamingDialogPage::unitsToAmountOrMax('R', 1e30), std::numeric_limits<std::int64_t>::max());
}

// ---- Against the scripted room, the application object logged in as alice.

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The folder is made first, because QFile creates a file but not its directories. Opening with
    // WriteOnly empties an existing file, so a second write replaces the first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void copyTree(const QString& from, const QString& to)
{
    // Visits files alone, so an empty directory is not carried over.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString source = it.next();
        // What follows `from` in the path is appended to `to` as it stands, so both must end in a
        // slash or neither. Here both do: "<from>skins/x" becomes "<to>skins/x".
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite: a target that already exists keeps its content.
        QFile::copy(source, target);
    }
}

// One ClientChangePlayerLimits as the room received it.
struct LimitRequest
{
    // Operation, active and value stay text, as the room reports them, so "0" and a missing field
    // remain different in a comparison. Active is "1" to set a limit and "0" to remove it.
    std::string operation;
    std::string active;
    std::string value;
    char moneyType;
    bool operator==(const LimitRequest& other) const
    {
        return operation == other.operation && active == other.active && value == other.value &&
               moneyType == other.moneyType;
    }
};

// googletest uses this to print the requests when two lists differ.
std::ostream& operator<<(std::ostream& out, const LimitRequest& r)
{
    return out << "{op " << r.operation << ", active " << r.active << ", value " << r.value << ", " << r.moneyType
               << "}";
}

// Collects the limit requests in the order the lobby received them. The room keeps its messages
// for the whole test, so the list grows from one dialog to the next.
std::vector<LimitRequest> limitRequests(const GameRoom& room)
{
    std::vector<LimitRequest> found;
    for (const RoomMessage& m : room.messages())
    {
        if (m.server != "lobby" || m.typeName != "ClientChangePlayerLimits")
            continue;
        // The money type arrives as the number of its character, so "82" is read back as 'R'.
        found.push_back({m.field("operation"), m.field("active"), m.field("value"),
                         static_cast<char>(std::atoi(m.field("moneyType").c_str()))});
    }
    return found;
}

// The dialog that notes the result it closed with.
class ClosingDialog : public CResponsibleGamingDialog
{
public:
    // `result` must outlive the dialog. The fixture passes its own member, which can still be read
    // once the window is gone.
    ClosingDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, std::int32_t& result)
        : CResponsibleGamingDialog(model, pump), m_result(result)
    {
    }
    void onClose(std::int32_t result) override
    {
        // Noted before the base class does its closing work, so the value is there by the time the
        // window stops being valid.
        m_result = result;
        CResponsibleGamingDialog::onClose(result);
    }

private:
    std::int32_t& m_result;
};

class ResponsibleGamingRoomTest : public ::testing::Test
{
protected:
    // The data and config directories are pointed into the temporary home before the application
    // object exists, so that it starts from the files of this test and leaves the user's own
    // alone.
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        zad::test::pointUserSettingsAt(home.path() + "/config");
        QDir(home.path()).mkpath("run");
        appDir = home.path() + "/program/";
        QDir().mkpath(appDir);
        content = home.path() + "/data/VantorPoker/Vantor Poker/content/";
        // The configuration is one object for the whole process. The three settings are saved here
        // and put back in TearDown, or they would carry over into later tests.
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        savedSimpleSocket = config->enableSimpleSocket();
        savedInitialLogin = config->requireDesktopInitialLogin();
        savedResponsible = config->useResponsibleGaming();
        config->setEnableSimpleSocket(true);
        config->setRequireDesktopInitialLogin(false);
        config->setUseResponsibleGaming(true);
        savedIdiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
    }

    // The dialog goes first, as it uses the manager's data model and notification pump. The helper
    // then drops its pointer to the manager before the manager stops and is freed.
    void TearDown() override
    {
        dialog.reset();
        // The manager is null when a test fails before start() has made it.
        if (manager)
        {
            helper.setAppManager(nullptr);
            manager->stopApp();
        }
        manager.reset();
        script.reset();
        // Objects handed to deleteLater wait for the event loop. They are deleted here, so that
        // none is left over for the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        config->setEnableSimpleSocket(savedSimpleSocket);
        config->setRequireDesktopInitialLogin(savedInitialLogin);
        config->setUseResponsibleGaming(savedResponsible);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(savedIdiom);
    }

    // Logged in with the room's dollars ('R', alice's own), euros ('E') and play chips.
    void start(GameRoom& room, HttpServer& http)
    {
        RoomScriptOptions options;
        // The room's low bets of the cash-table list: 1.00 and 25.00.
        {
            QFile base(QStringLiteral(ZAD_ROOM_FIXTURES_DIR "/mini-config.xml"));
            ASSERT_TRUE(base.open(QIODevice::ReadOnly));
            QByteArray xml = base.readAll();
            // The list goes in just before the custom options, with amounts in cents: 100 is 1.00
            // and 2500 is 25.00. The marker must occur in the fixture, since a replace that finds
            // nothing changes nothing and the combo would lack these rows.
            xml.replace("<custom-options>", "<property-uint-list name=\"TableAllowedLowBets\"><item value=\"100\"/>"
                                            "<item value=\"2500\"/></property-uint-list>\n  <custom-options>");
            writeFile(home.path() + "/mini-config.xml", xml);
            options.miniConfigTemplate = (home.path() + "/mini-config.xml").toStdString();
        }
        options.currencies.push_back({3, 'E', "mt.money-02", "Euro", "EUR", 2, "%1 EUR"});
        // The script is ready with its login answers before the application starts and connects.
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        script->installLogin();
        copyTree(QString::fromStdString(zad::test::testSkinContentPath()), content);
        // Both ini files are written after the tree is copied: writeFile replaces a file the skin
        // brought along, whereas the copy would have skipped one already there. The lobby port is
        // taken from the running room.
        writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                              QByteArray::number(room.port("lobby")) +
                                              "\nEnableWebSockets=false\n");
        // Helper and manager point at each other: the manager takes the helper when it is made,
        // and the helper learns of the manager in the next step, before the application starts.
        manager = std::make_unique<Poker::cc::CAppManager>(&helper, utf8(appDir), home.path() + "/run");
        helper.setAppManager(manager.get());
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->setClosingPause(std::chrono::milliseconds(0));
        ASSERT_TRUE(manager->startApp(false, 1));
        manager->notificationPump()->release();
        // Loaded after startApp, so that the test's strings are the last ones put in place before
        // a dialog opens.
        loadTestSkin();
        Poker::cdm::CClientDataModel* model = manager->dataModel();
        // Login waits until the client has its configuration from the room.
        ASSERT_TRUE(spinUntil([&] { return model->loginState().isConfigured(); })) << room.lastMessagesText();
        model->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        // Being logged in is not enough. The dialog's list needs the euro, and its starting money
        // type needs alice's own currency, id 1, so all three are awaited before a dialog opens.
        ASSERT_TRUE(spinUntil([&] {
            return model->loginState().isLoggedIn() && model->currencies().currencyByMoneyType('E').mt() == 'E' &&
                   model->getPlayerCurrencyId() == 1;
        })) << room.lastMessagesText();
        // Let the login's own requests settle before the test stores limits.
        spinFor(200);
    }

    // Changes the limits the client holds, as if the room had told it earlier. The present record
    // is read, edited and written back, so fields the edit does not touch are kept. No request
    // goes out: the exclusion test stores this way and still finds none.
    void store(char moneyType, const std::function<void(Poker::CPlayerLimitsInfo&)>& edit)
    {
        Poker::CPlayerLimitsInfo limits = manager->getPlayerLimits(moneyType);
        limits.m_moneyType = moneyType;
        edit(limits);
        manager->updatePlayerLimits(moneyType, limits);
    }

    // Unlike the other fixture's open(), this passes the real notification pump, through which
    // replies reach the dialog. The noted result goes back to -1 first, so a result from an
    // earlier dialog cannot pass for this one's.
    CResponsibleGamingDialog& open()
    {
        closedResult = -1;
        dialog = std::make_unique<ClosingDialog>(manager->dataModel(), manager->notificationPump(), closedResult);
        dialog->setAutoDelete(false);
        dialog->createTopLevel(nullptr);
        dialog->bringToFront(true);
        spinFor(30);
        return *dialog;
    }

    // Presses the tab button, which makes the page if it is not there yet. A page of another type
    // gives null, and the callers assert on that before use.
    template <typename Page>
    Page* showPage(std::int32_t id)
    {
        click(dialog->button(id)->buttonWindow());
        spinFor(20);
        return dynamic_cast<Page*>(dialog->page(id));
    }

    void chooseMoneyType(char moneyType)
    {
        Poker::scl::CWidgetComboBox* combo = dialog->moneyTypeCombo();
        // The row is looked up by its letter because its position depends on which currencies are
        // eligible and how they sort.
        for (std::int32_t i = 0; i < combo->count(); ++i)
        {
            if (combo->itemData(i) == moneyType)
            {
                choose(combo, i);
                spinFor(20);
                return;
            }
        }
        ADD_FAILURE() << "no money type " << moneyType;
    }

    Poker::scl::IWindow* sendButton() const { return dialog->button(CResponsibleGamingDialog::kSendId)->buttonWindow(); }
    // Asks for both the noted result and a window that is gone; the result alone is already set
    // while the dialog is still closing.
    bool closedWith(std::int32_t result) const { return closedResult == result && !dialog->isValid(); }

    QTemporaryDir home;
    QString appDir;
    QString content;
    Poker::main::CProgramLoginWindows loginWindows;
    // Declared before the manager, which holds a pointer to it, so it is destroyed after the
    // manager.
    Poker::main::CAppManagerHelper helper{loginWindows, Poker::main::AppManagerHelperWindows()};
    std::unique_ptr<Poker::cc::CAppManager> manager;
    std::unique_ptr<RoomScript> script;
    std::unique_ptr<CResponsibleGamingDialog> dialog;
    std::int32_t closedResult = -1;
    bool savedSimpleSocket = false;
    bool savedInitialLogin = false;
    bool savedResponsible = false;
    int savedIdiom = 0;
};

TEST_F(ResponsibleGamingRoomTest, TheCashTableLimitsOfEveryMoneyTypeVisitedAreSentAndTheDialogClosesOnSuccess)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    // The first number is the outcome: 0 is success, and the failure test answers with 1.
    room.addRule(RoomRule::on("ClientChangePlayerLimits").withResult({0, -1, ""}));
    HttpServer http;
    start(room, http);
    // A stored dollar limit that the room's list does not hold.
    store('R', [](Poker::CPlayerLimitsInfo& l) {
        l.m_lowBetLimitNLPLActive = true;
        l.m_lowBetLimitNLPLAmount = 777;
    });
    open();
    ASSERT_EQ(dialog->moneyType(), 'R');
    auto* page = dynamic_cast<CCashTableLimitPanel*>(dialog->page(CResponsibleGamingDialog::kCashTableId));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->limitCheck()->isChecked());
    EXPECT_EQ(page->limitCombo()->currentIndex(), 0);  // "all": not in the list
    ASSERT_GE(page->limitCombo()->count(), 2);
    const std::int64_t lowBet = page->limitCombo()->itemData(1);
    EXPECT_EQ(page->limitCombo()->itemText(0), "All stakes");
    // A low bet A shows as A/2A with A again as the low bet, in the page's money type.
    EXPECT_EQ(lowBet, 100);
    EXPECT_EQ(page->limitCombo()->itemText(1), "$1/$2 (low bet up to $1)");
    EXPECT_EQ(page->limitCombo()->itemText(2), "$25/$50 (low bet up to $25)");
    EXPECT_FALSE(enabled(sendButton()));

    click(page->limitCheck());  // off: no limit in dollars
    chooseMoneyType('E');
    // The list is written in euros now: "%1" and "%3" the low bet, "%2" twice it.
    EXPECT_NE(str(page->limitCombo()->itemText(1)).find("EUR"), std::string::npos) << str(page->limitCombo()->itemText(1));
    // Nothing is stored for euros, so this page starts with the check off and the click turns it
    // on. The dollar change made before the switch must still be remembered for Send.
    click(page->limitCheck());
    choose(page->limitCombo(), 1);
    spinFor(20);
    ASSERT_TRUE(enabled(sendButton()));
    click(sendButton());
    ASSERT_TRUE(spinUntil([&] { return closedWith(CResponsibleGamingDialog::kSentResult); }))
        << room.lastMessagesText();
    std::vector<LimitRequest> sent = limitRequests(room);
    // Sorted by letter because the order in which the money types are sent is not part of what is
    // tested.
    std::sort(sent.begin(), sent.end(), [](const LimitRequest& a, const LimitRequest& b) { return a.moneyType < b.moneyType; });
    // One Send covers both money types: in euros the limit is set to the first low bet, 100, and
    // in dollars the stored 777 is removed with active 0 and value 0.
    const std::vector<LimitRequest> expected{{"3", "1", std::to_string(lowBet), 'E'}, {"3", "0", "0", 'R'}};
    EXPECT_EQ(sent, expected);
    // The confirmed changes are kept.
    EXPECT_TRUE(manager->getPlayerLimits('E').m_lowBetLimitNLPLActive);
    EXPECT_FALSE(manager->getPlayerLimits('R').m_lowBetLimitNLPLActive);
}

TEST_F(ResponsibleGamingRoomTest, DepositAndBuyInEditsBecomeTheirRequests)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    room.addRule(RoomRule::on("ClientChangePlayerLimits").withResult({0, -1, ""}));
    HttpServer http;
    start(room, http);
    // A case stores dollar limits, edits one page as the player would and lists the requests
    // expected from Send. An empty list means nothing changed, and Send must stay off.
    struct Case
    {
        const char* name;
        std::function<void(Poker::CPlayerLimitsInfo&)> stored;
        std::int32_t pageId;
        std::function<void(CResponsibleGamingDialogPage&)> edit;
        std::vector<LimitRequest> sent;
    };
    const auto deposit = [](CResponsibleGamingDialogPage& page) -> CDepositLimitPanel& {
        // The cast is to a reference, so a wrong page throws and fails the case instead of
        // yielding a null pointer.
        return dynamic_cast<CDepositLimitPanel&>(page);
    };
    const auto buyIn = [](CResponsibleGamingDialogPage& page) -> CTournamentBuyInLimitPanel& {
        return dynamic_cast<CTournamentBuyInLimitPanel&>(page);
    };
    const Case cases[] = {
        {"a new deposit limit in cents", [](Poker::CPlayerLimitsInfo&) {}, CResponsibleGamingDialog::kDepositId,
         [&](CResponsibleGamingDialogPage& p) { type(deposit(p).newLimitEdit(), "12.5"); },
         {{"6", "1", "1250", 'R'}}},
        {"a ban over a typed amount",
         [](Poker::CPlayerLimitsInfo& l) {
             l.m_weeklyDepositLimitActive = true;
             l.m_weeklyDepositLimitAmount = 50000;
         },
         CResponsibleGamingDialog::kDepositId, [&](CResponsibleGamingDialogPage& p) { click(deposit(p).banCheck()); },
         {{"6", "1", "0", 'R'}}},
        {"a cleared limit is removed",
         [](Poker::CPlayerLimitsInfo& l) {
             l.m_weeklyDepositLimitActive = true;
             l.m_weeklyDepositLimitAmount = 50000;
         },
         CResponsibleGamingDialog::kDepositId, [&](CResponsibleGamingDialogPage& p) { type(deposit(p).newLimitEdit(), ""); },
         {{"6", "0", "0", 'R'}}},
        {"a stored ban left alone", [](Poker::CPlayerLimitsInfo& l) { l.m_weeklyDepositLimitActive = true; },
         CResponsibleGamingDialog::kDepositId,
         [&](CResponsibleGamingDialogPage& p) {
             // A limit that is active with amount zero is a ban. Loaded as one, it ticks the ban
             // check, disables the amount and counts as no change.
             EXPECT_TRUE(deposit(p).banCheck()->isChecked());
             EXPECT_FALSE(enabled(deposit(p).newLimitEdit()));
             EXPECT_EQ(deposit(p).currentLimitLabel()->text(), "No deposits");
         },
         {}},
        {"set limit with no amount is a ban", [](Poker::CPlayerLimitsInfo&) {},
         CResponsibleGamingDialog::kTournamentBuyInId,
         [&](CResponsibleGamingDialogPage& p) {
             click(buyIn(p).check(CTournamentBuyInLimitPanel::kLimitsOnId));
             click(buyIn(p).check(CTournamentBuyInLimitPanel::kScheduledSetLimitId));
             type(buyIn(p).amountEdit(CTournamentBuyInLimitPanel::kScheduledAmountId), "");
         },
         {{"4", "1", "0", 'R'}}},
        {"stored ban and limit load as such; the limit raised",
         [](Poker::CPlayerLimitsInfo& l) {
             l.m_mttBuyinLimitActive = true;
             l.m_mttBuyinLimitAmount = 0;
             l.m_sngBuyinLimitActive = true;
             l.m_sngBuyinLimitAmount = 2500;
         },
         CResponsibleGamingDialog::kTournamentBuyInId,
         [&](CResponsibleGamingDialogPage& p) {
             // Zero loads as the ban and 2500 as a limit shown as "25". Raising that to 30.25
             // sends 3025 under operation 5 alone; the untouched ban, whose operation is 4, is not
             // sent again.
             EXPECT_TRUE(buyIn(p).check(CTournamentBuyInLimitPanel::kLimitsOnId)->isChecked());
             EXPECT_TRUE(buyIn(p).check(CTournamentBuyInLimitPanel::kScheduledBanId)->isChecked());
             EXPECT_TRUE(buyIn(p).check(CTournamentBuyInLimitPanel::kSngSetLimitId)->isChecked());
             EXPECT_EQ(buyIn(p).amountEdit(CTournamentBuyInLimitPanel::kSngAmountId)->text(), "25");
             type(buyIn(p).amountEdit(CTournamentBuyInLimitPanel::kSngAmountId), "30.25");
         },
         {{"5", "1", "3025", 'R'}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored or had confirmed, so a case starts from its own
        // limits alone.
        manager->updatePlayerLimits('R', Poker::CPlayerLimitsInfo());
        store('R', c.stored);
        // Earlier cases' requests are still in the room's list. Their number is noted, and the
        // part after it is compared.
        const std::size_t before = limitRequests(room).size();
        open();
        CResponsibleGamingDialogPage* page = showPage<CResponsibleGamingDialogPage>(c.pageId);
        ASSERT_NE(page, nullptr);
        c.edit(*page);
        spinFor(20);
        EXPECT_EQ(enabled(sendButton()), !c.sent.empty());
        if (!c.sent.empty())
        {
            click(sendButton());
            ASSERT_TRUE(spinUntil([&] { return closedWith(CResponsibleGamingDialog::kSentResult); }))
                << room.lastMessagesText();
        }
        std::vector<LimitRequest> all = limitRequests(room);
        EXPECT_EQ(std::vector<LimitRequest>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sent);
        dialog.reset();
    }
}

TEST_F(ResponsibleGamingRoomTest, AmountsThatDoNotReadOrDoNotFitAreReportedAndNothingIsSent)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    room.addRule(RoomRule::on("ClientChangePlayerLimits").withResult({0, -1, ""}));
    HttpServer http;
    start(room, http);
    // A number no amount holds is told as too large; other text as not right.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "The value \"abc\" is not right."},
        {"99999999999999999", "The amount \"99999999999999999\" is too large for a limit. Enter a smaller amount."},
    };
    // The second value is a readable number, but in cents it is about 1e19, above the 64-bit limit
    // of about 9.22e18. That is why it gets the message about size and not the one about the text.
    for (const auto& [text, told] : cases)
    {
        SCOPED_TRACE(text);
        open();
        auto* page = showPage<CDepositLimitPanel>(CResponsibleGamingDialog::kDepositId);
        ASSERT_NE(page, nullptr);
        // A proper amount is typed first, so the page has seen a player's edit before setText puts
        // the odd text in its place.
        type(page->newLimitEdit(), "5");
        // Past the validator, as a paste or another locale may bring it.
        page->newLimitEdit()->setText(CStringUtf8(text));
        spinFor(20);
        {
            BoxAnswerer boxes(QMessageBox::Ok);
            click(sendButton());
            spinFor(100);
            ASSERT_EQ(boxes.texts.size(), 1u);
            // The box repeats what it refuses.
            EXPECT_EQ(boxes.texts[0], told);
        }
        EXPECT_TRUE(dialog->isValid());
        // Send stays on so that the player can correct the amount and try again.
        EXPECT_TRUE(enabled(sendButton()));
        dialog.reset();
    }
    EXPECT_TRUE(limitRequests(room).empty());
}

TEST_F(ResponsibleGamingRoomTest, AFailedReplyKeepsTheDialogOpenAndSendComesBack)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    room.addRule(RoomRule::on("ClientChangePlayerLimits").withResult({1, -1, "no"}));
    HttpServer http;
    start(room, http);
    open();
    auto* page = showPage<CDepositLimitPanel>(CResponsibleGamingDialog::kDepositId);
    ASSERT_NE(page, nullptr);
    type(page->newLimitEdit(), "40");
    spinFor(20);
    // Kept until the test ends, because a box can come up as late as the reply itself.
    BoxAnswerer boxes(QMessageBox::Ok);
    click(sendButton());
    // The request must be counted as well: the number of pending replies is also zero before
    // anything has been sent.
    ASSERT_TRUE(spinUntil([&] { return limitRequests(room).size() == 1u && dialog->pendingReplies() == 0; }));
    spinFor(100);
    EXPECT_TRUE(dialog->isValid());
    EXPECT_TRUE(dialog->failed());
    EXPECT_TRUE(enabled(sendButton()));
}

TEST_F(ResponsibleGamingRoomTest, ARefusingPageKeepsTheRequestsSentBeforeItAwaitedAndSendWaitsForThem)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    // hold() keeps the successful replies back until releaseHeld(), which gives the test time to
    // look at the dialog while it waits.
    room.addRule(RoomRule::on("ClientChangePlayerLimits").withResult({0, -1, ""}).hold());
    HttpServer http;
    start(room, http);
    open();
    // The cash-table page (made first) sends; the deposit page after it refuses.
    auto* cash = dynamic_cast<CCashTableLimitPanel*>(dialog->page(CResponsibleGamingDialog::kCashTableId));
    ASSERT_NE(cash, nullptr);
    click(cash->limitCheck());
    choose(cash->limitCombo(), 1);
    auto* deposit = showPage<CDepositLimitPanel>(CResponsibleGamingDialog::kDepositId);
    ASSERT_NE(deposit, nullptr);
    type(deposit->newLimitEdit(), "5");
    // Two separators too many, so the text does not read as a number and the page refuses it.
    deposit->newLimitEdit()->setText(CStringUtf8("5,5,5"));
    spinFor(20);
    {
        BoxAnswerer boxes(QMessageBox::Ok);
        click(sendButton());
        ASSERT_TRUE(spinUntil([&] { return limitRequests(room).size() == 1u; }));
        spinFor(100);
    }
    // The cash-table request is out and its reply is still owed, although the same Send ended in a
    // refusal. Forgetting it here would turn Send back on too early.
    EXPECT_EQ(dialog->pendingReplies(), 1);
    EXPECT_FALSE(enabled(sendButton()));  // no second request while the first is awaited
    // Clicked while off. The pause that follows gives a wrongly sent request time to reach the
    // room before the count is checked.
    click(sendButton());
    spinFor(100);
    EXPECT_EQ(limitRequests(room).size(), 1u);
    room.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return dialog->pendingReplies() == 0; }));
    spinFor(50);
    // The refusal keeps the dialog open; the deposit change may be mended and sent.
    EXPECT_TRUE(dialog->isValid());
    EXPECT_TRUE(enabled(sendButton()));
    // Just the deposit goes out this time: the total becomes two, not three, so the confirmed
    // cash-table change is not repeated. 5 dollars become 500 cents.
    type(deposit->newLimitEdit(), "5");
    click(sendButton());
    ASSERT_TRUE(spinUntil([&] { return limitRequests(room).size() == 2u; }));
    // The rule holds this later reply as well, so it has to be released separately.
    room.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return closedWith(CResponsibleGamingDialog::kSentResult); }));
    EXPECT_EQ(limitRequests(room)[1], (LimitRequest{"6", "1", "500", 'R'}));
}

TEST_F(ResponsibleGamingRoomTest, TwoPagesInOneSendCloseOnlyAfterBothRepliesAndADoubleClickSendsOnce)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    room.addRule(RoomRule::on("ClientChangePlayerLimits").withResult({0, -1, ""}).hold());
    HttpServer http;
    start(room, http);
    open();
    auto* cash = dynamic_cast<CCashTableLimitPanel*>(dialog->page(CResponsibleGamingDialog::kCashTableId));
    ASSERT_NE(cash, nullptr);
    click(cash->limitCheck());
    choose(cash->limitCombo(), 1);
    auto* deposit = showPage<CDepositLimitPanel>(CResponsibleGamingDialog::kDepositId);
    ASSERT_NE(deposit, nullptr);
    type(deposit->newLimitEdit(), "7");
    spinFor(20);
    // A double click and a further click all fall before any reply. The first press sends one
    // request for each of the two changed pages, and the rest must add none.
    QTest::mouseDClick(widgetOf(sendButton()), Qt::LeftButton);
    click(sendButton());
    ASSERT_TRUE(spinUntil([&] { return limitRequests(room).size() == 2u; }));
    // The wait above ends at the second request; this pause would let a third one show.
    spinFor(100);
    EXPECT_EQ(limitRequests(room).size(), 2u);
    EXPECT_EQ(dialog->pendingReplies(), 2);
    room.releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return closedWith(CResponsibleGamingDialog::kSentResult); }));
}

TEST_F(ResponsibleGamingRoomTest, ASelfExclusionIsSentInHoursOnlyAfterTheYes)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    room.addRule(RoomRule::on("ClientChangePlayerLimits").withResult({0, -1, ""}));
    HttpServer http;
    start(room, http);
    // No comes first because it must leave the room's list empty; the Yes round can then compare
    // the whole list with its single request.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes})
    {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "yes" : "no");
        open();
        auto* page = showPage<CSelfRestrictionPanel>(CResponsibleGamingDialog::kFreezeGamingId);
        ASSERT_NE(page, nullptr);
        click(page->limitCheck());
        // 14 days are 1209600 seconds, which the question words as "2 weeks" and the request
        // carries as 14 * 24 = 336 hours.
        choose(page->periodCombo(), 3);  // 14 days
        spinFor(20);
        BoxAnswerer boxes(answer);
        click(sendButton());
        spinFor(150);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].find("2 weeks in Dollar"), std::string::npos) << boxes.texts[0];
        if (answer == QMessageBox::No)
        {
            EXPECT_TRUE(dialog->isValid());
            EXPECT_TRUE(limitRequests(room).empty());
        }
        else
        {
            ASSERT_TRUE(spinUntil([&] { return closedWith(CResponsibleGamingDialog::kSentResult); }));
            EXPECT_EQ(limitRequests(room), (std::vector<LimitRequest>{{"1", "1", "336", 'R'}}));
        }
        dialog.reset();
    }
}

TEST_F(ResponsibleGamingRoomTest, AnExclusionCannotBeLiftedFromTheClient)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    room.addRule(RoomRule::on("ClientChangePlayerLimits").withResult({0, -1, ""}));
    HttpServer http;
    start(room, http);
    store('R', [](Poker::CPlayerLimitsInfo& l) {
        // 31 January to 28 February is 28 days, which is one calendar month from that start date,
        // so the period combo selects row 4.
        l.m_selfExcludeActive = true;
        l.m_selfExcludeStartDate = CStringUtf8("2027-01-31 08:00:00");
        l.m_selfExcludeEndDate = CStringUtf8("2027-02-28 08:00:00");
    });
    open();
    auto* page = showPage<CSelfRestrictionPanel>(CResponsibleGamingDialog::kFreezeGamingId);
    ASSERT_NE(page, nullptr);
    // The stored month shows as the one-month row.
    EXPECT_TRUE(page->limitCheck()->isChecked());
    EXPECT_EQ(page->periodCombo()->currentIndex(), 4);
    // Clearing the check counts as a change and turns Send on, yet Send then closes the dialog
    // without asking a question and without a request to the room.
    click(page->limitCheck());
    spinFor(20);
    ASSERT_TRUE(enabled(sendButton()));
    BoxAnswerer boxes;
    click(sendButton());
    ASSERT_TRUE(spinUntil([&] { return closedWith(CResponsibleGamingDialog::kSentResult); }));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(limitRequests(room).empty());
}

TEST_F(ResponsibleGamingRoomTest, TheSessionPageTellsWhatBecameOfTheChange)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    start(room, http);
    Poker::cc::CSessionDurationManager* sessions = manager->sessionDurationManager();
    ASSERT_NE(sessions, nullptr);
    // One round of the session page: open, set the check and the row, send, and return the texts
    // of the boxes shown. `item` is not used when `check` is false. The dialog is left as Send
    // left it, so the caller can see whether it closed.
    const auto run = [&](int item, bool check) {
        open();
        auto* page = showPage<CSessionDurationLimitPanel>(CResponsibleGamingDialog::kSessionLimitId);
        EXPECT_FALSE(shown(dialog->moneyTypeCombo()));
        // The page opens with the limit now in force, so the check is clicked just when it differs
        // from the wanted state; a plain click would undo one already set.
        if (check != page->limitCheck()->isChecked())
            click(page->limitCheck());
        if (check)
            choose(page->limitCombo(), item);
        spinFor(20);
        BoxAnswerer boxes;
        click(sendButton());
        spinFor(150);
        return boxes.texts;
    };
    std::vector<std::string> texts = run(1, true);  // one hour, first limit
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Your request has been processed.");
    EXPECT_TRUE(closedWith(CResponsibleGamingDialog::kSentResult));
    EXPECT_EQ(manager->sessionDurationLimit(), 3600);

    texts = run(4, true);  // six hours at once: a week must pass
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("only a week after"), std::string::npos) << texts[0];
    // A refused change keeps the dialog open and the old limit of 3600 seconds in force.
    EXPECT_TRUE(dialog->isValid());
    EXPECT_EQ(manager->sessionDurationLimit(), 3600);
    dialog.reset();

    // A week and a day later: scheduled for a day on, then already scheduled.
    sessions->setMaxSessionSecondsChangeTime(CStringUtf8("2000-01-01 00:00:00"));
    texts = run(0, false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Your new limit takes effect in 24h 00m 00s.");
    EXPECT_TRUE(sessions->hasScheduledChange());
    // A second change while the first is still waiting is turned down with its own message, but
    // unlike the refusal for the week it closes the dialog.
    texts = run(4, true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("already waiting"), std::string::npos) << texts[0];
    EXPECT_TRUE(closedWith(CResponsibleGamingDialog::kSentResult));
    dialog.reset();

    // Logged out nothing changes, and that is not reported as done.
    manager->dataModel()->loginState().setLoggedIn(false);
    texts = run(2, true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "The operation failed.");
    EXPECT_TRUE(dialog->isValid());
}

}  // namespace

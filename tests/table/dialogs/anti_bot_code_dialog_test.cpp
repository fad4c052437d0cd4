// The anti-bot code dialog on both back ends over the client test skin: the code, the countdown
// on a manual clock, Refresh, the delayed check of a typed code, and the table window closed
// after the third failure; its picture at the skin's positions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "scl/noisy_graphics_text.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "scl/static.h"
#include "table/dialogs/anti_bot_code_dialog.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_anti_bot_code_dialog_test
{

namespace
{

using Poker::forms::CAntiBotCodeDialog;
using Poker::forms::CAntiBotCodeDialogImpl;
using zad::base::CStringUtf8;

// The length is passed along with the pointer, so the copy keeps each byte of the text, and the
// comparisons below are byte for byte.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Runs the event loop in slices of up to 10 ms until the condition holds or the time is over. The
// condition is tested first, so one that already holds returns true without handling an event. The
// limit is real time, not the manual clock, because it waits for posted events and short timers.
bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Casts across from the control to its window interface. A control that is no window, or has no
// valid one, gives an empty text, so a comparison with an expected text fails instead of crashing
// the test.
std::string textOf(Poker::scl::CControlBitmap* control)
{
    CStringUtf8 text;
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(control); window != nullptr && window->isValid())
        window->getText(text);
    return str(text);
}

// The dialog with its message boxes and its close result recorded.
template <typename B>
class RecordingDialog : public CAntiBotCodeDialogImpl<B>
{
public:
    using CAntiBotCodeDialogImpl<B>::CAntiBotCodeDialogImpl;
    // Records "caption | text" and answers 1 at once. No real box opens, so no nested modal loop
    // can stop a test that has nobody to click.
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(str(caption) + " | " + str(text));
        return 1;
    }
    // The result is stored before the base class handles the close, so it is on record whatever
    // the base does next. The fixture's closed() reads nothing but this list.
    void onClose(std::int32_t result) override
    {
        results.push_back(result);
        CAntiBotCodeDialogImpl<B>::onClose(result);
    }
    std::vector<std::string> boxes;
    std::vector<std::int32_t> results;
};

// A stand-in for the table's window in the application's holder: a dialog that records how it
// was closed.
class StandInTableWindow : public Poker::gui::CWidgetPokerDialog
{
public:
    using CWidgetPokerDialog::CWidgetPokerDialog;
    CStringUtf8 getSkinNodeName() const override { return "/wait_list_confirmation"; }
    // Must be the same string the test registers the window under; 77 is the table id that open()
    // gives to the code dialog.
    CStringUtf8 getDialogId() const override { return "77_e"; }
    void onClose(std::int32_t result) override
    {
        results.push_back(result);
        CWidgetPokerDialog::onClose(result);
    }
    // Stays empty as long as the window is open; the third-failure test reads both that and the
    // result the window was closed with.
    std::vector<std::int32_t> results;
};

// The two End types each carry a dialog base class and a name. The typed suite runs its tests once
// for each, and the name also ends up in the test's title and in the picture's file name.
struct WidgetsEnd
{
    using Base = Poker::gui::CWidgetPokerDialog;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Base = Poker::gui::CQuickPokerDialog;
    static constexpr const char* kName = "quick";
};
// GoogleTest calls GetName with the type and its index; returning the type's own name makes the
// titles end in "widgets" or "quick" instead of 0 or 1.
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

// Sets up what the dialog looks up for itself: idiom, screen size, skin, strings and the record of
// table 77. The dialog is never handed the clock, yet advancing it moves the countdown. The model
// and the holder are members, so they outlive the dialogs, which are locals of the tests and take
// raw pointers to both.
template <typename End>
class AntiBotCodeDialogTest : public ::testing::Test
{
protected:
    using Dialog = RecordingDialog<typename End::Base>;

    // QApplication keeps references to argc and argv for as long as it lives, so they are static.
    // The application is made once and never deleted; the check lets the second typed suite in the
    // same process use the first one's.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_table_dialogs";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        // The idiom is global to the process. The old value is kept here so that TearDown can put
        // it back for the suites that run afterwards.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The lock is held to the end of SetUp. The bundle is shared, so clearing and loading must
        // happen as one step for other readers.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        Poker::CTableInfoPermanent table;
        // The id must match the 77 that open() passes.
        table.m_id = 77;
        table.m_name = "Main Street";
        model->tables().setTablePermanent(77, table);
    }
    void TearDown() override
    {
        // Deferred deletes are otherwise run only by an event loop, and none is running here. They
        // are forced before the strings and the screen size are taken away, so that late
        // destructors still find both.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    // Made and shown without blocking, as the modal run shows it.
    std::unique_ptr<Dialog> open(std::int32_t attemptIndex)
    {
        // The unique_ptr owns the dialog, so automatic deletion is switched off below; otherwise a
        // closed dialog would be deleted twice. The attempt index counts from 0: index 0 is shown
        // as "try 1 (2 more)", index 2 as "try 3 (0 more)".
        auto dialog = std::make_unique<Dialog>(model.get(), nullptr, nullptr, &tableWindows, 77u, 0u, attemptIndex);
        dialog->setAutoDelete(false);
        dialog->createTopLevel(nullptr);
        dialog->showWindow(true);
        return dialog;
    }
    static bool closed(const Dialog& dialog) { return !dialog.results.empty(); }

    zad::test::ManualClock clock;
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
    Poker::gui::CPokerDialogsHolder tableWindows;

private:
    int m_idiom = 0;
};

using BothEnds = ::testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(AntiBotCodeDialogTest, BothEnds, EndNames);

// With even draws, 100 of the 9000 possible codes lie below 1100, so about 222 of the 20000 draws
// should land there, and about 220 above 9900. Missing either end by chance is practically
// impossible, which keeps the spread check stable.
TEST(AntiBotCode, CodesHaveFourDigitsAndNeverALeadingZero)
{
    // Both start outside the range of codes, so the first draw replaces them.
    std::uint32_t low = 10000;
    std::uint32_t high = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const std::uint32_t code = CAntiBotCodeDialog::drawCode();
        ASSERT_GE(code, 1000u);
        ASSERT_LE(code, 9999u);
        low = std::min(low, code);
        high = std::max(high, code);
    }
    // Spread over the range, not stuck on one value.
    EXPECT_LT(low, 1100u);
    EXPECT_GT(high, 9900u);
}

TYPED_TEST(AntiBotCodeDialogTest, TheCountdownShowsTheSecondsLeftAndClosesPast14999Ms)
{
    // Fails if a dialog of an earlier test is still alive, since the mark is shared by the whole
    // process.
    EXPECT_FALSE(CAntiBotCodeDialog::isAnyOpen());
    auto dialog = this->open(0);
    ASSERT_TRUE(dialog->isValid());
    EXPECT_TRUE(CAntiBotCodeDialog::isAnyOpen());
    CStringUtf8 title;
    dialog->getText(title);
    EXPECT_EQ(str(title), "Are you there?");
    EXPECT_EQ(textOf(dialog->infoLabel()), "15 s left, try 1 (2 more)");
    CStringUtf8 ok;
    dialog->okButton()->buttonWindow()->getText(ok);
    EXPECT_EQ(str(ok), "OK");
    // Only the picture holds the code.
    EXPECT_EQ(dialog->codePicture()->graphicsText().size(), 0u);
    EXPECT_GE(dialog->code(), 1000u);
    EXPECT_TRUE(dialog->codePicture()->graphicsFont().bold());
    EXPECT_TRUE(dialog->codePicture()->graphicsFont().italic());

    // At 14500 ms half a second is left and the label says 0, so part seconds are dropped, not
    // rounded up. The next steps stand on the edge itself: at 14999 ms the dialog is still open,
    // at 15000 ms the tick closes it.
    this->clock.advance(14500);
    dialog->tick();
    EXPECT_EQ(textOf(dialog->infoLabel()), "0 s left, try 1 (2 more)");
    this->clock.advance(499);
    dialog->tick();
    EXPECT_FALSE(this->closed(*dialog));
    this->clock.advance(1);
    dialog->tick();
    // The close may arrive through the event loop, so the test waits for it before it reads the
    // result. Running out of time gives 0, the same as Cancel.
    ASSERT_TRUE(spinUntil([&] { return this->closed(*dialog); }));
    EXPECT_EQ(dialog->results, std::vector<std::int32_t>{0});
    // The dialog has to be destroyed before the mark is read again.
    dialog.reset();
    EXPECT_FALSE(CAntiBotCodeDialog::isAnyOpen());
}

TYPED_TEST(AntiBotCodeDialogTest, RefreshDrawsANewCodeAndKeepsTheClock)
{
    auto dialog = this->open(1);
    ASSERT_TRUE(dialog->isValid());
    EXPECT_EQ(textOf(dialog->infoLabel()), "15 s left, try 2 (1 more)");
    auto* edit = dynamic_cast<Poker::scl::IWindow*>(dialog->codeEdit());
    // Some text is put in the field so that the empty field after Refresh proves it was cleared.
    edit->setText("12");
    // Ten of the fifteen seconds pass before Refresh. The label must then say 5; a Refresh that
    // restarted the countdown would show 15.
    this->clock.advance(10000);
    const std::uint32_t first = dialog->code();
    // A new draw may repeat the old code once in 9000 times.
    for (int i = 0; i < 5 && dialog->code() == first; ++i) dialog->onClick(dialog->refreshButton());
    EXPECT_NE(dialog->code(), first);
    EXPECT_EQ(textOf(dialog->codeEdit()), "");
    dialog->tick();
    EXPECT_EQ(textOf(dialog->infoLabel()), "5 s left, try 2 (1 more)");
    dialog->onClick(dialog->cancelButton());
    ASSERT_TRUE(spinUntil([&] { return this->closed(*dialog); }));
    EXPECT_EQ(dialog->results, std::vector<std::int32_t>{0});
}

TYPED_TEST(AntiBotCodeDialogTest, OkChecksTheTypedCodeByteForByteAMomentLater)
{
    auto dialog = this->open(0);
    ASSERT_TRUE(dialog->isValid());
    auto* edit = dynamic_cast<Poker::scl::IWindow*>(dialog->codeEdit());
    const std::string code = std::to_string(dialog->code());
    // For a code of 4821 these are " 4821", "4821 " and "821": the text is neither trimmed nor
    // matched by its end. The right code is read once before the loop and accepted after it, so a
    // wrong answer also leaves the code as it was.
    for (const std::string& typed : {" " + code, code + " ", code.substr(1)})
    {
        SCOPED_TRACE(typed);
        // Emptied for each round; otherwise the wait below would end at once on the box of the
        // round before.
        dialog->boxes.clear();
        edit->setText(CStringUtf8(typed.c_str()));
        dialog->onClick(dialog->okButton());
        ASSERT_TRUE(spinUntil([&] { return !dialog->boxes.empty(); }));
        EXPECT_EQ(dialog->boxes,
                  std::vector<std::string>{"Are you there? | The code you typed is not the one shown."});
        EXPECT_FALSE(this->closed(*dialog));
    }
    edit->setText(CStringUtf8(code.c_str()));
    dialog->onClick(dialog->okButton());
    ASSERT_TRUE(spinUntil([&] { return this->closed(*dialog); }));
    EXPECT_EQ(dialog->results, std::vector<std::int32_t>{CAntiBotCodeDialog::kCodeAccepted});
    // The table window stays.
    EXPECT_TRUE(this->tableWindows.registeredDialogs().empty());
}

TYPED_TEST(AntiBotCodeDialogTest, AFailedThirdAttemptClosesTheTableWindowToo)
{
    // The window lives on the stack, so it must not delete itself when the dialog closes it. It is
    // registered in the same holder that open() hands to the code dialog, which is how the dialog
    // can reach it.
    StandInTableWindow table(this->model.get(), nullptr, nullptr, false);
    table.setAutoDelete(false);
    table.createTopLevel(nullptr);
    this->tableWindows.registerPokerDialog(&table, "77_e");
    // These are indexes, so they stand for the second and third try. The second shows that an
    // earlier failure leaves the table window alone.
    for (std::int32_t attempt : {1, 2})
    {
        auto dialog = this->open(attempt);
        ASSERT_TRUE(dialog->isValid());
        if (attempt == 2)
        {
            EXPECT_EQ(textOf(dialog->infoLabel()), "15 s left, try 3 (0 more)");
        }
        dialog->onClick(dialog->cancelButton());
        ASSERT_TRUE(spinUntil([&] { return this->closed(*dialog); }));
        // Gives a close that is still queued the chance to arrive, so that the empty list checked
        // next means something.
        QCoreApplication::processEvents();
        if (attempt == 1)
        {
            EXPECT_TRUE(table.results.empty());
        }
    }
    ASSERT_TRUE(spinUntil([&] { return !table.results.empty(); }));
    EXPECT_EQ(table.results, std::vector<std::int32_t>{-1});
    // The holder is a member of the fixture and outlives this local window, so the window is taken
    // out before it goes.
    this->tableWindows.unregisterPokerDialog(&table, "77_e", 0);
}

TYPED_TEST(AntiBotCodeDialogTest, TheModalRunAnswersTheCloseResult)
{
    for (const bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right code" : "cancelled");
        typename TestFixture::Dialog dialog(this->model.get(), nullptr, nullptr, &this->tableWindows, 77u, 0u, 0);
        dialog.setAutoDelete(false);
        // The timer is set before run(), because run() blocks until the dialog closes. It fires
        // inside the modal loop, where the dialog is up and its code can be read. The references
        // it captures stay valid, as the dialog outlives the call.
        QTimer::singleShot(50, [&dialog, right] {
            if (!right)
            {
                dialog.onClick(dialog.cancelButton());
                return;
            }
            dynamic_cast<Poker::scl::IWindow*>(dialog.codeEdit())
                ->setText(CStringUtf8(std::to_string(dialog.code()).c_str()));
            dialog.onClick(dialog.okButton());
        });
        // run() returns the same value that onClose receives in the other tests: the accepted
        // code, or 0 after Cancel.
        EXPECT_EQ(dialog.run(nullptr), right ? CAntiBotCodeDialog::kCodeAccepted : 0);
    }
}

TYPED_TEST(AntiBotCodeDialogTest, TheDialogIsDrawnAtItsSkinPositions)
{
    auto dialog = this->open(0);
    ASSERT_TRUE(dialog->isValid());
    QImage image;
    // The object behind the dialog tells the back end: a Quick window is grabbed through its own
    // helper, a widget through Qt's grab().
    if (auto* quick = qobject_cast<QQuickWindow*>(dialog->object()))
    {
        // A Quick window has to be on screen before it can be grabbed. The wait is at most 300
        // turns of 10 ms, about three seconds, and does not fail by itself; the checks on the
        // image do.
        for (int n = 0; n < 300 && !quick->isExposed(); ++n) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        image = Poker::scl::grabQuickWindow(*quick);
    }
    else if (auto* widget = qobject_cast<QWidget*>(dialog->object()))
        image = widget->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 200));
    // The dialog's background, away from every control.
    EXPECT_EQ(QColor(image.pixel(5, 140)).name().toUpper().toStdString(), "#E8ECF4");
    // The code is drawn: some pixel of its picture is the code's colour, dark on the light field.
    int dark = 0;
    // Scans 140 by 44 pixels and counts the dark ones. More than 20 are asked for, so a few stray
    // dark pixels do not pass for a code.
    for (int y = 52; y < 96; ++y)
        for (int x = 90; x < 230; ++x) dark += QColor(image.pixel(x, y)).lightness() < 120 ? 1 : 0;
    EXPECT_GT(dark, 20);
    // Saves the picture for a look by eye when the variable names a folder; without it nothing is
    // written.
    if (const char* folder = std::getenv("ZAD_DIALOG_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/anti_bot_code_" + TypeParam::kName + ".png");
}

}  // namespace

}  // namespace zad_anti_bot_code_dialog_test

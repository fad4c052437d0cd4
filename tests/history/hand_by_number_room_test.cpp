// The hand look-up by number at the scripted room, on the test skin with a temporary settings
// store: the number's rules, the skinned dialog's Search (the report asked for, the number
// kept), refusals that send nothing, Close, and the plain dialog's kept number.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QQuickWindow>
#include <QPushButton>
#include <QWidget>

#include "gui/poker_panel.h"
#include "history/hand_by_number.h"
#include "history/hand_by_number_plain_dialog.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "services/settings.h"
#include "tests/history/replay_room_support.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_skin.h"
#include "tests/table/poker/shipped_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_by_number_room_test
{

namespace
{

using Poker::forms::CHandByNumberDialog;
using Poker::forms::IHandByNumberPanel;
using Poker::forms::IHandNumberDialog;
using Poker::forms::parseHandNumber;
using replaytest::eventually;
using zad::base::CStringUtf8;

// One temporary home serves all the tests of this file. It is made on the first call, which
// SetUpTestSuite makes before the application exists, and it lasts until the program ends.
zad::test::TemporaryAppHome& programHome()
{
    static zad::test::TemporaryAppHome home;
    return home;
}

// Null removes the key, which is not the same as storing an empty text: it gives the state in
// which no number was ever kept.
void setKept(const char* text)
{
    Poker::cc::CSettings settings;
    if (text == nullptr)
        settings.remove("LastGameID");
    else
        settings.setString("LastGameID", text);
}

std::string kept()
{
    Poker::cc::CSettings settings;
    return settings.getString("LastGameID", CStringUtf8("<none>")).c_str();
}

// Blanks around the digits are dropped, but a sign, a letter or a value above 4294967295 is
// refused. "0004294967295" is refused as well, although its value would fit. 0 does parse; it is
// the dialog's Search that turns it down.
TEST(HandNumber, IsAnUnsignedDecimalOfThirtyTwoBits)
{
    const struct
    {
        const char* text;
        std::optional<std::uint32_t> value;
    } cases[] = {
        {"123456", 123456u}, {"0", 0u}, {" 42 ", 42u}, {"4294967295", 4294967295u}, {"0004294967295", std::nullopt},
        {"4294967296", std::nullopt}, {"99999999999", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt},
        {"abc", std::nullopt}, {"12a", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseHandNumber(c.text), c.value) << '"' << c.text << '"';
}

// Each test has its own room but shares the settings store with the others, so SetUp clears the
// kept number.
class HandByNumberTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        programHome();
        zad::test::ensureSceneApplication();
        pokertabletest::loadShippedSkins(zad::test::testSkinContentPath());
    }
    void SetUp() override
    {
        ASSERT_TRUE(programHome().isValid());
        // QSettings opened without arguments finds its place through these two names, so they are
        // set before the first access to the settings.
        QCoreApplication::setOrganizationName("ZadTests");
        QCoreApplication::setApplicationName("HandByNumber");
        setKept(nullptr);
        room.start();
    }
    void TearDown() override
    {
        // A refused search leaves its box up; the next test's box answering would find it.
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
                box->done(QMessageBox::Ok);
        }
        room.stop();
    }

    // The skinned dialog shown without blocking; its end lands in `result`.
    std::unique_ptr<IHandNumberDialog> open()
    {
        std::unique_ptr<IHandNumberDialog> dialog(
            IHandNumberDialog::createInstance(&room.model, room.pump.get(), nullptr, "/search-hand"));
        EXPECT_NE(dialog, nullptr);
        // Emptied before the dialog is shown, so that a value found later can only come from this
        // opening.
        result.reset();
        // The callback writes into the fixture. The tests hold the dialog in a local variable, so
        // it is gone before the fixture is.
        dialog->form()->showDialog(nullptr, [this](std::int32_t code, bool) { result = code; }, true);
        EXPECT_NE(dialog->panel(), nullptr);
        return dialog;
    }
    // The cast is not checked, so the dialog must already be shown and hold a hand look-up panel.
    static IHandByNumberPanel& panelOf(IHandNumberDialog& dialog)
    {
        return *dynamic_cast<IHandByNumberPanel*>(dialog.panel());
    }
    static std::string shown(IHandByNumberPanel& panel)
    {
        return panel.numberEdit()->editWindow()->text().c_str();
    }
    // Sets the text and calls the panel's click handler directly, without going through mouse or
    // keyboard events.
    void search(IHandByNumberPanel& panel, const char* typed)
    {
        panel.numberEdit()->editWindow()->setText(typed);
        panel.onClick(panel.searchButton());
    }
    // Lets twenty short waits run out on a condition that never holds. That nothing was sent can't
    // be waited for, so the tests give a wrong message this time to turn up before they count.
    void settle()
    {
        for (int i = 0; i < 20; ++i) eventually([] { return false; }, 10);
    }

    replaytest::ReplayRoom room;
    // Empty for as long as the dialog has not ended.
    std::optional<std::int32_t> result;
};

TEST_F(HandByNumberTest, SearchAsksForTheReportAndKeepsTheNumber)
{
    auto dialog = open();
    IHandByNumberPanel& panel = panelOf(*dialog);
    // With no number kept, the field starts at "0".
    EXPECT_EQ(shown(panel), "0");
    if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
    {
        settle();
        if (auto* widget = qobject_cast<QWidget*>(dialog->form()->formWindow()->object()))
            widget->grab().save(QString(folder) + "/test_hand_by_number.png");
        {
            CHandByNumberDialog plain(nullptr);
            plain.show();
            settle();
            plain.grab().save(QString(folder) + "/plain_hand_by_number.png");
        }
        // The plain dialog kept its number as it went.
        setKept(nullptr);
    }
    ASSERT_NE(panel.closeButton()->buttonWindow(), nullptr);
    EXPECT_TRUE(panel.closeButton()->buttonWindow()->isValid());

    // Nothing that is no hand number is sent: 0, letters, a sign.
    for (const char* refused : {"0", "abc", "-5", "4294967296"})
    {
        // All four are typed into the same dialog, since a refusal must leave it open and usable.
        search(panel, refused);
        settle();
        EXPECT_EQ(room.received("GetGameReport"), 0u) << refused;
        EXPECT_FALSE(result.has_value()) << refused;
        EXPECT_EQ(kept(), "<none>") << refused;
    }

    // The largest game id goes as it is; the dialog ends with 1 and the number is kept.
    search(panel, "4294967295");
    // The value is above the signed 32-bit range, so it would not arrive unchanged if it passed
    // through a signed integer on the way.
    ASSERT_TRUE(eventually([&] { return room.received("GetGameReport", "gameId", "4294967295") == 1; }))
        << room.room.lastMessagesText(5);
    ASSERT_TRUE(eventually([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 1);
    EXPECT_EQ(kept(), "4294967295");
    // The first dialog is destroyed before the next one opens on the same room.
    dialog.reset();

    // The next opening offers it; Close sends nothing and keeps it.
    auto again = open();
    IHandByNumberPanel& next = panelOf(*again);
    EXPECT_EQ(shown(next), "4294967295");
    // The typed 77 must be dropped: Close ends with 0, and the store still holds the number last
    // searched.
    next.numberEdit()->editWindow()->setText("77");
    next.onClick(next.closeButton());
    ASSERT_TRUE(eventually([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 0);
    // The room counts over the whole test, so 1 is the earlier search and Close has added nothing.
    EXPECT_EQ(room.received("GetGameReport"), 1u);
    EXPECT_EQ(kept(), "4294967295");
}

// A skin that asks for Qt Quick gets the look-up on that back end, with the same rules.
TEST_F(HandByNumberTest, TheQtQuickLookUpSearchesAndRefusesAlike)
{
    // Created here and not through open(), which always uses the "/search-hand" node.
    std::unique_ptr<IHandNumberDialog> dialog(
        IHandNumberDialog::createInstance(&room.model, room.pump.get(), nullptr, "/search-hand_quick"));
    ASSERT_NE(dialog, nullptr);
    dialog->form()->showDialog(nullptr, [this](std::int32_t code, bool) { result = code; }, true);
    ASSERT_NE(dialog->panel(), nullptr);
    // The cast gives null when the form was built on widgets, so it proves which back end was
    // chosen.
    auto* window = qobject_cast<QQuickWindow*>(dialog->form()->formWindow()->object());
    ASSERT_NE(window, nullptr) << "the look-up was not drawn with Qt Quick";
    IHandByNumberPanel& panel = panelOf(*dialog);
    settle();
    const QImage picture = Poker::scl::grabQuickWindow(*window);
    if (const char* folder = std::getenv("ZAD_REPLAY_PICTURES"))
        picture.save(QString(folder) + "/test_hand_by_number_quick.png");
    // One pixel of known colour shows that the skin was really painted; a window that merely
    // exists would not pass.
    EXPECT_EQ(picture.pixelColor(4, 60), QColor("#304050"));

    search(panel, "-5");
    settle();
    EXPECT_EQ(room.received("GetGameReport"), 0u);
    EXPECT_FALSE(result.has_value());
    // The refused "-5" has left the dialog open, so the same panel takes the valid number.
    search(panel, "4294967295");
    ASSERT_TRUE(eventually([&] { return room.received("GetGameReport", "gameId", "4294967295") == 1; }))
        << room.room.lastMessagesText(5);
    ASSERT_TRUE(eventually([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 1);
    EXPECT_EQ(kept(), "4294967295");
}

// Letters, a sign and a value beyond 32 bits can all stand in the store, and both dialogs must
// then start at "0".
TEST_F(HandByNumberTest, AKeptValueThatIsNoHandNumberOpensAsNone)
{
    for (const char* stored : {"abc", "-3", "99999999999"})
    {
        setKept(stored);
        auto dialog = open();
        EXPECT_EQ(shown(panelOf(*dialog)), "0") << stored;
        // This dialog may write its own number as it goes. That does not reach the next round,
        // which begins by storing a new text.
        CHandByNumberDialog plain(nullptr);
        EXPECT_EQ(plain.numberEdit()->text().toStdString(), "0") << stored;
        dialog->form()->close(0);
    }
}

TEST_F(HandByNumberTest, ThePlainDialogKeepsTheNumberWhateverItsEnd)
{
    setKept("77");
    {
        // The block ends the dialog's life before the store is read, so the check below sees what
        // it has written by then.
        CHandByNumberDialog plain(nullptr);
        EXPECT_EQ(plain.numberEdit()->text().toStdString(), "77");
        // The whole number is selected on opening, so typing replaces it.
        EXPECT_EQ(plain.numberEdit()->selectedText().toStdString(), "77");
        plain.numberEdit()->setText("555");
        plain.cancelButton()->click();
        EXPECT_EQ(plain.result(), QDialog::Rejected);
    }
    // Cancel writes back the number it opened with.
    EXPECT_EQ(kept(), "77");
    {
        CHandByNumberDialog plain(nullptr);
        plain.numberEdit()->setText("4294967295");
        plain.okButton()->click();
        EXPECT_EQ(plain.result(), QDialog::Accepted);
        // The largest number comes back whole from the unsigned 32-bit getter.
        EXPECT_EQ(plain.handNumber(), 4294967295u);
    }
    EXPECT_EQ(kept(), "4294967295");
}

}  // namespace

}  // namespace zad_hand_by_number_room_test

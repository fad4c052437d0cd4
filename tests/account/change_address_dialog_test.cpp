// The change-address dialog on the test skin: the order of the required fields, the countries and
// their state lists, what a known account locks, the required marks, and modal runs that hand the
// opener exactly what it should send.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QQuickWindow>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/change_address_dialog.h"
#include "app/ui_idiom.h"
#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "protocol/records/country_info.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "gui/skins_manager.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/test_skin.h"

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::CMailingAddress;
using Poker::forms::IChangeAddressDialog;
using Poker::forms::MissingAddressField;

// Each row fills one field more than the one before, so the result shows the order of the check:
// street, zip code, city, country.
TEST(AddressCheck, TheFirstMissingRequiredFieldIsNamed)
{
    // The two flags go straight to missingAddressField as its second and third arguments, and
    // missing is the first field it should name.
    struct Case
    {
        const char* street;
        const char* zip;
        const char* city;
        std::uint32_t country;
        bool minimumOnly;
        bool countryChoice;
        MissingAddressField missing;
    };
    // A country id of 0 means that none is chosen: the Springfield row with 0 yields Country, and
    // the same address with 3 yields None. The minimum flag drops the zip check alone, so "Main St
    // 1" with an empty zip and city yields City instead of Zip.
    const Case cases[] = {
        {"", "", "", 0, false, true, MissingAddressField::Street},
        {"Main St 1", "", "", 0, false, true, MissingAddressField::Zip},
        // The room settles for the minimum: the zip code may stay empty.
        {"Main St 1", "", "", 0, true, true, MissingAddressField::City},
        {"Main St 1", "12345", "", 0, false, true, MissingAddressField::City},
        {"Main St 1", "12345", "Springfield", 0, false, true, MissingAddressField::Country},
        // Without a country choice the country is never asked for.
        {"Main St 1", "12345", "Springfield", 0, false, false, MissingAddressField::None},
        {"Main St 1", "", "Springfield", 0, true, false, MissingAddressField::None},
        {"Main St 1", "12345", "Springfield", 3, false, true, MissingAddressField::None},
    };
    for (const Case& c : cases)
    {
        CMailingAddress address;
        address.address = c.street;
        address.zipCode = c.zip;
        address.city = c.city;
        address.countryId = c.country;
        EXPECT_EQ(Poker::forms::missingAddressField(address, c.minimumOnly, c.countryChoice), c.missing)
            << c.street << "|" << c.zip << "|" << c.city << "|" << c.country << c.minimumOnly << c.countryChoice;
    }
}

// Sets the id and the name only; the other members keep what the record's constructor gives them.
Poker::CCountryInfo country(std::uint32_t id, const char* name)
{
    Poker::CCountryInfo made;
    made.m_id = id;
    made.m_name = name;
    return made;
}

// The ids go in as 3, 1, 2 and come out as 1, 2, 3, so id 2 sits at index 1. An id that is not
// there gives -1, and so does an empty list.
TEST(AddressCountries, AreListedByIdAndFoundByTheLastOfAnId)
{
    const std::vector<Poker::CCountryInfo> sorted =
        Poker::forms::countriesById({country(3, "United States"), country(1, "Germany"), country(2, "France")});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(str(sorted[0].m_name), "Germany");
    EXPECT_EQ(str(sorted[2].m_name), "United States");
    EXPECT_EQ(Poker::forms::indexOfCountry(sorted, 2), 1);
    EXPECT_EQ(Poker::forms::indexOfCountry(sorted, 9), -1);
    EXPECT_EQ(Poker::forms::indexOfCountry({}, 0), -1);
    // Both records carry id 4, at positions 0 and 1. The expected 1 pins down that the later
    // record wins over a duplicate before it.
    EXPECT_EQ(Poker::forms::indexOfCountry({country(4, "A"), country(4, "B")}, 4), 1);
}

// A control the skin leaves out can still have its wrapper object, so both a null window and one
// that is not valid count as absent.
bool isLive(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

std::string textOf(Poker::scl::IWindow* window)
{
    return isLive(window) ? str(window->text()) : "<none>";
}

// Does nothing unless ZAD_PICTURES names a folder. The pictures are for looking at: no test
// depends on them, and the result of save is ignored, so the folder has to exist beforehand.
void keepPicture(const QImage& image, const char* name)
{
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/" + QString::fromUtf8(name) + ".png");
}

// Serves both back ends: a Qt Quick window is tried first, then a widget. Any other object gives a
// null image.
QImage grab(Poker::scl::IWindow* window)
{
    if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
    {
        // A Quick window has to be on screen before its scene can be grabbed. The outcome of the
        // wait is not looked at, so the grab follows even if the window was never exposed.
        spinUntil([quick] { return quick->isExposed(); }, 2000);
        return Poker::scl::grabQuickWindow(*quick);
    }
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
        return widget->grab().toImage();
    return QImage();
}

// Answers every message box that shows with OK and keeps its text and caption.
class BoxAnswerer
{
public:
    // A message box blocks its caller in a nested event loop, but timers keep firing there, and
    // that is how this one reaches the box. The connection captures this without a context object;
    // it ends with m_timer, its sender, which is a member.
    BoxAnswerer()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // While the address dialog itself is the active modal widget the cast gives null, so
            // the dialog is left alone.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            {
                // The text is taken before done, since closing the box lets the waiting caller go
                // on and dispose of it.
                seen.push_back(box->text().toStdString() + "|" + box->windowTitle().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start();
    }
    // One "text|caption" entry for each box, in the order they showed. It is declared before
    // m_timer and so outlives it during destruction.
    std::vector<std::string> seen;

private:
    QTimer m_timer;
};

// A city of 40 characters and a zip code of 9: longer than the edits take.
const char* const kLongCity = "Llanfairpwllgwyngyll-gogerychwyrndrobwll";
const char* const kLongZip = "AB12 3CD9";

// Tests fill the model first, then build the dialog from it, either with open() to look at the
// controls or with run() to go through a modal run.
class ChangeAddressDialogTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The countries are handed over out of id order on purpose, so the order seen in the combo
        // box comes from the dialog's own sorting.
        model.countries().setCountries({country(3, "United States"), country(1, "Germany"), country(2, "France")});
    }
    // The dialog goes first, while the model and the base fixture are still up. The idiom is
    // shared by the whole process, so it returns to desktop or a phone test would change the tests
    // after it.
    void TearDown() override
    {
        dialog.reset();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        DialogsTest::TearDown();
    }
    // The argument is raw XML placed after two empty sections of the root element. Call this
    // before open() or run(), so the dialog finds the flags when it is built.
    void loadMiniConfig(const std::string& properties)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(
            CStringUtf8(("<mini-config><custom-options/><rate-table/>" + properties + "</mini-config>").c_str()));
        model.miniConfig().load(document.root());
    }
    // Copies the address into a fresh account, where lastName becomes familyName. An empty address
    // therefore leaves an account with nothing but a nickname, which is the new player's case.
    void setAccount(const CMailingAddress& address)
    {
        Poker::cdm::CUserAccountInfo account;
        account.nickName = "alice";
        account.firstName = address.firstName;
        account.familyName = address.lastName;
        account.address = address.address;
        account.city = address.city;
        account.zipCode = address.zipCode;
        account.countryId = address.countryId;
        account.state = address.state;
        account.phoneNumber = address.phoneNumber;
        model.playerState().setAccountInfo(account);
    }
    // No field is empty, and country 3 is in the cache that SetUp fills. City and zip code are the
    // overlong ones, so a value cut by its edit would be noticed.
    static CMailingAddress fullAddress()
    {
        CMailingAddress address;
        // The literal is split because "c" and "e" are hex digits: written in one piece, the
        // escape \xAD would swallow them and no longer stand for a single byte.
        address.firstName = "Al\xC3\xAD" "ce";
        address.lastName = "Liddell";
        address.address = "12 Rabbit Hole";
        address.city = kLongCity;
        address.zipCode = kLongZip;
        address.countryId = 3;
        address.state = "Texas";
        address.phoneNumber = "+1 555 0100";
        return address;
    }
    // Shows the dialog without a modal loop, so the test body can read its controls directly. The
    // reference is good until dialog is reset or replaced.
    IChangeAddressDialog& open()
    {
        dialog.reset(Poker::forms::createChangeAddressDialog(&model, nullptr));
        Poker::scl::IForm* form = dialog->form();
        form->createDialog(nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(form);
        window->setWindowModality(false, false);
        window->showWindow(true);
        // Delivers the events that showing the window has queued before the caller looks at the
        // controls.
        QCoreApplication::processEvents();
        return *dialog;
    }
    // runModal does not return until the dialog ends, so the steps are scheduled beforehand and
    // fire inside its event loop. They have to bring the dialog to an end unless it ends by
    // itself. The dialog object stays alive afterwards, which lets tests read its values.
    std::int32_t run(const std::function<void(IChangeAddressDialog&)>& steps)
    {
        dialog.reset(Poker::forms::createChangeAddressDialog(&model, nullptr));
        // Tied to the fixture: a run that ends before the steps leaves no call behind.
        QTimer::singleShot(50, &m_context, [this, steps] { steps(*dialog); });
        return dialog->form()->runModal(nullptr, true);
    }
    // Works on the widget back end only; with any other edit window it does nothing.
    // QLineEdit::setText obeys the maximum length, so text that is too long gets cut as typed text
    // would.
    static void type(Poker::scl::IEdit& edit, const char* text)
    {
        if (auto* line = qobject_cast<QLineEdit*>(edit.editWindow()->object()))
            line->setText(QString::fromUtf8(text));
    }
    // The click is queued and delivered once control is back in the event loop. Called directly, a
    // click that opens a message box would hold up the steps behind it until that box was
    // answered.
    static void click(Poker::scl::IButton& button)
    {
        if (auto* widget = qobject_cast<QWidget*>(button.buttonWindow()->object()))
            QMetaObject::invokeMethod(widget, "click", Qt::QueuedConnection);
    }
    static std::vector<std::string> items(Poker::scl::IComboBox& combo)
    {
        std::vector<std::string> texts;
        for (std::int32_t i = 0; i < combo.count(); ++i)
            texts.push_back(str(combo.itemText(i)));
        return texts;
    }

    // Declared before dialog, which holds a pointer to it, so the model is destroyed after the
    // dialog.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    // Context object for the delayed steps: a timer call bound to it is dropped once it is
    // destroyed.
    QObject m_context;
    std::unique_ptr<IChangeAddressDialog> dialog;
};

// A fully known account shows everything locked, and OK hands back the stored bytes exactly,
// the city and zip code longer than their edits take included.
TEST_F(ChangeAddressDialogTest, AFullAccountIsLockedAndGoesBackUnchanged)
{
    // The first half opens the dialog to inspect what is shown, the second half runs it again and
    // presses OK without touching anything.
    setAccount(fullAddress());
    IChangeAddressDialog& shown = open();
    for (Poker::scl::IEdit* edit : {shown.firstNameEdit.get(), shown.lastNameEdit.get(), shown.streetEdit.get(),
                                    shown.cityEdit.get(), shown.zipEdit.get(), shown.phoneEdit.get()})
    {
        ASSERT_TRUE(isLive(edit->editWindow()));
        EXPECT_FALSE(edit->editWindow()->isEnabled());
    }
    EXPECT_FALSE(shown.countryCombo->comboWindow()->isEnabled());
    EXPECT_FALSE(shown.stateCombo->comboWindow()->isEnabled());
    EXPECT_EQ(items(*shown.countryCombo), (std::vector<std::string>{"Germany", "France", "United States"}));
    // The combo box is ordered by id, so the United States with id 3 comes last of three, at index
    // 2.
    EXPECT_EQ(shown.countryCombo->currentIndex(), 2);
    EXPECT_EQ(shown.stateCombo->count(), 10);
    EXPECT_EQ(str(shown.stateCombo->itemText(shown.stateCombo->currentIndex())), "Texas");
    // Both limits are below the stored lengths: 33 against a city of 40 characters, 7 against a
    // zip code of 9.
    EXPECT_EQ(shown.cityEdit->maxLength(), 33);
    EXPECT_EQ(shown.zipEdit->maxLength(), 7);
    EXPECT_EQ(shown.streetEdit->maxLength(), 128);
    // The mark belongs to required fields: the street has it, the first name does not.
    EXPECT_EQ(textOf(shown.streetLabel->staticWindow()), "Street: *");
    EXPECT_EQ(textOf(shown.firstNameLabel->staticWindow()), "First name:");
    keepPicture(grab(dynamic_cast<Poker::scl::IWindow*>(shown.form())), "change_address_full");
    // Destroys the shown dialog before run() builds the next one. The reset inside run() creates
    // the new dialog first and deletes the old one after, so without this line the two would
    // overlap.
    dialog.reset();

    const std::int32_t result = run([](IChangeAddressDialog& running) { click(*running.okButton); });
    ASSERT_EQ(result, 1);
    const CMailingAddress stored = fullAddress();
    const CMailingAddress& sent = dialog->values;
    EXPECT_EQ(str(sent.firstName), str(stored.firstName));
    EXPECT_EQ(str(sent.lastName), str(stored.lastName));
    EXPECT_EQ(str(sent.address), str(stored.address));
    // The edit can hold only 33 of the 40 characters, so a full match proves that the city did not
    // come from the edit's text.
    EXPECT_EQ(str(sent.city), kLongCity);
    EXPECT_EQ(str(sent.zipCode), kLongZip);
    EXPECT_EQ(sent.countryId, 3u);
    EXPECT_EQ(str(sent.state), "Texas");
    EXPECT_EQ(str(sent.phoneNumber), str(stored.phoneNumber));
}

// The account's country and its list of states: a state that is not in the list stays, a country
// without a list keeps the stored state, one the cache lacks leaves the country to choose.
TEST_F(ChangeAddressDialogTest, TheCountryPicksTheStateListOfTheSkin)
{
    // The index columns are positions in the combo boxes, with -1 for no selection, while the
    // After columns are what the dialog's values hold.
    struct Case
    {
        const char* name;
        std::uint32_t country;
        const char* state;
        std::int32_t countryIndex;
        std::uint32_t countryAfter;
        int stateItems;
        std::int32_t stateIndex;
        const char* stateAfter;
        bool countryEnabled;
    };
    // In the first row country 3 is at index 2 and "Nevada" at index 6 of ten states. "Ontario" is
    // not among them, so the index is -1 but the value stays. Country 99 is not cached: its id
    // falls to 0, the state is emptied, and the country combo box is unlocked for a choice.
    const Case cases[] = {
        {"listed state", 3, "Nevada", 2, 3, 10, 6, "Nevada", false},
        {"state not in the list", 3, "Ontario", 2, 3, 10, -1, "Ontario", false},
        {"no state yet", 3, "", 2, 3, 10, -1, "", false},
        // France's list is empty, Germany's names a file the skin lacks: the stored state stays.
        {"empty list", 2, "Ile-de-France", 1, 2, 0, -1, "Ile-de-France", false},
        {"list file missing", 1, "Bayern", 0, 1, 0, -1, "Bayern", false},
        {"country not cached", 99, "Somewhere", -1, 0, 0, -1, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMailingAddress address = fullAddress();
        address.countryId = c.country;
        address.state = c.state;
        setAccount(address);
        IChangeAddressDialog& shown = open();
        EXPECT_EQ(shown.countryCombo->currentIndex(), c.countryIndex);
        // Nothing has been pressed yet, so the values must already be settled when the dialog
        // opens.
        EXPECT_EQ(shown.values.countryId, c.countryAfter);
        EXPECT_EQ(shown.stateCombo->count(), c.stateItems);
        EXPECT_EQ(shown.stateCombo->currentIndex(), c.stateIndex);
        EXPECT_EQ(str(shown.values.state), c.stateAfter);
        EXPECT_EQ(shown.countryCombo->comboWindow()->isEnabled(), c.countryEnabled);
        // Lets the dialog go before the next row replaces the account in the model.
        dialog.reset();
    }
}

// A player without an address chooses the country, which brings its states; the checks ask for
// what is missing, one box at a time, the country last.
TEST_F(ChangeAddressDialogTest, ANewAddressIsCheckedFieldByField)
{
    // An empty address leaves every field open. OK is pressed three times: the first two presses
    // each bring up one box, and the third ends the run.
    setAccount(CMailingAddress());
    BoxAnswerer boxes;
    const std::int32_t result = run([&](IChangeAddressDialog& running) {
        EXPECT_FALSE(running.stateCombo->comboWindow()->isEnabled());
        click(*running.okButton);
        // The pause of 200 ms gives BoxAnswerer, which looks every 20 ms, time to answer the box
        // before the next step. The nested calls use running after this function has returned,
        // which works because it refers to the dialog held by the fixture.
        QTimer::singleShot(200, [&] {
            type(*running.streetEdit, "1 Infinite Loop");
            // Ten digits go in and the edit keeps seven, so "9501412" is what comes back at the
            // end.
            type(*running.zipEdit, "9501412345");
            type(*running.cityEdit, "Cupertino");
            click(*running.okButton);
            QTimer::singleShot(200, [&] {
                // Index 2 is the United States. Choosing it fills the list of ten states and
                // unlocks it, so the state can only be picked after this call; index 3 there is
                // California.
                running.countryCombo->notifySelChange(2);
                EXPECT_EQ(running.stateCombo->count(), 10);
                EXPECT_TRUE(running.stateCombo->comboWindow()->isEnabled());
                running.stateCombo->notifySelChange(3);
                click(*running.okButton);
            });
        });
    });
    ASSERT_EQ(result, 1);
    // Street, zip code and city were filled in together after the first box, so the second one is
    // already about the country.
    EXPECT_EQ(boxes.seen, (std::vector<std::string>{"Please fill in the field \"Street\".|Change address",
                                                   "Please fill in the field \"Country\".|Change address"}));
    EXPECT_EQ(str(dialog->values.address), "1 Infinite Loop");
    // Typed text meets the edit's limit.
    EXPECT_EQ(str(dialog->values.zipCode), "9501412");
    EXPECT_EQ(dialog->values.countryId, 3u);
    EXPECT_EQ(str(dialog->values.state), "California");
}

// The room's minimum-fields flag: no marks, and the zip code may stay empty.
TEST_F(ChangeAddressDialogTest, TheMinimumFieldsFlagDropsTheMarksAndTheZip)
{
    // Set before the dialog is built, and it holds for both the opened dialog and the modal run
    // below.
    loadMiniConfig("<property-bool name=\"RegistrationRequireMinimumFields\" value=\"true\"/>");
    CMailingAddress address;
    // With a country known, OK has only the street and the city left to ask for.
    address.countryId = 1;
    setAccount(address);
    IChangeAddressDialog& shown = open();
    EXPECT_EQ(textOf(shown.streetLabel->staticWindow()), "Street:");
    EXPECT_EQ(textOf(shown.zipLabel->staticWindow()), "Zip code:");
    dialog.reset();
    BoxAnswerer boxes;
    const std::int32_t result = run([](IChangeAddressDialog& running) {
        type(*running.streetEdit, "Hauptstr. 5");
        type(*running.cityEdit, "M\xC3\xBCnchen");
        click(*running.okButton);
    });
    EXPECT_EQ(result, 1);
    // No box means that OK passed at the first press, with the zip code left empty.
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(str(dialog->values.city), "M\xC3\xBCnchen");
    EXPECT_EQ(str(dialog->values.zipCode), "");
}

// The test skin's phone variant has no country choice: the account's country stays and is never
// asked for. It is a Qt Quick window.
TEST_F(ChangeAddressDialogTest, WithoutACountryChoiceTheAccountsCountryStays)
{
    // Has to come before open(), which builds the dialog for the current idiom. TearDown sets it
    // back.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    CMailingAddress address;
    // The cache has no country 99. With a country combo box the id would fall to 0; here it must
    // survive.
    address.countryId = 99;
    setAccount(address);
    IChangeAddressDialog& shown = open();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(shown.form());
    ASSERT_TRUE(isLive(window));
    EXPECT_NE(qobject_cast<QQuickWindow*>(window->object()), nullptr);
    // The wrapper object exists even though the skin has no such control, so it is the window that
    // tells.
    EXPECT_FALSE(isLive(shown.countryCombo->comboWindow()));
    EXPECT_EQ(shown.values.countryId, 99u);
    // Written straight into the values, because type() reaches only QLineEdit and this window has
    // none.
    shown.values.address = "Street 1";
    shown.values.zipCode = "1";
    shown.values.city = "Town";
    EXPECT_TRUE(shown.validateAddress());
    keepPicture(grab(window), "change_address_xphone");
}

// An empty countries cache leaves the country combo box empty and the account's country as it is.
TEST_F(ChangeAddressDialogTest, AnEmptyCountriesCacheListsNothing)
{
    // Replaces the three countries from SetUp. Unlike a filled cache that lacks the id, an empty
    // one must not reset the country to 0.
    model.countries().setCountries({});
    CMailingAddress address;
    address.countryId = 3;
    setAccount(address);
    IChangeAddressDialog& shown = open();
    EXPECT_EQ(shown.countryCombo->count(), 0);
    EXPECT_EQ(shown.values.countryId, 3u);
    keepPicture(grab(dynamic_cast<Poker::scl::IWindow*>(shown.form())), "change_address_empty");
}

// A control node the skin spoils ends the start with the error shown and the run with 0, so the
// opener sends nothing.
TEST_F(ChangeAddressDialogTest, ASpoiledSkinEndsTheRunWithNothingToSend)
{
    // The damage is done to a copy, so the skin used by other tests stays intact. The copy has to
    // live through the run, as the skin is loaded from its folder.
    zad::test::TestSkinCopy copy;
    // A width of "wide" is no number, which spoils the position of the street control.
    zad::test::setSkinAttribute(copy, "skins/client/base/res.xml", "/change_address/street/pos", "w", "wide");
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    setAccount(CMailingAddress());
    // Whatever box or dialog shows is turned away, the error box first.
    int turnedAway = 0;
    // Keeps the test from hanging: runModal would otherwise wait for an answer that nobody gives.
    QTimer guard;
    guard.setInterval(300);
    QObject::connect(&guard, &QTimer::timeout, [&turnedAway] {
        // Looks for QDialog and not just QMessageBox, so an address dialog that came up in spite
        // of the error would be closed and counted too.
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        {
            ++turnedAway;
            modal->done(0);
        }
    });
    guard.start();
    // The steps are empty because the run has to end by itself.
    const std::int32_t result = run([](IChangeAddressDialog&) {});
    EXPECT_EQ(result, 0);
    // A second dismissal would mean that something besides the error box had opened.
    EXPECT_LE(turnedAway, 1) << "only the error box waited for an answer";
}

}  // namespace

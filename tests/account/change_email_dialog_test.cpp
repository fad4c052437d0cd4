// The change-e-mail dialog on the test skin, on both back ends: the address rules of the check and
// the edit's validator, the two configuration flags against an empty entry, the edit's limit, a
// stored address past that limit, and modal runs that hand the opener the entered address.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QValidator>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/change_email_dialog.h"
#include "app/ui_idiom.h"
#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "scl/edit.h"
#include "scl/form.h"
#include "scl/window.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "utils/skinned/text_rules.h"

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::EmailRefusal;
using Poker::forms::IChangeEmailDialog;

// One address with the verdict that the check and the edit's validator must share.
struct AddressCase
{
    const char* address;
    bool valid;
};

const AddressCase kAddresses[] = {
    {"a@b.cd", true},
    {"alice.smith+poker_1-x@mail-1.example.info", true},
    {"a@b.c", false},        // a final part of one letter
    {"a@b.abcd", true},      // four
    {"a@b.abcde", false},    // five
    {"al ice@b.cd", false},  // a space
    {"alice@b.cd ", false},
    {".alice@b.cd", false},  // the expression begins at a word boundary
    {"+alice@b.cd", false},
    {"-alice@b.cd", false},
    {"alice@b+c.cd", false},  // no plus after the at sign
    {"alice@@b.cd", false},
    {"", false},
};

// Adds nothing to the base fixture but gives these tests their own suite name. The test needs the
// fixture because it creates a real edit, unlike the plain TEST on the empty entry.
class EmailRulesTest : public dialogstest::DialogsTest
{
};

TEST_F(EmailRulesTest, TheCheckAndTheEditsValidatorAgreeOnEveryAddress)
{
    std::unique_ptr<Poker::scl::IEdit> edit(Poker::scl::IEdit::createInstance(0, nullptr, false));
    edit->setEmailValidator(true, "en");
    // Stops the test here, since the loop below dereferences the validator.
    ASSERT_NE(edit->validator(), nullptr);
    for (const AddressCase& c : kAddresses)
    {
        EXPECT_EQ(Poker::utils::isValidEmail(c.address), c.valid) << c.address;
        // QValidator::validate takes the text and the cursor position by non-const reference, so
        // both need to be variables, made anew for each address.
        QString text = QString::fromUtf8(c.address);
        int position = text.size();
        // The edit takes no address that the check refuses when OK is pressed: before, it let
        // endings of five letters through.
        EXPECT_EQ(edit->validator()->validate(text, position) == QValidator::Acceptable, c.valid) << c.address;
        // The empty address is left out here: for it the two flags decide, and that has a test of
        // its own.
        if (c.address[0] != '\0')
        {
            EXPECT_EQ(Poker::forms::checkNewEmail(c.address, false, false) == EmailRefusal::None, c.valid)
                << c.address;
        }
    }
}

// Goes through all four combinations of the flags. Only {true, false} lets the empty entry pass,
// so a required address outweighs the minimum fields.
TEST(EmailRules, AnEmptyEntryPassesOnlyWithTheMinimumFieldsAndNoRequiredAddress)
{
    struct Case
    {
        bool minimumFields;
        bool requireEmail;
        EmailRefusal refusal;
    };
    const Case cases[] = {{false, false, EmailRefusal::Required},
                          {false, true, EmailRefusal::Required},
                          {true, false, EmailRefusal::None},
                          {true, true, EmailRefusal::Required}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Poker::forms::checkNewEmail("", c.minimumFields, c.requireEmail), c.refusal)
            << c.minimumFields << c.requireEmail;
    }
    // Past 128 characters an address is refused whatever it looks like.
    const std::string local(122, 'a');
    // "@b.cde" has 6 characters, so 122 + 6 = 128 is just allowed. One more letter in the next
    // line makes 129, and the otherwise well-formed address is refused for its length alone.
    EXPECT_EQ(Poker::forms::checkNewEmail((local + "@b.cde").c_str(), false, false), EmailRefusal::None);
    EXPECT_EQ(Poker::forms::checkNewEmail((local + "a@b.cde").c_str(), false, false), EmailRefusal::Incorrect);
}

// The parameter picks the back end, false for widgets and true for Qt Quick, so each TEST_P below
// runs once on either.
class ChangeEmailDialogTest : public dialogstest::DialogsTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The phone's node is the Qt Quick one in the test skin.
        Poker::cc::setUiIdiom(GetParam() ? Poker::cc::kIdiomPhone : Poker::cc::kIdiomDesktop);
        setEmail("alice@example.com");
    }
    // The dialog is destroyed before the base fixture is taken down, and the shared idiom returns
    // to desktop for the tests that follow.
    void TearDown() override
    {
        dialog.reset();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        DialogsTest::TearDown();
    }
    // Replaces the whole account, so a later call in a test overrides the address given by SetUp.
    void setEmail(const std::string& email)
    {
        Poker::cdm::CUserAccountInfo account;
        account.nickName = "alice";
        account.eMail = email.c_str();
        model.playerState().setAccountInfo(account);
    }
    // Must be called before run(), which builds the dialog from the model. The argument is raw XML
    // that goes inside the root element.
    void loadMiniConfig(const std::string& properties)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(
            CStringUtf8(("<mini-config><custom-options/><rate-table/>" + properties + "</mini-config>").c_str()));
        model.miniConfig().load(document.root());
    }
    // Runs the dialog; `steps` run once it shows, then each later step of `more` after the
    // previous one, 100 ms apart.
    std::int32_t run(std::vector<std::function<void(IChangeEmailDialog&)>> steps)
    {
        dialog.reset(Poker::forms::createChangeEmailDialog(&model, nullptr));
        // The first step fires at 100 ms, the second at 250, the third at 400. All are scheduled
        // before runModal blocks, and the last one has to end the dialog or the test would hang.
        int delay = 100;
        for (auto& step : steps)
        {
            // Each call keeps its own copy of the step, as the vector is gone once run() returns,
            // and is bound to m_context so that none outlives the fixture.
            QTimer::singleShot(delay, &m_context, [this, step] { step(*dialog); });
            delay += 150;
        }
        return dialog->form()->runModal(nullptr, true);
    }
    // Goes through the edit's window interface and not a QLineEdit, so it works on both back ends.
    static void setText(IChangeEmailDialog& d, const std::string& text)
    {
        d.newEmailEdit->editWindow()->setText(text.c_str());
    }
    // Ending with 1 still goes through the address check: a refused entry shows a warning and the
    // dialog stays open. Ending with 0 in cancel() closes it without one.
    static void ok(IChangeEmailDialog& d) { d.form()->close(1); }
    static void cancel(IChangeEmailDialog& d) { d.form()->close(0); }

    // Answers the warnings as they come and keeps "text|caption".
    struct Boxes
    {
        // The timer also fires inside the nested event loop of a warning, and so can answer it.
        // The warnings are QMessageBox widgets even when the dialog is a Qt Quick window.
        Boxes()
        {
            timer.setInterval(20);
            QObject::connect(&timer, &QTimer::timeout, [this] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                {
                    seen.push_back(box->text().toStdString() + "|" + box->windowTitle().toStdString());
                    box->done(QMessageBox::Ok);
                }
            });
            timer.start();
        }
        // Declared before the timer, so it is still there when the timer is destroyed.
        std::vector<std::string> seen;
        QTimer timer;
    };

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    QObject m_context;
    std::unique_ptr<IChangeEmailDialog> dialog;
};

TEST_P(ChangeEmailDialogTest, ShowsTheCurrentAddressAndHandsBackTheEnteredOne)
{
    Boxes boxes;
    std::string shown;
    int limit = 0;
    // The old text and the limit are read before the new address overwrites the field. The results
    // go into local variables and are compared once the run is over.
    const std::int32_t result = run({[&](IChangeEmailDialog& d) {
                                         shown = str(d.newEmailEdit->editWindow()->text());
                                         limit = d.newEmailEdit->maxLength();
                                         setText(d, "new.address@example.org");
                                     },
                                     ok});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown, "alice@example.com");
    EXPECT_EQ(limit, 128);
    EXPECT_EQ(str(dialog->email), "new.address@example.org");
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_P(ChangeEmailDialogTest, RefusalsKeepTheDialogOpenAndCancelEndsWithZero)
{
    Boxes boxes;
    bool stillOpen = false;
    // Two refused entries, a look at the window, then cancel. The 150 ms between steps leave time
    // for each warning to be answered before the next step runs.
    const std::int32_t result = run({[](IChangeEmailDialog& d) { setText(d, "a@b.c"); }, ok,
                                     [](IChangeEmailDialog& d) { setText(d, ""); }, ok,
                                     [&](IChangeEmailDialog& d) { stillOpen = d.form()->formWindow()->isVisible(); },
                                     cancel});
    // The zero comes from cancel; had either entry been accepted, the run would have ended with 1.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes.seen, (std::vector<std::string>{"Please enter a valid e-mail address.|Change e-mail",
                                                    "Please fill in the field \"E-mail\".|Change e-mail"}));
}

TEST_P(ChangeEmailDialogTest, AnEmptyEntryPassesWithTheMinimumFieldsAndNoRequiredAddress)
{
    // Both flags are needed: the first allows the empty entry, and the second, set to false, keeps
    // the address from being required.
    loadMiniConfig("<property-bool name='RegistrationRequireMinimumFields' value='true'/>"
                   "<property-bool name='RegistrationRequireEmail' value='false'/>");
    Boxes boxes;
    EXPECT_EQ(run({[](IChangeEmailDialog& d) { setText(d, ""); }, ok}), 1);
    EXPECT_EQ(str(dialog->email), "");
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_P(ChangeEmailDialogTest, AStoredAddressPastTheLimitIsNeverSentCut)
{
    // 130 letters plus the 12 characters of "@example.com" make 142, well past the limit of 128.
    // The first 128 characters are all letters with no at sign.
    const std::string stored = std::string(130, 'a') + "@example.com";
    setEmail(stored);
    Boxes boxes;
    std::size_t shownLength = 0;
    const std::int32_t result = run({[&](IChangeEmailDialog& d) {
                                         shownLength = d.newEmailEdit->editWindow()->text().size();
                                     },
                                     ok, cancel});
    // OK meets the warning instead of sending a shortened address, and cancel then ends the run.
    EXPECT_EQ(result, 0);
    EXPECT_LE(shownLength, 128u);
    EXPECT_EQ(boxes.seen, (std::vector<std::string>{"Please enter a valid e-mail address.|Change e-mail"}));
}

// The last argument names the instances, so a failure reads "Widgets" or "Quick" instead of 0 or
// 1.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, ChangeEmailDialogTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

}  // namespace

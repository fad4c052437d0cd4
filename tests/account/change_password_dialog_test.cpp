// The change-password dialog on the test skin: the order of the password checks, the node of each
// variant, the panel and its controls at their nodes on both back ends, the show-password boxes,
// and modal runs that end with the passwords typed or with nothing.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/change_password_dialog.h"
#include "app/ui_idiom.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "utils/skinned/formatter_model.h"
#include "base/xml/xml_document.h"
#include "gui/skins_manager.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/test_skin.h"

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::CPasswordChoice;
using Poker::forms::IChangePasswordDialog;
using Poker::forms::IChangePasswordPanel;

TEST(PasswordRules, TheFirstBrokenRuleIsTheOneNamed)
{
    struct Case
    {
        const char* current;
        const char* fresh;
        const char* confirm;
        const char* userId;
        std::uint32_t minLength;
        const char* broken;
    };
    const Case cases[] = {
        // An empty current password comes first, whatever else is wrong.
        {"", "ab", "cd", "ab", 5, "dlg.change-password.need-current-password"},
        {"old-one", "abcd", "abcd", "alice", 5, "dlg.change-password.need-long-password"},
        {"old-one", "abcde", "abcde", "alice", 5, nullptr},
        // Code points are counted, not bytes: four letters of two bytes each are four.
        {"old-one", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "alice", 5,
         "dlg.change-password.need-long-password"},
        {"old-one", "\xC3\xA9t\xC3\xA9\xE2\x82\xAC!", "\xC3\xA9t\xC3\xA9\xE2\x82\xAC!", "alice", 5, nullptr},
        // The length rule comes before the user id and the confirmation.
        {"old-one", "ali", "xyz", "ali", 5, "dlg.change-password.need-long-password"},
        {"old-one", "alice", "alice", "alice", 5, "dlg.change-password.need-nologin-password"},
        // Byte for byte: another case is another password.
        {"old-one", "Alice", "Alice", "alice", 5, nullptr},
        {"old-one", "secret1", "secret2", "alice", 5, "dlg.change-password.need-password-dont-much"},
        {"old-one", "secret1", "secret1 ", "alice", 5, "dlg.change-password.need-password-dont-much"},
        {"secret1", "secret1", "secret1", "alice", 5, "dlg.change-password.need-other-password"},
        // The user id rule comes before the confirmation and the current one.
        {"alice", "alice", "other", "alice", 5, "dlg.change-password.need-nologin-password"},
        {"old-one", "abcdefgh", "abcdefgh", "alice", 8, nullptr},
        {"old-one", "abcdefg", "abcdefg", "alice", 8, "dlg.change-password.need-long-password"},
    };
    for (const Case& c : cases)
    {
        CPasswordChoice choice;
        choice.currentPassword = c.current;
        choice.newPassword = c.fresh;
        choice.confirmPassword = c.confirm;
        choice.userId = c.userId;
        choice.minLength = c.minLength;
        const char* broken = Poker::forms::brokenPasswordRule(choice);
        EXPECT_EQ(std::string(broken != nullptr ? broken : "<none>"), std::string(c.broken != nullptr ? c.broken : "<none>"))
            << c.current << " / " << c.fresh << " / " << c.confirm << " / " << c.userId;
    }
}

bool isLive(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

std::string textOf(Poker::scl::IWindow* window)
{
    return isLive(window) ? str(window->text()) : "<none>";
}

// Grabs are written only when asked for, into the folder ZAD_PICTURES names.
void keepPicture(const QImage& image, const char* name)
{
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/" + QString::fromUtf8(name) + ".png");
}

QImage grab(Poker::scl::IWindow* window)
{
    if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
    {
        // The scene draws once the window is exposed.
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
    BoxAnswerer()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            {
                seen.push_back(box->text().toStdString() + "|" + box->windowTitle().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start();
    }
    std::vector<std::string> seen;

private:
    QTimer m_timer;
};

class ChangePasswordDialogTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        Poker::cdm::CUserAccountInfo account;
        account.nickName = "alice";
        model.playerState().setAccountInfo(account);
    }
    void TearDown() override
    {
        dialog.reset();
        DialogsTest::TearDown();
    }
    // The mini-config with these properties, every other value at its default.
    void loadMiniConfig(const std::string& properties)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options/><rate-table/>" + properties + "</mini-config>").c_str()));
        model.miniConfig().load(document.root());
    }

    // The dialog made and shown without a modal loop.
    IChangePasswordDialog& open(bool expired, const char* defaultUserId = "")
    {
        dialog.reset(Poker::forms::createChangePasswordDialog(&model, nullptr, expired, CStringUtf8(defaultUserId)));
        Poker::scl::IForm* form = dialog->form();
        form->createDialog(nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(form);
        window->setWindowModality(false, false);
        window->showWindow(true);
        QCoreApplication::processEvents();
        return *dialog;
    }
    // A modal run whose steps run once it has begun; its result.
    std::int32_t run(bool expired, const std::function<void(IChangePasswordDialog&)>& steps)
    {
        dialog.reset(Poker::forms::createChangePasswordDialog(&model, nullptr, expired, CStringUtf8()));
        // Tied to the fixture: a run that ends before the steps leaves no call behind.
        QTimer::singleShot(50, &m_context, [this, steps] { steps(*dialog); });
        return dialog->form()->runModal(nullptr, true);
    }
    static void type(Poker::scl::IEdit& edit, const char* text)
    {
        auto* line = qobject_cast<QLineEdit*>(edit.editWindow()->object());
        if (line != nullptr)
            line->setText(QString::fromUtf8(text));
    }
    static void fill(IChangePasswordDialog& shown, const char* current, const char* fresh, const char* confirm)
    {
        IChangePasswordPanel* panel = shown.passwordPanel();
        ASSERT_NE(panel, nullptr);
        type(*panel->currentPasswordEdit, current);
        type(*panel->newPasswordEdit, fresh);
        type(*panel->confirmPasswordEdit, confirm);
    }
    static void click(Poker::scl::IButton& button)
    {
        if (auto* widget = qobject_cast<QWidget*>(button.buttonWindow()->object()))
            QMetaObject::invokeMethod(widget, "click", Qt::QueuedConnection);
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    QObject m_context;
    std::unique_ptr<IChangePasswordDialog> dialog;
};

TEST_F(ChangePasswordDialogTest, EachVariantReadsItsNodeAndThePhoneAddsItsSuffix)
{
    struct Case
    {
        int idiom;
        bool expired;
        const char* node;
    };
    const Case cases[] = {
        {Poker::cc::kIdiomDesktop, false, "/change_password"},
        {Poker::cc::kIdiomDesktop, true, "/change_expired_password"},
        {Poker::cc::kIdiomPhone, false, "/change_password_xphone"},
        {Poker::cc::kIdiomPhone, true, "/change_expired_password_xphone"},
    };
    for (const Case& c : cases)
    {
        Poker::cc::setUiIdiom(c.idiom);
        EXPECT_EQ(str(Poker::forms::changePasswordNodeName(c.expired)), c.node);
    }
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

// Every variant of the test skin opens with its panel, whose controls stand where the skin puts
// them: under "/panel" where the node has one, else under the dialog's own node. The phone
// variants are Qt Quick windows.
TEST_F(ChangePasswordDialogTest, EveryVariantPlacesThePanelControlsAtTheirNodes)
{
    struct Case
    {
        int idiom;
        bool expired;
        bool quick;
        // Where the panel's controls are laid out, in the dialog's coordinates.
        int panelX, panelY;
        int editX, currentY;
        const char* picture;
    };
    const Case cases[] = {
        {Poker::cc::kIdiomDesktop, false, false, 10, 10, 170, 48, "change_password"},
        {Poker::cc::kIdiomDesktop, true, false, 10, 10, 170, 48, "change_expired_password"},
        {Poker::cc::kIdiomPhone, false, true, 10, 10, 160, 48, "change_password_xphone"},
        // No "/panel": the panel takes the dialog's node and covers it.
        {Poker::cc::kIdiomPhone, true, true, 0, 0, 160, 48, "change_expired_password_xphone"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        Poker::cc::setUiIdiom(c.idiom);
        IChangePasswordDialog& shown = open(c.expired);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(shown.form());
        ASSERT_TRUE(isLive(window));
        EXPECT_EQ(qobject_cast<QQuickWindow*>(window->object()) != nullptr, c.quick);
        IChangePasswordPanel* panel = shown.passwordPanel();
        ASSERT_NE(panel, nullptr);
        auto* panelWindow = dynamic_cast<Poker::scl::IWindow*>(panel->form());
        ASSERT_TRUE(isLive(panelWindow));
        EXPECT_EQ(panelWindow->windowRect().x, c.panelX);
        EXPECT_EQ(panelWindow->windowRect().y, c.panelY);
        Poker::scl::IWindow* current = panel->currentPasswordEdit->editWindow();
        ASSERT_TRUE(isLive(current));
        EXPECT_EQ(current->windowRect().x, c.editX);
        EXPECT_EQ(current->windowRect().y, c.currentY);
        EXPECT_TRUE(panel->currentPasswordEdit->passwordMode());
        EXPECT_TRUE(panel->newPasswordEdit->passwordMode());
        EXPECT_TRUE(panel->confirmPasswordEdit->passwordMode());
        // The user id is shown, locked and in clear.
        Poker::scl::IWindow* user = panel->userIdEdit->editWindow();
        ASSERT_TRUE(isLive(user));
        EXPECT_EQ(textOf(user), "alice");
        EXPECT_FALSE(user->isEnabled());
        EXPECT_FALSE(panel->userIdEdit->passwordMode());
        EXPECT_EQ(textOf(panel->userIdLabel->staticWindow()), "User ID:");
        EXPECT_EQ(textOf(shown.okButton->buttonWindow()), "OK");
        EXPECT_EQ(textOf(shown.cancelButton->buttonWindow()), "Cancel");
        // The expired variant, which the room's answer to a login opens, says why it is there.
        EXPECT_EQ(str(window->text()), c.expired ? "Your password has expired: choose a new one" : "Change password");
        const QImage picture = grab(window);
        ASSERT_FALSE(picture.isNull());
        keepPicture(picture, c.picture);
        dialog.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

// The user id is the display name while the room shows display names, else the nick; nobody
// logged in leaves the opener's name. The password may not be the name shown.
TEST_F(ChangePasswordDialogTest, TheUserIdFollowsTheDisplayNameOrTheOpenersDefault)
{
    Poker::utils::setFormatterModel(&model);
    Poker::cdm::CUserAccountInfo account;
    account.nickName = "alice";
    account.displayName = "Queen Alice";
    model.playerState().setAccountInfo(account);
    for (const bool displayNames : {false, true})
    {
        loadMiniConfig(std::string("<property-bool name=\"UseDisplayNameInsteadOfNickInClient\" value=\"") +
                       (displayNames ? "true" : "false") + "\"/>");
        IChangePasswordDialog& shown = open(false, "bob");
        ASSERT_NE(shown.passwordPanel(), nullptr);
        const std::string expected = displayNames ? "Queen Alice" : "alice";
        EXPECT_EQ(str(shown.passwordPanel()->userId), expected);
        EXPECT_EQ(textOf(shown.passwordPanel()->userIdEdit->editWindow()), expected);
        dialog.reset();
    }
    model.playerState().setAccountInfo(Poker::cdm::CUserAccountInfo());
    IChangePasswordDialog& shown = open(true, "bob");
    ASSERT_NE(shown.passwordPanel(), nullptr);
    EXPECT_EQ(str(shown.passwordPanel()->userId), "bob");
    EXPECT_EQ(textOf(shown.passwordPanel()->userIdEdit->editWindow()), "bob");
    Poker::utils::setFormatterModel(nullptr);
}

TEST_F(ChangePasswordDialogTest, AShowBoxShowsItsOwnEditInClear)
{
    IChangePasswordDialog& shown = open(false);
    IChangePasswordPanel* panel = shown.passwordPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(isLive(dynamic_cast<Poker::scl::IWindow*>(panel->showNewBox.get())));
    panel->showNewBox->setChecked(true, true);
    EXPECT_FALSE(panel->newPasswordEdit->passwordMode());
    EXPECT_TRUE(panel->currentPasswordEdit->passwordMode());
    EXPECT_TRUE(panel->confirmPasswordEdit->passwordMode());
    panel->showNewBox->setChecked(false, true);
    EXPECT_TRUE(panel->newPasswordEdit->passwordMode());
    panel->showCurrentBox->setChecked(true, true);
    EXPECT_FALSE(panel->currentPasswordEdit->passwordMode());
}

TEST_F(ChangePasswordDialogTest, TheEditsTakeTheConfiguredLengths)
{
    IChangePasswordDialog& shown = open(false);
    IChangePasswordPanel* panel = shown.passwordPanel();
    ASSERT_NE(panel, nullptr);
    const CMiniConfigValues defaults;
    EXPECT_EQ(panel->newPasswordEdit->maxLength(), static_cast<int>(defaults.MaxPasswordLength));
    EXPECT_EQ(panel->confirmPasswordEdit->maxLength(), static_cast<int>(defaults.MaxPasswordLength));
    EXPECT_EQ(panel->userIdEdit->maxLength(), static_cast<int>(defaults.MaxNicknameLength));
    // The current password is whatever the room holds: no limit of ours.
    EXPECT_EQ(panel->currentPasswordEdit->maxLength(), Poker::scl::IEdit::kDefaultMaxLength);
}

// A refused check keeps the run open with one box; a good choice ends it with 1 and the
// passwords typed; Cancel ends it with 0.
TEST_F(ChangePasswordDialogTest, OkEndsTheRunOnlyOnceTheChecksPass)
{
    BoxAnswerer boxes;
    int stage = 0;
    const std::int32_t result = run(false, [&](IChangePasswordDialog& shown) {
        fill(shown, "old-secret", "abc", "abc");
        click(*shown.okButton);
        QTimer::singleShot(300, [&] {
            stage = 1;
            fill(shown, "old-secret", "n\xC3\xA9w-secret", "n\xC3\xA9w-secret");
            click(*shown.okButton);
        });
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(stage, 1);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0], "The new password must have at least 5 characters.|Change password");
    IChangePasswordPanel* panel = dialog->passwordPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(panel->currentPassword), "old-secret");
    EXPECT_EQ(str(panel->newPassword), "n\xC3\xA9w-secret");

    const std::int32_t cancelled = run(false, [&](IChangePasswordDialog& shown) {
        fill(shown, "", "x", "y");
        click(*shown.cancelButton);
    });
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(boxes.seen.size(), 1u) << "a cancel checks nothing";
}

// A panel whose window the skin cannot place leaves nothing to ask: the run ends with -1 before
// the player sees a dialog, so the opener sends nothing.
TEST_F(ChangePasswordDialogTest, APanelWithoutWindowEndsTheRunWithMinusOne)
{
    zad::test::TestSkinCopy copy;
    zad::test::setSkinAttribute(copy, "skins/client/base/res.xml", "/change_password/panel/pos", "w", "wide");
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    // A dialog shown after all is turned away, so that the test ends and reports.
    QTimer guard;
    guard.setInterval(3000);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->done(7);
    });
    guard.start();
    const std::int32_t result = run(false, [](IChangePasswordDialog&) {});
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dialog->passwordPanel(), nullptr);
}

// The phone's Qt Quick dialog runs the same protocol: its OK ends the run with 1 once the checks
// pass, the passwords read from its edits.
TEST_F(ChangePasswordDialogTest, TheQuickVariantEndsItsRunWithThePasswordsTyped)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    // A click that does not end the run fails the test instead of holding it.
    QTimer::singleShot(8000, &m_context, [this] {
        if (dialog != nullptr)
            dialog->form()->close(7);
    });
    const std::int32_t result = run(false, [](IChangePasswordDialog& shown) {
        IChangePasswordPanel* panel = shown.passwordPanel();
        ASSERT_NE(panel, nullptr);
        panel->currentPasswordEdit->editWindow()->setText("old-secret");
        panel->newPasswordEdit->editWindow()->setText("quick-secret");
        panel->confirmPasswordEdit->editWindow()->setText("quick-secret");
        auto* item = qobject_cast<QQuickItem*>(shown.okButton->buttonWindow()->object());
        ASSERT_NE(item, nullptr);
        spinUntil([item] { return item->window() != nullptr && item->window()->isExposed(); }, 2000);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    });
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    EXPECT_EQ(result, 1);
    ASSERT_NE(dialog->passwordPanel(), nullptr);
    EXPECT_EQ(str(dialog->passwordPanel()->currentPassword), "old-secret");
    EXPECT_EQ(str(dialog->passwordPanel()->newPassword), "quick-secret");
}

}  // namespace

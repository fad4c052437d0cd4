// The account page's dialog: its node, its back end by the node's "windowType", its close button
// ending a modal run with 0, a failing opening that leaves it open, and the wallet's runner.
#include "account/web/account_page_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "account/web/account_page_dialog_impl.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "tests/scl/web/web_test_support.h"
#include "tests/support/test_skin.h"
#include "tests/web/bannered_test_support.h"

namespace Poker::forms
{
namespace
{

using bannertest::BanneredTest;
using bannertest::str;
using Poker::scl::webtest::CBoxAnswerer;
using Poker::scl::webtest::pump;
using zad::base::CStringUtf8;

using WidgetsDialog = CAccountDialogImpl<CWidgetBanneredDialog>;
using QuickDialog = CAccountDialogImpl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>;

class AccountPageDialogTest : public BanneredTest
{
public:
    static void SetUpTestSuite() { bannertest::startEngine("test_account_web_forms"); }

protected:
    void TearDown() override
    {
        if (m_copy)
            Poker::gui::CClientSkinsManager::instance().loadSkin(
                CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        m_copy.reset();
        BanneredTest::TearDown();
    }
    // The test skin with the account dialog drawn by Qt Quick.
    void loadQuickSkin()
    {
        m_copy = std::make_unique<zad::test::TestSkinCopy>();
        zad::test::setSkinAttribute(*m_copy, "skins/client/base/res.xml", "/account-dialog", "windowType", "quick");
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((m_copy->contentPath() + "skins/client/base").c_str()));
    }
private:
    std::unique_ptr<zad::test::TestSkinCopy> m_copy;
};

TEST_F(AccountPageDialogTest, TheNodeAndTheBackEndFollowTheIdiomAndTheSkin)
{
    EXPECT_EQ(str(IAccountPageDialog::dialogNodeName()), "/account-dialog");
    std::unique_ptr<IAccountPageDialog> made = IAccountPageDialog::createInstance(app->dataModel(), nullptr, nullptr, "");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<WidgetsDialog*>(made.get()), nullptr);
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(made.get())->getSkinNodeName()), "/account-dialog");
    made.reset();

    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    EXPECT_EQ(str(IAccountPageDialog::dialogNodeName()), "/account-dialog_xphone");
    made = IAccountPageDialog::createInstance(app->dataModel(), nullptr, nullptr, "");
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(made.get())->getSkinNodeName()), "/account-dialog_xphone");
    made.reset();
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);

    // "windowType" quick: the Qt Quick dialog, none of Qt Widgets left behind.
    loadQuickSkin();
    const int widgetsBefore = QApplication::topLevelWidgets().size();
    made = IAccountPageDialog::createInstance(app->dataModel(), nullptr, nullptr, "");
    EXPECT_NE(dynamic_cast<QuickDialog*>(made.get()), nullptr);
    EXPECT_EQ(dynamic_cast<WidgetsDialog*>(made.get()), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), widgetsBefore);
}

TEST_F(AccountPageDialogTest, TheCloseButtonEndsTheModalRunWithZero)
{
    std::unique_ptr<IAccountPageDialog> made = IAccountPageDialog::createInstance(app->dataModel(), nullptr, nullptr, "");
    ASSERT_NE(made, nullptr);
    Poker::scl::IForm* form = made->form();
    ASSERT_NE(form, nullptr);
    bool clicked = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        Poker::scl::IWindow* button = made->closeButton().buttonWindow();
        auto* widget = button != nullptr && button->isValid() ? qobject_cast<QWidget*>(button->object()) : nullptr;
        if (clicked || widget == nullptr || !widget->isVisible())
            return;
        clicked = true;
        EXPECT_EQ(button->controlId(), 0);
        QTest::mouseClick(widget, Qt::LeftButton);
    });
    timer.start();
    EXPECT_EQ(form->runModal(nullptr, true), 0);
    EXPECT_TRUE(clicked);
}

TEST_F(AccountPageDialogTest, AFailingOpeningShowsTheErrorAndStaysOpen)
{
    // The page's node is missing under this prefix: the set-up fails.
    std::unique_ptr<IAccountPageDialog> made =
        IAccountPageDialog::createInstance(app->dataModel(), nullptr, nullptr, "/no-such-owner");
    ASSERT_NE(made, nullptr);
    CBoxAnswerer answerer({QMessageBox::Ok});
    Poker::scl::IForm* form = made->form();
    bool stayedOpen = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (answerer.boxes.empty())
            return;
        timer.stop();
        // The box is answered: the dialog is still there until its run is ended.
        pump(100);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(form);
        stayedOpen = window != nullptr && window->isValid() && window->isVisible();
        form->endModal(5);
    });
    timer.start();
    EXPECT_EQ(form->runModal(nullptr, true), 5);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes.front().rfind("Vantor Poker|", 0), 0u) << answerer.boxes.front();
    EXPECT_TRUE(stayedOpen);
}

}  // namespace
}  // namespace Poker::forms

// The account activation form without a room: its size and texts, the nickname row with and
// without a name, the code's length, the German widening and the warnings before any request.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "account/activate_account_dialog.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "utils/skinned/widget_helpers.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

namespace
{

using dialogstest::CStringUtf8;
using Poker::forms::CActivateAccountDialog;

// The form with its boxes noted instead of shown.
class NotingForm : public CActivateAccountDialog
{
public:
    using CActivateAccountDialog::CActivateAccountDialog;
    std::vector<std::string> boxes;

protected:
    void showWarning(const QString& text) override { boxes.push_back("warning: " + text.toStdString()); }
    void showInformation(const QString& text) override { boxes.push_back("information: " + text.toStdString()); }
};

template <typename T>
T* child(QWidget& form, const char* name)
{
    return form.findChild<T*>(QString::fromLatin1(name));
}

double scaleX()
{
    return Poker::utils::defaultBaseWidth() / 96.0;
}

double scaleY()
{
    return Poker::utils::defaultBaseHeight() / 96.0;
}

// Grabs are written only when asked for, into the folder ZAD_PICTURES names.
void keepPicture(const QImage& image, const char* name)
{
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/" + QString::fromUtf8(name) + ".png");
}

// The button shows its whole caption inside the form.
void expectWholeButton(QPushButton* button, const QWidget& form)
{
    ASSERT_NE(button, nullptr);
    EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text())) << button->text().toStdString();
    EXPECT_LE(button->geometry().right(), form.width()) << button->text().toStdString();
}

// The right-aligned label shows its whole text inside the form and ends before its edit.
void expectWholeBefore(QLabel* label, QWidget* edit)
{
    ASSERT_NE(label, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_GE(label->x(), 0) << label->objectName().toStdString();
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    EXPECT_LE(label->geometry().right(), edit->x()) << label->objectName().toStdString();
}

class ActivateAccountDialogTest : public dialogstest::DialogsTest
{
protected:
    void TearDown() override
    {
        setLanguage(CStringUtf8());
        DialogsTest::TearDown();
    }
    static void setLanguage(const CStringUtf8& code)
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.suffix = code;
    }
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
};

TEST_F(ActivateAccountDialogTest, AKnownNameIsLockedAndTheCodeFocused)
{
    NotingForm form(&model, nullptr, "alice", "pw", nullptr);
    form.show();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(form.objectName(), "CActivateAccountDialog");
    // Designed at 96 dots per inch and scaled to the screen's.
    // As wide as the labels' texts need: the nickname's label, placed from 10 pixels left of
    // the form, lost its first letters ("r ID (nickname):").
    EXPECT_GE(form.width(), 330 * scaleX() - 1.0);
    EXPECT_NEAR(form.height(), 232 * scaleY(), 1.0);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.windowTitle(), "Activate account");
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    auto* nick = child<QLineEdit>(form, "m_eNick");
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->text(), "alice");
    EXPECT_FALSE(nick->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(form, "m_eActivationCode")->hasFocus());
    EXPECT_EQ(child<QLabel>(form, "m_stComment")->text(), "Enter the activation code we sent you by e-mail.");
    EXPECT_EQ(child<QPushButton>(form, "m_btnResend")->text(), "Resend e-mail");
    // The OK button keeps its own caption.
    EXPECT_EQ(child<QPushButton>(form, "m_btnOk")->text(), "Ok");
    expectWholeBefore(child<QLabel>(form, "m_stNick"), nick);
    expectWholeBefore(child<QLabel>(form, "m_stActivationCode"), child<QLineEdit>(form, "m_eActivationCode"));
    for (const char* name : {"m_btnOk", "m_btnCancel", "m_btnResend"})
        expectWholeButton(child<QPushButton>(form, name), form);
    keepPicture(form.grab().toImage(), "activate_account_dialog");
}

TEST_F(ActivateAccountDialogTest, AnUnknownNameIsAskedForFirst)
{
    NotingForm form(&model, nullptr, CStringUtf8(), CStringUtf8(), nullptr);
    form.show();
    QApplication::setActiveWindow(&form);
    auto* nick = child<QLineEdit>(form, "m_eNick");
    EXPECT_TRUE(nick->isEnabled());
    EXPECT_TRUE(nick->hasFocus());
    EXPECT_EQ(child<QLabel>(form, "m_stComment")->text(),
              "Enter your user ID and the activation code we sent you by e-mail.");
    // Without a name neither OK nor Resend sends anything: the warning comes first.
    QTest::mouseClick(child<QPushButton>(form, "m_btnOk"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form, "m_btnResend"), Qt::LeftButton);
    EXPECT_EQ(form.boxes, (std::vector<std::string>{"warning: Enter your user ID.", "warning: Enter your user ID."}));
    nick->insert(QString::fromUtf8("b\xC3\xB6" "b"));
    EXPECT_EQ(std::string(form.nick().c_str()), "b\xC3\xB6" "b");
    QTest::mouseClick(child<QPushButton>(form, "m_btnOk"), Qt::LeftButton);
    EXPECT_EQ(form.boxes.back(), "warning: Enter the activation code.");
    EXPECT_TRUE(child<QLineEdit>(form, "m_eActivationCode")->hasFocus());
}

TEST_F(ActivateAccountDialogTest, TheCodeTakesThirtyTwoCharacters)
{
    NotingForm form(&model, nullptr, "alice", "pw", nullptr);
    form.show();
    QApplication::setActiveWindow(&form);
    auto* code = child<QLineEdit>(form, "m_eActivationCode");
    QTest::keyClicks(code, QString(33, QLatin1Char('7')));
    EXPECT_EQ(code->text(), QString(32, QLatin1Char('7')));
    EXPECT_EQ(form.activationCode().size(), 32u);
}

TEST_F(ActivateAccountDialogTest, GermanWidensTheFormItsLabelsAndMovesTheRest)
{
    setLanguage("ge");
    NotingForm form(&model, nullptr, "alice", "pw", nullptr);
    // At least 45 pixels wider, and more where the German texts need more.
    EXPECT_GE(form.width(), (330 + 45) * scaleX() - 1.0);
    auto* nick = child<QLineEdit>(form, "m_eNick");
    expectWholeBefore(child<QLabel>(form, "m_stNick"), nick);
    expectWholeBefore(child<QLabel>(form, "m_stActivationCode"), child<QLineEdit>(form, "m_eActivationCode"));
    // The edits and the buttons moved together.
    EXPECT_GE(nick->x(), (107 + 45) * scaleX() - 1.0);
    EXPECT_NEAR(child<QPushButton>(form, "m_btnResend")->x() - nick->x(), (214 - 107) * scaleX(), 1.5);
    EXPECT_NEAR(nick->width(), 210 * scaleX(), 1.0);
    keepPicture(form.grab().toImage(), "activate_account_dialog_ge");
}

}  // namespace

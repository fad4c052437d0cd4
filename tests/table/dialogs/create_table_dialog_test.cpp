// The plain private table form: its checks before sending, its geometry, its combos from the
// server's configuration and what it does with the CreateTable reply.

#include "table/dialogs/create_table_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/records/currency_info.h"
#include "tests/config/mini_config_test_support.h"
#include "tests/datamodel/games_test_support.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/widget_helpers.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_create_table_dialog_test
{

namespace
{

using Poker::forms::CCreateTableDialog;
using zad::base::CStringUtf8;

// Replaces the whole global bundle under its lock, so texts of an earlier call cannot linger; an
// empty list leaves no strings at all. The suffix is the language the form goes by when it picks
// its widths, so this has to run before a form is made.
void setGlobalStrings(const std::vector<CStringUtf8>& lines, const char* language = "")
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.suffix = language;
    holder.bundle.clear();
    holder.bundle.parse(lines);
}

// The order matters: the first test removes the password message by its position, index 4. There
// is deliberately no text for the Cancel button, so the geometry test sees the default "Close".
const std::vector<CStringUtf8> kStrings = {
    "dlg.modify-table.caption:=New private table",
    "dlg.modify-table.table-name:=Name: *",
    "dlg.modify-table.btn-create:=Open it",
    "dlg.modify-table.msg-nolong-name:=The name needs %1 characters or more",
    "dlg.modify-table.msg-enter-pwd:=Enter a password",
    "error-message.dialog-data.empty-value:=A value is missing",
    "dlg.modify-table.msg-pwd-not-match:=The passwords differ",
    "dlg.modify-table.msg-success:=The table is open",
};

// The form with its boxes recorded instead of shown.
class RecordingForm : public CCreateTableDialog
{
public:
    using CCreateTableDialog::CCreateTableDialog;
    // Filled by the two overrides below. A form that has shown no box has both lists empty, which
    // the tests take as "no complaint" and "no success message".
    std::vector<std::string> warnings;
    std::vector<std::string> informations;

protected:
    // The real boxes would be modal and stop the test; recording them lets click() return at once,
    // so the tests can check right after it.
    void showWarning(const QString& text) override { warnings.push_back(text.toStdString()); }
    void showInformation(const QString& text) override { informations.push_back(text.toStdString()); }
};

// Finds a control by its object name, since the form gives the tests no accessors for its fields.
// The name must be spelt as the form sets it; an unknown name, or one of another widget type,
// gives null.
template <typename W>
W* child(QWidget& form, const char* name)
{
    return form.findChild<W*>(QString::fromLatin1(name));
}

// Reads the values behind the entries in list order, so the checks do not depend on how the
// entries are worded.
std::vector<long long> itemData(QComboBox* combo)
{
    std::vector<long long> out;
    for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemData(i).toLongLong());
    return out;
}

// Each test gets a new fixture and with it a new model, so currencies and configuration loaded by
// one test do not reach the next. Forms made within one test share the model.
class CreateTableDialogTest : public testing::Test
{
protected:
    // The arguments are static because QApplication refers to them for its whole life. An
    // application that already exists in the process is used as it is.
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
        initValueTextConverters();
        setGlobalStrings(kStrings);
        // The formatters keep this pointer globally. TearDown sets it back to null before the
        // fixture, and the model with it, is destroyed.
        Poker::utils::setFormatterModel(model.get());
    }
    void TearDown() override
    {
        Poker::utils::setFormatterModel(nullptr);
        setGlobalStrings({});
    }

    // The active flag is added to whatever the caller passes. A currency given flags 0 is
    // therefore still active and can be left out of the form only for lacking the right to create
    // tables.
    void addCurrency(std::uint32_t id, int moneyType, std::uint32_t flags)
    {
        Poker::CCurrencyInfo currency;
        currency.setId(id);
        currency.setMt(moneyType);
        currency.setFlags(flags | Poker::CCurrencyInfo::kActive);
        currency.setIsoCode("EUR");
        model->currencies().updateCurrency(currency);
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
};

TEST_F(CreateTableDialogTest, OkChecksTheNameThenThePasswordThenTheConfirmation)
{
    // A null warning marks the case in which the checks pass and the request goes out; the focus
    // name is not read then.
    struct Case
    {
        const char* name;
        const char* password;
        const char* confirmation;
        bool withPasswordKey;
        const char* warning;
        const char* focus;
    };
    // The cases follow the order of the checks. "abcde" is one character short. The six umlauts
    // take twelve bytes but count as six characters, so that name passes and the password is asked
    // for. With an empty password and "x" as confirmation, the empty password is reported, not the
    // difference. "secret" and "secreT" differ in case alone.
    const Case cases[] = {
        {"", "", "", true, "The name needs 6 characters or more", "m_edTableName"},
        {"abcde", "pw", "pw", true, "The name needs 6 characters or more", "m_edTableName"},
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC", "", "", true, "Enter a password",
         "m_edPassword"},
        {"abcdef", "", "x", false, "A value is missing", "m_edPassword"},
        {"abcdef", "secret", "secreT", true, "The passwords differ", "m_edPassword"},
        {"abcdef", "secret", "secret", true, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // Works on a copy, so that the next case starts from the full list. Without the password
        // message the form falls back on the general text for an empty value.
        std::vector<CStringUtf8> strings = kStrings;
        if (!c.withPasswordKey)
            strings.erase(strings.begin() + 4);
        setGlobalStrings(strings);
        RecordingForm form(model.get(), nullptr, 'H', nullptr);
        form.show();
        QApplication::setActiveWindow(&form);
        child<QLineEdit>(form, "m_edTableName")->setText(QString::fromUtf8(c.name));
        child<QLineEdit>(form, "m_edPassword")->setText(QString::fromUtf8(c.password));
        child<QLineEdit>(form, "m_edPasswordConfirm")->setText(QString::fromUtf8(c.confirmation));
        QPushButton* ok = child<QPushButton>(form, "m_btnOk");
        ok->click();
        if (c.warning == nullptr)
        {
            EXPECT_TRUE(form.warnings.empty()) << c.name;
            // A disabled button is the sign that the request was sent: it stays so until a reply
            // comes, which keeps a second click from sending the request twice.
            EXPECT_FALSE(ok->isEnabled()) << "OK waits for the reply";
            continue;
        }
        ASSERT_EQ(form.warnings.size(), 1u) << c.name;
        EXPECT_EQ(form.warnings[0], c.warning) << c.name;
        ASSERT_NE(form.focusWidget(), nullptr) << c.name;
        // After a failed check the focus stands in the field to correct; for differing passwords
        // that is the first password field, not the confirmation.
        EXPECT_EQ(form.focusWidget()->objectName().toStdString(), c.focus) << c.name;
        EXPECT_TRUE(ok->isEnabled()) << c.name << ": nothing was sent";
    }
}

TEST_F(CreateTableDialogTest, TheFormIsFixedScaledByTheScreenAndWiderInGerman)
{
    // The sizes below are laid out for a base width of 96. With a base of 120 the factor is 1.25
    // and the width of 338 becomes 422.5; the tolerance of one pixel absorbs the rounding.
    const double factor = Poker::utils::defaultBaseWidth() / 96.0;
    for (const char* language : {"en", "ge"})
    {
        setGlobalStrings(kStrings, language);
        RecordingForm form(model.get(), nullptr, 'H', nullptr);
        // The German form is 110 wider, and the parts below add up to that: the group moves right
        // by 45 + 30 and grows by 35. Its right edge is at 194 + 133 = 327 of 338, or 269 + 168 =
        // 437 of 448, so the margin is 11 in both.
        const int width = std::string(language) == "ge" ? 448 : 338;
        EXPECT_NEAR(form.width(), width * factor, 1.0) << language;
        EXPECT_NEAR(form.height(), 249 * factor, 1.0) << language;
        EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed size";
        EXPECT_EQ(form.windowTitle().toStdString(), "New private table");
        EXPECT_EQ(child<QPushButton>(form, "m_btnOk")->text().toStdString(), "Open it");
        EXPECT_EQ(child<QPushButton>(form, "m_btnCancel")->text().toStdString(), "Close")
            << "the default text";
        // The form has not been shown yet, so isVisible() would be false for its other controls
        // too. isHidden() on a child tells whether that control itself was hidden.
        for (const char* hidden :
             {"m_chkPermanent", "m_chkBalance", "m_chkJackpot", "m_chkRequirePlayerTag", "m_edTag"})
            EXPECT_TRUE(child<QWidget>(form, hidden)->isHidden()) << hidden;
        EXPECT_NEAR(child<QPushButton>(form, "m_btnOk")->y(), 220 * factor, 1.0);
        const QRect group = child<QGroupBox>(form, "m_gr")->geometry();
        const bool german = std::string(language) == "ge";
        EXPECT_NEAR(group.x(), (german ? 194 + 45 + 30 : 194) * factor, 1.0) << language;
        EXPECT_NEAR(group.width(), (german ? 133 + 35 : 133) * factor, 1.0) << language;
        EXPECT_NEAR(child<QLineEdit>(form, "m_edTableName")->width(), (german ? 225 + 65 : 225) * factor,
                    1.0);
        // The centre is compared with that of the area free of task bars, with two pixels allowed
        // for odd sizes.
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_NEAR(form.geometry().center().x(), screen->availableGeometry().center().x(), 2.0) << "centred";
        // The form is shown only to take the picture, after the geometry checks, and only if the
        // variable names a folder.
        if (const char* dir = std::getenv("ZAD_PICTURES"))
        {
            form.show();
            form.grab().toImage().save(QString::fromUtf8(dir) + "/create_table_" + language + ".png");
        }
    }
}

TEST_F(CreateTableDialogTest, TheCombosComeFromTheServersConfiguration)
{
    // Loaded before the form is made, since the form fills its lists and limits when it is built.
    // The required properties are put in front, and the test's own lists follow them.
    minitest::load(
        model->miniConfig(),
        minitest::document(
            std::string(minitest::kRequired) +
            R"(<property-uint-list name="TableAllowedSeats"><item value="2"/><item value="6"/><item value="9"/></property-uint-list>)"
            R"(<property-uint-list name="TableAllowedSpeeds"><item value="3"/><item value="5"/></property-uint-list>)"
            R"(<property-uint-list name="TableAllowedLowBets"><item value="10"/><item value="20"/></property-uint-list>)"
            R"(<property-uint name="MaxNameLength" value="12"/>)"
            R"(<property-uint name="MaxPasswordLength" value="8"/>)"));
    // Two currencies may be used for new tables, and the second is the default. The third lacks
    // that right, so its money type 'T' must not turn up in the list.
    addCurrency(1, 'P', Poker::CCurrencyInfo::kAllowTableCreation);
    addCurrency(2, 'R', Poker::CCurrencyInfo::kAllowTableCreation | Poker::CCurrencyInfo::kDefault);
    addCurrency(3, 'T', 0);

    RecordingForm form(model.get(), nullptr, 'O', nullptr);
    QComboBox* games = child<QComboBox>(form, "m_cmbGameType");
    EXPECT_EQ(games->currentData().toInt(), 'O') << "the preselected game";
    EXPECT_EQ(itemData(child<QComboBox>(form, "m_cmbSpeed")), (std::vector<long long>{3, 5}));
    EXPECT_EQ(itemData(child<QComboBox>(form, "m_cmbLowBet")), (std::vector<long long>{10, 20}));
    // The default picks the selected entry but does not change the order: 'P' stays first although
    // 'R' is selected.
    EXPECT_EQ(itemData(child<QComboBox>(form, "m_cmbMoneyType")), (std::vector<long long>{'P', 'R'}));
    EXPECT_EQ(child<QComboBox>(form, "m_cmbMoneyType")->currentData().toInt(), 'R')
        << "the default money type";
    // The server's limits, in characters.
    EXPECT_EQ(child<QLineEdit>(form, "m_edTableName")->maxLength(), 12);
    EXPECT_EQ(child<QLineEdit>(form, "m_edPassword")->maxLength(), 8);
    EXPECT_EQ(child<QLineEdit>(form, "m_edPasswordConfirm")->maxLength(), 8);
    EXPECT_EQ(child<QLineEdit>(form, "m_edPassword")->echoMode(), QLineEdit::Password);
    QComboBox* seats = child<QComboBox>(form, "m_cmbMaxPlayers");
    EXPECT_EQ(itemData(seats), (std::vector<long long>{2, 6, 9}));
    EXPECT_TRUE(child<QRadioButton>(form, "m_rbUnlimited")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(form, "m_rbScoring16")->isHidden()) << "scoring only for Chinese poker";

    // Another game type fills the seats again and keeps the player's choice; the stakes follow
    // the game shown.
    seats->setCurrentIndex(2);
    // Index 2 stands for nine seats. The new game type offers the same three numbers, so the list
    // is filled again and the choice can be kept.
    games->setCurrentIndex(games->findData(QVariant(static_cast<int>('S'))));
    EXPECT_EQ(itemData(seats), (std::vector<long long>{2, 6, 9}));
    EXPECT_EQ(seats->currentIndex(), 2);
    EXPECT_EQ(itemData(child<QComboBox>(form, "m_cmbLowBet")), (std::vector<long long>{10, 20}));

    // No entry has this value, so the preselection finds nothing and the first game, 'H', stays
    // selected. The stakes must then be those of 'H' and not of the unknown type, which would have
    // left the list without its entries.
    RecordingForm unknown(model.get(), nullptr, 0x7F, nullptr);
    EXPECT_EQ(child<QComboBox>(unknown, "m_cmbGameType")->currentData().toInt(), 'H')
        << "a game type not in the list leaves the first";
    EXPECT_EQ(itemData(child<QComboBox>(unknown, "m_cmbLowBet")), (std::vector<long long>{10, 20}))
        << "the stakes of the game shown";
}

// Builds the notification the form would get for its own request: the reply kind, the form as
// requester, a CreateTable message as the request and a message holding the result code. The tests
// hand it over directly, so no server or pump is needed.
std::unique_ptr<Poker::cdm::CNotification> reply(CCreateTableDialog& form, std::int32_t code)
{
    // The cast selects the form's sink base. With several base classes that pointer can differ
    // from the form's own address, so the requester is given as exactly this base.
    auto notification = std::make_unique<Poker::cdm::CNotification>(
        CCreateTableDialog::kReplyNotification, static_cast<Poker::cc::IQueuedNotificationSink*>(&form));
    notification->setRequest(
        Poker::CMessageFactory::instance().createMessage(nullptr, CCreateTableDialog::kCreateTableType));
    // What the form reads from the reply here is the integer result code.
    auto result = Poker::CMessageFactory::instance().createMessage(nullptr, 1);
    result->valueHolder<int>("resultCode").setValue(code);
    notification->setMessage(std::move(result));
    return notification;
}

TEST_F(CreateTableDialogTest, TheReplyAcceptsOnSuccessAndGivesOkBackOtherwise)
{
    // 0 is success; 1 and 7 stand for failures, to show that any value tried other than 0 is
    // handled the same way.
    for (const std::int32_t code : {0, 1, 7})
    {
        RecordingForm form(model.get(), nullptr, 'H', nullptr);
        child<QLineEdit>(form, "m_edTableName")->setText("friends");
        child<QLineEdit>(form, "m_edPassword")->setText("secret");
        child<QLineEdit>(form, "m_edPasswordConfirm")->setText("secret");
        QPushButton* ok = child<QPushButton>(form, "m_btnOk");
        // The form has to be waiting for a reply first; the disabled button is what the two
        // replies below are measured against.
        ok->click();
        ASSERT_FALSE(ok->isEnabled());

        // Replies to other requesters or requests leave the form alone.
        auto foreign = reply(form, 0);
        // This reply carries the success code and the right request, so the missing requester is
        // the one thing that can make the form ignore it.
        foreign->setRequester(nullptr);
        form.handleNotification(*foreign);
        EXPECT_FALSE(ok->isEnabled());

        form.handleNotification(*reply(form, code));
        EXPECT_TRUE(ok->isEnabled()) << code;
        // Rejected is also the result a dialog starts with. For the failures it therefore means
        // the form was not accepted and the player can try again with OK enabled.
        EXPECT_EQ(form.result(), code == 0 ? QDialog::Accepted : QDialog::Rejected) << code;
        EXPECT_EQ(form.informations,
                  code == 0 ? std::vector<std::string>{"The table is open"} : std::vector<std::string>{})
            << code;
    }
}

}  // namespace

namespace
{

// The index follows the form's fixed order of methods: 1-6 is 0, 2-4 is 1 and 2-6 is 2. It is not
// the place in the server's list: with 2-4 and 2-6 allowed, 2-4 comes first in the list but the
// index is 1.
TEST_F(CreateTableDialogTest, TheScoringMethodStartsAtTheFirstOneTheServerAllows)
{
    struct Case
    {
        const char* methods;
        std::int32_t index;
    };
    const Case cases[] = {
        {R"(<item value="pt.scoring-1-6"/><item value="pt.scoring-2-4"/>)", 0},
        {R"(<item value="pt.scoring-2-4"/><item value="pt.scoring-2-6"/>)", 1},
        {R"(<item value="pt.scoring-2-6"/>)", 2},
    };
    for (const Case& c : cases)
    {
        // Each round loads a new configuration into the same model. The methods of the round
        // before must be gone, or the last case would still find 2-4 and give 1 instead of 2.
        minitest::load(model->miniConfig(),
                       minitest::document(std::string(minitest::kRequired) +
                                          R"(<property-enum-list name="AllowedChineseScoringMethods">)" +
                                          c.methods + "</property-enum-list>"));
        // The game is 'H', not Chinese poker, so the starting method is set even while the scoring
        // choice does not apply to the game shown.
        RecordingForm form(model.get(), nullptr, 'H', nullptr);
        EXPECT_EQ(form.scoringIndex(), c.index) << c.methods;
    }
}

}  // namespace

}  // namespace zad_create_table_dialog_test

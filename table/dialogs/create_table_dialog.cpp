/*
 * Builds a fixed-size form for a new table, checks the name and passwords, sends the request
 * through the data model and closes when a successful reply comes back. The constructor creates
 * the controls, fills them from the server's limits and then adjusts the layout; a change of game
 * type refills the stakes, limits and seats. Choices that must outlive a redraw or a wait for the
 * reply are kept in members, while the other values are read from the combos and check boxes at
 * the moment of sending. The form is its own notification target, so its address identifies its
 * requests.
 */
#include "table/dialogs/create_table_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "protocol/records/table_info.h"
#include "services/notification_sink.h"
#include "utils/skinned/value_list_combos.h"
#include "utils/skinned/widget_helpers.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Bits of the table's flags that sendCreateTable sets or clears from the check boxes, leaving the
// other bits alone.
constexpr std::uint32_t kFlagPermanent = 0x2;
constexpr std::uint32_t kFlagJackpot = 0x8;
constexpr std::int32_t kDesignDpi = 96;

CStringUtf8 utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The byte count is passed along, so the conversion does not rely on a terminating zero.
QString qtext(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// Decides whether the limit field of the request carries a scoring letter. These six types must
// stay in step with updateLimitChoice, which offers the choice for 'N' and hides the whole group
// for the other five.
bool isChineseScoringGame(std::int32_t gameType)
{
    return gameType == 'N' || gameType == 'F' || gameType == 'U' || gameType == 'I' || gameType == 'L' ||
           gameType == 'M';
}

// Line-edit lengths come from the server: clamped to what the edit can hold.
int editLength(std::uint32_t length)
{
    // The minimum is taken while the value is still unsigned: 4000000000 becomes 32767, where a
    // direct cast to int would turn negative.
    return static_cast<int>(std::min<std::uint32_t>(length, 32767));
}

}  // namespace

// Plain pointers to widgets owned by their Qt parents; destroying this struct deletes none of
// them. They are null until buildControls has run.
struct CCreateTableDialog::Controls
{
    QLabel* stTableName = nullptr;
    QLabel* stGameType = nullptr;
    QLabel* stMoneyType = nullptr;
    QLabel* stLowBet = nullptr;
    QLabel* stMaxPlayers = nullptr;
    QLabel* stSpeed = nullptr;
    QLabel* stPassword = nullptr;
    QLabel* stPasswordConfirm = nullptr;
    QLineEdit* edTableName = nullptr;
    QComboBox* cmbGameType = nullptr;
    QComboBox* cmbMoneyType = nullptr;
    QComboBox* cmbLowBet = nullptr;
    QComboBox* cmbMaxPlayers = nullptr;
    QComboBox* cmbSpeed = nullptr;
    QLineEdit* edPassword = nullptr;
    QLineEdit* edPasswordConfirm = nullptr;
    // Parent of all six radio buttons, which makes them one exclusive set: checking a scoring
    // method unchecks the limit, and the reverse.
    QGroupBox* gr = nullptr;
    QRadioButton* rbFixedLimit = nullptr;
    QRadioButton* rbUnlimited = nullptr;
    QRadioButton* rbPotLimit = nullptr;
    QRadioButton* rbScoring16 = nullptr;
    QRadioButton* rbScoring24 = nullptr;
    QRadioButton* rbScoring26 = nullptr;
    QCheckBox* chkPermanent = nullptr;
    QCheckBox* chkBalance = nullptr;
    QCheckBox* chkRequirePlayerTag = nullptr;
    QCheckBox* chkJackpot = nullptr;
    QLineEdit* edTag = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

namespace
{

// Creates a child widget at design coordinates relative to its parent. The object name is more
// than a label: slot connection and widenFormControls both find widgets by it.
template <typename W>
W* place(QWidget* parent, const char* name, int x, int y, int w, int h, const char* text = nullptr)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    // Combo and group boxes have no setText, so the call must be dropped at compile time for them;
    // a text given for one of the listed types is ignored.
    if constexpr (!std::is_same_v<W, QLineEdit> && !std::is_same_v<W, QComboBox> &&
                  !std::is_same_v<W, QGroupBox>)
    {
        if (text != nullptr)
            widget->setText(QString::fromUtf8(text));
    }
    return widget;
}

// The text of the key from the global strings, when they have it.
void applyText(QWidget* widget, const char* key)
{
    // A missing key keeps the English text given in buildControls.
    if (!::hasString(key))
        return;
    const QString text = qtext(CStringBundle::getGlobalText(key));
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
}

}  // namespace

// A null model is accepted: the speed, stake, seat and currency lists are then passed on empty and
// the length limits keep their defaults. The order below matters, because texts and lists need the
// controls, and the layout steps work in design pixels until the final scaling.
CCreateTableDialog::CCreateTableDialog(Poker::cdm::CClientDataModel* model,
                                       Poker::cc::INotificationFeed* pump, std::int32_t preselectedGameType,
                                       QWidget* parent)
    : QDialog(parent),
      m_model(model),
      m_selectedGameType(preselectedGameType),
      m_preselectedGameType(preselectedGameType),
      m_tableInfo(std::make_unique<Poker::CTableInfo>()),
      m_controls(std::make_unique<Controls>()),
      m_sink(std::make_unique<Poker::cc::CNotificationSink>(model, pump, true))
{
    // The first scoring method the server allows ('W' is not asked: 2-6 is the last resort).
    if (m_model != nullptr && !m_model->miniConfig().isChineseScoringMethodAllowed('O'))
    {
        // With 'O' refused and 'T' allowed the index is 1; with both refused it is 2. Without a
        // model it stays 0.
        m_scoringIndex = 1;
        if (!m_model->miniConfig().isChineseScoringMethodAllowed('T'))
            m_scoringIndex = 2;
    }

    buildControls();
    Controls& c = *m_controls;
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyTexts();

    // The slots are already connected here, so an index change can run the game type slot at once.
    // The stakes, limits and seats are still refreshed directly further down, which covers the
    // case where the index does not change.
    Poker::utils::fillGameTypesComboBox(c.cmbGameType, false);
    Poker::utils::selectComboItemByData(c.cmbGameType, m_preselectedGameType);

    std::vector<std::int32_t> speeds;
    // A set, so several currencies of the same money type give one entry.
    std::set<std::int32_t> moneyTypes;
    CMiniConfigValues limits;
    if (m_model != nullptr)
    {
        for (const std::uint32_t speed : m_model->miniConfig().get(&CMiniConfigValues::TableAllowedSpeeds))
            speeds.push_back(static_cast<std::int32_t>(speed));
        m_model->currencies().forEachCurrency([&moneyTypes](const Poker::CCurrencyInfo& currency)
                                              { moneyTypes.insert(currency.mt()); });
        limits = m_model->miniConfig().values();
    }
    Poker::utils::fillGameSpeedsComboBox(c.cmbSpeed, speeds, false);
    // With no speeds nothing is selected, and currentData later reads that as 0.
    c.cmbSpeed->setCurrentIndex(speeds.empty() ? -1 : 0);
    fillStakes();
    Poker::utils::fillMoneyTypesComboBox(c.cmbMoneyType, moneyTypes, false, true);
    if (m_model != nullptr)
        Poker::utils::selectComboItemByData(c.cmbMoneyType, m_model->currencies().defaultMoneyType());

    updateLimitChoice();
    updateSeatChoice();

    c.edTableName->setMaxLength(editLength(limits.MaxNameLength));
    c.edPassword->setMaxLength(editLength(limits.MaxPasswordLength));
    c.edPasswordConfirm->setMaxLength(editLength(limits.MaxPasswordLength));
    c.edPassword->setEchoMode(QLineEdit::Password);
    c.edPasswordConfirm->setEchoMode(QLineEdit::Password);

    // These controls are hidden but not removed, because sendCreateTable still reads the check
    // boxes; untouched, they count as unchecked.
    for (QWidget* hidden : {static_cast<QWidget*>(c.chkPermanent), static_cast<QWidget*>(c.chkBalance),
                            static_cast<QWidget*>(c.chkJackpot), static_cast<QWidget*>(c.chkRequirePlayerTag),
                            static_cast<QWidget*>(c.edTag)})
        hidden->hide();
    // The buttons take over the row of the hidden boxes: they go from y 280 to 220, and the height
    // becomes 220 + 23 + 6 = 249.
    const int buttonsY = c.chkPermanent->y();
    c.btnOk->move(c.btnOk->x(), buttonsY);
    c.btnCancel->move(c.btnCancel->x(), buttonsY);
    setFixedHeight(c.btnOk->y() + c.btnOk->height() + 6);

    // The suffix is copied while the lock is held and compared after it is released, so the layout
    // work does not hold up other users of the global strings.
    CStringUtf8 language;
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        language = global.suffix;
    }
    // Must precede the scaling, since the amounts are design pixels: the width goes from 338 to
    // 338 + 45 + 35 + 30 = 448.
    if (language == CStringUtf8("ge"))
        widenFormControls(this, 45, 35, 30);

    const double factorX =
        static_cast<double>(Poker::utils::defaultBaseWidth()) / Poker::utils::baseWidth(this);
    const double factorY =
        static_cast<double>(Poker::utils::defaultBaseHeight()) / Poker::utils::baseHeight(this);
    Poker::utils::scaleWidget(this, factorX, factorY, false);
    Poker::utils::centerOnScreen(this);

    // Attached last, so the controls are complete before a reply can be handed to
    // handleNotification.
    m_sink->setSink(this);
}

// Defined here rather than in the header because the unique pointers need the full types of
// Controls, the table info and the sink to delete them.
CCreateTableDialog::~CCreateTableDialog()
{
    // A reply that arrives after the form finds no target.
    m_sink->detachSink();
}

// Must run once, before anything else touches m_controls. Rows are 26 pixels apart, starting at y
// 8.
void CCreateTableDialog::buildControls()
{
    Controls& c = *m_controls;
    setObjectName(QStringLiteral("CCreateTableDialog"));
    resize(338, 310);
    setBaseSize(kDesignDpi, kDesignDpi);
    setWindowTitle(QStringLiteral("Create Table"));
    c.stTableName = place<QLabel>(this, "m_stTableName", 10, 8, 85, 20, "Table name: *");
    c.stGameType = place<QLabel>(this, "m_stGameType", 10, 34, 85, 20, "Game type:");
    c.stMoneyType = place<QLabel>(this, "m_stMoneyType", 10, 60, 85, 20, "Money type:");
    c.stLowBet = place<QLabel>(this, "m_stLowBet", 10, 86, 85, 20, "Low/High bet:");
    c.stMaxPlayers = place<QLabel>(this, "m_stMaxPlayers", 10, 112, 85, 20, "Max players:");
    c.stSpeed = place<QLabel>(this, "m_stSpeed", 10, 138, 85, 20, "Speed:");
    c.stPassword = place<QLabel>(this, "m_stPassword", 10, 164, 85, 20, "Password: *");
    c.stPasswordConfirm = place<QLabel>(this, "m_stPasswordConfirm", 10, 190, 85, 20, "Confirm: *");
    c.stPasswordConfirm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.edTableName = place<QLineEdit>(this, "m_edTableName", 102, 8, 225, 20);
    c.cmbGameType = place<QComboBox>(this, "m_cmbGameType", 102, 34, 225, 20);
    c.cmbMoneyType = place<QComboBox>(this, "m_cmbMoneyType", 102, 60, 83, 20);
    c.cmbLowBet = place<QComboBox>(this, "m_cmbLowBet", 102, 86, 83, 20);
    c.cmbMaxPlayers = place<QComboBox>(this, "m_cmbMaxPlayers", 102, 112, 83, 20);
    c.cmbSpeed = place<QComboBox>(this, "m_cmbSpeed", 102, 138, 83, 20);
    c.edPassword = place<QLineEdit>(this, "m_edPassword", 102, 164, 225, 20);
    c.edPasswordConfirm = place<QLineEdit>(this, "m_edPasswordConfirm", 102, 190, 225, 20);
    c.gr = place<QGroupBox>(this, "m_gr", 194, 60, 133, 98);
    // The limit and scoring buttons occupy the same three places inside the group, so
    // updateLimitChoice must show one trio and hide the other.
    c.rbFixedLimit = place<QRadioButton>(c.gr, "m_rbFixedLimit", 10, 15, 121, 17, "Fixed Limit");
    c.rbUnlimited = place<QRadioButton>(c.gr, "m_rbUnlimited", 10, 40, 121, 17, "Unlimited");
    c.rbPotLimit = place<QRadioButton>(c.gr, "m_rbPotLimit", 10, 65, 121, 17, "Pot Limit");
    c.rbScoring16 = place<QRadioButton>(c.gr, "m_rbScoring16", 10, 15, 121, 17, "Scoring Method 1-6");
    c.rbScoring24 = place<QRadioButton>(c.gr, "m_rbScoring24", 10, 40, 121, 17, "Scoring Method 2-4");
    c.rbScoring26 = place<QRadioButton>(c.gr, "m_rbScoring26", 10, 65, 121, 17, "Scoring Method 2-6");
    // A starting state only; updateLimitChoice checks the button that matches the stored choice.
    c.rbScoring16->setChecked(true);
    c.chkPermanent = place<QCheckBox>(this, "m_chkPermanent", 30, 220, 91, 17, "Permanent");
    c.chkBalance = place<QCheckBox>(this, "m_chkBalance", 30, 250, 99, 17, "Use for balance");
    c.chkRequirePlayerTag =
        place<QCheckBox>(this, "m_chkRequirePlayerTag", 130, 220, 111, 17, "Require player tag:");
    c.chkJackpot = place<QCheckBox>(this, "m_chkJackpot", 130, 250, 101, 17, "Use for jackpot");
    c.edTag = place<QLineEdit>(this, "m_edTag", 250, 220, 77, 20);
    c.btnOk = place<QPushButton>(this, "m_btnOk", 160, 280, 75, 23, "Create");
    c.btnCancel = place<QPushButton>(this, "m_btnCancel", 248, 280, 75, 23, "Close");
    c.btnOk->setDefault(true);
    // Connects each slot named on_<object name>_<signal> to the child of that name. It has to come
    // after the last child is created, and renaming a widget without its slot breaks the link
    // without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// Called after buildControls, whose texts remain wherever the global strings lack a key.
void CCreateTableDialog::applyTexts()
{
    Controls& c = *m_controls;
    applyText(c.stTableName, "dlg.modify-table.table-name");
    applyText(c.stGameType, "dlg.modify-table.game-type");
    applyText(c.stMoneyType, "dlg.modify-table.money-type");
    applyText(c.stLowBet, "dlg.modify-table.low-bet");
    applyText(c.stMaxPlayers, "dlg.modify-table.num-plrs");
    applyText(c.stSpeed, "dlg.modify-table.table-speed");
    applyText(c.stPassword, "dlg.modify-table.password");
    applyText(c.stPasswordConfirm, "dlg.modify-table.confirm");
    applyText(c.rbFixedLimit, "dlg.modify-table.btn-fixed");
    applyText(c.rbUnlimited, "dlg.modify-table.btn-unlimited");
    applyText(c.rbPotLimit, "dlg.modify-table.btn-potlimit");
    applyText(c.rbScoring16, "dlg.modify-table.btn-scoring16");
    applyText(c.rbScoring24, "dlg.modify-table.btn-scoring24");
    applyText(c.rbScoring26, "dlg.modify-table.btn-scoring26");
    applyText(c.btnOk, "dlg.modify-table.btn-create");
    applyText(c.btnCancel, "dlg.modify-table.btn-close");
    if (::hasString("dlg.modify-table.caption"))
        setWindowTitle(qtext(CStringBundle::getGlobalText("dlg.modify-table.caption")));
}

std::int64_t CCreateTableDialog::currentData(const QComboBox* combo)
{
    if (combo == nullptr || combo->currentIndex() < 0)
        return 0;
    // Data that does not convert to a number also gives 0, so a caller cannot tell a missing
    // choice from a real 0.
    return combo->currentData().toLongLong();
}

void CCreateTableDialog::fillStakes()
{
    // The stakes of the game the combo shows: a table is never asked for with another game's.
    QComboBox* combo = m_controls->cmbLowBet;
    std::vector<std::int64_t> stakes;
    if (m_model != nullptr && m_controls->cmbGameType->currentIndex() >= 0)
        stakes = m_model->miniConfig().allowedStakesForGameType(
            static_cast<std::int32_t>(currentData(m_controls->cmbGameType)), false);
    Poker::utils::fillStakesComboBox(combo, stakes, false);
    // The old selection is not kept, since the stakes of another game need not match; the first
    // one is chosen, or none when the list is empty.
    combo->setCurrentIndex(stakes.empty() ? -1 : 0);
}

// Shows one of three states for the current game type: scoring methods, no group at all, or
// betting limits. The checked button is restored from m_scoringIndex or m_potType, because the
// shared exclusive set loses one choice when the other kind is checked.
void CCreateTableDialog::updateLimitChoice()
{
    Controls& c = *m_controls;
    if (c.cmbGameType->currentIndex() < 0)
        return;
    const auto gameType = static_cast<std::int32_t>(currentData(c.cmbGameType));
    const bool allowed16 = m_model != nullptr && m_model->miniConfig().isChineseScoringMethodAllowed('O');
    const bool allowed24 = m_model != nullptr && m_model->miniConfig().isChineseScoringMethodAllowed('T');
    const bool allowed26 = m_model != nullptr && m_model->miniConfig().isChineseScoringMethodAllowed('W');
    if (gameType == 'N')
    {
        c.gr->show();
        // Each method is shown on its own permission; without a model all three are hidden.
        c.rbScoring16->setVisible(allowed16);
        c.rbScoring24->setVisible(allowed24);
        c.rbScoring26->setVisible(allowed26);
        for (QRadioButton* limit : {c.rbFixedLimit, c.rbUnlimited, c.rbPotLimit}) limit->hide();
        QRadioButton* checked = m_scoringIndex == 1   ? c.rbScoring24
                                : m_scoringIndex == 2 ? c.rbScoring26
                                                      : c.rbScoring16;
        checked->setChecked(true);
        return;
    }
    // No choice is offered for these games, yet sendCreateTable still sends the letter for
    // m_scoringIndex.
    if (gameType == 'F' || gameType == 'U' || gameType == 'I' || gameType == 'L' || gameType == 'M')
    {
        c.gr->hide();
        return;
    }
    c.gr->show();
    for (QRadioButton* limit : {c.rbFixedLimit, c.rbUnlimited, c.rbPotLimit}) limit->show();
    for (QRadioButton* scoring : {c.rbScoring16, c.rbScoring24, c.rbScoring26}) scoring->hide();
    QRadioButton* checked = m_potType == 'F'   ? c.rbFixedLimit
                            : m_potType == 'P' ? c.rbPotLimit
                            : m_potType == 'U' ? c.rbUnlimited
                                               : nullptr;
    // setChecked does not emit clicked, so restoring the button does not run the slots that store
    // the choice.
    if (checked != nullptr)
        checked->setChecked(true);
}

void CCreateTableDialog::updateSeatChoice()
{
    Controls& c = *m_controls;
    if (c.cmbGameType->currentIndex() < 0)
        return;
    // The position is remembered, not the number of seats, and it has to be read before the list
    // is refilled.
    const int remembered = c.cmbMaxPlayers->currentIndex();
    std::vector<std::int32_t> seats;
    if (m_model != nullptr)
    {
        for (const std::uint32_t count : m_model->miniConfig().allowedSeatsForGameType(0))
            seats.push_back(static_cast<std::int32_t>(count));
    }
    Poker::utils::fillValueListComboBox(c.cmbMaxPlayers, seats, false,
                                        static_cast<std::int32_t>(currentData(c.cmbGameType)));
    // A position past the new end moves to the last entry: index 4 in a list of 3 becomes 2. On
    // the first fill nothing is remembered and the selection is left as the fill made it.
    if (remembered >= 0 && c.cmbMaxPlayers->count() > 0)
    {
        // Keeps the restored position from being announced as a change; signals resume at the end
        // of this block.
        const QSignalBlocker blocker(c.cmbMaxPlayers);
        c.cmbMaxPlayers->setCurrentIndex(std::min(remembered, c.cmbMaxPlayers->count() - 1));
    }
}

// The tests run in order and the first failure decides the message and the focus, so one problem
// is reported per click. Nothing is stored or sent until all three pass.
void CCreateTableDialog::on_m_btnOk_clicked()
{
    zad::base::callGuarded(
        "CCreateTableDialog::on_m_btnOk_clicked",
        [this]
        {
            Controls& c = *m_controls;
            const std::uint32_t minLength =
                m_model != nullptr ? m_model->miniConfig().get(&CMiniConfigValues::MinNameLength) : 6;
            QString message;
            if (m_tableName.length() < minLength)
            {
                c.edTableName->setFocus();
                message = qtext(zad::base::strFormat(
                    CStringBundle::getGlobalText("dlg.modify-table.msg-nolong-name"), minLength));
            }
            else if (m_password.empty())
            {
                c.edPassword->setFocus();
                // The general "empty value" text stands in when the strings have no message for a
                // missing password.
                message = qtext(CStringBundle::getGlobalText(::hasString("dlg.modify-table.msg-enter-pwd")
                                                                 ? "dlg.modify-table.msg-enter-pwd"
                                                                 : "error-message.dialog-data.empty-value"));
            }
            else if (m_password != m_confirmation)
            {
                c.edPassword->setFocus();
                message = qtext(CStringBundle::getGlobalText("dlg.modify-table.msg-pwd-not-match"));
            }
            if (!message.isEmpty())
            {
                showWarning(message);
                return;
            }
            // Fixed at the click, because onCreateTableReply needs the type that was requested,
            // even if the combo has changed by then.
            m_selectedGameType = static_cast<std::int32_t>(currentData(c.cmbGameType));
            m_seats = static_cast<std::int32_t>(currentData(c.cmbMaxPlayers));
            // Disabled before sending, so that a second click cannot ask for another table while
            // the reply is pending; onCreateTableReply enables it again.
            c.btnOk->setEnabled(false);
            sendCreateTable();
        });
}

void CCreateTableDialog::on_m_btnCancel_clicked()
{
    reject();
}

// The three text slots keep UTF-8 copies of the edits up to date. The OK handler and the request
// use these copies and do not read the edits.
void CCreateTableDialog::on_m_edTableName_textChanged(const QString& text)
{
    m_tableName = utf8(text);
}

void CCreateTableDialog::on_m_edPassword_textChanged(const QString& text)
{
    m_password = utf8(text);
}

void CCreateTableDialog::on_m_edPasswordConfirm_textChanged(const QString& text)
{
    m_confirmation = utf8(text);
}

// Unlike the clicked slots, this one also runs when code changes the index, so the constructor's
// selection can trigger it.
void CCreateTableDialog::on_m_cmbGameType_currentIndexChanged(int)
{
    zad::base::callGuarded("CCreateTableDialog::on_m_cmbGameType_currentIndexChanged",
                           [this]
                           {
                               fillStakes();
                               updateLimitChoice();
                               updateSeatChoice();
                           });
}

// The radio slots respond to clicks and not to setChecked, so m_potType and m_scoringIndex keep
// the player's last choice while the game type switches back and forth.
void CCreateTableDialog::on_m_rbFixedLimit_clicked(bool checked)
{
    if (checked)
        m_potType = 'F';
}

void CCreateTableDialog::on_m_rbPotLimit_clicked(bool checked)
{
    if (checked)
        m_potType = 'P';
}

void CCreateTableDialog::on_m_rbUnlimited_clicked(bool checked)
{
    if (checked)
        m_potType = 'U';
}

// The three scoring slots store a position in kScoringLetters, so their numbers must follow that
// array's order.
void CCreateTableDialog::on_m_rbScoring16_clicked(bool checked)
{
    if (checked)
        m_scoringIndex = 0;
}

void CCreateTableDialog::on_m_rbScoring24_clicked(bool checked)
{
    if (checked)
        m_scoringIndex = 1;
}

void CCreateTableDialog::on_m_rbScoring26_clicked(bool checked)
{
    if (checked)
        m_scoringIndex = 2;
}

// This box and the balance box are opposites once either is clicked. Setting the other from code
// emits no clicked signal, so the two slots do not call each other in a loop.
void CCreateTableDialog::on_m_chkPermanent_clicked(bool checked)
{
    m_controls->chkBalance->setChecked(!checked);
}

void CCreateTableDialog::on_m_chkBalance_clicked(bool checked)
{
    m_controls->chkPermanent->setChecked(!checked);
}

void CCreateTableDialog::on_m_chkRequirePlayerTag_clicked(bool checked)
{
    m_requirePlayerTag = checked;
}

// Relies on the OK handler having stored the game type and seats first. The same table info object
// serves every attempt, so values from an earlier try must be overwritten here.
void CCreateTableDialog::sendCreateTable()
{
    Controls& c = *m_controls;
    Poker::CTableInfo& info = *m_tableInfo;
    info.m_id = 0;
    info.m_gameType = m_selectedGameType;
    info.m_moneyType = static_cast<std::int32_t>(currentData(c.cmbMoneyType));
    const std::int64_t low = currentData(c.cmbLowBet);
    // The high bet is twice the low one: 50 gives 50 and 100. Above half of the 64-bit maximum the
    // doubling would overflow, so the high bet then equals the low one.
    info.m_blinds = {low, low > std::numeric_limits<std::int64_t>::max() / 2 ? low : 2 * low};
    info.m_seats = static_cast<std::uint32_t>(m_seats);
    info.m_name = m_tableName;
    info.m_speed = static_cast<std::uint32_t>(currentData(c.cmbSpeed));
    // The bit is cleared as well as set, because the flags may still hold the state of an earlier
    // attempt.
    info.m_flags =
        c.chkPermanent->isChecked() ? info.m_flags | kFlagPermanent : info.m_flags & ~kFlagPermanent;
    info.m_flags = c.chkJackpot->isChecked() ? info.m_flags | kFlagJackpot : info.m_flags & ~kFlagJackpot;
    info.m_balancedMode = c.chkBalance->isChecked() ? 'N' : '_';
    info.m_tag = m_tag;
    info.m_requirePlayerTag = m_requirePlayerTag;
    static constexpr std::int32_t kScoringLetters[] = {'O', 'T', 'W'};
    // One field carries either meaning: game 'M' with index 1 sends 'T', while a game outside the
    // scoring list sends the limit letter, 'U' unless the player picked another. The clamp keeps
    // the index inside the array.
    info.m_potType = isChineseScoringGame(m_selectedGameType)
                         ? kScoringLetters[std::clamp(m_scoringIndex, 0, 2)]
                         : m_potType;
    // The password travels beside the table info, not in it. The cast gives the address of the
    // sink base, the same pointer handleNotification compares with the requester.
    if (m_model != nullptr)
        m_model->requestCreateTable(info, m_password, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
}

void CCreateTableDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    // The null test must come before the request's type is read. The requester test drops
    // CreateTable replies that belong to another form.
    if (notification.type() != kReplyNotification || notification.request() == nullptr ||
        notification.request()->type() != kCreateTableType ||
        notification.requester() != static_cast<Poker::cc::IQueuedNotificationSink*>(this))
        return;
    onCreateTableReply(notification);
}

// An empty reply or a non-zero result leaves the form open with its input intact; a zero result
// reports success and closes it.
void CCreateTableDialog::onCreateTableReply(const Poker::cdm::CNotification& notification)
{
    QPushButton* ok = m_controls->btnOk;
    // Whatever the reply, the player may try again.
    struct EnableOk
    {
        QPushButton* button;
        // Runs on every way out of the function, the early returns included, so no branch has to
        // enable the button itself.
        ~EnableOk()
        {
            button->setEnabled(true);
            button->setDefault(true);
        }
    } enableOk{ok};
    const Poker::CMessage* reply = notification.message();
    if (reply == nullptr)
        return;
    const std::int32_t result = reply->valueHolder<int>("resultCode").value();
    if (result != 0)
        return;
    // The list is refreshed only when the new table is of the game the form was opened for. It is
    // requested before the message box, which blocks until the player closes it.
    if (m_selectedGameType == m_preselectedGameType && m_model != nullptr)
        m_model->requestTablesList(m_selectedGameType, true,
                                   static_cast<Poker::cc::IQueuedNotificationSink*>(this));
    showInformation(qtext(CStringBundle::getGlobalText("dlg.modify-table.msg-success")));
    accept();
}

// Virtual, like showInformation, so a derived class can replace the blocking box.
void CCreateTableDialog::showWarning(const QString& text)
{
    QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok);
}

void CCreateTableDialog::showInformation(const QString& text)
{
    QMessageBox::information(this, windowTitle(), text, QMessageBox::Ok);
}

// With 45, 35 and 30, a label 85 wide becomes 130, and an edit at x 102, 225 wide, moves to 147
// and becomes 290. Its right edge shifts from 327 to 437, the same 110 pixels by which the form
// grows.
void widenFormControls(QWidget* form, std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (form == nullptr)
        return;
    const int width = form->width() + a + b + c;
    form->setFixedWidth(width);
    // The form's own controls: a combo's or an edit's inner parts go with their control.
    for (QWidget* widget : form->findChildren<QWidget*>())
    {
        if (!widget->objectName().startsWith(QStringLiteral("m_")))
            continue;
        const QRect r = widget->geometry();
        if (qobject_cast<QLabel*>(widget) != nullptr)
            widget->setGeometry(r.x(), r.y(), r.width() + a, r.height());
        else if (qobject_cast<QLineEdit*>(widget) != nullptr)
            widget->setGeometry(r.x() + a, r.y(), r.width() + b + c, r.height());
        else if (qobject_cast<QRadioButton*>(widget) != nullptr)
            widget->setGeometry(r.x(), r.y(), r.width() + b, r.height());
        else if (qobject_cast<QComboBox*>(widget) != nullptr)
            widget->setGeometry(r.x() + a, r.y(), r.width() + c, r.height());
        else if (qobject_cast<QPushButton*>(widget) != nullptr)
            widget->move(r.x() + a + b + c, r.y());
        else
            widget->move(r.x() + a, r.y());
    }
    // The loop has already moved the group by a, so the geometry is read afresh: x 194 became 239
    // and now 269, and the width 133 becomes 168, ending at 437 in line with the edits.
    if (auto* group = form->findChild<QGroupBox*>(QStringLiteral("m_gr")))
    {
        const QRect r = group->geometry();
        group->setGeometry(r.x() + c, r.y(), r.width() + b, r.height());
    }
}

}  // namespace Poker::forms

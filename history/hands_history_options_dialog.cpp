// The plain hands-history options dialog.

#include "history/hands_history_options_dialog.h"

#include <initializer_list>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "history/hands_history_options.h"
#include "utils/skinned/widget_helpers.h"
#include "utils/skinned/widget_platform.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The bundle's text of the key, or the built-in text when the bundle lacks it.
QString handsOptionsDialogTextOr(const char* key, const char* builtIn)
{
    return hasString(key) ? Poker::common::toQString(CStringBundle::getGlobalText(key)) : QString::fromUtf8(builtIn);
}

}  // namespace

// The child widgets are parented to the dialog or its group box, so Qt deletes them and the
// defaulted destructor suffices. The model is only borrowed. A null model still opens the dialog,
// on the values currentHandsHistoryValues() gives for it: not saving, no folder, 30 days.
CHandsHistoryOptionsDialog::CHandsHistoryOptionsDialog(Poker::cdm::CClientDataModel* model, QWidget* parent)
    : QDialog(parent),
      m_model(model),
      m_chkSaveHistory(new QCheckBox(this)),
      m_stHistoryDirGroup(new QGroupBox(this)),
      m_edHistoryDir(new QLineEdit(m_stHistoryDirGroup)),
      m_btnSelectHistoryDir(new QPushButton(m_stHistoryDirGroup)),
      m_btnOpenHistoryDir(new QPushButton(m_stHistoryDirGroup)),
      m_stDaysToKeepCaption(new QLabel(this)),
      m_edDaysToKeep(new QLineEdit(this)),
      m_stDaysToKeepUnitCaption(new QLabel(this)),
      m_line(new QFrame(this)),
      m_btnOk(new QPushButton(this)),
      m_btnCancel(new QPushButton(this))
{
    setObjectName("CHandsHistoryOptionsDialog");
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(389, 231);
    setBaseSize(96, 96);
    // The object names are part of the wiring: connectSlotsByName() below pairs "m_btnOk" with
    // on_m_btnOk_clicked(). Renaming a control without its slot leaves the control dead.
    m_chkSaveHistory->setObjectName("m_chkSaveHistory");
    m_chkSaveHistory->setGeometry(11, 16, 361, 17);
    m_stHistoryDirGroup->setObjectName("m_stHistoryDirGroup");
    m_stHistoryDirGroup->setGeometry(11, 48, 368, 82);
    m_edHistoryDir->setObjectName("m_edHistoryDir");
    m_edHistoryDir->setGeometry(21, 20, 327, 20);
    m_btnSelectHistoryDir->setObjectName("m_btnSelectHistoryDir");
    m_btnSelectHistoryDir->setGeometry(35, 50, 142, 23);
    m_btnOpenHistoryDir->setObjectName("m_btnOpenHistoryDir");
    m_btnOpenHistoryDir->setGeometry(193, 50, 142, 23);
    m_stDaysToKeepCaption->setObjectName("m_stDaysToKeepCaption");
    m_stDaysToKeepCaption->setGeometry(17, 145, 181, 20);
    m_stDaysToKeepCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edDaysToKeep->setObjectName("m_edDaysToKeep");
    m_edDaysToKeep->setGeometry(202, 145, 60, 20);
    m_stDaysToKeepUnitCaption->setObjectName("m_stDaysToKeepUnitCaption");
    m_stDaysToKeepUnitCaption->setGeometry(270, 145, 101, 20);
    m_line->setObjectName("m_line");
    m_line->setGeometry(8, 180, 372, 3);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_btnOk->setObjectName("m_btnOk");
    m_btnOk->setGeometry(225, 198, 73, 23);
    m_btnOk->setDefault(true);
    m_btnCancel->setObjectName("m_btnCancel");
    m_btnCancel->setGeometry(307, 198, 73, 23);
    // The dependent controls start out disabled; updateControls() sets their real state once the
    // values are loaded.
    for (QWidget* control : std::initializer_list<QWidget*>{m_edHistoryDir, m_btnSelectHistoryDir, m_btnOpenHistoryDir,
                                                            m_stDaysToKeepCaption, m_edDaysToKeep,
                                                            m_stDaysToKeepUnitCaption})
        control->setEnabled(false);
    // Must come after the names are set, since it searches the children by object name.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    setWindowTitle(handsOptionsDialogTextOr("dlg.hands-history-options.caption", "Hand History Options"));
    m_chkSaveHistory->setText(handsOptionsDialogTextOr("dlg.hands-history-options.chk-save-history", "Save My Hands History"));
    m_stHistoryDirGroup->setTitle(handsOptionsDialogTextOr("dlg.hands-history-options.caption.history-dir-group", "Where To Save"));
    m_btnSelectHistoryDir->setText(handsOptionsDialogTextOr("dlg.hands-history-options.btn-select-dir", "Change Folder..."));
    m_btnOpenHistoryDir->setText(handsOptionsDialogTextOr("dlg.hands-history-options.btn-open-dir", "Open Folder..."));
    m_stDaysToKeepCaption->setText(handsOptionsDialogTextOr("dlg.hands-history-options.caption.days-to-keep", "Keep Hand Histories For:"));
    m_stDaysToKeepUnitCaption->setText(handsOptionsDialogTextOr("dlg.hands-history-options.caption.days-to-keep-unit", "Days"));
    m_btnOk->setText(handsOptionsDialogTextOr("common-string.button.ok", "Ok"));
    m_btnCancel->setText(handsOptionsDialogTextOr("common-string.button.cancel", "Cancel"));

    const HandsHistoryValues values = currentHandsHistoryValues(m_model);
    // The check box's slot runs once the folder is in.
    const QSignalBlocker quiet(m_chkSaveHistory);
    // With the signals blocked, the slot cannot run updateControls() while the folder edit is
    // still empty, which would judge the open button on no text. The explicit call below does it
    // once instead.
    m_chkSaveHistory->setChecked(values.save);
    m_edDaysToKeep->setText(QString::number(values.days));
    CStringUtf8 folder = values.folder;
    // The default is only put into the edit here. It reaches the model when OK stores it, so a
    // cancelled dialog leaves the kept folder empty.
    if (folder.empty())
    {
        folder = defaultHandsHistoryFolder();
        if (folder.empty())
            QMessageBox::critical(this, "Vantor Poker", "Can't Locate Documents Folder!", QMessageBox::Ok);
    }
    // The edit shows the platform's separators, so on Windows "C:/Hands/" reads "C:\Hands\"; the
    // handlers that need '/' convert it back.
    m_edHistoryDir->setText(QDir::toNativeSeparators(Poker::common::toQString(folder)));
    updateControls();

    // The factor is the default base over this dialog's own: a default of 120 against a base of 96
    // would scale by 1.25. All four sizes must be positive, which also rules out a division by
    // zero.
    const std::int32_t base = Poker::utils::baseWidth(this);
    const std::int32_t baseHigh = Poker::utils::baseHeight(this);
    if (base > 0 && baseHigh > 0 && Poker::utils::defaultBaseWidth() > 0 && Poker::utils::defaultBaseHeight() > 0)
        Poker::utils::scaleWidget(this, static_cast<double>(Poker::utils::defaultBaseWidth()) / base,
                                  static_cast<double>(Poker::utils::defaultBaseHeight()) / baseHigh, false);
    // Centred last, because scaling can change the size that the position depends on.
    Poker::utils::centerOnScreen(this);
}

CHandsHistoryOptionsDialog::~CHandsHistoryOptionsDialog() = default;

// Run after loading, after a change of the check box and after a folder is picked; it derives each
// enabled state afresh from the check box and the folder text.
void CHandsHistoryOptionsDialog::updateControls()
{
    const bool save = m_chkSaveHistory->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_stHistoryDirGroup, m_edHistoryDir, m_btnSelectHistoryDir,
                                                            m_stDaysToKeepCaption, m_edDaysToKeep,
                                                            m_stDaysToKeepUnitCaption})
        control->setEnabled(save);
    // Opening needs a folder as well as the save flag, and a text of spaces alone counts as none.
    m_btnOpenHistoryDir->setEnabled(save && !m_edHistoryDir->text().trimmed().isEmpty());
}

void CHandsHistoryOptionsDialog::on_m_chkSaveHistory_stateChanged(int)
{
    zad::base::callGuarded("CHandsHistoryOptionsDialog::on_m_chkSaveHistory_stateChanged", [this] { updateControls(); });
}

void CHandsHistoryOptionsDialog::refuse(const char* key, QLineEdit* focus)
{
    QMessageBox::critical(this, "Vantor Poker", Poker::common::toQString(CStringBundle::getGlobalText(key)),
                          QMessageBox::Ok);
    // The box is modal, so the focus moves only after the player has dismissed it, and the
    // selected text can be typed over at once.
    if (focus != nullptr)
    {
        focus->setFocus();
        focus->selectAll();
    }
}

bool CHandsHistoryOptionsDialog::makeTypedFolder(const QString& folder)
{
    // An empty text passes too: the picker can start without a folder, and the open button's
    // handler turns an empty one away itself.
    if (folder.isEmpty() || QFileInfo::exists(folder))
        return true;
    if (makeHandsHistoryFolder(Poker::common::fromQString(folder)))
        return true;
    refuse("dlg.hands-history-options.error.cannot-create-folder", nullptr);
    return false;
}

void CHandsHistoryOptionsDialog::on_m_btnSelectHistoryDir_clicked()
{
    zad::base::callGuarded("CHandsHistoryOptionsDialog::on_m_btnSelectHistoryDir_clicked", [this] {
        const QString current = QDir::fromNativeSeparators(m_edHistoryDir->text());
        if (!makeTypedFolder(current))
            return;
        QString chosen = Poker::utils::widgetPlatform().getExistingDirectory(
            this, Poker::common::toQString(
                      CStringBundle::getGlobalText("dlg.hands-history-options.caption.dlg-select-folder")),
            current);
        // An empty result means no folder was picked, so the edit keeps its text.
        if (chosen.isEmpty())
            return;
        // Gives a picked folder the same ending as the default one: "D:/Hands" becomes
        // "D:/Hands/", while a root such as "D:/" stays as it is.
        if (!chosen.endsWith('/'))
            chosen.append('/');
        m_edHistoryDir->setText(QDir::toNativeSeparators(chosen));
        // The open button depends on the text just set.
        updateControls();
        m_edHistoryDir->setFocus();
        m_edHistoryDir->selectAll();
    });
}

void CHandsHistoryOptionsDialog::on_m_btnOpenHistoryDir_clicked()
{
    zad::base::callGuarded("CHandsHistoryOptionsDialog::on_m_btnOpenHistoryDir_clicked", [this] {
        const QString typed = m_edHistoryDir->text();
        if (typed.isEmpty() || !makeTypedFolder(typed))
            return;
        Poker::utils::widgetPlatform().openLocalFolder(typed);
    });
}

// Hands the controls' state to storeHandsHistoryChoice(), which does the checking and storing.
// Each refusal gets its own text and puts the focus on the edit to correct; true means the choice
// is stored.
bool CHandsHistoryOptionsDialog::applyOptions()
{
    HandsHistoryChoice choice;
    choice.save = m_chkSaveHistory->isChecked();
    const QString folder = m_edHistoryDir->text().trimmed();
    choice.folder = Poker::common::fromQString(choice.save ? QDir::fromNativeSeparators(folder) : folder);
    choice.daysText = Poker::common::fromQString(m_edDaysToKeep->text().trimmed());
    switch (storeHandsHistoryChoice(m_model, choice))
    {
    case HandsHistoryRefusal::kNone:
        return true;
    case HandsHistoryRefusal::kNoFolder:
        refuse("dlg.hands-history-options.error.no-folder", m_edHistoryDir);
        return false;
    case HandsHistoryRefusal::kCannotCreateFolder:
        refuse("dlg.hands-history-options.error.cannot-create-folder", m_edHistoryDir);
        return false;
    case HandsHistoryRefusal::kInvalidDays:
        refuse("dlg.hands-history-options.error.invalid-days", m_edDaysToKeep);
        return false;
    }
    // All four results return above; this covers a value outside the enumeration.
    return false;
}

void CHandsHistoryOptionsDialog::on_m_btnOk_clicked()
{
    zad::base::callGuarded("CHandsHistoryOptionsDialog::on_m_btnOk_clicked", [this] {
        // A refusal leaves the dialog open with everything the player typed.
        if (applyOptions())
            accept();
    });
}

void CHandsHistoryOptionsDialog::on_m_btnCancel_clicked()
{
    // Skips applyOptions(), so no option is stored. A folder already made by the change or open
    // button stays on disk.
    reject();
}

}  // namespace Poker::forms

#pragma once

#include <QDialog>

namespace Poker::cdm
{
class CClientDataModel;
}

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Poker::forms
{

// The plain hands-history options (389 x 231, no skin): the lobby's stand-in when the skin
// describes no options dialog. It opens on the data model's values (the default folder under the
// documents folder when none is kept); OK checks and stores them as the skinned panel does, an
// empty folder refused with a text of its own, and accepts; Cancel and Escape reject and store
// nothing. The caller runs it with exec(). GUI thread.
class CHandsHistoryOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    CHandsHistoryOptionsDialog(Poker::cdm::CClientDataModel* model, QWidget* parent);
    ~CHandsHistoryOptionsDialog() override;

    QCheckBox* saveCheck() const noexcept { return m_chkSaveHistory; }
    QGroupBox* folderGroup() const noexcept { return m_stHistoryDirGroup; }
    QLineEdit* folderEdit() const noexcept { return m_edHistoryDir; }
    QPushButton* changeFolderButton() const noexcept { return m_btnSelectHistoryDir; }
    QPushButton* openFolderButton() const noexcept { return m_btnOpenHistoryDir; }
    QLabel* daysCaption() const noexcept { return m_stDaysToKeepCaption; }
    QLineEdit* daysEdit() const noexcept { return m_edDaysToKeep; }
    QLabel* daysUnit() const noexcept { return m_stDaysToKeepUnitCaption; }
    QPushButton* okButton() const noexcept { return m_btnOk; }
    QPushButton* cancelButton() const noexcept { return m_btnCancel; }

public slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();
    void on_m_chkSaveHistory_stateChanged(int state);
    void on_m_btnSelectHistoryDir_clicked();
    void on_m_btnOpenHistoryDir_clicked();

private:
    void updateControls();
    bool applyOptions();
    // A critical box captioned with the product name over the dialog, then the edit focused with
    // its text selected (none: no focus).
    void refuse(const char* key, QLineEdit* focus);
    // Makes a typed folder that does not exist yet; false (after the box) when it cannot be made.
    bool makeTypedFolder(const QString& folder);

    Poker::cdm::CClientDataModel* m_model;
    QCheckBox* m_chkSaveHistory;
    QGroupBox* m_stHistoryDirGroup;
    QLineEdit* m_edHistoryDir;
    QPushButton* m_btnSelectHistoryDir;
    QPushButton* m_btnOpenHistoryDir;
    QLabel* m_stDaysToKeepCaption;
    QLineEdit* m_edDaysToKeep;
    QLabel* m_stDaysToKeepUnitCaption;
    QFrame* m_line;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
};

}  // namespace Poker::forms

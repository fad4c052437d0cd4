#pragma once

#include <cstdint>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Poker::forms
{

// The plain hand look-up (280 x 93, no skin): the lobby's stand-in when the skin has no
// "/search-hand". It offers the last number looked up; Search accepts a hand number from 1 to
// 4294967295 (else a warning, and it stays), Cancel and Escape reject. The number is kept under
// "LastGameID" when the dialog goes, whatever its end. The caller sends the request. GUI thread.
class CHandByNumberDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CHandByNumberDialog(QWidget* parent);
    ~CHandByNumberDialog() override;

    std::uint32_t handNumber() const noexcept { return m_handNumber; }
    QLineEdit* numberEdit() const noexcept { return m_edit; }
    QPushButton* okButton() const noexcept { return m_ok; }
    QPushButton* cancelButton() const noexcept { return m_cancel; }

public slots:
    void on_m_edHandNumber_textChanged(const QString&) {}
    void on_m_btnCancel_clicked();
    void on_m_btnOk_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_label;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::uint32_t m_handNumber = 0;
};

}  // namespace Poker::forms

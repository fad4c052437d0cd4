#pragma once

#include <cstdint>
#include <memory>

#include <QDialog>

#include "lobby/tournament_search_dialog.h"
#include "services/queued_notification_sink.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QValidator;

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class CNotificationSink;
class INotificationFeed;
}  // namespace Poker::cc

namespace Poker::forms
{

// The plain find-a-tournament dialog (227 x 102, no skin) of skins without "/find-tournament":
// the player types a tournament id, OK asks the room for that tournament's description and the
// dialog accepts once it has arrived; the lobby then opens the tournament's lobby. An unknown id
// leaves it open (the room's error is shown by the sink). Cancel and Escape reject. The main
// lobby makes it through its tournamentSearch maker and executes it once. GUI thread.
class CTournamentSearchDialog : public QDialog,
                               public ITournamentSearchDialog,
                               public Poker::cc::IQueuedNotificationSink
{
    Q_OBJECT

public:
    static constexpr int kWidth = 227;
    static constexpr int kHeight = 102;
    static constexpr int kMaxIdLength = 10;

    CTournamentSearchDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            QWidget* parent);
    ~CTournamentSearchDialog() override;

    // ITournamentSearchDialog
    std::int32_t exec() override;
    std::uint32_t tournamentId() const override { return m_tournamentId; }

    // IQueuedNotificationSink: a description of the typed tournament accepts the dialog; every
    // description brings the focus back to the selected id.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    std::uint32_t getHandledMask() const override { return kSetRequestsPending; }
    void setRequestsPending(bool pending) override;

    // The text as an unsigned decimal tournament id; 0 for anything else (empty, a sign, letters,
    // a number past 32 bits).
    static std::uint32_t parseTournamentId(const QString& text);

    QLineEdit* idEdit() const noexcept { return m_edit; }
    QLabel* idLabel() const noexcept { return m_label; }
    QPushButton* okButton() const noexcept { return m_ok; }
    QPushButton* cancelButton() const noexcept { return m_cancel; }
    Poker::cc::CNotificationSink& sink() noexcept { return *m_sink; }

public slots:
    void on_m_edTournamentId_textChanged(const QString& text);
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void applyTexts();

    std::uint32_t m_tournamentId = 0;
    QLineEdit* m_edit = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    Poker::cdm::CClientDataModel* m_model;
    std::unique_ptr<QValidator> m_validator;
    std::unique_ptr<Poker::cc::CNotificationSink> m_sink;
};

}  // namespace Poker::forms

#pragma once

#include <cstdint>
#include <memory>

#include <QDialog>

#include "base/string_utf8.h"
#include "services/queued_notification_sink.h"

class QComboBox;
class QString;
class QWidget;

namespace Poker
{
class CTableInfo;
}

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

// The plain private table form the application helper runs when the skin has no table creation
// dialog: name, money type, game type, stakes, seats, speed, password and its confirmation, the
// limit (or the Chinese scoring method). Its texts come from the global strings; it sends
// CreateTable through the data model and waits for the reply on its own sink. The opener runs
// it with exec and deletes it. GUI thread.
class CCreateTableDialog : public QDialog, public Poker::cc::IQueuedNotificationSink
{
    Q_OBJECT
public:
    // The reply to a request, and the CreateTable message.
    static constexpr std::int32_t kReplyNotification = 10;
    static constexpr std::uint32_t kCreateTableType = 18;

    CCreateTableDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       std::int32_t preselectedGameType, QWidget* parent);
    ~CCreateTableDialog() override;

    // IQueuedNotificationSink: the CreateTable reply to this form; everything else is left to
    // the sink.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    std::uint32_t getHandledMask() const override { return 0; }

    std::int32_t preselectedGameType() const noexcept { return m_preselectedGameType; }
    std::int32_t scoringIndex() const noexcept { return m_scoringIndex; }
    std::int32_t potType() const noexcept { return m_potType; }
    Poker::cc::CNotificationSink& sink() noexcept { return *m_sink; }

protected:
    // A box with one OK button captioned with the form's title; the information box after success.
    virtual void showWarning(const QString& text);
    virtual void showInformation(const QString& text);

private slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();
    void on_m_edTableName_textChanged(const QString& text);
    void on_m_edPassword_textChanged(const QString& text);
    void on_m_edPasswordConfirm_textChanged(const QString& text);
    void on_m_cmbGameType_currentIndexChanged(int index);
    void on_m_rbFixedLimit_clicked(bool checked);
    void on_m_rbPotLimit_clicked(bool checked);
    void on_m_rbUnlimited_clicked(bool checked);
    void on_m_rbScoring16_clicked(bool checked);
    void on_m_rbScoring24_clicked(bool checked);
    void on_m_rbScoring26_clicked(bool checked);
    void on_m_chkPermanent_clicked(bool checked);
    void on_m_chkBalance_clicked(bool checked);
    void on_m_chkRequirePlayerTag_clicked(bool checked);

private:
    struct Controls;

    void buildControls();
    void applyTexts();
    void fillStakes();
    void updateLimitChoice();
    void updateSeatChoice();
    void sendCreateTable();
    void onCreateTableReply(const Poker::cdm::CNotification& notification);
    // The current item's data of a combo, 0 without one.
    static std::int64_t currentData(const QComboBox* combo);

    Poker::cdm::CClientDataModel* m_model;
    std::int32_t m_selectedGameType;
    std::int32_t m_preselectedGameType;
    zad::base::CStringUtf8 m_tableName;
    std::int32_t m_seats = 6;
    std::int32_t m_potType = 'U';
    std::int32_t m_scoringIndex = 0;
    zad::base::CStringUtf8 m_password;
    zad::base::CStringUtf8 m_confirmation;
    bool m_requirePlayerTag = false;
    zad::base::CStringUtf8 m_tag;
    std::unique_ptr<Poker::CTableInfo> m_tableInfo;
    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<Poker::cc::CNotificationSink> m_sink;
};

// Widens a form built for short texts: the fixed width grows by a + b + c; labels grow by a;
// line edits grow by b + c and move right by a; radio buttons grow by b; combo boxes grow by c
// and move right by a; push buttons move right by a + b + c; other widgets move right by a; the
// group box "m_gr" in addition grows by b and moves right by a + c in all.
void widenFormControls(QWidget* form, std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace Poker::forms

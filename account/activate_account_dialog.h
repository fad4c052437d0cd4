#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QDialog>

#include "base/string_utf8.h"
#include "services/queued_notification_sink.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QString;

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

// The plain form that activates a newly registered account with the code the room sent by
// e-mail, or asks the room to send the code again. The application object's user-interface
// helper runs it with exec over the last login's name and password and deletes it; after a
// successful activation it logs the player in with them (or asks for the login dialog when one
// of them is missing). Qt Widgets only, texts from the global strings. GUI thread.
class CActivateAccountDialog : public QDialog, public Poker::cc::IQueuedNotificationSink
{
    Q_OBJECT
public:
    static constexpr std::int32_t kReplyNotification = 10;
    static constexpr std::uint32_t kActivateType = 248;
    static constexpr std::uint32_t kResendType = 274;
    static constexpr std::int32_t kCodeLimit = 32;
    // The two-factor kind of the login that follows an activation.
    static constexpr std::int32_t kLoginTfaType = 95;

    // What the dialog asks of the application object after a successful activation; the
    // program gives the application object's, tests their own.
    struct Services
    {
        std::function<bool()> isLoggedIn;
        std::function<void()> requestLogin;
        std::function<void(const zad::base::CStringUtf8& nick, const zad::base::CStringUtf8& password)> login;
    };

    CActivateAccountDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           const zad::base::CStringUtf8& nick, const zad::base::CStringUtf8& password,
                           QWidget* parent, Services services = Services());
    ~CActivateAccountDialog() override;

    // The replies to this form's own requests; everything else is left to the sink.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    std::uint32_t getHandledMask() const override { return 0; }

    const zad::base::CStringUtf8& nick() const noexcept { return m_nick; }
    const zad::base::CStringUtf8& activationCode() const noexcept { return m_activationCode; }
    Poker::cc::CNotificationSink& sink() noexcept { return *m_sink; }

protected:
    // The boxes: a warning captioned with the activation caption, an information box captioned
    // with the server's name. Tests answer them.
    virtual void showWarning(const QString& text);
    virtual void showInformation(const QString& text);

private slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();
    void on_m_btnResend_clicked();
    void on_m_eNick_textChanged(const QString& text);
    void on_m_eActivationCode_textChanged(const QString& text);

private:
    void buildForm();
    void applyTexts();
    void onReply(const Poker::cdm::CNotification& notification);
    void focus(QLineEdit* edit);

    Poker::cdm::CClientDataModel* m_model;
    zad::base::CStringUtf8 m_nick;
    // Secrets: never logged nor shown.
    zad::base::CStringUtf8 m_password;
    zad::base::CStringUtf8 m_activationCode;
    Services m_services;
    // A request of each kind waits for its reply: another click sends nothing.
    bool m_activatePending = false;
    bool m_resendPending = false;
    QLabel* m_comment = nullptr;
    QLabel* m_nickLabel = nullptr;
    QLineEdit* m_nickEdit = nullptr;
    QLabel* m_codeLabel = nullptr;
    QLineEdit* m_codeEdit = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_resend = nullptr;
    std::unique_ptr<Poker::cc::CNotificationSink> m_sink;
};

}  // namespace Poker::forms

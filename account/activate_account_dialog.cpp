/*
 * Runs the modal form that activates an account from a nick and an activation code, or asks for
 * the code to be sent again. The constructor builds the widgets at fixed pixel positions, puts in
 * the localized texts, widens the form where they do not fit, scales it and attaches the
 * notification sink last. The edits copy their text into members, which the buttons check before
 * sending a request with the form as requester. The reply is matched to that requester and clears
 * its pending flag. A successful activation closes the form and, unless the user is already logged
 * in, continues to a login through replaceable callbacks.
 */
#include "account/activate_account_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "account/login_support.h"
#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "services/notification_sink.h"
#include "utils/skinned/widget_helpers.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

QString qtext(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 activateDialogUtf8(const QString& text)
{
    // The byte array is a named local so that the pointer taken from it stays valid while the
    // string is built.
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The global text of the key, or `fallback` when the strings do not hold it.
QString textOr(const char* key, const QString& fallback)
{
    return ::hasString(CStringUtf8(key)) ? qtext(CStringBundle::getGlobalText(CStringUtf8(key))) : fallback;
}

// Has no fallback, unlike textOr: it serves the message boxes, for which the form has no built-in
// wording.
QString globalText(const char* key)
{
    return qtext(CStringBundle::getGlobalText(CStringUtf8(key)));
}

// The designed form is a fixed 330 pixels, whatever its texts: the two steps below give the texts
// their room.
// Right-aligned labels that end before their edits: a text wider than a label's part inside the
// dialog would lose its first letters ("r ID (nickname):"). The labels grow to the left edge and
// the dialog grows to the right, the other controls moving with it, by what the widest text lacks.
void widenForLabels(QDialog& dialog, std::initializer_list<QLabel*> labels)
{
    constexpr int kMargin = 4;
    int lacking = 0;
    for (QLabel* label : labels)
    {
        // As built, both labels end at pixel 101, so 101 - 4 = 97 pixels can show. A text 120 wide
        // needs 122, which makes lacking 25; the worst label decides for the whole form.
        const int shown = label->geometry().right() + 1 - std::max(label->x(), kMargin);
        const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2;
        lacking = std::max(lacking, needed - shown);
    }
    // The left edges go to the margin while the right edges stay, so the gap to the edits is kept.
    // This also runs when nothing is lacking: the nick label, built at x -10, then starts at 4.
    for (QLabel* label : labels)
    {
        const int right = label->geometry().right() + 1;
        label->setGeometry(kMargin, label->y(), right - kMargin, label->height());
    }
    if (lacking <= 0)
        return;
    // Direct children only, since the inner widgets of a control move with it. With 25 lacking,
    // the labels end at 126 instead of 101 and the edits move from 107 to 132, which leaves the
    // gap of 6 as it was.
    for (QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    {
        // The comment above grows too; the edits and the buttons move.
        auto* label = qobject_cast<QLabel*>(child);
        if (label != nullptr && (label->wordWrap() || std::find(labels.begin(), labels.end(), label) != labels.end()))
            label->resize(label->width() + lacking, label->height());
        else
            child->move(child->x() + lacking, child->y());
    }
    dialog.setFixedSize(dialog.width() + lacking, dialog.height());
}

// The row of buttons, left to right: a caption wider than its button ("Resend e-mail") widens
// it, the buttons after it move along and the dialog grows to keep its right margin.
void widenForButtons(QDialog& dialog, std::initializer_list<QPushButton*> row)
{
    constexpr int kPadding = 16;
    if (row.size() == 0)
        return;
    // Has to be read before a button moves. With the built geometry it is 330 - 317 = 13.
    const int margin = dialog.width() - ((*(row.end() - 1))->geometry().right() + 1);
    int shift = 0;
    for (QPushButton* button : row)
    {
        // The shift holds the growth of the buttons to the left. If Cancel needs 90 instead of 75,
        // the resend button moves from 214 to 229, its right edge to 332, and the dialog becomes
        // 345 wide.
        button->move(button->x() + shift, button->y());
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + kPadding;
        if (needed > button->width())
        {
            shift += needed - button->width();
            button->resize(needed, button->height());
        }
    }
    // A last button that already overran the dialog gives a negative margin, which counts as 0.
    // The dialog is never made narrower here.
    const int right = (*(row.end() - 1))->geometry().right() + 1 + std::max(margin, 0);
    if (right > dialog.width())
        dialog.setFixedSize(right, dialog.height());
}

// The program's reactions: the application object's login and login dialog.
CActivateAccountDialog::Services programServices(Poker::cdm::CClientDataModel* model)
{
    // The callbacks hold the plain model pointer, so the model must outlive them and their copies.
    // The application object is looked up at each call: without it requestLogin does nothing,
    // while login still runs and passes null for the main dialog.
    CActivateAccountDialog::Services services;
    services.isLoggedIn = [model] { return loginsupport::isLoggedIn(model); };
    services.requestLogin = [] {
        if (Poker::cc::CAppManager* app = loginsupport::appManager())
            app->requestLogin(nullptr);
    };
    services.login = [model](const CStringUtf8& nick, const CStringUtf8& password) {
        Poker::cc::CAppManager* app = loginsupport::appManager();
        if (model != nullptr)
            model->login(nick, password, CStringUtf8(), CActivateAccountDialog::kLoginTfaType,
                         app != nullptr ? app->mainDialog() : nullptr);
    };
    return services;
}

}  // namespace

CActivateAccountDialog::CActivateAccountDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               const CStringUtf8& nick, const CStringUtf8& password, QWidget* parent,
                                               Services services)
    : QDialog(parent),
      m_model(model),
      m_nick(nick),
      m_password(password),
      m_services(std::move(services)),
      m_sink(std::make_unique<Poker::cc::CNotificationSink>(model, pump, true))
{
    // Each missing callback is filled in on its own, so a caller can replace one reaction and keep
    // the program's others.
    const Services defaults = programServices(model);
    if (!m_services.isLoggedIn)
        m_services.isLoggedIn = defaults.isLoggedIn;
    if (!m_services.requestLogin)
        m_services.requestLogin = defaults.requestLogin;
    if (!m_services.login)
        m_services.login = defaults.login;

    // The widgets must exist before applyTexts, which uses their built-in captions as fallbacks,
    // and the texts must be in place before the widening steps measure them.
    buildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Qt's fixed-size hint is a Windows one: the fixed size is what holds elsewhere.
    setFixedSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyTexts();

    // The slots are already connected, so setting a nick also runs the text slot, which writes the
    // same nick back to the member. A nick given by the caller is locked, and typing starts at the
    // code.
    m_nickEdit->setText(qtext(m_nick));
    if (!m_nick.empty())
    {
        m_nickEdit->setEnabled(false);
        focus(m_codeEdit);
    }
    else
        focus(m_nickEdit);

    // This language gets 45 pixels more in advance: labels end at 146 instead of 101, edits start
    // at 152 and the form is 375 wide. The widening steps after it add only what is still lacking.
    if (::getLanguageCode() == CStringUtf8("ge"))
    {
        constexpr int kWider = 45;
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        {
            if (qobject_cast<QLabel*>(child) != nullptr)
                child->resize(child->width() + kWider, child->height());
            else
                child->move(child->x() + kWider, child->y());
        }
        setFixedSize(width() + kWider, height());
    }

    widenForLabels(*this, {m_nickLabel, m_codeLabel});
    widenForButtons(*this, {m_ok, m_cancel, m_resend});

    m_codeEdit->setMaxLength(kCodeLimit);
    const std::uint32_t nickLimit = model != nullptr ? model->miniConfig().get(&CMiniConfigValues::MaxNicknameLength)
                                                     : CMiniConfigValues().MaxNicknameLength;
    // The limit is capped while still unsigned, because a very large configured value could turn
    // negative in the cast to int.
    m_nickEdit->setMaxLength(static_cast<int>(std::min<std::uint32_t>(nickLimit, 32767)));

    // The cast keeps the quotient fractional. Scaling follows the widening steps because their
    // margins and paddings are in the form's unscaled pixels, and centring comes last because it
    // needs the final size.
    const double factorX = static_cast<double>(Poker::utils::defaultBaseWidth()) / Poker::utils::baseWidth(this);
    const double factorY = static_cast<double>(Poker::utils::defaultBaseHeight()) / Poker::utils::baseHeight(this);
    Poker::utils::scaleWidget(this, factorX, factorY, false);
    Poker::utils::centerOnScreen(this);

    // Attached at the end, so a notification can reach the form only when its widgets exist.
    m_sink->setSink(this);
}

CActivateAccountDialog::~CActivateAccountDialog()
{
    // A reply that arrives after the form finds no target.
    m_sink->detachSink();
}

void CActivateAccountDialog::buildForm()
{
    setObjectName(QStringLiteral("CActivateAccountDialog"));
    resize(330, 232);
    setModal(true);
    setBaseSize(96, 96);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(QStringLiteral("Activate Account"));

    const auto label = [this](const char* name, const QRect& geometry, const QString& text) {
        auto* made = new QLabel(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setGeometry(geometry);
        // Keeps Qt from detecting markup in a localized text and rendering it as rich text.
        made->setTextFormat(Qt::PlainText);
        return made;
    };
    const auto edit = [this](const char* name, const QRect& geometry) {
        auto* made = new QLineEdit(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setGeometry(geometry);
        return made;
    };
    const auto button = [this](const char* name, const QRect& geometry, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setGeometry(geometry);
        // Push buttons in a dialog are auto-default unless told otherwise, and would take over the
        // Enter key when focused. With this off, Enter in an edit presses Ok, the one default
        // button.
        made->setAutoDefault(false);
        return made;
    };
    m_comment = label("m_stComment", QRect(10, 10, 311, 111), QString());
    m_comment->setWordWrap(true);
    // The label starts left of the dialog's edge so that it ends at 101, like the code label below
    // it.
    m_nickLabel = label("m_stNick", QRect(-10, 128, 111, 20), QStringLiteral("User ID (nickname):"));
    m_nickLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nickEdit = edit("m_eNick", QRect(107, 128, 210, 20));
    m_codeLabel = label("m_stActivationCode", QRect(0, 166, 101, 20), QStringLiteral("Activation code:"));
    m_codeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_codeEdit = edit("m_eActivationCode", QRect(107, 166, 210, 20));
    m_ok = button("m_btnOk", QRect(22, 203, 75, 23), QStringLiteral("Ok"));
    m_ok->setDefault(true);
    m_cancel = button("m_btnCancel", QRect(109, 203, 75, 23), QStringLiteral("Cancel"));
    m_resend = button("m_btnResend", QRect(214, 203, 103, 23), QStringLiteral("Resend email"));
    // Connects the on_<object name>_<signal> slots, so it must come after the children are made.
    // Renaming an object or its slot alone breaks the connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void CActivateAccountDialog::applyTexts()
{
    setWindowTitle(textOr("dlg.activate-account.caption", windowTitle()));
    m_codeLabel->setText(textOr("dlg.activate-account.caption.activation-code", m_codeLabel->text()));
    m_nickLabel->setText(textOr("dlg.activate-account.caption.nick", m_nickLabel->text()));
    m_cancel->setText(textOr("common-string.button.cancel", m_cancel->text()));
    m_resend->setText(textOr("dlg-activate-account.button.resend", m_resend->text()));
    // The comment has no built-in wording, so it stays empty when the strings lack the key. Which
    // text is chosen depends on the nick the form was opened with.
    m_comment->setText(textOr(m_nick.empty() ? "dlg.activate-account.comment-nick-unknown"
                                             : "dlg.activate-account.comment-nick-known",
                              m_comment->text()));
}

void CActivateAccountDialog::focus(QLineEdit* edit)
{
    edit->setFocus();
}

void CActivateAccountDialog::on_m_eNick_textChanged(const QString& text)
{
    // Taken as typed, spaces included; the button checks test only for an empty string.
    m_nick = activateDialogUtf8(text);
}

void CActivateAccountDialog::on_m_eActivationCode_textChanged(const QString& text)
{
    m_activationCode = activateDialogUtf8(text);
}

void CActivateAccountDialog::on_m_btnOk_clicked()
{
    zad::base::callGuarded("CActivateAccountDialog::on_m_btnOk_clicked", [this] {
        if (m_nick.empty())
        {
            // The box blocks until it is closed, so the focus is set afterwards and lands in the
            // field to be filled.
            showWarning(globalText("error-message.activate-account.no-nick"));
            focus(m_nickEdit);
            return;
        }
        if (m_activationCode.empty())
        {
            showWarning(globalText("error-message.activate-account.no-activation-code"));
            focus(m_codeEdit);
            return;
        }
        if (m_activatePending || m_model == nullptr)
            return;
        // Set before the request goes out, so a further click sends nothing until the reply clears
        // it. The resend flag is separate: one request of each kind can be under way at once.
        m_activatePending = true;
        m_model->requestActivateAccountByNick(m_nick, m_activationCode,
                                              static_cast<Poker::cc::IQueuedNotificationSink*>(this));
    });
}

void CActivateAccountDialog::on_m_btnResend_clicked()
{
    zad::base::callGuarded("CActivateAccountDialog::on_m_btnResend_clicked", [this] {
        if (m_nick.empty())
        {
            showWarning(globalText("error-message.activate-account.no-nick"));
            focus(m_nickEdit);
            return;
        }
        if (m_resendPending || m_model == nullptr)
            return;
        m_resendPending = true;
        m_model->requestResendActivationCode(m_nick, m_password,
                                             static_cast<Poker::cc::IQueuedNotificationSink*>(this));
    });
}

void CActivateAccountDialog::on_m_btnCancel_clicked()
{
    reject();
}

void CActivateAccountDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    // Called from the sink's dispatch: nothing may unwind into the event loop.
    zad::base::callGuarded("CActivateAccountDialog::handleNotification", [&] {
        // Accepts only replies to requests made by this form. The requests passed this same base
        // pointer, so the comparison has to use the same cast.
        if (notification.type() != kReplyNotification || notification.request() == nullptr ||
            notification.requester() != static_cast<Poker::cc::IQueuedNotificationSink*>(this))
            return;
        const std::uint32_t type = notification.request()->type();
        // The flag is cleared before the result is looked at, so a refused request can be sent
        // again and the button is usable whatever onReply does.
        if (type == kActivateType)
            m_activatePending = false;
        else if (type == kResendType)
            m_resendPending = false;
        else
            return;
        onReply(notification);
    });
}

// Reacts to success only, result code 0; other results leave the form open with its fields
// unchanged.
void CActivateAccountDialog::onReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    if (reply == nullptr || reply->type() != Poker::cc::CNotificationSinkBase::kResultType)
        return;
    // A "resultCode" that is no integer raises "Wrong holder type:" here; the handler logs it.
    if (reply->valueHolder<int>("resultCode").value() != 0)
        return;
    Poker::utils::bringToFront(this);
    if (notification.request()->type() == kResendType)
    {
        showInformation(globalText("info-message.activation-code-resent"));
        return;
    }
    showInformation(globalText("info-message.account-activated"));
    // Copied before accept, after which no member is read, so the login step does not depend on
    // the form still being there.
    const CStringUtf8 nick = m_nick;
    const CStringUtf8 password = m_password;
    const Services services = m_services;
    accept();
    if (services.isLoggedIn && services.isLoggedIn())
        return;
    // A direct login needs both values. A form opened without a password therefore ends in the
    // login dialog, even though the nick was typed here.
    if (nick.empty() || password.empty())
    {
        if (services.requestLogin)
            services.requestLogin();
    }
    else if (services.login)
        services.login(nick, password);
}

void CActivateAccountDialog::showWarning(const QString& text)
{
    QMessageBox::warning(this, globalText("dlg.activate-account.caption"), text, QMessageBox::Ok);
}

void CActivateAccountDialog::showInformation(const QString& text)
{
    QMessageBox::information(this, globalText("common-string.server"), text, QMessageBox::Ok);
}

}  // namespace Poker::forms

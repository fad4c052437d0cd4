/*
 * Runs the support window, which shows contact links and legal text and posts the player's message
 * to the support service. sendMessage checks the text and the service address, sets m_sending and
 * starts a request with the dialog as its listener; requestDidFinish clears the flag through
 * finishSending and reports the outcome. While m_sending is set, a second message is refused, and
 * closing normally asks the player first and then cancels the request. m_cancelling marks the
 * dialog's own cancellation, so that a reply arriving during it shows nothing.
 */
#include "lobby/dialogs/support_dialog.h"

#include <QCursor>
#include <QString>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

#include <string>

#include "app/core_app_manager.h"
#include "base/logging/call_guarded.h"
#include "app/manager/manager_log.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"
#include "scl/widget_rich_edit.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

namespace
{
constexpr const char* kCaption = "dlg.support.caption";
constexpr const char* kServiceName = "SupportMessageURL";

QString toQt(const zad::base::CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

zad::base::CStringUtf8 fromQt(const QString& text)
{
    // The named array keeps the bytes alive while the constructor reads them through constData().
    const QByteArray bytes = text.toUtf8();
    return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The first `count` characters; a surrogate pair is never split.
QString leftCharacters(const QString& text, int count)
{
    if (text.size() <= count)
        return text;
    // The count is in UTF-16 units, of which an emoji takes two. For "ab" plus an emoji and a
    // count of 3, index 2 holds the high half, so end drops to 2 and the result is "ab".
    int end = count;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

zad::base::CStringUtf8 replaceAll(const zad::base::CStringUtf8& text, const char* from,
                                  const zad::base::CStringUtf8& to)
{
    // The replacement is inserted literally and not scanned again, so a "%1" inside a server's
    // answer stays as it is.
    QString result = toQt(text);
    result.replace(QLatin1String(from), toQt(to));
    return fromQt(result);
}

zad::base::CStringUtf8 rowText(const char* pattern, std::int32_t row)
{
    // Row 2 turns "/hl_contact_%1_link" into "/hl_contact_2_link".
    return replaceAll(pattern, "%1", zad::base::CStringUtf8(std::to_string(row).c_str()));
}

Poker::cc::CCoreAppManager* supportDialogAppManager()
{
    // The cast gives null when there are no application services or they are of another class, so
    // callers test the result.
    return dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
}
}  // namespace

CSupportDialog::CSupportDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_message(std::make_unique<Poker::scl::CWidgetRichEdit>(static_cast<Poker::scl::IRichEditEvents*>(this))),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_send(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_heading(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_contactUs(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_contactInfo(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_emailCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_emailLink(Poker::scl::IHyperLink::createInstance(0, static_cast<Poker::scl::IHyperLinkEvents*>(this))),
      m_email2Link(Poker::scl::IHyperLink::createInstance(0, static_cast<Poker::scl::IHyperLinkEvents*>(this))),
      m_contactsCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_legalCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_legalText(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_legalLink(Poker::scl::IHyperLink::createInstance(0, static_cast<Poker::scl::IHyperLinkEvents*>(this))),
      m_messageCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
    // Each row gets its objects whether or not the skin shows it, so setupControls can dereference
    // them without a null test.
    for (std::int32_t row = 0; row < kContactRows; ++row)
    {
        m_contactCaptions[row] = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        m_contactLinks[row].reset(
            Poker::scl::IHyperLink::createInstance(0, static_cast<Poker::scl::IHyperLinkEvents*>(this)));
    }
}

CSupportDialog::~CSupportDialog()
{
    // A reply must not come back to a dialog that is gone.
    if (m_sending)
    {
        // An exception leaving a destructor would end the program, hence the guard. m_cancelling
        // is set before the cancel, so that a reply delivered during it ends silently in
        // requestDidFinish.
        zad::base::callGuarded("CSupportDialog::~CSupportDialog", [&] {
            m_cancelling = true;
            if (Poker::cc::CCoreAppManager* manager = supportDialogAppManager())
                manager->getNetworkClient()->cancelRequest(this);
        });
    }
}

Poker::scl::CWidgetStatic* CSupportDialog::contactCaption(std::int32_t row) const
{
    // Rows count from 1, as in the skin node names: row 1 is index 0, and 0 or anything above
    // kContactRows gives null.
    return row >= 1 && row <= kContactRows ? m_contactCaptions[row - 1].get() : nullptr;
}

Poker::scl::IHyperLink* CSupportDialog::contactLink(std::int32_t row) const
{
    // Rows are numbered as in contactCaption.
    return row >= 1 && row <= kContactRows ? m_contactLinks[row - 1].get() : nullptr;
}

void CSupportDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString(kCaption));
    const zad::base::CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    // Both helpers prefix the dialog's own node, so the names passed to them are relative to it.
    const auto label = [&](const char* name, const zad::base::CStringUtf8& key, Poker::scl::CWidgetStatic& control) {
        loader.applyStaticProperties(this, -1, node + name, 0, getString(key), control);
    };
    const auto link = [&](const zad::base::CStringUtf8& name, std::int32_t id, const zad::base::CStringUtf8& urlKey,
                          const zad::base::CStringUtf8& textKey, Poker::scl::IHyperLink& control) {
        // The text and the address of a link both come from string keys; the address is set
        // separately, after the skin's properties.
        loader.applyHyperLinkProperties(this, id, node + name, 0, getString(textKey), control);
        control.setUrl(getString(urlKey));
    };
    label("/st_support", "dlg.support.st-support", *m_heading);
    label("/st_contact_us", "dlg.support.st-contact-us", *m_contactUs);
    label("/st_contact_info", "dlg.support.st-contact-info", *m_contactInfo);
    label("/st_email_caption", "dlg.support.st-email-caption", *m_emailCaption);
    link("/hl_email_link", kEmailLinkId, "dlg.support.hl-email-url", "dlg.support.hl-email-text", *m_emailLink);
    link("/hl_email_2_link", kEmail2LinkId, "dlg.support.hl-email-2-url", "dlg.support.hl-email-2-text",
         *m_email2Link);
    label("/st_contacts_caption", "dlg.support.st-contacts-caption", *m_contactsCaption);
    for (std::int32_t row = 1; row <= kContactRows; ++row)
    {
        // Caption and link are tested separately, so a skin may have either one without the other.
        const zad::base::CStringUtf8 captionNode = rowText("/hl_contact_%1_link_caption", row);
        if (controlHasSkinNode(captionNode, m_contactCaptions[row - 1].get()))
            loader.applyStaticProperties(this, -1, node + captionNode, 0,
                                         getString(rowText("dlg.support.hl-contact-%1-link-caption", row)),
                                         *m_contactCaptions[row - 1]);
        const zad::base::CStringUtf8 linkNode = rowText("/hl_contact_%1_link", row);
        // Row 1 gets kContactLinkId itself and row 3 gets kContactLinkId + 2, so the kContactRows
        // ids starting there must not be used for other controls.
        if (controlHasSkinNode(linkNode, dynamic_cast<Poker::scl::IWindow*>(m_contactLinks[row - 1].get())))
            link(linkNode, kContactLinkId + row - 1, rowText("dlg.support.hl-contact-%1-link-url", row),
                 rowText("dlg.support.hl-contact-%1-link-text", row), *m_contactLinks[row - 1]);
    }
    label("/st_legal_info_caption", "dlg.support.st-legal-info-caption", *m_legalCaption);
    label("/st_legal_info", "dlg.support.st-legal-info", *m_legalText);
    link("/hl_legal_info_link", kLegalLinkId, "dlg.support.hl-legal-info-link-url",
         "dlg.support.hl-legal-info-link-text", *m_legalLink);
    loader.applyButtonProperties(this, kCloseId, node + "/btn_close", 0, getString("dlg.support.btn-close"), *m_close,
                                 zad::base::CStringUtf8(), true);
    loader.applyRichEditProperties(this, kMessageId, node + "/ed_message", 0, *m_message, {});
    // The placeholder is optional: it is set only if the dialog's skin strings or the global
    // strings have the key.
    if (getSkinStrings().bundle.hasText("dlg.support.ed-message-placeholder") ||
        CStringBundle::globalInstance().bundle.hasText("dlg.support.ed-message-placeholder"))
    {
        if (QTextBrowser* browser = m_message->browser())
            browser->setPlaceholderText(toQt(getString("dlg.support.ed-message-placeholder")));
    }
    if (controlHasSkinNode("/st_message", m_messageCaption.get()))
        label("/st_message", "dlg.support.st-message", *m_messageCaption);
    loader.applyButtonProperties(this, kCancelId, node + "/btn_cancel", 0, getString("dlg.support.btn-cancel"),
                                 *m_cancel, zad::base::CStringUtf8(), true);
    loader.applyButtonProperties(this, kSendId, node + "/btn_send", 0, getString("dlg.support.btn-send"), *m_send,
                                 zad::base::CStringUtf8(), true);
    m_message->setAcceptsReturn(true);
}

void CSupportDialog::initDialog()
{
    // Stays false if the base class throws, because the assignment is then skipped; the code below
    // must not touch controls that were never set up.
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid() || !m_message->isValid())
        return;
    // A QTextBrowser is read-only by default, so typing has to be allowed explicitly.
    m_message->setReadOnly(false);
    m_message->showVerticalScrollBar(true);
    m_message->showHorizontalScrollBar(false);
    // Called by hand so that text already in the edit obeys the length limit from the start.
    onChange(m_message.get());
    m_message->setFocus();
}

void CSupportDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    // sendMessage and finishSending call this method after changing m_sending, which is how the
    // Send button follows the flag. The button may not have a window yet.
    if (m_send->isValid())
        m_send->setEnabled(!m_sending);
}

zad::base::CStringUtf8 CSupportDialog::messageText() const
{
    QTextBrowser* browser = m_message->browser();
    // Without a browser the text is empty, which sendMessage treats like an empty message.
    return browser != nullptr ? fromQt(browser->toPlainText()) : zad::base::CStringUtf8();
}

void CSupportDialog::onChange(Poker::scl::IRichEdit* edit)
{
    // setPlainText below changes the text and so reports a change again; m_cutting stops that
    // inner call from starting another cut.
    if (edit != m_message.get() || m_cutting)
        return;
    zad::base::callGuarded("CSupportDialog::onChange", [&] {
        QTextBrowser* browser = m_message->browser();
        if (browser == nullptr)
            return;
        const QString text = browser->toPlainText();
        if (text.size() <= kMaxMessageLength)
            return;
        // Typed or pasted past the limit: the first characters stay.
        m_cutting = true;
        // setPlainText replaces the whole document, which resets the undo history and puts the
        // cursor at the start, so the cursor is then moved back to the end.
        browser->setPlainText(leftCharacters(text, kMaxMessageLength));
        browser->moveCursor(QTextCursor::End);
        m_cutting = false;
    });
}

void CSupportDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CSupportDialog::onClick", [&] {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        if (window == nullptr || !window->isValid())
            return;
        switch (window->controlId())
        {
        case kCloseId:
            postClose(0);
            break;
        // This button empties the message; it neither closes the dialog nor stops a request that
        // is running.
        case kCancelId:
            m_message->clear();
            break;
        case kSendId:
            sendMessage();
            break;
        default:
            break;
        }
    });
}

void CSupportDialog::sendMessage()
{
    // This test holds even if the call does not come from the Send button, which is disabled
    // meanwhile.
    if (m_sending)
    {
        showWarning(getString("dlg.support.sending-in-progress"), getString(kCaption));
        return;
    }
    const zad::base::CStringUtf8 message = messageText();
    if (message.empty())
    {
        showWarning(getString("dlg.support.empty-message"), getString(kCaption));
        return;
    }
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::CCoreAppManager* manager = supportDialogAppManager();
    // Without a model the address is empty, and the check below refuses it like any other unusable
    // address.
    const zad::base::CStringUtf8 url =
        model != nullptr ? model->miniConfig().httpEndpointUrl(kServiceName) : zad::base::CStringUtf8();
    // The session's authorisation goes with the message: never in the clear.
    const QUrl parsed(toQt(url));
    // An empty address, one without a host and one with plain http all end here, before a request
    // or the authorisation is created. The scheme is compared without regard to case.
    if (manager == nullptr || !parsed.isValid() ||
        parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || parsed.host().isEmpty())
    {
        // Only the redacted form of the address goes to the log.
        Poker::cc::managerlog::logError(std::string("The support service is no https address; nothing is sent to ") +
                                        Poker::cc::redactUrlForLog(url).c_str());
        showError(replaceAll(getString("dlg.support.error"), "%1", getString("error-message.operation-failed")),
                  getString(kCaption));
        return;
    }
    // The dialog keeps no pointer to the request and does not delete it; it is handed to the
    // network client below.
    auto* request = new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::kPost, url);
    request->addFormData("message", message);
    request->addFormData("auth", manager->webStartParameters(url).auth);
    request->addFormData("channel", "clients");
    // Set before the request starts, so that even a reply delivered during executeRequest finds
    // the flag set and finishSending can clear it.
    m_sending = true;
    updateCaption();
    setCursor(QCursor(Qt::BusyCursor));
    manager->getNetworkClient()->executeRequest(request, this, true);
}

void CSupportDialog::finishSending()
{
    // The flag is cleared even when the window has gone; only the button and the cursor need a
    // live window. A second call, as when a cancel also delivers a reply, does no harm.
    m_sending = false;
    if (!isValid())
        return;
    updateCaption();
    unsetCursor();
}

void CSupportDialog::requestDidFinish(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest*, bool ok,
                                      const zad::base::CStringUtf8& answer)
{
    zad::base::callGuarded("CSupportDialog::requestDidFinish", [&] {
        // Comes before the test of m_cancelling, so the sending state ends for a cancelled request
        // too.
        finishSending();
        if (m_cancelling || !isValid())
            return;
        if (ok)
        {
            showInformation(getString("dlg.support.success"), getString(kCaption));
            // The text is cleared only on success; after an error it stays for another try.
            m_message->clear();
            return;
        }
        zad::base::CStringUtf8 reported = answer.empty() ? zad::base::CStringUtf8("error-message.operation-failed")
                                                         : answer;
        // A server's answer is shown, not trusted: only its beginning.
        reported = fromQt(leftCharacters(toQt(reported), kMaxShownAnswer));
        showError(replaceAll(getString("dlg.support.error"), "%1", reported), getString(kCaption));
    });
}

bool CSupportDialog::canClose(std::int32_t result)
{
    if (!m_sending)
        return CWidgetPokerDialog::canClose(result);
    // Result -1 closes without a question, but still cancels the request below.
    bool allowed = result == -1;
    zad::base::callGuarded("CSupportDialog::canClose", [&] {
        if (!allowed)
            allowed = askQuestion(getString("dlg.support.confirm-closing"), getString(kCaption));
        // The reply may arrive while the question is open. Then m_sending is already false and
        // there is nothing to cancel, but the player's consent still stands.
        if (!allowed || !m_sending)
            return;
        m_cancelling = true;
        if (Poker::cc::CCoreAppManager* manager = supportDialogAppManager())
            manager->getNetworkClient()->cancelRequest(this);
        // Reset because the base class may still refuse the close; the dialog then lives on and
        // must report the outcome of later messages.
        m_cancelling = false;
        // Ends the sending state here as well, so the dialog does not depend on the cancel
        // delivering a reply.
        finishSending();
    });
    // The base class is asked only after the player has agreed or no question was needed.
    return allowed && CWidgetPokerDialog::canClose(result);
}

void runSupportDialog(Poker::gui::IPokerDialog* parent)
{
    // With a null or dead parent the dialog still opens, without owner, model or feed. Sending
    // then ends in the error message, because there is no service address.
    const bool alive = parent != nullptr && Poker::gui::IPokerDialog::isAlive(parent);
    Poker::cdm::CClientDataModel* model = alive ? parent->sink().dataModel() : nullptr;
    Poker::cc::INotificationFeed* pump = alive ? parent->sink().pump() : nullptr;
    auto* owner = alive ? dynamic_cast<Poker::scl::IForm*>(parent) : nullptr;
    // The dialog can live on the stack because runModal returns only after it has closed.
    CSupportDialog dialog(model, pump);
    // This run owns the dialog: the framework must not delete it when it closes.
    dialog.setAutoDelete(false);
    dialog.runModal(owner, false);
}

}  // namespace Poker::forms

#pragma once

#include <cstdint>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/hyper_link.h"
#include "scl/rich_edit.h"
#include "services/network_client.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetRichEdit;
class CWidgetStatic;
}

namespace Poker::forms
{

// The support dialog: how to reach the room's support (skin texts and links) and an editor
// whose message goes as a form to the service the server's configuration names
// ("SupportMessageURL"), with the session's "auth", over https only. The main lobby, the web
// pages, the options and the application object run it modally over their window.
// Qt Widgets only; GUI thread only.
class CSupportDialog : public Poker::gui::CWidgetPokerDialog,
                       public Poker::scl::IButtonEvents,
                       public Poker::scl::IRichEditEvents,
                       public Poker::scl::IHyperLinkEvents,
                       public Poker::cc::INetworkClientEvents
{
public:
    static constexpr std::int32_t kCloseId = 0;
    static constexpr std::int32_t kMessageId = 10001;
    static constexpr std::int32_t kCancelId = 10002;
    static constexpr std::int32_t kSendId = 10003;
    static constexpr std::int32_t kLegalLinkId = 10004;
    static constexpr std::int32_t kContactLinkId = 10005;  // rows 1 to 3: 10005 to 10007
    static constexpr std::int32_t kEmailLinkId = 10008;
    static constexpr std::int32_t kEmail2LinkId = 10009;
    static constexpr std::int32_t kContactRows = 3;
    // The longest message, and the most of a server's answer an error box shows.
    static constexpr std::int32_t kMaxMessageLength = 500;
    static constexpr std::int32_t kMaxShownAnswer = 500;

    CSupportDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~CSupportDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/support"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    bool canClose(std::int32_t result) override;

    void onClick(Poker::scl::IButton* button) override;
    using Poker::scl::IHyperLinkEvents::onClick;
    void onChange(Poker::scl::IRichEdit* edit) override;
    void requestDidFinish(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    // Posts the editor's message, or warns why not.
    void sendMessage();

    bool sending() const noexcept { return m_sending; }
    Poker::scl::CWidgetRichEdit* messageEditor() const noexcept { return m_message.get(); }
    Poker::scl::CWidgetButton* sendButton() const noexcept { return m_send.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancel.get(); }
    Poker::scl::CWidgetButton* closeButton() const noexcept { return m_close.get(); }
    Poker::scl::CWidgetStatic* contactCaption(std::int32_t row) const;
    Poker::scl::IHyperLink* contactLink(std::int32_t row) const;
    Poker::scl::IHyperLink* emailLink() const noexcept { return m_emailLink.get(); }

private:
    void finishSending();
    // The editor's text without its formatting.
    zad::base::CStringUtf8 messageText() const;

    bool m_sending = false;
    // Set while the dialog itself cancels its request: that end shows no box.
    bool m_cancelling = false;
    bool m_cutting = false;
    std::unique_ptr<Poker::scl::CWidgetRichEdit> m_message;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
    std::unique_ptr<Poker::scl::CWidgetButton> m_send;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_heading;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_contactUs;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_contactInfo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_emailCaption;
    std::unique_ptr<Poker::scl::IHyperLink> m_emailLink;
    std::unique_ptr<Poker::scl::IHyperLink> m_email2Link;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_contactsCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_contactCaptions[kContactRows];
    std::unique_ptr<Poker::scl::IHyperLink> m_contactLinks[kContactRows];
    std::unique_ptr<Poker::scl::CWidgetStatic> m_legalCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_legalText;
    std::unique_ptr<Poker::scl::IHyperLink> m_legalLink;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_messageCaption;
};

// Runs the support dialog modally over the parent's form (none: a window of its own) with the
// parent's data model and pump; what the program's page-dialog services do.
void runSupportDialog(Poker::gui::IPokerDialog* parent);

}  // namespace Poker::forms

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/player_info_light.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/hyper_link.h"
#include "scl/rich_edit.h"
#include "scl/widget_edit.h"

class QObject;
class QCompleter;
class QStringListModel;

namespace Poker::scl
{
class CWidgetButton;
class CWidgetRichEdit;
class CWidgetStatic;
class IForm;
}  // namespace Poker::scl

namespace Poker::forms
{

class CTransferRealMoneyConfirmationDialog;

// How a typed amount reads as minor units of real money.
enum class TransferAmountRead
{
    kOk,
    kUnreadable,  // no number at all: the framework's invalid-value warning
    kOutOfRange,  // NaN, an infinity, or minor units beyond 64 bits: refused, never clamped
};

// The typed amount in minor units of a currency of `precision` decimals, read once: a plain
// decimal text ('.' or the language's decimal point) exactly, halves rounded away from zero;
// anything else through the edit's number reading, the double rounded once while it is exact
// (below 2^53 minor units). An empty text is 0.
TransferAmountRead readTransferAmount(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& language,
                                      std::int32_t precision, std::int64_t& minorUnits);

// The recipient's nickname edit of the transfer dialog: a Qt Widgets edit with a completer over
// the nicknames of the last player search. From the third character every change asks the
// room for players whose nickname contains the text, unless the completer holds exactly that
// text already. GUI thread.
class CEditNickNameAutoComplete : public Poker::scl::CWidgetEdit, public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kMinSearchLength = 3;

    // `requester` is the dialog the replies go to.
    CEditNickNameAutoComplete(Poker::cdm::CClientDataModel* model, void* requester);
    ~CEditNickNameAutoComplete() override;

    void onChange(Poker::scl::IEdit* edit) override;
    // Puts the completer on the edit's line once the edit exists.
    void attachCompleter();
    // The nicknames of a search answer, in its order; the completer pops up with the matches.
    void setNickNames(const std::vector<zad::base::CStringUtf8>& nicks);
    QCompleter& completer() const noexcept { return *m_completer; }
    QStringListModel& nickNames() const noexcept { return *m_nicks; }

private:
    Poker::cdm::CClientDataModel* m_model;
    void* m_requester;
    std::unique_ptr<QStringListModel> m_nicks;
    std::unique_ptr<QCompleter> m_completer;
    // Passes on the press that closes the completer's list (made with the list).
    std::unique_ptr<QObject> m_listClicks;
};

// The transfer of real money ('R') to another player (skin node "/transfer_real_money",
// "_xphone" on phones; Qt Widgets only): the amount, the recipient's nickname with completion,
// a note, the room's rules and limits. OK (id 5) checks the values, asks the confirmation
// dialog and sends RequestMoneyTransferToPlayer once: OK stays disabled until the answer, and
// after a time-out (the money may have moved) until a fresh balance has checked the amount
// again. The web cashier runs it through runTransferRealMoneyDialog. GUI thread.
class CTransferRealMoneyDialog : public Poker::gui::CWidgetPokerDialog,
                                 public Poker::scl::IButtonEvents,
                                 public Poker::scl::IEditEvents,
                                 public Poker::scl::IRichEditEvents,
                                 public Poker::scl::IHyperLinkEvents
{
public:
    static constexpr std::int32_t kAmountId = 12000;
    static constexpr std::int32_t kNickId = 12001;
    static constexpr std::int32_t kNotesId = 12002;
    static constexpr std::int32_t kIncreaseOutgoingId = 12003;
    static constexpr std::int32_t kIncreaseIncomingId = 12004;
    static constexpr std::int32_t kOkId = 5;
    static constexpr std::int32_t kCancelId = 0;
    static constexpr std::int32_t kMaxNotesLength = 500;
    static constexpr std::int32_t kMoneyType = 'R';

    CTransferRealMoneyDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    ~CTransferRealMoneyDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override;
    void initDialog() override;
    // Reads (true) or shows (false) the amount, the nickname and the note.
    bool exchangeDialogData(bool save) override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;

    void onClick(Poker::scl::IButton* button) override;
    using Poker::scl::IHyperLinkEvents::onClick;
    bool onHyperLinkClicked(Poker::scl::IHyperLink* link) override;
    void onChange(Poker::scl::IEdit*) override {}
    void onChange(Poker::scl::IRichEdit* edit) override;

    // The checks before the confirmation, in order; false when one refused (it has told the player).
    bool validateTransfer();
    // The comment line: the balance, and the fee and its limit when the room takes one.
    zad::base::CStringUtf8 commentText() const;
    void updateCommentText();

    // The amount in currency units and in minor units, as last read or set.
    double amount() const noexcept { return m_amount; }
    std::int64_t amountMinorUnits() const noexcept { return m_amountMinor; }
    const zad::base::CStringUtf8& recipientNick() const noexcept { return m_nick; }
    const zad::base::CStringUtf8& notes() const noexcept { return m_notes; }
    const std::vector<Poker::CPlayerInfoLight>& players() const noexcept { return m_players; }
    bool transferPending() const noexcept { return m_transferPending; }
    bool awaitingBalance() const noexcept { return m_awaitingBalance; }
    CEditNickNameAutoComplete& nickEdit() const { return *m_nickEdit; }
    Poker::scl::CWidgetEdit& amountEdit() const { return *m_amountEdit; }
    Poker::scl::CWidgetRichEdit& notesEdit() const { return *m_notesEdit; }
    Poker::scl::CWidgetButton& okButton() const { return *m_ok; }
    Poker::scl::CWidgetStatic& commentLabel() const { return *m_comment; }
    Poker::scl::IHyperLink& increaseLink(bool outgoing) const { return outgoing ? *m_outgoingLink : *m_incomingLink; }

protected:
    // Runs the confirmation and answers its result; tests answer it themselves.
    virtual std::int32_t runConfirmation(CTransferRealMoneyConfirmationDialog& confirmation);

private:
    void* requester() { return static_cast<Poker::cc::IQueuedNotificationSink*>(this); }
    void transfer();
    void onPlayersList(const Poker::cdm::CNotification& notification);
    void onTransferResult(const Poker::cdm::CNotification& notification);
    void onBalanceChanged();
    void refuse(const zad::base::CStringUtf8& text, Poker::scl::IWindow& focus);
    void updateOkButton();
    std::int64_t balance() const;
    std::int32_t precision() const;
    void setAmountMinorUnits(std::int64_t minorUnits);
    zad::base::CStringUtf8 caption() const;

    double m_amount = 100.0;
    std::int64_t m_amountMinor = 0;
    zad::base::CStringUtf8 m_nick;
    zad::base::CStringUtf8 m_notes;
    std::vector<Poker::CPlayerInfoLight> m_players;
    // One transfer per confirmation: set while the confirmation runs, while the request waits
    // for its answer, and after a time-out until the next balance.
    bool m_confirming = false;
    bool m_transferPending = false;
    bool m_awaitingBalance = false;
    bool m_cutting = false;

    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> m_labels;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_comment;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_amountEdit;
    std::unique_ptr<CEditNickNameAutoComplete> m_nickEdit;
    std::unique_ptr<Poker::scl::CWidgetRichEdit> m_notesEdit;
    std::unique_ptr<Poker::scl::IHyperLink> m_outgoingLink;
    std::unique_ptr<Poker::scl::IHyperLink> m_incomingLink;
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
};

// The web cashier's transfer command: with "P2PMoneyTransferOnlyForVerifiedPlayer" set and the
// account not verified, a warning instead; otherwise the transfer dialog run modally over `owner`.
void runTransferRealMoneyDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                                Poker::cc::INotificationFeed* pump);

}  // namespace Poker::forms

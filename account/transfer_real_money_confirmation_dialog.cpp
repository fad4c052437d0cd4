/*
 * Shows the question before a real-money transfer and holds back OK while it is unknown whether a
 * first-deposit bonus is at stake. Opening fills the controls from the skin, then starts the bonus
 * query, the avatar and, for a recipient without an id, a look-up by nickname. The answers come
 * back later: the query through requestDidFinish, the others through handleNotification.
 * m_bonusPending marks the running query; closing or destroying the dialog cancels it and takes
 * back the wait cursor. The dialog sends no transfer itself, its caller does that on the result.
 */
#include "account/transfer_real_money_confirmation_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QUrl>

#include <exception>
#include <string>

#include "app/core_app_manager.h"
#include "app/manager/manager_log.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/client_utils.h"
#include "config/mini_config.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/avatars.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Matched against the request's type in handleNotification, and the next one against the reply's
// type in onPlayersList. The transfer dialog's file holds the same two numbers, so a change must
// be made in both.
constexpr std::uint32_t kConfirmationDialogGetPlayersByPartOfNickType = 288;
constexpr std::uint32_t kConfirmationDialogPlayerInfoLightListType = 289;
constexpr std::uint32_t kTransferRealMoneyConfirmationDialogButtonFlags = 0x0B;

// The statics in their set-up order with their text keys (null: no text).
struct ConfirmationDialogLabelSpec
{
    // Appended to getSkinNodeName() to find the skin entry, and also the name by which label()
    // finds the control.
    const char* node;
    // Two of the rows with a null key still get a text: setupControls recognises the amount and
    // the player info by their node and builds it.
    const char* key;
};
constexpr ConfirmationDialogLabelSpec kConfirmationDialogLabels[] = {
    {"/lbl-question", "dlg.transfer-real-money-confirmation.lbl-question"},
    {"/lbl-amount-cap", "dlg.transfer-real-money-confirmation.lbl-amount-cap"},
    {"/lbl-amount", nullptr},
    {"/lbl-player-info-cap", "dlg.transfer-real-money-confirmation.lbl-player-info-cap"},
    {"/lbl-player-info", nullptr},
    {"/lbl-warning-img", nullptr},
    {"/lbl-warning-cap", "dlg.transfer-real-money-confirmation.lbl-warning-cap"},
    {"/lbl-warning", "dlg.transfer-real-money-confirmation.lbl-warning"},
    {"/lbl-first-deposit-bonus-warning", "dlg.transfer-real-money-confirmation.lbl-first-deposit-bonus-warning"},
};
// Sizes m_labels and bounds the loops over it. Entry i of m_labels belongs to row i of the table,
// so a new row needs no further change here.
constexpr std::size_t kLabelCount = sizeof(kConfirmationDialogLabels) / sizeof(kConfirmationDialogLabels[0]);

// Null when there are no app services or they are of another class; the callers test for it.
Poker::cc::CCoreAppManager* appManager()
{
    return dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
}

bool isHttpsAddress(const CStringUtf8& url)
{
    const QUrl parsed(Poker::common::toQString(url));
    return parsed.isValid() && parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !parsed.host().isEmpty();
}

}  // namespace

CTransferRealMoneyConfirmationDialog::CTransferRealMoneyConfirmationDialog(Poker::cdm::CClientDataModel* model,
                                                                           Poker::cc::INotificationFeed* pump,
                                                                           const Poker::CPlayerInfoLight& recipient,
                                                                           std::int64_t amount,
                                                                           const CStringUtf8& notes)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_recipient(recipient),
      m_amount(amount),
      m_notes(notes),
      m_labels(new Label[kLabelCount]),
      m_bonusLink(Poker::scl::IHyperLink::createInstance(0, static_cast<Poker::scl::IHyperLinkEvents*>(this))),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_avatarFrame(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_avatar(std::make_unique<Poker::scl::CWidgetStatic>(nullptr))
{
    // new Label[] leaves the node pointers unset, and label() compares them, so they are filled
    // before anything can ask for a label.
    for (std::size_t i = 0; i < kLabelCount; ++i)
    {
        m_labels[i].node = kConfirmationDialogLabels[i].node;
        m_labels[i].control = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    }
}

CTransferRealMoneyConfirmationDialog::~CTransferRealMoneyConfirmationDialog()
{
    // A query must not report back to a dialog that is gone.
    if (m_bonusPending != nullptr)
        zad::base::callGuarded("CTransferRealMoneyConfirmationDialog::~CTransferRealMoneyConfirmationDialog", [this] {
            // Without an app manager there is nothing to cancel with, but the wait cursor below is
            // still taken back.
            if (Poker::cc::CCoreAppManager* app = appManager())
                app->getNetworkClient()->cancelRequest(this);
            // canClose has normally done this already and left m_bonusPending null; this branch
            // serves a dialog destroyed with its query still running.
            finishBonusQuery();
        });
}

CStringUtf8 CTransferRealMoneyConfirmationDialog::getSkinNodeName() const
{
    // The phone variant only where the skin has one.
    const CStringUtf8 phone("/transfer_real_money_confirmation_xphone");
    // The const_cast is there because getResLoader is called from a const method; the skin is
    // searched on phones only.
    if (Poker::cc::isPhoneIdiom() && const_cast<CTransferRealMoneyConfirmationDialog*>(this)->getResLoader().hasNode(phone))
        return phone;
    return CStringUtf8("/transfer_real_money_confirmation");
}

// Compares the characters and not the pointers, since equal literals need not share an address. An
// unknown node gives null, so the result is tested before use.
Poker::scl::CWidgetStatic* CTransferRealMoneyConfirmationDialog::label(const char* node) const
{
    for (std::size_t i = 0; i < kLabelCount; ++i)
        if (CStringUtf8(m_labels[i].node) == CStringUtf8(node))
            return m_labels[i].control.get();
    return nullptr;
}

CStringUtf8 CTransferRealMoneyConfirmationDialog::playerInfoText() const
{
    // Built from m_recipient as it is now, so onPlayersList can call it again after replacing the
    // record. The second argument is empty, and trim removes blanks left at the ends.
    return getStringWithArgs("dlg.transfer-real-money-confirmation.lbl-player-info", m_recipient.m_nick, CStringUtf8())
        .trim();
}

void CTransferRealMoneyConfirmationDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.transfer-real-money-confirmation.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // The amount is held in minor units and formatted as currency here. The warning picture has
    // neither key nor special case and keeps an empty text.
    for (std::size_t i = 0; i < kLabelCount; ++i)
    {
        CStringUtf8 text;
        // A closing line feed lets a long text wrap inside its box.
        if (kConfirmationDialogLabels[i].key != nullptr)
            text = ::ensureTrailingNewline(getString(kConfirmationDialogLabels[i].key));
        else if (CStringUtf8(kConfirmationDialogLabels[i].node) == CStringUtf8("/lbl-amount"))
            text = getStringWithArg("dlg.transfer-real-money-confirmation.lbl-amount",
                                    Poker::utils::formatAmountInCurrentCurrency(m_amount, 'R', true, true, false));
        else if (CStringUtf8(kConfirmationDialogLabels[i].node) == CStringUtf8("/lbl-player-info"))
            text = playerInfoText();
        // The nickname is a player's text: never markup.
        m_labels[i].control->setPlainTextOnly(true);
        // The text goes in together with the skin properties, so the plain-text switch has to be
        // set before this call.
        loader.applyStaticProperties(this, -1, node + kConfirmationDialogLabels[i].node, 0, text, *m_labels[i].control);
    }
    loader.applyHyperLinkProperties(this, -1, node + "/hl_first-deposit-bonus", 0,
                                    getString("dlg.transfer-real-money-confirmation.lnk-first-deposit-bonus-text"),
                                    *m_bonusLink);
    m_bonusLink->setUrl(getString("dlg.transfer-real-money-confirmation.lnk-first-deposit-bonus-url"));
    loader.applyButtonProperties(this, kOkId, node + "/btn_ok", kTransferRealMoneyConfirmationDialogButtonFlags, getString("common-string.button.ok"),
                                 *m_ok, CStringUtf8(), true);
    loader.applyButtonProperties(this, kCancelId, node + "/btn_cancel", kTransferRealMoneyConfirmationDialogButtonFlags,
                                 getString("common-string.button.cancel"), *m_cancel, CStringUtf8(), true);
    loader.applyStaticProperties(this, -1, node + "/lbl-avatar-frame", 0, CStringUtf8(), *m_avatarFrame);
    loader.applyStaticProperties(this, -1, node + "/lbl-avatar", 0, CStringUtf8(), *m_avatar);
    // Emptied first so that no mask of an earlier set-up stays behind; showAvatar leaves out the
    // masking when the mask is null.
    m_mask.clear();
    loader.loadImage(node + "/img-avatar-mask", m_mask, "img");
}

void CTransferRealMoneyConfirmationDialog::initDialog()
{
    // Stays false when the base class throws, and the second step, which relies on finished
    // controls, is then left out.
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    initDialogReportingErrors([this] {
        // Hidden before the query starts, because requestDidFinish is what shows the warning and
        // its link again.
        if (Poker::scl::CWidgetStatic* warning = label("/lbl-first-deposit-bonus-warning"))
            warning->showWindow(false);
        if (auto* link = dynamic_cast<Poker::scl::IWindow*>(m_bonusLink.get()); link != nullptr && link->isValid())
            link->showWindow(false);
        startBonusQuery();
        // Avatar id 0 stands for no avatar: nothing is loaded, drawn or requested.
        if (m_recipient.m_avatar != 0)
        {
            // Draws what is at hand at once, the stored file or the skin's default. The
            // notification pushed below asks for the picture, and handleNotification draws again
            // when it has loaded or failed.
            loadAvatarImage();
            showAvatar();
            if (Poker::cdm::CClientDataModel* model = sink().dataModel())
                model->notifications().push(
                    std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTAvatarRequired, m_recipient.m_avatar));
        }
        // The caller found no record for the typed nickname, so it is looked up here;
        // onPlayersList takes the answer.
        if (!m_recipient.m_nick.empty() && m_recipient.m_id == 0)
            if (Poker::cdm::CClientDataModel* model = sink().dataModel())
                model->requestPlayersByPartOfNick(m_recipient.m_nick, requester());
    });
}

// ---- The first-deposit bonus ----

void CTransferRealMoneyConfirmationDialog::startBonusQuery()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const CStringUtf8 base = model != nullptr ? model->miniConfig().httpEndpointUrl(kBonusEndpoint) : CStringUtf8();
    // With no service configured there is nothing to ask and OK is usable at once. Otherwise it
    // stays disabled until requestDidFinish sees a successful answer, and so also on the early
    // returns below.
    m_ok->setEnabled(base.empty());
    if (base.empty())
        return;
    Poker::cc::CCoreAppManager* app = appManager();
    // The start parameters carry the session: the query goes over https or not at all, and then
    // the transfer cannot be confirmed.
    if (app == nullptr || !isHttpsAddress(base))
    {
        Poker::cc::managerlog::logError(std::string("The first-deposit bonus service is no https address: ") +
                                        Poker::cc::redactUrlForLog(base).c_str());
        return;
    }
    // The built address is what is really sent, so it is tested again and not just the configured
    // one.
    m_bonusUrl = app->buildWebUrlDefault(base);
    if (!isHttpsAddress(m_bonusUrl))
        return;
    auto* request = new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::kGet, m_bonusUrl);
    request->maxBytes = kMaxBonusAnswerBytes;
    // Set before the request is handed over: requestDidFinish drops an answer whose request is not
    // the pending one.
    m_bonusPending = request;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Qt stacks override cursors, so each one set needs exactly one restore. This flag remembers
    // that one is owed.
    m_waitCursor = true;
    app->getNetworkClient()->executeRequest(request, this, false);
}

void CTransferRealMoneyConfirmationDialog::finishBonusQuery()
{
    // May be called repeatedly: a second call finds the pointer null and the flag down and leaves
    // the cursor stack alone.
    m_bonusPending = nullptr;
    if (m_waitCursor)
    {
        m_waitCursor = false;
        QApplication::restoreOverrideCursor();
    }
}

void CTransferRealMoneyConfirmationDialog::requestDidFinish(Poker::cc::CNetworkClient*,
                                                            Poker::cc::CNetworkRequest* request, bool ok,
                                                            const CStringUtf8& answer)
{
    zad::base::callGuarded("CTransferRealMoneyConfirmationDialog::requestDidFinish", [&] {
        // Drops the answer of a query that has been cancelled or is not this dialog's.
        if (request == nullptr || request != m_bonusPending)
            return;
        const int status = request->httpStatus;
        // Comes before the tests for failure, so the wait cursor goes away on a bad answer too.
        finishBonusQuery();
        // Status 0 is not held against the answer; otherwise 200 to 299 pass, while 302 or 500 end
        // here with OK still disabled.
        if (!ok || (status != 0 && (status < 200 || status > 299)) || !isValid())
            return;
        if (m_ok->isValid())
            m_ok->setEnabled(true);
        // Only the exact text "1" brings up the warning. With another answer OK is enabled and the
        // warning stays hidden.
        if (answer != CStringUtf8("1"))
            return;
        if (Poker::scl::CWidgetStatic* warning = label("/lbl-first-deposit-bonus-warning"); warning && warning->isValid())
            warning->showWindow(true);
        if (auto* link = dynamic_cast<Poker::scl::IWindow*>(m_bonusLink.get()); link != nullptr && link->isValid())
            link->showWindow(true);
    });
}

bool CTransferRealMoneyConfirmationDialog::canClose(std::int32_t result)
{
    if (m_bonusPending != nullptr)
        zad::base::callGuarded("CTransferRealMoneyConfirmationDialog::canClose", [this] {
            if (Poker::cc::CCoreAppManager* app = appManager())
                app->getNetworkClient()->cancelRequest(this);
            // Leaves m_bonusPending null, so the destructor does not cancel a second time.
            finishBonusQuery();
        });
    return CWidgetPokerDialog::canClose(result);
}

// ---- The avatar ----

void CTransferRealMoneyConfirmationDialog::loadAvatarImage()
{
    m_avatarPicture.clear();
    m_avatarFile = CStringUtf8();
    if (Poker::gui::IAvatarStore* store = Poker::gui::avatarStore())
    {
        try
        {
            // If this throws, the path stays empty and the default picture is used below.
            m_avatarFile = store->createDirectoryPath(::avatarFileName(m_recipient.m_avatar), false);
        }
        catch (const std::exception& error)
        {
            Poker::cc::managerlog::logError(std::string("The avatar folder cannot be made: ") + error.what());
        }
    }
    if (!m_avatarFile.empty())
        m_avatarPicture.load(m_avatarFile);
    // Reached with no store, no path or a file that gives no picture.
    if (m_avatarPicture.isNull())
    {
        // An empty path tells readers of avatarFile() that the skin's picture is shown.
        m_avatarFile = CStringUtf8();
        getResLoader().loadImage(getSkinNodeName() + "/img-avatar-default", m_avatarPicture, "img");
    }
}

void CTransferRealMoneyConfirmationDialog::showAvatar()
{
    if (!m_avatar->isValid() || m_avatarPicture.isNull())
        return;
    // The picture is scaled to the label's own area first and masked after that.
    const Poker::scl::CPosition box = m_avatar->clientRect();
    Poker::scl::CImage picture;
    m_avatarPicture.scaled(box.width, box.height, picture);
    if (!m_mask.isNull())
    {
        Poker::scl::CImage masked;
        picture.compose(m_mask, masked);
        picture = masked;
    }
    // On failure the old images are dropped, so that the label does not go on showing an earlier
    // picture.
    if (picture.isNull() || !m_avatar->images().load(picture, 1, 1))
        m_avatar->images().clear();
    m_avatar->setImage(0, 0);
}

// ---- Notifications ----

void CTransferRealMoneyConfirmationDialog::onPlayersList(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    if (reply == nullptr || reply->type() != kConfirmationDialogPlayerInfoLightListType)
        return;
    using Players = Poker::CVectorFieldDescriptor<Poker::CPlayerInfoLight>::Holder;
    const Players& players = reply->holderAs<Players>("players");
    for (std::size_t i = 0; i < players.count(); ++i)
    {
        const Poker::CPlayerInfoLight& player = players.at(i);
        // The search goes by part of a nickname, so "Ann" may also bring "Anna"; just the exact
        // match is the recipient.
        if (player.m_nick != m_recipient.m_nick)
            continue;
        // Replaces the whole record, which until now may have held little more than the nickname.
        m_recipient = player;
        if (m_recipient.m_id != 0)
            if (Poker::scl::CWidgetStatic* info = label("/lbl-player-info"); info && info->isValid())
                info->setText(playerInfoText());
        return;
    }
}

void CTransferRealMoneyConfirmationDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (isValid())
        zad::base::callGuarded("CTransferRealMoneyConfirmationDialog::handleNotification", [&] {
            switch (notification.type())
            {
            case Poker::cdm::NTRequestReply:
                // The transfer dialog sends the same type of request; the requester tells this
                // dialog's answers from the other's.
                if (notification.requester() == requester() && notification.request() != nullptr &&
                    notification.request()->type() == kConfirmationDialogGetPlayersByPartOfNickType)
                    onPlayersList(notification);
                break;
            case Poker::cdm::NTAvatarLoaded:
            case Poker::cdm::NTAvatarFailed:
                // The test for 0 keeps a notification with object id 0 from matching a recipient
                // without an avatar.
                if (m_recipient.m_avatar != 0 && notification.objectId() == m_recipient.m_avatar)
                {
                    // Serves success and failure alike: if no file can be loaded, the default
                    // picture comes up.
                    loadAvatarImage();
                    showAvatar();
                }
                break;
            default:
                break;
            }
        });
    CWidgetPokerDialog::handleNotification(notification);
}

}  // namespace Poker::forms

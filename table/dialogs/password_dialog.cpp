#include "table/dialogs/password_dialog.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/ui_idiom.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "protocol/records/grant_ticket_info.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_status_texts.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

constexpr const char* kPasswordDialogProductName = "Vantor Poker";
// The buttons' look: the skin's pictures with the caption drawn over them.
constexpr std::uint32_t kPasswordDialogButtonStyle = 3;
}  // namespace

CPasswordDialog::CPasswordDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(dataModel, pump, nullptr, true),
      m_captionLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_messageLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_passwordLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_passwordEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, true)),
      m_nameLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_stakesLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_playersLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_notesLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_okButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancelButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // Names and stakes come from the server, private table names from players, and the question
    // holds the tournament's name: never taken as markup.
    for (Poker::scl::CWidgetStatic* label : {m_messageLabel.get(), m_nameLabel.get(), m_stakesLabel.get(),
                                             m_playersLabel.get()})
        label->setPlainTextOnly(true);
}

CPasswordDialog::~CPasswordDialog()
{
    *m_alive = false;
}

void CPasswordDialog::askTablePassword(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                       const Poker::CTableInfo& table, Poker::scl::IForm* parentForm,
                                       const TablePasswordHandler& continuation)
{
    // Checked here, with the caller on the stack: an empty one would only fail inside the result
    // callback, in the event loop.
    if (!continuation)
        throw std::invalid_argument("CPasswordDialog::askTablePassword: no continuation");
    const CStringUtf8 remembered = dataModel != nullptr ? dataModel->tables().getTablePassword(table.m_id) : CStringUtf8();
    if (!remembered.empty())
    {
        continuation(true, remembered, table);
        return;
    }
    auto dialog = std::make_unique<CPasswordDialog>(dataModel, pump);
    dialog->setTable(table);
    dialog->setTableHandler(continuation);
    dialog->setMessage(Poker::utils::askTablePasswordText());
    // From here the framework owns the dialog: it deletes it once closed, or at once when its
    // window cannot be made (after the result callback).
    CPasswordDialog* shown = dialog.release();
    shown->showAsync(parentForm);
}

void CPasswordDialog::askTournamentPassword(Poker::cdm::CClientDataModel* dataModel,
                                            Poker::cc::INotificationFeed* pump,
                                            const Poker::CTournamentInfo& tournament, Poker::scl::IForm* parentForm,
                                            const TournamentPasswordHandler& handler)
{
    auto dialog = std::make_unique<CPasswordDialog>(dataModel, pump);
    dialog->setTournament(tournament);
    dialog->setTournamentHandler(handler);
    dialog->setMessage(Poker::utils::askTournamentRegisterText(tournament, 1, Poker::CGrantTicketInfo()));
    CPasswordDialog* shown = dialog.release();
    shown->showAsync(parentForm);
}

CStringUtf8 CPasswordDialog::flattenMessage(const CStringUtf8& message)
{
    std::string text(message.c_str(), message.size());
    if (text.find('\n') == std::string::npos)
        return message;
    for (char& c : text)
    {
        if (c == '\n')
            c = ' ';
    }
    text += '\n';
    return CStringUtf8(text.data(), text.size());
}

bool CPasswordDialog::showAsync(Poker::scl::IForm* parentForm)
{
    m_message = flattenMessage(m_message);
    // A window that could not be made has answered 0 and deleted the dialog before showDialog
    // returns; the handler may have made another dialog at the same address meanwhile.
    const std::shared_ptr<bool> alive = m_alive;
    showDialog(
        parentForm, [this](std::int32_t result, bool checked) { onDialogResult(result, checked); }, false);
    return *alive && isValid();
}

void CPasswordDialog::onDialogResult(std::int32_t result, bool)
{
    zad::base::callGuarded("CPasswordDialog::onDialogResult", [&] {
        if (isTournamentMode())
        {
            if (result == 1 && m_tournamentHandler)
                m_tournamentHandler(m_password, m_tournament);
            return;
        }
        if (m_tableHandler)
            m_tableHandler(result == 1, result == 1 ? m_password : CStringUtf8(), m_table);
    });
}

CStringUtf8 CPasswordDialog::playersText() const
{
    if (isTournamentMode())
        return zad::base::strFormat(getString("dlg.mainlobby.tiled-tournaments-list.cell.players"),
                                    static_cast<unsigned>(m_tournament.m_plrs[1]),
                                    static_cast<unsigned>(m_tournament.m_maxPl));
    // One placeholder only: "%2" is no number here.
    return zad::base::strFormat(getString("dlg.mainlobby.tiled-game-tables-list.cell.max-players"),
                                static_cast<unsigned>(m_table.m_seats));
}

CStringUtf8 CPasswordDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/password_xphone" : "/password";
}

void CPasswordDialog::initDialog()
{
    initDialogReportingErrors([this] {
        CWidgetPokerDialog::initDialog();
        if (!isValid())
            return;
        const std::uint32_t maxLength =
            sink().dataModel() != nullptr
                ? sink().dataModel()->miniConfig().get(&CMiniConfigValues::MaxPasswordLength)
                : CMiniConfigValues().MaxPasswordLength;
        if (m_passwordEdit->isValid())
            m_passwordEdit->setMaxLength(static_cast<std::int32_t>(std::min<std::uint32_t>(maxLength, 0x7FFFFFFF)));
        focusEdit();
    });
}

void CPasswordDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 caption = getString("dlg.password.caption");
    setText(caption);
    if (loader.hasNode(node + "/label_caption"))
        loader.applyStaticProperties(this, -1, node + "/label_caption", 0, caption, *m_captionLabel);
    if (loader.hasNode(node + "/label_name"))
    {
        const bool tournament = isTournamentMode();
        const CStringUtf8 name = tournament ? Poker::utils::tournamentDisplayName(m_tournament)
                                            : Poker::utils::tableName(m_table);
        CStringUtf8 stakes;
        if (tournament)
            stakes = Poker::utils::tournamentInfoBuyInText(m_tournament);
        else
        {
            Poker::cdm::CClientDataModel* model = sink().dataModel();
            const std::pair<std::int64_t, std::int64_t> range =
                model != nullptr ? model->tables().getBuyInRange(m_table.m_id) : std::pair<std::int64_t, std::int64_t>();
            stakes = Poker::utils::tiledTableStakesText(m_table, range, *this);
        }
        loader.applyStaticProperties(this, -1, node + "/label_name", 0, name, *m_nameLabel);
        loader.applyStaticProperties(this, -1, node + "/label_stakes", 0, stakes, *m_stakesLabel);
        loader.applyStaticProperties(this, -1, node + "/label_players", 0, playersText(), *m_playersLabel);
        loader.applyStaticProperties(this, -1, node + "/label_notes", 0, getString("dlg.password.lbl-notes"),
                                     *m_notesLabel);
    }
    loader.applyStaticProperties(this, kMessageId, node + "/label_message", 0, m_message, *m_messageLabel);
    loader.applyStaticProperties(this, kPasswordLabelId, node + "/label_password", 0,
                                 getString("dlg.password.lbl-password"), *m_passwordLabel);
    loader.applyEditProperties(this, kPasswordId, node + "/password", 0, CStringUtf8(), *m_passwordEdit);
    const CStringUtf8 okText =
        hasString("dlg.password.btn-ok") ? getString("dlg.password.btn-ok") : getString("common-string.button.ok");
    loader.applyButtonProperties(this, 1, node + "/btn_ok", kPasswordDialogButtonStyle, okText, *m_okButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, 0, node + "/btn_cancel", kPasswordDialogButtonStyle, getString("common-string.button.cancel"),
                                 *m_cancelButton, CStringUtf8(), true);
    focusEdit();
}

bool CPasswordDialog::canClose(std::int32_t result)
{
    if (result != 1)
        return CWidgetPokerDialog::canClose(result);
    m_password = editText();
    if (!m_password.empty())
        return CWidgetPokerDialog::canClose(result);
    showWarningAsync(getString("error-message.dialog-data.empty-value"), kPasswordDialogProductName, nullptr);
    focusEdit();
    return false;
}

void CPasswordDialog::onClose(std::int32_t result)
{
    if (result == 1)
        m_password = editText();
    else
        m_password = CStringUtf8();
    CWidgetPokerDialog::onClose(result);
}

void CPasswordDialog::onClick(Poker::scl::IButton*) {}
void CPasswordDialog::onChange(Poker::scl::IEdit*) {}
void CPasswordDialog::onSetFocus(Poker::scl::IEdit*) {}
void CPasswordDialog::onKillFocus(Poker::scl::IEdit*) {}

CStringUtf8 CPasswordDialog::editText() const
{
    return m_passwordEdit->isValid() ? m_passwordEdit->text() : CStringUtf8();
}

void CPasswordDialog::focusEdit()
{
    if (m_passwordEdit->isValid())
        m_passwordEdit->setFocus();
}

}  // namespace Poker::forms

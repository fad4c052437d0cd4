/*
 * Builds, fills and closes a short greeting panel that comes in two back-end variants. The
 * variant's constructor creates bare controls, its setup step applies the skin and reads the
 * timeout, and its init step writes the greeting and starts the timer, so the timeout must be
 * parsed before the timer starts. The close button and a press outside the text both leave through
 * the hideSelf hook, which the variant turns into hiding the panel. A message that cannot be
 * filled in keeps the text it got from the skin.
 */
#include "table/panels/welcome/table_welcome_panel.h"

#include <QPoint>

#include <limits>

#include "app/ui_idiom.h"
#include "base/logging/logger.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/window/panel_for_kind.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kNode = "/table_welcome_panel";

// Digits only, within 32 bits: a skin's "timeout" that is anything else is not taken.
bool parseMilliseconds(const CStringUtf8& text, std::int32_t& value)
{
    // Ten digits are the most a positive 32-bit value needs, and the limit also keeps the 64-bit
    // sum from overflowing.
    if (text.size() == 0 || text.size() > 10)
        return false;
    std::int64_t result = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text.c_str()[i];
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
    }
    // "2147483647" passes and "2147483648", also ten digits, stops here. The output is written
    // only after this check, so a refused text leaves the caller's value as it was.
    if (result > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(result);
    return true;
}

}  // namespace

ITableWelcomePanel* ITableWelcomePanel::createInstance(Poker::gui::IPokerDialog& owner,
                                                       const Poker::gui::CGameDataHelperBase* gameData)
{
    return Poker::gui::makePanelForKind<CTableWelcomePanelImpl, Poker::gui::CWidgetPokerPanel,
                                        Poker::gui::CQuickPokerPanel, ITableWelcomePanel>(owner, gameData);
}

ITableWelcomePanel::ITableWelcomePanel(Poker::gui::IPokerDialog& owner,
                                       const Poker::gui::CGameDataHelperBase* gameData)
    : m_owner(owner), m_gameData(gameData)
{
}

ITableWelcomePanel::~ITableWelcomePanel() = default;

void ITableWelcomePanel::createControls(std::int32_t kind)
{
    m_textBackground.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_message.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    // The panel itself is handed over as the button's event receiver, which is how a click reaches
    // onClick.
    m_btnClose.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

CStringUtf8 ITableWelcomePanel::skinNode() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8(kNode) + "_xphone" : CStringUtf8(kNode);
}

void ITableWelcomePanel::setupWelcomeControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = skinNode();
    // The background is optional in a skin; the message and the close button are applied without
    // such a test.
    if (loader.hasNode(node + "/st_text_bg"))
    {
        loader.applyStaticProperties(form, -1, node + "/st_text_bg", 0, CStringUtf8(), *m_textBackground);
        // Sent to the back so that it does not cover the message and the button.
        if (Poker::scl::IWindow* window = m_textBackground->staticWindow())
            window->lower();
    }
    loader.applyStaticProperties(form, -1, node + "/st_message", 0, CStringUtf8(), *m_message);
    loader.applyButtonProperties(form, -1, node + "/btn_close", 0,
                                 self.getString("common-string.button.close"), *m_btnClose, CStringUtf8(),
                                 true);
    CStringUtf8 timeout;
    // findNode raises the XML error for a missing panel node.
    (void)loader.findNode(node);
    // A missing attribute is silent, a malformed one such as "5s" or "-1" is logged, and both keep
    // the 3000 ms default. "5000" replaces it.
    if (loader.tryGetAttribute(node, "timeout", timeout) && !parseMilliseconds(timeout, m_timeoutMs))
        zad::base::guardLogger().log(zad::base::logging::kLevelWarn,
                                     "table_welcome_panel: \"timeout\" is no number of milliseconds");
}

void ITableWelcomePanel::fillMessage()
{
    Poker::scl::IWindow* window = m_message ? m_message->staticWindow() : nullptr;
    if (window == nullptr || !window->isValid() || m_gameData == nullptr)
        return;
    std::shared_ptr<Poker::CClientGameStateBase> loaded;
    const Poker::CClientGameStateBase* state = nullptr;
    // The loaded state is preferred, with the helper's current one as fallback. The local shared
    // pointer keeps the loaded state alive while the raw pointer is used.
    if (m_gameData->loadGameState(loaded) && loaded)
        state = loaded.get();
    else
        state = m_gameData->gameState().get();
    // An index equal to the number of seats is already outside, so the text stays unchanged for it
    // as well.
    if (state == nullptr || state->clientIdx == Poker::CClientGameStateBase::kNoSeat ||
        state->clientIdx >= state->seats.size())
        return;
    const Poker::CClientSeat& seat = state->seats[state->clientIdx];
    const CStringUtf8 name = Poker::utils::displayedPlayerName(seat.nk, seat.dn);
    window->setText(dialog().getStringWithArg("dlg.table-welcome-panel.message", name));
}

void ITableWelcomePanel::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    // The control id becomes the panel's result; -1 stands for a button without a window.
    hideSelf(window != nullptr ? window->controlId() : -1);
}

bool ITableWelcomePanel::handlePress(const Poker::scl::CPoint& point)
{
    Poker::scl::IWindow* window = m_textBackground ? m_textBackground->staticWindow() : nullptr;
    // Without a background there is no inside or outside, so the press goes on to the back end's
    // own handler.
    if (window == nullptr || !window->isValid())
        return false;
    // The point is compared as it comes, so it must be in the same coordinates as the background's
    // rectangle. A press inside is also reported as handled, but leaves the panel open.
    if (!window->windowRect().contains(QPoint(point.x, point.y)))
        hideSelf(0);
    return true;
}

}  // namespace Poker::forms

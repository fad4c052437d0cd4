/*
 * Runs the stake pop-up: it binds the controls to a skin node, shows them for a bet or raise, and
 * closes them again. The constructor only creates the controls; setupStakeControls binds them once
 * the form exists, and setAction then records the action and shows the panel. OK and the Return or
 * Enter key both go through confirm, and the panel closes only if the handler accepts. Cancel, a
 * press outside the text background and a lost login close it without calling the handler.
 * m_action and m_shown carry the state between these paths.
 */
#include "table/panels/stake/table_stake_controls_panel.h"

#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kKeyReturn = 0x01000004;
constexpr std::int32_t kKeyEnter = 0x01000005;
// Shift, Control, Alt and Meta.
constexpr std::int32_t kBlockingModifiers = 0x02000000 | 0x04000000 | 0x08000000 | 0x10000000;
constexpr std::uint32_t kControlsPanelButtonFlags = 10;

// Folds a null window and one that is no longer valid into null, so callers need a single test.
Poker::scl::IWindow* validWindow(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid() ? window : nullptr;
}

}  // namespace

// The caller owns the returned object. A null owner also gives null, tested first because the
// constructors dereference it.
ITableStakeControlsPanel* ITableStakeControlsPanel::create(bool inPanel, IStakeControlsOwner* owner,
                                                           ActionHandler onAction)
{
    if (owner == nullptr)
        return nullptr;
    if (owner->stakeWindowKind() == 1)
        return new CTableStakeControlsPanelImpl<Poker::gui::CQuickPokerPanel>(inPanel, owner, std::move(onAction));
    if (owner->stakeWindowKind() == 0)
        return new CTableStakeControlsPanelImpl<Poker::gui::CWidgetPokerPanel>(inPanel, owner, std::move(onAction));
    return nullptr;
}

// The orientation is read once here, so the skin node name stays the same for the life of the
// object even if the table's layout turns later.
ITableStakeControlsPanel::ITableStakeControlsPanel(bool inPanel, IStakeControlsOwner* owner, ActionHandler onAction)
    : m_owner(owner), m_onAction(std::move(onAction)), m_orientation(owner->tableLayoutOrientation())
{
    const std::int32_t kind = owner->stakeWindowKind();
    m_textBackground.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_btnOk.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_btnCancel.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_stakeControls = std::make_unique<CTableStakeControlsContainer>(
        inPanel, kind, owner->stakeSource(), owner->stakeOptions(), owner->stakeEditEvents(),
        owner->stakeSliderEvents());
}

ITableStakeControlsPanel::~ITableStakeControlsPanel() = default;

// Example: orientation 1 on a phone, with the vertical node in the skin, gives
// "/stake_controls_vertical_xphone"; without that node it gives "/stake_controls_xphone".
CStringUtf8 ITableStakeControlsPanel::stakeControlsNodeName(const Poker::gui::CResLoader& loader,
                                                           std::int32_t orientation, bool phone, bool& plainExists,
                                                           bool& verticalExists)
{
    const CStringUtf8 suffix = phone ? CStringUtf8("_xphone") : CStringUtf8();
    plainExists = loader.hasNode(CStringUtf8("/stake_controls") + suffix);
    verticalExists = loader.hasNode(CStringUtf8("/stake_controls_vertical") + suffix);
    CStringUtf8 node("/stake_controls");
    if (verticalExists && orientation == 1)
    {
        node += "_vertical";
        // From here the flag means that a usable node exists, even if the skin has only the
        // vertical one.
        plainExists = true;
    }
    return node + suffix;
}

CStringUtf8 ITableStakeControlsPanel::skinNode() const
{
    bool plain = false;
    bool vertical = false;
    return stakeControlsNodeName(m_owner->tableResLoader(), m_orientation, m_owner->isPhoneIdiom(), plain, vertical);
}

void ITableStakeControlsPanel::setupStakeControls()
{
    Poker::gui::CResLoader& loader = m_owner->tableResLoader();
    Poker::scl::IWindow* form = panelFormWindow();
    if (form == nullptr)
        return;
    const CStringUtf8 node = skinNode();
    // Cleared first so that a repeated setup whose node lacks the background leaves handlePress
    // inactive.
    m_textBackgroundBound = false;
    if (loader.hasNode(node + "/st_text_bg") && m_textBackground != nullptr)
    {
        loader.applyStaticProperties(form, -1, node + "/st_text_bg", 0, CStringUtf8(), *m_textBackground);
        Poker::scl::IWindow* background = validWindow(m_textBackground->staticWindow());
        m_textBackgroundBound = background != nullptr;
        // Behind every other control of the panel.
        if (background != nullptr)
            background->lower();
    }
    m_stakeControls->setupControls(loader, node, form, dialog());
    // OK gets an empty text here because its caption depends on the action; setAction writes it.
    if (m_btnOk != nullptr)
        loader.applyButtonProperties(form, -1, node + "/btn_ok", kControlsPanelButtonFlags, CStringUtf8(), *m_btnOk, CStringUtf8(),
                                     true);
    if (m_btnCancel != nullptr)
        loader.applyButtonProperties(form, -1, node + "/btn_cancel", kControlsPanelButtonFlags,
                                     dialog().getString("common-string.button.cancel"), *m_btnCancel, CStringUtf8(),
                                     true);
}

bool ITableStakeControlsPanel::isPanelShown()
{
    Poker::scl::IWindow* window = panelFormWindow();
    return window != nullptr && m_shown;
}

// The action is stored even without a valid form. On a panel already shown, a further call changes
// the caption and raises the window but does not show it again.
void ITableStakeControlsPanel::setAction(std::int32_t action)
{
    m_action = action;
    Poker::scl::IWindow* window = panelFormWindow();
    if (window == nullptr)
        return;
    if (Poker::scl::IWindow* ok = m_btnOk != nullptr ? validWindow(m_btnOk->buttonWindow()) : nullptr)
        ok->setText(dialog().getString(action == kRaise ? "dlg.stake-controls.button.raise"
                                                        : "dlg.stake-controls.button.bet"));
    window->raise();
    if (!m_shown)
    {
        m_shown = true;
        m_stakeControls->setPanelShown(true);
        panel().showPanel();
    }
}

// The action is reset to 0 even when the panel is not shown.
void ITableStakeControlsPanel::closePanel()
{
    m_action = 0;
    if (panelFormWindow() == nullptr || !m_shown)
        return;
    m_shown = false;
    m_stakeControls->setPanelShown(false);
    panel().hidePanel(0);
}

bool ITableStakeControlsPanel::confirm()
{
    if (!m_onAction)
        return false;
    // The handler takes a reference, so it gets a copy and cannot change m_action.
    std::int32_t action = m_action;
    return m_onAction(action);
}

void ITableStakeControlsPanel::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr)
        return;
    if (button == m_btnOk.get())
    {
        if (confirm())
            closePanel();
    }
    else if (button == m_btnCancel.get())
    {
        closePanel();
    }
}

// A refused action returns false and leaves the panel open, so the key passes on to the base
// panel. Modifier bits outside kBlockingModifiers do not block it.
bool ITableStakeControlsPanel::handleStakeKey(std::int32_t key, std::int32_t modifiers)
{
    if ((key != kKeyReturn && key != kKeyEnter) || (modifiers & kBlockingModifiers) != 0)
        return false;
    if (!confirm())
        return false;
    closePanel();
    return true;
}

void ITableStakeControlsPanel::handlePress(const Poker::scl::CPoint& point)
{
    if (!m_textBackgroundBound)
        return;
    Poker::scl::IWindow* background = validWindow(m_textBackground->staticWindow());
    if (background == nullptr)
        return;
    const Poker::scl::CPosition rect = background->windowRect();
    // The right and bottom edges are exclusive: with x 10 and width 100, 10 to 109 is inside and
    // 110 closes the panel.
    const bool inside =
        point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width && point.y < rect.y + rect.height;
    if (!inside)
        closePanel();
}

void ITableStakeControlsPanel::handleStakeNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.type() != kLoginStateChanged)
        return;
    Poker::cdm::CClientDataModel* model = m_owner->stakeDataModel();
    // A missing data model counts as logged out.
    if ((model == nullptr || !model->loginState().isLoggedIn()) && isPanelShown())
        closePanel();
}

}  // namespace Poker::forms

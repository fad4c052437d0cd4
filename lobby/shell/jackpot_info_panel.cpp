/*
 * Looks up jackpots by kind in one table and fills a panel that shows the amount, note and details
 * link of one kind. The table gives each kind the suffix for its text keys and the name under
 * which the lobby statistics carry its amount. A panel gets its controls in createControls, their
 * skin properties in setupInfoControls and its amount in refreshValue, which runs again when a
 * lobby state or currency list notification arrives. Skin and texts come through dialog(), so the
 * same logic serves both back ends.
 */
#include "lobby/shell/jackpot_info_panel.h"

#include "app/ui_idiom.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "scl/form.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The position in kJackpots is the kind number, so inserting or reordering rows renumbers the
// kinds. For example, kind 3 is the fourth row: ".smart" with "smartJackpot".
struct CJackpotRow
{
    const char* suffix;
    // Null: the lobby does not send this kind.
    const char* field;
};

// By kind.
constexpr CJackpotRow kJackpots[] = {
    {".badbeat", "badBeatJackpot"},
    {".brenmoorboard", "brenmoorBoardJackpot"},
    {".brenmoorboard-aof", "brenmoorBoardJackpotAllInOrFold"},
    {".smart", "smartJackpot"},
    {".glenty", nullptr},
    {".trellox-micro", "trelloxJackpot_micro"},
    {".trellox-low", "trelloxJackpot_low"},
    {".trellox-middle", "trelloxJackpot_middle"},
    {".trellox-high", "trelloxJackpot_high"},
    {".trellox-vip", "trelloxJackpot_vip"},
    {".quillet", nullptr},
    {".varnis", nullptr},
};
constexpr JackpotKind kKindCount = static_cast<JackpotKind>(sizeof(kJackpots) / sizeof(kJackpots[0]));

// The range check makes negative and too large kinds safe to pass to the lookups below, which turn
// null into an empty suffix or a null field.
const CJackpotRow* rowOf(JackpotKind kind)
{
    return kind >= 0 && kind < kKindCount ? &kJackpots[kind] : nullptr;
}

// IStatic and IHyperLink pointers are cast at run time to reach their window side; an empty
// pointer gives null.
template <typename T>
Poker::scl::IWindow* jackpotInfoPanelWindowOf(const std::unique_ptr<T>& control)
{
    return dynamic_cast<Poker::scl::IWindow*>(control.get());
}

template <typename T>
bool jackpotInfoPanelIsValid(const std::unique_ptr<T>& control)
{
    Poker::scl::IWindow* window = jackpotInfoPanelWindowOf(control);
    return window != nullptr && window->isValid();
}

}  // namespace

const std::vector<JackpotKind>& allJackpotKinds()
{
    static const std::vector<JackpotKind> kinds = [] {
        std::vector<JackpotKind> all;
        for (JackpotKind kind = 0; kind < kKindCount; ++kind)
            all.push_back(kind);
        return all;
    }();
    return kinds;
}

CStringUtf8 jackpotKeySuffix(JackpotKind kind)
{
    const CJackpotRow* row = rowOf(kind);
    return row != nullptr ? CStringUtf8(row->suffix) : CStringUtf8();
}

const char* jackpotLobbyField(JackpotKind kind)
{
    const CJackpotRow* row = rowOf(kind);
    return row != nullptr ? row->field : nullptr;
}

// Amount 0 also stands for a missing model, an unknown kind and a field absent from the
// statistics, so callers can't tell these from a real zero.
std::int64_t jackpotAmount(JackpotKind kind, Poker::cdm::CClientDataModel* model)
{
    const char* field = jackpotLobbyField(kind);
    if (model == nullptr || field == nullptr)
        return 0;
    Poker::cdm::CLobbySessionState& session = model->lobbySessionState();
    if (session.lastLobbyUpdate().empty())
        return 0;
    // The local copy keeps the map alive for as long as the iterator `found` is in use.
    const Poker::cdm::CLobbyStats stats = session.lobbyStats();
    const auto found = stats.jackpots.find(CStringUtf8(field));
    return found != stats.jackpots.end() ? found->second : 0;
}

IJackPotInfoPanel* IJackPotInfoPanel::createInstance(std::int32_t windowKind, Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump, JackpotKind jackpot,
                                                     const void* skinOwner, const CStringUtf8& node)
{
    switch (windowKind)
    {
    case 0:
        return new CJackPotInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, jackpot, skinOwner, node);
    case 1:
        return new CJackPotInfoPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, jackpot, skinOwner, node);
    default:
        return nullptr;
    }
}

IJackPotInfoPanel::IJackPotInfoPanel(Poker::cdm::CClientDataModel* model, JackpotKind jackpot, const void* skinOwner,
                                     const CStringUtf8& node)
    : m_model(model), m_kind(jackpot), m_owner(skinOwner), m_node(node)
{
}

// This base is destroyed before the back end base, which is declared ahead of it in
// CJackPotInfoPanelImpl, so the controls go while the back end still exists.
IJackPotInfoPanel::~IJackPotInfoPanel()
{
    details.reset();
    note.reset();
    value.reset();
}

CStringUtf8 IJackPotInfoPanel::skinNode() const
{
    if (!m_node.empty())
        return m_node;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/jackpotinfopanel_xphone") : CStringUtf8("/jackpotinfopanel");
}

// Looked up on each call and not stored, so a skin owner that has been unregistered gives null and
// the panel falls back to the client skin.
Poker::gui::CTableSkinsManager* jackpotSkins(const void* skinOwner)
{
    if (skinOwner == nullptr)
        return nullptr;
    return Poker::gui::CClientTableSkinsManager::instance().find(skinOwner);
}

void IJackPotInfoPanel::createControls(std::int32_t kind)
{
    value.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    note.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    details.reset(Poker::scl::IHyperLink::createInstance(kind, this));
}

// Kind 3 with ".st-info-notes" gives "dlg.jackpot-info-panel.smart.st-info-notes"; an unknown kind
// adds no suffix.
CStringUtf8 IJackPotInfoPanel::kindKey(const char* rest) const
{
    return CStringUtf8("dlg.jackpot-info-panel") + jackpotKeySuffix(m_kind) + rest;
}

// The loader is asked with the full path, but the returned name is relative to the skin node.
CStringUtf8 IJackPotInfoPanel::captionNodeName()
{
    return dialog().getResLoader().hasNode(skinNode() + "/st_jackpot_caption") ? CStringUtf8("/st_jackpot_caption")
                                                                               : CStringUtf8("/st-caption");
}

CStringUtf8 IJackPotInfoPanel::captionText() const
{
    return const_cast<IJackPotInfoPanel*>(this)->dialog().getString(kindKey(".st-jackpot-caption"));
}

// The amount starts with an empty text and is filled by refreshValue. Note and link are optional:
// they are set up only where the skin has a node for them.
void IJackPotInfoPanel::setupInfoControls()
{
    Poker::gui::IPokerDialog& owner = dialog();
    Poker::gui::CResLoader& loader = owner.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&owner);
    const CStringUtf8 node = skinNode();
    loader.applyStaticProperties(form, -1, node + "/st_jackpot", 0, CStringUtf8(), *value);
    if (owner.controlHasSkinNode("/st_info", jackpotInfoPanelWindowOf(note)))
        loader.applyStaticProperties(form, -1, node + "/st_info", 0, owner.getString(kindKey(".st-info-notes")), *note);
    if (owner.controlHasSkinNode("/lnk_details", jackpotInfoPanelWindowOf(details)))
        loader.applyHyperLinkProperties(form, kDetailsId, node + "/lnk_details", 0,
                                        owner.getString(kindKey(".lnk-details")), *details);
}

// Before the first lobby state the text is blank; after it, a kind without a field shows a
// formatted 0.
void IJackPotInfoPanel::refreshValue()
{
    if (!jackpotInfoPanelIsValid(value))
        return;
    if (m_model == nullptr || m_model->lobbySessionState().lastLobbyUpdate().empty())
    {
        jackpotInfoPanelWindowOf(value)->setText(CStringUtf8());
        return;
    }
    const std::int32_t moneyType = m_model->miniConfig().get(&CMiniConfigValues::JackpotMoneyType);
    CStringUtf8 text =
        Poker::utils::formatAmountInCurrentCurrency(jackpotAmount(m_kind, m_model), moneyType, true, true, false);
    // The key is optional: when present, its text is a template that takes the formatted amount,
    // otherwise the amount stands alone.
    const CStringUtf8 key = kindKey(".st-jackpot-val");
    if (dialog().hasString(key))
        text = zad::base::formatArg1(dialog().getString(key), text);
    jackpotInfoPanelWindowOf(value)->setText(text);
}

// Only the loss of the "lobby" connection blanks the amount; other connections leave it. A
// currency list changes no amount, but the text has to be formatted again.
void IJackPotInfoPanel::handleInfoNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case kConnectionLost:
        if (notification.tag() == "lobby" && jackpotInfoPanelIsValid(value))
            jackpotInfoPanelWindowOf(value)->setText(CStringUtf8());
        break;
    case kLobbyState:
    case kCurrencyList:
        refreshValue();
        break;
    default:
        break;
    }
}

void IJackPotInfoPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("IJackPotInfoPanel::onClick", [&] {
        auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog());
        auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        if (form == nullptr)
            return;
        form->showInformationAsync("Not implemented yet!", window != nullptr ? window->text() : CStringUtf8(), nullptr);
    });
}

}  // namespace Poker::forms

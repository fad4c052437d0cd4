/*
 * Runs the chat page of the options dialog: five switches, and for five kinds of chat text a size,
 * weight and colour list with a live preview. setupControls binds the control objects made by the
 * constructor to skin nodes and loads stored values; initDialog fills the two switches kept in the
 * game options. A choice in a list arrives in onSelChange, is stored at once and redraws that
 * kind's preview, whereas the switches are stored only by applyOptions. One kind or switch index
 * selects the matching entry in both the static tables and the control arrays.
 */
#include "options/chat_settings_panel.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "app/persistent_game_options.h"
#include "base/logging/call_guarded.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/res_loader.h"
#include "options/color_chooser.h"
#include "options/options_application.h"
#include "protocol/records/player_level_info.h"
#include "scl/colour_word.h"
#include "scl/image.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "services/settings.h"
#include "utils/hex_color.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Kind = CChatSettingsPanel::Kind;

namespace
{

// One kind of chat text: its nodes' suffix, label text, control ids and settings keys.
struct CKindInfo
{
    // Completes the node names, as in /cmb-size-player, /ed-example-player and /btn-tab-player.
    const char* name;
    const char* labelKey;
    // The ids must stay unique over the whole table, because onSelChange finds both the kind and
    // the property from the id alone.
    std::int32_t tabId;
    std::int32_t sizeId;
    std::int32_t weightId;
    std::int32_t colorId;
    std::int32_t editId;
    // The weight is stored as a name such as Bold, the size as a double and the colour as a 32-bit
    // word.
    const char* weightKey;
    const char* sizeKey;
    const char* colorKey;
};
// In Kind order: player, dealer, admin, action, author.
const CKindInfo kKinds[CChatSettingsPanel::kKindCount] = {
    {"player", "dlg.mainlobby.menu.options.lbl-player", 11001, 11006, 11011, 11021, 11016,
     "Settings/Chat/Player/TextWeight", "Settings/Chat/Player/TextSize", "Settings/Chat/PlayerColor"},
    {"dealer", "dlg.mainlobby.menu.options.lbl-dealer", 11002, 11007, 11012, 11022, 11017,
     "Settings/Chat/Dealer/TextWeight", "Settings/Chat/Dealer/TextSize", "Settings/Chat/DealerColor"},
    {"admin", "dlg.mainlobby.menu.options.lbl-admin", 11005, 11008, 11013, 11023, 11018,
     "Settings/Chat/Admin/TextWeight", "Settings/Chat/Admin/TextSize", "Settings/Chat/AdminColor"},
    {"action", "dlg.mainlobby.menu.options.lbl-action", 11003, 11009, 11014, 11024, 11019,
     "Settings/Chat/Action/TextWeight", "Settings/Chat/Action/TextSize", "Settings/Chat/ActionColor"},
    {"author", "dlg.mainlobby.menu.options.lbl-author", 11004, 11010, 11015, 11025, 11020,
     "Settings/Chat/Author/TextWeight", "Settings/Chat/Author/TextSize", "Settings/Chat/AuthorColor"},
};
// The tab order (ids 11001 to 11005), which the colour lists follow too.
const Kind kTabOrder[CChatSettingsPanel::kKindCount] = {CChatSettingsPanel::kPlayer, CChatSettingsPanel::kDealer,
                                                       CChatSettingsPanel::kAction, CChatSettingsPanel::kAuthor,
                                                       CChatSettingsPanel::kAdmin};
// The order for sizes, weights, labels and previews. Inside an optional step it also decides which
// kinds are already done when a failure ends the step.
const Kind kListOrder[CChatSettingsPanel::kKindCount] = {CChatSettingsPanel::kPlayer, CChatSettingsPanel::kDealer,
                                                        CChatSettingsPanel::kAdmin, CChatSettingsPanel::kAction,
                                                        CChatSettingsPanel::kAuthor};

// One check box of the page. Four of the five share kSwitchId, so a switch is told apart by its
// index and not by its control id. The default is used only for the last three; the first two take
// their state from the game options.
struct CSwitchInfo
{
    const char* node;
    std::int32_t id;
    const char* textKey;
    const char* key;
    bool defaultValue;
};
// Pop-up, dealer, message times, emoticons, hide players' messages.
const CSwitchInfo kChatSettingsPanelSwitches[5] = {
    {"/chk-disable-pop-up-chat-messages", CChatSettingsPanel::kDisablePopUpId,
     "dlg.mainlobby.menu.options.disable-pop-up-chat-messages", "DisablePopUpChatMessages", false},
    {"/chk-disable-dealer-chat-messages", CChatSettingsPanel::kSwitchId,
     "dlg.mainlobby.menu.options.disable-dealer-chat-messages", "DisableDealerChatMessages", false},
    {"/chk-enable-show-time", CChatSettingsPanel::kSwitchId, "dlg.mainlobby.menu.options.enable-show-time-chat-messages",
     "Settings/Chat/ShowChatTime", false},
    {"/chk-use-emoticons", CChatSettingsPanel::kSwitchId, "dlg.mainlobby.menu.options.use-emoticons",
     "Settings/Chat/UseEmoticons", true},
    {"/chk-hide-players-message", CChatSettingsPanel::kSwitchId, "dlg.mainlobby.menu.options.hide-players-message",
     "Settings/Chat/HidePlayersMessage", false},
};
// These two index both the switch table and m_switches. They must stay the first two entries,
// since the loops over the optional switches start at 2.
constexpr int kPopUp = 0;
constexpr int kDealerSwitch = 1;
// The order OK stores the switches in: pop-up, times, emoticons, hide players, dealer.
const int kStoreOrder[5] = {0, 2, 3, 4, 1};

constexpr std::uint32_t kComboFlags = 0;
constexpr std::uint32_t kTabFlags = 11;
constexpr int kSwatchSide = 16;
constexpr double kDefaultSize = 12.0;
// A stored size is the player's file: anything that is not a usable point size previews at the
// default, and sizes are kept within what a preview can draw.
constexpr double kLargestSize = 200.0;

// The stored size truncated toward zero, as the size list compares it; 0 for what is no size.
int truncatedSize(double stored)
{
    // The range test comes before the cast because converting a double that does not fit an int is
    // undefined. 12.7 gives 12; 200 and NaN give 0, which matches no entry of the size list.
    if (!std::isfinite(stored) || stored <= -kLargestSize || stored >= kLargestSize)
        return 0;
    return static_cast<int>(stored);
}

int previewPointSize(double stored)
{
    // Unlike truncatedSize this always yields a size that can be drawn: 0.5 and NaN give 12, 13.9
    // gives 13 and 300 gives 200.
    if (!std::isfinite(stored) || stored < 1.0)
        return static_cast<int>(kDefaultSize);
    return static_cast<int>(std::min(stored, kLargestSize));
}

// The caller owns the returned object. Without an application a default-constructed settings
// object stands in, so the result can be used the same way in both cases.
std::unique_ptr<Poker::cc::CSettings> openSettings()
{
    IOptionsApplication* application = optionsApplication();
    return application != nullptr ? application->openSettings() : std::make_unique<Poker::cc::CSettings>();
}

// Runs one optional set-up step: a failure, a missing node among them, ends the step only.
template <typename Step>
void optionalStep(Step step)
{
    // What the step did before it threw stays in place. Only exceptions derived from
    // std::exception are swallowed; others pass through.
    try
    {
        step();
    }
    catch (const std::exception&)
    {
    }
}

}  // namespace

// Makes the control objects only; they get their nodes, texts and values in setupControls. Colour
// words hold red in the lowest byte and blue in the third, so 0xFF0000FF is Red and 0xFFFF0000 is
// Blue. The weight numbers serve as item data and lookup keys, while the names beside them are
// what is stored.
CChatSettingsPanel::CChatSettingsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath),
      m_sizes{{8, "8"}, {10, "10"}, {12, "12"}, {14, "14"}, {16, "16"}, {18, "18"}, {20, "20"}},
      m_weights{{25, "Light"}, {50, "Normal"}, {63, "DemiBold"}, {75, "Bold"}, {87, "Black"}},
      m_colors{{0xFF000000u, "Black"},  {0xFF0000FFu, "Red"},    {0xFF008000u, "Green"},     {0xFF00A5FFu, "Orange"},
               {0xFF00FFFFu, "Yellow"}, {0xFF800080u, "Purple"}, {0xFF8B0000u, "Dark Blue"}, {0xFFFF0000u, "Blue"}},
      m_sample("AaBbCc")
{
    // The page itself listens to its check boxes, lists, previews and tab buttons. The labels are
    // given null because nothing here reacts to them.
    auto* checks = static_cast<Poker::scl::ICheckBoxEvents*>(this);
    auto* combos = static_cast<Poker::scl::IComboBoxEvents*>(this);
    m_customLabel = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    for (auto& box : m_switches)
        box = std::make_unique<Poker::scl::CWidgetCheckBox>(checks);
    for (int k = 0; k < kKindCount; ++k)
    {
        m_labels[k] = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        m_sizeLists[k] = std::make_unique<Poker::scl::CWidgetComboBox>(combos);
        m_weightLists[k] = std::make_unique<Poker::scl::CWidgetComboBox>(combos);
        m_colorLists[k] = std::make_unique<Poker::scl::CWidgetComboBox>(combos);
        m_previews[k] = std::make_unique<Poker::scl::CWidgetEdit>(static_cast<Poker::scl::IEditEvents*>(this), false);
        m_tabButtons[k] = std::make_unique<Poker::scl::CWidgetButton>(static_cast<Poker::scl::IButtonEvents*>(this),
                                                                      false, false);
    }
}

CChatSettingsPanel::~CChatSettingsPanel() = default;

CStringUtf8 CChatSettingsPanel::getCaptionText() const
{
    return getString("dlg.options.chat-settings.caption");
}

// Builds a text key from the English value by lowering ASCII letters and turning spaces into
// hyphens: Dark Blue with the prefix color. looks up dlg.options.chat-settings.color.dark-blue.
// When there is no such text the value itself is shown, so an untranslated entry still has a
// label.
CStringUtf8 CChatSettingsPanel::localizedItemText(const CStringUtf8& value, const CStringUtf8& prefix) const
{
    std::string suffix(value.c_str(), value.size());
    for (char& c : suffix)
    {
        if (c == ' ')
            c = '-';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    CStringUtf8 text;
    const CStringUtf8 key = CStringUtf8("dlg.options.chat-settings.") + prefix + CStringUtf8(suffix.c_str());
    return findString(key, text) ? text : value;
}

// The order of the steps matters: the previews come after the lists, because loadMessageStyle
// selects entries in the filled size and weight lists and takes its fallback colour from the
// selected colour entry. A failure in the two required switches leaves this method, whereas one in
// an optional step does not.
void CChatSettingsPanel::setupControls()
{
    COptionsDialogPage::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    const auto applySwitch = [&](int index) {
        loader.applyCheckBoxProperties(this, kChatSettingsPanelSwitches[index].id, node + kChatSettingsPanelSwitches[index].node, 0,
                                       getString(kChatSettingsPanelSwitches[index].textKey), *m_switches[index]);
    };

    // Both disable switches are required; their states come from the game options later.
    applySwitch(kPopUp);
    applySwitch(kDealerSwitch);

    optionalStep([&] {
        for (int index = 2; index < 5; ++index)
            applySwitch(index);
        std::unique_ptr<Poker::cc::CSettings> settings = openSettings();
        // Checked means the value is true, as the chat views read these keys.
        for (int index = 2; index < 5; ++index)
            m_switches[index]->setChecked(settings->getBool(kChatSettingsPanelSwitches[index].key, kChatSettingsPanelSwitches[index].defaultValue),
                                          false);
    });

    optionalStep([&] {
        for (Kind kind : kListOrder)
            loader.applyComboBoxProperties(this, kKinds[kind].sizeId,
                                           node + "/cmb-size-" + kKinds[kind].name, kComboFlags, *m_sizeLists[kind]);
        // The number goes in as item data, which is what loadMessageStyle compares and
        // applyTextSize stores; the visible text may be translated freely.
        for (const auto& size : m_sizes)
        {
            const CStringUtf8 text = localizedItemText(size.second, "size.");
            for (Kind kind : kListOrder)
                m_sizeLists[kind]->addItem(text, size.first);
        }
    });

    optionalStep([&] {
        for (Kind kind : kListOrder)
            loader.applyComboBoxProperties(this, kKinds[kind].weightId, node + "/cmb-weight-" + kKinds[kind].name,
                                           kComboFlags, *m_weightLists[kind]);
        // Here the visible text matters as well: loadMessageStyle finds the stored weight by
        // comparing it with these localized texts, so both must be built with the same prefix.
        for (const auto& weight : m_weights)
        {
            const CStringUtf8 text = localizedItemText(weight.second, "weight.");
            for (Kind kind : kListOrder)
                m_weightLists[kind]->addItem(text, weight.first);
        }
    });

    if (controlHasSkinNode("/lbl-text-custom", m_customLabel.get()))
        loader.applyStaticProperties(this, -1, node + "/lbl-text-custom", 0,
                                     getString("dlg.options.chat-settings.text-custom"), *m_customLabel);

    optionalStep([&] {
        for (Kind kind : kListOrder)
            loader.applyStaticProperties(this, -1, node + "/lbl-" + kKinds[kind].name, 0,
                                         getString(kKinds[kind].labelKey), *m_labels[kind]);
    });

    optionalStep([&] {
        for (Kind kind : kTabOrder)
            loader.applyComboBoxProperties(this, kKinds[kind].colorId, node + "/cmb-color-" + kKinds[kind].name,
                                           kComboFlags, *m_colorLists[kind]);
        for (const auto& colour : m_colors)
        {
            const Poker::scl::CImage swatch(kSwatchSide, kSwatchSide, colour.first);
            const CStringUtf8 text = localizedItemText(colour.second, "color.");
            for (Kind kind : kTabOrder)
            {
                Poker::scl::CWidgetComboBox& list = *m_colorLists[kind];
                list.addItem(text, colour.first);
                // The entry just added is the last one, hence count() - 1.
                list.setItemImage(list.count() - 1, swatch);
            }
        }
        // This has to follow the loop over the standard colours, since the custom entry is
        // recognised by being the last in its list.
        for (Kind kind : kTabOrder)
            setupSelectColorItem(kind);
    });

    optionalStep([&] {
        for (Kind kind : kListOrder)
        {
            loader.applyEditProperties(this, kKinds[kind].editId, node + "/ed-example-" + kKinds[kind].name, 0,
                                       CStringUtf8(), *m_previews[kind]);
            m_previews[kind]->setText(localizedItemText(m_sample, CStringUtf8()));
            loadMessageStyle(kind);
        }
    });

    // Without the player's tab the skin has no tabs: every kind's controls stay where it puts them.
    if (controlHasSkinNode("/btn-tab-player", m_tabButtons[kPlayer].get()))
    {
        for (Kind kind : kTabOrder)
            loader.applyButtonProperties(this, kKinds[kind].tabId, node + "/btn-tab-" + kKinds[kind].name, kTabFlags,
                                         getString(kKinds[kind].labelKey), *m_tabButtons[kind], CStringUtf8(), true);
    }
    // A skin reload keeps the group and its selection.
    if (m_tabGroup.isEmpty())
    {
        for (Kind kind : kTabOrder)
            m_tabGroup.addButtons({m_tabButtons[kind].get()});
    }
    // Only buttons that were really set up can be the first tab; a skin may define fewer than
    // five.
    std::vector<Poker::scl::CWidgetButton*> made;
    for (Kind kind : kTabOrder)
    {
        if (m_tabButtons[kind]->isValid())
            made.push_back(m_tabButtons[kind].get());
    }
    if (!made.empty() && m_tabGroup.selectedButton() == nullptr)
    {
        // The left-most tab, the top-most of equals, whatever its id.
        std::stable_sort(made.begin(), made.end(), [](Poker::scl::CWidgetButton* a, Poker::scl::CWidgetButton* b) {
            // Tabs at (10, 5) and (10, 40) share their left edge, so the one at 5 wins. The stable
            // sort keeps the tab order for buttons at the same position.
            const Poker::scl::CPosition left = a->windowRect();
            const Poker::scl::CPosition right = b->windowRect();
            return left.x != right.x ? left.x < right.x : left.y < right.y;
        });
        showTab(made.front()->controlId());
    }
}

// Appends the entry that opens the colour chooser, carrying the current colour, and then selects
// the entry showing that colour. With the eight standard colours, a stored 0xFF0000FF selects Red,
// while 0xFF123456 matches none of them and selects the appended entry at index 8. If the skin has
// no text for the entry, the list is left as it is.
void CChatSettingsPanel::setupSelectColorItem(Kind kind)
{
    CStringUtf8 text;
    if (!findString("dlg.options.chat-settings.select-color", text))
        return;
    Poker::scl::CWidgetComboBox& list = *m_colorLists[kind];
    std::unique_ptr<Poker::cc::CSettings> settings = openSettings();
    std::uint32_t fallback = settings->getUInt(kKinds[kind].colorKey, kBlack);
    const CStringUtf8 path = getSkinNodeName() + "/cmb-color-" + kKinds[kind].name;
    Poker::gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(path))
    {
        const CStringUtf8 attribute = loader.getAttribute(path, "default-color");
        if (!attribute.empty())
            fallback = Poker::utils::parseHexColor(attribute);
    }
    // A stored colour wins over the skin's default-color, which in turn wins over black. The
    // fallback is returned only when the key has no value.
    const std::uint32_t current = settings->getUInt(kKinds[kind].colorKey, fallback);
    list.addItem(text, current);
    list.setItemImage(list.count() - 1, Poker::scl::CImage(kSwatchSide, kSwatchSide, current));
    const std::int32_t standard = static_cast<std::int32_t>(m_colors.size());
    // Starts at the custom entry, whose index equals the number of standard colours; the loop
    // replaces it only on an exact match.
    std::int32_t selected = std::min(standard, list.count() - 1);
    for (std::int32_t i = 0; i < standard && i < list.count(); ++i)
    {
        // The colour is widened from an unsigned number, so 0xFF000000 is compared as 4278190080
        // and not as a negative value.
        if (list.itemData(i) == static_cast<std::int64_t>(current))
        {
            selected = i;
            break;
        }
    }
    list.setCurrentIndex(selected);
}

// Brings one kind's controls in line with the settings: it selects the stored size and weight in
// their lists and gives the preview the stored font and colour. It writes nothing to the settings,
// and skips selecting in a list that is missing or empty.
void CChatSettingsPanel::loadMessageStyle(Kind kind)
{
    Poker::scl::CWidgetEdit& edit = *m_previews[kind];
    Poker::scl::CFontDescription font = edit.font();
    std::unique_ptr<Poker::cc::CSettings> settings = openSettings();
    const CStringUtf8 weight = settings->getString(kKinds[kind].weightKey, "Normal");
    const double storedSize = settings->getDouble(kKinds[kind].sizeKey, kDefaultSize);
    // Used for the list only. A stored 12.7 selects the entry 12, and a size that is not listed
    // leaves the first entry selected; the preview takes its size from storedSize.
    const int size = truncatedSize(storedSize);

    Poker::scl::CWidgetComboBox& sizes = *m_sizeLists[kind];
    std::int32_t sizeIndex = 0;
    for (std::int32_t i = 0; i < sizes.count(); ++i)
    {
        if (sizes.itemData(i) == size)
        {
            sizeIndex = i;
            break;
        }
    }
    if (sizes.isValid() && sizes.count() > 0)
        sizes.setCurrentIndex(sizeIndex);

    Poker::scl::CWidgetComboBox& weights = *m_weightLists[kind];
    const CStringUtf8 weightText = localizedItemText(weight, "weight.");
    std::int32_t weightIndex = 0;
    for (std::int32_t i = 0; i < weights.count(); ++i)
    {
        // The settings hold a weight name and the list holds translated text, so the stored name
        // is translated the same way before comparing. An unknown name leaves the first entry
        // selected.
        if (weights.itemText(i) == weightText)
        {
            weightIndex = i;
            break;
        }
    }
    if (weights.isValid() && weights.count() > 0)
        weights.setCurrentIndex(weightIndex);

    font.setStyle(weight);
    font.setPointSize(previewPointSize(storedSize));
    Poker::scl::CWidgetComboBox& colours = *m_colorLists[kind];
    // Without a stored colour the preview follows the selected colour entry, which is how a skin's
    // default-color reaches it. Black is used when the list is missing or has no selection.
    std::uint32_t fallback = kBlack;
    if (colours.isValid() && colours.currentIndex() >= 0)
        fallback = static_cast<std::uint32_t>(colours.itemData(colours.currentIndex()));
    font.setColor(Poker::scl::colourFromWord(settings->getUInt(kKinds[kind].colorKey, fallback)));
    edit.setFont(font);
}

// Changes one property of a kind's preview and keeps the rest: the current font is read, altered
// by the callback and set back, so a new size does not lose the weight or colour. The sample text
// is emptied and set again only after the new font is in place. A preview without a skin node is
// skipped, though the caller has stored the value by then.
template <typename Change>
void CChatSettingsPanel::updatePreview(Kind kind, Change change)
{
    Poker::scl::CWidgetEdit& edit = *m_previews[kind];
    if (!edit.isValid())
        return;
    Poker::scl::CFontDescription font = edit.font();
    change(font);
    edit.setFont(font);
    edit.setText(CStringUtf8());
    edit.setText(localizedItemText(m_sample, CStringUtf8()));
}

void CChatSettingsPanel::applyTextSize(Kind kind, std::int64_t size)
{
    // The settings object is a temporary and is destroyed at the end of this statement, before the
    // preview is touched.
    openSettings()->setDouble(kKinds[kind].sizeKey, static_cast<double>(size));
    updatePreview(kind, [size](Poker::scl::CFontDescription& font) { font.setPointSize(static_cast<double>(size)); });
}

// Turns the list's number back into the stored name, so 75 is written as Bold. A number that is
// not in m_weights changes neither the settings nor the preview.
void CChatSettingsPanel::applyTextWeight(Kind kind, std::int64_t weight)
{
    const auto found = m_weights.find(static_cast<std::int32_t>(weight));
    if (found == m_weights.end())
        return;
    const CStringUtf8 name = found->second;
    openSettings()->setString(kKinds[kind].weightKey, name);
    updatePreview(kind, [&name](Poker::scl::CFontDescription& font) { font.setStyle(name); });
}

// Picks the one place a colour is written to: the game options or the kind's settings key, not
// both. Without a configuration the key is used.
void CChatSettingsPanel::storeColor(Kind kind, std::uint32_t colour)
{
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    // With the colour kept by the room, only the player's own colour goes there; the other kinds
    // are this client's looks and keep their keys.
    if (kind == kPlayer && config != nullptr && config->savePlayerChatColorOnServer())
    {
        if (IOptionsApplication* application = optionsApplication())
            application->gameOptions().setPlayerChatColor(colour);
        // Leaves even when there is no application, so the local key is not written while the room
        // is in charge of the player's colour.
        return;
    }
    openSettings()->setUInt(kKinds[kind].colorKey, colour);
}

void CChatSettingsPanel::applyColor(Kind kind, std::uint32_t colour)
{
    storeColor(kind, colour);
    updatePreview(kind,
                  [colour](Poker::scl::CFontDescription& font) { font.setColor(Poker::scl::colourFromWord(colour)); });
}

// Runs the chooser starting from the colour the custom entry holds. A confirmed colour is stored
// first, then shown in the entry's swatch and in the preview.
void CChatSettingsPanel::chooseCustomColor(Kind kind, std::int32_t index)
{
    Poker::scl::CWidgetComboBox& list = *m_colorLists[kind];
    std::uint32_t chosen = 0;
    const auto initial = static_cast<std::uint32_t>(list.itemData(index));
    // The cast gives null when the page's object is not a widget, and the chooser then gets no
    // parent. A cancelled choice returns before anything is stored or redrawn.
    if (!colorChooser().chooseColor(qobject_cast<QWidget*>(object()), initial, chosen))
        return;
    storeColor(kind, chosen);
    list.setItemImage(index, Poker::scl::CImage(kSwatchSide, kSwatchSide, chosen));
    // The entry remembers the new colour, so the next run of the chooser starts from it.
    list.setItemData(index, chosen);
    updatePreview(kind,
                  [chosen](Poker::scl::CFontDescription& font) { font.setColor(Poker::scl::colourFromWord(chosen)); });
}

// The last entry stands for a colour of the player's own. With eight standard colours, indexes 0
// to 7 are applied directly and index 8 opens the chooser.
void CChatSettingsPanel::onColorSelected(Kind kind, std::int32_t index)
{
    Poker::scl::CWidgetComboBox& list = *m_colorLists[kind];
    if (index == list.count() - 1)
        chooseCustomColor(kind, index);
    else
        applyColor(kind, static_cast<std::uint32_t>(list.itemData(index)));
}

// Receives the changes of all fifteen lists and acts on a selection the moment it is made. A
// negative index means that nothing is selected, so there is no item data to read.
void CChatSettingsPanel::onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index)
{
    if (comboBox == nullptr || index < 0)
        return;
    zad::base::callGuarded("CChatSettingsPanel::onSelChange", [this, comboBox, index] {
        const std::int32_t id = comboBox->comboWindow()->controlId();
        // At most one branch runs, because no id occurs twice in kKinds: 11013, for example, is
        // the weight list of the admin kind.
        for (int k = 0; k < kKindCount; ++k)
        {
            const auto kind = static_cast<Kind>(k);
            if (id == kKinds[k].sizeId)
                applyTextSize(kind, comboBox->itemData(index));
            else if (id == kKinds[k].weightId)
                applyTextWeight(kind, comboBox->itemData(index));
            else if (id == kKinds[k].colorId)
                onColorSelected(kind, index);
        }
    });
}

void CChatSettingsPanel::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr)
        return;
    zad::base::callGuarded("CChatSettingsPanel::onClick", [this, button] {
        const std::int32_t id = button->buttonWindow()->controlId();
        // The range test relies on the tab ids being consecutive, 11001 to 11005. A tab id outside
        // that run would be ignored here.
        if (id >= kPlayerTabId && id < kPlayerTabId + kKindCount)
            showTab(id);
    });
}

// Selects the tab button and leaves only that kind's size, weight, colour and preview controls
// visible; 11003, for example, shows those of the action kind. The switches and labels are not
// touched. An id that belongs to no kind would hide all four groups of controls.
void CChatSettingsPanel::showTab(std::int32_t id)
{
    m_tabGroup.selectById(id);
    for (Kind kind : kTabOrder)
    {
        const bool show = kKinds[kind].tabId == id;
        for (Poker::scl::IWindow* window :
             {static_cast<Poker::scl::IWindow*>(m_sizeLists[kind].get()),
              static_cast<Poker::scl::IWindow*>(m_weightLists[kind].get()),
              static_cast<Poker::scl::IWindow*>(m_colorLists[kind].get()),
              static_cast<Poker::scl::IWindow*>(m_previews[kind].get())})
        {
            // A control the skin did not define has no window to show or hide.
            if (window->isValid())
                window->showWindow(show);
        }
    }
}

// Fills the two switches whose states setupControls leaves open, reading them from the game
// options. The colour lists are enabled or disabled last, through updateCaption.
void CChatSettingsPanel::initDialog()
{
    COptionsDialogPage::initDialog();
    // The base class may leave the page without a window, and then there is nothing to fill.
    if (!isValid())
        return;
    try
    {
        if (IOptionsApplication* application = optionsApplication())
        {
            const Poker::cc::CPersistentGameOptions& options = application->gameOptions();
            if (m_switches[kPopUp]->isValid())
                m_switches[kPopUp]->setChecked(options.getDisablePopUpChatMessages(), false);
            if (m_switches[kDealerSwitch]->isValid())
                m_switches[kDealerSwitch]->setChecked(options.getDisableDealerChatMessages(), false);
        }
    }
    catch (const std::exception& error)
    {
        // The error is shown to the player and the caption update is skipped.
        showExceptionBox(error, false);
        return;
    }
    updateCaption();
}

// Colours may be changed only by a logged-in player whose level grants the permission bit. The
// checks run from left to right, so the level information is read only when there is a model and a
// login.
bool CChatSettingsPanel::colorsAllowed()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    return model != nullptr && model->loginState().isLoggedIn() &&
           (model->getPlayerLevelInfo().m_permissionFlags & Poker::CPlayerLevelInfo::kAllowChangeChatColor) != 0;
}

// Works out the colour permission again each time the caption is refreshed, so a changed login or
// level takes effect at the next refresh. The size and weight lists are not restricted.
void CChatSettingsPanel::updateCaption()
{
    COptionsDialogPage::updateCaption();
    const bool allowed = colorsAllowed();
    for (const auto& list : m_colorLists)
    {
        if (list->isValid())
            list->setEnabled(allowed);
    }
}

// Stores the switches only, since sizes, weights and colours were written when they were selected.
// It returns false after showing the error; values set before the failure are not taken back.
bool CChatSettingsPanel::applyOptions()
{
    try
    {
        std::unique_ptr<Poker::cc::CSettings> settings = openSettings();
        // Switches without a skin node are skipped, so their stored values survive. The pop-up and
        // dealer switches are written here under their keys and again below to the game options,
        // which initDialog reads.
        for (int index : kStoreOrder)
        {
            if (m_switches[index]->isValid())
                settings->setBool(kChatSettingsPanelSwitches[index].key, m_switches[index]->isChecked());
        }
        if (IOptionsApplication* application = optionsApplication())
        {
            Poker::cc::CPersistentGameOptions& options = application->gameOptions();
            if (m_switches[kPopUp]->isValid())
                options.setDisablePopUpChatMessages(m_switches[kPopUp]->isChecked());
            if (m_switches[kDealerSwitch]->isValid())
                options.setDisableDealerChatMessages(m_switches[kDealerSwitch]->isChecked());
        }
        settings.reset();
        return true;
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return false;
    }
}

}  // namespace Poker::forms

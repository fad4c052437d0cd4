/*
 * Builds a row of preset buttons from consecutive skin nodes and keeps their enabled states,
 * captions and tags in step with the stake source. Buttons are made or reused first, kinds are
 * assigned to the leading ones next, and each update then turns a button's kind into an amount
 * through presetAmount before the caption is written. Kind changes are lazy: marking them dirty
 * does nothing until the next update. The windows are reached by casting a preset button to the
 * general button interface.
 */
#include "table/panels/stake/change_cash_buttons_group.h"

#include <array>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

#include "app/bet_presets.h"
#include "base/str_format.h"
#include "gui/change_cash_button.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "scl/button.h"
#include "scl/window.h"
#include "table/panels/stake/stake_source.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Flags of the preset buttons' skin set-up, as the table's other buttons.
constexpr std::uint32_t kChangeCashButtonsGroupButtonFlags = 10;

// Casts across from one interface of the object to another, so null comes back for a null argument
// and for an object that is not an IButton. createButtons keeps just the buttons for which this
// succeeds, which is why update and updateCaption use the result without a test.
Poker::scl::IButton* asButton(Poker::gui::IChangeCashButton* button)
{
    return dynamic_cast<Poker::scl::IButton*>(button);
}

CStringUtf8 multipleText(double multiple)
{
    std::ostringstream out;
    // The classic locale keeps "." as the decimal mark and adds no grouping, whatever the global
    // locale is. The default float format drops trailing zeros: 2.5 gives "2.5" and 3.0 gives "3".
    out.imbue(std::locale::classic());
    out << std::setprecision(13) << multiple;
    return CStringUtf8(out.str().c_str());
}

}  // namespace

CChangeCashButtonsGroup::CChangeCashButtonsGroup(Poker::scl::IWindow* host, std::int32_t windowKind,
                                                 const Poker::gui::CSkinLS* strings, Poker::scl::IButtonEvents* events,
                                                 const IStakeSource* source)
    : m_host(host), m_windowKind(windowKind), m_strings(strings), m_events(events), m_source(source)
{
}

CChangeCashButtonsGroup::~CChangeCashButtonsGroup() = default;

// The pointer is borrowed from the row and dies when createButtons shrinks it.
Poker::gui::IChangeCashButton* CChangeCashButtonsGroup::button(std::size_t index) const
{
    return index < m_buttons.size() ? m_buttons[index].get() : nullptr;
}

Poker::scl::IWindow* CChangeCashButtonsGroup::buttonWindow(std::size_t index) const
{
    Poker::scl::IButton* b = asButton(button(index));
    return b != nullptr ? b->buttonWindow() : nullptr;
}

// May run again for another skin: existing buttons are kept and get the new node's properties, and
// missing ones are created. Kinds are not assigned here; loadKinds does that.
void CChangeCashButtonsGroup::createButtons(Poker::gui::CResLoader& loader, const CStringUtf8& nodePath)
{
    std::size_t bound = 0;
    // A skin's node list is finite; the count is bounded by the id range the buttons may take.
    for (std::size_t i = 0; i < 1000; ++i)
    {
        // Node names count from 1 and indexes from 0, so i = 0 looks for "/btn_change_cash_1". The
        // first missing number ends the row, even if higher ones exist.
        const CStringUtf8 node = nodePath + zad::base::strFormat(CStringUtf8("/btn_change_cash_%1"),
                                                                 static_cast<unsigned>(i + 1));
        if (!loader.hasNode(node))
            break;
        if (i >= m_buttons.size())
        {
            std::unique_ptr<Poker::gui::IChangeCashButton> made(
                Poker::gui::IChangeCashButton::createInstance(m_windowKind, m_events));
            if (made == nullptr)
                break;
            m_buttons.push_back(std::move(made));
        }
        Poker::scl::IButton* b = asButton(m_buttons[i].get());
        if (b == nullptr)
            break;
        // Control ids follow the index: the third button gets 12501 + 2 = 12503.
        loader.applyButtonProperties(m_host, kFirstId + static_cast<std::int32_t>(i), node, kChangeCashButtonsGroupButtonFlags, CStringUtf8(),
                                     *b, CStringUtf8(), true);
        // Counted last, so a button that failed an earlier step is not included and the resize
        // below removes it, together with leftovers of a longer row.
        bound = i + 1;
    }
    m_buttons.resize(bound);
}

void CChangeCashButtonsGroup::loadKinds()
{
    // The braces set the pointers to null, so a row of two buttons passes two pointers followed by
    // nulls.
    std::array<Poker::gui::IChangeCashButton*, Poker::gui::CBetPresets::kButtonCount> first{};
    for (std::size_t i = 0; i < first.size() && i < m_buttons.size(); ++i)
        first[i] = m_buttons[i].get();
    m_kindsDirty = false;
    if (m_source != nullptr)
        Poker::gui::setUpChangeCashButtons(first, m_source->betPresets());
}

void CChangeCashButtonsGroup::update()
{
    if (m_source == nullptr)
        return;
    // Kinds must be current before the loop, since each amount depends on its button's kind.
    if (m_kindsDirty)
        loadKinds();
    // Limits, phase and big blind are read once, so the whole row is judged on the same state.
    const CStakeLimits limits = m_source->stakeLimits();
    const bool postFlop = m_source->isPostFlop();
    const std::int64_t bigBlind = m_source->stakeBigBlind();
    for (const auto& owned : m_buttons)
    {
        Poker::gui::IChangeCashButton& button = *owned;
        // The phase is switched before currentType is read, so that the kind goes with the same
        // postFlop value in presetAmount.
        if (postFlop)
            button.switchToPostFlop();
        else
            button.switchToPreFlop();
        const CPresetAmount amount = presetAmount(button.currentType(), postFlop, limits, bigBlind, button.bigBlinds(),
                                                  static_cast<std::uint32_t>(button.percent()));
        // A skipped button keeps its last enabled state, caption and tag.
        if (!amount.known)
            continue;
        if (Poker::scl::IWindow* window = asButton(&button)->buttonWindow())
            window->setEnabled(amount.enabled);
        updateCaption(button, amount.amount);
    }
}

// Needs a source, which update has checked before it calls this.
void CChangeCashButtonsGroup::updateCaption(Poker::gui::IChangeCashButton& button, std::int64_t amount)
{
    Poker::scl::IWindow* window = asButton(&button)->buttonWindow();
    if (window == nullptr)
        return;
    const CStringUtf8 money = m_source->formatPresetAmount(amount);
    // Without skin strings the key itself becomes the text.
    const auto text = [&](const char* key) {
        return m_strings != nullptr ? m_strings->getString(CStringUtf8(key)) : CStringUtf8(key);
    };
    // The order of the arguments is a contract with the skin strings: the multiple or percentage
    // comes first, the money second. The views point into strings that outlive the substitution.
    const auto withTwo = [&](const char* key, const CStringUtf8& first) {
        const std::string_view args[] = {std::string_view(first.c_str(), first.size()),
                                         std::string_view(money.c_str(), money.size())};
        return zad::base::substituteArgs(text(key), args, 2);
    };
    const auto withOne = [&](const char* key) {
        const std::string_view args[] = {std::string_view(money.c_str(), money.size())};
        return zad::base::substituteArgs(text(key), args, 1);
    };
    CStringUtf8 caption;
    switch (button.currentType())
    {
    case 1: caption = withOne("dlg.table.btn-change-cash-min"); break;
    case 2: caption = withOne("dlg.table.btn-change-cash-bank"); break;
    case 3: caption = withOne("dlg.table.btn-change-cash-allin"); break;
    case 4:
        caption = withTwo(m_source->isAnteGame() ? "dlg.table.btn-change-cash-ante" : "dlg.table.btn-change-cash-bb",
                          multipleText(button.bigBlinds()));
        break;
    case 5: caption = withOne("dlg.table.btn-change-cash-13"); break;
    case 6: caption = withOne("dlg.table.btn-change-cash-12"); break;
    case 7: caption = withOne("dlg.table.btn-change-cash-23"); break;
    case 8: caption = withOne("dlg.table.btn-change-cash-34"); break;
    case 9:
        caption = withTwo("dlg.table.btn-change-cash-percent",
                          zad::base::strFormat(CStringUtf8("%1"), static_cast<unsigned>(button.percent())));
        break;
    default: break;
    }
    window->setText(caption);
    // The tag carries the raw amount as digits beside the formatted caption, for example "500". A
    // kind without a caption clears it.
    window->setTag(caption.empty() ? CStringUtf8() : CStringUtf8(std::to_string(amount).c_str()));
}

void CChangeCashButtonsGroup::setVisible(bool show)
{
    m_visible = show;
    // A button of kind 0 stays hidden even when the row is shown.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (Poker::scl::IWindow* window = buttonWindow(i))
            window->setVisible(show && m_buttons[i]->currentType() != 0);
}

// Hides the windows whatever their kinds and, unlike setVisible(false), leaves m_visible as it
// was.
void CChangeCashButtonsGroup::hideAll()
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (Poker::scl::IWindow* window = buttonWindow(i))
            window->setVisible(false);
}

}  // namespace Poker::forms

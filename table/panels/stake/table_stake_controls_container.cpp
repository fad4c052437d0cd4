/*
 * Keeps an amount edit, a slider, plus and minus buttons and presets in agreement, with the edit's
 * text as the reference value. Slider moves go through onValueChanged into the edit, while typing
 * and presets go the other way through syncSliderToAmount, which leaves the edit alone. The edit
 * holds bet-to totals and the slider works on additions, so the seat's bet is added or taken off
 * at each crossing. Two flags separate the player's typing from text written here. setupControls
 * must run before labels and presets can be updated.
 */
#include "table/panels/stake/table_stake_controls_container.h"

#include <cstdlib>
#include <limits>

#include <QString>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/change_cash_button.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/money_format.h"
#include "scl/number_text.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/panels/stake/change_cash_buttons_group.h"
#include "table/panels/stake/stake_math.h"
#include "table/panels/stake/stake_source.h"
#include "utils/skinned/edit_control_currency_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kControlsContainerButtonFlags = 10;

// Narrows by clamping, so a value outside 32 bits becomes the nearest end and does not wrap.
std::int32_t clampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

CTableStakeControlsContainer::CTableStakeControlsContainer(bool inPanel, std::int32_t windowKind,
                                                           const IStakeSource* source,
                                                           const CStakeControlsOptions& options,
                                                           Poker::scl::IEditEvents* ownerEditEvents,
                                                           Poker::scl::ITrackBarEvents* ownerSliderEvents)
    : m_inPanel(inPanel),
      m_windowKind(windowKind),
      m_source(source),
      m_options(options),
      m_ownerEditEvents(ownerEditEvents),
      m_ownerSliderEvents(ownerSliderEvents)
{
    // The controls exist from construction on; setupControls later gives them their ids and skin
    // properties.
    m_cashLabel.reset(Poker::scl::IStatic::createInstance(windowKind, nullptr));
    m_cashEdit.reset(Poker::scl::IEdit::createInstance(windowKind, this, false));
    m_slider.reset(Poker::scl::ITrackBar::createInstance(windowKind, this));
    m_btnPlus.reset(Poker::scl::IButton::createInstance(windowKind, this, false, false));
    m_btnMinus.reset(Poker::scl::IButton::createInstance(windowKind, this, false, false));
    // While the player types, the amount waits in the placeholder.
    if (m_cashEdit != nullptr)
        m_cashEdit->valueHint = true;
}

CTableStakeControlsContainer::~CTableStakeControlsContainer()
{
    m_presets.reset();
    m_btnMinus.reset();
    m_btnPlus.reset();
    m_slider.reset();
    // Reset here while m_formatter still exists, because setupControls gave the edit a plain
    // pointer to the formatter.
    m_cashEdit.reset();
    m_cashLabel.reset();
}

// Folds three cases into null: no slider, a slider that is no window, and a window that is not
// valid. Callers then test one pointer; editWindow follows the same rule.
Poker::scl::IWindow* CTableStakeControlsContainer::sliderWindow() const
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(m_slider.get());
    return window != nullptr && window->isValid() ? window : nullptr;
}

Poker::scl::IWindow* CTableStakeControlsContainer::editWindow() const
{
    Poker::scl::IWindow* window = m_cashEdit != nullptr ? m_cashEdit->editWindow() : nullptr;
    return window != nullptr && window->isValid() ? window : nullptr;
}

bool CTableStakeControlsContainer::sliderUsable() const
{
    Poker::scl::IWindow* window = sliderWindow();
    return window != nullptr && !window->isHidden();
}

// Read from the source at each call, so it follows the game state and must not be taken as fixed
// between events.
std::int64_t CTableStakeControlsContainer::seatBet() const
{
    return m_source != nullptr ? m_source->stakeLimits().bet : 0;
}

// May run again for another skin: the controls and the preset group are kept and given the new
// properties.
void CTableStakeControlsContainer::setupControls(Poker::gui::CResLoader& loader, const CStringUtf8& node,
                                                 Poker::scl::IWindow* form, const Poker::gui::CSkinLS& strings)
{
    // Kept as a plain pointer, so the strings must outlive their use here. It is set before
    // updateCashLabel, which does nothing without it.
    m_strings = &strings;
    if (m_cashLabel != nullptr)
        loader.applyStaticProperties(form, kCashLabelId, node + "/cashlabel", 0, CStringUtf8(), *m_cashLabel);
    if (m_cashEdit != nullptr)
    {
        loader.applyEditProperties(form, kCashEditId, node + "/cash_edit", 0, CStringUtf8(), *m_cashEdit);
        m_cashEdit->setMaxLength(kMaxTextLength);
        const CStringUtf8 language = ::getLanguageCode();
        // The edit takes decimals in big blinds, whole numbers at tournaments or without a source,
        // and currency amounts at cash tables. amount() must split the cases the same way to read
        // the text back.
        if (m_source != nullptr && m_source->amountsInBigBlinds())
        {
            m_cashEdit->setDoubleValidator(true, language, 1);
        }
        else if (m_source == nullptr || m_source->isTournament())
        {
            m_cashEdit->setIntValidator(true, language, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max());
        }
        else
        {
            // The field keeps the old formatter until it has the new one.
            auto formatter = std::make_unique<Poker::utils::CEditControlCurrencyFormatter>(
                m_cashEdit.get(), m_source->dataModel(), m_source->tableCurrency());
            m_cashEdit->setDigitsValidator(true, language, formatter.get(),
                                         formatter->displayCurrency().precShow());
            m_formatter = std::move(formatter);
        }
    }
    updateCashLabel();
    if (m_slider != nullptr)
    {
        loader.applyTrackBarProperties(form, kSliderId, node + "/cashslider", 0, *m_slider);
        // Starts hidden, which outside a panel is also the condition for prepareSlider to set the
        // range.
        if (Poker::scl::IWindow* window = sliderWindow())
            window->setVisible(false);
    }
    if (m_options.useChangeCashButtons)
    {
        // The group is built once and keeps the form and strings of that first call; later calls
        // just reload its buttons.
        if (m_presets == nullptr)
            m_presets = std::make_unique<CChangeCashButtonsGroup>(form, m_windowKind, &strings, this, m_source);
        m_presets->createButtons(loader, node);
    }
    // Cleared first, so a skin without the plus node leaves the pair unbound and both showControls
    // and onClick pass over it.
    m_plusBound = false;
    if (loader.hasNode(node + "/btn_change_cash_plus") && m_btnPlus != nullptr && m_btnMinus != nullptr)
    {
        loader.applyButtonProperties(form, kPlusId, node + "/btn_change_cash_plus", kControlsContainerButtonFlags,
                                     strings.getString("dlg.table.btn-change-cash-plus"), *m_btnPlus, CStringUtf8(),
                                     true);
        m_btnPlus->setAutoRepeat(true);
        loader.applyButtonProperties(form, kMinusId, node + "/btn_change_cash_minus", kControlsContainerButtonFlags,
                                     strings.getString("dlg.table.btn-change-cash-minus"), *m_btnMinus, CStringUtf8(),
                                     true);
        m_btnMinus->setAutoRepeat(true);
        m_plusBound = m_btnPlus->buttonWindow() != nullptr && m_btnPlus->buttonWindow()->isValid();
    }
}

void CTableStakeControlsContainer::updateCashLabel()
{
    if (m_cashLabel == nullptr || m_cashLabel->staticWindow() == nullptr || m_strings == nullptr)
        return;
    CStringUtf8 label;
    if (m_source != nullptr && m_source->amountsInBigBlinds())
    {
        label = m_strings->getString("dlg.table.cashlabel-bb");
    }
    else
    {
        // What remains of the format without its placeholders names the currency: "$%1" gives "$"
        // and "%1 EUR" gives "EUR" after trimming. If nothing remains, the general label is used.
        std::string format = m_source != nullptr ? std::string(m_source->moneyFormat().c_str()) : "%1";
        // %1 up to %10, each at its first place, until one is missing.
        for (int n = 1; n <= 10; ++n)
        {
            const std::string placeholder = "%" + std::to_string(n);
            const std::size_t at = format.find(placeholder);
            if (at == std::string::npos)
                break;
            format.erase(at, placeholder.size());
        }
        const std::size_t first = format.find_first_not_of(" \t\r\n");
        const std::size_t last = format.find_last_not_of(" \t\r\n");
        // A format of blanks alone has no first character to cut from, so it is caught before
        // substr.
        format = first == std::string::npos ? std::string() : format.substr(first, last - first + 1);
        label = format.empty() ? m_strings->getString("dlg.table.cashlabel") : CStringUtf8(format.c_str());
    }
    m_cashLabel->staticWindow()->setText(label);
}

// Reads the edit as a bet-to total in minor units, the seat's bet included. A missing window or
// source gives 0, which callers can't tell from a typed 0.
std::int64_t CTableStakeControlsContainer::amount() const
{
    Poker::scl::IWindow* window = editWindow();
    if (window == nullptr || m_source == nullptr)
        return 0;
    CStringUtf8 text;
    window->getText(text);
    // setAmount leaves the text of a focused edit empty and puts the amount in the placeholder, so
    // without this an amount just set would read as 0.
    if (text.empty() && m_cashEdit->valueHint && window->hasFocus())
        text = m_cashEdit->placeholderText();
    double value = 0.0;
    const bool cash = !m_source->amountsInBigBlinds() && !m_source->isTournament();
    // The mode is tested as well as the pointer, since a formatter from an earlier set-up may
    // remain after the table's mode has changed.
    if (cash && m_formatter != nullptr)
    {
        // A text that is no number, or no amount, reads as nothing (parse leaves 0).
        m_formatter->parse(text, value, nullptr);
    }
    else
    {
        try
        {
            value = Poker::scl::strToFloat(std::string(text.c_str(), text.size()));
        }
        catch (const zad::base::EException&)
        {
            value = 0.0;  // a text that is no number reads as nothing
        }
    }
    // Big blinds go straight to table money: 2.5 at a big blind of 200 is 500. Other values pass
    // through the display currency conversion first.
    if (m_source->amountsInBigBlinds())
        return bigBlindsToAmount(value, m_source->stakeBigBlind());
    return roundToInt64(m_source->displayToTableMoney(value));
}

// Writes amount plus extra as the total, so a caller holding an addition passes the seat's bet as
// extra: 300 and 200 write 500. A caller that already has a total passes 0.
void CTableStakeControlsContainer::setAmount(std::int64_t amount, std::int64_t extra)
{
    Poker::scl::IWindow* window = editWindow();
    if (window == nullptr || m_source == nullptr)
        return;
    const CStringUtf8 text = m_source->editAmountText(saturatingAdd(amount, extra));
    // The amount written replaces what the player typed.
    m_userEdited = false;
    // The old value is restored at the end in place of false, so a write nested in another does
    // not clear the outer one's mark. The mark keeps onChange from taking this text for typing.
    const bool writing = m_writing;
    m_writing = true;
    if (m_cashEdit->valueHint && window->hasFocus())
    {
        // Set before the text is cleared, so a change event raised by the clearing reads the new
        // amount through amount().
        m_cashEdit->setPlaceholderText(text);
        window->setText(CStringUtf8());
    }
    else
    {
        window->setText(text);
    }
    m_writing = writing;
}

std::int64_t CTableStakeControlsContainer::sliderStep() const
{
    return m_source != nullptr ? Poker::forms::sliderStep(m_source->sliderStepSource(), false) : 0;
}

std::int64_t CTableStakeControlsContainer::sliderPositionToAmount(std::int32_t position) const
{
    if (m_source == nullptr)
        return 0;
    return Poker::forms::sliderPositionToAmount(m_source->stakeLimits(), sliderStep(), position);
}

// Resets the slider to its first position just while the controls are hidden, so a slider in use
// is not pulled back. Preset buttons are refreshed either way.
void CTableStakeControlsContainer::prepareSlider(std::int64_t minimum)
{
    // Inside a panel the panel's flag decides; elsewhere the slider's own window does, and a
    // missing window counts as hidden.
    const bool hidden = m_inPanel ? !m_panelShown : !sliderUsable();
    if (hidden && m_slider != nullptr && m_source != nullptr)
    {
        const std::int64_t step = Poker::forms::sliderStep(m_source->sliderStepSource(), true);
        // A maximum of 1000, a minimum of 200 and a step of 100 give positions 1 to 9.
        const std::int32_t count = sliderPositionCount(m_source->stakeLimits().maxRaiseFunds, minimum, step);
        m_slider->setMinimum(1);
        m_slider->setMaximum(count);
        m_slider->setSingleStep(1);
        m_slider->setPageStep(1);
        m_slider->setValue(1);
    }
    if (m_options.useChangeCashButtons && m_presets != nullptr)
        m_presets->update();
}

// Moves the slider to the position at or below the amount in the edit and writes the bet caption.
// The edit's text stays, so a typed amount between two positions is not rounded.
void CTableStakeControlsContainer::syncSliderToAmount()
{
    if (m_slider == nullptr || m_source == nullptr)
        return;
    // The edit holds a total: 500 with a seat bet of 200 is an addition of 300.
    const std::int64_t add = saturatingSub(amount(), seatBet());
    const std::int32_t minimum = m_slider->minimum();
    const std::int32_t maximum = m_slider->maximum();
    // The ends are converted with the caps of money and maximum applied, so the position is scaled
    // over the amounts the slider can really give.
    const std::int64_t lo = sliderPositionToAmount(minimum);
    const std::int64_t hi = sliderPositionToAmount(maximum);
    m_slider->setValue(sliderPositionForAddition(add, lo, hi, minimum, maximum));
    // An addition below the first position is captioned as that position's amount; onChange then
    // replaces this with what was typed.
    writeBetCaption(saturatingAdd(add < lo ? lo : add, seatBet()));
}

void CTableStakeControlsContainer::setPotFraction(double fraction)
{
    if (m_source == nullptr)
        return;
    // The total already includes the seat's bet, hence the extra of 0. It must be written before
    // the sync, which reads the edit.
    setAmount(potFractionTotal(m_source->stakeLimits(), fraction), 0);
    syncSliderToAmount();
}

void CTableStakeControlsContainer::moveSliderBy(std::int32_t delta)
{
    if (!sliderUsable() || delta == 0)
        return;
    const std::int32_t value = m_slider->value();
    // Summed in 64 bits, then held to the slider's ends: position 9 plus 5 with a maximum of 10
    // gives 10.
    const std::int64_t target = static_cast<std::int64_t>(value) + delta;
    const std::int32_t next = clampToInt32(
        target > m_slider->maximum() ? m_slider->maximum() : (target < m_slider->minimum() ? m_slider->minimum() : target));
    // At an end nothing moves, so the edit is not rewritten and the owner gets no event.
    if (next == value)
        return;
    m_slider->setValue(next);
    // The handler is called directly so that the edit, the caption and the owner follow the new
    // position.
    onValueChanged(m_slider.get(), next);
}

void CTableStakeControlsContainer::stepSliderDown(std::int32_t n)
{
    // The sign of n is ignored, so 3 and -3 both go down three; stepSliderUp instead drops values
    // of 0 or less. The 64-bit absolute value also holds for the lowest 32-bit number.
    const std::int64_t d = std::llabs(static_cast<std::int64_t>(n));
    moveSliderBy(clampToInt32(-d));
}

void CTableStakeControlsContainer::stepSliderUp(std::int32_t n)
{
    if (n > 0)
        moveSliderBy(n);
}

void CTableStakeControlsContainer::hideControls()
{
    showControls(false);
    // Needed besides showControls(false), which leaves presets placed on the table untouched.
    if (m_options.useChangeCashButtons && m_presets != nullptr)
        m_presets->hideAll();
}

void CTableStakeControlsContainer::showControls(bool show)
{
    if (Poker::scl::IWindow* window = sliderWindow())
        window->setVisible(show);
    if (m_cashLabel != nullptr && m_cashLabel->staticWindow() != nullptr && m_cashLabel->staticWindow()->isValid())
        m_cashLabel->staticWindow()->setVisible(show);
    if (Poker::scl::IWindow* window = editWindow())
        window->setVisible(show);
    // A bound pair implies that both buttons were created, so neither pointer is tested here.
    if (m_plusBound)
    {
        m_btnPlus->buttonWindow()->setVisible(show);
        m_btnMinus->buttonWindow()->setVisible(show);
    }
    // Presets that live on the table are the table window's to show.
    if (m_options.useChangeCashButtons && !m_options.useChangeCashButtonsOnTable && m_presets != nullptr)
        m_presets->setVisible(show && m_options.showSliderButtons);
}

bool CTableStakeControlsContainer::isShown() const
{
    if (m_inPanel)
        return m_panelShown;
    Poker::scl::IWindow* window = editWindow();
    return window != nullptr && !window->isHidden();
}

// Does nothing while the edit has the focus, even when the slider is asked for, so typing is not
// interrupted.
void CTableStakeControlsContainer::focusInput(bool toEdit)
{
    Poker::scl::IWindow* edit = editWindow();
    if (!isShown() || edit == nullptr || edit->hasFocus())
        return;
    if (toEdit)
        edit->setFocus();
    else if (Poker::scl::IWindow* slider = sliderWindow())
        slider->setFocus();
}

// Stores the total and the position but not the slider's range, which sliderRange and
// setSliderRange carry separately.
void CTableStakeControlsContainer::saveState()
{
    if (m_source != nullptr)
    {
        m_savedGameId = m_source->gameId();
        m_savedRound = m_source->roundNumber();
    }
    m_savedAmount = amount();
    m_savedSliderPos = m_slider != nullptr ? m_slider->value() : 0;
}

// Writes back without comparing the saved game id and round with the current ones. The saved
// amount is a total, hence the extra of 0.
void CTableStakeControlsContainer::restoreState()
{
    setAmount(m_savedAmount, 0);
    if (m_slider != nullptr)
        m_slider->setValue(m_savedSliderPos);
}

void CTableStakeControlsContainer::clearSavedState()
{
    m_savedGameId = 0;
    m_savedRound = 0;
    m_savedAmount = 0;
    m_savedSliderPos = 0;
}

void CTableStakeControlsContainer::moveCursorToEnd()
{
    Poker::scl::IWindow* window = editWindow();
    if (window == nullptr)
        return;
    // The cursor after the last character: a position past the text is refused (and logged).
    CStringUtf8 text;
    window->getText(text);
    // Measured in UTF-16 units, as the cursor counts, and not in UTF-8 bytes: "5 €" has five bytes
    // but a length of 3.
    const int length = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).size();
    m_cashEdit->setSelection(length, 0);
}

// Unlike setAmount, this sets neither flag, so a change event raised while the edit has the focus
// counts as the player's typing.
void CTableStakeControlsContainer::setEditText(const CStringUtf8& text)
{
    if (Poker::scl::IWindow* window = editWindow())
        window->setText(text);
}

std::pair<std::int32_t, std::int32_t> CTableStakeControlsContainer::sliderRange() const
{
    if (m_slider == nullptr)
        return {0, 0};
    return {m_slider->minimum(), m_slider->maximum()};
}

void CTableStakeControlsContainer::setSliderRange(const std::pair<std::int32_t, std::int32_t>& range)
{
    if (m_slider == nullptr)
        return;
    m_slider->setMinimum(range.first);
    m_slider->setMaximum(range.second);
}

void CTableStakeControlsContainer::markPresetsDirty()
{
    if (m_presets != nullptr)
        m_presets->markKindsDirty();
}

void CTableStakeControlsContainer::loadPresetKinds()
{
    if (m_options.useChangeCashButtons && m_presets != nullptr)
        m_presets->loadKinds();
}

// Builds the text from the button's tag, which holds the fixed part, and never from the current
// caption, so amounts do not pile up. A tag of "Raise\n" with "$5" gives "Raise\n$5\n".
CStringUtf8 CTableStakeControlsContainer::betCaption(std::int64_t total) const
{
    if (m_betButton == nullptr || m_betButton->buttonWindow() == nullptr || m_source == nullptr)
        return CStringUtf8();
    std::string caption(m_betButton->buttonWindow()->tag().c_str());
    const CStringUtf8 money = m_source->captionAmountText(total);
    caption.append(money.c_str(), money.size());
    if (!caption.empty() && caption.back() != '\n')
        caption.push_back('\n');
    return CStringUtf8(caption.c_str());
}

void CTableStakeControlsContainer::writeBetCaption(std::int64_t total)
{
    if (m_betButton != nullptr && m_betButton->buttonWindow() != nullptr)
        m_betButton->buttonWindow()->setText(betCaption(total));
}

void CTableStakeControlsContainer::onChange(Poker::scl::IEdit* edit)
{
    if (edit != m_cashEdit.get())
        return;
    // The player types only into the focused edit.
    Poker::scl::IWindow* window = editWindow();
    // Both tests are needed: text written by setAmount is marked by m_writing, and text set
    // without the focus does not come from the keyboard.
    if (!m_writing && window != nullptr && window->hasFocus())
        m_userEdited = true;
    // Runs before the caption is written below, because it writes one of its own that is raised to
    // the slider's first position.
    syncSliderToAmount();
    // What was typed, also below the slider's first position.
    writeBetCaption(amount());
    // The owner is told last, so it finds the slider and the caption already updated.
    if (m_ownerEditEvents != nullptr)
        m_ownerEditEvents->onChange(edit);
}

void CTableStakeControlsContainer::onSetFocus(Poker::scl::IEdit* edit)
{
    Poker::scl::IWindow* window = editWindow();
    if (edit != m_cashEdit.get() || window == nullptr)
        return;
    CStringUtf8 text;
    window->getText(text);
    const CStringUtf8 typed = m_cashEdit->placeholderText();
    // Typing is brought back just when there is some, it sits in the hint and the text is empty.
    // Otherwise the text is selected, so the next key replaces it.
    if (!m_userEdited || !m_cashEdit->valueHint || !text.empty() || typed.empty())
    {
        m_cashEdit->selectAll();
        return;
    }
    // Focusing moved the player's typing into the hint: it comes back as the text, to go on with.
    const bool writing = m_writing;
    m_writing = true;
    window->setText(typed);
    m_writing = writing;
    moveCursorToEnd();
}

void CTableStakeControlsContainer::onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value)
{
    if (trackBar != m_slider.get())
        return;
    // The position gives an addition: with base 100 and step 50, position 3 is 200, and with a
    // seat bet of 200 the edit and the caption show 400.
    const std::int64_t add = sliderPositionToAmount(value);
    setAmount(add, seatBet());
    writeBetCaption(saturatingAdd(add, seatBet()));
    if (m_ownerSliderEvents != nullptr)
        m_ownerSliderEvents->onValueChanged(trackBar, value);
}

void CTableStakeControlsContainer::onSliderReleased(Poker::scl::ITrackBar* trackBar)
{
    if (m_ownerSliderEvents != nullptr)
        m_ownerSliderEvents->onSliderReleased(trackBar);
}

// Serves the plus and minus pair and the presets, which share this receiver. The amount is worked
// out again from the current limits, not taken from the button's caption or tag.
void CTableStakeControlsContainer::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr || m_source == nullptr)
        return;
    if (button == m_btnPlus.get() || button == m_btnMinus.get())
    {
        if (!m_plusBound)
            return;
        moveSliderBy(button == m_btnPlus.get() ? 1 : -1);
        return;
    }
    if (!m_options.useChangeCashButtons)
        return;
    // Tells presets from other buttons by their interface; a button without it is ignored.
    auto* preset = dynamic_cast<Poker::gui::IChangeCashButton*>(button);
    if (preset == nullptr)
        return;
    const CStakeLimits limits = m_source->stakeLimits();
    switch (preset->currentType())
    {
    // The minimum is an addition, so the seat's bet goes in as extra. The pot cases return because
    // setPotFraction has already synced the slider, while the others break to the sync at the end.
    case 1: setAmount(limits.minimum(), limits.bet); break;
    case 2: setPotFraction(1.0); return;
    // The smaller of the maximum and the stack, so a short stack goes in whole.
    case 3: setAmount(limits.maxRaiseFunds < limits.money ? limits.maxRaiseFunds : limits.money, limits.bet); break;
    case 4:
        // A multiple of the big blind is already a total, so the seat's bet is not added: 2.5 x
        // 200 writes 500 whatever is in.
        setAmount(truncToInt64(static_cast<double>(m_source->stakeBigBlind()) * preset->bigBlinds()), 0);
        break;
    case 5: setPotFraction(1.0 / 3); return;
    case 6: setPotFraction(1.0 / 2); return;
    case 7: setPotFraction(2.0 / 3); return;
    case 8: setPotFraction(3.0 / 4); return;
    case 9: setPotFraction(static_cast<std::uint32_t>(preset->percent()) / 100.0); return;
    default: return;
    }
    syncSliderToAmount();
}

}  // namespace Poker::forms

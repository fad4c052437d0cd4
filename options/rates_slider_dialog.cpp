/*
 * Edits the bet presets of the rates slider, a pre-flop and a post-flop kind for each button with
 * a value where the kind needs one, together with the switches for the buttons and the mouse
 * wheel. initDialog loads the options into members, with m_presets as the working copy, and fills
 * the controls from them. Picking a combo entry changes the working copy at once through
 * onSelChange, whereas typed values reach it only through checkBBValues and checkPercentValues.
 * writeOptions then stores the working copy as a whole.
 */
#include "options/rates_slider_dialog.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <QString>

#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "app/persistent_game_options.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "gui/change_cash_button.h"
#include "gui/res_loader.h"
#include "config/core/string_bundle.h"
#include "options/options_application.h"
#include "scl/number_text.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Given to the value fields, which start hidden; onSelChange shows one when the chosen kind needs
// a value.
constexpr std::uint32_t kHiddenFlag = 64;
constexpr std::uint32_t kRadioFlag = 256;
// The position is the kind number that fillKindCombos stores as item data, so the order must agree
// with the kind constants and with changeCashTypeKeys. Moving an entry would put the wrong text on
// a kind.
const char* const kKindTextKeys[10] = {
    "dlg.rates-slider.cmb-none", "dlg.rates-slider.cmb-min", "dlg.rates-slider.cmb-bank",
    "dlg.rates-slider.cmb-allin", "dlg.rates-slider.cmb-bb",  "dlg.rates-slider.cmb-13",
    "dlg.rates-slider.cmb-12",   "dlg.rates-slider.cmb-23",  "dlg.rates-slider.cmb-34",
    "dlg.rates-slider.cmb-percent"};
// The key texts as they stand in m_presets.m_keys. The checks compare against them to see whether
// a button's value is in use.
const char* const kBigBlindKey = "cbt.bb";
const char* const kPercentKey = "cbt.percent";

template <typename T>
bool ratesSliderDialogValid(const std::unique_ptr<T>& control)
{
    return control != nullptr && control->isValid();
}

CStringUtf8 ratesSliderDialogLanguageName()
{
    const CStringUtf8 code = ::getLanguageCode();
    return code.empty() ? CStringUtf8("en") : code;
}

CStringUtf8 kindKey(std::int32_t kind)
{
    const auto& keys = Poker::gui::changeCashTypeKeys();
    const auto found = keys.find(kind);
    // A kind number missing from the table becomes "cbt.none", so the working copy gets a usable
    // key in any case.
    return found != keys.end() ? found->second : CStringUtf8("cbt.none");
}

// A decimal whole number without sign after leading blanks, at most 2147483647; false for
// anything else (an empty text included).
bool readPercent(const std::string& text, std::int64_t& value)
{
    // Only blanks in front are skipped: " 50" gives 50, while "50 " is refused because the
    // trailing blank is no digit.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == text.size())
        return false;
    std::int64_t read = 0;
    for (; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        read = read * 10 + (text[i] - '0');
        // Tested after each digit, so read is at most 2147483647 before the next multiplication
        // and cannot overflow 64 bits, however long the text is.
        if (read > INT32_MAX)
            return false;
    }
    value = read;
    return true;
}

}  // namespace

// Creates the controls for all buttons up front, with this page receiving the events of the boxes,
// combos and edits. loadPresetControls dereferences the kind combos without a null test and relies
// on this.
CRatesSliderDialog::CRatesSliderDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath)
{
    auto* checks = static_cast<Poker::scl::ICheckBoxEvents*>(this);
    auto* combos = static_cast<Poker::scl::IComboBoxEvents*>(this);
    auto* edits = static_cast<Poker::scl::IEditEvents*>(this);
    for (auto* check : {&m_chkShowButtons, &m_chkActivateWheel, &m_chkWheelStepBb, &m_chkWheelStepSb})
        *check = std::make_unique<Poker::scl::CWidgetCheckBox>(checks);
    for (auto* label : {&m_stHeader, &m_stComment, &m_stPreFlopHeader, &m_stPostFlopHeader, &m_stWheelStepCaption})
        *label = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        m_stButton[b] = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        m_stButtonPost[b] = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
        m_preKind[b] = std::make_unique<Poker::scl::CWidgetComboBox>(combos);
        m_postKind[b] = std::make_unique<Poker::scl::CWidgetComboBox>(combos);
        m_preValue[b] = std::make_unique<Poker::scl::CWidgetComboBox>(combos);
        m_percent[b] = std::make_unique<Poker::scl::CWidgetEdit>(edits, false);
    }
}

CRatesSliderDialog::~CRatesSliderDialog() = default;

Poker::scl::CWidgetCheckBox* CRatesSliderDialog::checkBox(std::int32_t id) const
{
    switch (id)
    {
    case kShowButtonsId:
        return m_chkShowButtons.get();
    case kActivateWheelId:
        return m_chkActivateWheel.get();
    case kWheelStepBbId:
        return m_chkWheelStepBb.get();
    case kWheelStepSbId:
        return m_chkWheelStepSb.get();
    default:
        return nullptr;
    }
}

void CRatesSliderDialog::setupControls()
{
    COptionsDialogPage::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    const auto check = [&](std::int32_t id, const char* name, const char* key, std::uint32_t flags,
                           std::unique_ptr<Poker::scl::CWidgetCheckBox>& box) {
        loader.applyCheckBoxProperties(this, id, node + name, flags, getString(key), *box);
    };
    const auto label = [&](const CStringUtf8& name, const CStringUtf8& key,
                           std::unique_ptr<Poker::scl::CWidgetStatic>& made) {
        loader.applyStaticProperties(this, -1, node + name, 0, getString(key), *made);
    };
    check(kShowButtonsId, "/chk_show_buttons", "dlg.rates-slider.chk-show-buttons", 0, m_chkShowButtons);
    check(kActivateWheelId, "/chk_activate_wheel", "dlg.rates-slider.chk-activate-wheel", 0, m_chkActivateWheel);
    label("/st_header", "dlg.rates-slider.st-header", m_stHeader);
    label("/st_comment", "dlg.rates-slider.st-comment", m_stComment);
    label("/st_pre_flop_header", "dlg.rates-slider.st-pre-flop-header", m_stPreFlopHeader);
    label("/st_post_flop_header", "dlg.rates-slider.st-post-flop-header", m_stPostFlopHeader);
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        // Skin nodes and text keys count the buttons from 1, the arrays from 0: b = 0 uses
        // "/st_button_1" and "dlg.rates-slider.st-button-1".
        const std::string n = std::to_string(b + 1);
        label(("/st_button_" + n).c_str(), ("dlg.rates-slider.st-button-" + n).c_str(), m_stButton[b]);
    }
    label("/st_wheel_step_caption", "dlg.rates-slider.st-wheel-step-caption", m_stWheelStepCaption);
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        const std::string n = std::to_string(b + 1);
        const CStringUtf8 name = ("/st_button_post_" + n).c_str();
        // The post-flop labels are optional in a skin. Where the node is missing, the label object
        // exists but is not set up, and the isValid test in updateCaption covers it.
        if (loader.hasNode(node + name))
            label(name, ("dlg.rates-slider.st-button-post-" + n).c_str(), m_stButtonPost[b]);
    }
    // The controls of one group have consecutive ids, the first id plus the button's index, so the
    // id ranges of the groups must lie at least kButtons apart.
    const auto id = [](std::int32_t first, std::size_t b) { return first + static_cast<std::int32_t>(b); };
    for (std::size_t b = 0; b < kButtons; ++b)
        loader.applyComboBoxProperties(this, id(kPreKindFirstId, b), node + ("/cmb_pre_" + std::to_string(b + 1)).c_str(),
                                       0, *m_preKind[b]);
    for (std::size_t b = 0; b < kButtons; ++b)
        loader.applyComboBoxProperties(this, id(kPostKindFirstId, b),
                                       node + ("/cmb_post_" + std::to_string(b + 1)).c_str(), 0, *m_postKind[b]);
    for (std::size_t b = 0; b < kButtons; ++b)
        loader.applyComboBoxProperties(this, id(kPreValueFirstId, b),
                                       node + ("/cmb_pre_val_" + std::to_string(b + 1)).c_str(), kHiddenFlag,
                                       *m_preValue[b]);
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        loader.applyEditProperties(this, id(kPercentFirstId, b), node + ("/ed_post_val_" + std::to_string(b + 1)).c_str(),
                                   kHiddenFlag, CStringUtf8(), *m_percent[b]);
        // The range is the whole of int; zero and negative percentages are refused in
        // checkPercentValues.
        m_percent[b]->setIntValidator(true, "en", INT_MIN, INT_MAX);
    }
    // The two wheel step boxes act as a pair of opposites, and onCheck keeps them so.
    check(kWheelStepBbId, "/chk_wheel_step_bb", "dlg.rates-slider.chk-wheel-step-bb", kRadioFlag, m_chkWheelStepBb);
    check(kWheelStepSbId, "/chk_wheel_step_sb", "dlg.rates-slider.chk-wheel-step-sb", kRadioFlag, m_chkWheelStepSb);
}

void CRatesSliderDialog::initDialog()
{
    try
    {
        COptionsDialogPage::initDialog();
        if (!isValid())
            return;
        // The options must be in the members before exchangeDialogData(false) copies them into the
        // boxes.
        readOptions();
        exchangeDialogData(false);
        if (ratesSliderDialogValid(m_chkWheelStepBb))
            m_chkWheelStepBb->setChecked(m_wheelStepBb, false);
        // The small blind box has no member of its own; it shows the opposite of m_wheelStepBb.
        if (ratesSliderDialogValid(m_chkWheelStepSb))
            m_chkWheelStepSb->setChecked(!m_wheelStepBb, false);
        const QLocale locale(QString::fromUtf8(ratesSliderDialogLanguageName().c_str()));
        for (auto& combo : m_preValue)
        {
            QComboBox* box = ratesSliderDialogValid(combo) ? combo->comboBox() : nullptr;
            // Only an editable combo box has a line edit; others take no typed value and need no
            // validator.
            if (box == nullptr || box->lineEdit() == nullptr)
                continue;
            // The line edit is the validator's parent, so Qt deletes the validator together with
            // it.
            auto* validator = new QDoubleValidator(box->lineEdit());
            validator->setDecimals(2);
            validator->setNotation(QDoubleValidator::StandardNotation);
            validator->setLocale(locale);
            box->lineEdit()->setValidator(validator);
            // Five characters are enough for two digits, the separator and the two decimals the
            // validator allows, such as "12.25". checkBBValues later rounds to one decimal.
            box->lineEdit()->setMaxLength(5);
        }
        // The kinds must be in the combos before loadPresetControls, because selectKind does
        // nothing on an empty combo.
        fillKindCombos();
        loadPresetControls();
        updateCaption();
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, true);
        if (isValid())
            close(0);
    }
}

void CRatesSliderDialog::readOptions()
{
    IOptionsApplication* application = optionsApplication();
    // Without an options application the members keep the values they already have.
    if (application == nullptr)
        return;
    const Poker::gui::CGameOptionsHolder& options = application->gameOptions();
    m_showButtons = options.getShowRatesSliderButtons();
    m_wheelActive = options.getActivateWheelEventForRatesSlider();
    m_wheelStepBb = options.getRatesSliderWheelStepEqualBB();
    m_presets = options.getBetPresets();
}

void CRatesSliderDialog::fillKindCombos()
{
    // The text for one third may be absent from the strings. The kind is then left out of the
    // combos, and a preset that uses it falls back to the first entry in selectKind.
    const bool oneThird = hasString("dlg.rates-slider.cmb-13");
    for (std::int32_t kind = 0; kind < 10; ++kind)
    {
        if (kind == kOneThirdKind && !oneThird)
            continue;
        const CStringUtf8 text = getString(kKindTextKeys[kind]);
        for (std::size_t b = 0; b < kButtons; ++b)
        {
            // Pre-flop combos offer only kinds 0 to 4, and post-flop combos every kind except big
            // blinds. Since kinds are skipped, an entry's index can differ from its kind, which is
            // why the kind travels as item data.
            if (kind < 5 && ratesSliderDialogValid(m_preKind[b]))
                m_preKind[b]->addItem(text, kind);
            if (kind != kBigBlindsKind && ratesSliderDialogValid(m_postKind[b]))
                m_postKind[b]->addItem(text, kind);
        }
    }
}

void CRatesSliderDialog::selectKind(Poker::scl::CWidgetComboBox& combo, const CStringUtf8& key)
{
    if (!combo.isValid() || combo.count() == 0)
        return;
    const std::int32_t kind = Poker::gui::parseChangeCashType(key);
    // Index 0 is the fallback for a kind the combo does not offer. The first entry is then
    // selected, and the call below writes that entry's key into the working copy in place of the
    // stored one.
    std::int32_t index = 0;
    for (std::int32_t i = 0; i < combo.count(); ++i)
    {
        if (combo.itemData(i) == kind)
        {
            index = i;
            break;
        }
    }
    combo.setCurrentIndex(index);
    // Called directly, so that the working copy and the value field follow the selection made here
    // and not only one made by the player.
    onSelChange(&combo, index);
}

void CRatesSliderDialog::loadPresetControls()
{
    // The kinds first: choosing one resets the working copy's kind of that place.
    const Poker::gui::CBetPresets stored = m_presets;
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        selectKind(*m_preKind[b], stored.m_keys[Poker::gui::CBetPresets::preFlopIndex(b)]);
        selectKind(*m_postKind[b], stored.m_keys[Poker::gui::CBetPresets::postFlopIndex(b)]);
    }
    const QLocale locale(QString::fromUtf8(ratesSliderDialogLanguageName().c_str()));
    // Comes after all kinds are chosen: picking big blinds refills the value combo and sets the
    // working multiple to 2, so the stored multiple can only be put back now, from the untouched
    // copy.
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        if (stored.m_keys[Poker::gui::CBetPresets::preFlopIndex(b)] != CStringUtf8(kBigBlindKey) || !ratesSliderDialogValid(m_preValue[b]))
            continue;
        const double multiple = stored.m_bigBlinds[b];
        // The list entries carry tenths of a big blind. A stored 2.5 gives 25 and matches the
        // entry 2.5; a stored 3.25 gives 32.5, which is 0.5 away from its rounded value, so it
        // matches none and is shown as text.
        const double tenths = std::round(multiple * 10);
        bool found = false;
        for (std::int32_t i = 0; i < m_preValue[b]->count() && std::isfinite(multiple); ++i)
        {
            // The small tolerance absorbs the binary rounding of the multiplication. The isfinite
            // test in the loop condition keeps infinity and NaN away from the integer cast.
            if (std::fabs(multiple * 10 - tenths) < 1e-9 && m_preValue[b]->itemData(i) == static_cast<std::int64_t>(tenths))
            {
                m_preValue[b]->setCurrentIndex(i);
                onSelChange(m_preValue[b].get(), i);
                found = true;
                break;
            }
        }
        if (!found)
        {
            // A multiple outside the list, such as 7, is shown as typed text in the player's
            // number format. The working copy is set by hand because no entry is selected that
            // would do it.
            m_preValue[b]->setText(CStringUtf8(locale.toString(multiple, 'g', 6).toUtf8().constData()));
            m_presets.m_bigBlinds[b] = multiple;
        }
    }
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        // Restored for all buttons, whatever their kind, so a percentage the player does not use
        // now is still there when percent is chosen again.
        m_presets.m_percents[b] = stored.m_percents[b];
        if (ratesSliderDialogValid(m_percent[b]))
            m_percent[b]->setText(CStringUtf8(std::to_string(stored.m_percents[b]).c_str()));
    }
}

bool CRatesSliderDialog::exchangeDialogData(bool save)
{
    // Copies one box to its member or back, depending on save. A box that is not valid leaves the
    // member unchanged, so the option is later written back as it was read.
    const auto exchange = [save](std::unique_ptr<Poker::scl::CWidgetCheckBox>& box, bool& member) {
        if (!ratesSliderDialogValid(box))
            return;
        if (save)
            member = box->isChecked();
        else
            box->setChecked(member, false);
    };
    exchange(m_chkShowButtons, m_showButtons);
    exchange(m_chkActivateWheel, m_wheelActive);
    exchange(m_chkWheelStepBb, m_wheelStepBb);
    return true;
}

void CRatesSliderDialog::updateCaption()
{
    COptionsDialogPage::updateCaption();
    const auto enable = [this](Poker::scl::IWindow* window) {
        // Works from the member and not from the box, so exchangeDialogData(true) has to run first
        // after a click. The check boxes and the wheel settings are not touched here and stay
        // usable with the buttons switched off.
        if (window != nullptr && window->isValid())
            window->setEnabled(m_showButtons);
    };
    enable(m_stPreFlopHeader.get());
    enable(m_stPostFlopHeader.get());
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        enable(m_stButton[b].get());
        enable(m_stButtonPost[b].get());
        enable(m_preKind[b].get());
        enable(m_postKind[b].get());
        enable(m_preValue[b].get());
        enable(m_percent[b].get());
    }
}

void CRatesSliderDialog::onCheck(Poker::scl::ICheckBox* box)
{
    zad::base::callGuarded("CRatesSliderDialog::onCheck", [&] {
        // Gives the other box of the pair the opposite state, so unticking one ticks the other.
        // This must precede the exchange, which reads only the big blind box: after a click on the
        // small blind box, m_wheelStepBb would otherwise keep its old value.
        if (box == m_chkWheelStepBb.get() && ratesSliderDialogValid(m_chkWheelStepSb))
            m_chkWheelStepSb->setChecked(!m_chkWheelStepBb->isChecked(), false);
        else if (box == m_chkWheelStepSb.get() && ratesSliderDialogValid(m_chkWheelStepBb))
            m_chkWheelStepBb->setChecked(!m_chkWheelStepSb->isChecked(), false);
        exchangeDialogData(true);
        updateCaption();
    });
}

void CRatesSliderDialog::onSelChange(Poker::scl::IComboBox* combo, std::int32_t index)
{
    zad::base::callGuarded("CRatesSliderDialog::onSelChange", [&] {
        // An index outside the list, such as -1 for no selection, changes nothing.
        if (combo == nullptr || index < 0 || index >= combo->count())
            return;
        const std::int64_t data = combo->itemData(index);
        for (std::size_t b = 0; b < kButtons; ++b)
        {
            // The sender is found by comparing addresses; the first match gives both the button
            // and the side, and the handler returns from there.
            const bool pre = combo == m_preKind[b].get();
            const bool post = combo == m_postKind[b].get();
            if (pre || post)
            {
                const auto kind = static_cast<std::int32_t>(data);
                const std::size_t place = pre ? Poker::gui::CBetPresets::preFlopIndex(b)
                                              : Poker::gui::CBetPresets::postFlopIndex(b);
                m_presets.m_keys[place] = kindKey(kind);
                // One test serves both sides. The pre-flop list has no percent entry and the
                // post-flop list no big blinds entry, so in practice each side has one kind that
                // shows its value field.
                const bool companion = kind == kBigBlindsKind || kind == kPercentKind;
                if (post)
                {
                    if (ratesSliderDialogValid(m_percent[b]))
                        m_percent[b]->showWindow(companion);
                    return;
                }
                Poker::scl::CWidgetComboBox* values = m_preValue[b].get();
                if (!ratesSliderDialogValid(m_preValue[b]))
                    return;
                values->showWindow(companion);
                // The old list goes for every kind, and only big blinds fills it again. This also
                // keeps entries from doubling when big blinds is chosen twice.
                values->clear();
                if (kind != kBigBlindsKind)
                    return;
                const QLocale locale(QString::fromUtf8(ratesSliderDialogLanguageName().c_str()));
                // Adds nine entries from 2 to 6 big blinds in steps of a half. Counting in whole
                // tenths keeps the item data exact, so loadPresetControls can compare it with ==;
                // only the shown text uses the player's number format.
                for (std::int32_t tenths = 20; tenths <= 60; tenths += 5)
                    values->addItem(CStringUtf8(locale.toString(tenths / 10.0, 'g', 6).toUtf8().constData()), tenths);
                values->setCurrentIndex(0);
                // This inner call ends in the value branch below and sets the working multiple to
                // 20 / 10 = 2, in line with the entry now shown.
                onSelChange(values, 0);
                return;
            }
            if (combo == m_preValue[b].get())
            {
                // Turns the entry's tenths back into a multiple: 35 becomes 3.5. Typed text does
                // not come this way and waits for checkBBValues.
                m_presets.m_bigBlinds[b] = static_cast<double>(data) / 10.0;
                return;
            }
        }
    });
}

bool CRatesSliderDialog::checkBBValues()
{
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        // Only buttons set to big blinds are checked; for the others the multiple in the working
        // copy stays as it is.
        if (m_presets.m_keys[Poker::gui::CBetPresets::preFlopIndex(b)] != CStringUtf8(kBigBlindKey) ||
            !ratesSliderDialogValid(m_preValue[b]))
            continue;
        // The text is read and not the item data, since the player may have typed a number that is
        // not in the list.
        const std::string text = m_preValue[b]->text().c_str();
        bool good = !text.empty();
        double value = 0;
        if (good)
        {
            try
            {
                value = Poker::scl::strToFloat(text);
            }
            catch (const zad::base::EException&)
            {
                good = false;
            }
        }
        // The upper limit applies before rounding, so 99.94 is refused although it would round to
        // 99.9.
        good = good && std::isfinite(value) && value <= 99.9;
        if (good)
        {
            // One decimal, as printed and read back.
            value = QString::number(value, 'f', 1).toDouble();
            // Tested after rounding: 0.04 becomes 0.0 and is refused, while 12.34 is accepted as
            // 12.3. Negative numbers end here too.
            good = value > 0;
        }
        if (!good)
        {
            // Puts the player on the first wrong field and stops. Multiples of earlier buttons are
            // already in the working copy by then, but not yet in the options.
            m_preValue[b]->setFocus();
            showError(getString("dlg.rates-slider.bb-value-is-invalid"),
                      getString("dlg.rates-slider.bb-value-is-invalid-caption"));
            return false;
        }
        m_presets.m_bigBlinds[b] = value;
    }
    return true;
}

bool CRatesSliderDialog::checkPercentValues()
{
    for (std::size_t b = 0; b < kButtons; ++b)
    {
        // A percentage counts only where the post-flop kind is percent. A hidden field may hold
        // anything without blocking the page.
        if (m_presets.m_keys[Poker::gui::CBetPresets::postFlopIndex(b)] != CStringUtf8(kPercentKey) ||
            !ratesSliderDialogValid(m_percent[b]))
            continue;
        std::int64_t value = 0;
        // Above 2147483647 the percentage would not fit the player's option: refused like 0.
        if (!readPercent(m_percent[b]->text().c_str(), value) || value == 0)
        {
            m_percent[b]->setFocus();
            showError(getString("dlg.rates-slider.percent-value-must-be-positive-message"),
                      getString("dlg.rates-slider.percent-value-must-be-positive-caption"));
            return false;
        }
        // The cast loses nothing, as readPercent yields no negative number and at most 2147483647.
        m_presets.m_percents[b] = static_cast<std::uint32_t>(value);
    }
    return true;
}

bool CRatesSliderDialog::validate(std::int32_t result)
{
    if (result != 1)
        return true;
    exchangeDialogData(true);
    // The percentages are checked only once the big blind values have passed, so at most one error
    // is shown for each attempt. Passing also leaves the typed values in the working copy, ready
    // for writeOptions.
    return checkBBValues() && checkPercentValues();
}

void CRatesSliderDialog::writeOptions()
{
    IOptionsApplication* application = optionsApplication();
    if (application == nullptr)
        return;
    Poker::gui::CGameOptionsHolder& options = application->gameOptions();
    options.setShowRatesSliderButtons(m_showButtons);
    options.setActivateWheelEventForRatesSlider(m_wheelActive);
    options.setRatesSliderWheelStepEqualBB(m_wheelStepBb);
    // Stores the complete working copy, including multiples and percentages of buttons whose
    // present kind does not use them.
    options.setBetPresets(m_presets);
}

bool CRatesSliderDialog::applyOptions()
{
    try
    {
        exchangeDialogData(true);
        // Runs the same checks as validate, so this path does not depend on validate having been
        // called. Nothing is written until both have passed.
        if (!checkBBValues() || !checkPercentValues())
            return false;
        writeOptions();
        return true;
    }
    catch (const std::exception& error)
    {
        showExceptionBox(error, false);
        return false;
    }
}

void CRatesSliderDialog::applyOnClose()
{
    // Writes the members without reading the controls. Combo choices and ticks are already in them
    // through onSelChange and onCheck, but a typed value is included only if the checks have run
    // since it was typed.
    writeOptions();
}

}  // namespace Poker::forms

/*
 * Lets the player edit quick seating and auto-rebuy through two check boxes and three whole-number
 * amounts kept in the game options. setupControls takes the stored settings into the boxes and the
 * amount members, initDialog prints the members into the edits, and updateCaption enables only the
 * fields whose box is ticked. On confirming, validate reads the edits back into the members and
 * checks them. applyOptions reads the edits again before writing, while applyOnClose writes the
 * members as they stand.
 */
#include "options/quick_seating_and_auto_rebuy_dialog.h"

#include <climits>
#include <exception>
#include <string>

#include "app/game_options_holder.h"
#include "app/persistent_game_options.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "gui/res_loader.h"
#include "options/options_application.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

const char* const kErrorCaption = "dlg.messagebox-caption.error";

template <typename T>
bool quickSeatingAndAutoRebuyDialogValid(const std::unique_ptr<T>& control)
{
    return control != nullptr && control->isValid();
}

// A decimal whole number in the edits' 32-bit range, an optional sign before it; blanks around
// it are allowed.
bool readWhole(const std::string& text, std::int64_t& value)
{
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    bool negative = false;
    if (text[begin] == '-' || text[begin] == '+')
    {
        negative = text[begin] == '-';
        ++begin;
    }
    // A lone sign such as "-" leaves no digits and is refused. A blank after the sign, as in "-
    // 5", fails the digit test below.
    if (begin == end)
        return false;
    std::int64_t read = 0;
    for (std::size_t i = begin; i < end; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        read = read * 10 + (text[i] - '0');
        // The limit here is 2147483648, one above INT32_MAX, because the sign is not applied yet:
        // "-2147483648" has to get through, while "2147483648" is turned away by the range test
        // after the loop. Stopping here also keeps a long row of digits from overflowing the
        // 64-bit sum.
        if (read > std::int64_t{INT32_MAX} + 1)
            return false;
    }
    read = negative ? -read : read;
    if (read > INT32_MAX || read < INT32_MIN)
        return false;
    // Written only on success, so the caller's variable keeps its content when the text is
    // refused.
    value = read;
    return true;
}

CStringUtf8 quickSeatingAndAutoRebuyDialogLanguageName()
{
    // An empty language code falls back to "en", so the validators are given a language name in
    // either case.
    const CStringUtf8 code = ::getLanguageCode();
    return code.empty() ? CStringUtf8("en") : code;
}

}  // namespace

// Creates all the controls at once, with this page as the event receiver of the boxes and edits;
// setupControls gives them their properties later. Because the pointers are filled from here on,
// updateCaption and exchangeDialogData can call isValid on them without a null test.
CQuickSeatingAndAutoRebuyDialog::CQuickSeatingAndAutoRebuyDialog(Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 const CStringUtf8& nodePath)
    : COptionsDialogPage(model, pump, nodePath)
{
    auto* checks = static_cast<Poker::scl::ICheckBoxEvents*>(this);
    auto* edits = static_cast<Poker::scl::IEditEvents*>(this);
    for (auto* label : {&m_divider, &m_stQuickSeatingInfo, &m_stAutoRebuyInfo, &m_stAutoRebuyTextInfo,
                        &m_stQuickSeatingAmount, &m_stQuickSeatingAmountBb, &m_stMinLimit, &m_stMinLimitBb, &m_stAmount,
                        &m_stAmountBb})
        *label = std::make_unique<Poker::scl::CWidgetStatic>(nullptr);
    m_chkQuickSeating = std::make_unique<Poker::scl::CWidgetCheckBox>(checks);
    m_chkAutoRebuy = std::make_unique<Poker::scl::CWidgetCheckBox>(checks);
    for (auto* edit : {&m_edQuickSeatingAmount, &m_edMinLimit, &m_edAmount})
        *edit = std::make_unique<Poker::scl::CWidgetEdit>(edits, false);
}

// Defined here and not in the header, where the control classes are only forward-declared: the
// unique_ptr members need the complete types to delete them.
CQuickSeatingAndAutoRebuyDialog::~CQuickSeatingAndAutoRebuyDialog() = default;

CStringUtf8 CQuickSeatingAndAutoRebuyDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/quick_seating_and_auto_rebuy_xphone")
                                     : COptionsDialogPage::getSkinNodeName();
}

CStringUtf8 CQuickSeatingAndAutoRebuyDialog::getCaptionText() const
{
    return getString("dlg.quick-seating-and-auto-rebuy.st-caption");
}

// Finds an edit by its control id. Other ids, those of the two check boxes included, give null.
Poker::scl::CWidgetEdit* CQuickSeatingAndAutoRebuyDialog::edit(std::int32_t id) const
{
    switch (id)
    {
    case kQuickSeatingAmountId:
        return m_edQuickSeatingAmount.get();
    case kMinLimitId:
        return m_edMinLimit.get();
    case kAmountId:
        return m_edAmount.get();
    default:
        return nullptr;
    }
}

void CQuickSeatingAndAutoRebuyDialog::setupControls()
{
    COptionsDialogPage::setupControls();
    setText(getString("dlg.quick-seating-and-auto-rebuy.caption"));
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    // Without an options application this stays null; the boxes then keep their initial state and
    // the three amounts stay at 0.
    const Poker::gui::CGameOptionsHolder* options =
        optionsApplication() != nullptr ? &optionsApplication()->gameOptions() : nullptr;
    const auto label = [&](const char* name, const char* key, std::unique_ptr<Poker::scl::CWidgetStatic>& made) {
        loader.applyStaticProperties(this, -1, node + name, 0, key != nullptr ? getString(key) : CStringUtf8(), *made);
    };
    label("/auto-rebuy-divider", nullptr, m_divider);
    loader.applyCheckBoxProperties(this, kQuickSeatingId, node + "/chk_quick_seating", 0,
                                   getString("dlg.seat-cash.chk-quick-seating"), *m_chkQuickSeating);
    if (options != nullptr)
        m_chkQuickSeating->setChecked(options->getQuickSeatingEnabled(), false);
    loader.applyCheckBoxProperties(this, kAutoRebuyId, node + "/chk_auto_rebuy", 0,
                                   getString("dlg.seat-cash.chk-auto-rebuy"), *m_chkAutoRebuy);
    if (options != nullptr)
        m_chkAutoRebuy->setChecked(options->getAutoRebuyEnabled(), false);
    label("/st-quick-seating-info", "dlg.seat-cash.quick-seating-info", m_stQuickSeatingInfo);
    label("/st-auto-rebuy-info", "dlg.seat-cash.auto-rebuy-info", m_stAutoRebuyInfo);
    label("/st_auto_rebuy_text_info", "dlg.seat-cash.st-auto-rebuy-text-info", m_stAutoRebuyTextInfo);
    loader.applyEditProperties(this, kQuickSeatingAmountId, node + "/edt_quick_seating_amount", 0, CStringUtf8(),
                               *m_edQuickSeatingAmount);
    // The amounts go only into the members here. Their text appears when initDialog calls
    // exchangeDialogData(false).
    if (options != nullptr)
        m_quickSeatingAmount = options->getQuickSeatingAmountInBb();
    loader.applyEditProperties(this, kMinLimitId, node + "/edt_auto_rebuy_min_limit", 0, CStringUtf8(), *m_edMinLimit);
    if (options != nullptr)
        m_minLimit = options->getAutoRebuyMinLimitInBb();
    loader.applyEditProperties(this, kAmountId, node + "/edt_auto_rebuy_amount", 0, CStringUtf8(), *m_edAmount);
    if (options != nullptr)
        m_amount = options->getAutoRebuyAmountInBb();
    // The range is the whole of int, so it sets no lower limit on an amount; zero and negative
    // amounts are turned away in validate.
    for (auto* made : {m_edQuickSeatingAmount.get(), m_edMinLimit.get(), m_edAmount.get()})
        made->setIntValidator(true, quickSeatingAndAutoRebuyDialogLanguageName(), INT_MIN, INT_MAX);
    label("/st_quick_seating_amount", "dlg.seat-cash.st-quick-seating-amount", m_stQuickSeatingAmount);
    label("/st_quick_seating_amount_bb", "dlg.seat-cash.st-bb", m_stQuickSeatingAmountBb);
    label("/st_auto_rebuy_min_limit", "dlg.seat-cash.st-auto-rebuy-min-limit", m_stMinLimit);
    label("/st_auto_rebuy_min_limit_bb", "dlg.seat-cash.st-bb", m_stMinLimitBb);
    label("/st_auto_rebuy_amount", "dlg.seat-cash.st-auto-rebuy-amount", m_stAmount);
    label("/st_auto_rebuy_amount_bb", "dlg.seat-cash.st-bb", m_stAmountBb);
    // Comes last because it reads the check boxes set above and enables the labels and edits to
    // match the stored options.
    updateCaption();
}

void CQuickSeatingAndAutoRebuyDialog::initDialog()
{
    try
    {
        COptionsDialogPage::initDialog();
    }
    catch (const std::exception& error)
    {
        // A failed setup is shown to the player and the page closes if it still can. The return
        // below then skips filling the edits.
        showExceptionBox(error, true);
        if (isValid())
            close(0);
        return;
    }
    if (isValid())
        exchangeDialogData(false);
}

bool CQuickSeatingAndAutoRebuyDialog::exchangeDialogData(bool save)
{
    if (!isValid())
        return false;
    // The order decides which edit is reported first when several are wrong. Fields before the
    // wrong one are already stored by then: with "50", "x" and "80", the first member becomes 50
    // and the other two keep their old values.
    const std::pair<Poker::scl::CWidgetEdit*, std::int64_t*> fields[] = {
        {m_edQuickSeatingAmount.get(), &m_quickSeatingAmount},
        {m_edMinLimit.get(), &m_minLimit},
        {m_edAmount.get(), &m_amount},
    };
    for (const auto& field : fields)
    {
        // An edit without a valid control is passed over, and its member keeps the value it had.
        if (!field.first->isValid())
            continue;
        if (!save)
        {
            field.first->setText(CStringUtf8(std::to_string(*field.second).c_str()));
            continue;
        }
        std::int64_t value = 0;
        if (!readWhole(field.first->text().c_str(), value))
        {
            reportInvalidValue(field.first->controlId());
            return false;
        }
        *field.second = value;
    }
    return true;
}

// Counts a box that is missing or not valid as unticked, so its half of the page is neither
// checked nor switched on.
bool CQuickSeatingAndAutoRebuyDialog::checked(const std::unique_ptr<Poker::scl::CWidgetCheckBox>& box) const
{
    return quickSeatingAndAutoRebuyDialogValid(box) && box->isChecked();
}

void CQuickSeatingAndAutoRebuyDialog::updateCaption()
{
    COptionsDialogPage::updateCaption();
    const bool seating = checked(m_chkQuickSeating);
    const bool rebuy = checked(m_chkAutoRebuy);
    // The casts give the list one element type; edits and labels are different classes, and the
    // list could not be deduced from a mix of them.
    for (Poker::scl::IWindow* window :
         {static_cast<Poker::scl::IWindow*>(m_edQuickSeatingAmount.get()),
          static_cast<Poker::scl::IWindow*>(m_stQuickSeatingAmount.get()),
          static_cast<Poker::scl::IWindow*>(m_stQuickSeatingAmountBb.get())})
    {
        if (window->isValid())
            window->setEnabled(seating);
    }
    // The divider and the labels m_stQuickSeatingInfo and m_stAutoRebuyInfo are in neither list,
    // so they keep their state whatever the boxes say.
    for (Poker::scl::IWindow* window :
         {static_cast<Poker::scl::IWindow*>(m_edMinLimit.get()), static_cast<Poker::scl::IWindow*>(m_edAmount.get()),
          static_cast<Poker::scl::IWindow*>(m_stMinLimit.get()), static_cast<Poker::scl::IWindow*>(m_stMinLimitBb.get()),
          static_cast<Poker::scl::IWindow*>(m_stAmount.get()), static_cast<Poker::scl::IWindow*>(m_stAmountBb.get()),
          static_cast<Poker::scl::IWindow*>(m_stAutoRebuyTextInfo.get())})
    {
        if (window->isValid())
            window->setEnabled(rebuy);
    }
}

// Which box changed does not matter, since updateCaption works out both halves afresh from the
// boxes.
void CQuickSeatingAndAutoRebuyDialog::onCheck(Poker::scl::ICheckBox*)
{
    zad::base::callGuarded("CQuickSeatingAndAutoRebuyDialog::onCheck", [this] { updateCaption(); });
}

// Always returns false, so validate can refuse and return in one statement. The focus is set
// before the warning is shown.
bool CQuickSeatingAndAutoRebuyDialog::refuse(const char* key, Poker::scl::CWidgetEdit& edit)
{
    if (edit.isValid())
        edit.setFocus();
    showWarning(getString(key), getString(kErrorCaption));
    return false;
}

bool CQuickSeatingAndAutoRebuyDialog::validate(std::int32_t result)
{
    // Only result 1 is checked. With another result the page agrees at once, and the edits are not
    // read.
    if (result != 1)
        return true;
    // Has to come before the tests below, which look at the members and not at the edits.
    if (!exchangeDialogData(true))
        return false;
    if (checked(m_chkQuickSeating))
    {
        // Zero and negative amounts have messages of their own: "0" is reported as an empty
        // amount, "-5" as a negative one. An unticked box skips the tests of its half, so a
        // leftover 0 there does no harm.
        if (m_quickSeatingAmount == 0)
            return refuse("dlg.seat-cash.msg-empty-quick-seating-amount", *m_edQuickSeatingAmount);
        if (m_quickSeatingAmount < 0)
            return refuse("dlg.seat-cash.msg-negative-quick-seating-amount", *m_edQuickSeatingAmount);
    }
    if (checked(m_chkAutoRebuy))
    {
        // The first failing test ends the check, so the player sees one warning at a time, the
        // limit before the amount.
        if (m_minLimit == 0)
            return refuse("dlg.seat-cash.msg-empty-auto-rebuy-min-limit", *m_edMinLimit);
        if (m_minLimit < 0)
            return refuse("dlg.seat-cash.msg-negative-auto-rebuy-min-limit", *m_edMinLimit);
        if (m_amount == 0)
            return refuse("dlg.seat-cash.msg-empty-auto-rebuy-amount", *m_edAmount);
        if (m_amount < 0)
            return refuse("dlg.seat-cash.msg-negative-auto-rebuy-amount", *m_edAmount);
    }
    return true;
}

void CQuickSeatingAndAutoRebuyDialog::writeOptions()
{
    IOptionsApplication* application = optionsApplication();
    if (application == nullptr)
        return;
    Poker::gui::CGameOptionsHolder& options = application->gameOptions();
    const bool seating = checked(m_chkQuickSeating);
    options.setQuickSeatingEnabled(seating);
    // With quick seating off, the stored amount is left alone and comes back when the page is next
    // opened.
    if (seating)
        options.setQuickSeatingAmountInBb(m_quickSeatingAmount);
    const bool rebuy = checked(m_chkAutoRebuy);
    // Unlike quick seating, switching auto-rebuy off stores 0 for both amounts. With 40 and 100 in
    // the edits and the box unticked, the call is setAmounts(false, 0, 0), so the page next shows
    // 0 in both, and ticking the box again needs new amounts to pass validate.
    options.setAmounts(rebuy, rebuy ? m_minLimit : 0, rebuy ? m_amount : 0);
}

bool CQuickSeatingAndAutoRebuyDialog::applyOptions()
{
    try
    {
        // The dialog has validated the page before.
        exchangeDialogData(true);
        writeOptions();
        return true;
    }
    catch (const std::exception& error)
    {
        // An exception while reading or storing is shown to the player and turned into false, so
        // it does not leave this method.
        showExceptionBox(error, false);
        return false;
    }
}

void CQuickSeatingAndAutoRebuyDialog::applyOnClose()
{
    // The amounts are those of the last exchange, as the edits are not read here; the ticks are
    // read from the boxes at this moment by writeOptions.
    writeOptions();
}

}  // namespace Poker::forms

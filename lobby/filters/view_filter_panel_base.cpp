/*
 * Connects a panel's skinned controls to a filter model. The place helpers give a control its
 * window where the skin has a node, and the reading and writing helpers tolerate a control left
 * without one, so derived panels need no checks of their own. Derived classes load values through
 * initPanel() and store them in apply(), which onClose() calls for result 1.
 */
#include "lobby/filters/view_filter_panel_base.h"

#include <QComboBox>

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CViewFilterPanelBase::CViewFilterPanelBase(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                           Poker::utils::TTFilter* filter, const CStringUtf8& node,
                                           bool deleteOnClose)
    : CWidgetPokerPanel(model, pump, nullptr, false), m_filter(filter), m_node(node)
{
    setAutoDelete(deleteOnClose);
}

CStringUtf8 CViewFilterPanelBase::getCaptionText() const
{
    return getString(captionKey());
}

void CViewFilterPanelBase::initPanel(const std::function<void()>& steps)
{
    // A failure closes the panel with 0; nothing after it runs.
    initDialogReportingErrors([&] {
        CWidgetPokerPanel::initDialog();
        // The set-up may leave the panel without a window, and then there is nothing to fill.
        if (isValid())
            steps();
    });
}

void CViewFilterPanelBase::onClose(std::int32_t result)
{
    CWidgetPokerPanel::onClose(result);
    // The framework's close comes first, and a panel without a filter skips the apply step.
    if (result == 1 && m_filter != nullptr)
        zad::base::callGuarded("CViewFilterPanelBase::apply", [this] { apply(); });
}

void CViewFilterPanelBase::placeStatic(Poker::scl::CWidgetStatic& label, const char* name, const char* key)
{
    const CStringUtf8 path = m_node + name;
    if (getResLoader().hasNode(path))
        getResLoader().applyStaticProperties(this, -1, path, 0, getString(key), label);
}

void CViewFilterPanelBase::placeCheckBox(Poker::scl::CWidgetCheckBox& box, const char* name, const char* key,
                                         std::uint32_t style)
{
    const CStringUtf8 path = m_node + name;
    if (getResLoader().hasNode(path))
        getResLoader().applyCheckBoxProperties(this, -1, path, style, getString(key), box);
}

void CViewFilterPanelBase::placeComboBox(Poker::scl::CWidgetComboBox& combo, const char* name)
{
    const CStringUtf8 path = m_node + name;
    if (getResLoader().hasNode(path))
        getResLoader().applyComboBoxProperties(this, -1, path, 0, combo);
}

QComboBox* CViewFilterPanelBase::qtCombo(const Poker::scl::CWidgetComboBox& combo)
{
    return combo.isValid() ? qobject_cast<QComboBox*>(combo.object()) : nullptr;
}

std::int64_t CViewFilterPanelBase::selectedValue(const Poker::scl::CWidgetComboBox& combo)
{
    const QComboBox* qt = qtCombo(combo);
    // An empty combo has the index -1 and counts as 0, as does an item whose data is not a number.
    if (qt == nullptr || qt->currentIndex() < 0)
        return 0;
    bool number = false;
    const qlonglong value = qt->currentData().toLongLong(&number);
    return number ? value : 0;
}

bool CViewFilterPanelBase::isChecked(const Poker::scl::CWidgetCheckBox& box)
{
    // A box without a window reads as unchecked.
    return box.isValid() && box.isChecked();
}

void CViewFilterPanelBase::setChecked(Poker::scl::CWidgetCheckBox& box, bool checked)
{
    if (box.isValid())
        box.setChecked(checked, false);
}

void CViewFilterPanelBase::checkLetter(const std::vector<CRadioChoice>& choices, std::int32_t value)
{
    if (choices.empty())
        return;
    // The first choice is the fallback. With the letters 0, 'F', 'U', 'P', the value 'U' checks
    // the third radio, while 0 or an unlisted letter checks the first.
    const CRadioChoice* chosen = &choices.front();
    for (const CRadioChoice& choice : choices)
    {
        if (choice.letter != 0 && choice.letter == value)
            chosen = &choice;
    }
    // Comparing addresses rather than letters leaves a single choice checked even if two share a
    // letter; the other radios are unchecked explicitly.
    for (const CRadioChoice& choice : choices)
        setChecked(*choice.radio, &choice == chosen);
}

std::int32_t CViewFilterPanelBase::checkedLetter(const std::vector<CRadioChoice>& choices)
{
    for (const CRadioChoice& choice : choices)
    {
        if (isChecked(*choice.radio))
            return choice.letter;
    }
    return 0;
}

void CViewFilterPanelBase::post(std::int32_t type)
{
    if (Poker::cdm::CClientDataModel* data = sink().dataModel())
        data->notifications().post(type);
}

}  // namespace Poker::forms

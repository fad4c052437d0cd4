/*
 * Edits five settings of a tournaments filter through combo boxes, radio buttons and check boxes.
 * setupControls() gives windows to the controls the skin has nodes for, initDialog() loads the
 * filter's values into them, and apply(), reached from the base's onClose() with 1, reads them
 * back and posts the change. Until then the filter is untouched, so closing with another result
 * drops the edits. The same panel works embedded in a dialog or on its own; only the latter closes
 * from its own buttons.
 */
#include "lobby/filters/tournaments_view_filter_panel.h"

#include <QComboBox>
#include <QString>
#include <QVariant>

#include <string>

#include "base/logging/call_guarded.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_static.h"
#include "utils/skinned/tt_filter_tournaments.h"
#include "utils/skinned/value_list_combos.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kDialogButtonStyle = 9;
// The button ids double as close results: onClick() hands the id to hidePanel(), and the base
// applies the controls on 1 only.
constexpr std::int32_t kTournamentsViewFilterPanelOkId = 1;
constexpr std::int32_t kTournamentsViewFilterPanelCancelId = 0;

}  // namespace

// The base keeps the filter as a plain TTFilter, so tournamentsFilter() has to cast it back. The
// control objects exist from here on but have no window until setupControls() places them, which
// is why later code tests isValid().
CTournamentsViewFilterPanel::CTournamentsViewFilterPanel(Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         Poker::utils::TTFilterTournaments* filter,
                                                         const CStringUtf8& node, bool deleteOnClose)
    : CViewFilterPanelBase(model, pump, filter, node, deleteOnClose),
      m_gameTypeLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_gameType(std::make_unique<Poker::scl::CWidgetComboBox>(this)),
      m_speedLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_speed(std::make_unique<Poker::scl::CWidgetComboBox>(this)),
      m_potLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_showReg(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_hidePlayMoney(std::make_unique<Poker::scl::CWidgetCheckBox>(this)),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancel(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // The array's pointers start out null and must be filled before setupControls() dereferences
    // them.
    for (auto& radio : m_pot)
        radio = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
}

// Defined here because the header only forward-declares the control classes, and unique_ptr needs
// the complete types to delete them.
CTournamentsViewFilterPanel::~CTournamentsViewFilterPanel() = default;

Poker::utils::TTFilterTournaments* CTournamentsViewFilterPanel::tournamentsFilter() const
{
    // Null without a filter or when it is of another kind, so callers test the result before
    // touching m_showReg.
    return dynamic_cast<Poker::utils::TTFilterTournaments*>(filter());
}

CStringUtf8 CTournamentsViewFilterPanel::captionKey() const
{
    return "dlg.tournaments-view-filter.caption";
}

void CTournamentsViewFilterPanel::setupControls()
{
    CViewFilterPanelBase::setupControls();
    const Poker::utils::TTFilter* model = filter();
    placeStatic(*m_gameTypeLabel, "/lbl-game-type", "dlg.tournaments-view-filter.caption.game-type");
    placeComboBox(*m_gameType, "/cmb-game-type");
    placeStatic(*m_speedLabel, "/lbl-speed", "dlg.tables-view-filter.caption.speed");
    placeComboBox(*m_speed, "/cmb-speed");
    placeStatic(*m_potLabel, "/lbl-pot-type", "dlg.tables-view-filter.caption.pot.type");
    // The index order any, fixed, unlimited, pot limit is relied on by initDialog() and apply(),
    // which pair the same indexes with 0, 'F', 'U' and 'P'.
    placeCheckBox(*m_pot[0], "/rb-pot-type-any", "dlg.tables-view-filter.caption.pot.any", kRadioStyle);
    placeCheckBox(*m_pot[1], "/rb-pot-type-fixed", "dlg.tables-view-filter.caption.pot.fixed", kRadioStyle);
    placeCheckBox(*m_pot[2], "/rb-pot-type-unlimited", "dlg.tables-view-filter.caption.pot.unlimited", kRadioStyle);
    placeCheckBox(*m_pot[3], "/rb-pot-type-pot-limit", "dlg.tables-view-filter.caption.pot.pot-limit", kRadioStyle);
    placeCheckBox(*m_showReg, "/chk-show-reg", "dlg.tournaments-view-filter.chkshowreg", 0);
    // A list of one money type has no play-money rows to hide.
    const bool moneyType = model != nullptr && model->m_useMoneyType;
    // With a money type in use the box is given the hidden style rather than skipped, and apply()
    // then stores false whatever the box holds.
    placeCheckBox(*m_hidePlayMoney, "/chk-hide-play-money", "dlg.tournaments-view-filter.chk-hide-play-money",
                  moneyType ? Poker::scl::IControl::StyleHidden : 0);
    // Both buttons are optional here: a skin node without them leaves the closing to the
    // surrounding dialog.
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    if (loader.hasNode(node + "/btn-ok"))
        loader.applyButtonProperties(this, kTournamentsViewFilterPanelOkId, node + "/btn-ok", kDialogButtonStyle,
                                     getString("common-string.button.ok"), *m_ok, CStringUtf8(), true);
    if (loader.hasNode(node + "/btn-cancel"))
        loader.applyButtonProperties(this, kTournamentsViewFilterPanelCancelId, node + "/btn-cancel", kDialogButtonStyle,
                                     getString("common-string.button.cancel"), *m_cancel, CStringUtf8(), true);
}

void CTournamentsViewFilterPanel::initDialog()
{
    // The values go in only after the base's set-up, because the helpers skip a control that has
    // no window yet.
    initPanel([this] {
        const Poker::utils::TTFilter* model = filter();
        if (model == nullptr)
            return;
        QComboBox* gameTypes = qtCombo(*m_gameType);
        Poker::utils::fillGameTypesComboBox(gameTypes, true);
        Poker::utils::selectComboItemByDataOr(gameTypes, model->firstGameType(), 0);

        if (QComboBox* speeds = qtCombo(*m_speed))
        {
            // Clearing, filling and preselecting would otherwise emit the combo's change signals
            // as if the user had chosen something.
            const QSignalBlocker blocker(speeds);
            speeds->clear();
            // The not-set entry carries 0, the same value selectedValue() gives when nothing is
            // selected.
            speeds->addItem(QString::fromUtf8(getString("common-string.list.value-not-set").c_str()), QVariant(0));
            std::size_t entry = 0;
            for (const std::uint32_t speed : kSpeeds)
            {
                // The text keys count from 1 in the order of kSpeeds: 180 takes
                // "common-string.tournament-speed-1" and the last entry takes "-6". Reordering
                // kSpeeds therefore also means reordering the texts.
                const std::string key = "common-string.tournament-speed-" + std::to_string(++entry);
                // Stored as a 64-bit number because the last speed, 4294967295, does not fit a
                // signed 32-bit int.
                speeds->addItem(QString::fromUtf8(getString(CStringUtf8(key.c_str())).c_str()),
                                QVariant(static_cast<qulonglong>(speed)));
            }
            speeds->setCurrentIndex(0);
            if (!model->m_baseTimeouts.empty())
            {
                const std::uint32_t first = model->firstBaseTimeout();
                for (const std::uint32_t speed : kSpeeds)
                {
                    // Picks the first entry not below the filter's time, which needs kSpeeds in
                    // ascending order. A time of 400 passes over 180 and 300 and selects 480; 1200
                    // passes 900 and selects the last entry, whose maximum value matches any
                    // 32-bit time.
                    if (speed >= first)
                    {
                        Poker::utils::selectComboItemByData(speeds, speed);
                        break;
                    }
                }
            }
        }

        // The any choice stands first because checkLetter() falls back on the first entry when no
        // letter matches.
        checkLetter({{m_pot[0].get(), 0}, {m_pot[1].get(), 'F'}, {m_pot[2].get(), 'U'}, {m_pot[3].get(), 'P'}},
                    model->firstPotType());
        if (const Poker::utils::TTFilterTournaments* tournaments = tournamentsFilter())
            setChecked(*m_showReg, tournaments->m_showReg);
        setChecked(*m_hidePlayMoney, model->m_hidePlayMoney);
    });
}

void CTournamentsViewFilterPanel::apply()
{
    Poker::utils::TTFilter* model = filter();
    if (model == nullptr)
        return;
    // A combo without a window or a current item reads as 0, so a control the skin leaves out
    // writes the not-set value.
    model->setGameType(static_cast<std::int32_t>(selectedValue(*m_gameType)));
    model->setBaseTimeout(static_cast<std::uint32_t>(selectedValue(*m_speed)));
    // The any radio is left out of the list: when none of the three is checked, checkedLetter()
    // returns 0, which is the value for any.
    const std::int32_t pot = checkedLetter(
        {{m_pot[1].get(), 'F'}, {m_pot[2].get(), 'U'}, {m_pot[3].get(), 'P'}});
    model->setPotType(pot);
    if (Poker::utils::TTFilterTournaments* tournaments = tournamentsFilter())
        tournaments->m_showReg = isChecked(*m_showReg);
    model->m_hidePlayMoney = !model->m_useMoneyType && isChecked(*m_hidePlayMoney);
    // Posted last, so that a listener reading the filter finds all the new values in place.
    post(Poker::cdm::NTTournamentsFilterChanged);
}

bool CTournamentsViewFilterPanel::isShowRegisteringChecked() const
{
    // The live box wins because the filter still holds the old value until the panel closes with
    // 1.
    if (m_showReg->isValid())
        return m_showReg->isChecked();
    const Poker::utils::TTFilterTournaments* tournaments = tournamentsFilter();
    return tournaments != nullptr && tournaments->m_showReg;
}

bool CTournamentsViewFilterPanel::isHidePlayMoneyChecked() const
{
    if (m_hidePlayMoney->isValid())
        return m_hidePlayMoney->isChecked();
    return filter() != nullptr && filter()->m_hidePlayMoney;
}

void CTournamentsViewFilterPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTournamentsViewFilterPanel::onClick", [&] {
        // The id comes from the window interface, so the button is cast across to it; a null
        // button or one without that interface is ignored.
        const auto* window = dynamic_cast<const Poker::scl::IWindow*>(button);
        if (window == nullptr)
            return;
        const std::int32_t id = window->controlId();
        if (id == kTournamentsViewFilterPanelOkId || id == kTournamentsViewFilterPanelCancelId)
        {
            // Embedded in a dialog the panel does not delete itself, so OK and Cancel do nothing
            // here; on its own it closes only if canClose() agrees.
            if (autoDelete() && canClose(id))
                hidePanel(id);
            return;
        }
        showInformation(CStringUtf8("Not handled!"), window->text());
    });
}

}  // namespace Poker::forms

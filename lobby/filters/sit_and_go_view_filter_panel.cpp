/*
 * Adds the maximum-players choice to the tournaments view-filter controls. setupControls() reads
 * the allowed seat counts into m_allowed, and that list decides from then on which control is in
 * use: the combo box when it has entries, the edit when it is empty. initDialog() fills that
 * control from the filter and apply() reads it back into the filter. In both controls 0 stands for
 * no number chosen.
 */
#include "lobby/filters/sit_and_go_view_filter_panel.h"

#include <QComboBox>
#include <QString>
#include <QVariant>

#include <string>

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "utils/skinned/tt_filter_tournaments.h"
#include "utils/skinned/value_list_combos.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// The myTournaments flag only picks the caption in this class; the controls and the filter are
// handled alike for both kinds of list.
CSitAndGoViewFilterPanel::CSitAndGoViewFilterPanel(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump, bool myTournaments,
                                                   Poker::utils::TTFilterTournaments* filter, const CStringUtf8& node,
                                                   bool deleteOnClose)
    : CTournamentsViewFilterPanel(model, pump, filter, node, deleteOnClose),
      m_myTournaments(myTournaments),
      m_maxPlayersLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_maxPlayersEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_maxPlayersCombo(std::make_unique<Poker::scl::CWidgetComboBox>(this))
{
}

CSitAndGoViewFilterPanel::~CSitAndGoViewFilterPanel() = default;

CStringUtf8 CSitAndGoViewFilterPanel::captionKey() const
{
    return m_myTournaments ? "dlg.sit-and-go-view-filter.caption.my-tournaments" : "dlg.sit-and-go-view-filter.caption";
}

void CSitAndGoViewFilterPanel::setupControls()
{
    CTournamentsViewFilterPanel::setupControls();
    Poker::cdm::CClientDataModel* data = sink().dataModel();
    // initDialog() and apply() go by this copy, so a configuration that changes while the dialog
    // is open does not switch controls halfway; the new list counts once set-up runs again.
    m_allowed = data != nullptr ? data->miniConfig().get(&CMiniConfigValues::TournamentAllowedMaxPlayers)
                                : std::vector<std::uint32_t>();
    placeStatic(*m_maxPlayersLabel, "/lbl-max-players", "dlg.sit-and-go-view-filter.caption.num-players");
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    const std::uint32_t hidden = Poker::scl::IControl::StyleHidden;
    if (loader.hasNode(node + "/e-max-players"))
    {
        // Both controls are created where the skin has their nodes, and the list decides which one
        // is hidden: with no list the edit gets style 0 and the combo box the hidden style, with a
        // list the other way round.
        loader.applyEditProperties(this, -1, node + "/e-max-players", m_allowed.empty() ? 0 : hidden, CStringUtf8(),
                                   *m_maxPlayersEdit);
        // The C locale: the digits the player types, without group separators.
        m_maxPlayersEdit->setIntValidator(true, "C", 0, kMaxTypedPlayers);
    }
    if (loader.hasNode(node + "/cmb-max-players"))
        loader.applyComboBoxProperties(this, -1, node + "/cmb-max-players", m_allowed.empty() ? hidden : 0,
                                       *m_maxPlayersCombo);
}

void CSitAndGoViewFilterPanel::initDialog()
{
    CTournamentsViewFilterPanel::initDialog();
    if (!isValid())
        return;
    initDialogReportingErrors([this] {
        const Poker::utils::TTFilter* model = filter();
        if (model == nullptr)
            return;
        // Either control shows a single number, so of the filter's seat counts just the first is
        // taken.
        const std::uint32_t first = model->firstMaxPlayers();
        if (m_allowed.empty())
        {
            if (m_maxPlayersEdit->isValid())
                m_maxPlayersEdit->setText(CStringUtf8(std::to_string(first).c_str()));
            return;
        }
        QComboBox* combo = qtCombo(*m_maxPlayersCombo);
        if (combo == nullptr)
            return;
        // Clearing and refilling a combo box changes its current index; the signals stay blocked
        // until the lambda ends, so that this is not taken for a choice by the player.
        const QSignalBlocker blocker(combo);
        combo->clear();
        // Row 0 carries the data 0, which apply() reads back as no number chosen.
        combo->addItem(QString::fromUtf8(getString("common-string.list.value-not-set").c_str()), QVariant(0));
        for (const std::uint32_t players : m_allowed)
            combo->addItem(QString::number(players), QVariant(players));
        combo->setCurrentIndex(0);
        // The count is looked up by item data, not by row: with the list 2, 6, 9 a first count of
        // 6 belongs to row 2, because the "not set" row comes before the list.
        if (first != 0)
            Poker::utils::selectComboItemByData(combo, first);
    });
}

// "6" gives 6, while an empty text, letters or a number above 4294967295 fail the conversion and
// give 0, the same value as no choice.
std::uint32_t CSitAndGoViewFilterPanel::typedPlayers(const CStringUtf8& text)
{
    bool number = false;
    const uint value = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).toUInt(&number, 10);
    return number ? value : 0;
}

void CSitAndGoViewFilterPanel::apply()
{
    Poker::utils::TTFilter* model = filter();
    if (model == nullptr)
        return;
    // The tournaments panel posts notification 65 last; the players go into the filter first.
    std::uint32_t players = 0;
    // The same test as in the set-up, so the value comes from the control that was shown. An edit
    // the skin left out counts as 0.
    if (m_allowed.empty())
        players = m_maxPlayersEdit->isValid() ? typedPlayers(m_maxPlayersEdit->text()) : 0;
    else
        players = static_cast<std::uint32_t>(selectedValue(*m_maxPlayersCombo));
    model->setMaxPlayers(players);
    CTournamentsViewFilterPanel::apply();
}

}  // namespace Poker::forms

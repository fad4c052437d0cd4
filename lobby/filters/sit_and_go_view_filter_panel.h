#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "lobby/filters/tournaments_view_filter_panel.h"
#include "scl/edit.h"

namespace Poker::scl
{
class CWidgetEdit;
}

namespace Poker::forms
{

// The controls of the Sit&Go view-filter dialog: the tournaments panel's plus the maximum
// number of players, chosen from the server's "TournamentAllowedMaxPlayers" in a combo box, or
// typed into an edit when the server gives no list. On OK it also writes "MaxPlayersSet".
// Qt Widgets only; GUI thread.
class CSitAndGoViewFilterPanel : public CTournamentsViewFilterPanel, public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kMaxTypedPlayers = 2147483647;

    CSitAndGoViewFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             bool myTournaments, Poker::utils::TTFilterTournaments* filter,
                             const zad::base::CStringUtf8& node, bool deleteOnClose);
    ~CSitAndGoViewFilterPanel() override;

    void initDialog() override;
    void setupControls() override;
    // "dlg.sit-and-go-view-filter.caption.my-tournaments" for the player's own tournaments.
    zad::base::CStringUtf8 captionKey() const override;
    void apply() override;

    // The edit's text as an unsigned decimal number; 0 when it is none.
    static std::uint32_t typedPlayers(const zad::base::CStringUtf8& text);

    Poker::scl::CWidgetEdit& maxPlayersEdit() const noexcept { return *m_maxPlayersEdit; }
    Poker::scl::CWidgetComboBox& maxPlayersCombo() const noexcept { return *m_maxPlayersCombo; }

private:
    bool m_myTournaments;
    // The server's list as the set-up read it.
    std::vector<std::uint32_t> m_allowed;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_maxPlayersLabel;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_maxPlayersEdit;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_maxPlayersCombo;
};

}  // namespace Poker::forms

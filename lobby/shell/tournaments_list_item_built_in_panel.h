#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QPoint>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "lobby/shell/list_row_buttons.h"
#include "lobby/shell/list_row_html.h"
#include "scl/button.h"

namespace Poker
{
class CTournamentInfo;
}

namespace Poker::forms
{

// The lobby word of a tournament row in the lobby's lists: a skin-driven panel with one button
// that opens the tournament's lobby; the lobby draws it as a row's rich text (rowText) and hits
// it with the row's clicks (clickAt). The logic is here; the implementation joins it to the
// Widgets or the Quick panel base. GUI thread.
class ITournamentsListItemBuiltInPanel : public Poker::scl::IButtonEvents,
                                         public IAbstractListItemBuiltInPanel,
                                         public ITournamentRowButtons
{
public:
    static constexpr std::int32_t kLobbyId = 10801;
    // The tournament list changed; one tournament changed.
    static constexpr std::int32_t kTournamentsListChanged = 36;
    static constexpr std::int32_t kTournamentChanged = 32;

    using RowSelection = std::function<void(std::uint32_t tournamentId)>;

    // Kind 0 makes the Widgets panel, kind 1 the Quick one, any other kind null. An empty node
    // selects the default node; `holder` may be null.
    static ITournamentsListItemBuiltInPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            Poker::gui::CPokerDialogsHolder* holder,
                                                            const zad::base::CStringUtf8& node,
                                                            std::uint32_t tournamentId, RowSelection rowSelection);

    ITournamentsListItemBuiltInPanel(std::int32_t kind, std::uint32_t tournamentId, RowSelection rowSelection);
    ~ITournamentsListItemBuiltInPanel() override;

    zad::base::CStringUtf8 delimiterTextKey() const override;
    void onClick(Poker::scl::IButton* button) override;

    zad::base::CStringUtf8 rowText(const Poker::CTournamentInfo& tournament, const QPoint& point);
    void clickAt(const Poker::CTournamentInfo& tournament, const QPoint& point);
    // The same for the lobby's "control" cells, with the point in the cell.
    zad::base::CStringUtf8 rowText(const Poker::CTournamentInfo& tournament, const Poker::scl::CPoint& point) override
    {
        return rowText(tournament, QPoint(point.x, point.y));
    }
    void clickAt(const Poker::CTournamentInfo& tournament, const Poker::scl::CPoint& point) override
    {
        clickAt(tournament, QPoint(point.x, point.y));
    }
    // With a row: shown; without: shown while there is a current tournament.
    void refreshButton(const Poker::CTournamentInfo* tournament);
    std::vector<Poker::scl::IButton*> visibleButtons(const Poker::CTournamentInfo* tournament);
    // Selects the row and opens (or raises) the current tournament's lobby.
    void openLobby();

    std::uint32_t currentTournamentId() const noexcept { return m_currentTournamentId; }
    Poker::scl::IButton* lobbyButton() const noexcept { return m_lobby.get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    // What the implementations' overrides run.
    zad::base::CStringUtf8 defaultNode(const zad::base::CStringUtf8& node) const;
    zad::base::CStringUtf8 dialogIdOf(const zad::base::CStringUtf8& node) const;
    void setupLobbyButton(Poker::scl::IWindow& form, const zad::base::CStringUtf8& node);
    // True when the notification changes the word.
    bool concerns(const Poker::cdm::CNotification& notification) const;

private:
    std::uint32_t m_currentTournamentId;
    RowSelection m_rowSelection;
    std::unique_ptr<Poker::scl::IButton> m_lobby;
};

// The panel over a back end's panel base (Poker::gui::CWidgetPokerPanel or CQuickPokerPanel).
template <typename Base>
class CTournamentsListItemsBuiltInPanelImpl : public Base, public ITournamentsListItemBuiltInPanel
{
public:
    CTournamentsListItemsBuiltInPanelImpl(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                          Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
                                          const zad::base::CStringUtf8& node, std::uint32_t tournamentId,
                                          RowSelection rowSelection)
        : Base(model, pump, holder, true),
          ITournamentsListItemBuiltInPanel(kind, tournamentId, std::move(rowSelection)),
          m_node(node)
    {
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return defaultNode(m_node); }
    zad::base::CStringUtf8 getDialogId() const override { return dialogIdOf(getSkinNodeName()); }
    void initDialog() override;
    void setupControls() override
    {
        Base::setupControls();
        setupLobbyButton(*this, getSkinNodeName());
    }
    void close(std::int32_t result) override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }

private:
    zad::base::CStringUtf8 m_node;
};

}  // namespace Poker::forms

#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/game_options_holder.h"
#include "base/string_utf8.h"
#include "scl/position.h"
#include "scl/size.h"
#include "gui/poker_dialogs_holder.h"
#include "lobby/table_preview_container_panel.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::scl
{
class IStatic;
}

namespace Poker::forms
{

struct CLobbyPanelFactories;
class ITablePreviewDialog;

// The five skins a table is drawn with, as the folder names the look key holds.
struct CTableLookSkins
{
    zad::base::CStringUtf8 table;
    zad::base::CStringUtf8 background;
    zad::base::CStringUtf8 felt;
    zad::base::CStringUtf8 cards;
    zad::base::CStringUtf8 cardBack;
};

// The look key of a table: "%1|%2|%3|%4|%5|%6|%7" with the game type letter as a signed decimal
// number, the seat count and the five skin folder names (72|6|green|dark|classic|four-color|red).
zad::base::CStringUtf8 tablePreviewLookKey(std::int32_t gameType, std::uint32_t seats, const CTableLookSkins& skins);
// The name of a skin folder in a look key: what follows the content folder, "skins" and one
// separator; a folder outside the content folder keeps what follows its last "skins" step, and
// a folder without one stays whole.
zad::base::CStringUtf8 skinFolderName(const zad::base::CStringUtf8& folder, const zad::base::CStringUtf8& contentPath);
// The skins the client's skins managers chose for the table (its own table and background skins,
// the client's felt, cards and card back) named below the content folder.
CTableLookSkins tableLookSkins(std::uint32_t tableId, const zad::base::CStringUtf8& contentPath);
// Where a preview of the design size goes in a content area it does not fit: as large as the
// area allows with the design's proportions, centred, so that the table scene and the form's own
// controls scale alike; the whole area when the design has no size. Every side at least 1.
Poker::scl::CPosition tablePreviewFit(const Poker::scl::CSize& design, const Poker::scl::CSize& area);

// The lobby's side panel that shows the table selected in its list (lobby/table_preview_container_panel.h)
// with a buy-in caption under it. It keeps one preview per table look and re-points it for every
// table of that look; a new table scene is built only for a look it has not shown. The previews
// register in the container's own holder, so its option setters reach them (sound stays off).
// Made on either back end by `createInstance`; the lobby places it on its node
// "/game-table-preview-container-panel". GUI thread only.
class ITablePreviewContainer : public ITablePreviewContainerPanel,
                               public Poker::gui::CGameOptionsHolder,
                               public Poker::gui::CPokerDialogsHolder
{
public:
    // Kind 0 makes the Qt Widgets container, kind 1 the Qt Quick one, any other kind null. Not
    // yet built: the owner places it with its createPanel.
    static ITablePreviewContainer* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump,
                                                  const zad::base::CStringUtf8& nodePath);

    ~ITablePreviewContainer() override;

    // The look key of the table with the skins chosen for it now.
    virtual zad::base::CStringUtf8 lookKey(const Poker::CTableInfo& table) const = 0;

    // What the container shows and keeps.
    const zad::base::CStringUtf8& currentKey() const noexcept { return m_currentKey; }
    std::uint32_t currentTable() const noexcept { return m_currentTable; }
    bool allowsScrolling() const noexcept { return m_allowScrolling; }
    std::size_t previewCount() const noexcept { return m_previews.size(); }
    // The preview kept for a look key; null when none.
    ITablePreviewDialog* previewFor(const zad::base::CStringUtf8& key) const;
    // The key the table was last shown under; empty when none.
    zad::base::CStringUtf8 lookOfTable(std::uint32_t tableId) const;
    // The buy-in statics, null when the skin has no place for them.
    virtual Poker::scl::IStatic* buyInText() const = 0;
    virtual Poker::scl::IStatic* buyInBackground() const = 0;

    // ---- Options: stored, then handed to every preview (sound never) ----
    void setAnimation(bool value) override;
    void setDisplayBetAmounts(bool value) override;
    void setPlayerAvatarHidden(PlayerId playerId, bool hidden) override;
    void setDisablePopUpChatMessages(bool value) override;
    void setPlayerPopupChatHidden(PlayerId playerId, bool hidden) override;
    void setPlayerChatBlocked(PlayerId playerId, bool blocked) override;
    void setPlayerAvatarBacklight(PlayerId playerId, Color color) override;
    void removePlayerAvatarBacklight(PlayerId playerId) override;
    void setConvertTableFundsToBB(bool value) override;
    void setConvertTournamentTableFundsToBB(bool value) override;
    void setChineseLeavedCardsDisplayOption(int value) override;
    void setDisplayFlagOnAvatar(bool value) override;

protected:
    ITablePreviewContainer() = default;
    // The registered dialogs that keep table options.
    std::vector<Poker::gui::CGameOptionsHolder*> optionHolders() const;

    std::map<zad::base::CStringUtf8, ITablePreviewDialog*> m_previews;
    std::map<std::uint32_t, zad::base::CStringUtf8> m_lookByTable;
    zad::base::CStringUtf8 m_currentKey;
    std::uint32_t m_currentTable = 0;
    bool m_allowScrolling = false;
};

// Installs the lobby's maker of the preview container (CLobbyPanelFactories::tablePreviewContainer).
void addTablePreviewContainerMaker(CLobbyPanelFactories& factories);

}  // namespace Poker::forms

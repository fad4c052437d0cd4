#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{
class CGameDataHelperBase;
class CGameOptionsHolder;
class IPokerDialog;
}  // namespace Poker::gui

namespace Poker::scl
{
class IButton;
class IControl;
}  // namespace Poker::scl

namespace Poker::utils
{

// The player's chat display settings ("Settings/Chat/..." of the per-user store). A colour of
// kUnset, a size of -1 and an empty weight keep the chat view's own style for that kind of row.
struct CChatDisplaySettings
{
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

    bool showChatTime = false;
    bool hidePlayersMessage = false;
    bool useEmoticons = true;
    std::uint32_t playerColor = kUnset;
    std::uint32_t dealerColor = kUnset;
    std::uint32_t actionColor = kUnset;
    std::uint32_t authorColor = kUnset;
    std::uint32_t adminColor = kUnset;
    double playerTextSize = -1.0;
    double dealerTextSize = -1.0;
    double actionTextSize = -1.0;
    double authorTextSize = -1.0;
    double adminTextSize = -1.0;
    zad::base::CStringUtf8 playerTextWeight;
    zad::base::CStringUtf8 dealerTextWeight;
    zad::base::CStringUtf8 actionTextWeight;
    zad::base::CStringUtf8 authorTextWeight;
    zad::base::CStringUtf8 adminTextWeight;
};

// The base of a table chat's message processor: the player's chat display settings, read once
// when the processor is built; whether the player may write into the table's chat, which
// enables or disables the chat controls; and the two rules by which text pieces are joined with
// a blank. The chat view builds the processor and owns it. GUI thread only.
//
// Whether the player may chat is the client's courtesy to the player: the server decides what
// it accepts.
class CChatBaseProcessor
{
public:
    // `owner` (its skin, may be null), the table's game data (its data model, description and
    // state) and the table window's options (the player's chat colour; may be null) are not
    // owned and outlive the processor. A dealer view shows dealer, action and administrator
    // messages only.
    CChatBaseProcessor(gui::IPokerDialog* owner, const gui::CGameDataHelperBase* tableData,
                       const gui::CGameOptionsHolder* options, bool dealerView);
    virtual ~CChatBaseProcessor();
    CChatBaseProcessor(const CChatBaseProcessor&) = delete;
    CChatBaseProcessor& operator=(const CChatBaseProcessor&) = delete;

    // Enables or disables each control that is given and valid after mayChat. The owner window
    // calls it when the table's state changes.
    virtual void updateChatControls(scl::IControl* edit, scl::IButton* button1, scl::IButton* button2,
                                    scl::IButton* button3);
    // A blank may follow c: it is none of blank, "(" and the double quote.
    virtual bool needsSpaceAfter(std::uint32_t c) const;
    // A blank may precede c: it is none of ",", ")" and the double quote.
    virtual bool needsSpaceBefore(std::uint32_t c) const;

    // Logged in, then seated (or at a table whose watchers may write), or a watcher allowed by
    // the tournament rules below, and no chat message of this table waiting for its answer.
    // A watcher of a cash table may not chat. A watcher of a tournament table may when their
    // entry plays at this table, or left the tournament here and the server allows players to
    // chat where they left ("AllowPlayersToChatAtTableTheyLeftTournamentAt"), or has no entry
    // and the server allows unregistered players to chat
    // ("AllowPlayersNotRegisteredInTournamentToChatAtAnyTable").
    bool mayChat() const;

    const CChatDisplaySettings& settings() const { return m_settings; }
    bool isDealerView() const { return m_dealerView; }
    // The plain text of the last rendered message (the chat bubble over the author's seat).
    const zad::base::CStringUtf8& plainText() const { return m_plainText; }

protected:
    gui::IPokerDialog* m_owner;
    const gui::CGameDataHelperBase* m_tableData;
    const gui::CGameOptionsHolder* m_options;
    zad::base::CStringUtf8 m_plainText;
    bool m_dealerView;
    CChatDisplaySettings m_settings;
};

}  // namespace Poker::utils

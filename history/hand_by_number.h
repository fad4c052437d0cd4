#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/string_utf8.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button.h"
#include "scl/edit.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IForm;
class IStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The hand number as the player types it: decimal digits (spaces around them allowed) for a
// value from 0 to 4294967295, the whole range of a game id; empty when it is no such number
// ("-5", "abc", "", beyond 32 bits).
std::optional<std::uint32_t> parseHandNumber(const zad::base::CStringUtf8& text);
// The last number looked up, kept under "LastGameID" in the per-user settings; 0 when none is
// kept or what is kept is no hand number.
std::uint32_t lastHandNumber();
void storeLastHandNumber(std::uint32_t number);

// The look-up panel: the number edit, Search (1), which asks for the hand's report (GetGameReport)
// and keeps the number, and Close (0); clicks go on to the receiver (Search only when it asked).
// Made by the look-up dialog on either back end. GUI thread.
class IHandByNumberPanel : public Poker::scl::IButtonEvents, public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kEditId = 10000;
    static constexpr std::int32_t kSearchId = 1;
    static constexpr std::int32_t kCloseId = 0;

    // Kind 0 Qt Widgets, 1 Qt Quick, null for any other kind.
    static Poker::gui::IPokerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder,
                                                   const zad::base::CStringUtf8& node,
                                                   Poker::scl::IButtonEvents* receiver);
    ~IHandByNumberPanel() override;

    void onChange(Poker::scl::IEdit*) override {}
    void onSetFocus(Poker::scl::IEdit*) override {}
    void onKillFocus(Poker::scl::IEdit*) override {}

    std::uint32_t handNumber() const noexcept { return m_handNumber; }
    Poker::scl::IEdit* numberEdit() const noexcept { return m_edit.get(); }
    Poker::scl::IButton* searchButton() const noexcept { return m_search.get(); }
    Poker::scl::IButton* closeButton() const noexcept { return m_close.get(); }
    Poker::scl::IStatic* caption() const noexcept { return m_caption.get(); }

protected:
    explicit IHandByNumberPanel(Poker::scl::IButtonEvents* receiver);

    Poker::scl::IButtonEvents* m_receiver;
    std::unique_ptr<Poker::scl::IStatic> m_caption;
    std::unique_ptr<Poker::scl::IButton> m_search;
    std::unique_ptr<Poker::scl::IButton> m_close;
    std::unique_ptr<Poker::scl::IEdit> m_edit;
    std::uint32_t m_handNumber = 0;
};

// The skinned look-up dialog ("/search-hand"): a frame around the look-up panel, run modally by
// the lobby. Close ends it with 0, a Search that asked with 1; a panel that closes itself takes
// the dialog with it. GUI thread.
class IHandNumberDialog : public Poker::scl::IButtonEvents, public Poker::gui::CPokerDialogsHolder
{
public:
    // The Qt Widgets dialog, or the Qt Quick one when the node's "windowType" says so; the caller
    // owns it.
    static IHandNumberDialog* createInstance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                             Poker::gui::CPokerDialogsHolder* holder,
                                             const zad::base::CStringUtf8& node);
    ~IHandNumberDialog() override;

    virtual Poker::scl::IForm* form() = 0;
    Poker::gui::IPokerPanel* panel() const noexcept { return m_panel; }

protected:
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

}  // namespace Poker::forms

#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{
class CResLoader;
class IPokerDialog;
}  // namespace Poker::gui

namespace Poker::scl
{
class IButton;
class ICheckBox;
class IEdit;
class IStatic;
class IWindow;
class CWidgetButton;
}  // namespace Poker::scl

namespace Poker::forms
{

// Creation flags of the lobby's controls: shown, created hidden (the handlers show it when it is
// needed), a button, a button created hidden. The skin reader adds "no tab stop" on its own.
constexpr std::uint32_t kLobbyShown = 0;
constexpr std::uint32_t kLobbyHidden = 0x40;
constexpr std::uint32_t kLobbyButton = 11;
constexpr std::uint32_t kLobbyHiddenButton = 75;

// One tab of a row as the set-up binds it: control id, node below the lobby's, caption key.
struct CLobbyTab
{
    std::int32_t id;
    const char* node;
    const char* textKey;
    Poker::scl::CWidgetButton* button;
};

// The control id of the tab a row saved under `key`; 0 or less (a missing key, a text that is
// not a number) means none.
std::int32_t savedTabId(const char* key);

// The binding patterns the main lobby's set-up repeats for its controls, over the lobby's form,
// skin node, skin reader and texts. Relative paths begin with "/" and join the node directly.
// A plain binding runs the control's applier without a test: a node the skin lacks makes the
// applier throw before it touches the control. Text keys and tool tip keys may be null (none).
// Lives for one run of the set-up, on the GUI thread.
class CLobbyBinder
{
public:
    explicit CLobbyBinder(Poker::gui::IPokerDialog& dialog);

    zad::base::CStringUtf8 path(const zad::base::CStringUtf8& relative) const;
    // The present-only test: the skin has the node; nothing happens to any control.
    bool hasNode(const zad::base::CStringUtf8& relative) const;
    // The optional test: false destroys the control's window when it has one.
    bool hasControlNode(const zad::base::CStringUtf8& relative, Poker::scl::IWindow* control) const;

    // Plain bindings: the applier with the empty initial text, then the localised text, then
    // the localised tool tip.
    void button(std::int32_t id, const char* relative, std::uint32_t flags, const char* textKey,
                const char* toolTipKey, Poker::scl::IButton& button) const;
    void checkBox(std::int32_t id, const char* relative, std::uint32_t flags, const char* textKey,
                  const char* toolTipKey, Poker::scl::ICheckBox& checkBox) const;
    void staticControl(std::int32_t id, const char* relative, std::uint32_t flags, Poker::scl::IStatic& label) const;
    void edit(std::int32_t id, const char* relative, std::uint32_t flags, Poker::scl::IEdit& edit) const;
    // A button whose localised text is the applier's initial text.
    void buttonWithText(std::int32_t id, const char* relative, std::uint32_t flags, const char* textKey,
                        Poker::scl::IButton& button) const;

    Poker::scl::IWindow* form() const noexcept { return m_form; }
    Poker::gui::CResLoader& loader() const noexcept { return m_loader; }
    zad::base::CStringUtf8 text(const char* key) const;

private:
    void setTexts(Poker::scl::IWindow* window, const char* textKey, const char* toolTipKey) const;

    Poker::gui::IPokerDialog& m_dialog;
    Poker::gui::CResLoader& m_loader;
    Poker::scl::IWindow* m_form;
    zad::base::CStringUtf8 m_node;
};

}  // namespace Poker::forms

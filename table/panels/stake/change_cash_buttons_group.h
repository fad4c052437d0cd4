#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::gui
{
class CResLoader;
class CSkinLS;
class IChangeCashButton;
}  // namespace Poker::gui

namespace Poker::scl
{
class IButtonEvents;
class IWindow;
}  // namespace Poker::scl

namespace Poker::forms
{

class IStakeSource;

// A row of bet preset buttons on a skin node ("/btn_change_cash_1", "_2", ... under it): the
// first four take their kinds from the player's presets; each shows what its kind gives now and
// is enabled when that is a legal amount. Clicks go to the events receiver (the stake controls),
// which applies the amount. Owned by the stake controls or the table window. GUI thread.
class CChangeCashButtonsGroup
{
public:
    static constexpr std::int32_t kFirstId = 12501;

    // `host` is the form the buttons are children of (0 Widgets or 1 Quick in `windowKind`),
    // `strings` gives the captions; none is owned.
    CChangeCashButtonsGroup(Poker::scl::IWindow* host, std::int32_t windowKind, const Poker::gui::CSkinLS* strings,
                            Poker::scl::IButtonEvents* events, const IStakeSource* source);
    ~CChangeCashButtonsGroup();
    CChangeCashButtonsGroup(const CChangeCashButtonsGroup&) = delete;
    CChangeCashButtonsGroup& operator=(const CChangeCashButtonsGroup&) = delete;

    // One button per consecutive node from "/btn_change_cash_1"; the buttons beyond the last
    // node are deleted.
    void createButtons(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& nodePath);
    // The first four buttons' kinds from the presets. A preset a button refuses (a post-flop kind
    // stored as a pre-flop one, "cbt.bb" after the flop) is logged and leaves that preset at none.
    void loadKinds();
    void markKindsDirty() noexcept { m_kindsDirty = true; }
    // Kinds of the phase, amounts, enabled states and captions.
    void update();
    void setVisible(bool show);
    void hideAll();

    std::size_t buttonCount() const noexcept { return m_buttons.size(); }
    Poker::gui::IChangeCashButton* button(std::size_t index) const;
    // The button's whole window (null when out of range).
    Poker::scl::IWindow* buttonWindow(std::size_t index) const;

private:
    void updateCaption(Poker::gui::IChangeCashButton& button, std::int64_t amount);

    std::vector<std::unique_ptr<Poker::gui::IChangeCashButton>> m_buttons;
    Poker::scl::IWindow* m_host;
    std::int32_t m_windowKind;
    const Poker::gui::CSkinLS* m_strings;
    Poker::scl::IButtonEvents* m_events;
    const IStakeSource* m_source;
    bool m_kindsDirty = false;
    bool m_visible = false;
};

}  // namespace Poker::forms

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/banner.h"
#include "scl/button.h"
#include "scl/static.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
}

namespace Poker::forms
{

// A small pop-up panel that explains one thing: an icon, a caption, a text with links and a
// close button. It closes on the button, or by itself one second after the pointer has left it
// unless it is pinned. The lobby's player information panel shows it for the chest-of-money key
// and holds it until it shows the next one. Qt Widgets only; GUI thread only.
class CInfoPanel : public Poker::gui::CWidgetPokerPanel,
                   public Poker::scl::IStaticEvents,
                   public Poker::scl::IBannerEvents,
                   public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseTimerId = 7701;
    static constexpr std::int32_t kCloseDelayMs = 1000;
    static constexpr std::int32_t kCloseId = 7;
    // The close button's style, and the style of a pinned panel's (checked) button.
    static constexpr std::uint32_t kButtonStyle = 11;
    static constexpr std::uint32_t kPinnedButtonStyle = 4139;

    CInfoPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
               Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
               const zad::base::CStringUtf8& captionKey, const zad::base::CStringUtf8& textKey,
               std::function<void()> onClosed, bool pinned);
    ~CInfoPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;

    void onMouseEnter(const Poker::scl::CPoint& pos) override;
    void onMouseLeave() override;
    void onTimer(Poker::scl::CTimer* timer) override;
    bool onLinkClicked(Poker::scl::IStatic* label, const zad::base::CStringUtf8& link) override;
    void onClick(Poker::scl::IButton* button) override;
    using Poker::scl::IStaticEvents::onClick;

    bool pinned() const noexcept { return m_pinned; }
    Poker::scl::CWidgetStatic* iconLabel() const noexcept { return m_icon.get(); }
    Poker::scl::CWidgetStatic* textLabel() const noexcept { return m_text.get(); }
    Poker::scl::CWidgetButton* closeButton() const noexcept { return m_close.get(); }

private:
    zad::base::CStringUtf8 m_node;
    zad::base::CStringUtf8 m_captionKey;
    zad::base::CStringUtf8 m_textKey;
    std::function<void()> m_onClosed;
    bool m_pinned;
    // The owner hears of the close once, however often the button and the timer ask.
    bool m_closedReported = false;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_icon;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_text;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
};

// The unpinned info panel without a callback on `node`, registered with `holder`: what the
// program installs as the lobby shell's info-panel maker (setInfoPanelFactory).
Poker::gui::IPokerPanel* makeInfoPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                                       const zad::base::CStringUtf8& captionKey,
                                       const zad::base::CStringUtf8& textKey);

}  // namespace Poker::forms

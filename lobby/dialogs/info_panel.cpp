/*
 * Runs a small explanatory panel from its skin set-up to its close. setupControls() fills the
 * icon, the text and the close button from one skin node. On an unpinned panel the pointer events
 * start and stop a close timer. The timer and the button both end in onClick(), so hiding the
 * panel and telling the owner happen in one place.
 */
#include "lobby/dialogs/info_panel.h"

#include <QPushButton>

#include <utility>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

// The node and both keys are copied into members, so the caller's strings need not outlive the
// call. onClosed may be empty: onClick() tests it before calling.
CInfoPanel::CInfoPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                       const zad::base::CStringUtf8& captionKey, const zad::base::CStringUtf8& textKey,
                       std::function<void()> onClosed, bool pinned)
    : CWidgetPokerPanel(model, pump, holder, true),
      m_node(node),
      m_captionKey(captionKey),
      m_textKey(textKey),
      m_onClosed(std::move(onClosed)),
      m_pinned(pinned),
      m_icon(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_text(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    m_text->setEvents(this);
    m_text->setRichText(true);
}

// A close timer still running must not reach onTimer() once m_close is destroyed, so the timers go
// first.
CInfoPanel::~CInfoPanel()
{
    killAllTimers();
}

zad::base::CStringUtf8 CInfoPanel::getSkinNodeName() const
{
    // With node "info" a phone gets "info_xphone". getDialogId() returns the same name, so the id
    // follows the idiom too.
    return Poker::cc::isPhoneIdiom() ? m_node + "_xphone" : m_node;
}

zad::base::CStringUtf8 CInfoPanel::getCaptionText() const
{
    return getString(m_captionKey);
}

void CInfoPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    const zad::base::CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    try
    {
        loader.applyStaticProperties(this, -1, node + "/st_icon", 0, zad::base::CStringUtf8(), *m_icon);
    }
    catch (const zad::base::xml::EXmlException&)
    {
        // The icon is decoration: the panel works without it.
    }
    // Unlike the icon, the text is required: an exception here is not caught and leaves
    // setupControls().
    loader.applyStaticProperties(this, -1, node + "/st_info", 0, getString(m_textKey), *m_text);
    if (!loader.hasNode(node + "/btn_close"))
        return;
    loader.applyButtonProperties(this, kCloseId, node + "/btn_close", m_pinned ? kPinnedButtonStyle : kButtonStyle,
                                 getString("common-string.button.close"), *m_close, zad::base::CStringUtf8(), true);
    if (m_pinned)
    {
        if (QPushButton* button = m_close->button())
        {
            // Qt ignores setChecked() on a button that is not checkable, so the order matters.
            button->setCheckable(true);
            button->setChecked(true);
        }
    }
    m_close->setFocus();
}

void CInfoPanel::initDialog()
{
    // A skin error goes on to the holder's createPanel, which reports it.
    CWidgetPokerPanel::initDialog();
    updateCaption();
}

// Coming back within kCloseDelayMs (1000 ms) cancels the close that onMouseLeave() scheduled.
void CInfoPanel::onMouseEnter(const Poker::scl::CPoint& pos)
{
    zad::base::callGuarded("CInfoPanel::onMouseEnter", [&] {
        if (!m_pinned)
            killTimer(kCloseTimerId);
    });
    CWidgetPokerPanel::onMouseEnter(pos);
}

void CInfoPanel::onMouseLeave()
{
    zad::base::callGuarded("CInfoPanel::onMouseLeave", [&] {
        if (!m_pinned)
            setTimer(kCloseTimerId, kCloseDelayMs, false);
    });
    CWidgetPokerPanel::onMouseLeave();
}

void CInfoPanel::onTimer(Poker::scl::CTimer* timer)
{
    // The timeout acts as a click on the close button, so it passes the same checks and the same
    // one-time report.
    if (timer != nullptr && timer->id() == kCloseTimerId)
        onClick(static_cast<Poker::scl::IButton*>(m_close.get()));
    CWidgetPokerPanel::onTimer(timer);
}

bool CInfoPanel::onLinkClicked(Poker::scl::IStatic* label, const zad::base::CStringUtf8& link)
{
    if (label != m_text.get())
        return false;
    bool handled = false;
    zad::base::callGuarded("CInfoPanel::onLinkClicked", [&] {
        handled = Poker::scl::IBanner::handleCustomUrl(nullptr, link, static_cast<Poker::scl::IBannerEvents*>(this));
    });
    return handled;
}

void CInfoPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CInfoPanel::onClick", [&] {
        // The cast from one interface to the other gives null for a null button as well, so one
        // test covers both cases.
        auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        if (window == nullptr || !window->isValid() || window->controlId() != kCloseId)
            return;
        hidePanel(kCloseId);
        if (m_onClosed && !m_closedReported)
        {
            // Set before the call, so a callback that closes the panel again is not called a
            // second time.
            m_closedReported = true;
            m_onClosed();
        }
    });
}

Poker::gui::IPokerPanel* makeInfoPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                                       const zad::base::CStringUtf8& captionKey,
                                       const zad::base::CStringUtf8& textKey)
{
    return new CInfoPanel(model, pump, holder, node, captionKey, textKey, nullptr, false);
}

}  // namespace Poker::forms

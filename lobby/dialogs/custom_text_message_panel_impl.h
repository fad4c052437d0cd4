/*
 * Runs the message panel's life on screen for either window kind: skin, background, countdown,
 * slides and closing. The template joins the window back end B with ICustomTextMessagePanel, which
 * holds the text, the controls and the pending links. A plain panel shows its label and starts the
 * one-second timer in initDialog; an animated one waits for B's own appearance animation, slides
 * the label in and starts the timer when the label has arrived. At zero the plain panel closes
 * through onClick, while the animated one first slides the label out. Skin look-ups go through
 * getResLoader and getSkinStrings, which choose between the holding dialog, the owner's table skin
 * and the client skin.
 */
#pragma once

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/core_simple_app_manager.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/exception.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "scl/control.h"
#include "scl/image.h"
#include "scl/timer.h"
#include "scl/view_stack_controller.h"

namespace Poker::forms
{

namespace textpanel
{
// The applier's flag that creates a control hidden.
constexpr std::uint32_t kHiddenFlag = 64;
// View-stack directions: the label slides in from the right and out to the left.
constexpr std::int32_t kSlideInDirection = 2;
constexpr std::int32_t kSlideOutDirection = 1;
constexpr std::int32_t kPortrait = 1;

// A skin colour text of "#" and six or eight hexadecimal digits; false for anything else.
bool readSkinColor(const zad::base::CStringUtf8& text, std::uint32_t& colour);
// Logs that an owner has no table skins manager (the panel then reads the client skin).
void reportMissingTableSkins(const void* owner);
// The notification handling of the links, shared by both back ends.
void handleLinkNotification(ICustomTextMessagePanel& panel, Poker::cdm::CClientDataModel* model,
                            Poker::gui::IPokerDialog* dialog, const Poker::cdm::CNotification& notification,
                            std::vector<std::uint32_t>& lobbies,
                            std::vector<std::pair<std::uint32_t, std::uint32_t>>& tournamentTables,
                            std::vector<std::pair<std::uint32_t, std::uint32_t>>& gameTypeTables);
void requestLinkData(Poker::cdm::CClientDataModel* model, Poker::gui::IPokerDialog* dialog,
                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& tournamentTables,
                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& gameTypeTables);
}  // namespace textpanel

// The text message panel on a back end: B is Poker::gui::CWidgetPokerPanel or
// Poker::gui::CQuickPokerPanel.
template <typename B>
class CCustomTextMessagePanelImpl : public B, public ICustomTextMessagePanel
{
public:
    // Only makes the control objects and connects their events to this panel; their place, text
    // and look come from the skin in setupControls.
    CCustomTextMessagePanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                Poker::gui::CPokerDialogsHolder* holder, const void* owner,
                                const zad::base::CStringUtf8& text, std::int32_t seconds, bool animated)
        : B(model, pump, holder, true), ICustomTextMessagePanel(owner, text, seconds, animated)
    {
        m_label.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        m_label->setEvents(this);
        m_label->setRichText(true);
        m_closeButton.reset(Poker::scl::IButton::createInstance(
            B::kind(), static_cast<Poker::scl::IButtonEvents*>(this), false, false));
    }
    ~CCustomTextMessagePanelImpl() override
    {
        // The animator reports to this object's overrides, so it goes while they still exist.
        // Bases are destroyed in reverse order, so the label and the button go next and B last.
        m_messageAnimator.reset();
        B::killAllTimers();
    }

    // Each variant is tried with the phone suffix that the result will carry. On a phone in
    // portrait, an animated panel whose skin has all the nodes gets
    // "/customtextmessagepanel_animated_vertical_xphone"; if the skin lacks the animated node,
    // that part is dropped and "_vertical" is tried on the plain name. The plain node itself is
    // not checked here, so the answer may name a node the skin lacks.
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        zad::base::CStringUtf8 node("/customtextmessagepanel");
        const zad::base::CStringUtf8 phone = Poker::cc::isPhoneIdiom() ? "_xphone" : "";
        // The const is cast away because getResLoader is not a const method.
        auto* self = const_cast<CCustomTextMessagePanelImpl*>(this);
        Poker::gui::CResLoader& loader = self->getResLoader();
        if (m_animated && loader.hasNode(node + "_animated" + phone))
            node = node + "_animated";
        if (orientation() == textpanel::kPortrait && loader.hasNode(node + "_vertical" + phone))
            node = node + "_vertical";
        return node + phone;
    }
    // Unlike the node name, the id does not change with animation, orientation or device.
    zad::base::CStringUtf8 getDialogId() const override { return "/customtextmessagepanel"; }

    // The order matters: without an owner the client skin is used, then a holding dialog goes
    // before the owner's table skin, and the client skin is again the last resort, with a log
    // entry.
    Poker::gui::CResLoader& getResLoader() override
    {
        if (m_owner == nullptr)
            return B::getResLoader();
        if (Poker::gui::IPokerDialog* dialog = holdingDialog())
            return dialog->getResLoader();
        if (Poker::gui::CTableSkinsManager* skins = Poker::gui::CClientTableSkinsManager::instance().find(m_owner))
            return skins->getResLoader();
        reportMissingSkins();
        return B::getResLoader();
    }
    // Follows the same order as getResLoader. The two must change together, or the texts and the
    // layout would come from different skins.
    CStringBundleHolder& getSkinStrings() const override
    {
        if (m_owner == nullptr)
            return B::getSkinStrings();
        if (Poker::gui::IPokerDialog* dialog = holdingDialog())
            return dialog->getSkinStrings();
        if (Poker::gui::CTableSkinsManager* skins = Poker::gui::CClientTableSkinsManager::instance().find(m_owner))
            return skins->getSkinStrings();
        reportMissingSkins();
        return B::getSkinStrings();
    }

    void setupControls() override
    {
        B::setupControls();
        // Taken once, so that all paths below belong to the same variant.
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = getResLoader();
        // The label starts hidden; showLabel or slideLabel brings it into view.
        loader.applyStaticProperties(this, -1, node + "/text", textpanel::kHiddenFlag, m_text, *m_label);
        loader.applyButtonProperties(this, kCloseId, node + "/btnclose", 0,
                                     B::getString("common-string.button.close"), *m_closeButton,
                                     zad::base::CStringUtf8(), true);
        // The colours are kept for drawBackground. A skin that does not give them leaves the
        // members as they are, at first white with a black frame.
        readColour(loader, node + "/background", m_backgroundColor);
        readColour(loader, node + "/frame", m_frameColor);
    }

    // An animated panel stops here: its countdown must not run before the label has slid in, so
    // viewDidAppear starts it.
    void initDialog() override
    {
        B::initDialog();
        if (m_animated || !B::isValid())
            return;
        showLabel();
        B::setTimer(kTimerId, 1000, true);
    }

    void onTimer(Poker::scl::CTimer* timer) override
    {
        // Other timers belong to B and are passed on without touching the countdown.
        if (timer == nullptr || timer->id() != kTimerId)
        {
            B::onTimer(timer);
            return;
        }
        // With 3 seconds the ticks give 2, 1 and 0, so the panel begins to close on the third
        // tick.
        --m_remainingSeconds;
        if (m_remainingSeconds > 0)
        {
            B::onTimer(timer);
            return;
        }
        // Stopped first, so that no further tick counts below zero or starts a second slide while
        // the label moves out.
        B::killTimer(kTimerId);
        if (m_animated)
            B::postDeferredCall([this] { slideLabel(false); }, true);
        else
            onClick(m_closeButton.get());
    }

    // Two animators report here. B's collapse animator, finished with the panel itself, starts the
    // label's slide; the message animator, finished with the label, starts the countdown. Any
    // other event goes to B.
    void viewDidAppear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view,
                       Poker::scl::CViewStackViewInfo* info, bool animated) override
    {
        if (controller != nullptr && controller == B::m_collapseAnimator.get() &&
            view == static_cast<Poker::scl::IWindow*>(this) && m_animated)
        {
            B::postDeferredCall([this] { slideLabel(true); }, true);
            return;
        }
        // The null test is needed because m_messageAnimator is empty until the first slide, and a
        // null controller would match it.
        if (controller != nullptr && controller == m_messageAnimator.get() && view == labelWindow())
        {
            B::setTimer(kTimerId, 1000, true);
            return;
        }
        B::viewDidAppear(controller, view, info, animated);
    }
    void viewDidDisappear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view,
                          bool animated) override
    {
        if (controller != nullptr && controller == m_messageAnimator.get() && view == labelWindow())
        {
            // The slide out is over, so the panel now closes the same way as on a click. The call
            // is posted so that the panel is not hidden from inside the animator's own callback.
            B::postDeferredCall([this] { onClick(m_closeButton.get()); }, true);
            return;
        }
        B::viewDidDisappear(controller, view, animated);
    }

    // The one way out for the button, the timer and the end of the slide. The control id decides,
    // so a null button or one with another id does nothing.
    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CCustomTextMessagePanelImpl::onClick", [&] {
            auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
            if (window != nullptr && window->controlId() == kCloseId)
                B::hidePanel(0);
        });
    }

    // The window made again (a switch of the window kind): a message on view stays on view and
    // counts on from where it was, without sliding.
    void recreateWindow()
    {
        // The label's state has to be read before the window is destroyed. A label in mid-slide
        // counts as on view, even if it is still marked hidden.
        Poker::scl::IWindow* label = labelWindow();
        const bool onView = label != nullptr && label->isValid() &&
                            (!label->isHidden() || (m_messageAnimator && m_messageAnimator->isAnimating()));
        m_messageAnimator.reset();
        Poker::scl::IWindow* parent = B::parentWindow(false);
        // A copy, because the position is needed after destroyWindow and createChild.
        const Poker::scl::CPosition place = B::currentPosition;
        B::killTimer(kTimerId);
        B::destroyWindow();
        B::createChild(parent);
        if (!B::isValid())
            return;
        // Goes through the override below, so the background is drawn and the label's text set for
        // the new window.
        setPosition(place);
        if (!onView)
            return;
        showLabel();
        // m_remainingSeconds has not been touched: a message with 12 seconds left goes on from 12.
        B::setTimer(kTimerId, 1000, true);
    }

    // The skin's background comes back (or none): what was drawn before is gone.
    void loadBackground() override
    {
        // If the flag stayed true, drawBackground would take a picture of the skin for its own and
        // paint over it.
        m_drawnBackground = false;
        B::loadBackground();
    }

    void onClose(std::int32_t result) override
    {
        // The servers are let go at closing, without waiting for the panel to be destroyed.
        zad::base::callGuarded("CCustomTextMessagePanelImpl::onClose", [&] { releaseHeldServers(); });
        B::onClose(result);
    }

    void setPosition(const Poker::scl::CPosition& position) override
    {
        // Comes before B::setPosition because it sets the design size that B lays the panel out
        // against. The label is empty during that layout and gets its text back afterwards, with a
        // line break at the end.
        zad::base::callGuarded("CCustomTextMessagePanelImpl::setPosition", [&] { drawBackground(position); });
        Poker::scl::IWindow* label = labelWindow();
        if (label != nullptr)
            label->setText(zad::base::CStringUtf8());
        B::setPosition(position);
        if (label != nullptr)
            label->setText(m_text + "\n");
    }

    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        // A panel without its window hears nothing, the framework's handling included.
        if (!B::isValid())
            return;
        zad::base::callGuarded("CCustomTextMessagePanelImpl::handleNotification", [&] {
            textpanel::handleLinkNotification(*this, B::sink().dataModel(), this, notification,
                                              m_pendingTournamentLobbies, m_pendingTournamentTables,
                                              m_pendingGameTypeTables);
        });
        // Asked again because the link handling may have opened windows and closed this one
        // meanwhile.
        if (B::isValid())
            B::handleNotification(notification);
    }

    // Runs after a click on a table link and again when the server comes back.
    void requestPendingLinkData() override
    {
        textpanel::requestLinkData(B::sink().dataModel(), this, m_pendingTournamentTables, m_pendingGameTypeTables);
    }

protected:
    Poker::cdm::CClientDataModel* linkDataModel() override { return B::sink().dataModel(); }
    Poker::gui::IPokerDialog* linkDialog() override { return this; }

private:
    // Once per panel: every look-up of the skin would repeat it.
    void reportMissingSkins() const
    {
        if (m_reportedMissingSkins)
            return;
        m_reportedMissingSkins = true;
        textpanel::reportMissingTableSkins(m_owner);
    }
    Poker::gui::IPokerDialog* holdingDialog() const
    {
        // The cast gives null for a holder that is not a dialog. The panel is a dialog itself, and
        // if it were returned here, getResLoader would call itself without end.
        auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(B::holder());
        return dialog != static_cast<const Poker::gui::IPokerDialog*>(this) && Poker::gui::IPokerDialog::isAlive(dialog)
                   ? dialog
                   : nullptr;
    }
    // 1 portrait, 2 landscape: the holding dialog's form, else the application's layout.
    std::int32_t orientation() const
    {
        if (auto* form = dynamic_cast<const Poker::scl::IForm*>(holdingDialog()))
            return form->orientation();
        if (auto* app = dynamic_cast<Poker::cc::CCoreSimpleAppManager*>(Poker::gui::IPokerDialog::appServices()))
            return app->layoutOrientation();
        // Neither source is there: 0 is not portrait, so the "_vertical" node is not tried.
        return 0;
    }
    Poker::scl::IWindow* labelWindow() const { return m_label != nullptr ? m_label->staticWindow() : nullptr; }
    void showLabel()
    {
        if (Poker::scl::IWindow* label = labelWindow(); label != nullptr && label->isValid() && label->isHidden())
            label->showWindow(true);
    }
    // Runs from a posted call, so the label's window may be gone by then and is checked again.
    // Each slide gets a new controller, which replaces the last one.
    void slideLabel(bool in)
    {
        Poker::scl::IWindow* label = labelWindow();
        if (label == nullptr || !label->isValid())
            return;
        m_messageAnimator = std::make_unique<Poker::scl::CViewStackController>();
        // Added before the slide starts, since its end has to reach viewDidAppear or
        // viewDidDisappear.
        m_messageAnimator->addEventsHandler(this);
        if (in)
            m_messageAnimator->showViewAnimated(label, textpanel::kSlideInDirection);
        else
            m_messageAnimator->hideViewAnimated(label, textpanel::kSlideOutDirection);
    }
    // The colour changes only when the node is there and its text is well formed. An XML error
    // also keeps the old value, so one bad attribute does not stop setupControls.
    static void readColour(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& path, std::uint32_t& colour)
    {
        try
        {
            if (!loader.hasNode(path))
                return;
            const zad::base::CStringUtf8 text = loader.getAttribute(path, "color");
            std::uint32_t parsed = 0;
            if (!text.empty() && textpanel::readSkinColor(text, parsed))
                colour = parsed;
        }
        catch (const zad::base::xml::EXmlException&)
        {
        }
    }
    // A panel whose skin gives no background picture gets a plain one: the background colour
    // framed by a one-pixel line in the frame colour.
    void drawBackground(const Poker::scl::CPosition& position)
    {
        Poker::scl::IStatic* background = B::backgroundStatic();
        // A picture of the skin's stays; one drawn here for an earlier size is drawn again.
        if (background == nullptr || (!background->images().isEmpty() && !m_drawnBackground) ||
            position.width <= 0 || position.height <= 0 || position.width > Poker::scl::CImage::kMaxSide ||
            position.height > Poker::scl::CImage::kMaxSide || !B::isValid())
            return;
        QPixmap pixmap(position.width, position.height);
        pixmap.fill(Poker::gui::colorOfSkinValue(m_backgroundColor));
        {
            // The inner block ends the painter before the pixmap is handed to the picture.
            QPainter painter(&pixmap);
            painter.setPen(Poker::gui::colorOfSkinValue(m_frameColor));
            painter.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect covers one pixel more than the given size, hence the
            // minus one: on a panel of 300 by 80 the lines run through columns 0 and 299 and rows
            // 0 and 79.
            painter.drawRect(0, 0, position.width - 1, position.height - 1);
        }
        Poker::scl::CImage picture;
        picture.setPixmap(pixmap);
        Poker::scl::IWindow* window = background->staticWindow();
        // The label may have no window yet. It is then created and looked up again, and if that
        // fails the panel goes without a picture.
        if (window == nullptr || !window->isValid())
        {
            B::createBackground();
            window = background->staticWindow();
        }
        if (window == nullptr || !window->isValid())
            return;
        background->images().load(picture, 1, 1);
        background->setImage(0, 0);
        // The picture is now what the form lays out against: it follows the panel's own rules
        // when the form is resized, from a design that is its size.
        Poker::scl::CPosition place(0, 0, position.width, position.height);
        place.widthGiven = true;
        place.heightGiven = true;
        // A background that is not an IControl has no resize policies here and just gets its
        // rectangle.
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(background))
        {
            control->setResizePolicy(Poker::gui::IPokerPanel::resizePolicy);
            control->setAltResizePolicy(Poker::gui::IPokerPanel::altResizePolicy);
            control->setPosition(place);
        }
        else
        {
            window->setWindowRect(place);
        }
        // Set anew with each picture: after a change from 300 to 400 wide, both the picture and
        // the design are 400 wide.
        B::setDesignSize(place.size());
        // Set only once the picture is in place, so that the next setPosition may replace it with
        // one of the new size.
        m_drawnBackground = true;
        window->showWindow(true);
    }

    // Mutable because the const getSkinStrings can also be the first to report.
    mutable bool m_reportedMissingSkins = false;
    // The background label shows a picture drawn by drawBackground, not one of the skin.
    bool m_drawnBackground = false;
};

}  // namespace Poker::forms

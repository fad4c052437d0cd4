#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

#include <QObject>

#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"
#include "gui/window_resizing.h"
#include "scl/form.h"
#include "scl/int_clamp.h"
#include "scl/menu.h"
#include "scl/static.h"

namespace Poker::gui
{

// Makes the skinned message box of a dialog's form (the message-box dialog); none, or a null
// answer, leaves the form's own box.
using MessageBoxFormFactory = std::function<Poker::scl::IForm*(
    IPokerDialog& owner, std::int32_t icon, const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
    bool isQuestion, const zad::base::CStringUtf8& checkText, bool checked, const zad::base::CStringUtf8& okText,
    const zad::base::CStringUtf8& noText)>;
void setMessageBoxFormFactory(MessageBoxFormFactory factory);
const MessageBoxFormFactory& messageBoxFormFactory();

// Binds the dialog base to a form back end (Poker::scl::CWidgetForm or Poker::scl::CQuickForm):
// the logo and caption statics, delete-on-close, and the build from the skin exactly when the
// form's window object is attached. Nothing is read from the skin during construction. Key,
// close and activation events pass through the dialog's own handling inside the catching
// boundary before or after the form's.
template <typename B>
class CPokerDialogImpl : public B, public IPokerDialog
{
public:
    CPokerDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                     CPokerDialogsHolder* holder, bool busyCursor)
        : B(), IPokerDialog(model, pump, holder, busyCursor)
    {
        m_logoStatic = Poker::scl::IStatic::createInstance(B::kind(), nullptr);
        m_captionStatic = Poker::scl::IStatic::createInstance(B::kind(), nullptr);
        B::setAutoDelete(true);
    }
    ~CPokerDialogImpl() override { releaseWindowLinks(); }

    void setObject(QObject* object, std::int32_t id) override
    {
        B::setObject(object, id);
        if (B::isValid())
            initDialog();
    }
    void destroyWindow() override
    {
        releaseWindowLinks();
        B::destroyWindow();
    }
    void setVisible(bool show) override { B::showWindow(show); }

    bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text) override
    {
        bool handled = false;
        zad::base::callGuarded("IPokerDialog::onKeyPressed",
                               [&] { handled = handleDialogKey(key, modifiers); });
        return handled || B::onKeyPressed(key, modifiers, text);
    }
    bool closesOnEscape() const override { return closeOnEscape(); }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("IPokerDialog::onClose",
                               [&] { closeDialogForm(result, [&] { B::onClose(result); }); });
    }
    void formActivated(bool active, bool isActiveForm) override
    {
        B::formActivated(active, isActiveForm);
        zad::base::callGuarded("IPokerDialog::formActivated", [&] { dialogActivated(active); });
    }
    void onMenuBarResized(Poker::scl::IMenu* menu, const Poker::scl::CSize& oldSize,
                          const Poker::scl::CSize& newSize) override
    {
        B::onMenuBarResized(menu, oldSize, newSize);
        menuBarHeightChanged(oldSize.height, newSize.height);
    }

    // A frame drag of a top-level window the player may resize keeps the design proportions
    // above the window's minimum size; embedded panels are placed, never dragged.
    bool formResizing(const Poker::scl::CPosition& current, Poker::scl::CPosition& proposed,
                      std::int32_t edges) override
    {
        if (!B::isValid() || !B::isTopLevel() || !B::manualResize())
            return B::formResizing(current, proposed, edges);
        zad::base::callGuarded("IPokerDialog::formResizing", [&] {
            // The frame is measured on the window as it is now: a window system that reports a
            // drag after the fact has already given the client area its new size, and that
            // less the old window size would take most of the drag for the frame.
            const Poker::scl::CPosition outer = B::windowRect();
            const Poker::scl::CPosition client = B::clientRect();
            const Poker::scl::CSize frame(
                Poker::scl::clampToInt(std::max<std::int64_t>(0, std::int64_t{outer.width} - client.width)),
                Poker::scl::clampToInt(std::max<std::int64_t>(0, std::int64_t{outer.height} - client.height)));
            keepDragProportions(proposed, edges, frame, getDesignSize(), getWindowMinimumSize());
        });
        return true;
    }
    // Embedded panels follow the form's size and its menu bar like its controls.
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override
    {
        B::formSizeChanged(oldSize, newSize);
        zad::base::callGuarded("IPokerDialog::formSizeChanged", [&] { relayoutPanels(*this, oldSize, newSize); });
    }
    void shiftChildren(std::int32_t dy) override
    {
        B::shiftChildren(dy);
        zad::base::callGuarded("IPokerDialog::shiftChildren", [&] { shiftPanels(*this, dy); });
    }

    // A collapsed section is placed so that it still fits once expanded: first the vertical
    // place of the rectangle grown by the offset, then the normal placement.
    void fitRect(Poker::scl::CPosition& rect, const Poker::scl::CPosition& bounds, std::int32_t frameWidth,
                 std::int32_t frameHeight) override
    {
        if (!isSectionExpanded() && sectionOffset() > 0)
        {
            Poker::scl::CPosition taller = rect;
            taller.height = Poker::scl::clampToInt(std::int64_t{rect.height} + sectionOffset());
            B::fitRect(taller, bounds, frameWidth, frameHeight);
            rect.y = taller.y;
        }
        B::fitRect(rect, bounds, frameWidth, frameHeight);
    }

    Poker::scl::IForm* createMessageBoxForm(std::int32_t icon, const zad::base::CStringUtf8& text,
                                            const zad::base::CStringUtf8& caption, bool isQuestion,
                                            const zad::base::CStringUtf8& checkText, bool checked,
                                            const zad::base::CStringUtf8& okText,
                                            const zad::base::CStringUtf8& noText) override
    {
        if (const MessageBoxFormFactory& factory = messageBoxFormFactory())
        {
            if (Poker::scl::IForm* box = factory(*this, icon, text, caption, isQuestion, checkText, checked, okText, noText))
                return box;
        }
        return B::createMessageBoxForm(icon, text, caption, isQuestion, checkText, checked, okText, noText);
    }
    void messageBoxAsync(std::int32_t icon, const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                         bool isQuestion, bool raiseAboveOwner, const zad::base::CStringUtf8& checkText, bool checked,
                         Poker::scl::FormFinishedCallback onAnswer, const zad::base::CStringUtf8& okText,
                         const zad::base::CStringUtf8& noText) override
    {
        playClickSound();
        B::messageBoxAsync(icon, text, caption, isQuestion, raiseAboveOwner, checkText, checked, std::move(onAnswer),
                           okText, noText);
    }
    std::int32_t messageBox(std::int32_t icon, const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                            bool isQuestion, bool raiseAboveOwner, const zad::base::CStringUtf8& checkText,
                            bool* checked, const zad::base::CStringUtf8& okText,
                            const zad::base::CStringUtf8& noText) override
    {
        playClickSound();
        return B::messageBox(icon, text, caption, isQuestion, raiseAboveOwner, checkText, checked, okText, noText);
    }
};

}  // namespace Poker::gui

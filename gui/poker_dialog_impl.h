#pragma once

#include <cstdint>
#include <functional>

#include <QObject>

#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"
#include "scl/form.h"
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

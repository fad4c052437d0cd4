#pragma once

#include <cstdint>

#include <QObject>

#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "scl/menu.h"
#include "scl/static.h"

namespace Poker::gui
{

// Binds the dialog base to a form back end (Poker::scl::CWidgetForm or Poker::scl::CQuickForm):
// the logo and caption statics, delete-on-close, and the build from the skin exactly when the
// form's window object is attached. Nothing is read from the skin during construction.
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
    void onMenuBarResized(Poker::scl::IMenu* menu, const Poker::scl::CSize& oldSize,
                          const Poker::scl::CSize& newSize) override
    {
        B::onMenuBarResized(menu, oldSize, newSize);
        menuBarHeightChanged(oldSize.height, newSize.height);
    }
};

}  // namespace Poker::gui

/*
 * Connects the table windows to one program-wide ITableForms object that makes their message boxes
 * and text panels. The program installs it, and the free functions and the window's panel hook
 * look it up at each call. Without one, each caller gets a plain negative result: false, null, or
 * a completion called at once.
 */
#include "table/common/table_forms.h"

#include <utility>

#include "datamodel/notification.h"
#include "gui/poker_dialog.h"
#include "table/common/table_dialog_common_impl.h"

namespace Poker::forms
{

namespace
{

// Not owned: install only stores the pointer, so the object must outlive its use or be replaced,
// with null if need be.
ITableForms* g_tableForms = nullptr;

// The server text's "intParam": its seconds in the low 16 bits, bit 18 for a sliding panel.
constexpr std::int32_t kSecondsMask = 0xFFFF;
constexpr std::int32_t kAnimatedBit = 1 << 18;

}  // namespace

ITableForms* ITableForms::installed() noexcept
{
    return g_tableForms;
}

void ITableForms::install(ITableForms* forms) noexcept
{
    g_tableForms = forms;
}

bool showTableMessageBox(Poker::gui::IPokerDialog& owner, const CTableMessageBox& box)
{
    ITableForms* forms = ITableForms::installed();
    return forms != nullptr && forms->showMessageBox(owner, box);
}

// `done` is called even when no forms are installed, at once and with (0, false), so a caller
// waiting for the answer still goes on.
void showTableMessageBoxAsync(Poker::gui::IPokerDialog& owner, const CTableMessageBox& box,
                              ITableForms::BoxDone done)
{
    if (ITableForms* forms = ITableForms::installed())
    {
        forms->showMessageBoxAsync(owner, box, std::move(done));
        return;
    }
    if (done)
        done(0, false);
}

template <typename B>
Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createCustomTextMessagePanel(
    const Poker::cdm::CNotification& notification)
{
    ITableForms* forms = ITableForms::installed();
    if (forms == nullptr)
        return nullptr;
    CTableTextMessage message;
    message.kind = B::kind();
    message.model = Poker::gui::IPokerDialog::sink().dataModel();
    message.pump = Poker::gui::IPokerDialog::sink().pump();
    message.holder = static_cast<ITableDialogCommon*>(this);
    message.skinOwner = B::skinOwner();
    message.text = notification.tag();
    // For example 262154 is 262144 + 10: the mask leaves 10 seconds and bit 18 makes the panel
    // animated.
    message.seconds = notification.intParam() & kSecondsMask;
    message.animated = (notification.intParam() & kAnimatedBit) != 0;
    return forms->makeTextMessagePanel(message);
}

#define ZAD_TABLE_COMMON_FORMS(B)                                                                        \
    template Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createCustomTextMessagePanel(        \
        const Poker::cdm::CNotification&);
ZAD_TABLE_COMMON_FORMS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_FORMS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_FORMS

}  // namespace Poker::forms

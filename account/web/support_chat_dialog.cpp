/*
 * Keeps the support chat as a single dialog for the program, with the chat itself in a hosted
 * panel. The lobby's maker fetches or makes the dialog, gives it a window if it has none and
 * raises it. Setting up the controls builds the panel with the dialog as its holder, so the
 * panel's end comes back through unregisterPokerDialog and closes the dialog. The shared pointer
 * g_dialog follows the life of the object, not of its window.
 */
#include "account/web/support_chat_dialog.h"

#include "account/web/support_chat_dialog_impl.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Does not own the dialog. The base constructor sets it and the base destructor clears it, so
// after a dialog is destroyed the next instance() call makes a fresh one.
ISupportChatDialog* g_dialog = nullptr;

// The dialog on Qt Widgets, its only back end.
class CSupportChatDialogImpl : public Poker::gui::CWidgetPokerDialog, public ISupportChatDialog
{
public:
    CSupportChatDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, true)
    {
        // Kind 0 is Qt Widgets. The member belongs to ISupportChatDialog, so it is assigned here
        // and cannot stand in the initialiser list.
        m_closeButton.reset(Poker::scl::IButton::createInstance(0, this, false, false));
    }
    ~CSupportChatDialogImpl() override
    {
        // The base that holds m_closeButton is destroyed before the window base, so without this
        // the button object would go while its window still stood.
        if (isValid())
            destroyWindow();
    }

    CStringUtf8 getSkinNodeName() const override { return dialogNodeName(); }
    CStringUtf8 getDialogId() const override { return dialogNodeName(); }

    // A failing set-up shows the error and closes the dialog with 0.
    void initDialog() override { initDialogReportingErrors([this] { CWidgetPokerDialog::initDialog(); }); }

    void setupControls() override
    {
        CWidgetPokerDialog::setupControls();
        // Should the set-up run again, the earlier panel goes before another takes its place.
        destroyPanel(m_panel);
        const CStringUtf8 node = getSkinNodeName();
        // The panel's node lies under the dialog's: "/support-chat-dialog/support-chat-panel", or
        // the same with "_xphone" at the end on phones. A skin without it gives a dialog with no
        // chat panel.
        if (getResLoader().hasNode(node + ISupportChatPanel::panelNodeName()))
        {
            Poker::cdm::CClientDataModel* model = sink().dataModel();
            Poker::cc::INotificationFeed* pump = sink().pump();
            const std::int32_t kind = static_cast<std::int32_t>(this->kind());
            m_panel = createPanel(
                this,
                [&]() -> Poker::gui::IPokerPanel* {
                    ISupportChatPanel* made = ISupportChatPanel::createInstance(kind, model, pump, this, node);
                    // ISupportChatPanel does not derive from IPokerPanel, so the cast goes across
                    // the finished object. If it fails, nothing else holds the object and it is
                    // deleted here; for a null result both the cast and the delete do nothing.
                    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
                    if (panel == nullptr)
                        delete made;
                    return panel;
                },
                true, true);
            if (m_panel != nullptr && m_panel->panelWindow() != nullptr)
                m_panel->panelWindow()->showWindow(true);
        }
        if (controlHasSkinNode("/btn-close", m_closeButton->buttonWindow()))
            getResLoader().applyButtonProperties(this, kCloseId, node + "/btn-close", 0,
                                                 getString("dlg.support-chat-panel.btn-close"), *m_closeButton,
                                                 CStringUtf8(), true);
    }

    void onClose(std::int32_t result) override
    {
        // The panel goes while the dialog, which is its holder, is still whole; the base's closing
        // comes after.
        zad::base::callGuarded("CSupportChatDialogImpl::onClose", [&] { destroyPanel(m_panel); });
        CWidgetPokerDialog::onClose(result);
    }

    void onClick(Poker::scl::IButton* button) override
    {
        if (button == m_closeButton.get())
            close(0);
    }

    // The panel gone (its page asked to close): the dialog closes with 0.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        // Only the hosted panel's end closes the dialog; anything else registered here just passes
        // on to the holder.
        if (m_panel != nullptr && dialog == m_panel->panelDialog())
        {
            // Cleared first, so that the onClose that follows does not destroy a panel already on
            // its way out.
            m_panel = nullptr;
            // Posted and not closed on the spot, because the panel is still in the middle of
            // unregistering further up the call stack.
            if (isValid())
                postClose(0);
        }
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }
};

}  // namespace

ISupportChatPanel::ISupportChatPanel(std::int32_t kind, const CStringUtf8& parentNodeName)
    : m_closeButton(Poker::scl::IButton::createInstance(kind, this, false, false)), m_parentNodeName(parentNodeName)
{
}

ISupportChatPanel::~ISupportChatPanel() = default;

CStringUtf8 ISupportChatPanel::panelNodeName()
{
    return Poker::cc::isPhoneIdiom() ? "/support-chat-panel_xphone" : "/support-chat-panel";
}

ISupportChatPanel* ISupportChatPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump,
                                                     Poker::gui::CPokerDialogsHolder* holder,
                                                     const CStringUtf8& parentNodeName)
{
    if (kind == 0)
        return new CSupportChatPanelImpl<CWidgetBanneredPanel>(model, pump, holder, parentNodeName);
    if (kind == 1)
        return new CSupportChatPanelImpl<CBanneredPanelImpl<Poker::gui::CQuickPokerPanel>>(model, pump, holder,
                                                                                            parentNodeName);
    return nullptr;
}

ISupportChatDialog::ISupportChatDialog()
{
    g_dialog = this;
}

ISupportChatDialog::~ISupportChatDialog()
{
    // The test keeps a dialog from wiping the pointer when it already names another one.
    if (g_dialog == this)
        g_dialog = nullptr;
}

ISupportChatDialog* ISupportChatDialog::instance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
{
    // One dialog whatever the node's "windowType" says: there is no Qt Quick dialog to make.
    if (g_dialog == nullptr)
        new CSupportChatDialogImpl(model, pump);
    // The result of new is not stored above, since the ISupportChatDialog constructor has already
    // put it in g_dialog.
    return g_dialog;
}

ISupportChatDialog* ISupportChatDialog::current()
{
    return g_dialog;
}

CStringUtf8 ISupportChatDialog::dialogNodeName()
{
    return "/support-chat-dialog";
}

void addSupportChatMaker(CLobbyPanelFactories& factories)
{
    // Can be called repeatedly: the first call makes the dialog and its window, and a call while
    // that window is open only shows it and brings it to the front.
    factories.supportChat = [](Poker::cdm::CClientDataModel* model, Poker::gui::CPokerDialogsHolder*) {
        zad::base::callGuarded("supportChat", [&] {
            auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
            // The model and the feed count only when a dialog is made; an existing one keeps those
            // it was built with. Without an application object the feed is null.
            ISupportChatDialog* dialog = ISupportChatDialog::instance(model, app != nullptr ? app->notificationPump() : nullptr);
            // ISupportChatDialog has no window methods, so they are reached by casting across to
            // the Qt Widgets base.
            auto* form = dynamic_cast<Poker::gui::CWidgetPokerDialog*>(dialog);
            if (form == nullptr)
                return;
            if (!form->isValid())
                form->createTopLevel(nullptr);
            // Asked again because createTopLevel may have left no window, and then nothing is
            // shown.
            if (form->isValid())
            {
                form->showWindow(true);
                form->bringToFront(true);
            }
        });
    };
}

}  // namespace Poker::forms

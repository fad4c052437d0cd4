/*
 * Builds the account information window on the Qt Widgets or Qt Quick back end and keeps at most
 * one of them reachable through g_open. The show functions hand back the open dialog or construct
 * one, and setupControls later places the information panel and the close button in it. A request
 * to change a favourite-hand card goes from the panel through a callback to openDeckCardsPanel,
 * and the picked card comes back through a second callback to setFavoriteHandCard. Destruction
 * runs in a fixed order: the panels, the window, then g_open.
 */
#include "account/account_information_dialog.h"

#include <QtGlobal>

#include <exception>
#include <memory>

#include "account/account_information_panel.h"
#include "account/deck_cards_panel.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kDialogNode = "/account-information-dialog";

// Does not own the dialog. The show functions set it, and the destructor of the dialog it points
// to clears it, so a later show call can build a new one.
IAccountInformationDialog* g_open = nullptr;

// The dialog on a back end: B is Poker::gui::CWidgetPokerDialog or Poker::gui::CQuickPokerDialog.
template <typename B>
class CAccountInformationDialogImpl : public B, public IAccountInformationDialog
{
public:
    CAccountInformationDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                  std::uint32_t player, std::int32_t avatar, const CStringUtf8& level,
                                  const CStringUtf8& name)
        : B(model, pump, nullptr, false)
    {
        playerId = player;
        avatarId = avatar;
        levelCode = level;
        playerName = name.trim();
        // The button is created once here, without skin properties; setupControls applies them to
        // this same object, so a repeated setup needs no new button.
        closeButton.reset(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(B::kind()),
                                                              static_cast<Poker::scl::IButtonEvents*>(this), false,
                                                              false));
    }
    ~CAccountInformationDialogImpl() override
    {
        zad::base::callGuarded("CAccountInformationDialogImpl::~CAccountInformationDialogImpl", [this] {
            // Both panels hold callbacks that capture this dialog, so they go before it does. The
            // card picker goes first because its callback looks up the account panel.
            if (deckCardsPanel != nullptr)
                B::destroyPanel(deckCardsPanel);
            if (panel != nullptr)
                B::destroyPanel(panel);
        });
        if (B::isValid())
            B::destroyWindow();
        // The comparison matters: showAccountInformationDialog may destroy a dialog that never
        // became g_open, and that must not clear a pointer to another one.
        if (g_open == this)
            g_open = nullptr;
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }
    Poker::scl::IForm* form() override { return this; }

    CStringUtf8 getSkinNodeName() const override { return kDialogNode; }
    CStringUtf8 getDialogId() const override { return kDialogNode; }
    CStringUtf8 getCaptionText() const override { return B::getString("dlg.account-information.caption"); }

    void setupControls() override
    {
        B::setupControls();
        // Setup may run more than once; the panel of an earlier run is replaced rather than
        // doubled.
        if (panel != nullptr)
            B::destroyPanel(panel);
        Poker::gui::CResLoader& loader = B::getResLoader();
        if (loader.hasNode(CStringUtf8(kDialogNode) + "/account-information-panel"))
        {
            const std::int32_t kind = static_cast<std::int32_t>(B::kind());
            Poker::cdm::CClientDataModel* model = B::sink().dataModel();
            Poker::cc::INotificationFeed* pump = B::sink().pump();
            CStringBundleHolder* strings = &B::getSkinStrings();
            panel = B::createPanel(
                this,
                [&]() -> Poker::gui::IPokerPanel* {
                    // With kDialogNode as the parent, the panel finds its node at
                    // "/account-information-dialog/account-information-panel", the same path that
                    // was tested above. It shares this dialog's loader and strings, so both must
                    // outlive the panel.
                    return IAccountInformationPanel::createInstance(kind, model, pump, nullptr, &loader, strings,
                                                                    kDialogNode, playerId, avatarId, levelCode,
                                                                    playerName);
                },
                false, true);
            if (panel != nullptr)
            {
                if (IAccountInformationPanel* account = accountPanel())
                    account->setFavoriteHandCallback(
                        [this](std::int32_t index, std::int32_t card) { openDeckCardsPanel(index, card); });
                panel->panelWindow()->showWindow(true);
            }
        }
        // A skin without "/btn-close" leaves the button unapplied, and the dialog then has no
        // close button of its own.
        if (B::controlHasSkinNode("/btn-close", closeButton->buttonWindow()))
            loader.applyButtonProperties(this, kCloseId, CStringUtf8(kDialogNode) + "/btn-close", 0, CStringUtf8(),
                                         *closeButton, CStringUtf8(), true);
        // The window's title.
        B::setText(getCaptionText());
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CAccountInformationDialogImpl::onClick", [&] {
            if (button != nullptr && button == closeButton.get())
                B::postClose(0);
        });
    }

    void openDeckCardsPanel(std::int32_t index, std::int32_t card) override
    {
        if (deckCardsPanel != nullptr)
            B::destroyPanel(deckCardsPanel);
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        Poker::cc::INotificationFeed* pump = B::sink().pump();
        deckCardsPanel = B::createPanel(
            this,
            [&]() -> Poker::gui::IPokerPanel* {
                return IDeckCardsPanel::createInstance(
                    kind, model, pump, this, kDialogNode, nullptr, index, card,
                    [this](std::int32_t chosen, std::int32_t context) {
                        // The picker reports the chosen card first and its context second, while
                        // setFavoriteHandCard takes the index first, so the two are swapped. The
                        // panel is looked up when the choice arrives, which finds the current one
                        // even if setupControls has replaced it since the picker opened.
                        if (IAccountInformationPanel* account = accountPanel())
                            account->setFavoriteHandCard(context, chosen);
                    });
            },
            true, true);
        if (deckCardsPanel != nullptr)
        {
            deckCardsPanel->showPanel();
            B::updateCaption();
        }
    }

    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id, std::int32_t result) override
    {
        // The card picker closes itself and is deleted by its own close: it is only forgotten.
        if (deckCardsPanel != nullptr && dialog != nullptr && dialog == deckCardsPanel->panelDialog())
            deckCardsPanel = nullptr;
        // The holder's own bookkeeping runs for the picker as well as for other dialogs.
        CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }
};

}  // namespace

IAccountInformationDialog::~IAccountInformationDialog() = default;

IAccountInformationPanel* IAccountInformationDialog::accountPanel() const
{
    // A cross cast between two bases of the same panel object; a null `panel` gives null, so
    // callers test the result.
    return dynamic_cast<IAccountInformationPanel*>(panel);
}

IAccountInformationDialog* openAccountInformationDialog()
{
    return g_open;
}

IAccountInformationDialog* showAccountInformationDialogOn(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                          Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                                                          std::int32_t avatarId, const CStringUtf8& levelCode,
                                                          const CStringUtf8& playerName)
{
    if (g_open != nullptr)
        return g_open;
    // A kind other than 0 or 1 constructs nothing, leaves g_open null and returns null.
    if (kind == 0)
        g_open = new CAccountInformationDialogImpl<Poker::gui::CWidgetPokerDialog>(model, pump, playerId, avatarId,
                                                                                  levelCode, playerName);
    else if (kind == 1)
        g_open = new CAccountInformationDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, playerId, avatarId,
                                                                                 levelCode, playerName);
    return g_open;
}

IAccountInformationDialog* showAccountInformationDialog(Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                                                        std::int32_t avatarId, const CStringUtf8& levelCode,
                                                        const CStringUtf8& playerName)
{
    if (g_open != nullptr)
        return g_open;
    // The window kind is read from the skin through a dialog's resource loader, so a Widgets
    // dialog is built first to have one. For kind 1 it is thrown away; for any other answer it
    // becomes the dialog that is returned.
    auto widgets = std::make_unique<CAccountInformationDialogImpl<Poker::gui::CWidgetPokerDialog>>(
        model, pump, playerId, avatarId, levelCode, playerName);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgets->getResLoader(), kDialogNode, Poker::cc::kDefaultWindowKind);
    if (kind == 1)
    {
        // The trial dialog is gone before the Quick one is constructed, so the two never exist
        // side by side. It was never stored in g_open.
        widgets.reset();
        g_open = new CAccountInformationDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, playerId, avatarId,
                                                                                 levelCode, playerName);
    }
    else
    {
        // Ownership leaves the unique_ptr here: from now on the dialog deletes itself when closed.
        g_open = widgets.release();
    }
    return g_open;
}

}  // namespace Poker::forms

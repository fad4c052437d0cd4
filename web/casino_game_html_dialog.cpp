/*
 * Creates the window for one casino game and settles which toolkit it uses. A Widgets dialog is
 * built first so that its own resource loader and skin node can be asked for the window kind, and
 * it is replaced by a Quick one if the skin says so. makeCasinoGameWindow then makes the form and
 * checks the native window, holding the dialog in a unique_ptr until it is known to be usable.
 */
#include "web/casino_game_html_dialog.h"

#include <memory>

#include "app/table_windows.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "gui/poker_dialog_bases.h"
#include "scl/window_kind.h"
#include "web/casino_game_html_dialog_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{
zad::base::logging::CLogger g_gameHtmlDialogLogger("Forms.CasinoGame");
}  // namespace

void logCasinoGame(const CStringUtf8& text)
{
    // A lower level lets more through, so a logger set above debug drops the text here.
    if (g_gameHtmlDialogLogger.level() <= zad::base::logging::kLevelDebug)
        g_gameHtmlDialogLogger.log(zad::base::logging::kLevelDebug, text.c_str());
}

CStringUtf8 casinoGameDialogId(const CStringUtf8& gameId)
{
    return Poker::cc::makeCasinoWindowKey(gameId);
}

ICasinoGameHTMLDialog* createCasinoGameHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump,
                                                  Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& gameId,
                                                  const CStringUtf8& title, bool isDemo)
{
    auto widgets = std::make_unique<CCasinoGameHTMLDialogImpl<CWidgetBanneredDialog>>(model, pump, holder, gameId,
                                                                                      title, isDemo);
    // Any answer but Quick keeps the dialog already built, so the second construction is paid for
    // only by Quick skins.
    if (Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), Poker::scl::WindowKindWidgets) !=
        Poker::scl::WindowKindQuick)
        return widgets.release();
    // Destroyed before its replacement is constructed, so two dialogs for the same game id and
    // holder never exist side by side.
    widgets.reset();
    return new CCasinoGameHTMLDialogImpl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(model, pump, holder,
                                                                                            gameId, title, isDemo);
}

Poker::gui::IPokerDialog* makeCasinoGameWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& gameId,
                                               const CStringUtf8& title, bool isDemo)
{
    std::unique_ptr<ICasinoGameHTMLDialog> window(
        createCasinoGameHTMLDialog(model, pump, holder, gameId, title, isDemo));
    // ICasinoGameHTMLDialog does not derive from IForm, so the cast goes across to another base of
    // the complete object and needs the runtime check.
    auto* form = dynamic_cast<Poker::scl::IForm*>(window.get());
    if (form == nullptr)
        return nullptr;
    // Making the form registers the window with the holder; from then on its close path deletes
    // it.
    form->createTopLevel(nullptr);
    // Validity can be judged only after createTopLevel. On failure the unique_ptr still owns the
    // dialog and deletes it on return.
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    if (native == nullptr || !native->isValid())
        return nullptr;
    // Ownership is given up only here, leaving deletion to the window's close path; the caller
    // must not delete the result.
    return dynamic_cast<Poker::gui::IPokerDialog*>(window.release());
}

}  // namespace Poker::forms

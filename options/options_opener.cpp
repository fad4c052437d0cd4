/*
 * Turns a page button's id into an open options dialog showing that page. The opener class and the
 * four makers put into the lobby's factories go through openAt, so the choice of page and the move
 * to the front happen in one place. Destruction works on COptionsDialog::instance() and does
 * nothing when there is no dialog.
 */
#include "options/options_opener.h"

#include "base/logging/call_guarded.h"
#include "options/options_dialog.h"

namespace Poker::forms
{

namespace
{

// The dialog at the page, in front; null when there is no dialog.
COptionsDialog* openAt(std::int32_t pageButtonId)
{
    // The start page covers 0, kTableSettingsId and kTableThemesId, so these skip selectPage. With
    // kTableThemesId the dialog starts at 1; with kHotKeysId it starts at 0 and
    // selectPage(kHotKeysId) then moves it.
    const std::int32_t startPage = pageButtonId == COptionsDialog::kTableThemesId ? 1 : 0;
    COptionsDialog* dialog = Poker::forms::showOptionsDialog(startPage);
    if (dialog == nullptr)
        return nullptr;
    dialog->bringToFront(true);
    if (pageButtonId != 0 && pageButtonId != COptionsDialog::kTableSettingsId &&
        pageButtonId != COptionsDialog::kTableThemesId)
        dialog->selectPage(pageButtonId);
    return dialog;
}

}  // namespace

void COptionsDialogOpener::showOptionsDialog(std::int32_t pageButtonId)
{
    zad::base::callGuarded("COptionsDialogOpener::showOptionsDialog", [&] { openAt(pageButtonId); });
}

void addOptionsDialogMakers(CLobbyPanelFactories& factories)
{
    factories.hotKeys = [](const zad::base::CStringUtf8&) -> Poker::scl::IForm* {
        return openAt(COptionsDialog::kHotKeysId);
    };
    // The lobby's table skins command: the table themes page for every table.
    factories.skinsManager = [](std::int32_t, const zad::base::CStringUtf8&) -> Poker::scl::IForm* {
        return openAt(COptionsDialog::kTableThemesId);
    };
    factories.quickSeatingAndAutoRebuy = [](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                            CLobbyPanelFactories::Holder) -> CLobbyPanelFactories::Form {
        openAt(COptionsDialog::kSeatingAndAutoRebuyId);
        return nullptr;
    };
    factories.ratesSlider = [](CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                               CLobbyPanelFactories::Holder) -> CLobbyPanelFactories::Form {
        openAt(COptionsDialog::kRatesSliderId);
        return nullptr;
    };
}

void destroyOptionsDialog()
{
    if (COptionsDialog* dialog = COptionsDialog::instance())
    {
        // Pages are built with auto-delete off, so they are cleared while the dialog still exists;
        // its window and then the object follow.
        dialog->clearPages();
        if (dialog->isValid())
            dialog->destroyWindow();
        delete dialog;
    }
}

}  // namespace Poker::forms

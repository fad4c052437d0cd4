#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"

namespace Poker::forms
{

// The base of every page of the options dialog: a Qt Widgets panel embedded in the dialog and
// built from its own node ("/options" followed by the page's node). A page copies the
// application's values when it is built, changes nothing until the dialog's OK, and then hands
// its values to the application in `applyOptions`. The dialog owns its pages. GUI thread.
//
// A page's life: built (`initDialog`: the panel, then `exchangeDialogData(false)` and
// `updateCaption`), shown and hidden by its tab, asked `validate(1)` and `applyOptions` on OK,
// closed with the dialog's result (`applyOnClose` for 1) and deleted by the dialog.
class COptionsDialogPage : public Poker::gui::CWidgetPokerPanel
{
public:
    COptionsDialogPage(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       const zad::base::CStringUtf8& nodePath);
    ~COptionsDialogPage() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_nodePath; }
    zad::base::CStringUtf8 getDialogId() const override { return m_nodePath; }
    const zad::base::CStringUtf8& nodePath() const noexcept { return m_nodePath; }

    // The panel's build; a std::exception shows an error box captioned "Vantor Poker" with the
    // exception's text as a key and closes the page with 0. Then the members go into the
    // controls and the caption pass enables them.
    void initDialog() override;

    // Whether the page accepts closing with `result`; the dialog asks with 1 (OK) before any
    // page applies. The base accepts.
    virtual bool validate(std::int32_t result);
    // Checks the page's values and hands them to the application object; false when refused
    // (the page has then shown its own message).
    virtual bool applyOptions() = 0;

    // Reset to defaults on this page's own settings, without a question (the sound page); false
    // when the page has no reset of its own and the dialog resets those settings itself.
    virtual bool resetWithoutAsking() { return false; }

    // A page closed with 1 writes its values once more, as they stand, before the panel closes.
    void onClose(std::int32_t result) override;

protected:
    // What a page writes when it closes with 1; nothing by default.
    virtual void applyOnClose() {}
    // An error box over the page captioned "Vantor Poker" with the exception's text as a key.
    void showExceptionBox(const std::exception& error, bool warning);

private:
    zad::base::CStringUtf8 m_nodePath;
};

}  // namespace Poker::forms

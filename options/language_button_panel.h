#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "app/ui_idiom.h"
#include "base/string_utf8.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "lobby/pop_up_button_panel.h"
#include "scl/button.h"
#include "scl/image.h"
#include "scl/image_list.h"

namespace Poker::forms
{

// The language button of the lobby and the login dialog: a checkable button that shows the flag
// (or the name) of the interface language and opens the language list beside it; a second
// click, a press outside the list or a resize of the button's window closes the list without
// applying. The flags come from the button's own "/country-flags" or the application's set and
// are read again when the countries list changes. It is the list's dialogs holder. Both back
// ends; GUI thread.
class ILanguageButtonPanel : public Poker::gui::CPokerDialogsHolder,
                             public Poker::scl::IButtonEvents,
                             public IPopUpButtonPanel
{
public:
    // The data-model notification of a changed countries list.
    static constexpr std::int32_t kCountriesChangedNotification = 81;

    explicit ILanguageButtonPanel(const zad::base::CStringUtf8& node) : nodePath(node) {}
    ~ILanguageButtonPanel() override;

    // The open list is hidden with 0; true when one was open.
    bool hideSelectionPanel() override;
    // The list going away unchecks the button and shows the current language again.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    // The flag a language code shows in a set: the code itself, else its country's (English
    // "EN", then "GB", then "US"; Chinese "CN", Persian "IR", Hebrew "IL", Hindi "IN", Korean
    // "KR", Japanese "JP"). Upper-case codes; the code returned is the one the set has, or the
    // last one tried.
    template <typename Has>
    static zad::base::CStringUtf8 flagCode(const zad::base::CStringUtf8& upperCode, const Has& has);

    // The list's node path: the button's path without its last step, then
    // "/language_selection_panel"; an empty path stays empty.
    static zad::base::CStringUtf8 selectionPath(const zad::base::CStringUtf8& buttonPath);

    // The panel's dialog and panel sides.
    virtual Poker::gui::IPokerDialog& buttonDialog() = 0;

    zad::base::CStringUtf8 nodePath;
    std::unique_ptr<Poker::scl::IButton> button;
    Poker::scl::CImageList savedImages;
    Poker::scl::CImageList savedIcons;
    // Each language's flag by its code as listed (empty for English).
    std::map<zad::base::CStringUtf8, Poker::scl::CImage> flagImages;
    Poker::gui::IPokerPanel* selectionPanel = nullptr;

protected:
    void setupButton(std::int32_t kind);
    void loadFlags(bool reload);
    void updateButton();
    void toggleSelectionPanel(std::int32_t kind);
    void countriesChanged();
    void closeSelection();
    void sizeChanged();
};

template <typename Has>
zad::base::CStringUtf8 ILanguageButtonPanel::flagCode(const zad::base::CStringUtf8& upperCode, const Has& has)
{
    zad::base::CStringUtf8 code = upperCode.empty() ? zad::base::CStringUtf8("EN") : upperCode;
    static const char* const kSubstitutes[][2] = {{"EN", "GB"}, {"GB", "US"}, {"ZH", "CN"}, {"FA", "IR"},
                                                  {"HE", "IL"}, {"HI", "IN"}, {"KO", "KR"}, {"JA", "JP"}};
    for (const auto& substitute : kSubstitutes)
    {
        if (has(code))
            break;
        if (code == substitute[0])
            code = substitute[1];
    }
    return code;
}

template <typename B>
class CLanguageButtonPanelImpl : public B, public ILanguageButtonPanel
{
public:
    CLanguageButtonPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), ILanguageButtonPanel(node)
    {
        button.reset(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(B::kind()),
                                                         static_cast<Poker::scl::IButtonEvents*>(this), false, false));
        B::setAutoDelete(false);
    }
    ~CLanguageButtonPanelImpl() override
    {
        if (selectionPanel != nullptr && Poker::gui::IPokerPanel::isAlive(selectionPanel))
            B::destroyPanel(selectionPanel);
        B::killAllTimers();
    }

    Poker::gui::IPokerDialog& buttonDialog() override { return *this; }

    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.language-panel.caption"); }
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        if (!nodePath.empty())
            return nodePath;
        return Poker::cc::isPhoneIdiom() ? zad::base::CStringUtf8("/language_button_panel_xphone")
                                         : zad::base::CStringUtf8("/language_button_panel");
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override
    {
        B::setupControls();
        setupButton(static_cast<std::int32_t>(B::kind()));
    }
    void initDialog() override
    {
        B::initDialog();
        updateButton();
    }
    void onClick(Poker::scl::IButton* clicked) override
    {
        if (clicked != nullptr && clicked == button.get())
        {
            const auto kind = static_cast<std::int32_t>(B::kind());
            B::postDeferredCall([this, kind] { toggleSelectionPanel(kind); }, true);
        }
    }
    // Only a changed countries list concerns the button: its flags are read again.
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        if (B::isValid() && notification.type() == kCountriesChangedNotification)
            countriesChanged();
    }
    void onClose(std::int32_t result) override
    {
        if (selectionPanel != nullptr && Poker::gui::IPokerPanel::isAlive(selectionPanel))
            B::destroyPanel(selectionPanel);
        selectionPanel = nullptr;
        B::onClose(result);
    }
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override
    {
        B::formSizeChanged(oldSize, newSize);
        sizeChanged();
    }
};

// Kind 0 the Qt Widgets button, 1 the Qt Quick one, anything else null.
Poker::gui::IPokerPanel* createLanguageButtonPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   const zad::base::CStringUtf8& nodePath);

}  // namespace Poker::forms

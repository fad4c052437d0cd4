/*
 * Shows the current language on a button, as a flag, a name or both, and opens the panel for
 * choosing another. setupButton has to come first: it applies the skin, keeps the pictures as they
 * are without a flag and fills flagImages. updateButton then rebuilds the button's look from those
 * saved pictures, again after the selection panel closes and after the countries change. The
 * selection panel is held by a borrowed pointer, which is cleared before or when that panel goes
 * away.
 */
#include "options/language_button_panel.h"

#include <QPainter>

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/language_names.h"
#include "gui/res_loader.h"
#include "options/language_selection_panel.h"
#include "options/options_application.h"
#include "options/pop_up_selection.h"
#include "services/skinned/country_icons.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

bool languageButtonPanelHasWindow(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Changes only the ASCII letters a to z, so "pt-br" becomes "PT-BR" whatever the locale, and the
// bytes of other UTF-8 characters stay as they are.
CStringUtf8 upper(const CStringUtf8& code)
{
    std::string text(code.c_str(), code.size());
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return CStringUtf8(text.c_str());
}

// `flag` drawn over the picture in copy mode (no blending) into `area`, scaled to it first when
// the sizes differ.
void drawFlag(Poker::scl::CImage& target, const Poker::scl::CImage& flag, const QRect& area, bool scale)
{
    // A reference to the target's own pixmap: painting on it changes the image passed in. A null
    // pixmap on either side leaves the target as it was.
    QPixmap& canvas = target.canvas();
    if (canvas.isNull() || flag.isNull())
        return;
    QPixmap picture = flag.pixmap();
    // The proportions are given up to fill the area: a 30x20 flag for a 16x16 area becomes exactly
    // 16x16. With an invalid area the flag keeps its size.
    if (scale && area.isValid() && picture.size() != area.size())
        picture = picture.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&canvas);
    // Transparent parts of the flag also replace the pixels below them instead of letting the
    // button's picture show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(1.0);
    painter.drawPixmap(area.topLeft(), picture);
}

}  // namespace

ILanguageButtonPanel::~ILanguageButtonPanel() = default;

// "/lobby/language-button" gives "/lobby/language_selection_panel". Unlike the info menu's path,
// this one has underscores and no phone ending.
CStringUtf8 ILanguageButtonPanel::selectionPath(const CStringUtf8& buttonPath)
{
    if (buttonPath.empty())
        return CStringUtf8();
    std::string path(buttonPath.c_str(), buttonPath.size());
    const std::size_t last = path.rfind('/');
    if (last != std::string::npos && last > 0)
        path.erase(last);
    path += "/language_selection_panel";
    return CStringUtf8(path.c_str());
}

void ILanguageButtonPanel::setupButton(std::int32_t)
{
    Poker::gui::IPokerDialog& dialog = buttonDialog();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    dialog.getResLoader().applyButtonProperties(form, -1, dialog.getSkinNodeName() + "/btn-language", 11,
                                                CStringUtf8(), *button, CStringUtf8(), true);
    button->setCheckable(true);
    // Both lists must be saved after the skin is applied and before updateButton draws a flag;
    // otherwise each change of language would paint over the flag before it.
    savedImages = button->images();
    savedIcons = button->iconImages();
    loadFlags(false);
}

// Fills flagImages from the panel's own "/country-flags" node or, when that node or the data model
// is missing, from the application's icons. An empty map afterwards makes updateButton show the
// name alone.
void ILanguageButtonPanel::loadFlags(bool reload)
{
    // Cleared first, so the early return below leaves no flags from an earlier load.
    flagImages.clear();
    Poker::gui::IPokerDialog& dialog = buttonDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const CStringUtf8 node = dialog.getSkinNodeName() + "/country-flags";
    // Keeps icons made here alive while `flags` points at them; the application's icons are only
    // borrowed.
    std::unique_ptr<Poker::cc::CCountryIcons> own;
    const Poker::cc::CCountryIcons* flags = nullptr;
    Poker::cdm::CClientDataModel* model = dialog.sink().dataModel();
    if (loader.hasNode(node) && model != nullptr)
    {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog);
        // Only a reload with a loader that does not scale refreshes the sizes, and the icons are
        // then built between updateScreenSizes and relayout.
        const bool sizes = reload && !loader.needsScaling();
        if (sizes)
            dialog.updateScreenSizes(window);
        own = std::make_unique<Poker::cc::CCountryIcons>(loader, node, model->countries());
        if (sizes)
            dialog.relayout(window);
        flags = own.get();
    }
    else if (IOptionsApplication* application = optionsApplication())
    {
        flags = application->countryIcons();
    }
    // A default icon alone is enough to go on, even with no country icons.
    if (flags == nullptr || (flags->count() == 0 && flags->defaultIcon() == nullptr))
        return;
    for (const auto& language : Poker::gui::languageNames())
    {
        // The code is upper-cased for the search, and the callback lets flagCode test whether the
        // icon set has a picture for a code.
        const CStringUtf8 code =
            flagCode(upper(language.second), [flags](const CStringUtf8& c) { return flags->icons().count(c) != 0; });
        std::shared_ptr<Poker::scl::CImage> picture = flags->getIcon(code);
        // The key is the language code as languageNames spells it, not the flag's code, because
        // updateButton searches with the current language. A language without a usable picture
        // gets no entry.
        if (picture != nullptr && !picture->isNull())
            flagImages[language.second] = *picture;
    }
}

void ILanguageButtonPanel::updateButton()
{
    Poker::scl::IWindow* window = button->buttonWindow();
    if (!languageButtonPanelHasWindow(window))
        return;
    const CStringUtf8 current = ILanguageSelectionPanel::currentLanguage();
    // Decides where the flag goes: into the button's main pictures when the skin gave it no icons,
    // otherwise into the icons.
    const bool noIcons = button->iconImages().isEmpty();
    if (!flagImages.empty())
    {
        const auto flag = flagImages.find(current);
        if (noIcons)
        {
            // Starting from the saved pictures removes the previous flag; if the current language
            // has none, the plain pictures are put back.
            Poker::scl::CImageList images = savedImages;
            if (flag != flagImages.end())
            {
                // The flag takes the place of the text, which is left empty below in this case.
                const QRect area = button->textRect(QRect());
                for (std::int32_t row = 0; row < images.rows(); ++row)
                    drawFlag(images.at(0, row), flag->second, area, true);
            }
            button->images() = images;
        }
        else
        {
            Poker::scl::CImageList icons = savedIcons;
            if (flag != flagImages.end())
            {
                const Poker::scl::CPosition& place = button->iconPosition;
                // Both sizes must be positive to count: a 24x16 place scales the flag to 24x16,
                // while 24x0 draws it at its own size.
                const bool scale = place.width > 0 && place.height > 0;
                const QRect area(0, 0, scale ? place.width : flag->second.width(),
                                 scale ? place.height : flag->second.height());
                for (std::int32_t row = 0; row < icons.rows(); ++row)
                    drawFlag(icons.at(0, row), flag->second, area, scale);
            }
            button->iconImages() = icons;
        }
        // Clears the old name first, so none is left over if the current language is not in the
        // list below.
        if (auto* control = button->buttonControl())
            control->setToolTip(CStringUtf8());
    }
    for (const auto& language : Poker::gui::languageNames())
    {
        if (language.second != current)
            continue;
        // The names live with the skin's texts, in every language.
        const CStringUtf8 name = buttonDialog().getString(language.first);
        // The text is dropped whenever flags are loaded and there are no icons, even if this
        // language has no flag; the tooltip still gives the name.
        window->setText(!flagImages.empty() && noIcons ? CStringUtf8() : name);
        if (auto* control = button->buttonControl())
            control->setToolTip(name);
        break;
    }
    // The pictures were assigned through the button's references, so the repaint is asked for
    // here.
    window->invalidate();
}

void ILanguageButtonPanel::toggleSelectionPanel(std::int32_t kind)
{
    if (hideSelectionPanel())
        return;
    const CStringUtf8 path = selectionPath(nodePath);
    Poker::cdm::CClientDataModel* model = buttonDialog().sink().dataModel();
    Poker::cc::INotificationFeed* pump = buttonDialog().sink().pump();
    // False exactly when updateButton leaves the button's text empty: flags are loaded and the
    // button has no icons.
    const bool names = !(!flagImages.empty() && button->iconImages().isEmpty());
    selectionPanel = openSelectionPanel(buttonDialog(), *button, [&]() -> Poker::gui::IPokerPanel* {
        ILanguageSelectionPanel* made =
            ILanguageSelectionPanel::createInstance(kind, model, pump, this, names, true, path);
        return made != nullptr ? &made->selectionPanel() : nullptr;
    });
}

bool ILanguageButtonPanel::hideSelectionPanel()
{
    return hideOpenSelection(selectionPanel);
}

void ILanguageButtonPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                                 std::int32_t result)
{
    if (selectionPanel != nullptr && dialog != nullptr && dialog == selectionPanel->panelDialog())
    {
        // Cleared before the button is touched, so code run from there finds no open panel.
        // updateButton then reads the current language again, as the closed panel may have changed
        // it.
        selectionPanel = nullptr;
        zad::base::callGuarded("ILanguageButtonPanel::unregisterPokerDialog", [this] {
            button->setChecked(false);
            updateButton();
        });
    }
    Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

void ILanguageButtonPanel::countriesChanged()
{
    zad::base::callGuarded("ILanguageButtonPanel::handleNotification", [this] {
        // The flags must be reloaded first, since updateButton only reads flagImages.
        loadFlags(true);
        updateButton();
    });
}

void ILanguageButtonPanel::sizeChanged()
{
    zad::base::callGuarded("ILanguageButtonPanel::formSizeChanged", [this] {
        if (selectionPanel == nullptr || !Poker::gui::IPokerPanel::isAlive(selectionPanel))
            return;
        // With the member already cleared, unregisterPokerDialog passes over this panel, so the
        // button is unchecked here.
        Poker::gui::IPokerPanel* open = selectionPanel;
        selectionPanel = nullptr;
        open->panelDialog()->postClose(-1);
        button->setChecked(false);
    });
}

Poker::gui::IPokerPanel* createLanguageButtonPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump, const CStringUtf8& nodePath)
{
    // Any kind other than 0 or 1 gives null, which the caller has to expect.
    switch (kind)
    {
    case 0:
        return new CLanguageButtonPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, nodePath);
    case 1:
        return new CLanguageButtonPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, nodePath);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms

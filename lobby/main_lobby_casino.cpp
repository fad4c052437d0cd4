// The casino lobby: the category tabs over the casino games page.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "app/manager/app_manager.h"
#include "base/exception.h"
#include "gui/res_loader.h"
#include "lobby/main_lobby_binding.h"
#include "lobby/shell/casino_categories.h"
#include "scl/form.h"
#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

Poker::cc::CAppManager* casinoAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The category a tab's tag names: the text before the first "|", "all" read as "-1".
CStringUtf8 tabCategory(const Poker::scl::IButton* button)
{
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(button);
    if (window == nullptr)
        return CStringUtf8();
    const CStringUtf8 tag = window->tag();
    const std::string text(tag.c_str(), tag.size());
    const std::string value = text.substr(0, text.find('|'));
    return value == "all" ? CStringUtf8("-1") : CStringUtf8(value.c_str());
}

// The tags the application object's categories give, in their order.
std::vector<CStringUtf8> categoryTags(const Poker::cc::CAppManager* app)
{
    std::vector<CStringUtf8> tags;
    if (app == nullptr)
        return tags;
    for (const auto& [alias, name] : app->casinoCategories())
        tags.push_back(alias + "|" + name);
    return tags;
}

// The height the lobby's menu bar takes above the form's area; 0 while it is not shown.
std::int32_t casinoMenuBarHeight(const QWidget* bar)
{
    return bar != nullptr && !bar->isHidden() ? bar->frameGeometry().height() : 0;
}

}  // namespace

void CMainLobby::rebuildCasinoCategoryTabs(bool force)
{
    Poker::cc::CAppManager* app = casinoAppManager();
    const std::vector<CStringUtf8> tags = categoryTags(app);
    // The same categories keep their tabs (the notification's number is shared with other
    // web replies).
    std::vector<CStringUtf8> shown;
    for (const auto& tab : m_casinoCategoryButtons)
    {
        if (const auto* window = dynamic_cast<const Poker::scl::IWindow*>(tab.get()))
            shown.push_back(window->tag());
    }
    const bool valid = m_casinoCategoryButtons.empty() || m_casinoCategoryButtons.front()->buttonWindow() != nullptr;
    if (!force && shown == tags && valid)
        return;

    m_casinoCategoryTabs.clear();
    m_casinoCategoryButtons.clear();
    if (!m_btnLobbyType2.isValid())
        return;

    const CLobbyBinder bind(*this);
    const bool shownNow = isCasinoLobbyShown();
    const std::size_t count = std::min<std::size_t>(tags.size(), kMaxCasinoCategoryTabs);
    for (std::size_t i = 0; i < count; ++i)
    {
        // One slot of the skin per tab; the categories beyond the skin's slots get none.
        const CStringUtf8 node = CStringUtf8("/casino_category_tabs/tab") + CStringUtf8::fromUInt32(i + 1);
        if (!bind.hasNode(node))
            break;
        std::unique_ptr<Poker::scl::IButton> button(
            Poker::scl::IButton::createInstance(Poker::scl::WindowKindWidgets, this, false, false));
        if (button == nullptr)
            break;
        const auto& category = app->casinoCategories()[i];
        try
        {
            bind.loader().applyButtonProperties(this, kFirstCasinoCategoryId + static_cast<std::int32_t>(i),
                                                bind.path(node), kLobbyHiddenButton, category.second, *button,
                                                CStringUtf8(), true);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            break;
        }
        Poker::scl::IWindow* window = button->buttonWindow();
        if (window == nullptr || !window->isValid())
            break;
        // The room's categories come after the set-up, when the menu bar has moved the set-up's
        // controls down by its height (IForm::shiftChildren): a tab made then goes as far down,
        // or it stands that much above the page the skin puts under it.
        if (!isInSetup())
            Poker::scl::IForm::shiftChild(*window, casinoMenuBarHeight(m_menuBar.widget()));
        window->setTag(tags[i]);
        window->setVisible(shownNow);
        m_casinoCategoryTabs.addButtons({button.get()});
        m_casinoCategoryButtons.push_back(std::move(button));
    }
    if (const auto* page = dynamic_cast<const ICasinoCategorySelection*>(m_casinoGamesPanel.get()))
        selectCasinoCategory(page->selectedCategories());
    if (m_casinoCategoryTabs.selectedButton() == nullptr && !m_casinoCategoryTabs.isEmpty())
        m_casinoCategoryTabs.selectAt(0);
}

void CMainLobby::showCasinoLobby(bool show)
{
    for (const auto& tab : m_casinoCategoryButtons)
    {
        Poker::scl::IWindow* window = tab->buttonWindow();
        if (window != nullptr && window->isValid() && window->isVisible() != show)
            window->setVisible(show);
    }
    Poker::scl::IWindow* page = m_casinoGamesPanel != nullptr ? m_casinoGamesPanel->panelWindow() : nullptr;
    if (page == nullptr || !page->isValid())
        return;
    if (page->isVisible() != show)
        page->setVisible(show);
    if (show)
        page->raise();
}

void CMainLobby::pickCasinoCategory(Poker::scl::IButton* button)
{
    if (button == nullptr || m_casinoCategoryTabs.indexOf(button) < 0)
        return;
    m_casinoCategoryTabs.select(button);
    if (auto* page = dynamic_cast<ICasinoCategorySelection*>(m_casinoGamesPanel.get()))
        page->setSelectedCategories(tabCategory(button));
}

}  // namespace Poker::forms

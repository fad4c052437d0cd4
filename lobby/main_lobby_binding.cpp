#include "lobby/main_lobby_binding.h"

#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/control.h"
#include "scl/edit.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/settings.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

std::int32_t savedTabId(const char* key)
{
    Poker::cc::CSettings settings;
    return settings.getInt(CStringUtf8(key), 0);
}

CLobbyBinder::CLobbyBinder(Poker::gui::IPokerDialog& dialog)
    : m_dialog(dialog),
      m_loader(dialog.getResLoader()),
      m_form(dynamic_cast<Poker::scl::IWindow*>(&dialog)),
      m_node(dialog.getSkinNodeName())
{
}

CStringUtf8 CLobbyBinder::path(const CStringUtf8& relative) const
{
    return m_node + relative;
}

bool CLobbyBinder::hasNode(const CStringUtf8& relative) const
{
    return m_loader.hasNode(path(relative));
}

bool CLobbyBinder::hasControlNode(const CStringUtf8& relative, Poker::scl::IWindow* control) const
{
    return m_dialog.controlHasSkinNode(relative, control);
}

CStringUtf8 CLobbyBinder::text(const char* key) const
{
    return key == nullptr ? CStringUtf8() : m_dialog.getString(CStringUtf8(key));
}

void CLobbyBinder::setTexts(Poker::scl::IWindow* window, const char* textKey, const char* toolTipKey) const
{
    if (window == nullptr)
        return;
    if (textKey != nullptr)
        window->setText(text(textKey));
    if (toolTipKey != nullptr)
    {
        if (auto* control = dynamic_cast<Poker::scl::IControl*>(window))
            control->setToolTip(text(toolTipKey));
    }
}

void CLobbyBinder::button(std::int32_t id, const char* relative, std::uint32_t flags, const char* textKey,
                          const char* toolTipKey, Poker::scl::IButton& button) const
{
    m_loader.applyButtonProperties(m_form, id, path(relative), flags, CStringUtf8(), button, CStringUtf8(), true);
    setTexts(button.buttonWindow(), textKey, toolTipKey);
}

void CLobbyBinder::buttonWithText(std::int32_t id, const char* relative, std::uint32_t flags, const char* textKey,
                                  Poker::scl::IButton& button) const
{
    m_loader.applyButtonProperties(m_form, id, path(relative), flags, text(textKey), button, CStringUtf8(), true);
}

void CLobbyBinder::checkBox(std::int32_t id, const char* relative, std::uint32_t flags, const char* textKey,
                            const char* toolTipKey, Poker::scl::ICheckBox& checkBox) const
{
    m_loader.applyCheckBoxProperties(m_form, id, path(relative), flags, CStringUtf8(), checkBox);
    setTexts(dynamic_cast<Poker::scl::IWindow*>(&checkBox), textKey, toolTipKey);
}

void CLobbyBinder::staticControl(std::int32_t id, const char* relative, std::uint32_t flags,
                                 Poker::scl::IStatic& label) const
{
    m_loader.applyStaticProperties(m_form, id, path(relative), flags, CStringUtf8(), label);
}

void CLobbyBinder::edit(std::int32_t id, const char* relative, std::uint32_t flags, Poker::scl::IEdit& edit) const
{
    m_loader.applyEditProperties(m_form, id, path(relative), flags, CStringUtf8(), edit);
}

}  // namespace Poker::forms

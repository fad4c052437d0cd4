#include "gui/change_cash_button.h"

#include <algorithm>
#include <limits>

#include "app/bet_presets.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "gui/change_cash_button_impl.h"
#include "scl/button.h"
#include "scl/quick_button.h"
#include "scl/widget_button.h"
#include "scl/window.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_changeCashButtonLogger("GUI.ChangeCashButton");

constexpr ChangeCashType kNone = 0;
constexpr ChangeCashType kBigBlinds = 4;
constexpr ChangeCashType kPercent = 9;
constexpr const char* kNoneKey = "cbt.none";

void logRefused(const CStringUtf8& key, const zad::base::EException& error)
{
    if (g_changeCashButtonLogger.level() <= zad::base::logging::kLevelWarn)
    {
        CStringUtf8 text("A bet preset button refused the preset \"");
        text += key;
        text.append("\": ");
        text += error.message();
        g_changeCashButtonLogger.log(zad::base::logging::kLevelWarn, text.c_str());
    }
}

}  // namespace

IChangeCashButton::~IChangeCashButton() = default;

IChangeCashButton* IChangeCashButton::createInstance(std::int32_t kind, Poker::scl::IButtonEvents* events)
{
    if (kind == 0)
        return new CChangeCashButtonImpl<Poker::scl::CWidgetButton>(events);
    if (kind == 1)
        return new CChangeCashButtonImpl<Poker::scl::CQuickButton>(events);
    return nullptr;
}

void IChangeCashButton::setPreFlopType(ChangeCashType type)
{
    if (type > kBigBlinds)
        throw zad::base::ELogicError("IChangeCashButton::setPreFlopType: Wrong pre-flop type");
    m_preFlopType = type;
}

void IChangeCashButton::setPostFlopType(ChangeCashType type)
{
    if (type == kBigBlinds)
        throw zad::base::ELogicError("IChangeCashButton::setPostFlopType: Wrong post-flop type");
    m_postFlopType = type;
}

bool IChangeCashButton::switchToPreFlop()
{
    m_isPreFlop = true;
    m_currentType = m_preFlopType;
    if (m_currentType == kNone)
        clearCaption();
    return true;
}

bool IChangeCashButton::switchToPostFlop()
{
    m_isPreFlop = false;
    m_currentType = m_postFlopType;
    if (m_currentType == kNone)
        clearCaption();
    return true;
}

void IChangeCashButton::clearCaption()
{
    // The part is joined to its button in the implementation; the caption is the button's.
    if (auto* button = dynamic_cast<Poker::scl::IButton*>(this))
        button->buttonWindow()->setText(CStringUtf8());
}

const std::map<ChangeCashType, CStringUtf8>& changeCashTypeKeys()
{
    static const std::map<ChangeCashType, CStringUtf8> keys{
        {0, "cbt.none"}, {1, "cbt.min"}, {2, "cbt.bank"}, {3, "cbt.allin"}, {4, "cbt.bb"},
        {5, "cbt.13"},   {6, "cbt.12"},  {7, "cbt.23"},   {8, "cbt.34"},    {9, "cbt.percent"},
    };
    return keys;
}

ChangeCashType parseChangeCashType(const CStringUtf8& text)
{
    for (const auto& [type, key] : changeCashTypeKeys())
        if (key.compare(text) == 0 && key.size() == text.size())
            return type;
    return kNone;
}

bool isBigBlindType(ChangeCashType type)
{
    return type == kBigBlinds;
}

bool isNotBigBlindType(ChangeCashType type)
{
    return type != kBigBlinds;
}

bool isPreFlopType(ChangeCashType type)
{
    return type < 5;
}

void setUpChangeCashButtons(const std::array<IChangeCashButton*, 4>& buttons, const CBetPresets& presets)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        IChangeCashButton* button = buttons[i];
        if (button == nullptr)
            continue;
        const CStringUtf8& preFlopKey = presets.m_keys[CBetPresets::preFlopIndex(i)];
        const CStringUtf8& postFlopKey = presets.m_keys[CBetPresets::postFlopIndex(i)];
        button->setPreFlopKey(preFlopKey);
        button->setPostFlopKey(postFlopKey);
        try
        {
            button->setPreFlopType(parseChangeCashType(preFlopKey));
        }
        catch (const zad::base::ELogicError& error)
        {
            logRefused(preFlopKey, error);
            button->setPreFlopKey(kNoneKey);
            button->setPreFlopType(kNone);
        }
        try
        {
            button->setPostFlopType(parseChangeCashType(postFlopKey));
        }
        catch (const zad::base::ELogicError& error)
        {
            logRefused(postFlopKey, error);
            button->setPostFlopKey(kNoneKey);
            button->setPostFlopType(kNone);
        }
        if (button->preFlopType() == kBigBlinds)
            button->setBigBlinds(presets.m_bigBlinds[i]);
        if (button->postFlopType() == kPercent)
            button->setPercent(static_cast<std::int32_t>(
                std::min<std::uint32_t>(presets.m_percents[i], std::numeric_limits<std::int32_t>::max())));
    }
}

}  // namespace Poker::gui

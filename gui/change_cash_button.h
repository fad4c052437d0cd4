#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "base/string_utf8.h"

namespace Poker::scl
{
class IButtonEvents;
}

namespace Poker::gui
{

class CBetPresets;

// The preset kinds of a bet preset button, with their keys in the options: 0 "cbt.none",
// 1 "cbt.min", 2 "cbt.bank", 3 "cbt.allin", 4 "cbt.bb", 5 "cbt.13", 6 "cbt.12", 7 "cbt.23",
// 8 "cbt.34", 9 "cbt.percent". Kinds 0 to 4 may be used before the flop, all but 4 after it.
using ChangeCashType = std::int32_t;

// The preset part of a bet preset (change-cash) button beside the bet slider: one preset before
// the flop, one after it, and the one in force; the stake controls compute the amount of the
// preset in force when the button is clicked. The button itself is the control-library button
// the implementation also derives from (CChangeCashButtonImpl, change_cash_button_impl.h).
class IChangeCashButton
{
public:
    virtual ~IChangeCashButton();

    // Kind 0 makes a Widgets button, kind 1 a Qt Quick one, built with the events receiver and
    // neither early click nor width adjustment; any other kind gives null. The caller owns it.
    static IChangeCashButton* createInstance(std::int32_t kind, Poker::scl::IButtonEvents* events);

    // A kind above 4 raises zad::base::ELogicError "IChangeCashButton::setPreFlopType: Wrong
    // pre-flop type" and keeps the type.
    void setPreFlopType(ChangeCashType type);
    // Kind 4 raises zad::base::ELogicError "IChangeCashButton::setPostFlopType: Wrong post-flop
    // type" and keeps the type.
    void setPostFlopType(ChangeCashType type);
    void setPreFlopKey(const zad::base::CStringUtf8& key) { m_preFlopKey = key; }
    void setPostFlopKey(const zad::base::CStringUtf8& key) { m_postFlopKey = key; }
    void setBigBlinds(double bigBlinds) { m_bigBlinds = bigBlinds; }
    void setPercent(std::int32_t percent) { m_percent = percent; }

    // The pre-flop (post-flop) preset comes in force; a preset 0 clears the caption. True.
    bool switchToPreFlop();
    bool switchToPostFlop();

    ChangeCashType currentType() const { return m_currentType; }
    ChangeCashType preFlopType() const { return m_preFlopType; }
    ChangeCashType postFlopType() const { return m_postFlopType; }
    const zad::base::CStringUtf8& preFlopKey() const { return m_preFlopKey; }
    const zad::base::CStringUtf8& postFlopKey() const { return m_postFlopKey; }
    bool isPreFlop() const { return m_isPreFlop; }
    double bigBlinds() const { return m_bigBlinds; }
    std::int32_t percent() const { return m_percent; }

private:
    void clearCaption();

    ChangeCashType m_currentType = 0;
    ChangeCashType m_preFlopType = 0;
    ChangeCashType m_postFlopType = 0;
    zad::base::CStringUtf8 m_preFlopKey{"cbt.none"};
    zad::base::CStringUtf8 m_postFlopKey{"cbt.none"};
    bool m_isPreFlop = true;
    double m_bigBlinds = 0.0;
    std::int32_t m_percent = 0;
};

// The kind whose key is exactly the text; 0 for any other text.
ChangeCashType parseChangeCashType(const zad::base::CStringUtf8& text);
// The ten kinds with their keys.
const std::map<ChangeCashType, zad::base::CStringUtf8>& changeCashTypeKeys();
bool isBigBlindType(ChangeCashType type);
bool isNotBigBlindType(ChangeCashType type);
bool isPreFlopType(ChangeCashType type);

// The stake controls' set-up of the four buttons from the player's bet presets: button i takes
// the keys of preFlopIndex(i) and postFlopIndex(i) and their kinds, the big blinds of a pre-flop
// "cbt.bb" and the percentage of a post-flop "cbt.percent". The presets come from the settings
// store, which the player can edit: a kind the button refuses is logged with its key and leaves
// that preset at 0 ("cbt.none"); the other presets are set. Null buttons are skipped.
void setUpChangeCashButtons(const std::array<IChangeCashButton*, 4>& buttons, const CBetPresets& presets);

}  // namespace Poker::gui

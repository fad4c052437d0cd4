/*
 * Keeps the player's game options in step between four places: the values held by the base class,
 * the local settings, the server reached through m_optionsLink, and the other open option holders.
 * Loading runs from settings into the base, with the link's mini configuration filling gaps at
 * startup; loadPlayerGameOptions also passes much of what it finds on to the server. A setter
 * typically stores through the base class, then writes settings or sends to the server where the
 * option calls for it, and last propagates to the other holders. Many server-backed setters do
 * nothing until the player is logged in, so player options should be loaded after login, while
 * startup options need no login.
 */
#include "app/persistent_game_options.h"

#include <string>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "app/hot_key_fields.h"
#include "base/date_time.h"
#include "config/poker_configuration.h"
#include "protocol/records/static_tables.h"
#include "services/player_note.h"
#include "services/settings.h"

namespace Poker::cc
{

using Poker::gui::CBetPresets;
using Poker::gui::CGameOptionsHolder;
using Poker::gui::CTableHotKeys;
using zad::base::CStringUtf8;

namespace
{

// First part of each key built by playerKey; changing it would orphan the per-player values
// already stored.
constexpr const char* kPlayerGroup = "PlayerSpecificOptions";

CStringUtf8 decimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

CStringUtf8 unsignedDecimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// Tells a missing key from a stored false: the result says whether the key exists, and out stays
// untouched when it doesn't. The value out has on entry is also the default given to getBool, so
// callers set it beforehand. readText and readColor keep the same contract.
bool readBool(const CSettings& settings, const CStringUtf8& key, bool& out)
{
    if (!settings.contains(key))
        return false;
    out = settings.getBool(key, out);
    return true;
}

bool readText(const CSettings& settings, const CStringUtf8& key, CStringUtf8& out)
{
    if (!settings.contains(key))
        return false;
    out = settings.getString(key, out);
    return true;
}

bool readColor(const CSettings& settings, const CStringUtf8& key, std::uint32_t& out)
{
    if (!settings.contains(key))
        return false;
    out = settings.getUInt(key, out);
    return true;
}

const Poker::common::CPokerConfiguration& configuration()
{
    return *Poker::common::CPokerConfiguration::instance();
}

// Buttons count from 0 in the code and from 1 in the keys: button 0 with "ChangeCashBtn" and
// "PreKey" gives "ChangeCashBtn1PreKey".
CStringUtf8 numbered(const char* prefix, std::size_t button, const char* suffix)
{
    return CStringUtf8(prefix) + decimal(static_cast<std::int64_t>(button + 1)) + suffix;
}

// The four key builders below name both the local setting and the option sent to the server, so
// loadPlayerGameOptions and setBetPresets must go on sharing them.
CStringUtf8 preKindKey(std::size_t button)
{
    return numbered("ChangeCashBtn", button, "PreKey");
}
CStringUtf8 postKindKey(std::size_t button)
{
    return numbered("ChangeCashBtn", button, "PostKey");
}
CStringUtf8 percentKey(std::size_t button)
{
    return numbered("ChangeCashPercent", button, "");
}
CStringUtf8 bigBlindsKey(std::size_t button)
{
    return numbered("ChangeCashBBValue", button, "");
}

}  // namespace

CPersistentGameOptions::CPersistentGameOptions() = default;
CPersistentGameOptions::~CPersistentGameOptions() = default;

CStringUtf8 CPersistentGameOptions::boolText(bool value)
{
    return value ? CStringUtf8("1") : CStringUtf8("0");
}

// Thirteen significant digits hide binary rounding noise: 0.1 + 0.2 becomes "0.3" and 2.5 stays
// "2.5". With the 'g' format very large or very small values take an exponent, so 1e13 is written
// as "1e+13".
CStringUtf8 CPersistentGameOptions::realText(double value)
{
    // QString's number forms ignore the process locale: the server reads a point.
    return CStringUtf8(QString::number(value, 'g', 13).toUtf8().constData());
}

// Each call opens a new settings object that the caller owns; without an explicit path the default
// settings are used. Methods that test many keys therefore open it once and keep it for the whole
// pass.
std::unique_ptr<CSettings> CPersistentGameOptions::openOptionsSettings() const
{
    if (m_settingsPath.empty())
        return std::make_unique<CSettings>();
    return std::make_unique<CSettings>(m_settingsPath);
}

// True implies that m_optionsLink is not null, so code behind this check may use the link
// directly.
bool CPersistentGameOptions::loggedIn() const
{
    return m_optionsLink != nullptr && m_optionsLink->isLoggedIn();
}

// Builds a key under the current player's id: for player 42, "QuickSeatingEnabled" becomes
// "PlayerSpecificOptions/42/QuickSeatingEnabled". While logged out the id is 0, so the same name
// leads to a different entry before and after login.
CStringUtf8 CPersistentGameOptions::playerKey(const CStringUtf8& name) const
{
    const std::uint32_t id = loggedIn() ? m_optionsLink->playerId() : 0;
    return CStringUtf8(kPlayerGroup) + "/" + unsignedDecimal(id) + "/" + name;
}

// Without a link the option is dropped silently. Login is not checked here, so callers that need
// it test loggedIn themselves.
void CPersistentGameOptions::send(const CStringUtf8& name, const CStringUtf8& value)
{
    if (m_optionsLink != nullptr)
        m_optionsLink->sendOption(name, value);
}

// Fills the holder before any player is known. A stored setting wins over the mini configuration,
// and without a link a default-built CMiniConfigValues supplies the fallbacks.
void CPersistentGameOptions::loadStartupGameOptions()
{
    const CMiniConfigValues mini = m_optionsLink != nullptr ? m_optionsLink->miniConfig() : CMiniConfigValues();
    const auto settings = openOptionsSettings();
    const auto boolOr = [&](const char* key, bool fallback) {
        bool value = fallback;
        if (!readBool(*settings, key, value))
            value = fallback;
        return value;
    };
    // The base setters are named explicitly on purpose of effect: this class's own setRunItTwice
    // and setAutoStraddle return at once when logged out, and most of the others would propagate
    // each value to the open holders during loading.
    CGameOptionsHolder::setAnimation(boolOr("Animation", mini.Animation));
    CGameOptionsHolder::setSound(boolOr("Sound", mini.Sounds));
    CGameOptionsHolder::setDisplayBetAmounts(boolOr("DisplayBetAmounts", mini.DisplayBetAmounts));
    CGameOptionsHolder::setMuckLosingHand(boolOr("MuckLosingHand", mini.AutoMuckCards));
    CGameOptionsHolder::setAutoPostBlinds(boolOr("AutoPostBlinds", mini.AutoPostBlinds));
    CGameOptionsHolder::setAutoPostAnte(boolOr("AutoPostAnte", mini.AutoPostAnte));
    CGameOptionsHolder::setRunItTwice(boolOr("RunItTwice", mini.RunItTwice));
    CGameOptionsHolder::setAutoStraddle(boolOr("AutoStraddle", mini.AutoStraddle));
    // The mini configuration is not consulted for this option; without a stored value it is off.
    CGameOptionsHolder::setUseFoldAsFastFold(boolOr("UseFoldAsFastFold", false));
    CGameOptionsHolder::setBankUp(boolOr("BankUp", mini.BankUp));
    CGameOptionsHolder::setHideOtherPlayersBankUp(boolOr("HideOtherPlayersBankUp", mini.HideOtherPlayersBankUp));
    CGameOptionsHolder::setDisablePopUpChatMessages(boolOr("DisablePopUpChatMessages", mini.DisablePopUpChatMessages));
    CGameOptionsHolder::setDisableDealerChatMessages(
        boolOr("DisableDealerChatMessages", mini.DisableDealerChatMessages));
    CGameOptionsHolder::setAutoOpenTable(boolOr("AutoOpenTable", mini.ShowTableOnYourTurn));
    CGameOptionsHolder::setBetOnEnterPressed(boolOr("BetOnEnterPressed", mini.BetRaiseUsingEnterKey));
    CGameOptionsHolder::setDisableStatistics(boolOr("DisableStatistics", mini.DisableStatistics));
    CGameOptionsHolder::setDontOpenTournLobbyOnStart(
        boolOr("DontOpenTournLobbyOnStart", mini.DontOpenTournLobbyOnStart));

    // From here to the orientation lock a missing key leaves the holder's present value alone,
    // where the options above are overwritten with a fallback.
    if (settings->contains("ChineseLeavedCardsDisplayOption"))
        CGameOptionsHolder::setChineseLeavedCardsDisplayOption(settings->getInt("ChineseLeavedCardsDisplayOption", 0));
    if (settings->contains("ChinesePocketCardsSortOrder"))
        CGameOptionsHolder::setChinesePocketCardsSortOrder(settings->getInt("ChinesePocketCardsSortOrder", 0));
    // This one goes through the class's own setter, so the other open holders receive the stored
    // value too.
    if (settings->contains("DontConfirmFold"))
        setDontConfirmFold(settings->getBool("DontConfirmFold", false));
    if (settings->contains("LockTableOrientation"))
        CGameOptionsHolder::setLockTableOrientation(settings->getBool("LockTableOrientation", true));
    CGameOptionsHolder::setDisplayFlagOnAvatar(boolOr("DisplayFlagOnAvatar", true));

    // A stored money type is applied only if the link offers it at present: with 0 and 1 offered,
    // a stored 2 is ignored and the link keeps its current type.
    if (settings->contains("Lobby/DisplayMoneyType") && m_optionsLink != nullptr)
    {
        const int moneyType = settings->getInt("Lobby/DisplayMoneyType", 0);
        for (int offered : m_optionsLink->displayMoneyTypes())
        {
            if (offered == moneyType)
            {
                m_optionsLink->setDisplayMoneyType(moneyType);
                break;
            }
        }
    }
}

// Settles two display options once it is known which action codes exist. isKnownActionCode must
// hold a callable, since calling an empty std::function throws.
void CPersistentGameOptions::applyMenuGameOptions(const std::function<bool(int)>& isKnownActionCode)
{
    const auto settings = openOptionsSettings();
    bool displayBetAmounts = true;
    // An unknown code leaves bet amounts shown whatever the settings say. With a known code the
    // mini configuration gives the starting value and a stored setting replaces it.
    if (isKnownActionCode(kDisplayBetAmountsActionCode))
    {
        displayBetAmounts = m_optionsLink != nullptr ? m_optionsLink->miniConfig().DisplayBetAmounts
                                                     : CMiniConfigValues().DisplayBetAmounts;
        readBool(*settings, "DisplayBetAmounts", displayBetAmounts);
    }
    CGameOptionsHolder::setDisplayBetAmounts(displayBetAmounts);

    // Here the action code only chooses the default: a stored value wins even when the code is
    // unknown, unlike the bet amounts above.
    bool displayFlag = isKnownActionCode(kDisplayFlagOnAvatarActionCode);
    readBool(*settings, "DisplayFlagOnAvatar", displayFlag);
    // The class's own setter is used, so a changed value also posts the options notification and
    // reaches the open holders; an unchanged one does neither.
    setDisplayFlagOnAvatar(displayFlag);
}

// Reads a comma-separated id list as writePlayerList stores it and calls mark on this object for
// each part. The public setters would be wrong here, because each of them writes the whole list
// back to the settings.
void CPersistentGameOptions::readPlayerList(const CSettings& settings, const char* name,
                                            void (CPersistentGameOptions::*mark)(PlayerId))
{
    const CStringUtf8 key = playerKey(name);
    if (!settings.contains(key))
        return;
    const CStringUtf8 text = settings.getString(key, CStringUtf8());
    // Splitting an empty text still yields one empty part, which toUInt turns into 0. Without this
    // return a list emptied by the user would mark player 0.
    if (text.empty())
        return;
    // Empty parts stay: the list "1,,2" has always marked player 0 as well.
    const QStringList parts = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).split(QLatin1Char(','));
    // toUInt answers 0 for a part that is not a number, so such a part marks player 0 just as an
    // empty one does. "7,12" marks players 7 and 12.
    for (const QString& part : parts)
        (this->*mark)(part.toUInt());
}

// Loads the options of the current player. Some keys carry the player id through playerKey, others
// are shared by all players of this settings store. Logged out, the per-player keys are read under
// id 0, and the values that pass through setServerBool, setBetPresets or setTableHotKeys are
// discarded by those methods.
void CPersistentGameOptions::loadPlayerGameOptions()
{
    const auto settings = openOptionsSettings();
    const auto& config = configuration();

    bool flag = false;
    if (readBool(*settings, playerKey("QuickSeatingEnabled"), flag))
        CGameOptionsHolder::setQuickSeatingEnabled(flag);
    // Older clients wrote the amount as a 32-bit integer, newer ones the whole 64-bit value:
    // both read as a signed 64-bit number.
    if (settings->contains(playerKey("QuickSeatingAmountInBb")))
        CGameOptionsHolder::setQuickSeatingAmountInBb(settings->getInt64(playerKey("QuickSeatingAmountInBb"), 0));

    // The three rebuy values are stored through the base and then sent if logged in, so a locally
    // stored value also becomes the server's. setAmounts would not do for this, as it sends only
    // what differs from the holder.
    if (readBool(*settings, playerKey("AutoRebuyEnabled"), flag))
    {
        CGameOptionsHolder::setAutoRebuyEnabled(flag);
        if (loggedIn())
            sendBool("AutoRebuyEnabled", getAutoRebuyEnabled());
    }
    if (settings->contains(playerKey("AutoRebuyMinLimitInBb")))
    {
        CGameOptionsHolder::setAutoRebuyMinLimitInBb(settings->getInt64(playerKey("AutoRebuyMinLimitInBb"), 0));
        if (loggedIn())
            send("AutoRebuyMinLimitInBb", decimal(getAutoRebuyMinLimitInBb()));
    }
    if (settings->contains(playerKey("AutoRebuyAmountInBb")))
    {
        CGameOptionsHolder::setAutoRebuyAmountInBb(settings->getInt64(playerKey("AutoRebuyAmountInBb"), 0));
        if (loggedIn())
            send("AutoRebuyAmountInBb", decimal(getAutoRebuyAmountInBb()));
    }
    if (readBool(*settings, playerKey("FastTournamentRegistration"), flag))
        m_fastTournamentRegistration = flag;

    readPlayerList(*settings, "HidePlayerAvatar", &CPersistentGameOptions::markAvatarHidden);
    readPlayerList(*settings, "HidePlayerPopupChatMessages", &CPersistentGameOptions::markPopupChatHidden);
    readPlayerList(*settings, "BlockPlayerChatMessages", &CPersistentGameOptions::markChatBlocked);

    bool anyRecordKey = false;
    if (config.useChangeCashButtons())
    {
        // These setters end in setServerBool, which sends a value whose key is in the settings
        // even if the holder already has it. Loading thus pushes the local value to the server.
        if (readBool(*settings, "ActivateWheelEventForRatesSlider", flag))
            setActivateWheelEventForRatesSlider(flag);
        if (readBool(*settings, "RatesSliderWheelStepEqualBB", flag))
            setRatesSliderWheelStepEqualBB(flag);
        if (readBool(*settings, "ShowRatesSliderButtons", flag))
            setShowRatesSliderButtons(flag);

        // Works on a copy of the current presets, so a button without a stored key keeps its
        // value. The copy is handed over in one go below, and only if something was read.
        CBetPresets presets = getBetPresets();
        bool anyPreset = false;
        for (std::size_t button = 0; button < CBetPresets::kButtonCount; ++button)
        {
            CStringUtf8& kind = presets.m_keys[CBetPresets::preFlopIndex(button)];
            if (!readText(*settings, preKindKey(button), kind))
                continue;
            anyPreset = true;
            // The number matters only for a button of the matching kind. With "cbt.bb" stored for
            // button 1, m_bigBlinds[1] is read as well; with another kind, or none stored, the
            // stored number is left unread. The amounts are indexed by button, the kinds by
            // preFlopIndex.
            if (kind == CStringUtf8("cbt.bb") && settings->contains(bigBlindsKey(button)))
                presets.m_bigBlinds[button] = settings->getDouble(bigBlindsKey(button), presets.m_bigBlinds[button]);
        }
        for (std::size_t button = 0; button < CBetPresets::kButtonCount; ++button)
        {
            CStringUtf8& kind = presets.m_keys[CBetPresets::postFlopIndex(button)];
            if (!readText(*settings, postKindKey(button), kind))
                continue;
            anyPreset = true;
            // The post-flop counterpart: percents are read only for the kind "cbt.percent", and
            // the kinds sit at postFlopIndex in the same m_keys array.
            if (kind == CStringUtf8("cbt.percent") && settings->contains(percentKey(button)))
                presets.m_percents[button] = settings->getUInt(percentKey(button), presets.m_percents[button]);
        }
        if (anyPreset)
            setBetPresets(presets);
        // A preset found above counts too, so the hot keys are set again in that case even if none
        // of their own keys is stored.
        anyRecordKey = anyPreset;
    }

    CTableHotKeys hotKeys = tableHotKeys();
    // The read stands before the || so that it runs for every entry. The other way round, the
    // first key found would short-circuit the rest and their stored values would be skipped.
    for (const hotkeys::Flag& entry : hotkeys::kFlags)
        anyRecordKey = readBool(*settings, entry.key, hotKeys.*entry.field) || anyRecordKey;
    for (const hotkeys::Text& entry : hotkeys::kSequences)
        anyRecordKey = readText(*settings, entry.key, hotKeys.*entry.field) || anyRecordKey;
    for (const hotkeys::Color& entry : hotkeys::kColors)
        anyRecordKey = readColor(*settings, entry.key, hotKeys.*entry.field) || anyRecordKey;
    anyRecordKey = readText(*settings, hotkeys::kExtraEntry.key, hotKeys.*hotkeys::kExtraEntry.field) || anyRecordKey;
    // Setting the record without any stored key would still refresh the table frames and reach
    // every open holder, so it is done only after a find.
    if (anyRecordKey)
        setTableHotKeys(hotKeys);

    // Calling the base clears just the value held here. The class's own setter would send the
    // cleared colour to the server when the player may change it.
    if (config.savePlayerChatColorOnServer())
        CGameOptionsHolder::setPlayerChatColor(0);

    if (config.useTableFundsToBbConversion())
    {
        if (readBool(*settings, "ConvertTableFundsToBB", flag))
            setConvertTableFundsToBB(flag);
        if (readBool(*settings, "ConvertTournamentTableFundsToBB", flag))
            setConvertTournamentTableFundsToBB(flag);
    }
}

// Runs the call on the other open holders, one after the other, before returning; callers may
// therefore capture references to their arguments. This object is skipped because it has already
// stored the value. A holder that propagated back here would start an endless exchange, as the
// plain setters below have no check for an unchanged value.
void CPersistentGameOptions::propagate(const std::function<void(CGameOptionsHolder&)>& call) const
{
    if (!m_openHolders)
        return;
    for (CGameOptionsHolder* holder : m_openHolders())
    {
        if (holder != nullptr && holder != this)
            call(*holder);
    }
}

// Pattern for the setters down to setLockTableOrientation: store through the base, then propagate.
// The base must be named, since a bare call would recurse. They need no login, send nothing and
// write no settings.
void CPersistentGameOptions::setAnimation(bool value)
{
    CGameOptionsHolder::setAnimation(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setAnimation(value); });
}

void CPersistentGameOptions::setSound(bool value)
{
    CGameOptionsHolder::setSound(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setSound(value); });
}

void CPersistentGameOptions::setDisplayBetAmounts(bool value)
{
    CGameOptionsHolder::setDisplayBetAmounts(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setDisplayBetAmounts(value); });
}

void CPersistentGameOptions::setAutoOpenTable(bool value)
{
    CGameOptionsHolder::setAutoOpenTable(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setAutoOpenTable(value); });
}

void CPersistentGameOptions::setBetOnEnterPressed(bool value)
{
    CGameOptionsHolder::setBetOnEnterPressed(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setBetOnEnterPressed(value); });
}

void CPersistentGameOptions::setDisableStatistics(bool value)
{
    CGameOptionsHolder::setDisableStatistics(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setDisableStatistics(value); });
}

void CPersistentGameOptions::setDontOpenTournLobbyOnStart(bool value)
{
    CGameOptionsHolder::setDontOpenTournLobbyOnStart(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setDontOpenTournLobbyOnStart(value); });
}

void CPersistentGameOptions::setMuckLosingHand(bool value)
{
    CGameOptionsHolder::setMuckLosingHand(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setMuckLosingHand(value); });
}

void CPersistentGameOptions::setAutoPostBlinds(bool value)
{
    CGameOptionsHolder::setAutoPostBlinds(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setAutoPostBlinds(value); });
}

void CPersistentGameOptions::setAutoPostAnte(bool value)
{
    CGameOptionsHolder::setAutoPostAnte(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setAutoPostAnte(value); });
}

void CPersistentGameOptions::setBankUp(bool value)
{
    CGameOptionsHolder::setBankUp(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setBankUp(value); });
}

void CPersistentGameOptions::setHideOtherPlayersBankUp(bool value)
{
    CGameOptionsHolder::setHideOtherPlayersBankUp(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setHideOtherPlayersBankUp(value); });
}

void CPersistentGameOptions::setDisablePopUpChatMessages(bool value)
{
    CGameOptionsHolder::setDisablePopUpChatMessages(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setDisablePopUpChatMessages(value); });
}

void CPersistentGameOptions::setDisableDealerChatMessages(bool value)
{
    CGameOptionsHolder::setDisableDealerChatMessages(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setDisableDealerChatMessages(value); });
}

void CPersistentGameOptions::setUseFoldAsFastFold(bool value)
{
    CGameOptionsHolder::setUseFoldAsFastFold(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setUseFoldAsFastFold(value); });
}

void CPersistentGameOptions::setDontConfirmFold(bool value)
{
    CGameOptionsHolder::setDontConfirmFold(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setDontConfirmFold(value); });
}

void CPersistentGameOptions::setLockTableOrientation(bool value)
{
    CGameOptionsHolder::setLockTableOrientation(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setLockTableOrientation(value); });
}

// Common path of the flags kept by the server. The caller passes the present value as current, and
// store must call the base setter, because this class's own setter would come straight back here.
// Logged out, the new value is dropped altogether and the holder stays as it was.
void CPersistentGameOptions::setServerBool(const char* name, bool value, bool current,
                                           const std::function<void(bool)>& store,
                                           const std::function<void(CGameOptionsHolder&)>& forward)
{
    if (!loggedIn())
        return;
    const bool changed = value != current;
    // An unchanged value is still sent if the local settings hold the key, which is how loaded
    // values reach the server. With true requested and true current, a stored key causes a send
    // but no store and no propagation; without the key nothing happens.
    if (changed || openOptionsSettings()->contains(name))
        sendBool(name, value);
    if (changed)
    {
        store(value);
        propagate(forward);
    }
}

void CPersistentGameOptions::setRunItTwice(bool value)
{
    // The current value is read before the call, so the comparison sees the state before the
    // store.
    setServerBool("RunItTwice", value, getRunItTwice(), [this](bool v) { CGameOptionsHolder::setRunItTwice(v); },
                  [value](CGameOptionsHolder& holder) { holder.setRunItTwice(value); });
}

void CPersistentGameOptions::setActivateWheelEventForRatesSlider(bool value)
{
    setServerBool("ActivateWheelEventForRatesSlider", value, getActivateWheelEventForRatesSlider(),
                  [this](bool v) { CGameOptionsHolder::setActivateWheelEventForRatesSlider(v); },
                  [value](CGameOptionsHolder& holder) { holder.setActivateWheelEventForRatesSlider(value); });
}

void CPersistentGameOptions::setRatesSliderWheelStepEqualBB(bool value)
{
    setServerBool("RatesSliderWheelStepEqualBB", value, getRatesSliderWheelStepEqualBB(),
                  [this](bool v) { CGameOptionsHolder::setRatesSliderWheelStepEqualBB(v); },
                  [value](CGameOptionsHolder& holder) { holder.setRatesSliderWheelStepEqualBB(value); });
}

void CPersistentGameOptions::setShowRatesSliderButtons(bool value)
{
    setServerBool("ShowRatesSliderButtons", value, getShowRatesSliderButtons(),
                  [this](bool v) { CGameOptionsHolder::setShowRatesSliderButtons(v); },
                  [value](CGameOptionsHolder& holder) { holder.setShowRatesSliderButtons(value); });
}

void CPersistentGameOptions::setConvertTableFundsToBB(bool value)
{
    setServerBool("ConvertTableFundsToBB", value, getConvertTableFundsToBB(),
                  [this](bool v) { CGameOptionsHolder::setConvertTableFundsToBB(v); },
                  [value](CGameOptionsHolder& holder) { holder.setConvertTableFundsToBB(value); });
}

void CPersistentGameOptions::setConvertTournamentTableFundsToBB(bool value)
{
    setServerBool("ConvertTournamentTableFundsToBB", value, getConvertTournamentTableFundsToBB(),
                  [this](bool v) { CGameOptionsHolder::setConvertTournamentTableFundsToBB(v); },
                  [value](CGameOptionsHolder& holder) { holder.setConvertTournamentTableFundsToBB(value); });
}

// Stricter than setServerBool: an equal value is never sent, even if the settings contain the key.
// setNoStraddle works the same way.
void CPersistentGameOptions::setAutoStraddle(bool on)
{
    if (!loggedIn() || on == getAutoStraddle())
        return;
    sendBool("AutoStraddle", on);
    CGameOptionsHolder::setAutoStraddle(on);
    propagate([on](CGameOptionsHolder& holder) { holder.setAutoStraddle(on); });
}

void CPersistentGameOptions::setNoStraddle(bool on)
{
    if (!loggedIn() || on == getNoStraddle())
        return;
    sendBool("NoStraddle", on);
    CGameOptionsHolder::setNoStraddle(on);
    propagate([on](CGameOptionsHolder& holder) { holder.setNoStraddle(on); });
}

// Kept in the local settings under a key without a player id, so it needs no login and is shared
// by all players of this store; loadStartupGameOptions reads it back.
void CPersistentGameOptions::setChineseLeavedCardsDisplayOption(int value)
{
    CGameOptionsHolder::setChineseLeavedCardsDisplayOption(value);
    openOptionsSettings()->setInt("ChineseLeavedCardsDisplayOption", value);
    propagate([value](CGameOptionsHolder& holder) { holder.setChineseLeavedCardsDisplayOption(value); });
}

// Saved like the option above, but it stays with this holder: the other open holders are not told.
void CPersistentGameOptions::setChinesePocketCardsSortOrder(int value)
{
    CGameOptionsHolder::setChinesePocketCardsSortOrder(value);
    openOptionsSettings()->setInt("ChinesePocketCardsSortOrder", value);
}

// Ids 7 and 12 are stored as "7,12". An empty list is written as an empty text, replacing the old
// one, and readPlayerList takes that as nobody marked.
void CPersistentGameOptions::writePlayerList(const char* name, const std::vector<PlayerId>& ids)
{
    CStringUtf8 text;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        if (i != 0)
            text += ",";
        text += unsignedDecimal(ids[i]);
    }
    openOptionsSettings()->setString(playerKey(name), text);
}

// The base is changed first, because the list written next is taken from the holder and has to
// include the change. The whole list is rewritten each time, under the current player's key. The
// two setters below follow the same order.
void CPersistentGameOptions::setPlayerAvatarHidden(PlayerId playerId, bool hidden)
{
    CGameOptionsHolder::setPlayerAvatarHidden(playerId, hidden);
    writePlayerList("HidePlayerAvatar", avatarHiddenPlayers());
    propagate([playerId, hidden](CGameOptionsHolder& holder) { holder.setPlayerAvatarHidden(playerId, hidden); });
}

void CPersistentGameOptions::setPlayerPopupChatHidden(PlayerId playerId, bool hidden)
{
    CGameOptionsHolder::setPlayerPopupChatHidden(playerId, hidden);
    writePlayerList("HidePlayerPopupChatMessages", popupChatHiddenPlayers());
    propagate([playerId, hidden](CGameOptionsHolder& holder) { holder.setPlayerPopupChatHidden(playerId, hidden); });
}

void CPersistentGameOptions::setPlayerChatBlocked(PlayerId playerId, bool blocked)
{
    CGameOptionsHolder::setPlayerChatBlocked(playerId, blocked);
    writePlayerList("BlockPlayerChatMessages", chatBlockedPlayers());
    propagate([playerId, blocked](CGameOptionsHolder& holder) { holder.setPlayerChatBlocked(playerId, blocked); });
}

// One server option per player: player 42 uses "player_avatar_backlight_42". The colour is sent
// with its alpha, unlike the chat and frame colours. Nothing goes to the local settings.
void CPersistentGameOptions::setPlayerAvatarBacklight(PlayerId playerId, Color color)
{
    CGameOptionsHolder::setPlayerAvatarBacklight(playerId, color);
    send(CStringUtf8("player_avatar_backlight_") + unsignedDecimal(playerId), Poker::colorToHexString(color, true));
    propagate([playerId, color](CGameOptionsHolder& holder) { holder.setPlayerAvatarBacklight(playerId, color); });
}

// The name has to be built exactly as in setPlayerAvatarBacklight, or the server's entry would
// stay. Without a link the colour is still removed here and in the open holders.
void CPersistentGameOptions::removePlayerAvatarBacklight(PlayerId playerId)
{
    CGameOptionsHolder::removePlayerAvatarBacklight(playerId);
    if (m_optionsLink != nullptr)
        m_optionsLink->removeOption(CStringUtf8("player_avatar_backlight_") + unsignedDecimal(playerId));
    propagate([playerId](CGameOptionsHolder& holder) { holder.removePlayerAvatarBacklight(playerId); });
}

void CPersistentGameOptions::setPlayerChatColor(const Color& color)
{
    // The order of the tests matters: loggedIn proves the link is there before mayChangeChatColor
    // is asked of it.
    if (color == getPlayerChatColor() || !loggedIn() || !m_optionsLink->mayChangeChatColor())
        return;
    // The copy makes sure that the value stored and the value sent are the same, even if color
    // refers to something the base call alters. The result is not propagated.
    const Color stored = color;
    CGameOptionsHolder::setPlayerChatColor(stored);
    send("PlayerChatColor", Poker::colorToHexString(stored, false));
}

// The check for an unchanged value keeps repeated calls from posting notifications. The value is
// stored before the notification is posted, so code that reads the option in response finds the
// new one.
void CPersistentGameOptions::setDisplayFlagOnAvatar(bool value)
{
    if (value == getDisplayFlagOnAvatar())
        return;
    CGameOptionsHolder::setDisplayFlagOnAvatar(value);
    if (m_optionsLink != nullptr)
        m_optionsLink->postNotification(kOptionsChangedNotification);
    propagate([value](CGameOptionsHolder& holder) { holder.setDisplayFlagOnAvatar(value); });
}

// Stored locally and not sent. The login check keeps the value from being written under player id
// 0.
void CPersistentGameOptions::setQuickSeatingEnabled(bool value)
{
    if (!loggedIn())
        return;
    openOptionsSettings()->setBool(playerKey("QuickSeatingEnabled"), value);
    CGameOptionsHolder::setQuickSeatingEnabled(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setQuickSeatingEnabled(value); });
}

void CPersistentGameOptions::setQuickSeatingAmountInBb(std::int64_t value)
{
    if (!loggedIn())
        return;
    // The whole amount: its low 32 bits alone would turn a large amount negative.
    openOptionsSettings()->setInt64(playerKey("QuickSeatingAmountInBb"), value);
    CGameOptionsHolder::setQuickSeatingAmountInBb(value);
    propagate([value](CGameOptionsHolder& holder) { holder.setQuickSeatingAmountInBb(value); });
}

// Sends only the parts that differ, so the comparisons must come before the base stores the new
// values. If only the minimum goes from 20 to 40, just "AutoRebuyMinLimitInBb" is sent, as "40".
// Local settings are not consulted.
void CPersistentGameOptions::setAmounts(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb)
{
    if (!loggedIn())
        return;
    if (enabled != getAutoRebuyEnabled())
        sendBool("AutoRebuyEnabled", enabled);
    if (minLimitInBb != getAutoRebuyMinLimitInBb())
        send("AutoRebuyMinLimitInBb", decimal(minLimitInBb));
    if (amountInBb != getAutoRebuyAmountInBb())
        send("AutoRebuyAmountInBb", decimal(amountInBb));
    CGameOptionsHolder::setAmounts(enabled, minLimitInBb, amountInBb);
    propagate([=](CGameOptionsHolder& holder) { holder.setAmounts(enabled, minLimitInBb, amountInBb); });
}

// The old presets are copied before the store, since afterwards there would be nothing left to
// compare with. Logged out, the new presets are dropped.
void CPersistentGameOptions::setBetPresets(const CBetPresets& presets)
{
    if (!loggedIn())
        return;
    const CBetPresets old = getBetPresets();
    CGameOptionsHolder::setBetPresets(presets);
    const auto settings = openOptionsSettings();
    // A value is due when it changed or when the local settings hold its key. A percent that stays
    // at 50 is thus sent again if its key is stored, and skipped otherwise.
    const auto due = [&](bool changed, const CStringUtf8& key) { return changed || settings->contains(key); };
    for (std::size_t button = 0; button < CBetPresets::kButtonCount; ++button)
    {
        const std::size_t i = CBetPresets::preFlopIndex(button);
        if (due(presets.m_keys[i] != old.m_keys[i], preKindKey(button)))
            send(preKindKey(button), presets.m_keys[i]);
    }
    for (std::size_t button = 0; button < CBetPresets::kButtonCount; ++button)
    {
        const std::size_t i = CBetPresets::postFlopIndex(button);
        if (due(presets.m_keys[i] != old.m_keys[i], postKindKey(button)))
            send(postKindKey(button), presets.m_keys[i]);
    }
    for (std::size_t button = 0; button < CBetPresets::kButtonCount; ++button)
    {
        if (due(presets.m_percents[button] != old.m_percents[button], percentKey(button)))
            send(percentKey(button), unsignedDecimal(presets.m_percents[button]));
    }
    for (std::size_t button = 0; button < CBetPresets::kButtonCount; ++button)
    {
        if (due(presets.m_bigBlinds[button] != old.m_bigBlinds[button], bigBlindsKey(button)))
            send(bigBlindsKey(button), realText(presets.m_bigBlinds[button]));
    }
    propagate([&presets](CGameOptionsHolder& holder) { holder.setBetPresets(presets); });
}

// Walks the same entry tables as loadPlayerGameOptions, each pairing a key with a member of the
// record, so an entry added to a table is both loaded and sent without further code here.
void CPersistentGameOptions::setTableHotKeys(const CTableHotKeys& hotKeys)
{
    if (!loggedIn())
        return;
    const CTableHotKeys old = tableHotKeys();
    CGameOptionsHolder::setTableHotKeys(hotKeys);
    // Runs after the new record is in the holder, so the frames are updated from the new values,
    // and before anything is sent.
    updateTableFrames();
    const auto settings = openOptionsSettings();
    const auto due = [&](bool changed, const char* key) { return changed || settings->contains(key); };
    for (const hotkeys::Flag& entry : hotkeys::kFlags)
    {
        if (due(hotKeys.*entry.field != old.*entry.field, entry.key))
            sendBool(entry.key, hotKeys.*entry.field);
    }
    for (const hotkeys::Text& entry : hotkeys::kSequences)
    {
        if (due(hotKeys.*entry.field != old.*entry.field, entry.key))
            send(entry.key, hotKeys.*entry.field);
    }
    // The server keeps frame colours without alpha: they come back opaque.
    for (const hotkeys::Color& entry : hotkeys::kColors)
    {
        // The comparison covers the whole stored value while the text leaves out the alpha, so a
        // change of alpha alone sends the same text again.
        if (due(hotKeys.*entry.field != old.*entry.field, entry.key))
            send(entry.key, Poker::colorToHexString(hotKeys.*entry.field, false));
    }
    if (due(hotKeys.*hotkeys::kExtraEntry.field != old.*hotkeys::kExtraEntry.field, hotkeys::kExtraEntry.key))
        send(hotkeys::kExtraEntry.key, hotKeys.*hotkeys::kExtraEntry.field);
    propagate([&hotKeys](CGameOptionsHolder& holder) { holder.setTableHotKeys(hotKeys); });
}

// Written to the local settings under the player's key and kept in this object; neither the server
// nor the open holders hear of it.
void CPersistentGameOptions::savePlayerSpecificOption(bool fastTournamentRegistration)
{
    if (!loggedIn())
        return;
    openOptionsSettings()->setBool(playerKey("FastTournamentRegistration"), fastTournamentRegistration);
    m_fastTournamentRegistration = fastTournamentRegistration;
}

// Only a change is sent, and the member is updated first, so it holds the new value whether or not
// a link exists. setDailyResetStatistics does the same.
void CPersistentGameOptions::setConsiderReRegisterInSpin(bool value)
{
    if (value == m_considerReRegisterInSpin)
        return;
    m_considerReRegisterInSpin = value;
    sendBool("ConsiderReRegisterInSpin", value);
}

void CPersistentGameOptions::setDailyResetStatistics(bool value)
{
    if (value == m_dailyResetStatistics)
        return;
    m_dailyResetStatistics = value;
    sendBool("DailyResetStatistics", value);
}

// The server gets the text of all favourite seats, not just the one set, and gets it even if the
// seat was already chosen.
void CPersistentGameOptions::setFavoriteSeat(std::int32_t seatCount, std::uint32_t seat)
{
    m_favoriteSeats.setSeat(seatCount, seat);
    send("FavoriteSeat", m_favoriteSeats.toText());
}

// The complete table list is sent each time. The notification follows the change, so a reader
// finds the updated list; removeFavoriteTable keeps the same order.
void CPersistentGameOptions::addFavoriteTable(std::uint32_t tableId)
{
    m_favoriteTables.add(tableId);
    send("FavoriteTable", m_favoriteTables.toText());
    if (m_optionsLink != nullptr)
        m_optionsLink->postNotification(kFavoriteTablesNotification);
}

void CPersistentGameOptions::removeFavoriteTable(std::uint32_t tableId)
{
    m_favoriteTables.remove(tableId);
    send("FavoriteTable", m_favoriteTables.toText());
    if (m_optionsLink != nullptr)
        m_optionsLink->postNotification(kFavoriteTablesNotification);
}

// Returns false only when a note with the same text already exists, in which case its time stays
// and nothing is sent. nick is used just for a new note; an existing one keeps its own.
bool CPersistentGameOptions::setPlayerNote(std::uint32_t playerId, const CStringUtf8& nick, const CStringUtf8& text)
{
    CPlayerNote* note = m_playerNotes.find(playerId);
    if (note != nullptr)
    {
        if (note->note() == text)
            return false;
        note->setNote(text);
        note->setModified(zad::base::utcNowAsString());
    }
    else
    {
        // A clock that cannot be read leaves no half-made note behind.
        auto fresh = std::make_unique<CPlayerNote>(playerId, nick, text);
        fresh->setModified(zad::base::utcNowAsString());
        // The plain pointer is taken before the move, which empties fresh. It goes on pointing at
        // the same note, now owned by m_playerNotes, and is needed for the send below.
        note = fresh.get();
        m_playerNotes.add(std::move(fresh));
    }
    send(note->key(), note->toXml());
    return true;
}

}  // namespace Poker::cc

#include <cstdint>
#include <exception>
#include <string>

#include <QString>

#include "app/core_app_manager.h"
#include "app/hot_key_fields.h"
#include "app/reply_fields.h"
#include "app/settings_files.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_option_info.h"
#include "services/player_note.h"
#include "services/settings.h"

namespace Poker::cc
{

using Poker::gui::CBetPresets;
using Poker::gui::CTableHotKeys;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::uint32_t kServerOptionsResult = 1;
constexpr std::uint32_t kServerOptionsCustomOptionsQuery = 385;
constexpr std::uint32_t kCustomOptionsList = 386;
constexpr std::uint32_t kServerOptionsGetFullPlayerOptionsList = 387;
constexpr std::int64_t kInsert = 'I';
constexpr std::int64_t kRead = 'G';
constexpr const char* kBacklightPrefix = "player_avatar_backlight_";
using OptionsHolder = Poker::CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

void serverOptionsWarn(const std::string& text)
{
    logging::CLogger& logger = managerLogger();
    if (logger.level() <= logging::kLevelWarn)
        logger.log(logging::kLevelWarn, text.c_str());
}

using Poker::common::toQString;

const std::vector<Poker::CPlayerOptionInfo>* optionsOf(const Poker::CMessage& message)
{
    const auto* holder = dynamic_cast<const OptionsHolder*>(findField(message, "optionsList"));
    return holder != nullptr ? &holder->values() : nullptr;
}

// Options whose local copy is the option's own global key.
const char* const kGlobalKeyOptions[] = {
    "ActivateWheelEventForRatesSlider", "RatesSliderWheelStepEqualBB", "ShowRatesSliderButtons",
    "ConvertTableFundsToBB",            "ConvertTournamentTableFundsToBB", "RunItTwice",
    "AutoStraddle",                     "UseFoldAsFastFold"};
const char* const kPerPlayerOptions[] = {"AutoRebuyEnabled", "AutoRebuyMinLimitInBb", "AutoRebuyAmountInBb"};

bool isHotKeyOption(const std::string& name)
{
    for (const hotkeys::Flag& f : hotkeys::kFlags)
        if (name == f.key)
            return true;
    for (const hotkeys::Text& f : hotkeys::kSequences)
        if (name == f.key)
            return true;
    for (const hotkeys::Color& f : hotkeys::kColors)
        if (name == f.key)
            return true;
    return name == hotkeys::kExtraEntry.key;
}

// "ChangeCash..." names: the kind ("Pre", "Post", "Percent", "BBValue") and the button (0 to 3).
bool betPresetOption(const std::string& name, std::string& kind, std::size_t& button)
{
    const std::string prefix = "ChangeCash";
    if (name.rfind(prefix, 0) != 0)
        return false;
    const std::string rest = name.substr(prefix.size());
    for (std::size_t b = 0; b < CBetPresets::kButtonCount; ++b)
    {
        const std::string n = std::to_string(b + 1);
        const std::pair<std::string, const char*> forms[] = {
            {"Btn" + n + "PreKey", "Pre"}, {"Btn" + n + "PostKey", "Post"}, {"Percent" + n, "Percent"},
            {"BBValue" + n, "BBValue"}};
        for (const auto& form : forms)
            if (rest == form.first)
            {
                kind = form.second;
                button = b;
                return true;
            }
    }
    return false;
}

}  // namespace

bool CCoreAppManager::parseOptionBool(const CStringUtf8& value)
{
    return toQString(value).trimmed() == QLatin1String("1");
}

bool CCoreAppManager::parseOptionColor(const CStringUtf8& value, std::uint32_t& color)
{
    const QString text = toQString(value).trimmed();
    bool ok = false;
    if (text.startsWith(QLatin1Char('#')))
    {
        // "#RRGGBB" or "#AARRGGBB"; the colour keeps red in its low byte and alpha in its high one.
        if (text.size() != 7 && text.size() != 9)
            return false;
        const uint digits = text.mid(1).toUInt(&ok, 16);
        if (!ok)
            return false;
        const std::uint32_t alpha = text.size() == 9 ? (digits >> 24) & 0xFFu : 0xFFu;
        const std::uint32_t red = (digits >> 16) & 0xFFu;
        const std::uint32_t green = (digits >> 8) & 0xFFu;
        const std::uint32_t blue = digits & 0xFFu;
        color = red | (green << 8) | (blue << 16) | (alpha << 24);
        return true;
    }
    const uint number = text.toUInt(&ok, 16);
    if (!ok)
        return false;
    color = number;
    return true;
}

void CCoreAppManager::onPlayerOptionsReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* request = notification.request();
    const Poker::CMessage* reply = notification.message();
    if (request == nullptr || reply == nullptr)
        return;
    const bool readAll = request->type() == kServerOptionsGetFullPlayerOptionsList ||
                         (request->type() == kServerOptionsCustomOptionsQuery && intField(*request, "operation") == kRead);
    if (readAll && reply->type() == kCustomOptionsList)
    {
        if (const auto* options = optionsOf(*reply))
        {
            onPlayerOptionsRead(*options);
            applyPlayerOptions(*options);
        }
    }
    else if (request->type() == kServerOptionsCustomOptionsQuery && intField(*request, "operation") == kInsert &&
             reply->type() == kServerOptionsResult)
    {
        confirmPlayerOptions(*request, static_cast<std::int32_t>(intField(*reply, "resultCode", -1)));
    }
}

void CCoreAppManager::applyPlayerOptions(const std::vector<Poker::CPlayerOptionInfo>& options)
{
    CBetPresets presets = getBetPresets();
    CTableHotKeys hotKeys = tableHotKeys();
    bool presetsArrived = false;
    bool hotKeysArrived = false;
    for (const Poker::CPlayerOptionInfo& option : options)
    {
        const std::string name(option.m_key.c_str());
        const CStringUtf8& value = option.m_value;
        if (option.m_key.startsWith(CPlayerNote::keyPrefix()))
        {
            receivePlayerNote(value);
            continue;
        }
        if (name.rfind(kBacklightPrefix, 0) == 0)
        {
            bool idOk = false;
            const uint id = QString::fromStdString(name.substr(std::string(kBacklightPrefix).size())).toUInt(&idOk);
            std::uint32_t color = 0;
            if (idOk && parseOptionColor(value, color))
                CGameOptionsHolder::setPlayerAvatarBacklight(id, color);
            else
                serverOptionsWarn(std::string("Unable to load received player avatar backlight color: ") + value.c_str());
            continue;
        }
        bool known = true;
        bool ok = false;
        if (name == "ConsiderReRegisterInSpin")
            storeConsiderReRegisterInSpin(parseOptionBool(value));
        else if (name == "DailyResetStatistics")
            storeDailyResetStatistics(parseOptionBool(value));
        else if (name == "PlayerCustomSubRate")
        {
            const int rate = toQString(value).trimmed().toInt(&ok);
            if (ok)
                m_playerCustomSubRate = rate;
        }
        else if (name == "HideLoginMessage")
            m_showLoginMessage = !parseOptionBool(value);
        else if (name == "AutoRebuyEnabled")
            CGameOptionsHolder::setAutoRebuyEnabled(parseOptionBool(value));
        else if (name == "AutoRebuyMinLimitInBb" || name == "AutoRebuyAmountInBb")
        {
            const qlonglong amount = toQString(value).trimmed().toLongLong(&ok);
            if (ok && name == "AutoRebuyMinLimitInBb")
                CGameOptionsHolder::setAutoRebuyMinLimitInBb(amount);
            else if (ok)
                CGameOptionsHolder::setAutoRebuyAmountInBb(amount);
        }
        else if (name == "ActivateWheelEventForRatesSlider")
            CGameOptionsHolder::setActivateWheelEventForRatesSlider(parseOptionBool(value));
        else if (name == "RatesSliderWheelStepEqualBB")
            CGameOptionsHolder::setRatesSliderWheelStepEqualBB(parseOptionBool(value));
        else if (name == "ShowRatesSliderButtons")
            CGameOptionsHolder::setShowRatesSliderButtons(parseOptionBool(value));
        else if (name == "ConvertTableFundsToBB")
            CGameOptionsHolder::setConvertTableFundsToBB(parseOptionBool(value));
        else if (name == "ConvertTournamentTableFundsToBB")
            CGameOptionsHolder::setConvertTournamentTableFundsToBB(parseOptionBool(value));
        else if (name == "RunItTwice")
            CGameOptionsHolder::setRunItTwice(parseOptionBool(value));
        else if (name == "AutoStraddle")
            CGameOptionsHolder::setAutoStraddle(parseOptionBool(value));
        else if (name == "NoStraddle")
            CGameOptionsHolder::setNoStraddle(parseOptionBool(value));
        else if (name == "FavoriteSeat")
            favoriteSeatsStore().load(value);
        else if (name == "FavoriteTable")
            favoriteTablesStore().load(value);
        else if (name == "PlayerChatColor")
        {
            std::uint32_t color = 0;
            if (parseOptionColor(value, color))
                CGameOptionsHolder::setPlayerChatColor(color);
        }
        else if (isHotKeyOption(name))
        {
            hotKeysArrived = true;
            for (const hotkeys::Flag& f : hotkeys::kFlags)
                if (name == f.key)
                    hotKeys.*f.field = parseOptionBool(value);
            for (const hotkeys::Text& f : hotkeys::kSequences)
                if (name == f.key)
                    hotKeys.*f.field = value;
            if (name == hotkeys::kExtraEntry.key)
                hotKeys.*hotkeys::kExtraEntry.field = value;
            for (const hotkeys::Color& f : hotkeys::kColors)
            {
                std::uint32_t color = 0;
                if (name == f.key && parseOptionColor(value, color))
                    hotKeys.*f.field = color;
            }
        }
        else
        {
            std::string kind;
            std::size_t button = 0;
            known = betPresetOption(name, kind, button);
            if (known)
            {
                presetsArrived = true;
                if (kind == "Pre")
                    presets.m_keys[CBetPresets::preFlopIndex(button)] = value;
                else if (kind == "Post")
                    presets.m_keys[CBetPresets::postFlopIndex(button)] = value;
                else if (kind == "Percent")
                {
                    const qulonglong percent = toQString(value).trimmed().toULongLong(&ok);
                    if (ok && percent <= 0xFFFFFFFFull)
                        presets.m_percents[button] = static_cast<std::uint32_t>(percent);
                }
                else
                {
                    const double bigBlinds = toQString(value).trimmed().toDouble(&ok);
                    if (ok)
                        presets.m_bigBlinds[button] = bigBlinds;
                }
            }
        }
        if (!known)
            serverOptionsWarn("Unknown user options key received: " + name);
    }
    if (presetsArrived && Poker::common::CPokerConfiguration::instance()->useChangeCashButtons())
        CGameOptionsHolder::setBetPresets(presets);
    if (hotKeysArrived)
        CGameOptionsHolder::setTableHotKeys(hotKeys);
    if (dataModel() != nullptr)
        dataModel()->notifications().post(kOptionsChangedNotification);
}

void CCoreAppManager::confirmPlayerOptions(const Poker::CMessage& request, std::int32_t resultCode)
{
    const auto* options = optionsOf(request);
    if (options == nullptr)
        return;
    confirmPlayerNotes(request, resultCode);
    const std::string playerId = std::to_string(dataModel() != nullptr ? dataModel()->currentPlayerId() : 0u);
    const bool changeCash = Poker::common::CPokerConfiguration::instance()->useChangeCashButtons();
    bool backlightConfirmed = false;
    CSettings settings;
    for (const Poker::CPlayerOptionInfo& option : *options)
    {
        const std::string name(option.m_key.c_str());
        if (option.m_key.startsWith(CPlayerNote::keyPrefix()))
            continue;
        if (name.rfind(kBacklightPrefix, 0) == 0)
        {
            backlightConfirmed = true;
            continue;
        }
        if (resultCode != 0)
            continue;
        std::string key;
        if (name == "PlayerCustomSubRate")
            key = "PlayerSubRate_" + playerId;
        for (const char* perPlayer : kPerPlayerOptions)
            if (name == perPlayer)
                key = "PlayerSpecificOptions/" + playerId + "/" + name;
        for (const char* global : kGlobalKeyOptions)
            if (name == global)
                key = name;
        std::string kind;
        std::size_t button = 0;
        if (isHotKeyOption(name) || (changeCash && betPresetOption(name, kind, button)))
            key = name;
        if (!key.empty())
            settings.remove(CStringUtf8(key.c_str()));
    }
    // The backlights' local list goes only once the server has taken them: a refused upload
    // keeps it for the next login.
    if (backlightConfirmed && resultCode == 0)
        settings.remove(CStringUtf8(("PlayerSpecificOptions/" + playerId + "/AvatarsBacklight").c_str()));
    if (dataModel() != nullptr)
        dataModel()->notifications().post(kOptionsChangedNotification);
}

}  // namespace Poker::cc

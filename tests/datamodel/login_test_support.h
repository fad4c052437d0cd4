#pragma once

// Helpers of the login, session and player-query tests: a model without a lobby, mini-config
// switches, currencies, and the program configuration values these tests change.

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "base/xml/xml_document.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"

namespace logintest
{

// Loads a mini-config document that sets the named boolean properties (all others default).
inline void setMiniConfigFlags(Poker::cdm::CClientDataModel& model, const std::vector<std::string>& flags)
{
    std::string text = "<mini-config><custom-options/><rate-table/>";
    for (const std::string& flag : flags)
        text += "<property-bool name=\"" + flag + "\" value=\"true\"/>";
    text += "</mini-config>";
    zad::base::xml::CXmlDocument document;
    document.parse(text.c_str());
    model.miniConfig().load(document.root());
}

inline Poker::CCurrencyInfo currency(std::uint32_t id, int moneyType, std::uint32_t flags, const char* name = "",
                                     const char* format = "%1")
{
    Poker::CCurrencyInfo info;
    info.setId(id);
    info.setMt(moneyType);
    info.setFlags(flags);
    info.setPrec(2);
    info.setPrecShow(2);
    info.setName(name);
    info.setFormat(format);
    info.setDecimalSep(".");
    return info;
}

inline Poker::CCurrencyExchangeRateInfo rate(std::uint32_t from, std::uint32_t to, std::int64_t er,
                                             std::uint32_t precision)
{
    Poker::CCurrencyExchangeRateInfo info;
    info.setCf(from);
    info.setCt(to);
    info.setEr(er);
    info.setPrec(precision);
    return info;
}

// Restores the program configuration values the player queries and the registration read.
class ProgramSettingsGuard
{
public:
    ProgramSettingsGuard()
        : m_anonymize(config()->anonymizePlayerNameWithNumOfStartingChars()),
          m_bonusCode(config()->bonusCode()),
          m_checkBonusCode(config()->checkBonusCodeToHideRealMoney()),
          m_preferred(config()->showBalanceInPreferredCurrency())
    {
    }
    ~ProgramSettingsGuard()
    {
        config()->setAnonymizePlayerNameWithNumOfStartingChars(m_anonymize);
        config()->setBonusCode(m_bonusCode);
        config()->setCheckBonusCodeToHideRealMoney(m_checkBonusCode);
        config()->setShowBalanceInPreferredCurrency(m_preferred);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

private:
    quint32 m_anonymize;
    QString m_bonusCode;
    bool m_checkBonusCode;
    bool m_preferred;
};

}  // namespace logintest

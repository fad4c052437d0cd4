/*
 * Answers questions about the player from a client data model and passes option changes on to it.
 * Each method calls m_model() afresh and holds the pointer only for that call, so a model that
 * appears, changes or goes away is noticed at the next call. With a null pointer the queries give
 * false, 0, defaults or an empty list, and the commands do nothing.
 */
#include "app/data_model_game_options_link.h"

#include <utility>

#include "datamodel/client_data_model.h"
#include "protocol/records/player_level_info.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

// The model source must hold a callable, as every method invokes it without a check and an empty
// std::function throws. The setter may be empty, and the requester is only handed on, never
// dereferenced here.
CDataModelGameOptionsLink::CDataModelGameOptionsLink(ModelSource model, MoneyTypeSetter setMoneyType, void* requester)
    : m_model(std::move(model)), m_setMoneyType(std::move(setMoneyType)), m_requester(requester)
{
}

bool CDataModelGameOptionsLink::isLoggedIn() const
{
    const auto* model = m_model();
    return model != nullptr && model->loginState().isLoggedIn();
}

std::uint32_t CDataModelGameOptionsLink::playerId() const
{
    const auto* model = m_model();
    return model != nullptr ? model->currentPlayerId() : 0;
}

bool CDataModelGameOptionsLink::mayChangeChatColor() const
{
    const auto* model = m_model();
    // Tests a single bit of the level's permission word, so whatever else is set there has no
    // effect.
    return model != nullptr &&
           (model->getPlayerLevelInfo().m_permissionFlags & Poker::CPlayerLevelInfo::kAllowChangeChatColor) != 0;
}

CMiniConfigValues CDataModelGameOptionsLink::miniConfig() const
{
    const auto* model = m_model();
    return model != nullptr ? model->miniConfig().values() : CMiniConfigValues();
}

std::vector<int> CDataModelGameOptionsLink::displayMoneyTypes() const
{
    auto* model = m_model();
    return model != nullptr ? model->currencies().displayMoneyTypes() : std::vector<int>();
}

void CDataModelGameOptionsLink::setDisplayMoneyType(std::int32_t moneyType)
{
    if (auto* model = m_model(); model != nullptr && m_setMoneyType)
        m_setMoneyType(*model, moneyType);
}

void CDataModelGameOptionsLink::sendOption(const CStringUtf8& name, const CStringUtf8& value)
{
    if (auto* model = m_model())
        model->requestSetPlayerOption(name, value, m_requester);
}

void CDataModelGameOptionsLink::removeOption(const CStringUtf8& name)
{
    if (auto* model = m_model())
        model->requestReadPlayerOption(name, m_requester);
}

void CDataModelGameOptionsLink::postNotification(std::int32_t type)
{
    if (auto* model = m_model())
        model->notifications().post(type);
}

}  // namespace Poker::cc

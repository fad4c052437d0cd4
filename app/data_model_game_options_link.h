#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/persistent_game_options.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{

// The persistent options' view of a data model: its login, player, level, configuration and
// currencies, and its player-option requests with the given requester. Without a model (before
// it is made, after it is gone) nobody is logged in and nothing is sent.
class CDataModelGameOptionsLink : public IGameOptionsLink
{
public:
    using ModelSource = std::function<Poker::cdm::CClientDataModel*()>;
    using MoneyTypeSetter = std::function<void(Poker::cdm::CClientDataModel&, std::int32_t)>;

    CDataModelGameOptionsLink(ModelSource model, MoneyTypeSetter setMoneyType, void* requester);

    bool isLoggedIn() const override;
    std::uint32_t playerId() const override;
    bool mayChangeChatColor() const override;
    CMiniConfigValues miniConfig() const override;
    std::vector<int> displayMoneyTypes() const override;
    void setDisplayMoneyType(std::int32_t moneyType) override;
    void sendOption(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& value) override;
    void removeOption(const zad::base::CStringUtf8& name) override;
    void postNotification(std::int32_t type) override;

private:
    ModelSource m_model;
    MoneyTypeSetter m_setMoneyType;
    void* m_requester;
};

}  // namespace Poker::cc

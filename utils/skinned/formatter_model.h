#pragma once

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::utils
{

// The data model whose display money type, server clock offset, server settings and tournament
// caches the texts of this library read. The application object installs its model when it
// starts and removes it when it stops; without one, amounts keep their own money type, the
// server clock is the local one and the caches are empty.
void setFormatterModel(Poker::cdm::CClientDataModel* model) noexcept;
Poker::cdm::CClientDataModel* formatterModel() noexcept;

}  // namespace Poker::utils

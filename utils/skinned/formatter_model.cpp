/*
 * Keeps one process-wide model pointer, atomic to swap but not owning: the model must outlive its
 * use here.
 */
#include "utils/skinned/formatter_model.h"

#include <atomic>

namespace Poker::utils
{

namespace
{
std::atomic<Poker::cdm::CClientDataModel*> g_model{nullptr};
}  // namespace

void setFormatterModel(Poker::cdm::CClientDataModel* model) noexcept
{
    g_model.store(model);
}

Poker::cdm::CClientDataModel* formatterModel() noexcept
{
    return g_model.load();
}

}  // namespace Poker::utils

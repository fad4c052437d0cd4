/*
 * Supplies the default bet presets and compares two records member by member, so one differing
 * kind, percentage or big-blind number makes them unequal.
 */
#include "app/bet_presets.h"

namespace Poker::gui
{

CBetPresets::CBetPresets()
    : m_keys{"cbt.min", "cbt.min", "cbt.bb", "cbt.12", "cbt.bank", "cbt.bank", "cbt.allin", "cbt.allin"}
{
    m_percents.fill(60);
    m_bigBlinds.fill(2.5);
}

bool operator==(const CBetPresets& a, const CBetPresets& b)
{
    return a.m_keys == b.m_keys && a.m_percents == b.m_percents && a.m_bigBlinds == b.m_bigBlinds;
}

bool operator!=(const CBetPresets& a, const CBetPresets& b)
{
    return !(a == b);
}

}  // namespace Poker::gui

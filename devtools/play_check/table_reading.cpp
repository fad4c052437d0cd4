#include "devtools/play_check/table_reading.h"

namespace zad::playcheck
{

CTableReading::CTableReading(int tableId, const QString& playerId)
    : m_handStart(QString("table %1: hand (\\d+) starts").arg(tableId)),
      m_toAct(QString("table %1: player %2 to act, (\\d+) to call").arg(tableId).arg(playerId)),
      m_acted(QString("table %1: player %2 (fold|check|call|bet|raise|allin) (\\d+), stack (\\d+)")
                  .arg(tableId)
                  .arg(playerId)),
      m_handEnd(QString("table %1: player %2 ends hand (\\d+) with stack (\\d+)").arg(tableId).arg(playerId)),
      m_timedOut(QString("player %1 timed out").arg(playerId))
{
}

CTableReading::Line CTableReading::read(const QString& line)
{
    if (m_timedOut.match(line).hasMatch())
        return Line::TimedOut;
    if (const QRegularExpressionMatch m = m_handStart.match(line); m.hasMatch())
    {
        m_hand = m.captured(1);
        return Line::HandStart;
    }
    if (const QRegularExpressionMatch m = m_toAct.match(line); m.hasMatch())
    {
        m_toCall = m.captured(1).toLongLong();
        return Line::Turn;
    }
    if (m_acted.match(line).hasMatch())
        return Line::Action;
    if (const QRegularExpressionMatch m = m_handEnd.match(line); m.hasMatch())
    {
        m_endStack = m.captured(2).toLongLong();
        return Line::HandEnd;
    }
    return Line::Other;
}

}  // namespace zad::playcheck

#include "devtools/play_check/table_reading.h"

namespace zad::playcheck
{

CTableReading::CTableReading(int tableId, const QString& playerId)
    : m_handStart(QString("table %1: hand (\\d+) starts").arg(tableId)),
      m_toAct(QString("table %1: player %2 to (?:act, (\\d+) to call|(draw)|arrange)$").arg(tableId).arg(playerId)),
      m_acted(QString("table %1: player %2 (?:(fold|check|call|bet|raise|allin) (\\d+), stack (\\d+)|(draw)s (\\d+) "
                      "cards?|(stand)s pat|(laid) the rows(?: \\(fouled\\))?)$")
                  .arg(tableId)
                  .arg(playerId)),
      m_handEnd(QString("table %1: player %2 ends hand (\\d+) with stack (\\d+)").arg(tableId).arg(playerId)),
      m_timedOut(QString("player %1 timed out").arg(playerId)),
      m_showdown(QString("table %1: player %2 shows down in hand (\\d+)$").arg(tableId).arg(playerId)),
      m_refused(
          QString("table %1: (?:connection \\d+ plays action \\d+ \\(refused: |arrangement refused: )").arg(tableId)),
      m_scored(QString("table %1: hand (\\d+) scored$").arg(tableId))
{
}

QString CTableReading::actionKind(const QRegularExpressionMatch& action)
{
    if (!action.captured(1).isEmpty())
        return action.captured(1);
    if (!action.captured(4).isEmpty())
        return "draw";
    return action.captured(6).isEmpty() ? QString("rows") : QString("stand pat");
}

long long CTableReading::actionChips(const QRegularExpressionMatch& action)
{
    return action.captured(2).toLongLong();
}

int CTableReading::actionCards(const QRegularExpressionMatch& action)
{
    return action.captured(5).toInt();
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
        m_drawTurn = !m.captured(2).isEmpty();
        m_toCall = m.captured(1).toLongLong();
        return Line::Turn;
    }
    if (m_refused.match(line).hasMatch())
        return Line::Refused;
    if (m_showdown.match(line).hasMatch())
    {
        ++m_showdowns;
        return Line::Showdown;
    }
    // At Chinese poker the hand the player laid its rows in is shown down when it is scored.
    if (const QRegularExpressionMatch m = m_scored.match(line); m.hasMatch())
    {
        if (m.captured(1) != m_laidHand || m_laidHand.isEmpty())
            return Line::Other;
        m_laidHand.clear();
        ++m_showdowns;
        return Line::Showdown;
    }
    if (const QRegularExpressionMatch m = m_acted.match(line); m.hasMatch())
    {
        if (!m.captured(7).isEmpty())
            m_laidHand = m_hand;
        return Line::Action;
    }
    if (const QRegularExpressionMatch m = m_handEnd.match(line); m.hasMatch())
    {
        m_endStack = m.captured(2).toLongLong();
        ++m_handsEnded;
        return Line::HandEnd;
    }
    return Line::Other;
}

}  // namespace zad::playcheck

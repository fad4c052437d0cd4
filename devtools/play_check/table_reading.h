#pragma once

#include <QRegularExpression>
#include <QString>

namespace zad::playcheck
{

// What the local room's log says of the player at one table, line by line: the hand going on,
// the player's turn and the amount to call, the player's actions, and whether the player's chips
// ran out. The check plays the table by it (main.cpp).
class CTableReading
{
public:
    // What a line was about.
    enum class Line
    {
        Other,
        HandStart,
        Turn,
        Action,
        HandEnd,
        TimedOut,
    };

    CTableReading(int tableId, const QString& playerId);

    // One line of the room's log; lines of other tables and players read as Other.
    Line read(const QString& line);

    // The room's id of the hand last started ("" before the first).
    const QString& hand() const { return m_hand; }
    // The amount to call of the player's last turn.
    long long toCall() const { return m_toCall; }
    // The player's chips ran out: the stack the player ended a hand with is 0. An all-in leaves
    // the stack at 0 until its hand is over, which the all-in may win.
    bool chipsRanOut() const { return m_endStack == 0; }

    // The room's lines of the player's actions: the action, the chips it moved, the stack after.
    const QRegularExpression& actionPattern() const { return m_acted; }
    // The room's lines of the player's turns: the amount to call.
    const QRegularExpression& turnPattern() const { return m_toAct; }

private:
    QRegularExpression m_handStart;
    QRegularExpression m_toAct;
    QRegularExpression m_acted;
    QRegularExpression m_handEnd;
    QRegularExpression m_timedOut;
    QString m_hand;
    long long m_toCall = 0;
    // The stack the player ended the last hand with, -1 before any.
    long long m_endStack = -1;
};

}  // namespace zad::playcheck

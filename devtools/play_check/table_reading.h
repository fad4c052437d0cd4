#pragma once

#include <QRegularExpression>
#include <QString>

namespace zad::playcheck
{

// What the local room's log says of the player at one table, line by line: the hand going on,
// the player's turn (to bet, with the amount to call, or to draw), the player's actions and draws,
// the hands it showed down, the actions the room refused at the table (its one client is the
// player's), and whether the player's chips ran out. The check plays the table by
// it (main.cpp).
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
        Showdown,
        Refused,
    };

    CTableReading(int tableId, const QString& playerId);

    // One line of the room's log; lines of other tables and players read as Other.
    Line read(const QString& line);

    // The room's id of the hand last started ("" before the first).
    const QString& hand() const { return m_hand; }
    // The amount to call of the player's last turn (0 at a draw).
    long long toCall() const { return m_toCall; }
    // The player's last turn is a draw: it draws the cards it picks or stands pat.
    bool drawTurn() const { return m_drawTurn; }
    // The hands the player showed down (its hand shown against another's at the hand's end; at
    // Chinese poker its rows scored).
    int showdowns() const { return m_showdowns; }
    // The player's chips ran out: the stack the player ended a hand with is 0. An all-in leaves
    // the stack at 0 until its hand is over, which the all-in may win.
    bool chipsRanOut() const { return m_endStack == 0; }
    // The hands the player ended at the table.
    int handsEnded() const { return m_handsEnded; }

    // The room's lines of the player's actions: the action, the chips it moved, the stack after;
    // or a draw of that many cards, the stand pat, or the Chinese-poker rows laid.
    const QRegularExpression& actionPattern() const { return m_acted; }
    // The kind of an action's line: "fold" .. "allin", "draw", "stand pat", or "rows" (the
    // Chinese-poker rows laid).
    static QString actionKind(const QRegularExpressionMatch& action);
    // The chips an action's line moved (none at a draw).
    static long long actionChips(const QRegularExpressionMatch& action);
    // The cards a draw's line gave up (none at a betting action or the stand pat).
    static int actionCards(const QRegularExpressionMatch& action);
    // The room's lines of the player's turns: the amount to call, or none at a draw or a
    // Chinese-poker hand's rows to lay.
    const QRegularExpression& turnPattern() const { return m_toAct; }

private:
    QRegularExpression m_handStart;
    QRegularExpression m_toAct;
    QRegularExpression m_acted;
    QRegularExpression m_handEnd;
    QRegularExpression m_timedOut;
    QRegularExpression m_showdown;
    QRegularExpression m_refused;
    QRegularExpression m_scored;
    QString m_hand;
    long long m_toCall = 0;
    bool m_drawTurn = false;
    // The Chinese-poker hand the player laid its rows in, until it is scored.
    QString m_laidHand;
    int m_showdowns = 0;
    int m_handsEnded = 0;
    // The stack the player ended the last hand with, -1 before any.
    long long m_endStack = -1;
};

}  // namespace zad::playcheck

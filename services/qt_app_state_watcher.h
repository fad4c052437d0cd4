#pragma once

#include <QObject>

namespace Poker::cc
{

// Writes every change of the application's state (active, inactive, hidden, suspended) to the
// log category "CC.AppStateWatcher". The application core makes one once the data model runs
// and deletes it first when it stops; it lives on the GUI thread.
class QtAppStateWatcher : public QObject
{
    Q_OBJECT

public:
    // Listens to the running application object's applicationStateChanged.
    QtAppStateWatcher();
    ~QtAppStateWatcher() override;

public slots:
    // "Application state changed: <n>" at level info (0 suspended, 1 hidden, 2 inactive, 4 active).
    void applicationStateChangedSlot(Qt::ApplicationState state);
};

}  // namespace Poker::cc

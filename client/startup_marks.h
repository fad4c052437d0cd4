#pragma once

#include <memory>

class QObject;

namespace Poker::main
{

// The start-up's time marks, for measuring where the time to the first windows goes: behind the
// logging category "zad.startup" (off unless QT_LOGGING_RULES turns it on), each mark is one line
// "startup <name> <monotonic ms>" on the program's log output, on the clock QElapsedTimer reads
// (CLOCK_MONOTONIC), so that a script that started the program compares it with its own start.
// Marks: a step of the run by name, each top-level window the first time it is shown ("window
// <control id> <class>") and each one the first time a text field in it has the keys ("keys
// <control id> <class> <field's control id>"). GUI thread only.
void markStartup(const char* name);

// Watches the application's windows for the marks while it lives (nothing when the category is
// off); made once the Qt application exists.
class CStartupWindowMarks
{
public:
    CStartupWindowMarks();
    ~CStartupWindowMarks();
    CStartupWindowMarks(const CStartupWindowMarks&) = delete;
    CStartupWindowMarks& operator=(const CStartupWindowMarks&) = delete;

private:
    std::unique_ptr<QObject> m_watcher;
};

}  // namespace Poker::main

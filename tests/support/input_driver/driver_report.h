// Reading the input driver's report (input_driver_plugin.cpp) while the driven program runs.
#pragma once

#include <QString>
#include <QStringList>

namespace zad::test
{

// Whether the script has stopped: its last step line (a step's details are indented) is neither
// a finished step ("ok") nor a walk's. A stop line ("end", "timeout", "box") comes after the
// details it has, so a reader that stops at it has read them all.
inline bool driverScriptStopped(const QStringList& lines)
{
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
    {
        if (it->startsWith(' '))
            continue;
        return !it->startsWith(QLatin1String("ok ")) && !it->startsWith(QLatin1String("walk "));
    }
    return false;
}

}  // namespace zad::test

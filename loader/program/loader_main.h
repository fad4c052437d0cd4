#pragma once

#include <functional>

#include <QList>
#include <QSslCertificate>
#include <QString>

#include "base/string_utf8.h"
#include "loader/program/loader_controller.h"

namespace Poker::common
{
class CPokerConfiguration;
}

namespace Poker::forms
{
class CLoaderMainWindow;
}

namespace Poker::loader
{

// Exit codes of the loader besides the event loop's own.
constexpr int kExitNoWindow = 1;
constexpr int kExitNotStarted = 2;
// The window closed and nothing was handed the run: the update failed or was cancelled, or the
// client could not be started.
constexpr int kExitClientNotStarted = 3;
constexpr int kExitConfigurationError = 666;

enum class LoaderBox
{
    Critical,       // Ok
    AskNewVersion,  // Yes and No, No the default; answers true for Yes
};

// The parts of the loader's run that a test replaces; empty ones are the program's own.
struct LoaderProgramSteps
{
    // Applies the product's fixed configuration (the default leaves the built-in one).
    std::function<void(Poker::common::CPokerConfiguration&)> configure;
    // A modal box without a parent under the caption "Vantor Poker"; true when Yes was chosen.
    std::function<bool(LoaderBox kind, const zad::base::CStringUtf8& text)> showBox;
    std::function<void(const zad::base::CStringUtf8& address)> openUrl;
    // The application folder (the executable's by default) and the single-instance guard's folder
    // (the user's runtime folder by default).
    zad::base::CStringUtf8 applicationDir;
    QString runtimeFolder;
    // The window's answers and outside effects (its own boxes, QProcess by default).
    Poker::forms::LoaderSeams windowSeams;
    // Runs once the window shows, instead of the event loop's plain run; answers the exit code.
    std::function<int(Poker::forms::CLoaderMainWindow& window)> runEventLoop;
};

// The loader program's main routine: the configuration and its check, the Qt application, the
// application manager's start (a running loader or client is raised instead), the window with
// its update run and, after it closed, the shutdown. Answers the process's exit code. Expects no
// Qt application to exist yet, unless the caller made one (tests).
int runLoader(int argc, char** argv, const LoaderProgramSteps& steps = LoaderProgramSteps());

}  // namespace Poker::loader

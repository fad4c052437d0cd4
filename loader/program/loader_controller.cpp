/*
 * Runs the update engine on a worker thread and steers the loader window from the GUI thread. The
 * engine's callbacks write to m_store first and then marshal a numbered call, whose handler reads
 * the store back on the GUI thread. Ping and retry calls wait for an answer, and 0 tells the
 * worker to give up. While the worker waits, the GUI side may move the engine to another address.
 * Once a run has ended, m_endTimer leads to the start of the client and then to the closing of the
 * window.
 */
#include "loader/program/loader_controller.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>

#include <chrono>
#include <thread>
#include <utility>

#include "app/launch_token.h"
#include "app/single_instance_guard.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"

namespace Poker::forms
{

using Poker::cc::CProgressStateHolder;
using Poker::cc::ProgressRecord;
using zad::base::CStringUtf8;

namespace
{

namespace logging = zad::base::logging;

logging::CLogger g_controllerLogger("Loader.Window");

void logLine(std::uint32_t level, const std::string& text)
{
    if (g_controllerLogger.level() <= static_cast<std::int32_t>(level))
        g_controllerLogger.log(level, text.c_str());
}

// The wait cursor for the length of a scope, where there is a screen to show it on.
class WaitCursor
{
public:
    // The cast gives null without an application object and for a plain QCoreApplication; neither
    // has a cursor to set.
    WaitCursor() : m_set(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_set)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        // Qt stacks override cursors, so each set needs exactly one restore. That is also why the
        // class cannot be copied.
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set;
};

}  // namespace

// m_engine is built from the member m_settings, as the parameter has been moved from by then. This
// relies on m_settings being declared before m_engine in the class.
CLoaderController::CLoaderController(Poker::cc::CNetworkClient& client, Poker::cc::CSingleInstanceGuard& guard,
                                     LoaderRunSettings settings, LoaderSeams seams, ILoaderView* view,
                                     Poker::cc::CLoaderTexts texts)
    : m_guard(guard),
      m_settings(std::move(settings)),
      m_seams(std::move(seams)),
      m_view(view),
      m_texts(std::move(texts)),
      m_engine(client, m_settings.engine, this),
      m_marshaller(this)
{
    m_endTimer.setSingleShot(true);
    QObject::connect(&m_endTimer, &QTimer::timeout,
                     [this] { zad::base::callGuarded(g_controllerLogger, "CLoaderController end timer", [this] { onEndTimer(); }); });
}

CLoaderController::~CLoaderController()
{
    // Comes first, so that marshalled calls served by the loop below get 0 and no longer reach the
    // window.
    detachView();
    m_endTimer.stop();
    if (m_worker.isStarted())
    {
        // With the window gone the run has nothing to report to; the worker may be waiting in a
        // marshalled call, which the events below answer with 0.
        m_engine.cancel();
        // Joining at once could deadlock: a worker waiting for an answer needs this thread to
        // process events. The loop ends when CWorkerBody::run clears the flag.
        while (m_workerActive)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            m_engine.cancel();
        }
        // The flag falls while the thread is still leaving its body, so the join is needed as
        // well.
        m_worker.join();
    }
    m_marshaller.clearTarget();
}

std::int32_t CLoaderController::CWorkerBody::run()
{
    // Whatever run does, the worker is done afterwards.
    struct Done
    {
        std::atomic<bool>& flag;
        // Runs on a normal return and on unwinding alike. A flag left true would keep the
        // controller's destructor looping for ever.
        ~Done() { flag = false; }
    } done{m_owner.m_workerActive};
    return m_owner.m_engine.run();
}

void CLoaderController::detachView()
{
    m_view = nullptr;
}

void CLoaderController::start()
{
    m_addresses = m_seams.loadAddresses ? m_seams.loadAddresses() : std::vector<UpdateAddress>();
    // An empty list gets the default address with an empty ping address, so that useEntry(0) has
    // an entry to index.
    if (m_addresses.empty())
        m_addresses.push_back(UpdateAddress{CStringUtf8(kDefaultUpdateAddress), CStringUtf8()});
    m_index = 0;
    // The engine gets its addresses before the worker starts to run it.
    useEntry(0);
    // Set before the thread runs, so that a destructor right after start waits for it.
    m_workerActive = true;
    try
    {
        m_worker.start();
    }
    catch (...)
    {
        // No thread is running, so workerRunning must not go on saying true.
        m_workerActive = false;
        throw;
    }
    stateText(0, 0);
}

// The index must be below the size of m_addresses; it is not checked here. m_index and the
// engine's addresses are set together to keep them in step.
void CLoaderController::useEntry(std::size_t index)
{
    m_index = index;
    m_engine.setAddresses(m_addresses[index].update.c_str(), m_addresses[index].ping.c_str());
}

void CLoaderController::startOver()
{
    m_addresses = m_seams.loadAddresses ? m_seams.loadAddresses() : std::vector<UpdateAddress>();
    if (m_addresses.empty())
        m_addresses.push_back(UpdateAddress{CStringUtf8(kDefaultUpdateAddress), CStringUtf8()});
    useEntry(0);
}

bool CLoaderController::queryClose(int result)
{
    // -1 is the result of the view's own closeWindow, so the final close is not questioned again.
    if (result == -1)
        return true;
    if (m_seams.askLater)
    {
        // The answer comes later, so this close is turned down in any case. After a Yes the end
        // timer closes the window, unless the stored record says done by then: in that case
        // onEndTimer goes on to start the client.
        m_seams.askLater(localise(CStringUtf8("dlg.loader-main.confirm-cancel")),
                         [this](bool yes)
                         {
                             if (!yes)
                                 return;
                             zad::base::callGuarded(g_controllerLogger, "CLoaderController cancel",
                                                    [this]
                                                    {
                                                        m_engine.cancel();
                                                        m_endTimer.start(m_settings.endDelayMs);
                                                    });
                         });
    }
    return false;
}

// ---- The engine's side (worker thread) ----

void CLoaderController::onProgress(int state, const CStringUtf8& text, int slot, int count, int value, int maximum)
{
    // Stored before the call is marshalled, because stateText takes the record from the store.
    m_store.set(ProgressRecord{state, text, maximum, value, CStringUtf8()}, slot);
    // Slot and count travel one higher and invokeMarshalled takes the one off again: slot 0 with
    // count 2 goes as {1, 3}. Both ends must change together.
    m_marshaller.call(kStateText, false, {slot + 1, count + 1});
}

void CLoaderController::onFinished(int result, const CStringUtf8& text)
{
    // A slot 0 that still says pinging means that this result belongs to the ping and not to the
    // whole run.
    if (m_store.get(0).type == Poker::cc::kStatePinging)
    {
        if (result != 1)
        {
            m_store.clear();
            m_store.set(ProgressRecord{result, CStringUtf8(), 0, 0, text}, 0);
        }
        // 2 stands for a ping that succeeded and 1 for one that failed. The call waits; an answer
        // of 0 (a No, a missing view or an exception in the handler) cancels the engine.
        if (m_marshaller.call(kPingResult, true, {result == 1 ? 2 : 1}) == 0)
            m_engine.cancel();
        return;
    }
    // All slots are emptied, then the result goes into slot 0, where askRetry and showResult look
    // for it.
    m_store.clear();
    m_store.set(ProgressRecord{result, CStringUtf8(), 0, 0, text}, 0);
    m_marshaller.callNoArguments(kShowResult, false);
}

bool CLoaderController::askRetry()
{
    // The window is asked only about a failed run; a canceled or finished one answers false
    // without a call.
    return m_store.get(0).type == Poker::cc::kStateFailed && m_marshaller.callNoArguments(kRetryDecision, true) != 0;
}

void CLoaderController::onFileCount(int count)
{
    m_store.setFileCount(count);
    m_marshaller.callNoArguments(kFileCount, false);
}

void CLoaderController::onFileDone(const CStringUtf8&, int done, int count)
{
    m_store.setFilesDone(done);
    m_store.setFileCount(count);
    m_marshaller.callNoArguments(kFileDone, false);
}

// ---- The window's side (GUI thread) ----

int CLoaderController::invokeMarshalled(int method, const std::vector<int>& arguments)
{
    // 0 also serves as the refusal for a worker that waits on a ping or retry decision.
    if (m_view == nullptr)
        return 0;
    try
    {
        switch (method)
        {
            case kShowResult:
                showResult();
                return 0;
            case kStateText:
                if (arguments.size() == 2)
                    stateText(arguments[0] - 1, arguments[1] - 1);
                return 0;
            case kRetryDecision:
                return retryDecision();
            case kFileCount:
                showFileProgress(0);
                return 0;
            case kFileDone:
                showFileProgress(m_store.filesDone());
                return 0;
            case kPingResult:
                return arguments.size() == 1 ? pingResult(arguments[0] == 2) : 0;
            default:
                return 0;
        }
    }
    catch (const std::exception& error)
    {
        // Called from Qt's event loop: nothing may unwind through it.
        logLine(logging::kLevelError, std::string("Loader window call failed: ") + error.what());
        // A waiting worker takes this 0 as a No and does not try again.
        return 0;
    }
}

void CLoaderController::stateText(int slot, int count)
{
    const ProgressRecord record = m_store.get(slot);
    const Poker::cc::LoaderStateView view = m_texts.stateView(record, count, m_store);
    // Remembered beyond this record, since retryDecision needs it after the failure has replaced
    // the download state.
    if (view.downloadReached)
        m_downloadReached = true;
    if (m_view == nullptr)
        return;
    if (view.text)
        m_view->setStatusText(*view.text);
    if (view.setBar)
        m_view->setProgressBar(0, view.barMaximum, view.barValue);
}

// Reached through invokeMarshalled, which has already turned away a null view.
void CLoaderController::showFileProgress(int done)
{
    const int count = m_store.fileCount();
    m_view->setProgressBar(0, count, done);
    if (std::optional<CStringUtf8> frame = m_texts.progressImageText(Poker::cc::kStateDownloading, done, count))
        m_view->setStatusText(*frame);
}

bool CLoaderController::askRetryQuestion(bool unreachable)
{
    // Without an ask function the answer counts as No.
    if (unreachable)
        return m_seams.ask && m_seams.ask(localise(CStringUtf8("dlg.loader-main.retry")));
    // A refused or uninstallable update fails the same way at the next try: the player is told
    // why and can only cancel.
    if (m_seams.tellFailure)
        m_seams.tellFailure(m_texts.failureBoxText(m_engine.lastFailure(), m_store.get(0).resultText));
    return false;
}

// Answers 1 to let the engine go on and 0 to cancel it. With two addresses, the first failure
// moves to index 1 without a question; the second finds no further entry and asks the player.
int CLoaderController::pingResult(bool succeeded)
{
    if (succeeded)
        return 1;
    // The retry question that follows this failed run takes this decision as it stands, so that
    // a failed ping moves on by one entry, not two.
    if (m_index + 1 < m_addresses.size())
    {
        useEntry(m_index + 1);
        m_pingDecision = 1;
        return 1;
    }
    m_index = 0;
    // Shows the failure in the window before the question opens over it.
    stateText(0, 0);
    if (askRetryQuestion(true))
    {
        startOver();
        m_pingDecision = 1;
        return 1;
    }
    m_pingDecision = 0;
    return 0;
}

int CLoaderController::retryDecision()
{
    // Used once and then reset, so that the next failure is decided afresh.
    if (m_pingDecision)
    {
        const int decision = *m_pingDecision;
        m_pingDecision.reset();
        return decision;
    }
    // Skips the addresses still left. The flag is cleared so that the next run is judged by its
    // own progress.
    if (m_downloadReached)
    {
        // A run that got as far as its download fails the same way elsewhere: ask at once.
        m_downloadReached = false;
    }
    else if (m_index + 1 < m_addresses.size())
    {
        useEntry(m_index + 1);
        return 1;
    }
    else
    {
        m_index = 0;
    }
    // The engine's last failure selects between the retry question and the box that explains,
    // which answers false.
    if (!askRetryQuestion(m_engine.lastFailureRetryable()))
        return 0;
    // Whichever entry failed, a Yes starts over from the first with the list read again.
    startOver();
    return 1;
}

void CLoaderController::showResult()
{
    stateText(0, 0);
    m_view->closeMessageBoxes();
    const ProgressRecord record = m_store.get(0);
    // A canceled run that carries a text puts it as a question, and a Yes opens the web site.
    if (record.type == Poker::cc::kStateCanceled && !record.resultText.empty())
    {
        if (m_seams.ask && m_seams.ask(record.resultText) && m_seams.openUrl)
            m_seams.openUrl(m_settings.webSite);
    }
    // A failed run starts no timer here, so its message stays until the window is asked to close.
    if (record.type != Poker::cc::kStateFailed)
        m_endTimer.start(m_settings.endDelayMs);
}

// Fires twice after a successful run. The first pass finds the done state, starts the client and
// overwrites the state with failed; the second finds another state and closes the window. Without
// the overwrite the client would be started again at each pass.
void CLoaderController::onEndTimer()
{
    m_endTimer.stop();
    if (m_view == nullptr)
        return;
    const ProgressRecord record = m_store.get(0);
    if (record.type != Poker::cc::kStateDone)
    {
        m_view->closeWindow();
        return;
    }
    try
    {
        // A deferred replacement starts the client itself when it has finished.
        if (!m_engine.deferredReplacementStarted())
            launchClient();
        ProgressRecord closing = record;
        closing.type = Poker::cc::kStateFailed;
        m_store.set(closing, 0);
    }
    catch (const std::exception& error)
    {
        m_view->closeMessageBoxes();
        // The exception's text may be a key, as the one thrown by launchClient is, so it is looked
        // up first.
        if (m_seams.warn)
            m_seams.warn(localise(CStringUtf8("dlg.messagebox-caption.error")), localise(CStringUtf8(error.what())));
        m_store.clear();
        m_store.set(ProgressRecord{Poker::cc::kStateFailed, CStringUtf8(), 0, 0, CStringUtf8()}, 0);
    }
    m_endTimer.start(m_settings.endDelayMs);
}

void CLoaderController::launchClient()
{
    // The client takes the guard for itself; the loader's descriptors do not reach it (they are
    // close-on-exec) and are closed here anyway.
    m_guard.close();
    WaitCursor cursor;
    // Plain joining works because applicationDir ends in "/".
    const QString program = QString::fromUtf8(m_settings.applicationDir.c_str()) + QString::fromLatin1(kClientProgram);
    bool started = false;
    try
    {
        CStringUtf8 argument(Poker::cc::kLaunchTokenArgument);
        // The token follows the option's name directly, so both form one argument.
        argument += Poker::cc::createLaunchToken();
        const QStringList arguments{QString::fromUtf8(argument.c_str())};
        started = m_seams.startDetached ? m_seams.startDetached(program, arguments)
                                        : QProcess::startDetached(program, arguments);
    }
    catch (const std::exception& error)
    {
        // Without a token nothing is started: started stays false and the failure path below is
        // taken.
        logLine(logging::kLevelError, std::string("No start token for the client: ") + error.what());
    }
    if (started)
    {
        m_clientStarted = true;
        logLine(logging::kLevelInfo, "The client was started");
        return;
    }
    logLine(logging::kLevelError, "The client could not be started: " + program.toStdString());
    // The guard is taken again because the loader goes on running. Its window is published only
    // when no other instance got in meanwhile and no window is registered.
    m_guard.open();
    if (!m_guard.alreadyRunning() && m_guard.windowId() == 0 && m_view)
        m_guard.publishWindow(m_view->nativeWindowId());
    // Ends in the handler of onEndTimer, which shows the warning and lets the window close.
    throw zad::base::ELogicError("error-message.operation-failed");
}

}  // namespace Poker::forms

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/string_utf8.h"
#include "base/system/runnable.h"
#include "base/system/thread.h"
#include "loader/gui_call_marshaller.h"
#include "loader/load_thread.h"
#include "loader/loader_texts.h"
#include "loader/program/update_addresses.h"
#include "loader/progress_state_holder.h"
#include "loader/update_progress_notifier.h"

namespace Poker::cc
{
class CNetworkClient;
class CSingleInstanceGuard;
}  // namespace Poker::cc

namespace Poker::forms
{

// What the loader's window draws for its controller; GUI thread only.
class ILoaderView
{
public:
    virtual void setStatusText(const zad::base::CStringUtf8& text) = 0;
    virtual void setProgressBar(int minimum, int maximum, int value) = 0;
    virtual void closeMessageBoxes() = 0;
    // Closes the window for good (result -1); the loader's event loop ends.
    virtual void closeWindow() = 0;
    virtual std::uint32_t nativeWindowId() const = 0;

protected:
    ~ILoaderView() = default;
};

// The answers and outside effects of a loader run, replaced by the tests; all on the GUI thread.
struct LoaderSeams
{
    // A modal question captioned "Vantor Poker"; true for Yes.
    std::function<bool(const zad::base::CStringUtf8& text)> ask;
    // A question that answers later (the Cancel button's); the callback gets true for Yes.
    std::function<void(const zad::base::CStringUtf8& text, std::function<void(bool)> answered)> askLater;
    // A modal warning.
    std::function<void(const zad::base::CStringUtf8& caption, const zad::base::CStringUtf8& text)> warn;
    // A modal box captioned "Vantor Poker" that tells a failure no other try mends; its one
    // button is Cancel.
    std::function<void(const zad::base::CStringUtf8& text)> tellFailure;
    std::function<void(const zad::base::CStringUtf8& address)> openUrl;
    // Starts the program detached; false when it could not be started.
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // The addresses to try, read again before every run that starts over.
    std::function<std::vector<UpdateAddress>()> loadAddresses;
};

// Everything a loader run needs besides its seams.
struct LoaderRunSettings
{
    Poker::cc::CUpdateEngineSettings engine;
    // The folder of the client program, ending in "/".
    zad::base::CStringUtf8 applicationDir;
    zad::base::CStringUtf8 webSite;
    // The time between the result and the next step of the end (the start of the client, the
    // close).
    int endDelayMs = 100;
};

// The update run behind the loader's window: it owns the update engine with its worker thread,
// the progress store and the marshaller that brings the engine's reports to the GUI thread. It
// chooses the update address (the "Loader.ini" one first, then the client's list), decides retries,
// shows every state through the view and, after a successful run, releases the single-instance
// guard and starts the client with a fresh start token. Constructed and used on the GUI thread;
// the engine reports on its worker.
class CLoaderController : public Poker::cc::IUpdateProgressNotifier, public Poker::cc::IGuiCallMarshaller
{
public:
    enum MarshalledCall : int
    {
        kShowResult = 0,
        kStateText = 1,
        kRetryDecision = 2,
        kFileCount = 3,
        kFileDone = 4,
        kPingResult = 5,
    };
    static constexpr const char* kClientProgram = "VantorPoker";

    // None of the references is owned; the view may be cleared (detachView) before this goes.
    CLoaderController(Poker::cc::CNetworkClient& client, Poker::cc::CSingleInstanceGuard& guard,
                      LoaderRunSettings settings, LoaderSeams seams, ILoaderView* view, Poker::cc::CLoaderTexts texts);
    // Cancels a run still going and keeps the events turning until the worker has left it.
    ~CLoaderController() override;
    CLoaderController(const CLoaderController&) = delete;
    CLoaderController& operator=(const CLoaderController&) = delete;

    // Loads the addresses, gives the engine the first and starts the worker.
    void start();
    // The window asks to close with a result: -1 passes; any other asks to confirm the cancel
    // first and answers false.
    bool queryClose(int result);
    // The view goes away: later marshalled calls do nothing and answer 0.
    void detachView();

    const Poker::cc::CProgressStateHolder& store() const { return m_store; }
    const std::vector<UpdateAddress>& addresses() const { return m_addresses; }
    std::size_t currentIndex() const { return m_index; }
    // From start until the worker has left the engine's run.
    bool workerRunning() const { return m_workerActive; }
    // Whether the run handed over to the client: it started the client, or the installer that
    // replaces the loader's own files and starts it afterwards.
    bool handedOver() const { return m_clientStarted || m_engine.deferredReplacementStarted(); }
    Poker::cc::CLoadThread& engine() { return m_engine; }

    // IUpdateProgressNotifier: the engine's threads.
    void onProgress(int state, const zad::base::CStringUtf8& text, int slot, int count, int value,
                    int maximum) override;
    void onFinished(int result, const zad::base::CStringUtf8& text) override;
    bool askRetry() override;
    void onFileCount(int count) override;
    void onFileDone(const zad::base::CStringUtf8& name, int done, int count) override;

    // IGuiCallMarshaller: the GUI thread.
    int invokeMarshalled(int method, const std::vector<int>& arguments) override;

private:
    void stateText(int slot, int count);
    void showFileProgress(int done);
    void showResult();
    int retryDecision();
    int pingResult(bool succeeded);
    // Reloads the addresses and gives the engine the first.
    void startOver();
    void useEntry(std::size_t index);
    // After the last address failed: the retry question where the server was not reached (true
    // for Yes), else the box that tells why the update cannot be had (false).
    bool askRetryQuestion(bool unreachable);
    void onEndTimer();
    void launchClient();
    zad::base::CStringUtf8 localise(const zad::base::CStringUtf8& key) const { return m_texts.localise(key); }

    Poker::cc::CSingleInstanceGuard& m_guard;
    LoaderRunSettings m_settings;
    LoaderSeams m_seams;
    ILoaderView* m_view;
    Poker::cc::CLoaderTexts m_texts;
    Poker::cc::CProgressStateHolder m_store;
    Poker::cc::CLoadThread m_engine;
    Poker::cc::CGuiCallMarshaller m_marshaller;
    std::vector<UpdateAddress> m_addresses;
    std::size_t m_index = 0;
    bool m_downloadReached = false;
    bool m_clientStarted = false;
    // The answer a failed ping's decision gave for the retry question that follows it.
    std::optional<int> m_pingDecision;
    QTimer m_endTimer;
    std::atomic<bool> m_workerActive{false};

    // The worker's body: one engine run, then the worker is done.
    class CWorkerBody : public zad::base::system::IRunnable
    {
    public:
        explicit CWorkerBody(CLoaderController& owner) : m_owner(owner) {}
        std::int32_t run() override;

    private:
        CLoaderController& m_owner;
    };
    CWorkerBody m_body{*this};
    // Created suspended with the window; start resumes it.
    zad::base::system::CThread m_worker{&m_body};
};

}  // namespace Poker::forms

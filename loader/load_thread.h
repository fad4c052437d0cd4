#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "loader/file_download.h"
#include "loader/update_progress_notifier.h"
#include "loader/update_refused.h"
#include "services/update_file_list.h"

namespace Poker::cc
{

class CNetworkClient;
class CSignedFileList;

// What an update run needs besides its addresses; the loader program fills it at start.
struct CUpdateEngineSettings
{
    // "update.filelist" lives in appData, "Loader.ini" and the "Content" files in content, the
    // other sections' files in application (each ending in "/").
    UpdateFolders folders;
    // The Ed25519 key (32 raw bytes) the version list's signature must verify under; no list is
    // accepted without it.
    std::string publicKey;
    // Downloads at once; the loader program sets 5.
    unsigned maxParallelDownloads = 1;
    // The files of one run together may not exceed this (refused before any download).
    std::uint64_t maxTotalBytes = std::uint64_t(2) << 30;
    // The longest the worker waits before it looks at its downloads and at a cancel again (real
    // time); a download that ends or a cancel wakes it sooner.
    int pollMs = 100;
    // The text of a localisation key; the key itself when not given.
    std::function<std::string(const std::string&)> localise;
    std::string productName = "Vantor Poker";
};

// The update engine of the loader. `run` is the body of the loader's worker thread: it performs
// update runs until one succeeds, is cancelled or the window declines a retry: ping the update
// service (when a ping address is set), fetch the version list and its signature, decide what to
// fetch, download with up to `maxParallelDownloads` at once, install all or nothing, and report
// every step to the window through IUpdateProgressNotifier. Requests go through the shared HTTP
// client, which runs them on its own thread (the GUI thread); the worker polls them. `cancel`
// may be called from any thread; `setAddresses` before `run` or while the worker waits in
// `askRetry` or `onFinished`.
class CLoadThread : public IDownloadNotifier
{
public:
    // The most bytes of a ping answer, a version list and its signature.
    static constexpr std::int64_t kMaxPingBytes = 64 * 1024;
    static constexpr std::int64_t kMaxListBytes = 4 * 1024 * 1024;
    static constexpr std::int64_t kMaxSignatureBytes = 1024;
    // A file's deadline: this much, plus its size at the slowest rate the update still accepts.
    static constexpr std::int64_t kFileDeadlineBaseMs = 120000;
    static constexpr std::int64_t kSlowestBytesPerSecond = 16 * 1024;
    // The deadline of the ping, the list and its signature.
    static constexpr std::int64_t kSmallDeadlineMs = 120000;

    CLoadThread(CNetworkClient& client, CUpdateEngineSettings settings, IUpdateProgressNotifier* notifier);
    ~CLoadThread() override;
    CLoadThread(const CLoadThread&) = delete;
    CLoadThread& operator=(const CLoadThread&) = delete;

    // The update address gets a trailing "/" when it has none; the ping address may be empty.
    void setAddresses(const std::string& updateAddress, const std::string& pingAddress);
    // One way: every later check of the run ends it with result 7.
    void cancel();
    int run();

    bool isRunning() const { return m_running; }
    // Why the last failed run failed. Read after `onFinished`.
    UpdateFailure lastFailure() const { return m_lastFailure; }
    // Whether the last failed run failed to reach the update service (no answer, a time-out, a
    // reset, a busy server): only then can trying again help.
    bool lastFailureRetryable() const { return m_lastFailure == UpdateFailure::kUnreachable; }
    int currentState() const { return m_state; }
    // Always false: every file is replaced at once, a running program included.
    bool deferredReplacementStarted() const { return false; }

    void onDownloadProgress(CFileDownload* download, const std::string& targetFile, std::int64_t received,
                            std::int64_t total) override;
    void onDownloadFinished(CFileDownload* download) override;

private:
    struct Run;

    void checkCancel() const;
    void step(int state, int value);
    void ping();
    void checkVersion(Run& run);
    void downloadFiles(Run& run);
    void installFiles(Run& run);

    // Registers, starts and waits for one download, then unregisters and deletes it; throws
    // ELogicError with its error text (the update address removed) on failure.
    std::unique_ptr<CFileDownload> fetchOne(CFileDownload::Target target, bool stripPing);
    void addActive(CFileDownload* download);
    void removeActive(CFileDownload* download);
    std::vector<std::unique_ptr<CFileDownload>> takeAllActive();
    // Waits up to `pollMs`, less when a download ended or the run was cancelled since the last wait.
    void sleepPoll();
    void wakePoll();
    // Ends the run with the text of a failed download: what it asked for and why, never a
    // folder of the player's.
    [[noreturn]] void failDownload(const CFileDownload& download, const std::string& address) const;
    std::string requestName(const CFileDownload& download) const;
    // The text without the installation's folders, so that names read as the list has them.
    std::string withoutFolders(std::string text) const;
    std::string localise(const std::string& key) const;
    std::string displayName(const std::string& targetFile) const;
    std::string folderOf(const std::string& section) const;
    std::string addressOf(const std::string& section) const;

    CNetworkClient& m_client;
    CUpdateEngineSettings m_settings;
    IUpdateProgressNotifier* m_notifier;
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_running{false};
    std::atomic<UpdateFailure> m_lastFailure{UpdateFailure::kNone};
    std::atomic<int> m_state{kStateInitializing};
    std::string m_updateAddress;
    std::string m_pingAddress;
    std::mutex m_activeLock;
    std::vector<std::unique_ptr<CFileDownload>> m_active;
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_woken = false;
};

}  // namespace Poker::cc

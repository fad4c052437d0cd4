#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "base/no_copy.h"
#include "services/network_client.h"

namespace Poker::cc
{

class CFileDownload;

// What a download tells the update engine, on the HTTP client's thread.
class IDownloadNotifier
{
public:
    virtual ~IDownloadNotifier() = default;
    virtual void onDownloadProgress(CFileDownload* download, const std::string& targetFile,
                                    std::int64_t received, std::int64_t total) = 0;
    virtual void onDownloadFinished(CFileDownload* download) = 0;
};

// One GET of the update engine through the shared HTTP client: into a file (the client writes
// "<target>.downloading" and renames it when whole) or into memory. The engine's worker thread
// creates, starts, polls and deletes it; the client's thread delivers its events. `finished` is
// set last, after the error text and the body, so the worker reads them only once it sees it.
class CFileDownload : public INetworkClientEvents, private zad::base::NoCopy
{
public:
    struct Target
    {
        std::string address;
        std::string file;  // empty: the body stays in memory
        // The most bytes the answer may bring, and the most milliseconds the whole transfer may
        // take (monotonic clock); both are handed to the request.
        std::int64_t maxBytes = 0;
        std::int64_t deadlineMs = 0;
    };

    CFileDownload(CNetworkClient& client, Target target, IDownloadNotifier* notifier);
    // Cancels the request when it is still running; it has ended when this returns.
    ~CFileDownload();

    // Hands the request to the client without waiting for its end; from any thread.
    void start();
    // Asks the transfer to stop at its next progress event.
    void requestCancel() { m_cancelRequested = true; }

    bool started() const { return m_started; }
    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    const Target& target() const { return m_target; }
    // Read once finished: the failure's text (empty on success) and, in memory, the body.
    std::string errorText() const;
    // Read once finished: why it failed and the server's status (0 when none came).
    CNetworkRequest::Failure failure() const;
    int httpStatus() const;
    QByteArray body() const;
    // Replaces the failure's text (the engine's check of an answer).
    void setErrorText(const std::string& text);

    void requestProgress(CNetworkClient* client, CNetworkRequest* request, qint64 done,
                         qint64 total) override;
    bool requestDataReceived(CNetworkClient* client, CNetworkRequest* request, bool ok, const char* data,
                             int length) override;
    void requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

private:
    CNetworkClient& m_client;
    Target m_target;
    IDownloadNotifier* m_notifier;
    bool m_started = false;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_cancelRequested{false};
    mutable std::mutex m_mutex;
    std::string m_errorText;
    CNetworkRequest::Failure m_failure = CNetworkRequest::Failure::kNone;
    int m_httpStatus = 0;
    QByteArray m_body;
};

}  // namespace Poker::cc

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "config/url_secrets.h"

class QFile;
class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QTimer;

namespace Poker::cc
{

class CNetworkClient;

// One request of the HTTP client. The caller creates it on the heap and hands it to
// `CNetworkClient::executeRequest`, which owns it from then on and deletes it after the
// completion callback has returned.
class CNetworkRequest
{
public:
    enum Kind
    {
        kGet = 0,
        kPost = 1,
    };
    // What the request is for: each purpose has its own default deadline (CNetworkDeadlines).
    enum class Purpose
    {
        kPage,  // the room's web API and pages, icons and pictures of its pages
        kAvatar,
        kUpdate,
        kAnalytics,
    };

    CNetworkRequest(int kind, const zad::base::CStringUtf8& url);
    ~CNetworkRequest();
    CNetworkRequest(const CNetworkRequest&) = delete;
    CNetworkRequest& operator=(const CNetworkRequest&) = delete;

    // Appends one form-data field to the multipart body (created on first use); fields keep the
    // order of the calls. The name goes into Content-Disposition as it is.
    void addFormData(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& value);

    int kind;
    zad::base::CStringUtf8 url;
    // GET only: the file that receives the body; empty delivers the body in memory.
    zad::base::CStringUtf8 targetFile;
    // GET into an existing file: ask whether it changed since; cleared when the server says 304.
    bool ifModifiedSince = false;
    // The caller's own; the client never reads it.
    void* context = nullptr;
    // The multipart form of a POST; the client hands it to the reply and sets this to null.
    QHttpMultiPart* multiPart = nullptr;
    // The body of a raw POST.
    QByteArray body;
    // The most bytes the answer may bring; 0 takes the client's ceiling (kMaxBodyBytes in memory,
    // kMaxFileBytes into a file), and a larger value is cut to it. Beyond it the transfer is
    // cancelled and the request fails.
    qint64 maxBytes = 0;
    Purpose purpose = Purpose::kPage;
    // The most milliseconds the whole request may take from its start, however steadily bytes
    // move (monotonic clock); 0 takes the client's default for its purpose.
    std::int64_t deadlineMs = 0;
    // GET: the HTTP status of the answer, set by the client before it reports the end (0 when
    // none came).
    int httpStatus = 0;
    // GET: why it failed, set with httpStatus, for a caller that tells its user more than the
    // answer's text: no answer or a broken transfer, a time-out, an answer over its limit, a
    // target file that could not be written, or the server's status.
    enum class Failure
    {
        kNone,
        kTransport,
        kTimedOut,
        kTooLarge,
        kUnwritable,
        kStatus,
    };
    Failure failure = Failure::kNone;
};

// The overall deadlines of requests by purpose, in milliseconds: beside the idle and slow-window
// time-outs, a request that goes on moving a little ends with a time-out when its deadline passes.
struct CNetworkDeadlines
{
    std::int64_t pageMs = 120000;
    std::int64_t avatarMs = 60000;
    std::int64_t updateMs = 4 * 3600 * 1000;
    std::int64_t analyticsMs = 30000;

    std::int64_t forPurpose(CNetworkRequest::Purpose purpose) const;
};

// What a user of the HTTP client hears about its requests, always on the client's thread.
class INetworkClientEvents
{
public:
    virtual void requestDidStart(CNetworkClient* client, CNetworkRequest* request);
    // `total` is never below `done` and never 0 (2147483647 while nothing is known).
    virtual void requestProgress(CNetworkClient* client, CNetworkRequest* request, qint64 done, qint64 total);
    // The whole body of a GET without a target file; true when the object consumed it itself.
    virtual bool requestDataReceived(CNetworkClient* client, CNetworkRequest* request, bool ok, const char* data,
                                     int length);
    virtual void requestDidFinish(CNetworkClient* client, CNetworkRequest* request, bool ok,
                                  const zad::base::CStringUtf8& answer) = 0;
    // Whether a POST the server accepted counts as a success: by default the text "OK:0:SUCCESS".
    virtual bool isSuccessfulAnswer(CNetworkClient* client, CNetworkRequest* request,
                                    const zad::base::CStringUtf8& answer);
    // Whether a refused POST (HTTP 400 and above) whose body is a JSON object hands that body on
    // as its answer, for a caller that reads the server's reasons from it; by default the answer
    // is the transport's text.
    virtual bool takesRefusalBody(CNetworkClient* client, CNetworkRequest* request);

protected:
    ~INetworkClientEvents() = default;
};

// Follows one running request: start notice, progress, the download file, the completion.
class CNetworkRequestWatcher : public QObject
{
    Q_OBJECT

public:
    CNetworkRequestWatcher(CNetworkClient* client, CNetworkRequest* request, QNetworkReply* reply,
                           INetworkClientEvents* events, std::int64_t deadlineMs);
    ~CNetworkRequestWatcher() override;

    CNetworkRequest* request() const { return m_request.get(); }
    INetworkClientEvents* events() const { return m_events; }
    // True when the request has been idle or too slow for too long at `nowMs` (monotonic), or
    // its deadline has passed; it has then been told to end.
    bool checkTimeout(std::int64_t nowMs);

public slots:
    void onFinished();
    void onStarted();
    void onDownloadProgress(qlonglong received, qlonglong total);
    void onUploadProgress(qlonglong sent, qlonglong total);
    void onReadyRead();
    void abortRequest();

private:
    enum class Cut
    {
        kNone,
        kOversized,
        kTimedOut,
    };

    void finish();
    // Tells the events object of the start unless it was told already.
    void tellStarted();
    void disconnectReply();
    void scheduleAbort();
    // Counts bytes that moved in either direction, for the time-outs.
    void noteTransferred(qint64 total, qint64& seen);
    // Ends the request as a failure the client chose; the first cause counts.
    void cut(Cut cause, const zad::base::CStringUtf8& reason);
    zad::base::CStringUtf8 oversizeText() const;

    CNetworkClient* m_client;
    std::unique_ptr<CNetworkRequest> m_request;
    QNetworkReply* m_reply;
    std::unique_ptr<QFile> m_file;
    // The download file's name ("<target>.downloading", encoded for the file system).
    QByteArray m_filePath;
    INetworkClientEvents* m_events;
    bool m_finished = false;
    // The download file could not be made or written.
    bool m_unwritable = false;
    bool m_startTold = false;
    Cut m_cut = Cut::kNone;
    // The answer's ceiling in bytes, and what has gone into the file.
    qint64 m_limit = 0;
    qint64 m_written = 0;
    // Monotonic milliseconds of the last byte that moved, and the current window of the slow
    // transfer check with the bytes seen in it.
    std::int64_t m_lastActivityMs = 0;
    std::int64_t m_windowStartMs = 0;
    qint64 m_windowBytes = 0;
    // The request's own deadline in milliseconds and the monotonic time it ends at.
    std::int64_t m_deadlineMs = 0;
    std::int64_t m_deadlineAtMs = 0;
    qint64 m_received = 0;
    qint64 m_sent = 0;
};

// The one HTTP client of the client and the loader, on Qt Network. Requests run on the thread that
// created it; calls from other threads wait until that thread has taken them. https servers are
// verified against the given authorities (the system's when none are given).
class CNetworkClient : public QObject
{
    Q_OBJECT

public:
    // Bodies kept in memory (a GET without a file, every POST answer) stop here.
    static constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;
    // Downloads into files stop here unless the request asks for less.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;
    // A request ends with a time-out when no byte moved for this long (the monotonic clock of
    // base/clock.h), or when fewer than kMinWindowBytes moved in a window of this length: a
    // server that trickles keeps no request open for ever. Past its deadline (the request's own,
    // or the client's CNetworkDeadlines for its purpose) a request ends with the same time-out.
    static constexpr std::int64_t kIdleTimeoutMs = 30000;
    static constexpr qint64 kMinWindowBytes = 1024;
    // How often the running requests are looked at (real time).
    static constexpr int kTimeoutCheckMs = 250;

    explicit CNetworkClient(QList<QSslCertificate> authorities = QList<QSslCertificate>());
    ~CNetworkClient() override;

    // The default deadlines of requests started from now on; client thread.
    void setDeadlines(const CNetworkDeadlines& deadlines) { m_deadlines = deadlines; }
    const CNetworkDeadlines& deadlines() const { return m_deadlines; }

    void executeRequest(CNetworkRequest* request, INetworkClientEvents* events, bool isMultiPart);
    // Aborts the earliest live request of `events`; it finishes (ok false) before this returns.
    void cancelRequest(INetworkClientEvents* events);

public slots:
    void executeRequestSlot(QVariant reqPtr, QVariant notifierPtr, bool isMultiPart);
    void cancelRequestsSlot(QVariant notifierPtr);

private:
    friend class CNetworkRequestWatcher;

    void start(CNetworkRequest* request, INetworkClientEvents* events, bool isMultiPart);
    void cancel(INetworkClientEvents* events);
    // Removes the watcher from the live list; false when it was no longer there.
    bool release(CNetworkRequestWatcher* watcher);
    void processGETCompletion(CNetworkRequestWatcher* watcher, QNetworkReply* reply, bool oversized, bool unwritable);
    void processPOSTCompletion(CNetworkRequestWatcher* watcher, QNetworkReply* reply, bool oversized);
    void checkTimeouts();

    QNetworkAccessManager* m_manager;
    QTimer* m_timeoutTimer;
    QThread* m_thread;
    QList<QSslCertificate> m_authorities;
    CNetworkDeadlines m_deadlines;
    std::vector<CNetworkRequestWatcher*> m_watchers;
};

}  // namespace Poker::cc

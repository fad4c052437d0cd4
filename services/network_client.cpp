#include "services/network_client.h"

#include <mutex>

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "config/qt_text.h"
#include "services/bounded_http_reply.h"

namespace Poker::cc
{

namespace
{

// At namespace scope: only the loggers that exist when the logging configuration is read are
// bound to it.
zad::base::logging::CLogger g_clientLogger("CC.NetworkClient");

// Publishes a request written on another thread to the client thread for the thread checker;
// the request itself crosses in Qt's blocking queued call.
std::mutex& handOverLock()
{
    static std::mutex lock;
    return lock;
}

zad::base::logging::CLogger& clientLogger()
{
    return g_clientLogger;
}

const char* const kOperationFailed = "error-message.operation-failed";
const char* const kTimedOut = "Operation timed out";

zad::base::CStringUtf8 toUtf8(const QByteArray& bytes)
{
    return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

zad::base::CStringUtf8 toUtf8(const QString& text)
{
    return toUtf8(text.toUtf8());
}

using Poker::common::toQString;

bool isValidUtf8(const QByteArray& bytes)
{
    return zad::base::CStringUtf8::isValidUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

int httpStatus(QNetworkReply* reply, int fallback)
{
    const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    bool ok = false;
    const int value = code.isValid() ? code.toInt(&ok) : 0;
    return ok ? value : fallback;
}

void normaliseTotal(qint64 done, qint64& total)
{
    if (total < done)
        total = done;
    if (done == 0 && total == 0)
        total = 0x7FFFFFFF;
}

}  // namespace

CNetworkRequest::CNetworkRequest(int kind_, const zad::base::CStringUtf8& url_) : kind(kind_), url(url_) {}

CNetworkRequest::~CNetworkRequest()
{
    delete multiPart;
}

void CNetworkRequest::addFormData(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& value)
{
    if (!multiPart)
        multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QString::fromLatin1("form-data; name=\"%1\"").arg(toQString(name)));
    part.setBody(QByteArray(value.c_str(), static_cast<int>(value.size())));
    multiPart->append(part);
}

void INetworkClientEvents::requestDidStart(CNetworkClient*, CNetworkRequest*) {}

void INetworkClientEvents::requestProgress(CNetworkClient*, CNetworkRequest*, qint64, qint64) {}

bool INetworkClientEvents::requestDataReceived(CNetworkClient*, CNetworkRequest*, bool, const char*, int)
{
    return false;
}

bool INetworkClientEvents::isSuccessfulAnswer(CNetworkClient*, CNetworkRequest*, const zad::base::CStringUtf8& answer)
{
    return toQString(answer).toLower() == QLatin1String("ok:0:success");
}

bool INetworkClientEvents::takesRefusalBody(CNetworkClient*, CNetworkRequest*)
{
    return false;
}

std::int64_t CNetworkDeadlines::forPurpose(CNetworkRequest::Purpose purpose) const
{
    switch (purpose)
    {
        case CNetworkRequest::Purpose::kAvatar:
            return avatarMs;
        case CNetworkRequest::Purpose::kUpdate:
            return updateMs;
        case CNetworkRequest::Purpose::kAnalytics:
            return analyticsMs;
        case CNetworkRequest::Purpose::kPage:
            break;
    }
    return pageMs;
}

CNetworkRequestWatcher::CNetworkRequestWatcher(CNetworkClient* client, CNetworkRequest* request, QNetworkReply* reply,
                                               INetworkClientEvents* events, std::int64_t deadlineMs)
    : QObject(client), m_client(client), m_request(request), m_reply(reply), m_events(events),
      m_deadlineMs(deadlineMs)
{
    // Only the watcher decides when the reply goes.
    m_reply->setParent(nullptr);
    const bool toFile = m_request->kind == CNetworkRequest::kGet && !m_request->targetFile.empty();
    const qint64 ceiling = toFile ? CNetworkClient::kMaxFileBytes : CNetworkClient::kMaxBodyBytes;
    m_limit = m_request->maxBytes > 0 && m_request->maxBytes < ceiling ? m_request->maxBytes : ceiling;
    m_lastActivityMs = m_windowStartMs = zad::base::clock::monotonicMs();
    // A caller's deadline of years must not overflow.
    const std::int64_t latest = std::numeric_limits<std::int64_t>::max() - m_lastActivityMs;
    m_deadlineAtMs = m_lastActivityMs + std::min(m_deadlineMs, latest);
    if (toFile)
    {
        m_filePath = QFile::encodeName(toQString(m_request->targetFile) + QLatin1String(".downloading"));
        // The answer goes only into a file made here: whatever stands at the name (a stale
        // download, or a link planted to send the bytes elsewhere) is removed, never followed.
        int fd = -1;
        if (::unlink(m_filePath.constData()) == 0 || errno == ENOENT)
            fd = ::open(m_filePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        m_file = std::make_unique<QFile>();
        if (fd < 0 || !m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        {
            if (fd >= 0)
            {
                ::close(fd);
                ::unlink(m_filePath.constData());
            }
            m_file.reset();
            m_unwritable = true;
        }
    }
    QTimer::singleShot(0, this, &CNetworkRequestWatcher::onStarted);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &CNetworkRequestWatcher::onDownloadProgress);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &CNetworkRequestWatcher::onUploadProgress);
    connect(m_reply, &QNetworkReply::readyRead, this, &CNetworkRequestWatcher::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CNetworkRequestWatcher::onFinished);
    // A size announced over the ceiling ends the request as soon as the head is read.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        zad::base::callGuarded(clientLogger(), "CNetworkRequestWatcher::metaDataChanged", [this] {
            bool known = false;
            const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            if (known && announced > m_limit && m_cut == Cut::kNone && !m_finished)
            {
                cut(Cut::kOversized, oversizeText());
                abortRequest();
            }
        });
    });
    if (toFile && !m_file)
        scheduleAbort();
}

CNetworkRequestWatcher::~CNetworkRequestWatcher()
{
    if (m_reply)
    {
        disconnectReply();
        if (!m_reply->isFinished())
            m_reply->abort();
        // Watchers go on the event loop or with the client, never inside a signal of the reply.
        delete m_reply;
    }
}

void CNetworkRequestWatcher::disconnectReply()
{
    disconnect(m_reply, nullptr, this, nullptr);
}

void CNetworkRequestWatcher::scheduleAbort()
{
    QTimer::singleShot(0, this, &CNetworkRequestWatcher::abortRequest);
}

void CNetworkRequestWatcher::noteTransferred(qint64 total, qint64& seen)
{
    if (total <= seen)
        return;
    m_windowBytes += total - seen;
    seen = total;
    m_lastActivityMs = zad::base::clock::monotonicMs();
}

zad::base::CStringUtf8 CNetworkRequestWatcher::oversizeText() const
{
    zad::base::CStringUtf8 text("Request cancelled, the answer passes its limit of ");
    text << static_cast<std::int64_t>(m_limit);
    text.append(" bytes");
    return text;
}

void CNetworkRequestWatcher::cut(Cut cause, const zad::base::CStringUtf8& reason)
{
    if (m_finished || m_cut != Cut::kNone)
        return;
    m_cut = cause;
    if (clientLogger().level() > zad::base::logging::kLevelWarn)
        return;
    zad::base::CStringUtf8 text(reason);
    text.append(": ");
    text += redactUrlForLog(m_request->url);
    clientLogger().log(zad::base::logging::kLevelWarn, text.c_str());
}

bool CNetworkRequestWatcher::checkTimeout(std::int64_t nowMs)
{
    if (m_finished || m_cut != Cut::kNone)
        return false;
    if (nowMs - m_lastActivityMs >= CNetworkClient::kIdleTimeoutMs)
    {
        cut(Cut::kTimedOut, "Request timed out, nothing moved for 30 s");
        return true;
    }
    if (nowMs >= m_deadlineAtMs)
    {
        zad::base::CStringUtf8 text("Request timed out, its deadline of ");
        text << m_deadlineMs;
        text.append(" ms passed");
        cut(Cut::kTimedOut, text);
        return true;
    }
    if (nowMs - m_windowStartMs >= CNetworkClient::kIdleTimeoutMs)
    {
        if (m_windowBytes < CNetworkClient::kMinWindowBytes)
        {
            cut(Cut::kTimedOut, "Request timed out, fewer than 1024 bytes moved in 30 s");
            return true;
        }
        m_windowStartMs = nowMs;
        m_windowBytes = 0;
    }
    return false;
}

void CNetworkRequestWatcher::onStarted()
{
    zad::base::callGuarded(clientLogger(), "CNetworkRequestWatcher::onStarted", [this] {
        if (!m_finished)
            tellStarted();
    });
}

void CNetworkRequestWatcher::tellStarted()
{
    // The reply's own events are not queued behind the posted start: its progress or its end can
    // come first, and the start is then told before them, once.
    if (m_startTold || !m_events)
        return;
    m_startTold = true;
    m_events->requestDidStart(m_client, m_request.get());
}

void CNetworkRequestWatcher::onDownloadProgress(qlonglong received, qlonglong total)
{
    zad::base::callGuarded(clientLogger(), "CNetworkRequestWatcher::onDownloadProgress", [&] {
        noteTransferred(received, m_received);
        // Cut at once: a server that sends without end would otherwise fill the reply's buffer.
        if ((total > m_limit || received > m_limit) && m_cut == Cut::kNone && !m_finished)
        {
            cut(Cut::kOversized, oversizeText());
            abortRequest();
        }
        if (m_finished || m_request->kind != CNetworkRequest::kGet || !m_events)
            return;
        normaliseTotal(received, total);
        tellStarted();
        m_events->requestProgress(m_client, m_request.get(), received, total);
    });
}

void CNetworkRequestWatcher::onUploadProgress(qlonglong sent, qlonglong total)
{
    zad::base::callGuarded(clientLogger(), "CNetworkRequestWatcher::onUploadProgress", [&] {
        noteTransferred(sent, m_sent);
        if (m_request->kind != CNetworkRequest::kPost || !m_events)
            return;
        normaliseTotal(sent, total);
        tellStarted();
        m_events->requestProgress(m_client, m_request.get(), sent, total);
    });
}

void CNetworkRequestWatcher::onReadyRead()
{
    zad::base::callGuarded(clientLogger(), "CNetworkRequestWatcher::onReadyRead", [this] {
        if (!m_file)
        {
            // A body kept in memory is bounded: a server may send without end.
            const bool inMemory = m_request->kind == CNetworkRequest::kPost || m_request->targetFile.empty();
            if (inMemory && m_cut == Cut::kNone && m_reply->bytesAvailable() > m_limit)
            {
                cut(Cut::kOversized, oversizeText());
                abortRequest();
            }
            return;
        }
        if (m_cut != Cut::kNone)
            return;
        const QByteArray chunk = m_reply->readAll();
        // Nothing past the ceiling reaches the disk.
        if (chunk.size() > m_limit - m_written)
        {
            cut(Cut::kOversized, oversizeText());
            abortRequest();
            return;
        }
        m_written += chunk.size();
        if (m_file->write(chunk) < chunk.size())
        {
            m_unwritable = true;
            m_file->close();
            m_file.reset();
            scheduleAbort();
        }
    });
}

void CNetworkRequestWatcher::abortRequest()
{
    zad::base::callGuarded(clientLogger(), "CNetworkRequestWatcher::abortRequest", [this] {
        if (!m_reply || m_finished)
            return;
        disconnectReply();
        m_reply->abort();
        finish();
    });
}

void CNetworkRequestWatcher::onFinished()
{
    zad::base::callGuarded(clientLogger(), "CNetworkRequestWatcher::onFinished", [this] { finish(); });
}

void CNetworkRequestWatcher::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    const QString target = toQString(m_request->targetFile);
    if (m_file)
    {
        const bool nonEmpty = m_file->size() > 0;
        m_file->close();
        const int status = httpStatus(m_reply, 0);
        bool moved = false;
        if (nonEmpty && m_cut == Cut::kNone && m_reply->error() == QNetworkReply::NoError &&
            (status < 300 || status == 304))
        {
            // rename(2) replaces whatever stands at the target, a link included, without following it.
            moved = ::rename(m_filePath.constData(), QFile::encodeName(target).constData()) == 0;
            // The server's date serves a cache's next conditional request; an update's file keeps
            // the moment it arrived, since the installation's own copies are judged by their dates.
            const QDateTime modified = m_request->purpose == CNetworkRequest::Purpose::kUpdate
                                           ? QDateTime()
                                           : m_reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
            if (moved && modified.isValid())
            {
                struct utimbuf times;
                times.actime = times.modtime = static_cast<time_t>(modified.toUTC().toSecsSinceEpoch());
                ::utime(QFile::encodeName(target).constData(), &times);
            }
        }
        m_file.reset();
        if (!moved)
            ::unlink(m_filePath.constData());
    }
    else if (m_request->kind == CNetworkRequest::kGet && !target.isEmpty())
    {
        // A download that could not be written never leaves a stale copy behind.
        if (QFile::exists(target))
            QFile::remove(target);
    }
    if (!m_client->release(this))
        return;
    tellStarted();
    if (m_cut == Cut::kTimedOut)
    {
        m_request->failure = CNetworkRequest::Failure::kTimedOut;
        if (m_events)
            m_events->requestDidFinish(m_client, m_request.get(), false, kTimedOut);
    }
    else if (m_request->kind == CNetworkRequest::kGet)
        m_client->processGETCompletion(this, m_reply, m_cut == Cut::kOversized, m_unwritable);
    else
        m_client->processPOSTCompletion(this, m_reply, m_cut == Cut::kOversized);
    disconnectReply();
    deleteLater();
}

CNetworkClient::CNetworkClient(QList<QSslCertificate> authorities)
    : m_manager(new QNetworkAccessManager(this)), m_timeoutTimer(new QTimer(this)),
      m_thread(QThread::currentThread()), m_authorities(std::move(authorities))
{
    m_timeoutTimer->setInterval(kTimeoutCheckMs);
    connect(m_timeoutTimer, &QTimer::timeout, this, [this] {
        zad::base::callGuarded(clientLogger(), "CNetworkClient::checkTimeouts", [this] { checkTimeouts(); });
    });
}

void CNetworkClient::checkTimeouts()
{
    const std::int64_t now = zad::base::clock::monotonicMs();
    // Finishing a request calls its events object, which may start or cancel others.
    const std::vector<CNetworkRequestWatcher*> live = m_watchers;
    for (CNetworkRequestWatcher* watcher : live)
    {
        if (std::find(m_watchers.begin(), m_watchers.end(), watcher) == m_watchers.end())
            continue;
        if (watcher->checkTimeout(now))
            watcher->abortRequest();
    }
}

CNetworkClient::~CNetworkClient()
{
    // No events object hears about requests that die with the client.
    // Finished watchers still waiting for the event loop go too, before the manager.
    m_watchers.clear();
    qDeleteAll(findChildren<CNetworkRequestWatcher*>(QString(), Qt::FindDirectChildrenOnly));
}

void CNetworkClient::executeRequest(CNetworkRequest* request, INetworkClientEvents* events, bool isMultiPart)
{
    if (!request)
        return;
    if (QThread::currentThread() != m_thread)
    {
        // The form becomes the reply's child on the client thread: it must live there first.
        if (request->multiPart)
            request->multiPart->moveToThread(m_thread);
        // Qt hands the request over under its own locks, which the thread checker cannot see:
        // ours publishes what this thread wrote into it.
        {
            std::lock_guard<std::mutex> handOver(handOverLock());
        }
        const bool invoked = QMetaObject::invokeMethod(
            this, "executeRequestSlot", Qt::BlockingQueuedConnection,
            Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(request))),
            Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(events))), Q_ARG(bool, isMultiPart));
        // And what the client thread did with it (its reading of the call's arguments, which
        // live on this thread's stack) before this thread goes on.
        {
            std::lock_guard<std::mutex> handOver(handOverLock());
        }
        if (!invoked)
        {
            if (events)
                events->requestDidFinish(this, request, false, kOperationFailed);
            delete request;
        }
        return;
    }
    start(request, events, isMultiPart);
}

void CNetworkClient::executeRequestSlot(QVariant reqPtr, QVariant notifierPtr, bool isMultiPart)
{
    zad::base::callGuarded(clientLogger(), "CNetworkClient::executeRequestSlot", [&] {
        {
            std::lock_guard<std::mutex> handOver(handOverLock());
        }
        start(static_cast<CNetworkRequest*>(reqPtr.value<void*>()),
              static_cast<INetworkClientEvents*>(notifierPtr.value<void*>()), isMultiPart);
    });
}

void CNetworkClient::cancelRequest(INetworkClientEvents* events)
{
    if (QThread::currentThread() != m_thread)
    {
        QMetaObject::invokeMethod(this, "cancelRequestsSlot", Qt::BlockingQueuedConnection,
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<void*>(events))));
        // What the client thread did (its reading of the argument on this thread's stack, the
        // cancelled requests) is published by the lock it took after.
        std::lock_guard<std::mutex> handOver(handOverLock());
        return;
    }
    cancel(events);
}

void CNetworkClient::cancelRequestsSlot(QVariant notifierPtr)
{
    zad::base::callGuarded(clientLogger(), "CNetworkClient::cancelRequestsSlot",
                           [&] { cancel(static_cast<INetworkClientEvents*>(notifierPtr.value<void*>())); });
    // The waiting thread takes the lock once this returns (see cancelRequest).
    std::lock_guard<std::mutex> handOver(handOverLock());
}

void CNetworkClient::cancel(INetworkClientEvents* events)
{
    for (CNetworkRequestWatcher* watcher : m_watchers)
    {
        if (watcher->events() == events)
        {
            watcher->abortRequest();
            return;
        }
    }
}

void CNetworkClient::start(CNetworkRequest* request, INetworkClientEvents* events, bool isMultiPart)
{
    if (!request)
        return;
    for (CNetworkRequestWatcher* watcher : m_watchers)
    {
        const CNetworkRequest* live = watcher->request();
        if (live == request)
        {
            qDebug().noquote().nospace() << "CNetworkClient::executeRequest: duplicate request instance for "
                               << toQString(redactUrlForLog(request->url));
            return;
        }
        if (request->kind != CNetworkRequest::kGet || live->kind != CNetworkRequest::kGet ||
            watcher->events() != events)
            continue;
        const bool same = live->targetFile.empty() ? live->url == request->url : live->targetFile == request->targetFile;
        if (same)
        {
            qDebug().noquote().nospace() << "CNetworkClient::executeRequest: duplicate request for "
                               << toQString(redactUrlForLog(request->url));
            delete request;
            return;
        }
    }

    QNetworkRequest network(QUrl(toQString(request->url), QUrl::TolerantMode));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!m_authorities.isEmpty())
        tls.setCaCertificates(m_authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    network.setSslConfiguration(tls);

    QNetworkReply* reply = nullptr;
    if (request->kind == CNetworkRequest::kGet)
    {
        const QString target = toQString(request->targetFile);
        bool conditional = false;
        if (request->ifModifiedSince && !target.isEmpty() && QFile::exists(target))
        {
            const QDateTime modified = QFileInfo(target).lastModified();
            if (modified.isValid())
            {
                const QString stamp =
                    QLocale::c().toString(modified.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) +
                    QLatin1String(" GMT");
                network.setRawHeader("If-Modified-Since", stamp.toLatin1());
                conditional = true;
            }
        }
        if (!conditional)
            network.setRawHeader("Cache-Control", "max-age=0");
        // Qt's reply holds an answer head of any size before it reports a byte of it: updates,
        // fetched from whatever server the list names, take a reply that bounds the head.
        if (request->purpose == CNetworkRequest::Purpose::kUpdate)
            reply = new CBoundedHttpReply(network);
        else
            reply = m_manager->get(network);
    }
    else if (isMultiPart)
    {
        // No caller posts a form without fields; it goes as an empty form.
        QHttpMultiPart* form = request->multiPart ? request->multiPart : new QHttpMultiPart(QHttpMultiPart::FormDataType);
        request->multiPart = nullptr;
        reply = m_manager->post(network, form);
        form->setParent(reply);
    }
    else
    {
        network.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        reply = m_manager->post(network, request->body);
    }
    const std::int64_t deadline = request->deadlineMs > 0 ? request->deadlineMs : m_deadlines.forPurpose(request->purpose);
    m_watchers.push_back(new CNetworkRequestWatcher(this, request, reply, events, deadline));
    if (!m_timeoutTimer->isActive())
        m_timeoutTimer->start();
}

bool CNetworkClient::release(CNetworkRequestWatcher* watcher)
{
    const auto found = std::find(m_watchers.begin(), m_watchers.end(), watcher);
    if (found == m_watchers.end())
        return false;
    m_watchers.erase(found);
    if (m_watchers.empty())
        m_timeoutTimer->stop();
    return true;
}

void CNetworkClient::processGETCompletion(CNetworkRequestWatcher* watcher, QNetworkReply* reply, bool oversized,
                                         bool unwritable)
{
    CNetworkRequest* request = watcher->request();
    INetworkClientEvents* events = watcher->events();
    using Failure = CNetworkRequest::Failure;
    bool ok = true;
    zad::base::CStringUtf8 answer;
    Failure failure = Failure::kNone;
    const auto writeError = [&] {
        failure = Failure::kUnwritable;
        answer = "Error writing ";
        answer += request->targetFile;
        answer.append(".downloading");
    };
    if (oversized)
    {
        ok = false;
        failure = Failure::kTooLarge;
    }
    else if (unwritable)
    {
        // The transfer was stopped because its file could not be written, not by the server.
        ok = false;
        writeError();
    }
    else if (reply->error() != QNetworkReply::NoError)
    {
        ok = false;
        const int status = httpStatus(reply, 0);
        // An answer cut where it passed a bound of the protocol (a head without end) is an answer
        // over its limit, as a body over its ceiling is.
        if (status >= 300)
            failure = Failure::kStatus;
        else if (reply->error() == QNetworkReply::ProtocolInvalidOperationError)
            failure = Failure::kTooLarge;
        else
            failure = Failure::kTransport;
        answer = toUtf8(reply->errorString());
    }
    else
    {
        const int status = httpStatus(reply, 200);
        if (status == 304)
            request->ifModifiedSince = false;
        else if (status >= 300)
        {
            ok = false;
            failure = Failure::kStatus;
            answer = "HTTP ";
            answer << status;
        }
    }
    if (ok && !request->targetFile.empty())
    {
        ok = QFile::exists(toQString(request->targetFile));
        if (!ok)
            writeError();
    }
    else if (ok)
    {
        const QByteArray data = reply->read(kMaxBodyBytes + 1);
        if (data.size() > kMaxBodyBytes)
            ok = false;
        else if (!events || !events->requestDataReceived(this, request, true, data.constData(), data.size()))
        {
            if (isValidUtf8(data))
                answer = toUtf8(data);
            else
                ok = false;
        }
    }
    request->httpStatus = httpStatus(reply, 0);
    if (!ok && failure == Failure::kNone)
        failure = Failure::kTransport;
    request->failure = ok ? Failure::kNone : failure;
    if (!ok && answer.empty())
        answer = kOperationFailed;
    if (events)
        events->requestDidFinish(this, request, ok, answer);
}

void CNetworkClient::processPOSTCompletion(CNetworkRequestWatcher* watcher, QNetworkReply* reply, bool oversized)
{
    CNetworkRequest* request = watcher->request();
    INetworkClientEvents* events = watcher->events();
    bool ok = reply->error() == QNetworkReply::NoError;
    int status = httpStatus(reply, 200);
    qDebug().noquote().nospace() << "CNetworkClient::processPOSTCompletion. Succeeded: " << (ok ? "true" : "false")
                       << ", HTTP code: " << status;
    if (!ok && status == 422)
    {
        ok = true;
        status = 200;
    }
    zad::base::CStringUtf8 answer;
    const auto readBody = [&](zad::base::CStringUtf8& into) {
        const QByteArray data = reply->read(kMaxBodyBytes + 1);
        if (oversized || data.size() > kMaxBodyBytes || !isValidUtf8(data))
            return false;
        into = toUtf8(data);
        return true;
    };
    if (oversized)
        ok = false;  // the body was cut off: no partial answer, whatever the status said
    else if (ok && status != 200 && status != 302)
    {
        ok = false;
        answer = "HTTP ";
        answer << status;
    }
    else if (ok)
    {
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
        if (!type.startsWith(QLatin1String("image")))
        {
            if (!readBody(answer))
                ok = false;
            else
            {
                if (status == 302)
                {
                    // Built as JSON so that a quote or backslash in Location stays data.
                    QJsonObject data;
                    data.insert(QStringLiteral("http_code"), QString::number(status));
                    data.insert(QStringLiteral("location"), QString::fromUtf8(reply->rawHeader("Location")));
                    QJsonObject top;
                    top.insert(QStringLiteral("data"), data);
                    answer = toUtf8(QJsonDocument(top).toJson(QJsonDocument::Compact));
                }
                ok = events ? events->isSuccessfulAnswer(this, request, answer) : false;
            }
        }
    }
    else if (status == 404)
    {
        if (readBody(answer) && events && events->isSuccessfulAnswer(this, request, answer))
            ok = toQString(answer).contains(QLatin1String("User is not registered"));
    }
    // A refusal the server explains in a JSON object (a web API's "errors") is the answer of a
    // caller that reads the reasons from it; any other failure, and every other caller, keeps the
    // transport's text, so that no raw body reaches a box.
    else if (status < 400 || events == nullptr || !events->takesRefusalBody(this, request) || !readBody(answer) ||
             !QJsonDocument::fromJson(QByteArray(answer.c_str(), static_cast<int>(answer.size()))).isObject())
        answer = toUtf8(reply->errorString());
    if (!ok && answer.empty())
        answer = kOperationFailed;
    if (events)
        events->requestDidFinish(this, request, ok, answer);
}

}  // namespace Poker::cc

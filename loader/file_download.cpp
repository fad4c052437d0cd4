/*
 * Runs one GET through the shared client and turns its events into a result that another thread
 * can poll. The start call clears the earlier result and hands over a request with this object as
 * its listener; progress, body and end then come back as events. The result fields are guarded by
 * the mutex, while two atomics carry the wish to cancel one way and the end of the transfer the
 * other.
 */
#include "loader/file_download.h"

#include <utility>

namespace Poker::cc
{

CFileDownload::CFileDownload(CNetworkClient& client, Target target, IDownloadNotifier* notifier)
    : m_client(client), m_target(std::move(target)), m_notifier(notifier)
{
}

CFileDownload::~CFileDownload()
{
    // The client finishes the cancelled request before cancelRequest returns, so no event of it
    // reaches this object afterwards.
    if (m_started && !finished())
        m_client.cancelRequest(this);
}

void CFileDownload::start()
{
    m_started = true;
    // A cancel asked for before this point is forgotten.
    m_cancelRequested = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errorText.clear();
        m_failure = CNetworkRequest::Failure::kNone;
        m_httpStatus = 0;
        m_body.clear();
    }
    auto* request =
        new CNetworkRequest(CNetworkRequest::kGet, zad::base::CStringUtf8(m_target.address.c_str()));
    request->targetFile = zad::base::CStringUtf8(m_target.file.c_str());
    // Not conditional: the client then asks caches for a fresh copy ("max-age=0").
    request->ifModifiedSince = false;
    request->purpose = CNetworkRequest::Purpose::kUpdate;
    request->maxBytes = m_target.maxBytes;
    request->deadlineMs = m_target.deadlineMs;
    m_client.executeRequest(request, this, false);
}

std::string CFileDownload::errorText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errorText;
}

CNetworkRequest::Failure CFileDownload::failure() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

int CFileDownload::httpStatus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_httpStatus;
}

QByteArray CFileDownload::body() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_body;
}

void CFileDownload::setErrorText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_errorText = text;
}

void CFileDownload::requestProgress(CNetworkClient* client, CNetworkRequest*, qint64 done, qint64 total)
{
    if (m_notifier)
        m_notifier->onDownloadProgress(this, m_target.file, done, total);
    // The client may deliver requestDidFinish from inside this call, so the mutex is not held
    // here, and nothing touches the object afterwards.
    if (m_cancelRequested && !finished())
        client->cancelRequest(this);
}

bool CFileDownload::requestDataReceived(CNetworkClient*, CNetworkRequest*, bool, const char* data, int length)
{
    // The body is kept as bytes: a signature is no text.
    std::lock_guard<std::mutex> lock(m_mutex);
    // The bytes are copied, and they replace an earlier body instead of adding to it.
    m_body = QByteArray(data, length);
    return true;
}

void CFileDownload::requestDidFinish(CNetworkClient*, CNetworkRequest* request, bool ok,
                                     const zad::base::CStringUtf8& answer)
{
    // The first end stands; a later one changes no result and notifies nobody.
    if (finished())
        return;
    if (!ok)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A failed transfer never reports kNone: without a more exact reason it counts as
        // kTransport. A 404 gives the text "HTTP 404"; a status below 300 or a 304 keeps the
        // client's own text, or a general message key when that is empty.
        m_failure = request && request->failure != CNetworkRequest::Failure::kNone ? request->failure
                                                                                    : CNetworkRequest::Failure::kTransport;
        m_httpStatus = request ? request->httpStatus : 0;
        // An answer of the server shows as its status, whatever text the transport gave it.
        if (request && request->httpStatus >= 300 && request->httpStatus != 304)
            m_errorText = "HTTP " + std::to_string(request->httpStatus);
        else
            m_errorText = answer.empty() ? std::string("error-message.operation-failed")
                                         : std::string(answer.c_str(), answer.size());
    }
    // The lock is released by now, so the notifier can call errorText or body, but finished still
    // answers false.
    if (m_notifier)
        m_notifier->onDownloadFinished(this);
    // This must stay the last access to the object, since the worker may delete it once it sees
    // the flag.
    m_finished.store(true, std::memory_order_release);
}

}  // namespace Poker::cc

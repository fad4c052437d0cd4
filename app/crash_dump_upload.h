#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include "base/string_utf8.h"

class QNetworkReply;
class QUrl;

namespace Poker::cc
{

// The three parts of a crash upload: the platform build version, the hash that shows the server
// the upload comes from a client of ours, and the file (archive or bare record).
struct CCrashUploadForm
{
    QByteArray version;
    QByteArray hash;
    QString fileName;
    QByteArray fileBytes;
};

// Posts a crash upload form and says whether the server took it (checkUploadReply). The client's
// HTTP client takes this over once it exists.
class ICrashDumpSender
{
public:
    virtual ~ICrashDumpSender();
    virtual bool send(const zad::base::CStringUtf8& url, const CCrashUploadForm& form) = 0;
};

// Calls a stored callback with every finished reply of the access manager it is connected to.
class CNetworkEventWatcher : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(QNetworkReply*)>;

    explicit CNetworkEventWatcher(QObject* parent = nullptr);
    ~CNetworkEventWatcher() override;

    void setCallback(Callback callback) { m_callback = std::move(callback); }

public slots:
    void onReplyFinished(QNetworkReply* reply);

private:
    Callback m_callback;
};

// The sender over Qt Network: https only, the server verified against the given authorities (the
// system's set when none are given), a time-out on the monotonic clock of base/clock.h and a cap
// on the reply's size. Waits in a local event loop on the GUI thread with the busy cursor.
class CQtCrashDumpSender : public ICrashDumpSender
{
public:
    static constexpr std::int64_t kTimeoutMs = 60000;
    // The one good reply is "ok:0:success"; anything much longer is no answer of the server's.
    static constexpr std::int64_t kMaxReplyBytes = 64 * 1024;
    // The multipart type of the file part, as the collection server expects it.
    static constexpr const char* kFileContentType = "image/jpeg";

    explicit CQtCrashDumpSender(QList<QSslCertificate> authorities = QList<QSslCertificate>());

    bool send(const zad::base::CStringUtf8& url, const CCrashUploadForm& form) override;

private:
    QList<QSslCertificate> m_authorities;
};

// The user's side of the offer: a question with two buttons and the result. The default shows
// application-modal message boxes without a parent under the caption "Vantor Poker".
class ICrashUploadPrompt
{
public:
    virtual ~ICrashUploadPrompt();
    // True when the user chose to send.
    virtual bool askToSend(const QString& text, const QString& sendButton, const QString& dontSendButton) = 0;
    virtual void showResult(bool success, const QString& text) = 0;
};

class CMessageBoxCrashUploadPrompt : public ICrashUploadPrompt
{
public:
    bool askToSend(const QString& text, const QString& sendButton, const QString& dontSendButton) override;
    void showResult(bool success, const QString& text) override;
};

struct CCrashUploadSettings
{
    // Where the records, their archives and the logs are (crashFilesFolder), "/" at the end.
    zad::base::CStringUtf8 filesFolder;
    // The server configuration's "CrashDumpURL".
    zad::base::CStringUtf8 url;
    // The product's support address, shown when the upload fails.
    zad::base::CStringUtf8 supportAddress;
};

enum class CrashUploadOutcome
{
    NoDump,    // no "-dump=", a name not of the records' form, or no such file
    Declined,  // the file stays for the user
    Sent,      // the file is deleted
    Failed,
};

// The 32 lower-case hex digits of the MD5 of the platform build version text followed by the key
// agreed with the collection server (build configuration).
QByteArray crashUploadHash(const QByteArray& version);

// The start after a crash: the first "-dump=" argument names the record in the crash files
// folder (only a bare name of the records' form is taken). The record is reported as an event,
// packed with the previous run's log into "<record name>.zip" (the bare record is sent when
// packing fails), and the user is asked whether to send it; a sent file is deleted.
CrashUploadOutcome offerCrashDumpUpload(int count, const char* const* arguments, const CCrashUploadSettings& settings,
                                        ICrashUploadPrompt& prompt, ICrashDumpSender& sender);

}  // namespace Poker::cc

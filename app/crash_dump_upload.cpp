/*
 * Takes a crashed run's record from the command line to the collection server.
 * offerCrashDumpUpload runs the steps in a fixed order: check the name, report the event, pack,
 * ask, read the file, send, show the result. Packing comes before the question because the text
 * quotes the size of the file to be sent, and it may delete the bare record, so later steps use
 * only the path it returns. The Qt sender makes its asynchronous request look like a plain call by
 * running a local event loop until the reply has been judged.
 */
#include "app/crash_dump_upload.h"

#include <cstring>
#include <exception>
#include <memory>

#include <QCryptographicHash>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QMessageBox>
#include <QPushButton>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include "app/crash_handler.h"
#include "app/log_files.h"
#include "app/settings_files.h"
#include "app/upload_reply.h"
#include "app/version_texts.h"
#include "base/archive/archive.h"
#include "base/clock.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "config/core/built_in_texts.h"
#include "config/qt_text.h"

#ifndef ZAD_CRASH_UPLOAD_KEY
#define ZAD_CRASH_UPLOAD_KEY ""
#endif

namespace Poker::cc
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// The crash handler builds the restarted client's argument from its own copy of this text, so the
// two must change together.
constexpr const char kDumpArgument[] = "-dump=";
constexpr const char kCaption[] = "Vantor Poker";
// How often the waiting loop looks at the time-out's clock.
constexpr int kClockPollMs = 50;

QString crashDumpUploadQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

using Poker::common::fromQString;

void logWarning(const CStringUtf8& text)
{
    if (managerLogger().level() <= logging::kLevelWarn)
        managerLogger().log(logging::kLevelWarn, text.c_str());
}

// The crash upload's boxes come before any skin is read: the program's own texts stand in for
// the strings that are not there yet.
QString globalText(const char* key)
{
    return crashDumpUploadQt(Poker::common::textOrBuiltIn(key));
}

// "%1" (and "%2") of the text filled as the bundle does.
QString globalText(const char* key, const QString& first, const QString& second = QString())
{
    const CStringUtf8 text = Poker::common::textOrBuiltIn(key);
    // The default argument is a null string, which selects the one-placeholder form. An empty but
    // non-null second value still takes the two-placeholder form below.
    if (second.isNull())
        return crashDumpUploadQt(zad::base::strFormat<CStringUtf8>(text, fromQString(first)));
    return crashDumpUploadQt(zad::base::strFormat<CStringUtf8, CStringUtf8>(text, fromQString(first), fromQString(second)));
}

// The record named by the first "-dump=" argument; empty when there is none or the name is not a
// bare record name (the path is ours to build: nothing from the command line may steer it to
// another file that is then packed, deleted and sent).
CStringUtf8 dumpNameOf(int count, const char* const* arguments)
{
    // sizeof counts the terminating zero, so 7 - 1 leaves the 6 characters that strncmp has to
    // match.
    const std::size_t prefix = sizeof kDumpArgument - 1;
    for (int i = 1; i < count && arguments != nullptr; ++i)
    {
        if (arguments[i] == nullptr || std::strncmp(arguments[i], kDumpArgument, prefix) != 0)
            continue;
        const char* name = arguments[i] + prefix;
        const std::size_t length = std::strlen(name);
        // The first matching argument decides: an empty name ends the search here, even if a later
        // "-dump=" carries one.
        if (length == 0)
            return CStringUtf8();
        // The bytes are checked as UTF-8 first; the short circuit keeps invalid ones from being
        // made into a CStringUtf8 for the name check.
        if (!CStringUtf8::isValidUtf8(name, length) || !CCrashHandler::isCrashDumpName(CStringUtf8(name, length)))
        {
            logWarning("The crash record argument is not a record name; it is ignored.");
            return CStringUtf8();
        }
        return CStringUtf8(name, length);
    }
    return CStringUtf8();
}

// Packs the record and the previous run's log; answers the file to send.
QString packCrashDump(const CCrashUploadSettings& settings, const CStringUtf8& name, const QString& dumpPath)
{
    CStringUtf8 archivePath(settings.filesFolder);
    // dumpNameOf let through only names that end in this suffix and are longer than it, so the
    // subtraction cannot wrap below zero.
    archivePath += name.left(name.size() - std::strlen(CCrashHandler::kRecordSuffix));
    archivePath.append(".zip");
    try
    {
        CArchive archive(CArchive::kWrite, archivePath);
        archive.addFile(fromQString(dumpPath));
        const CStringUtf8 log = logFilePath(logFolderPath(settings.filesFolder), "1");
        if (QFileInfo(crashDumpUploadQt(log)).isFile())
        {
            // The log has its own handler because an exception reaching the outer one would throw
            // away an archive that already holds the record.
            try
            {
                archive.addFile(log);
            }
            catch (const CArchiveException&)
            {
                // The record goes without the log.
            }
        }
        // The record is removed only after close has returned. If close throws a
        // CArchiveException, the record is still on disk for the fallback below.
        archive.close();
        QFile::remove(dumpPath);
        return crashDumpUploadQt(archivePath);
    }
    catch (const CArchiveException& error)
    {
        CStringUtf8 text("The crash record could not be packed; it is sent as it is: ");
        text.append(error.what());
        logWarning(text);
        // The archive object was destroyed when the try block was left, so the partial file is no
        // longer in use by it and can be deleted. The untouched record is returned in its place.
        QFile::remove(crashDumpUploadQt(archivePath));
        return dumpPath;
    }
}

}  // namespace

ICrashDumpSender::~ICrashDumpSender() = default;
ICrashUploadPrompt::~ICrashUploadPrompt() = default;

CNetworkEventWatcher::CNetworkEventWatcher(QObject* parent) : QObject(parent) {}

CNetworkEventWatcher::~CNetworkEventWatcher() = default;

void CNetworkEventWatcher::onReplyFinished(QNetworkReply* reply)
{
    zad::base::callGuarded(managerLogger(), "CNetworkEventWatcher::onReplyFinished", [&] {
        // Calling an empty std::function throws, so a watcher without a callback just ignores the
        // reply.
        if (m_callback)
            m_callback(reply);
    });
}

CQtCrashDumpSender::CQtCrashDumpSender(QList<QSslCertificate> authorities) : m_authorities(std::move(authorities)) {}

bool CQtCrashDumpSender::send(const CStringUtf8& address, const CCrashUploadForm& form)
{
    // Strict parsing turns a malformed address into an invalid URL instead of repairing it, and
    // the check below then refuses it.
    const QUrl url(crashDumpUploadQt(address), QUrl::StrictMode);
    // Records and logs hold session data: they travel encrypted to a verified server or not at all.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
    {
        logWarning("The crash upload address is not an https address; nothing is sent.");
        return false;
    }

    // Locals are destroyed in reverse order: the watcher, whose callback refers to the loop, goes
    // before the loop, and the loop before the manager.
    QNetworkAccessManager manager;
    QEventLoop loop;
    CNetworkEventWatcher watcher;
    QObject::connect(&manager, &QNetworkAccessManager::finished, &watcher, &CNetworkEventWatcher::onReplyFinished);
    watcher.setCallback([&loop](QNetworkReply* reply) {
        checkUploadReply(*reply, loop);
        // The reply is still inside its own finished notification here, so it must not be deleted
        // directly.
        reply->deleteLater();
    });

    // Allocated on the heap because the request reads the body after post has returned. Once the
    // reply exists it becomes the parent and deletes the form with itself.
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart version;
    version.setHeader(QNetworkRequest::ContentDispositionHeader, QVariant(QStringLiteral("form-data; name=\"version\"")));
    version.setBody(form.version);
    multiPart->append(version);
    QHttpPart hash;
    hash.setHeader(QNetworkRequest::ContentDispositionHeader, QVariant(QStringLiteral("form-data; name=\"hash\"")));
    hash.setBody(form.hash);
    multiPart->append(hash);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, QVariant(QString::fromLatin1(kFileContentType)));
    QString fileName = form.fileName;
    // A quotation mark would end the filename parameter of the header early; the name a"b.zip is
    // sent as ab.zip.
    fileName.remove(QLatin1Char('"'));
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QVariant(QStringLiteral("form-data; name=\"dump\"; filename=\"") + fileName + QLatin1Char('"')));
    file.setBody(form.fileBytes);
    multiPart->append(file);

    QNetworkRequest request(url);
    // Starting from the default configuration keeps its other settings. A non-empty authority list
    // replaces the default set and does not add to it.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!m_authorities.isEmpty())
        tls.setCaCertificates(m_authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    request.setSslConfiguration(tls);

    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    QNetworkReply* reply = manager.post(request, multiPart);
    multiPart->setParent(reply);

    // A reply far longer than any answer of the server's is cut off, and so is one that does not
    // come within the time-out; either way the reply finishes and is judged a failure.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // Qt gives a total of -1 when the length is unknown, so then only the received count can
        // trip the limit. A reply of exactly 65536 bytes passes; an announced length of 65537 is
        // aborted at the first progress signal.
        if (received > kMaxReplyBytes || total > kMaxReplyBytes)
            reply->abort();
    });
    // The limit covers the whole exchange, not idle time: a start at 5000 ms gives a deadline of
    // 65000 ms, noticed by the first poll at or after it.
    const std::int64_t deadline = zad::base::clock::monotonicMs() + kTimeoutMs;
    QTimer clockPoll;
    // With the reply as context object, Qt drops this connection when the reply is destroyed, so
    // the captured pointer is not used afterwards. The isRunning test leaves a finished reply
    // alone.
    QObject::connect(&clockPoll, &QTimer::timeout, reply, [reply, deadline] {
        if (zad::base::clock::monotonicMs() >= deadline && reply->isRunning())
        {
            logWarning("The crash upload timed out.");
            // abort makes the reply emit finished, so a time-out leaves the loop by the same
            // watcher callback as an ordinary answer.
            reply->abort();
        }
    });
    clockPoll.start(kClockPollMs);
    // Only exit code 1 counts as success; the code comes from checkUploadReply, which was given
    // the loop.
    return loop.exec() == 1;
}

bool CMessageBoxCrashUploadPrompt::askToSend(const QString& text, const QString& sendButton,
                                             const QString& dontSendButton)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kCaption), text);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(box.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QPushButton* send = box.addButton(sendButton, QMessageBox::YesRole);
    box.addButton(dontSendButton, QMessageBox::NoRole);
    box.setDefaultButton(send);
    // The arrow is pushed on top of whatever override cursor is active and popped after exec, so
    // the two calls must stay paired.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    box.exec();
    QGuiApplication::restoreOverrideCursor();
    // Comparing with the send button makes every other way of closing the box count as a refusal.
    return box.clickedButton() == static_cast<QAbstractButton*>(send);
}

void CMessageBoxCrashUploadPrompt::showResult(bool success, const QString& text)
{
    QMessageBox box(success ? QMessageBox::Information : QMessageBox::Warning, QString::fromUtf8(kCaption), text,
                    success ? QMessageBox::Ok : QMessageBox::Close);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(box.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    box.setDefaultButton(success ? QMessageBox::Ok : QMessageBox::Close);
    // The failure text carries the support address and the file's path, which the user may need to
    // copy.
    if (!success)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

QByteArray crashUploadHash(const QByteArray& version)
{
    // The key follows the version bytes with no separator; changing the order or adding one
    // changes the digest.
    QByteArray input = version;
    input.append(ZAD_CRASH_UPLOAD_KEY);
    return QCryptographicHash::hash(input, QCryptographicHash::Md5).toHex();
}

CrashUploadOutcome offerCrashDumpUpload(int count, const char* const* arguments, const CCrashUploadSettings& settings,
                                        ICrashUploadPrompt& prompt, ICrashDumpSender& sender)
{
    const CStringUtf8 name = dumpNameOf(count, arguments);
    if (name.empty())
        return CrashUploadOutcome::NoDump;
    CStringUtf8 path(settings.filesFolder);
    path += name;
    const QString dumpPath = crashDumpUploadQt(path);
    if (!QFileInfo(dumpPath).isFile())
        return CrashUploadOutcome::NoDump;
    {
        // The block ends the report's lifetime before packing, so the report is finished while the
        // record is still under the name it carries.
        logging::CEventReport report(logging::reporter::kLevelError);
        report.message() += "Crash dump was detected";
        addCrashReportField(report, "crashdumpname", path);
    }

    const QString sendPath = packCrashDump(settings, name, dumpPath);
    QFileInfo sendInfo(sendPath);
    if (!sendInfo.isFile())
        return CrashUploadOutcome::NoDump;
    // Bytes to units of 1024 * 1024: 2621440 bytes are shown as "2.5", and a file of 20000 bytes
    // as "0.0".
    const double megabytes = static_cast<double>(sendInfo.size()) / 1048576.0;
    const QString question = globalText("dlg.app-crashed.send-dump-message", QString::number(megabytes, 'f', 1));
    if (!prompt.askToSend(question, globalText("dlg.app-crashed.btn-send-dump"),
                          globalText("dlg.app-crashed.btn-dont-send-dump")))
        return CrashUploadOutcome::Declined;

    // Stays false when the file cannot be opened, so that case also ends in the failure box and
    // the Failed outcome.
    bool success = false;
    QFile file(sendPath);
    if (file.open(QIODevice::ReadOnly))
    {
        CCrashUploadForm form;
        form.version = QByteArray(getPlatformBuildVersionText().c_str());
        // The hash is taken from the same bytes that travel as the version field, so the two
        // cannot drift apart.
        form.hash = crashUploadHash(form.version);
        form.fileName = sendInfo.fileName();
        form.fileBytes = file.readAll();
        file.close();
        success = sender.send(settings.url, form);
    }
    if (success)
    {
        // Removing the file before the box opens means a sent file does not linger if the process
        // ends while the box is showing.
        QFile::remove(sendPath);
        prompt.showResult(true, globalText("dlg.app-crashed.sending-done-message"));
        return CrashUploadOutcome::Sent;
    }
    // The file is kept, and the text names the support address first and the path second, so the
    // user can still pass it on by hand.
    prompt.showResult(false, globalText("dlg.app-crashed.sending-failed-message", crashDumpUploadQt(settings.supportAddress),
                                        sendPath));
    return CrashUploadOutcome::Failed;
}

}  // namespace Poker::cc

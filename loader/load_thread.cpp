/*
 * Carries out a whole update on the loader's worker thread: an optional ping, a signed version
 * list, the choice of files, their download to ".tmp" names and the installation. `run` calls the
 * phases in that order and passes one `Run` through them, which `checkVersion` fills and the later
 * phases consume. Downloads sit in `m_active` under `m_activeLock`, while the client's callbacks
 * wake the polling worker through `m_wake`. Failures and cancellation leave a phase as exceptions,
 * and the catch blocks of `run` turn them into a result for the window. The addresses must be set
 * before `run` starts.
 */
#include "loader/load_thread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <utility>

#include "base/clock.h"
#include "base/exception.h"
#include "base/str_format.h"
#include "base/logging/logger.h"
#include "loader/signed_file_list.h"
#include "loader/update_decisions.h"
#include "loader/update_installer.h"
#include "loader/update_signature.h"

namespace Poker::cc
{
namespace
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;

logging::CLogger g_loadThreadLogger("Loader.Update");

// The total sent with each progress value: the ping reports 0, the checks 1 to 5, downloading 6,
// installing 7, and each ending of a run reports 8.
constexpr int kSteps = 8;

// Ends a run on cancellation; carries nothing.
class CancelUpdate
{
};

// A run that did not reach the update service or was not answered in time: the one failure that
// trying again can mend.
class EUnreachable : public zad::base::ELogicError
{
public:
    explicit EUnreachable(const CStringUtf8& text) : ELogicError(text) {}
};

CStringUtf8 u(const std::string& text)
{
    return CStringUtf8(text.c_str(), text.size());
}

std::string loadThreadStdText(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// For local and other plain failures: `run` records them as kNotInstalled, because they are
// neither EUnreachable nor EUpdateRefused.
[[noreturn]] void loadThreadFail(const std::string& text)
{
    throw zad::base::ELogicError(u(text));
}

// For answers that must not be accepted: `run` recognises the type and records kRefused.
[[noreturn]] void loadThreadRefuse(const std::string& text)
{
    throw EUpdateRefused(u(text));
}

// A text of the strings with its one argument.
std::string withArgument(const std::string& templ, const std::string& argument)
{
    const CStringUtf8 text = zad::base::strFormat(u(templ), u(argument));
    return loadThreadStdText(text);
}

void logText(std::uint32_t level, const std::string& text)
{
    // The text is converted only when the logger's threshold lets the message through.
    if (g_loadThreadLogger.level() <= static_cast<std::int32_t>(level))
        g_loadThreadLogger.log(level, u(text).c_str());
}

// A name from the list for a message: control bytes as "\xNN".
std::string printable(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text)
    {
        // Plain char may be signed: without the cast a UTF-8 byte such as 0xC3 would be negative,
        // count as below 0x20 and index kHex out of range. As it is, bytes from 0x80 up pass
        // unchanged and a line feed becomes "\x0A".
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0x0F];
        else
            out += c;
    }
    return out;
}

bool isHttps(const std::string& address)
{
    std::string scheme = address.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "https://";
}

// The whole file when it is at most maxBytes long; false otherwise.
bool readWhole(const std::string& path, std::int64_t maxBytes, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.clear();
    char buffer[65536];
    // The last read usually comes up short and sets the fail state, so gcount decides whether a
    // tail remains: a file of 70000 bytes arrives as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so memory never holds more than one block above the limit. On
        // false, `bytes` may hold part of the file.
        if (static_cast<std::int64_t>(bytes.size()) > maxBytes)
            return false;
    }
    return true;
}

// Looks at the entry itself and does not follow a symbolic link, so a dangling link counts as
// present. An lstat error of whatever kind counts as absent.
bool exists(const std::string& path)
{
    struct stat status = {};
    return ::lstat(path.c_str(), &status) == 0;
}

// A file of 1 MiB gets 1048576 / 16384 = 64 seconds on top of the base, 184000 ms in all. The
// division drops a remainder of less than one second.
std::int64_t fileDeadlineMs(std::uint64_t size)
{
    // Sizes are bounded by the run's ceiling, so this neither overflows nor gives up early.
    return CLoadThread::kFileDeadlineBaseMs +
           static_cast<std::int64_t>(size / CLoadThread::kSlowestBytesPerSecond) * 1000;
}

}  // namespace

// The state of one attempt. `run` makes a new one for each pass of its loop, so a retry inherits
// nothing from the attempt that failed.
struct CLoadThread::Run
{
    // File names with their numbers, by section. The clean-up in `run` also goes by this map, so a
    // name must be in it for its temporary file to be removed there.
    UpdateSectionMap toFetch;
    UpdateSectionMap remoteFiles;
    UpdateSectionMap remoteVersions;
    UpdateSectionMap localFiles;
    UpdateSectionMap localVersions;
    // The signed entries, looked up by section and name; an entry's size sets both the ceiling and
    // the deadline of its download.
    CSignedFileList signedFiles;
    std::string listSha256;
};

CLoadThread::CLoadThread(CNetworkClient& client, CUpdateEngineSettings settings,
                         IUpdateProgressNotifier* notifier)
    : m_client(client), m_settings(std::move(settings)), m_notifier(notifier)
{
    if (m_settings.maxParallelDownloads == 0)
        m_settings.maxParallelDownloads = 1;
}

CLoadThread::~CLoadThread()
{
    // Must happen here and not in member destruction: members die in reverse order, so `m_wake`
    // and `m_wakeLock` would be gone before `m_active` deleted downloads whose callbacks use them.
    takeAllActive();
}

void CLoadThread::setAddresses(const std::string& updateAddress, const std::string& pingAddress)
{
    m_updateAddress = updateAddress;
    if (m_updateAddress.empty() || m_updateAddress.back() != '/')
        m_updateAddress += "/";
    m_pingAddress = pingAddress;
}

void CLoadThread::cancel()
{
    // Set before the wake below: a worker woken first would find no cancellation and sleep for
    // another poll.
    m_cancelRequested = true;
    {
        // Removing a download from `m_active` takes this lock too, so none of these can be deleted
        // while it is being asked to stop.
        std::lock_guard<std::mutex> lock(m_activeLock);
        for (const auto& download : m_active)
        {
            if (!download->finished())
                download->requestCancel();
        }
    }
    wakePoll();
}

// CancelUpdate does not derive from std::exception, so a cancellation can't be mistaken for a
// failure by the general handler in `run`.
void CLoadThread::checkCancel() const
{
    if (m_cancelRequested)
        throw CancelUpdate();
}

// The stored state also steers the client's callbacks: progress is relayed only while downloading
// and an answer is judged only while pinging. A phase must therefore call this before it starts a
// download.
void CLoadThread::step(int state, int value)
{
    m_state = state;
    if (m_notifier)
        m_notifier->onProgress(state, CStringUtf8(), 0, 0, value, kSteps);
}

std::string CLoadThread::localise(const std::string& key) const
{
    return m_settings.localise ? m_settings.localise(key) : key;
}

// The section is compared without regard to case, and whatever is not "content" belongs to the
// application folder.
std::string CLoadThread::folderOf(const std::string& section) const
{
    std::string lower = section;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return loadThreadStdText(lower == "content" ? m_settings.folders.content : m_settings.folders.application);
}

// Mirrors `folderOf` on the server: content files lie under "content/", those of the other
// sections directly under the update address.
std::string CLoadThread::addressOf(const std::string& section) const
{
    std::string lower = section;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return m_updateAddress + (lower == "content" ? "content/" : "");
}

// With a content folder "/g/content/", the target "/g/content/a/b.png.tmp" reads "a/b.png". The
// content folder is tried first, so if it lies inside the application folder the longer prefix is
// the one removed.
std::string CLoadThread::displayName(const std::string& targetFile) const
{
    std::string name = targetFile.substr(0, targetFile.find(".tmp"));
    for (const CStringUtf8* folder : {&m_settings.folders.content, &m_settings.folders.application})
    {
        const std::string prefix = loadThreadStdText(*folder);
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            return name.substr(prefix.size());
    }
    return name;
}

std::string CLoadThread::requestName(const CFileDownload& download) const
{
    std::string name;
    if (!download.target().file.empty())
    {
        name = displayName(download.target().file);
    }
    else
    {
        name = download.target().address;
        if (!m_updateAddress.empty() && name.compare(0, m_updateAddress.size(), m_updateAddress) == 0)
            name.erase(0, m_updateAddress.size());
        name = name.substr(0, name.find('?'));
    }
    // A name of the list may be as long as the file system allows: the window shows its start.
    constexpr std::size_t kShownBytes = 120;
    if (name.size() > kShownBytes)
    {
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so that no character is split: if a
        // two-byte character occupies bytes 119 and 120, the cut moves to 119.
        std::size_t cut = kShownBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name = name.substr(0, cut) + "...";
    }
    // Escaped after the cut, so an escape is never halved, though the result may exceed the shown
    // length.
    return printable(name);
}

std::string CLoadThread::withoutFolders(std::string text) const
{
    for (const CStringUtf8* folder :
         {&m_settings.folders.content, &m_settings.folders.application, &m_settings.folders.appData})
    {
        const std::string prefix = loadThreadStdText(*folder);
        // An empty prefix is found at every position and erasing it removes nothing, so the loop
        // below would never end.
        if (prefix.empty())
            continue;
        // The search resumes at the same position because the text behind the erased folder has
        // moved up to it.
        for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
            text.erase(at, prefix.size());
    }
    return text;
}

// The type thrown decides what `run` records. Time-outs, transport errors and the statuses 408,
// 429 and 500 upwards count as unreachable, an oversized answer or another status such as 404 as
// refused, and an unwritable target as not installed.
[[noreturn]] void CLoadThread::failDownload(const CFileDownload& download, const std::string& address) const
{
    using Failure = CNetworkRequest::Failure;
    std::string detail = download.errorText();
    // An empty address would be found at position 0, so it is treated as not found.
    const std::size_t at = address.empty() ? std::string::npos : detail.find(address);
    if (at != std::string::npos)
        detail.erase(at, address.size());
    const std::string name = requestName(download);
    const int status = download.httpStatus();
    switch (download.failure())
    {
        case Failure::kTimedOut:
            throw EUnreachable(u(localise("dlg.loader-main.error.timed-out")));
        case Failure::kTooLarge:
            loadThreadRefuse(withArgument(localise("dlg.loader-main.error.answer-too-large"), name));
        case Failure::kUnwritable:
            loadThreadFail(withArgument(localise("dlg.loader-main.error.cannot-write"), name));
        case Failure::kStatus:
            // A busy or failing server may answer the next time; any other status will not change.
            if (status >= 500 || status == 408 || status == 429)
                throw EUnreachable(u(withArgument(localise("dlg.loader-main.error.busy"), std::to_string(status))));
            loadThreadRefuse(loadThreadStdText(
                zad::base::strFormat(u(localise("dlg.loader-main.error.refused")), u(name), status)));
        case Failure::kTransport:
            throw EUnreachable(u(withArgument(localise("dlg.loader-main.error.unreachable"),
                                              printable(withoutFolders(detail)))));
        // The transfer itself succeeded, but `onDownloadFinished` left an error text. That text is
        // a localisation key, which is why it is looked up below.
        case Failure::kNone:
            break;
    }
    // An answer the engine itself refused (the ping's).
    loadThreadFail(localise(detail));
}

void CLoadThread::sleepPoll()
{
    std::unique_lock<std::mutex> lock(m_wakeLock);
    // The predicate keeps a wake that came before the wait from being lost, and sends a spurious
    // wake-up back to sleep.
    m_wake.wait_for(lock, std::chrono::milliseconds(m_settings.pollMs), [this] { return m_woken; });
    // Several wakes before this point merge into one, so after a poll the caller must look at all
    // its downloads, not just one.
    m_woken = false;
}

void CLoadThread::wakePoll()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_woken = true;
    }
    m_wake.notify_all();
}

// Takes ownership of the pointer. The caller may go on using it only until the download is removed
// from `m_active`.
void CLoadThread::addActive(CFileDownload* download)
{
    std::lock_guard<std::mutex> lock(m_activeLock);
    m_active.emplace_back(download);
}

void CLoadThread::removeActive(CFileDownload* download)
{
    std::unique_ptr<CFileDownload> removed;
    {
        std::lock_guard<std::mutex> lock(m_activeLock);
        const auto found = std::find_if(m_active.begin(), m_active.end(),
                                        [&](const auto& item) { return item.get() == download; });
        if (found == m_active.end())
            return;
        removed = std::move(*found);
        m_active.erase(found);
    }
    // Deleted outside the lock: cancelling waits for the client's thread, which may be relaying
    // progress under it.
}

// The deletion is complete on return, so the returned vector is empty. Callbacks that arrive
// meanwhile no longer find their download in `m_active`.
std::vector<std::unique_ptr<CFileDownload>> CLoadThread::takeAllActive()
{
    std::vector<std::unique_ptr<CFileDownload>> taken;
    {
        std::lock_guard<std::mutex> lock(m_activeLock);
        taken.swap(m_active);
    }
    // Deleted here, outside the lock, which cancels what still runs.
    taken.clear();
    return taken;
}

std::unique_ptr<CFileDownload> CLoadThread::fetchOne(CFileDownload::Target target, bool stripPing)
{
    auto* download = new CFileDownload(m_client, std::move(target), this);
    // Registered before it starts, so that `cancel` can reach it from the first moment.
    addActive(download);
    try
    {
        // Catches a cancel that came before the registration: `cancel` could not see this download
        // then, but it had set the flag.
        checkCancel();
        download->start();
        while (!download->finished())
        {
            sleepPoll();
            checkCancel();
        }
    }
    catch (...)
    {
        // Deleting the download also cancels it if it is still running.
        removeActive(download);
        throw;
    }
    // On success the ownership moves to the caller, who may still need the body, as `checkVersion`
    // does for the signature. The entry is sure to be found, since `cancel` only asks downloads to
    // stop and does not remove them.
    std::unique_ptr<CFileDownload> owned;
    {
        std::lock_guard<std::mutex> lock(m_activeLock);
        const auto found = std::find_if(m_active.begin(), m_active.end(),
                                        [&](const auto& item) { return item.get() == download; });
        owned = std::move(*found);
        m_active.erase(found);
    }
    // A non-empty error text is the sign of failure. The flag selects which address is cut out of
    // the message.
    if (!owned->errorText().empty())
        failDownload(*owned, stripPing ? m_pingAddress : m_updateAddress);
    return owned;
}

void CLoadThread::onDownloadProgress(CFileDownload* download, const std::string& targetFile,
                                     std::int64_t received, std::int64_t total)
{
    // Keeps the progress of the ping, the list and its signature from the window.
    if (m_state != kStateDownloading || m_notifier == nullptr)
        return;
    int position = -1;
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(m_activeLock);
        for (std::size_t i = 0; i < m_active.size(); ++i)
        {
            if (m_active[i].get() == download)
                position = static_cast<int>(i);
        }
        count = static_cast<int>(m_active.size());
    }
    // The download has already been taken out of the list, so its late progress is dropped.
    if (position < 0)
        return;
    // The window takes int values: a negative size becomes 0 and one of 3 GiB becomes 2147483647.
    const auto clamp = [](std::int64_t value)
    { return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(value, 0), 0x7FFFFFFF)); };
    // Called after the lock is released, so a slow window does not hold up the worker or `cancel`
    // on `m_activeLock`.
    m_notifier->onProgress(kStateDownloading, u(displayName(targetFile)), position, count, clamp(received),
                           clamp(total));
}

void CLoadThread::onDownloadFinished(CFileDownload* download)
{
    // The ping's answer is judged where it arrives.
    if (m_state == kStatePinging && download->errorText().empty() &&
        !update::isAcceptedPingAnswer(download->body()))
        download->setErrorText("error-message.operation-failed");
    // The download marks itself finished right after this; a worker that wakes first and finds
    // it unfinished looks again after its poll.
    wakePoll();
}

int CLoadThread::run()
{
    m_running = true;
    for (;;)
    {
        Run current;
        bool retryable = true;
        int result = kStateDone;
        std::string text;
        CUpdateInstaller installer(m_settings.folders);
        try
        {
            checkCancel();
            ping();
            checkVersion(current);
            checkCancel();
            downloadFiles(current);
            checkCancel();
            installFiles(current);
            // Keeps the last phase's state and only fills the progress to its end, as the other
            // endings below do.
            step(m_state, kSteps);
        }
        catch (const CancelUpdate&)
        {
            // `toFetch` is still empty if the cancel came before the files were chosen, so the
            // fetched list is deleted by its own name as well. Active downloads need no care here:
            // the phases remove theirs before the exception gets this far.
            installer.removeTemporaries(current.toFetch);
            ::unlink((loadThreadStdText(m_settings.folders.content) + "Loader.ini.tmp").c_str());
            result = kStateCanceled;
            step(m_state, kSteps);
        }
        catch (const zad::base::EIncorrectVersionError& error)
        {
            // A major version that must be installed another way is reported as a cancellation
            // with a text. Another attempt would meet the same list, so no retry is offered.
            result = kStateCanceled;
            text = error.what();
            retryable = false;
            step(m_state, kSteps);
        }
        catch (const std::exception& error)
        {
            // Comes before the temporaries are removed, so that no running download is still
            // writing to them.
            takeAllActive();
            installer.removeTemporaries(current.toFetch);
            ::unlink((loadThreadStdText(m_settings.folders.content) + "Loader.ini.tmp").c_str());
            result = kStateFailed;
            // Stored before `onFinished`, so the window can read the reason as soon as it is told
            // of the failure.
            m_lastFailure = dynamic_cast<const EUnreachable*>(&error) != nullptr ? UpdateFailure::kUnreachable
                            : dynamic_cast<const EUpdateRefused*>(&error) != nullptr
                                ? UpdateFailure::kRefused
                                : UpdateFailure::kNotInstalled;
            text = withoutFolders(error.what());
            logText(logging::kLevelError, "Update failed: " + text);
            step(m_state, kSteps);
        }
        // Without a window nobody can be asked, so there is a single attempt.
        if (m_notifier == nullptr)
            break;
        m_notifier->onFinished(result, u(text));
        // The question is put only after a failure; success and cancellation end the loop without
        // asking.
        if (!retryable || result != kStateFailed || !m_notifier->askRetry())
            break;
    }
    m_running = false;
    // The value does not tell how the update went; the outcome reaches the window through
    // `onFinished`.
    return 0;
}

void CLoadThread::ping()
{
    if (m_pingAddress.empty())
        return;
    checkCancel();
    step(kStatePinging, 0);
    // The answer is kept in memory and judged in `onDownloadFinished`. Only a failure matters
    // here, so the returned download is dropped at once.
    fetchOne(CFileDownload::Target{m_pingAddress, std::string(), kMaxPingBytes, kSmallDeadlineMs}, true);
    // The window thus gets an `onFinished` in the middle of a run too, not just at its end.
    if (m_notifier)
        m_notifier->onFinished(1, CStringUtf8());
}

void CLoadThread::checkVersion(Run& run)
{
    checkCancel();
    step(kStateChecking, 1);
    const std::string content = loadThreadStdText(m_settings.folders.content);
    // The result is not checked: an installation without a readable list goes on to the download
    // of the new one.
    CUpdateFileList::readUpdateFileList(u(content + "Loader.ini"), run.localFiles, run.localVersions);
    step(kStateChecking, 2);
    checkCancel();

    // Code comes from here: the list and every file travel over verified TLS only.
    if (!isHttps(m_updateAddress))
        loadThreadRefuse(localise("dlg.loader-main.error.https-only"));
    const std::string listPath = content + "Loader.ini.tmp";
    // A target left from before would pass for an answer without a body.
    ::unlink(listPath.c_str());
    // The time makes the address differ from one run to the next, so a cache on the way does not
    // answer with an old list. The list and its signature share the same query.
    const std::string query = "?version=" + std::to_string(zad::base::clock::utcNowSeconds());
    const std::string listAddress = m_updateAddress + "content/Loader.ini";
    fetchOne(CFileDownload::Target{listAddress + query, listPath, kMaxListBytes, kSmallDeadlineMs}, false);
    checkCancel();
    const std::unique_ptr<CFileDownload> signature =
        fetchOne(CFileDownload::Target{listAddress + ".sig" + query, std::string(), kMaxSignatureBytes,
                                       kSmallDeadlineMs},
                 false);
    checkCancel();
    step(kStateChecking, 3);

    // The signature covers the exact bytes; only then is the list read.
    std::string listBytes;
    const QByteArray signatureBytes = signature->body();
    if (!readWhole(listPath, kMaxListBytes, listBytes) ||
        !CUpdateSignature::verify(
            m_settings.publicKey, listBytes,
            std::string(signatureBytes.constData(), static_cast<std::size_t>(signatureBytes.size()))))
        loadThreadRefuse(localise("dlg.loader-main.error.signature"));
    run.listSha256 = CUpdateSignature::sha256(listBytes);

    run.remoteFiles.clear();
    const std::string incorrect = localise("common-string.incorrect-update-server-response");
    std::string signedError;
    // The list is read twice: once for the file and version numbers by section, once for the
    // signed entries. Both readings must succeed, and the second one's complaint is added in
    // parentheses.
    if (!CUpdateFileList::readUpdateFileList(u(listPath), run.remoteFiles, run.remoteVersions) ||
        !run.signedFiles.read(listBytes, CUpdateFileList::kMaxEntries, signedError))
        loadThreadRefuse(incorrect + (signedError.empty() ? std::string() : " (" + signedError + ")"));
    const auto contentSection = run.remoteFiles.find(CStringUtf8("Content"));
    if (contentSection == run.remoteFiles.end() || contentSection->second.empty())
        loadThreadRefuse(incorrect);
    CStringUtf8 badName;
    // Works on the map in place and names the first offender in `badName`. A bad name is fatal in
    // the signed list but merely voids the installed one below.
    if (!update::normaliseNames(run.remoteFiles, badName))
        loadThreadRefuse(withArgument(localise("dlg.loader-main.error.name-outside"),
                                      printable(loadThreadStdText(badName))));
    // An installed list we cannot trust decides nothing: every file is fetched and checked again.
    if (!update::normaliseNames(run.localFiles, badName))
    {
        logText(logging::kLevelWarn, "The installed Loader.ini names a file outside its folder, ignored");
        run.localFiles.clear();
    }

    step(kStateChecking, 4);
    checkCancel();
    for (const char* section : {"Version", update::kPlatformVersionSection})
    {
        if (!update::passesMajorVersion(run.remoteVersions, run.localVersions, CStringUtf8(section)))
        {
            std::string question = localise("common-string.ask-install-new-version");
            // A translation without the placeholder is used as it stands.
            const std::size_t at = question.find("%1");
            if (at != std::string::npos)
                question.replace(at, 2, m_settings.productName);
            throw zad::base::EIncorrectVersionError(u(question));
        }
        checkCancel();
    }
    // The signature alone can't rule this out: a list signed long ago still verifies.
    if (update::isOlderList(run.remoteVersions, run.localVersions))
        loadThreadRefuse(localise("dlg.loader-main.error.older-list"));

    run.toFetch =
        update::computeFilesToFetch(run.remoteFiles, run.localFiles,
                                    [this](const CStringUtf8& section, const CStringUtf8& name)
                                    { return exists(folderOf(loadThreadStdText(section)) + loadThreadStdText(update::presenceName(name))); });
    // Every file to fetch is signed, and together they stay under the ceiling, before any download.
    std::uint64_t total = 0;
    for (const auto& [section, names] : run.toFetch)
    {
        for (const auto& entry : names)
        {
            // The list has no entry for itself. It is already on disk, and the signature over its
            // bytes covers it.
            if (section == "Content" && entry.first == "Loader.ini")
                continue;
            const CSignedFileList::Entry* signedEntry = run.signedFiles.find(loadThreadStdText(section), loadThreadStdText(entry.first));
            if (signedEntry == nullptr)
                loadThreadRefuse(withArgument(localise("dlg.loader-main.error.unsigned"),
                                              printable(loadThreadStdText(entry.first))));
            // Subtracts from the ceiling instead of adding to the total, which could overflow.
            // With a ceiling of 100 and a total of 70, a file of 30 passes and one of 31 is
            // refused; the min keeps the difference from wrapping below 0.
            if (signedEntry->size > m_settings.maxTotalBytes - std::min(total, m_settings.maxTotalBytes))
                loadThreadRefuse(withArgument(localise("dlg.loader-main.error.too-large"),
                                              std::to_string(m_settings.maxTotalBytes)));
            total += signedEntry->size;
        }
    }
    checkCancel();
    step(kStateChecking, 5);
}

void CLoadThread::downloadFiles(Run& run)
{
    step(kStateDownloading, 6);
    struct Item
    {
        std::string section;
        std::string name;
        std::int32_t number;
    };
    std::vector<Item> items;
    for (const auto& [section, names] : run.toFetch)
    {
        std::vector<std::pair<std::string, std::int32_t>> sorted;
        for (const auto& entry : names) sorted.emplace_back(loadThreadStdText(entry.first), entry.second);
        // Sorted by name within each section, so the order of downloads does not depend on the
        // order of the map.
        std::sort(sorted.begin(), sorted.end());
        for (const auto& [name, number] : sorted) items.push_back(Item{loadThreadStdText(section), name, number});
    }
    const int count = static_cast<int>(items.size());
    bool counted = false;
    try
    {
        for (int i = 0; i < count; ++i)
        {
            checkCancel();
            const Item& item = items[static_cast<std::size_t>(i)];
            const std::string folder = folderOf(item.section);
            CUpdateInstaller::makeFolders(folder, item.name);
            const std::string target = folder + item.name + ".tmp";
            // The list is already fetched and is not queued again, but its turn still passes
            // through the waiting loop below, which must drain the downloads if it is the last
            // item.
            const bool isList = item.section == "Content" && item.name == "Loader.ini";
            if (!isList)
            {
                // Can't be null: `checkVersion` has refused the run if a file to fetch had no
                // signed entry.
                const CSignedFileList::Entry* entry = run.signedFiles.find(item.section, item.name);
                // A download never joins an older file of its name.
                ::unlink(target.c_str());
                if (!counted && m_notifier)
                    m_notifier->onFileCount(count);
                counted = true;
                // The signed size is the download's ceiling, so a server can't send more than the
                // list promises.
                CFileDownload::Target request{
                    addressOf(item.section) + item.name + "?version=" + std::to_string(item.number), target,
                    static_cast<std::int64_t>(entry->size), fileDeadlineMs(entry->size)};
                if (entry->size == 0)
                {
                    // Nothing to fetch: the client takes a ceiling of 0 as its own.
                    const int fd =
                        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
                    if (fd < 0)
                        loadThreadFail(withArgument(localise("dlg.loader-main.error.cannot-write"), printable(item.name)));
                    ::close(fd);
                }
                else
                {
                    // Only queued here; the loop below starts it. With 5 slots and 12 files
                    // nothing runs until the fifth is queued, and after that each pass waits until
                    // at least one slot is free.
                    addActive(new CFileDownload(m_client, request, this));
                }
            }
            bool full = false;
            {
                std::lock_guard<std::mutex> lock(m_activeLock);
                full = m_active.size() >= m_settings.maxParallelDownloads;
            }
            // After the last item the loop goes on until no download is active, not just until one
            // slot is free.
            const bool last = i == count - 1;
            for (;;)
            {
                // A copy of the pointers, so the lock is not held while downloads start or the
                // worker sleeps. They stay valid because only this worker removes entries during
                // the phase.
                std::vector<CFileDownload*> active;
                {
                    std::lock_guard<std::mutex> lock(m_activeLock);
                    for (const auto& download : m_active) active.push_back(download.get());
                }
                if (!(full || last) || active.empty())
                    break;
                for (auto it = active.rbegin(); it != active.rend(); ++it)
                {
                    if (!(*it)->started())
                        (*it)->start();
                }
                sleepPoll();
                checkCancel();
                for (auto it = active.rbegin(); it != active.rend(); ++it)
                {
                    CFileDownload* download = *it;
                    if (!download->finished())
                        continue;
                    // Lets the outer loop queue the next file once this pass has dealt with the
                    // other finished downloads.
                    full = false;
                    if (!download->errorText().empty())
                        failDownload(*download, m_updateAddress);
                    // Copied first, because `removeActive` deletes the download.
                    const std::string name = displayName(download->target().file);
                    std::size_t remaining = 0;
                    removeActive(download);
                    {
                        std::lock_guard<std::mutex> lock(m_activeLock);
                        remaining = m_active.size();
                    }
                    // The files done are those taken up so far less those still active: at i = 6
                    // with 4 remaining, 7 - 4 = 3.
                    if (m_notifier)
                        m_notifier->onFileDone(u(name), i + 1 - static_cast<int>(remaining), count);
                }
            }
        }
    }
    catch (...)
    {
        // One failure or a cancel stops the other downloads as well. `run` then removes the
        // temporary files.
        takeAllActive();
        throw;
    }
}

void CLoadThread::installFiles(Run& run)
{
    // What earlier runs left pending counts only where it is exactly what the signed list names.
    UpdateSectionMap pending;
    UpdateSectionMap scratch;
    const CStringUtf8 listPath = m_settings.folders.appData + CUpdateFileList::kFileName;
    CUpdateFileList::readUpdateFileList(listPath, pending, scratch);
    CStringUtf8 badName;
    // One bad name voids the whole pending list, and only this run's own files are installed.
    if (update::normaliseNames(pending, badName))
    {
        for (const auto& [section, names] : pending)
        {
            const auto remote = run.remoteFiles.find(section);
            for (const auto& [name, number] : names)
            {
                if (remote == run.remoteFiles.end())
                    continue;
                const auto listed = remote->second.find(name);
                // The number, the signed entry and the temporary file must all be there: a file
                // left pending as 7 is ignored when the list now says 8. An entry already in
                // `toFetch` is kept by the emplace.
                if (listed != remote->second.end() && listed->second == number &&
                    run.signedFiles.find(loadThreadStdText(section), loadThreadStdText(name)) != nullptr &&
                    exists(folderOf(loadThreadStdText(section)) + loadThreadStdText(name) + ".tmp"))
                    run.toFetch[section].emplace(name, number);
            }
        }
    }
    step(kStateInstalling, 7);
    // The last point at which a cancel takes effect; once the installation returns, the run counts
    // as done.
    checkCancel();
    CUpdateInstaller installer(m_settings.folders);
    // The list goes in with the files it describes, so the next run compares against what was
    // really installed.
    run.toFetch[CStringUtf8("Content")].emplace(CStringUtf8("Loader.ini"), 1);
    installer.install(run.toFetch, run.signedFiles, run.listSha256,
                      installer.staleContent(run.localFiles, run.remoteFiles));
    // There is often no pending list, so ENOENT is no cause for a warning. Other errors are only
    // logged, since the files are already in place.
    if (::unlink(listPath.c_str()) != 0 && errno != ENOENT)
        logText(logging::kLevelWarn, "Cannot delete " + loadThreadStdText(listPath));
    // The temporaries have been used up, so a later clean-up in `run` has nothing to remove.
    run.toFetch.clear();
}

}  // namespace Poker::cc

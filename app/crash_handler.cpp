/*
 * Writes a text record when the process takes a fatal signal and can start the client again with
 * that record's name. install comes first: it fills fixed global buffers, loads the unwinder and
 * only then registers the handler, which must get by without allocating or taking locks. The
 * launch token and the local time offset are refreshed in normal context for the same reason. On a
 * fault one thread claims the handling, writes the record and, if restart is on, clones a child
 * that waits for the process to end and then becomes the client. The handler never returns to the
 * faulting code.
 */
#include "app/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <QObject>
#include <QTimer>

#include "app/launch_token.h"
#include "app/version_texts.h"

extern char** environ;

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kTokenCapacity = 1024;
constexpr std::size_t kAltStackSize = 256 * 1024;
constexpr int kBacktraceFrames = 128;
constexpr std::size_t kMaxMapBytes = 1024 * 1024;
constexpr const char kDumpArgument[] = "-dump=";
constexpr const char kTokenArgument[] = "-s=";
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Prepared before any fault; the handler only reads them (the token buffers are swapped).
char g_folder[kPathCapacity];
char g_program[kPathCapacity];
char g_version[64];
// Room for the prefix and a full g_lastName, so the argument built during a crash cannot be cut.
char g_dumpArgument[sizeof kDumpArgument + kPathCapacity];
char g_lastName[kPathCapacity];
// Two buffers, so that a new token is written to the one not in use while a fault can still read
// the other.
char g_tokens[2][sizeof kTokenArgument + kTokenCapacity];
std::atomic<int> g_tokenIndex{0};
std::atomic<long> g_utcOffsetSeconds{0};
std::atomic<bool> g_restart{false};
std::atomic<bool> g_installed{false};
// Kernel id of the thread handling a fault; 0 means none. It is never reset, because the process
// ends after the first fault.
std::atomic<long> g_owner{0};
long g_maxFd = 1024;
void* g_altStack = nullptr;

// Text building into a fixed buffer without allocation, for the signal handler.
class FixedText
{
public:
    FixedText(char* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity)
    {
        if (capacity > 0)
            buffer[0] = '\0';
    }

    FixedText& text(const char* value)
    {
        while (*value != '\0')
            put(*value++);
        return *this;
    }
    // Digits come out lowest first and are then emitted backwards, after any zero padding: 7 with
    // width 2 gives "07", and 255 in base 16 gives "ff". The do loop makes zero print as "0".
    FixedText& number(unsigned long long value, int width = 0, int base = 10)
    {
        char digits[32];
        int count = 0;
        do
        {
            const unsigned digit = static_cast<unsigned>(value % static_cast<unsigned>(base));
            digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
            value /= static_cast<unsigned>(base);
        } while (value != 0 && count < 32);
        for (int i = count; i < width; ++i)
            put('0');
        while (count > 0)
            put(digits[--count]);
        return *this;
    }
    FixedText& signedNumber(long long value)
    {
        if (value < 0)
        {
            put('-');
            // Negating the smallest long long would overflow, so one is added before the negation
            // and again after it as unsigned: -5 becomes 4, then 5.
            return number(static_cast<unsigned long long>(-(value + 1)) + 1);
        }
        return number(static_cast<unsigned long long>(value));
    }

    bool fits() const noexcept { return !m_overflow; }
    std::size_t size() const noexcept { return m_size; }

private:
    void put(char c)
    {
        // One byte is kept for the terminating zero.
        if (m_size + 1 >= m_capacity)
        {
            m_overflow = true;
            return;
        }
        m_buffer[m_size++] = c;
        m_buffer[m_size] = '\0';
    }

    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_size = 0;
    bool m_overflow = false;
};

void copyText(char* target, std::size_t capacity, const char* source)
{
    // Longer text is cut to capacity - 1 bytes without any signal to the caller.
    FixedText(target, capacity).text(source);
}

long currentThreadId() noexcept
{
    return static_cast<long>(::syscall(SYS_gettid));
}

// The calendar date of a day count since 1970-01-01 (proleptic Gregorian).
void civilFromDays(long long days, int& year, int& month, int& day) noexcept
{
    // Counts days from a 1 March, which puts the leap day at the end of the counted year. Day 0
    // becomes 719468: era 4, day of era 135080, year of era 369, day of year 306, month index 10.
    // That gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void crashHandlerWriteAll(int fd, const char* bytes, std::size_t count) noexcept
{
    while (count > 0)
    {
        // write may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated; any other failure gives up and leaves the record short.
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void writeText(int fd, const char* text) noexcept
{
    crashHandlerWriteAll(fd, text, std::strlen(text));
}

const char* signalName(int signal) noexcept
{
    switch (signal)
    {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        default: return "signal";
    }
}

void copyMemoryMap(int fd) noexcept
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char block[4096];
    std::size_t total = 0;
    // The limit is tested before each read, so the copy may pass it by less than one 4096-byte
    // block.
    while (total < kMaxMapBytes)
    {
        const ssize_t count = ::read(maps, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        crashHandlerWriteAll(fd, block, static_cast<std::size_t>(count));
        total += static_cast<std::size_t>(count);
    }
    ::close(maps);
}

// Writes the record and remembers its name; a record that cannot be made leaves the name empty.
void writeCrashRecord(int signal, const siginfo_t* info) noexcept
{
    char path[kPathCapacity];
    if (!CCrashHandler::makeCrashDumpPath(path, sizeof path))
        return;
    // Records hold the process's addresses and may hold session data: for the user alone.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    char line[512];
    FixedText head(line, sizeof line);
    head.text("Vantor Poker crash record\nversion: ").text(g_version).text("\nsignal: ").number(
        static_cast<unsigned>(signal));
    head.text(" ").text(signalName(signal)).text("\ncode: ").signedNumber(info != nullptr ? info->si_code : 0);
    head.text("\naddress: 0x").number(info != nullptr ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0, 0, 16);
    head.text("\nprocess: ").number(static_cast<unsigned long long>(::getpid()));
    head.text("\nthread: ").number(static_cast<unsigned long long>(currentThreadId())).text("\n");
    crashHandlerWriteAll(fd, line, head.size());
    writeText(fd, "backtrace:\n");
    void* frames[kBacktraceFrames];
    const int count = ::backtrace(frames, kBacktraceFrames);
    // This variant writes straight to the descriptor; backtrace_symbols would allocate, which may
    // deadlock if the fault hit inside the allocator.
    if (count > 0)
        ::backtrace_symbols_fd(frames, count, fd);
    writeText(fd, "memory map:\n");
    copyMemoryMap(fd);
    ::close(fd);
    // Only the part after the last slash is kept, since the restarted client accepts a bare name.
    // It is stored last, so g_lastName names a record whose writing has run to its end.
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p)
    {
        if (*p == '/')
            name = p + 1;
    }
    copyText(g_lastName, sizeof g_lastName, name);
}

void sleepMillis(long millis) noexcept
{
    // nanosleep stores the time left back into pause, so an interrupted sleep continues with the
    // remainder instead of starting over. 10 ms becomes 0 s and 10000000 ns.
    timespec pause{millis / 1000, (millis % 1000) * 1000000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR)
    {
    }
}

void closeInheritedFiles() noexcept
{
#ifdef SYS_close_range
    // Closes everything from descriptor 3 up in one call and keeps the standard streams. If the
    // kernel refuses the call, the loop below closes them one by one.
    if (::syscall(SYS_close_range, 3U, ~0U, 0U) == 0)
        return;
#endif
    for (long fd = 3; fd < g_maxFd; ++fd)
        ::close(static_cast<int>(fd));
}

// Starts the client again with "-dump=<record name>" and "-s=<token>". The child leaves the
// crashed process's session, waits until the crashed process is gone (its single-instance lock
// goes with it) and replaces itself by the client. A plain clone: fork would run handlers that
// take locks the faulting thread may hold.
void restartClient() noexcept
{
    // install empties the program path when it does not fit; then there is nothing to start.
    if (g_program[0] == '\0')
        return;
    FixedText(g_dumpArgument, sizeof g_dumpArgument).text(kDumpArgument).text(g_lastName);
    char* arguments[] = {g_program, g_dumpArgument, g_tokens[g_tokenIndex.load()], nullptr};
    const pid_t parent = ::getpid();
    // Only SIGCHLD is passed, so the child gets its own copy of the memory and goes on from here
    // on a copy of this stack; the prepared arguments stay valid in it.
    const long child = ::syscall(SYS_clone, static_cast<unsigned long>(SIGCHLD), 0UL, 0UL, 0UL, 0UL);
    // The parent gets the child's id, or -1 on failure, and goes back to onFault to exit. Only the
    // child sees 0.
    if (child != 0)
        return;
    // The signal being handled is blocked during the handler, and the mask survives execve.
    // Without this reset the new client would start with that signal blocked.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::setsid();
    // When the crashed process ends, the child gets another parent and getppid changes. The wait
    // is limited to 1000 * 10 ms, about 10 seconds, after which the start goes ahead anyway.
    for (int i = 0; i < 1000 && ::getppid() == parent; ++i)
        sleepMillis(10);
    // The child holds copies of the crashed process's descriptors; closing them keeps the new
    // client from inheriting its files and sockets.
    closeInheritedFiles();
    ::execve(g_program, arguments, environ);
    ::_exit(127);
}

void onFault(int signal, siginfo_t* info, void* /*context*/)
{
    const long self = currentThreadId();
    long expected = 0;
    // The exchange succeeds only for the first faulting thread. On failure it loads the owner's id
    // into expected, which tells a nested fault (same id) from one in another thread.
    if (!g_owner.compare_exchange_strong(expected, self))
    {
        // A fault inside our own handling ends the process at once; another thread's fault waits
        // for the thread that is writing the record.
        if (expected != self)
            sleepMillis(10000);
        ::_exit(2);
    }
    writeCrashRecord(signal, info);
    if (g_restart.load())
        restartClient();
    ::_exit(2);
}

void readUtcOffset() noexcept
{
    // localtime_r may take locks, so the handler cannot call it and uses this stored offset. If
    // the conversion fails, the earlier offset stays.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr)
        g_utcOffsetSeconds.store(local.tm_gmtoff);
}

}  // namespace

void CCrashHandler::install(const CStringUtf8& crashFolder, const CStringUtf8& applicationDir)
{
    copyText(g_folder, sizeof g_folder, crashFolder.c_str());
    FixedText program(g_program, sizeof g_program);
    // The two parts are joined as they are, with no separator added between them. A path that does
    // not fit is emptied, so a cut name is never executed.
    program.text(applicationDir.c_str()).text(kClientProgramName);
    if (!program.fits())
        g_program[0] = '\0';
    // isCrashDumpName allows only letters, digits and "-" between prefix and suffix, so a version
    // such as 1.2.3 goes into the name as 1-2-3.
    copyText(g_version, sizeof g_version, getVersionText().replace('.', '-').c_str());
    g_lastName[0] = '\0';
    const long openMax = ::sysconf(_SC_OPEN_MAX);
    // An unknown or very large limit becomes 65536, which bounds the fallback closing loop; a
    // limit of 1024 is used as it is.
    g_maxFd = openMax > 0 && openMax < 65536 ? openMax : 65536;
    refreshLaunchToken();
    // The first call loads the unwinder, which a signal handler must not have to do.
    void* frames[4];
    ::backtrace(frames, 4);

    // After a stack overflow the handler needs a stack of its own. The mapping is made once and
    // reused if install runs again; sigaltstack sets it for the calling thread.
    if (g_altStack == nullptr)
    {
        void* stack = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (stack != MAP_FAILED)
            g_altStack = stack;
    }
    if (g_altStack != nullptr)
    {
        stack_t alternate{};
        alternate.ss_sp = g_altStack;
        alternate.ss_size = kAltStackSize;
        ::sigaltstack(&alternate, nullptr);
    }
    // Registered only after the buffers are filled, so that a fault from here on finds them ready.
    struct sigaction action{};
    action.sa_sigaction = onFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    g_installed.store(true);
}

bool CCrashHandler::isInstalled() noexcept
{
    return g_installed.load();
}

void CCrashHandler::setRestartOnCrash(bool restart) noexcept
{
    g_restart.store(restart);
}

bool CCrashHandler::restartOnCrash() noexcept
{
    return g_restart.load();
}

void CCrashHandler::refreshLaunchToken() noexcept
{
    readUtcOffset();
    // The spare buffer is filled completely before the index is switched, so a fault in between
    // still gets the old, whole token. Two calls at the same time would pick the same spare
    // buffer.
    const int next = 1 - g_tokenIndex.load();
    FixedText argument(g_tokens[next], sizeof g_tokens[next]);
    argument.text(kTokenArgument);
    try
    {
        argument.text(createLaunchToken().c_str());
    }
    catch (...)
    {
        // Without a token the restarted client goes through the loader.
    }
    // A token that is too long is replaced by the bare "-s=" and not passed on cut.
    if (!argument.fits())
        FixedText(g_tokens[next], sizeof g_tokens[next]).text(kTokenArgument);
    g_tokenIndex.store(next);
}

std::unique_ptr<QTimer> CCrashHandler::startTokenRefreshTimer()
{
    // The caller owns the timer, and destroying it ends the refresh. It fires only while its
    // thread runs an event loop.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(kTokenRefreshSeconds * 1000);
    QObject::connect(timer.get(), &QTimer::timeout, [] { refreshLaunchToken(); });
    timer->start();
    return timer;
}

bool CCrashHandler::makeCrashDumpPath(char* buffer, std::size_t capacity) noexcept
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + g_utcOffsetSeconds.load();
    long long days = local / 86400;
    long long seconds = local % 86400;
    // Division truncates toward zero, so a time before 1970 leaves a negative rest: -1 gives day 0
    // and second -1, corrected here to day -1 and second 86399.
    if (seconds < 0)
    {
        seconds += 86400;
        --days;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, year, month, day);
    FixedText path(buffer, capacity);
    path.text(g_folder).text(kRecordPrefix).text(g_version).text("-");
    path.number(static_cast<unsigned>(year), 4).number(static_cast<unsigned>(month), 2).number(
        static_cast<unsigned>(day), 2);
    // Second 25629 of the day is written as "070709". The process and thread ids that follow keep
    // records made in the same second apart.
    path.text("-").number(static_cast<unsigned long long>(seconds / 3600), 2);
    path.number(static_cast<unsigned long long>(seconds / 60 % 60), 2).number(static_cast<unsigned long long>(seconds % 60), 2);
    path.text("-").number(static_cast<unsigned long long>(::getpid())).text("-");
    path.number(static_cast<unsigned long long>(currentThreadId())).text(kRecordSuffix);
    return path.fits();
}

const char* CCrashHandler::lastDumpFileName() noexcept
{
    return g_lastName;
}

bool CCrashHandler::isCrashDumpName(const CStringUtf8& name) noexcept
{
    const std::size_t prefix = std::strlen(kRecordPrefix);
    const std::size_t suffix = std::strlen(kRecordSuffix);
    // The size test comes first because the suffix comparison steps back from the end of the name.
    // It also demands at least one character between prefix and suffix.
    if (name.size() <= prefix + suffix || std::strncmp(name.c_str(), kRecordPrefix, prefix) != 0 ||
        std::strcmp(name.c_str() + name.size() - suffix, kRecordSuffix) != 0)
        return false;
    // Dots and slashes are refused in the middle part, so that part can add neither a folder nor a
    // step upwards to the path built from the name.
    for (const char* p = name.c_str() + prefix; p != name.end() - suffix; ++p)
    {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'))
            return false;
    }
    return true;
}

}  // namespace Poker::cc

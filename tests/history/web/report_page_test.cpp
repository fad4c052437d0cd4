// The rules of a hand's report page: the white background a bare body tag gets, the saved file's
// name, and the file written whole and for its owner only, or a failure.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "base/exception.h"
#include "history/web/report_page.h"

namespace
{

using Poker::forms::reportFileName;
using Poker::forms::reportWithWhiteBackground;
using Poker::forms::writeReportFile;
using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

TEST(ReportPage, ABareBodyTagGetsAWhiteBackground)
{
    const struct
    {
        const char* page;
        const char* expected;
    } cases[] = {
        {"<html><body>Hand #7</body></html>", "<html><body style=\"background-color: white\">Hand #7</body></html>"},
        {"<body class=\"r\">x", "<body class=\"r\" style=\"background-color: white\">x"},
        // Names in other scripts: every byte stays, up to the last.
        {"<body>\xd0\x90\xd0\xbd\xd1\x8f</body>", "<body style=\"background-color: white\">\xd0\x90\xd0\xbd\xd1\x8f</body>"},
        {"\xc3\xa9<p>", "\xc3\xa9<p>"},
        // Capitals are not the tag looked for; the attributes are found in any case.
        {"<BODY BGCOLOR=red>x", "<BODY BGCOLOR=red>x"},
        {"<body BGCOLOR=red>x", "<body BGCOLOR=red>x"},
        {"<body style=color:black>x", "<body style=color:black>x"},
        {"<body STYLE=color:black>x", "<body STYLE=color:black>x"},
        // No body tag, or no end to it: as received.
        {"<p>Hand #7</p>", "<p>Hand #7</p>"},
        {"<body", "<body"},
        {"", ""},
        // Only the first body tag counts; a ">" inside a later one is not looked at.
        {"<body><body bgcolor=x>", "<body style=\"background-color: white\"><body bgcolor=x>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(reportWithWhiteBackground(c.page)), c.expected) << c.page;
    EXPECT_EQ(std::string(" style=\"background-color: white\"").size(), 32u);
}

TEST(ReportPage, ALargePageIsRewrittenInOnePass)
{
    // A page at the wire's 2,000,000-byte text cap, its body tag at the very end.
    std::string page(2000000 - 7, 'a');
    page += "<body>";
    const CStringUtf8 rewritten = reportWithWhiteBackground(CStringUtf8(page.c_str(), page.size()));
    EXPECT_EQ(rewritten.size(), page.size() + 32);
    EXPECT_EQ(str(rewritten).substr(page.size() - 6), "<body style=\"background-color: white\">");
}

TEST(ReportPage, ANameWithoutSuffixIsSavedAsHtml)
{
    EXPECT_EQ(reportFileName("/home/p/report"), QString("/home/p/report.html"));
    EXPECT_EQ(reportFileName("/home/p/report.htm"), QString("/home/p/report.htm"));
    EXPECT_EQ(reportFileName("/home/p/my.hands/report"), QString("/home/p/my.hands/report.html"));
}

TEST(ReportPage, TheFileHoldsThePageForItsOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string page = "<body style=\"background-color: white\">Hand #7 \xc3\xa9</body>";
    const QString path = dir.path() + "/report.html";
    writeReportFile(CStringUtf8(path.toUtf8().constData()), CStringUtf8(page.c_str()));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), page);
    struct stat status = {};
    ASSERT_EQ(::stat(path.toUtf8().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Written again over an existing longer file that others could read: only the page remains,
    // and only its owner reads it.
    {
        QFile longer(path);
        ASSERT_TRUE(longer.open(QIODevice::WriteOnly));
        longer.write(QByteArray(4000, 'x'));
    }
    ASSERT_EQ(::chmod(path.toUtf8().constData(), 0644), 0);
    writeReportFile(CStringUtf8(path.toUtf8().constData()), CStringUtf8(page.c_str()));
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll().toStdString(), page);
    ASSERT_EQ(::stat(path.toUtf8().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(ReportPage, AnUnwritableFolderFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that does not exist, and a path that is a folder: neither can take the file.
    const QString missing = dir.path() + "/gone/report.html";
    EXPECT_THROW(writeReportFile(CStringUtf8(missing.toUtf8().constData()), "<body>"), zad::base::EOSError);
    EXPECT_FALSE(QFile::exists(missing));
    ASSERT_TRUE(QDir(dir.path()).mkdir("report.html"));
    EXPECT_THROW(writeReportFile(CStringUtf8((dir.path() + "/report.html").toUtf8().constData()), "<body>"),
                 zad::base::EOSError);
    // A full device: the short write is a failure, never a saved report.
    if (QFile::exists("/dev/full"))
    {
        EXPECT_THROW(writeReportFile("/dev/full", "<body>Hand</body>"), zad::base::EOSError);
    }
}

}  // namespace

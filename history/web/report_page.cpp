// The rules of a hand's report page.

#include "history/web/report_page.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include <QFileInfo>

#include "base/exception.h"
#include "base/system/file.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CStringUtf8 reportWithWhiteBackground(const CStringUtf8& html)
{
    const std::string page(html.c_str(), html.size());
    const std::size_t body = page.find("<body");
    if (body == std::string::npos)
        return html;
    const std::size_t end = page.find('>', body);
    if (end == std::string::npos)
        return html;
    std::string tag = page.substr(body, end - body);
    for (char& c : tag)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (tag.find("bgcolor") != std::string::npos || tag.find("style=") != std::string::npos)
        return html;
    std::string rewritten;
    rewritten.reserve(page.size() + 32);
    rewritten.append(page, 0, end);
    rewritten.append(" style=\"background-color: white\"");
    rewritten.append(page, end, std::string::npos);
    return CStringUtf8(rewritten.c_str(), rewritten.size());
}

QString reportFileName(const QString& chosen)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".html") : chosen;
}

void writeReportFile(const CStringUtf8& path, const CStringUtf8& html)
{
    using zad::base::system::CFile;
    CFile file;
    file.open(path, CFile::kWriteOnly | CFile::kCreate | CFile::kTruncate | CFile::kBinary,
              CFile::kPermRead | CFile::kPermWrite | CFile::kPermOwnerOnly);
    // A file that was there keeps its mode on opening: the report is the owner's alone all the same.
    if (::fchmod(file.descriptor(), S_IRUSR | S_IWUSR) != 0)
    {
        const std::string text = "Change file mode: [errorCode=" + std::to_string(errno) + "] " + std::strerror(errno);
        throw zad::base::EOSError(CStringUtf8(text.c_str()));
    }
    const char* data = html.c_str();
    std::size_t left = html.size();
    // A write may take part of the bytes; one that takes none would never end.
    while (left > 0)
    {
        const std::size_t written = file.write(data, left);
        if (written == 0)
            throw zad::base::EOSError("Write to file: [errorCode=0] nothing written");
        data += written;
        left -= written;
    }
    file.close();
}

}  // namespace Poker::forms

// Compares pictures made again with the ones kept in the source tree:
//   zad_picture_compare [--tolerance <0..255>] [--per-mille <0..1000>] <made> <kept> [<made> <kept> ...]
// A pair matches when both load, have one size, and no more than the given share of pixels differ
// by more than the tolerance on a channel. Each pair gets one line; the exit status is 1 when a
// pair does not match (or an argument is wrong), 0 otherwise.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QString>

namespace
{

struct Options
{
    int tolerance = 16;
    int perMille = 2;
    std::vector<std::string> files;
};

bool readNumber(const char* text, int low, int high, int& out)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--tolerance")
        {
            if (!readNumber(i + 1 < argc ? argv[++i] : nullptr, 0, 255, options.tolerance))
                return false;
        }
        else if (argument == "--per-mille")
        {
            if (!readNumber(i + 1 < argc ? argv[++i] : nullptr, 0, 1000, options.perMille))
                return false;
        }
        else
        {
            options.files.push_back(argument);
        }
    }
    return !options.files.empty() && options.files.size() % 2 == 0;
}

// The pixels of `made` whose channels stray from `kept` by more than `tolerance`.
long long differingPixels(const QImage& made, const QImage& kept, int tolerance)
{
    long long count = 0;
    for (int y = 0; y < made.height(); ++y)
    {
        const auto* a = reinterpret_cast<const QRgb*>(made.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
        for (int x = 0; x < made.width(); ++x)
        {
            const int spread = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                         std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            count += spread > tolerance ? 1 : 0;
        }
    }
    return count;
}

bool comparePair(const std::string& madePath, const std::string& keptPath, const Options& options)
{
    const QImage made = QImage(QString::fromStdString(madePath)).convertToFormat(QImage::Format_ARGB32);
    const QImage kept = QImage(QString::fromStdString(keptPath)).convertToFormat(QImage::Format_ARGB32);
    if (made.isNull() || kept.isNull())
    {
        std::printf("%s: %s does not load\n", keptPath.c_str(), made.isNull() ? madePath.c_str() : keptPath.c_str());
        return false;
    }
    if (made.size() != kept.size())
    {
        std::printf("%s: made %dx%d, kept %dx%d\n", keptPath.c_str(), made.width(), made.height(), kept.width(),
                    kept.height());
        return false;
    }
    const long long differing = differingPixels(made, kept, options.tolerance);
    const long long area = static_cast<long long>(made.width()) * made.height();
    const bool matches = differing * 1000 <= area * options.perMille;
    std::printf("%s: %lld of %lld pixels differ%s\n", keptPath.c_str(), differing, area,
                matches ? "" : " (too many: make the pictures again)");
    return matches;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: zad_picture_compare [--tolerance <0..255>] [--per-mille <0..1000>] <made> <kept> ...\n");
        return 1;
    }
    bool all = true;
    for (std::size_t i = 0; i < options.files.size(); i += 2)
        all = comparePair(options.files[i], options.files[i + 1], options) && all;
    return all ? 0 : 1;
}

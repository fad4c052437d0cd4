// zad_skingen <manifest> <output folder>: makes the pictures of a skin from its manifest
// (skin_image_manifest.h). A manifest error names its line and fails the run.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

#include "skingen/skin_image_manifest.h"

int main(int argc, char** argv)
{
    // The build machine has no display; the pictures do not need one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: zad_skingen <manifest> <output folder>\n");
        return 2;
    }
    QFile manifest(QString::fromLocal8Bit(argv[1]));
    if (!manifest.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "%s: cannot read the manifest\n", argv[1]);
        return 1;
    }
    try
    {
        const QByteArray text = manifest.readAll();
        const auto specs = Poker::skingen::parseManifest(std::string(text.constData(), static_cast<std::size_t>(text.size())),
                                                       QFileInfo(manifest).absolutePath());
        Poker::skingen::writeImages(specs, QString::fromLocal8Bit(argv[2]));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}

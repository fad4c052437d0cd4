/*
 * Answers questions about the desktop through one replaceable object: widgetPlatform() returns the
 * installed platform or, without one, a static object built on Qt. Density, picture and movie
 * folders and the open-file dialog are answered by that Qt class. The other dialogs, the documents
 * folder and the file browser have Qt defaults in the interface itself, so a replacement that does
 * not override them still reaches the real desktop.
 */
#include "utils/skinned/widget_platform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace Poker::utils
{

namespace
{

// Qt sorts the locations from high to low priority, so this takes the lowest one, whereas
// documentsFolder takes the highest.
QString lastLocation(QStandardPaths::StandardLocation location)
{
    const QStringList folders = QStandardPaths::standardLocations(location);
    return folders.isEmpty() ? QString() : folders.last();
}

class CQtWidgetPlatform final : public IWidgetPlatform
{
public:
    double logicalDpiX() const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->logicalDotsPerInchX() : 0.0;
    }
    double logicalDpiY() const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->logicalDotsPerInchY() : 0.0;
    }
    QString picturesFolder() const override { return lastLocation(QStandardPaths::PicturesLocation); }
    QString moviesFolder() const override { return lastLocation(QStandardPaths::MoviesLocation); }
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                            QString* selectedFilter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter, selectedFilter);
    }
};

CQtWidgetPlatform g_qtPlatform;
// Null stands for the Qt platform above. The object is not owned, so it must be uninstalled before
// it is destroyed.
IWidgetPlatform* g_platform = nullptr;

}  // namespace

QString IWidgetPlatform::documentsFolder() const
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return folders.isEmpty() ? QString() : folders.first();
}

QString IWidgetPlatform::getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                         const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, path, filter, selectedFilter);
}

QString IWidgetPlatform::getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

bool IWidgetPlatform::openLocalFolder(const QString& folder)
{
    // fromLocalFile treats the text as a path, so a '#' or '%' in a folder name is not read as URL
    // syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

IWidgetPlatform& widgetPlatform()
{
    return g_platform != nullptr ? *g_platform : g_qtPlatform;
}

void setWidgetPlatform(IWidgetPlatform* platform)
{
    g_platform = platform;
}

}  // namespace Poker::utils

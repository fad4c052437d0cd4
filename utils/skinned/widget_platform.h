#pragma once

#include <QString>

class QWidget;

namespace Poker::utils
{

// What the widget and file-dialog helpers ask of the desktop: the primary screen's density, the
// user's picture, movie and document folders, the open- and save-file and folder dialogs and the
// file browser. The Qt one is
// used unless another is installed (tests answer for the desktop). GUI thread.
class IWidgetPlatform
{
public:
    virtual ~IWidgetPlatform() = default;
    // Logical dots per inch of the primary screen (0 without a screen).
    virtual double logicalDpiX() const = 0;
    virtual double logicalDpiY() const = 0;
    // The last of the system's picture or movie locations; empty when there is none.
    virtual QString picturesFolder() const = 0;
    virtual QString moviesFolder() const = 0;
    // The chosen file, empty when cancelled; `selectedFilter` preselects and receives the filter.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter, QString* selectedFilter) = 0;
    // The first of the system's document locations; empty when there is none.
    virtual QString documentsFolder() const;
    // The save-file dialog: the chosen name, empty when cancelled; `selectedFilter` preselects
    // and receives the filter.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                    const QString& filter, QString* selectedFilter);
    // The system's folder dialog (folders only, symbolic links not resolved): the chosen folder,
    // empty when cancelled.
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder);
    // Shows a local folder in the system's file browser; false when the desktop refused. Web
    // addresses go through openExternalUrl, which refuses local files.
    virtual bool openLocalFolder(const QString& folder);
};

// The installed platform, or Qt's own.
IWidgetPlatform& widgetPlatform();
// Null goes back to Qt's own; the installed one is borrowed.
void setWidgetPlatform(IWidgetPlatform* platform);

}  // namespace Poker::utils

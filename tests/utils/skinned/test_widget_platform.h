#pragma once

// The desktop as the widget helpers' tests answer it: a fixed screen density, fixed picture and
// movie folders, and an open-file dialog that records what it was shown and picks a given file.
#include <QString>
#include <QWidget>

#include "utils/skinned/widget_platform.h"

namespace skinned_test
{

class TestWidgetPlatform : public Poker::utils::IWidgetPlatform
{
public:
    TestWidgetPlatform() { Poker::utils::setWidgetPlatform(this); }
    ~TestWidgetPlatform() override { Poker::utils::setWidgetPlatform(nullptr); }

    double logicalDpiX() const override { return dpiX; }
    double logicalDpiY() const override { return dpiY; }
    QString picturesFolder() const override { return pictures; }
    QString moviesFolder() const override { return movies; }
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                            QString* selectedFilter) override
    {
        ++dialogs;
        lastParent = parent;
        lastCaption = caption;
        lastFolder = folder;
        lastFilter = filter;
        lastSelected = selectedFilter != nullptr ? *selectedFilter : QString();
        return choice;
    }

    double dpiX = 120.0;
    double dpiY = 144.7;
    QString pictures = "/home/player/Pictures";
    QString movies = "/home/player/Videos";
    QString choice;
    int dialogs = 0;
    QWidget* lastParent = nullptr;
    QString lastCaption;
    QString lastFolder;
    QString lastFilter;
    QString lastSelected;
};

}  // namespace skinned_test

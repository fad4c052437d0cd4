#pragma once

// A skin written into a temporary folder by the test: its "res.xml" and small pictures of solid
// rows, read through the description reader. The Qt application is a Widgets one.
#include <initializer_list>
#include <string>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/string_utf8.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "tests/support/test_application.h"

namespace skinned_test
{

inline void ensureWidgetsApp()
{
    zad::test::application();
}

class TempSkin
{
public:
    TempSkin() { EXPECT_TRUE(m_folder.isValid()); }

    QString path() const { return m_folder.path(); }
    zad::base::CStringUtf8 folder() const { return zad::base::CStringUtf8(m_folder.path().toUtf8().constData()); }

    void writeText(const QString& name, const std::string& text) const
    {
        QFile file(m_folder.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.c_str(), static_cast<qint64>(text.size()));
    }
    // One solid cell of width × height per colour, stacked top to bottom.
    void writeStrip(const QString& name, int width, int height, std::initializer_list<QColor> rows) const
    {
        QImage image(width, height * static_cast<int>(rows.size()), QImage::Format_ARGB32);
        QPainter painter(&image);
        int y = 0;
        for (const QColor& colour : rows)
        {
            painter.fillRect(0, y, width, height, colour);
            y += height;
        }
        painter.end();
        ASSERT_TRUE(image.save(m_folder.path() + "/" + name));
    }
    void writePicture(const QString& name, int width, int height, const QColor& colour) const
    {
        writeStrip(name, width, height, {colour});
    }
    // A reader over the folder's "res.xml".
    void open(Poker::gui::CResFSDataProvider& provider, Poker::gui::CResLoader& loader) const
    {
        provider.setRoot(folder());
        loader.load(Poker::gui::joinPaths(folder(), "res.xml"));
    }

private:
    QTemporaryDir m_folder;
};

}  // namespace skinned_test

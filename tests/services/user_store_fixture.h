#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include "base/string_utf8.h"
#include "services/cipher_key_file.h"

// Points the per-user settings store and the cipher key file at a temporary folder of the test
// and puts them back afterwards, so tests neither see nor touch the user's own files.
class UserStoreTest : public testing::Test
{
protected:
    static constexpr const char* kOrganisation = "ZadTests";
    static constexpr const char* kApplication = "Services";

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_savedOrganisation = QCoreApplication::organizationName();
        m_savedApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(kOrganisation);
        QCoreApplication::setApplicationName(kApplication);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configFolder());
        Poker::cc::CCipherKeyFile::setFolder(utf8(dataFolder()));
    }

    void TearDown() override
    {
        Poker::cc::CCipherKeyFile::setFolder(zad::base::CStringUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QCoreApplication::setOrganizationName(m_savedOrganisation);
        QCoreApplication::setApplicationName(m_savedApplication);
    }

    QString configFolder() const { return m_folder.path() + "/config"; }
    QString dataFolder() const { return m_folder.path() + "/data"; }
    // Where Qt keeps the per-user store for the organisation and application above.
    QString userStoreFile() const
    {
        return configFolder() + "/" + kOrganisation + "/" + kApplication + ".conf";
    }

    static zad::base::CStringUtf8 utf8(const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    QTemporaryDir m_folder;

private:
    QString m_savedOrganisation;
    QString m_savedApplication;
};

#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/no_copy.h"
#include "base/string_utf8.h"

class QByteArray;
class QSettings;

namespace Poker::cc
{

// The typed accessor of the per-user settings store and of the program's INI files. Callers make
// one on the stack for each group of reads or writes; keys are UTF-8 texts with "/" between groups
// and belong to the subsystem that uses them. Values convert as Qt's variant converts them; a
// stored value that does not convert reads as 0, false or an empty text.
class CSettings : private zad::base::NoCopy
{
public:
    // The per-user store named by the application's organisation and application names (on Linux
    // an INI file under the XDG configuration folder). Qt writes it back by itself. It holds the
    // player's name, enciphered password and web storage: before the first write the file is made
    // owner-only (0600), a looser one tightened, and the organisation's folder made 0700.
    CSettings();
    // An INI file, written back when this object goes away.
    explicit CSettings(const zad::base::CStringUtf8& path);
    ~CSettings();

    bool contains(const zad::base::CStringUtf8& key) const;
    // Removes the key and every key below it.
    void remove(const zad::base::CStringUtf8& key);

    void setBool(const zad::base::CStringUtf8& key, bool value);
    void setInt(const zad::base::CStringUtf8& key, std::int32_t value);
    void setUInt(const zad::base::CStringUtf8& key, std::uint32_t value);
    void setInt64(const zad::base::CStringUtf8& key, std::int64_t value);
    void setDouble(const zad::base::CStringUtf8& key, double value);
    void setString(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& value);
    // A negative length stores the bytes up to the terminating NUL; a null pointer stores nothing
    // but an empty array.
    void setBytes(const zad::base::CStringUtf8& key, const void* data, int length);

    bool getBool(const zad::base::CStringUtf8& key, bool defaultValue) const;
    std::int32_t getInt(const zad::base::CStringUtf8& key, std::int32_t defaultValue) const;
    std::uint32_t getUInt(const zad::base::CStringUtf8& key, std::uint32_t defaultValue) const;
    std::int64_t getInt64(const zad::base::CStringUtf8& key, std::int64_t defaultValue) const;
    double getDouble(const zad::base::CStringUtf8& key, double defaultValue) const;
    zad::base::CStringUtf8 getString(const zad::base::CStringUtf8& key,
                                     const zad::base::CStringUtf8& defaultValue) const;
    // Empty when absent.
    QByteArray getBytes(const zad::base::CStringUtf8& key) const;
    QVariant getValue(const zad::base::CStringUtf8& key, const QVariant& defaultValue = QVariant()) const;
    // Every key of the store, groups joined with "/", in the store's order.
    std::vector<zad::base::CStringUtf8> allKeys() const;

private:
    QVariant read(const zad::base::CStringUtf8& key) const;
    // Once per object, before its first change: the per-user store's file and folder owner-only.
    void prepareWrite();

    std::unique_ptr<QSettings> m_settings;
    bool m_syncOnClose;
    bool m_private = false;
    bool m_prepared = false;
};

}  // namespace Poker::cc

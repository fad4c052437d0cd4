#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::scl
{
class CImage;
struct CSize;
}  // namespace Poker::scl

namespace Poker::gui
{

// Every file of a skin is read through a provider whose root is the skin's folder. Paths are
// relative to the root and joined with "/"; "\" counts as a separator too.
class IResDataProvider
{
public:
    virtual ~IResDataProvider() = default;
    virtual void setRoot(const zad::base::CStringUtf8& root) = 0;
    virtual zad::base::CStringUtf8 root() const = 0;
    virtual zad::base::CStringUtf8 fullPath(const zad::base::CStringUtf8& relative) const = 0;
    // The size in bytes, or -1 for a missing, empty or unreadable file (and above 2 GiB).
    virtual std::int32_t fileSize(const zad::base::CStringUtf8& relative) const = 0;
    // The whole file into `buffer` (resized to what was read); false when it cannot be opened
    // or fewer bytes than the file's size arrive.
    virtual bool readFile(const zad::base::CStringUtf8& relative, std::vector<char>& buffer) const = 0;
    virtual bool loadImage(const zad::base::CStringUtf8& relative, Poker::scl::CImage& image) const = 0;
    // The logical size without decoding the pixels; true only when both sides are at least 1.
    virtual bool imageSize(const zad::base::CStringUtf8& relative, Poker::scl::CSize& size) const = 0;
};

// The plain provider over a folder on disk.
class CResFSDataProvider : public IResDataProvider
{
public:
    void setRoot(const zad::base::CStringUtf8& root) override { m_root = root; }
    zad::base::CStringUtf8 root() const override { return m_root; }
    zad::base::CStringUtf8 fullPath(const zad::base::CStringUtf8& relative) const override;
    std::int32_t fileSize(const zad::base::CStringUtf8& relative) const override;
    bool readFile(const zad::base::CStringUtf8& relative, std::vector<char>& buffer) const override;
    bool loadImage(const zad::base::CStringUtf8& relative, Poker::scl::CImage& image) const override;
    bool imageSize(const zad::base::CStringUtf8& relative, Poker::scl::CSize& size) const override;

private:
    zad::base::CStringUtf8 m_root;
};

// Prefers "name.<tag>.ext" over "name.ext", the tag being the language of the global strings
// (read afresh on every call).
class CResFSDataProviderWithNLS : public CResFSDataProvider
{
public:
    std::int32_t fileSize(const zad::base::CStringUtf8& relative) const override;
    bool readFile(const zad::base::CStringUtf8& relative, std::vector<char>& buffer) const override;
    bool loadImage(const zad::base::CStringUtf8& relative, Poker::scl::CImage& image) const override;
    bool imageSize(const zad::base::CStringUtf8& relative, Poker::scl::CSize& size) const override;
};

// Decorates node names of a skin description with the language tag: "btn_ok" -> "btn_ok.ru".
class INLSTagProvider
{
public:
    virtual ~INLSTagProvider() = default;
    // The name decorated with the current tag; it depends on the name and languageTag() alone.
    virtual zad::base::CStringUtf8 taggedName(const zad::base::CStringUtf8& name) const = 0;
    // The current tag (empty: names stay as they are).
    virtual zad::base::CStringUtf8 languageTag() const = 0;
};

class CNLSTagProvider : public INLSTagProvider
{
public:
    zad::base::CStringUtf8 taggedName(const zad::base::CStringUtf8& name) const override;
    zad::base::CStringUtf8 languageTag() const override;
};

// The language tag of the global strings, copied under their lock.
zad::base::CStringUtf8 currentLanguageTag();
// "img/bg.png" with "ru" -> "img/bg.ru.png"; no "." -> tag appended after a "."; empty tag: as is.
zad::base::CStringUtf8 taggedFileName(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& tag);

// Joins folder and name with one "/" unless either side already has a separator there; every
// "\" becomes "/", nothing is removed.
zad::base::CStringUtf8 joinPaths(const zad::base::CStringUtf8& folder, const zad::base::CStringUtf8& name);

// Whether a file or folder (fileExists) or a folder (dirExists) is at the full path; answered
// from process-wide caches, negative answers included, while the cache counter is above 0.
bool fileExists(const zad::base::CStringUtf8& path);
bool dirExists(const zad::base::CStringUtf8& path);
// true adds one to the cache counter, false takes one away; crossing 0 empties both caches.
void setFileExistsCacheEnabled(bool enabled);
void clearFileExistsCaches();

}  // namespace Poker::gui

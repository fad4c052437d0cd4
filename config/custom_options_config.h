#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/configurable.h"
#include "base/string_utf8.h"

namespace Poker
{

// One free-form setting sent by the server: name, text value, whether the client uses it and
// any further attributes (the service options carry "endpoint").
struct CCustomOption
{
    zad::base::CStringUtf8 name;
    zad::base::CStringUtf8 value;
    bool useInClient = false;
    std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>> attributes;
};

bool operator==(const CCustomOption& a, const CCustomOption& b);
bool operator!=(const CCustomOption& a, const CCustomOption& b);

// One "skin" element as it was read: its lower-cased name and its own options.
struct CCustomOptionsSkin
{
    zad::base::CStringUtf8 name;
    std::vector<CCustomOption> options;
};

// The custom options of the client configuration ("custom-options"), with option sets per skin
// that inherit the options they do not give themselves. Read in the replace style. The client
// configuration answers its custom-option questions from the record's own options.
class CCustomOptionsConfig : public zad::base::config::IConfigurable
{
public:
    explicit CCustomOptionsConfig(bool skinSet = false) : m_skinSet(skinSet) {}

    void configure(const zad::base::xml::CXmlElem& element) override;
    // Empties the options; the skins stay.
    void setDefaults() override;
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // The value of the first option of that name; empty when there is none.
    zad::base::CStringUtf8 option(const zad::base::CStringUtf8& name) const;
    // That value as a decimal number; the default when the option is absent or its value empty.
    // Other bad text raises EConversionException.
    std::int32_t intOption(const zad::base::CStringUtf8& name, std::int32_t defaultValue) const;
    // The further attribute of the first option of that name; empty when either is missing.
    zad::base::CStringUtf8 optionAttribute(const zad::base::CStringUtf8& name,
                                           const zad::base::CStringUtf8& attributeName) const;

    bool isSkinSet() const noexcept { return m_skinSet; }
    const std::vector<CCustomOption>& options() const noexcept { return m_options; }
    const std::vector<CCustomOptionsSkin>& skins() const noexcept { return m_skinList; }
    // The option set of a skin (name compared lower-cased), inherited options included; null
    // when the skin has none.
    std::shared_ptr<const CCustomOptionsConfig> skin(const zad::base::CStringUtf8& name) const;

private:
    const CCustomOption* find(const zad::base::CStringUtf8& name) const;

    bool m_skinSet = false;
    std::vector<CCustomOption> m_options;
    std::unordered_map<zad::base::CStringUtf8, std::shared_ptr<CCustomOptionsConfig>> m_skinsByName;
    std::vector<CCustomOptionsSkin> m_skinList;
};

}  // namespace Poker

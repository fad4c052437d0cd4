/*
 * Turns a skin's font family text into a name Qt can look up, moving a weight word out into a
 * number. The resolver checks the name against the installed set untouched, then split at case
 * changes, then without style words, and returns at the first hit. A family whose real name holds
 * "Light" or "Italic" therefore stays whole and leaves the weight alone.
 */
#include "scl/font_family.h"

#include <QFontDatabase>
#include <QStringList>

#include <initializer_list>

namespace Poker::scl
{

namespace
{

// Removes every occurrence of each word, in the order given; true when any was there.
bool removeWords(QString& name, std::initializer_list<const char*> words)
{
    bool found = false;
    for (const char* word : words)
        found = name.contains(QLatin1String(word)) || found;
    if (!found)
        return false;
    for (const char* word : words)
        name.remove(QLatin1String(word));
    return true;
}

void tidySpaces(QString& name)
{
    // Bounded: each pass shortens the name.
    while (name.contains(QLatin1String("  ")))
        name.replace(QLatin1String("  "), QLatin1String(" "));
    name = name.trimmed();
}

QString spacedAtCaseChanges(const QString& name)
{
    QString spaced;
    spaced.reserve(name.size() * 2);
    for (int i = 0; i < name.size(); ++i)
    {
        const QChar current = name.at(i);
        spaced.append(current);
        if (i + 1 >= name.size())
            break;
        const QChar next = name.at(i + 1);
        if (current.isLetter() && next.isLetter() && current == current.toLower() && next == next.toUpper())
            spaced.append(QLatin1Char(' '));
    }
    return spaced;
}

struct WeightWords
{
    std::initializer_list<const char*> words;
    int weight;
};

}  // namespace

const QSet<QString>& installedFontFamilies()
{
    // Filled at the first call, so a font registered with Qt after that is not found here.
    static const QSet<QString> families = [] {
        const QStringList list = QFontDatabase().families();
        return QSet<QString>(list.begin(), list.end());
    }();
    return families;
}

QString resolveFontFamily(const QString& family, int& weight, const QSet<QString>& installed)
{
    QString name = family;
    if (installed.contains(name))
        return name;

    name = spacedAtCaseChanges(name);
    if (installed.contains(name))
        return name;

    // The first group that occurs wins; QFont's italic flag comes from the description alone.
    if (!removeWords(name, {"Italic", "-Ita", "-It"}) && !removeWords(name, {"Oblique", "-Obl", "-Ob"}))
        removeWords(name, {"Regular", "-Reg"});
    tidySpaces(name);
    if (installed.contains(name))
        return name;

    // The order of the rows matters, as the first match ends the search: with "Light" before
    // "Extra Light", the word "Extra" would stay in the name. "Roboto Condensed Bold" gives weight
    // 75 and "Roboto Condensed".
    static const WeightWords kWeights[] = {
        {{"Thin"}, 25},
        {{"ExtraLight", "Extra Light"}, 25},
        {{"Light"}, 25},
        {{"Medium"}, 50},
        {{"DemiBold", "Demi Bold", "Demi"}, 63},
        {{"ExtraBold", "Extra Bold"}, 75},
        {{"Bold"}, 75},
        {{"Black"}, 87},
    };
    for (const WeightWords& row : kWeights)
    {
        if (removeWords(name, row.words))
        {
            weight = row.weight;
            break;
        }
    }
    tidySpaces(name);
    // "Book" goes last and sets no weight; a family installed with that word in its name keeps it.
    if (!installed.contains(name) && name.contains(QLatin1String("Book")))
    {
        name.remove(QLatin1String("Book"));
        tidySpaces(name);
    }
    return name;
}

}  // namespace Poker::scl

/*
 * Finds the secret items in an address and either masks or removes them. All three public
 * functions run the same rewrite, which splits off the query and the fragment, passes their items
 * through rewriteItems and reports whether a secret was found. They therefore agree on what counts
 * as a secret.
 */
#include "config/url_secrets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

QString toQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool isSecretKey(const QString& item)
{
    // An item without "=" is taken as a key as a whole. Decoding comes before trimming and
    // lower-casing, so "%41uth=1" is recognized as "auth".
    const int equals = item.indexOf(QLatin1Char('='));
    const QString key =
        QUrl::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals).toUtf8()).trimmed().toLower();
    return key == QLatin1String("auth") || key == QLatin1String("code") || key.contains(QLatin1String("token")) ||
           key.contains(QLatin1String("password")) || key.contains(QLatin1String("secret"));
}

enum class Secrets
{
    kRedact,
    kDrop,
};

// One "&"-separated list of items: the secret ones redacted or dropped. `found` is set when one was.
QString rewriteItems(const QString& items, Secrets what, bool& found)
{
    QStringList kept;
    for (const QString& item : items.split(QLatin1Char('&')))
    {
        if (!isSecretKey(item))
        {
            kept.push_back(item);
            continue;
        }
        found = true;
        const int equals = item.indexOf(QLatin1Char('='));
        // For "a=1&token=x&b=2", redacting gives "a=1&token=***&b=2" and dropping gives "a=1&b=2".
        // A bare key has no value to mask and stays as it is, though it still counts as found.
        if (what == Secrets::kRedact)
            kept.push_back(equals < 0 ? item : item.left(equals + 1) + QLatin1String("***"));
    }
    return kept.join(QLatin1Char('&'));
}

CStringUtf8 rewrite(const CStringUtf8& url, Secrets what, bool& found)
{
    found = false;
    const QString text = toQt(url);
    // The fragment is cut off first, because a "?" behind the "#" belongs to the fragment and
    // doesn't start a query.
    const int hash = text.indexOf(QLatin1Char('#'));
    const int end = hash < 0 ? text.size() : hash;
    const int question = text.left(end).indexOf(QLatin1Char('?'));
    QString address = question < 0 ? text.left(end) : text.left(question);
    if (question >= 0)
    {
        // In "p?auth=1#x" the "?" is at 1 and the "#" at 8, so 6 characters are taken: "auth=1".
        // Dropping empties the query and its "?" goes too, giving "p#x"; redacting keeps the "?".
        const QString query = rewriteItems(text.mid(question + 1, end - question - 1), what, found);
        if (!query.isEmpty() || what == Secrets::kRedact)
            address += QLatin1Char('?') + query;
    }
    if (hash >= 0)
    {
        // A fragment is a page's own business unless it is a list of items, as sign-in answers are.
        QString fragment = text.mid(hash + 1);
        if (fragment.contains(QLatin1Char('=')))
            fragment = rewriteItems(fragment, what, found);
        if (!fragment.isEmpty() || what == Secrets::kRedact)
            address += QLatin1Char('#') + fragment;
    }
    // Without a secret the caller's own text is returned, not the one rebuilt through Qt, so its
    // bytes can't change.
    return found ? toUtf8(address) : url;
}

}  // namespace

CStringUtf8 redactUrlForLog(const CStringUtf8& url)
{
    bool found = false;
    return rewrite(url, Secrets::kRedact, found);
}

CStringUtf8 withoutUrlSecrets(const CStringUtf8& url)
{
    bool found = false;
    return rewrite(url, Secrets::kDrop, found);
}

bool hasUrlSecrets(const CStringUtf8& url)
{
    bool found = false;
    // Only the flag matters here; the rewritten address is discarded.
    rewrite(url, Secrets::kRedact, found);
    return found;
}

}  // namespace Poker::cc

/*
 * Loads one XML tree per skin in the constructor and answers every later query from those trees,
 * going back to disk only for images. The lookups that take a node path go through find(), which
 * walks it step by step with Node::child(); the public methods then read attributes or children
 * off the node found. The trees do not change after construction, so references from find() stay
 * good for the object's lifetime.
 */
#include "devtools/play_check/skin_places.h"

#include <stdexcept>

#include <QFile>
#include <QXmlStreamReader>

namespace zad::playcheck
{

struct CSkinPlaces::Node
{
    QString name;
    std::map<QString, QString> attributes;
    std::vector<std::unique_ptr<Node>> children;
    // Non-owning, null on the root. It stays valid as siblings are added, since the vector moves
    // the unique_ptrs and not the nodes.
    const Node* parent = nullptr;

    // Returns the first match in document order, or null. Only direct children are searched.
    const Node* child(const QString& step) const
    {
        // "name" or "name[attribute=value]"
        QString wanted = step;
        QString key;
        QString value;
        const int open = step.indexOf('[');
        if (open > 0 && step.endsWith(']'))
        {
            // For "seat[id=6]", open is 4 and the size is 10, so the test is the 4 characters
            // "id=6", giving key "id" and value "6".
            wanted = step.left(open);
            const QString test = step.mid(open + 1, step.size() - open - 2);
            key = test.section('=', 0, 0);
            // Takes everything after the first '=', so a value may itself contain one.
            value = test.section('=', 1);
        }
        for (const auto& each : children)
        {
            if (each->name != wanted)
                continue;
            if (!key.isEmpty())
            {
                const auto found = each->attributes.find(key);
                if (found == each->attributes.end() || found->second != value)
                    continue;
            }
            return each.get();
        }
        return nullptr;
    }
};

namespace
{

constexpr int kDepthLimit = 64;

// Builds the tree in one pass, with current as the innermost element still open.
std::unique_ptr<CSkinPlaces::Node> readTree(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the skin file " + path.toStdString());
    QXmlStreamReader xml(&file);
    auto root = std::make_unique<CSkinPlaces::Node>();
    CSkinPlaces::Node* current = nullptr;
    int depth = 0;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            // The root counts as depth 1, so 64 levels pass and the 65th throws. This also bounds
            // the recursion when nested nodes are destroyed.
            if (++depth > kDepthLimit)
                throw std::runtime_error("the skin file " + path.toStdString() + " nests too deep");
            // The outermost element fills root itself; later ones are appended to the element that
            // is open.
            CSkinPlaces::Node* node = root.get();
            if (current != nullptr)
            {
                current->children.push_back(std::make_unique<CSkinPlaces::Node>());
                node = current->children.back().get();
                node->parent = current;
            }
            node->name = xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes())
                node->attributes[a.name().toString()] = a.value().toString();
            current = node;
        }
        else if (xml.isEndElement() && current != nullptr)
        {
            --depth;
            // Closing the root sets current back to null. The cast is sound because every node was
            // created non-const.
            current = const_cast<CSkinPlaces::Node*>(current->parent);
        }
    }
    // atEnd() also turns true on a parse error, so a partial tree must be rejected here.
    if (xml.hasError())
        throw std::runtime_error("the skin file " + path.toStdString() + " is malformed: " +
                                 xml.errorString().toStdString());
    return root;
}

// A missing attribute and one that is not a whole number, such as "12.5", both give 0.
int number(const std::map<QString, QString>& attributes, const char* name)
{
    const auto found = attributes.find(name);
    if (found == attributes.end())
        return 0;
    bool ok = false;
    const int value = found->second.toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

CSkinPlaces::CSkinPlaces(const QString& content, const std::vector<QString>& skins) : m_content(content)
{
    for (const QString& skin : skins)
        m_roots[skin] = readTree(content + "/skins/" + skin + "/base/res.xml");
}

// Defined here because destroying the unique_ptrs in m_roots needs the complete Node type.
CSkinPlaces::~CSkinPlaces() = default;

const CSkinPlaces::Node& CSkinPlaces::find(const QString& skin, const QString& path) const
{
    const auto root = m_roots.find(skin);
    if (root == m_roots.end())
        throw std::runtime_error("no skin " + skin.toStdString() + " was read");
    // The walk starts below the root, so a path leaves out the root element's name, and an empty
    // path yields the root.
    const Node* node = root->second.get();
    for (const QString& step : path.split('/', Qt::SkipEmptyParts))
    {
        node = node->child(step);
        if (node == nullptr)
            throw std::runtime_error("the skin " + skin.toStdString() + " has no node " + path.toStdString());
    }
    return *node;
}

bool CSkinPlaces::has(const QString& skin, const QString& path) const
{
    try
    {
        find(skin, path);
        return true;
    }
    catch (const std::runtime_error&)
    {
        // An unknown skin also ends up here and gives false.
        return false;
    }
}

QRect CSkinPlaces::rect(const QString& skin, const QString& path) const
{
    const Node& node = find(skin, path);
    const Node* pos = node.child("pos");
    // A <pos> child replaces the node's own attributes entirely: a value it lacks becomes 0.
    const auto& attributes = pos != nullptr ? pos->attributes : node.attributes;
    return QRect(number(attributes, "x"), number(attributes, "y"), number(attributes, "w"), number(attributes, "h"));
}

QString CSkinPlaces::attribute(const QString& skin, const QString& path) const
{
    const QString nodePath = path.section('@', 0, 0);
    // Without an '@' the name is empty, and the lookup below throws.
    const QString name = path.section('@', 1);
    const Node& node = find(skin, nodePath);
    const auto found = node.attributes.find(name);
    if (found == node.attributes.end())
        throw std::runtime_error("the skin node " + nodePath.toStdString() + " has no " + name.toStdString());
    return found->second;
}

QImage CSkinPlaces::picture(const QString& skin, const QString& path) const
{
    const Node& node = find(skin, path);
    const Node* img = node.child("img");
    if (img == nullptr || img->attributes.count("src") == 0)
        return QImage();
    QString relative = img->attributes.at("src");
    // The nearest <rpath> with a src wins, starting with the node's own; outer ones are not added
    // to it.
    for (const Node* up = &node; up != nullptr; up = up->parent)
    {
        const Node* rpath = up->child("rpath");
        if (rpath != nullptr && rpath->attributes.count("src") != 0)
        {
            // Joined with no separator, so the prefix must bring its own slash: "img/" and "a.png"
            // give "img/a.png".
            relative = rpath->attributes.at("src") + relative;
            break;
        }
    }
    return pictureFile(skin, relative);
}

QImage CSkinPlaces::pictureFile(const QString& skin, const QString& relative) const
{
    const QImage image(m_content + "/skins/" + skin + "/base/" + relative);
    // One 32-bit format without alpha lets callers compare pixels whatever the file's encoding.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

std::vector<QString> CSkinPlaces::childValues(const QString& skin, const QString& path, const QString& child,
                                              const QString& name) const
{
    std::vector<QString> values;
    for (const auto& each : find(skin, path).children)
    {
        const auto found = each->attributes.find(name);
        // Here child is a plain name, without the "[attribute=value]" form. Children lacking the
        // attribute are skipped; duplicates and document order are kept.
        if (each->name == child && found != each->attributes.end())
            values.push_back(found->second);
    }
    return values;
}

}  // namespace zad::playcheck

#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>

namespace zad::playcheck
{

// The places and pictures the installed skin gives its windows' controls, read from the
// content folder's "res.xml" files: where the play check points, and what it expects to see.
class CSkinPlaces
{
public:
    // Reads skins/<name>/base/res.xml of each named skin; throws std::runtime_error naming the
    // file on a missing or malformed one.
    CSkinPlaces(const QString& content, const std::vector<QString>& skins);
    ~CSkinPlaces();

    // A node by its path from a skin's root, "mainlobby/btn_login" or
    // "tablegraphics/seats/seat[id=6]"; throws std::runtime_error when there is none.
    // The node's own rectangle: its <pos> child, or its x, y, w and h attributes.
    QRect rect(const QString& skin, const QString& path) const;
    // The node's attribute, or of its child: "mainlobby/game-tables-grid/settings@row-height".
    QString attribute(const QString& skin, const QString& path) const;
    // Whether the path names a node.
    bool has(const QString& skin, const QString& path) const;
    // The picture of the node's <img src>, found through the <rpath> of the node or its
    // ancestors; null when it names none or the file does not load.
    QImage picture(const QString& skin, const QString& path) const;
    // A picture of the skin's folder by its path there ("img/tablegraphics/table.png").
    QImage pictureFile(const QString& skin, const QString& relative) const;
    // The values of an attribute over a node's children of one name ("tables/table[seats=6]/seats",
    // "seat", "id").
    std::vector<QString> childValues(const QString& skin, const QString& path, const QString& child,
                                     const QString& name) const;

    struct Node;

private:
    const Node& find(const QString& skin, const QString& path) const;

    QString m_content;
    std::map<QString, std::unique_ptr<Node>> m_roots;
};

}  // namespace zad::playcheck

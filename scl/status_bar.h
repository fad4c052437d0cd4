#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QColor>
#include <QPointer>

#include "base/string_utf8.h"
#include "scl/image.h"
#include "scl/widget_control.h"

class QLabel;
class QStatusBar;

namespace Poker::scl
{

// The control over a main window's QStatusBar (the main lobby's): named items, each an icon
// label and a text label showing caption + " " + value, and named icons. Labels exist only
// while their item is shown; their texts are plain text.
class CStatusBar : public CWidgetControl
{
public:
    struct CItem
    {
        zad::base::CStringUtf8 name;
        zad::base::CStringUtf8 imageName;
        zad::base::CStringUtf8 caption;
        zad::base::CStringUtf8 value;
        bool visible = true;
        // Null while the item is hidden, and once the bar's window took them down with it.
        QPointer<QLabel> iconLabel;
        QPointer<QLabel> textLabel;
    };

    CStatusBar();
    ~CStatusBar() override;
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;

    // Takes the window's status bar as this control's object.
    void create(QStatusBar* bar, const CFontDescription& font, std::uint32_t style, std::int32_t id);

    // The owner's set-up: items in display order (a second item of a name is ignored), icons by
    // name, the background gradient (invalid colours: unset).
    void addItem(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& imageName,
                 const zad::base::CStringUtf8& caption, const zad::base::CStringUtf8& value, bool visible);
    void setImage(const zad::base::CStringUtf8& name, const CImage& image);
    void setGradientColors(const QColor& top, const QColor& bottom);

    // Unknown item names are ignored.
    void setItemImage(const zad::base::CStringUtf8& itemName, const zad::base::CStringUtf8& imageName);
    void setItemValue(const zad::base::CStringUtf8& itemName, const zad::base::CStringUtf8& value);
    void setItemCaption(const zad::base::CStringUtf8& itemName, const zad::base::CStringUtf8& caption);
    void setItemVisible(const zad::base::CStringUtf8& itemName, bool visible);
    void setSizeGripEnabled(bool enabled);

    // The icon of a name; an unknown name is registered with an empty picture.
    CImage& image(const zad::base::CStringUtf8& name);
    const CItem* item(const zad::base::CStringUtf8& name) const;
    QStatusBar* statusBar() const;

    void setFont(const CFontDescription& font) override;
    CStateList saveState(std::uint32_t style) override;
    void attachControl(QObject* object, std::int32_t id, CStateList& state) override;
    zad::base::CStringUtf8 buildStyleSheet() const override;

    // Creates the labels of shown items and deletes those of hidden ones.
    void layout();

private:
    CItem* findItem(const zad::base::CStringUtf8& name);
    QString itemText(const CItem& item) const;
    void deleteLabels(CItem& item);

    std::map<zad::base::CStringUtf8, CImage> m_images;
    std::vector<std::unique_ptr<CItem>> m_items;
    std::map<zad::base::CStringUtf8, CItem*> m_itemsByName;
    QColor m_gradientTop;
    QColor m_gradientBottom;
};

}  // namespace Poker::scl

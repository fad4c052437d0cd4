// The applier of a form's background: the node's picture over the selected background theme's,
// its resize rules, and the background control at the form's top-left corner.
#include <QMainWindow>

#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/int_clamp.h"
#include "scl/static.h"
#include "scl/window.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

bool backgroundsAttributeIsTrue(const CXmlElem& element, const char* name)
{
    return element.hasAttribute(name) && element.attribute(name).value() == "true";
}

// The height of the menu bar a main window shows above its form's area; 0 for other windows.
std::int32_t menuBarHeight(const Poker::scl::IWindow& formWindow)
{
    const auto* mainWindow = qobject_cast<const QMainWindow*>(formWindow.object());
    const QWidget* bar = mainWindow != nullptr ? mainWindow->menuWidget() : nullptr;
    return bar != nullptr && !bar->isHidden() ? bar->frameGeometry().height() : 0;
}

}  // namespace

void CResLoader::applyFormBackground(const CStringUtf8& path, Poker::scl::IForm& form, const CStringUtf8& imageName)
{
    Poker::scl::CImage picture;
    Poker::scl::CResizePolicy rule;
    const CXmlElem node = findNode(path);
    const CXmlElem image = node.findChild(imageName);
    if (!image.isNull() && !loadImageFromNode(image, picture))
        picture = Poker::scl::CImage();
    readResizeRule(node, rule, "resize");

    CStringUtf8 backgroundName;
    CStringUtf8 prefix;
    if (hasNode(path + "/bg-theme") && backgroundFolder(backgroundName, prefix))
    {
        const CXmlElem theme = findNode(path + "/bg-theme");
        const CXmlElem themeImage = theme.findChild("img");
        if (!themeImage.isNull())
        {
            CStringUtf8 source;
            if (themeImage.hasAttribute("src"))
            {
                source = themeImage.attribute("src").value();
                const char first = source.empty() ? '\0' : source.c_str()[0];
                if (first != '/' && first != '\\')
                    source = resolveResourcePath(theme, true) + source;
            }
            CStringUtf8 pathOverride;
            if (!source.empty())
            {
                pathOverride = prefix + backgroundName;
                if (source.c_str()[0] != '/')
                    pathOverride += CStringUtf8("/");
                pathOverride += source;
            }
            Poker::scl::CImage themePicture;
            if (loadImageFromNode(themeImage, themePicture, pathOverride))
            {
                // The dialog's own picture replaces the theme's pixels in its corner, alpha too.
                if (!picture.isNull())
                    picture.copyRegion(picture.rect(), themePicture, 0, 0);
                picture = themePicture;
            }
        }
    }

    Poker::scl::IStatic* background = form.backgroundStatic();
    Poker::scl::IWindow* formWindow = form.formWindow();
    Poker::scl::IWindow* backgroundWindow = background != nullptr ? background->staticWindow() : nullptr;
    if (background != nullptr && formWindow != nullptr && formWindow->isValid() &&
        (backgroundWindow == nullptr || !backgroundWindow->isValid()))
    {
        form.createBackground();
        backgroundWindow = background->staticWindow();
    }
    auto* control = dynamic_cast<Poker::scl::IControl*>(background);
    if (backgroundWindow != nullptr && backgroundWindow->isValid() && control != nullptr)
    {
        // The background always starts at the form's top-left corner, below the menu bar of a
        // main window (the bar moved the controls down when it came, and moves this with them).
        Poker::scl::CPosition position = control->currentPosition;
        const std::int32_t left = position.left();
        const std::int32_t top = position.top();
        const std::int32_t menuTop = menuBarHeight(*formWindow);
        if (left != 0 || top != menuTop)
        {
            position.x = Poker::scl::clampToInt(std::int64_t{position.x} - left);
            position.y = Poker::scl::clampToInt(std::int64_t{position.y} - top + menuTop);
            backgroundWindow->setWindowRect(position);
            control->setDesignPosition(position);
        }
    }
    const bool scales = rule.widthMode != Poker::scl::CResizePolicy::kModeKeep ||
                        rule.heightMode != Poker::scl::CResizePolicy::kModeKeep;
    form.setManualResize(scales && (!node.hasAttribute("manual-resize") || backgroundsAttributeIsTrue(node, "manual-resize")));
    form.setDesignSize(picture.isNull() ? Poker::scl::CSize(0, 0) : picture.size());
    if (control != nullptr)
    {
        control->setResizePolicy(rule);
        if (readResizeRule(node, rule, "resize-alt"))
            control->setAltResizePolicy(rule);
    }
    form.setBackgroundImage(picture);
}

}  // namespace Poker::gui

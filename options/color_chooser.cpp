/*
 * Keeps one process-wide colour chooser: callers get the installed one if there is one, else a
 * built-in object that runs Qt's colour dialog and converts its result to a colour word.
 */
#include "options/color_chooser.h"

#include <QColor>
#include <QColorDialog>
#include <QString>

#include "scl/colour_word.h"

namespace Poker::forms
{

namespace
{

class CQtColorChooser : public IColorChooser
{
public:
    bool chooseColor(QWidget* parent, std::uint32_t initial, std::uint32_t& chosen) override
    {
        const QColor colour = QColorDialog::getColor(Poker::scl::colourFromWord(initial), parent, QString());
        // QColorDialog reports a cancel as an invalid colour.
        if (!colour.isValid())
            return false;
        chosen = Poker::scl::colourWord(colour);
        return true;
    }
};

CQtColorChooser g_qtChooser;
IColorChooser* g_chooser = nullptr;

}  // namespace

void setColorChooser(IColorChooser* chooser) noexcept
{
    g_chooser = chooser;
}

IColorChooser& colorChooser() noexcept
{
    return g_chooser != nullptr ? *g_chooser : g_qtChooser;
}

}  // namespace Poker::forms

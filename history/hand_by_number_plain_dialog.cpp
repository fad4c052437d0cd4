// The plain hand look-up dialog.

#include "history/hand_by_number_plain_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "history/hand_by_number.h"
#include "utils/skinned/widget_helpers.h"
#include "utils/skinned/widget_platform.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

QString toQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// The bundle's text of the key, or the built-in text when the bundle lacks it.
QString handByNumberPlainDialogTextOr(const char* key, const char* builtIn)
{
    return hasString(key) ? toQt(CStringBundle::getGlobalText(key)) : QString::fromUtf8(builtIn);
}

}  // namespace

// The child widgets get the dialog as parent, so Qt deletes them with it. The layout is given in
// pixels for 96 DPI, then scaled and centred; the texts and the number come last.
CHandByNumberDialog::CHandByNumberDialog(QWidget* parent)
    : QDialog(parent),
      m_label(new QLabel(this)),
      m_edit(new QLineEdit(this)),
      m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setObjectName("CHandByNumberDialog");
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(280, 93);
    setBaseSize(96, 96);
    m_label->setObjectName("m_lblHandNumber");
    m_label->setGeometry(8, 17, 121, 20);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_edit->setObjectName("m_edHandNumber");
    m_edit->setGeometry(135, 17, 130, 20);
    m_edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ok->setObjectName("m_btnOk");
    m_ok->setGeometry(110, 55, 75, 23);
    m_ok->setDefault(true);
    m_cancel->setObjectName("m_btnCancel");
    m_cancel->setGeometry(191, 55, 75, 23);
    // Finds the slots by name, on_m_btnOk_clicked for the child "m_btnOk", so the object names
    // must be set before this call, and a renamed child would lose its slot without a build error.
    QMetaObject::connectSlotsByName(this);

    // A game id is unsigned: up to ten digits, read whole on Search.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), m_edit));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const Poker::utils::IWidgetPlatform& platform = Poker::utils::widgetPlatform();
    // The base size of 96 x 96 set above is the divisor: 192 DPI gives a factor of 2. A platform
    // that reports no DPI leaves the layout unscaled.
    if (platform.logicalDpiX() > 0 && platform.logicalDpiY() > 0)
        Poker::utils::scaleWidget(this, platform.logicalDpiX() / baseSize().width(),
                                  platform.logicalDpiY() / baseSize().height(), false);
    Poker::utils::centerOnScreen(this);

    setWindowTitle(handByNumberPlainDialogTextOr("dlg.game-history.caption", "Hand History By Number"));
    m_label->setText(handByNumberPlainDialogTextOr("dlg.game-history.lbl-request-number", "Hand number #"));
    m_ok->setText(handByNumberPlainDialogTextOr("dlg.game-history.btn-open", "Search"));
    m_cancel->setText(handByNumberPlainDialogTextOr("dlg.game-history.btn-close", "Cancel"));

    // With no number kept the edit starts with "0", which Search refuses. The text is selected
    // whole, so the first digit typed replaces it.
    m_handNumber = lastHandNumber();
    m_edit->setText(QString::number(m_handNumber));
    m_edit->selectAll();
}

CHandByNumberDialog::~CHandByNumberDialog()
{
    // After the constructor m_handNumber changes only on an accepted Search, so after Cancel the
    // number loaded at the start is written back.
    zad::base::callGuarded("CHandByNumberDialog::~CHandByNumberDialog", [this] { storeLastHandNumber(m_handNumber); });
}

void CHandByNumberDialog::on_m_btnCancel_clicked()
{
    reject();
}

void CHandByNumberDialog::on_m_btnOk_clicked()
{
    zad::base::callGuarded("CHandByNumberDialog::on_m_btnOk_clicked", [this] {
        // The validator lets through texts that are no hand number: an empty edit, or 9999999999,
        // which has ten digits but exceeds 32 bits. Both become 0 here and share the warning with
        // a typed 0.
        const std::uint32_t typed = parseHandNumber(CStringUtf8(m_edit->text().toUtf8().constData())).value_or(0);
        if (typed == 0)
        {
            QMessageBox::warning(this, "Vantor Poker", handByNumberPlainDialogTextOr("dlg.game-history.lbl-enter-correct-id",
                                                              "Enter the number of a hand."),
                                 QMessageBox::Ok);
            // Leaving without accept() keeps the dialog open and m_handNumber as it was.
            return;
        }
        m_handNumber = typed;
        accept();
    });
}

void CHandByNumberDialog::keyPressEvent(QKeyEvent* event)
{
    if (event != nullptr && event->key() == Qt::Key_Escape)
    {
        reject();
        return;
    }
    // Other keys must go on to QDialog, which makes Enter press the default button, Search.
    QDialog::keyPressEvent(event);
}

}  // namespace Poker::forms

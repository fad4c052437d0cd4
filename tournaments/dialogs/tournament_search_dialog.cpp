// The plain find-a-tournament dialog.
#include "tournaments/dialogs/tournament_search_dialog.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>

#include <limits>

#include "app/core_app_manager.h"
#include "base/logging/call_guarded.h"
#include "config/core/string_bundle.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/poker_dialog.h"
#include "services/notification_sink.h"
#include "utils/skinned/widget_helpers.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// Asks for a tournament id and accepts only once that tournament's description has arrived. The
// edit's textChanged slot keeps m_tournamentId equal to the parsed text; OK sends that id to the
// app manager with the dialog as the sink, and the dialog stays open. The answer comes back
// through handleNotification, which compares its object id with m_tournamentId. The constructor
// builds and names the widgets, connects slots by those names, sets the texts and scales the form,
// and only then attaches the sink.
const char* const kContext = "CTournamentSearchDialog";
constexpr double kMinLabelPoints = 6.0;

// The bundle's text of the key, or `fallback` (the designer text) when the bundle lacks it.
QString textOr(const char* key, const QString& fallback)
{
    // The key is tested before it is read, so a missing text leaves the designer's wording in
    // place.
    if (!::hasString(CStringUtf8(key)))
        return fallback;
    const CStringUtf8 text = CStringBundle::getGlobalText(CStringUtf8(key));
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

QString designerText(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

Poker::cc::CCoreAppManager* searchAppManager()
{
    // Null when there are no app services or they are of another kind; OK then sends nothing.
    return dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
}

}  // namespace

CTournamentSearchDialog::CTournamentSearchDialog(Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump, QWidget* parent)
    : QDialog(parent),
      m_model(model),
      m_sink(std::make_unique<Poker::cc::CNotificationSink>(model, pump, true))
{
    buildForm();
    // Digits only, at most ten of them: a tournament id is unsigned.
    m_validator = std::make_unique<QRegularExpressionValidator>(QRegularExpression(QStringLiteral("[0-9]{0,10}")));

    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    // Qt's fixed-size hint is a Windows one: the fixed size is what holds elsewhere.
    setFixedSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyTexts();

    m_edit->setMaxLength(kMaxIdLength);
    m_edit->setValidator(m_validator.get());
    // The slots are connected by now, so going from an empty edit to "0" already runs the
    // textChanged slot, which parses it to 0 again. The text is selected next, so the first typed
    // digit replaces it.
    m_edit->setText(QString::number(m_tournamentId));
    m_edit->selectAll();
    m_edit->setFocus();

    // The cast keeps the quotient fractional: 96 over 120 gives 0.8, where whole-number division
    // would give 0 and collapse the form.
    const double factorX = static_cast<double>(Poker::utils::defaultBaseWidth()) / Poker::utils::baseWidth(this);
    const double factorY = static_cast<double>(Poker::utils::defaultBaseHeight()) / Poker::utils::baseHeight(this);
    Poker::utils::scaleWidget(this, factorX, factorY, false);
    Poker::utils::centerOnScreen(this);

    // Attached last because handleNotification uses m_edit, which has to exist before a
    // notification can reach it.
    m_sink->setSink(this);
}

CTournamentSearchDialog::~CTournamentSearchDialog()
{
    // A description that arrives after the dialog finds no target.
    m_sink->detachSink();
    // The edit goes with the dialog: it must not keep the validator it would outlive.
    m_edit->setValidator(nullptr);
}

void CTournamentSearchDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(kContext));
    resize(kWidth, kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setBaseSize(96, 96);
    setWindowTitle(designerText("Find a Tournament"));

    QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("m_edTournamentId"));
    m_edit->setGeometry(126, 21, 90, 20);
    m_edit->setSizePolicy(expanding);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_stTournamentId"));
    m_label->setGeometry(5, 21, 111, 20);
    m_label->setSizePolicy(expanding);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(designerText("Tournament ID:"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("m_btnOk"));
    m_ok->setGeometry(59, 69, 75, 23);
    m_ok->setSizePolicy(expanding);
    m_ok->setDefault(true);
    m_ok->setText(designerText("Ok"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_cancel->setGeometry(141, 69, 75, 23);
    m_cancel->setText(designerText("Cancel"));
    // Connects each on_<object name>_<signal> slot to the child of that name, so it has to follow
    // the setObjectName calls. Renaming a child or its slot alone compiles but loses the
    // connection.
    QMetaObject::connectSlotsByName(this);
}

void CTournamentSearchDialog::applyTexts()
{
    // The bundle is read under its lock by each look-up.
    setWindowTitle(textOr("dlg.tournament-search.caption", windowTitle()));
    m_label->setText(textOr("dlg.tournament-search.caption.tournament-id", m_label->text()));
    m_ok->setText(textOr("common-string.button.ok", m_ok->text()));
    m_cancel->setText(textOr("common-string.button.cancel", m_cancel->text()));
    // The form was laid out for a narrow system font: a label text wider than its place gets a
    // smaller font rather than losing its first letters.
    QFont font = m_label->font();
    const int available = m_label->width() - 2 * m_label->margin();
    // Shrinks in half-point steps down to the minimum: from 8 points it tries 7.5, 7, 6.5 and 6,
    // then stops even if the text is still too wide. A font sized in pixels reports a point size
    // of -1 and is left alone.
    while (font.pointSizeF() > kMinLabelPoints &&
           QFontMetrics(font).horizontalAdvance(m_label->text()) > available)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    m_label->setFont(font);
}

std::int32_t CTournamentSearchDialog::exec()
{
    // Qualified on purpose: a plain exec() would call this override again without end.
    return QDialog::exec();
}

std::uint32_t CTournamentSearchDialog::parseTournamentId(const QString& text)
{
    bool ok = false;
    // Read as 64 bits so that a number past 32 bits is refused, never wrapped.
    const qulonglong value = text.toULongLong(&ok, 10);
    // The edit lets ten digits through, so the range still matters: "4294967295" is accepted and
    // "4294967296" gives 0. The first-character test refuses what the conversion itself would
    // take, such as "+5" or a leading space.
    if (!ok || text.isEmpty() || !text.at(0).isDigit() || value > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return static_cast<std::uint32_t>(value);
}

void CTournamentSearchDialog::on_m_edTournamentId_textChanged(const QString& text)
{
    m_tournamentId = parseTournamentId(text);
}

void CTournamentSearchDialog::on_m_btnOk_clicked()
{
    zad::base::callGuarded("CTournamentSearchDialog::on_m_btnOk_clicked", [this] {
        // The cast hands over the sink side of the dialog; the dialog is closed later by
        // handleNotification, not here.
        if (Poker::cc::CCoreAppManager* app = searchAppManager())
            app->requestTournamentLobbyInfo(m_tournamentId, static_cast<Poker::cc::IQueuedNotificationSink*>(this));
    });
}

void CTournamentSearchDialog::on_m_btnCancel_clicked()
{
    reject();
}

void CTournamentSearchDialog::keyPressEvent(QKeyEvent* event)
{
    if (event != nullptr && event->key() == Qt::Key_Escape)
        reject();
    // The base class also handles Enter, which presses the default button, OK.
    QDialog::keyPressEvent(event);
}

void CTournamentSearchDialog::setRequestsPending(bool pending)
{
    m_sink->setRequestsPending(pending);
}

void CTournamentSearchDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    zad::base::callGuarded("CTournamentSearchDialog::handleNotification", [&] {
        if (notification.type() != Poker::cdm::NTTournamentChanged)
            return;
        // Compared with the id in the edit now, not the one sent: if the player asked for 123 and
        // has since typed 124, the description of 123 only selects the text again.
        if (notification.objectId() == m_tournamentId)
            accept();
        m_edit->setFocus();
        m_edit->selectAll();
    });
}

}  // namespace Poker::forms

/*
 * Builds date fields shown "dd/MM/yyyy" with a calendar popup, among them TChampDate, which can
 * also be blank. Blank is stored as the minimum date SANS_DATE and shown as a single space through
 * the special-value text. date, setDate and estVide translate between that day and a null QDate.
 * The key and mouse handlers switch a blank field to today before Qt's own handling runs.
 */
#include "kit/champdate.h"

#include "core/horloge.h"
#include "kit/barreaide.h"
#include "kit/controles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace talvex {

namespace {

// The day that stands for "no date": below any date the shop keeps.
const QDate SANS_DATE(1752, 9, 14);

void formerChampDate(QDateEdit& champ)
{
    champ.setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    champ.setCalendarPopup(true);
}

} // namespace

QDateEdit* creerChampDate(const char* nom, const QDate& date, QWidget* parent, const QString& aide)
{
    auto* champ = nomme(new QDateEdit(date, parent), nom);
    formerChampDate(*champ);
    if (!aide.isEmpty())
        donnerAide(*champ, aide);
    return champ;
}

TChampDate::TChampDate(QWidget* parent)
    : QDateEdit(parent)
{
    formerChampDate(*this);
    // QDateEdit shows specialValueText while its value equals the minimum, so SANS_DATE appears
    // blank, and no earlier day can be chosen.
    setMinimumDate(SANS_DATE);
    setSpecialValueText(QStringLiteral(" "));
    vider();
}

// Hides rather than overrides QDateEdit::date, which is not virtual. Calls through a QDateEdit
// pointer, the date property or dateChanged still see SANS_DATE.
QDate TChampDate::date() const
{
    return estVide() ? QDate() : QDateEdit::date();
}

bool TChampDate::estVide() const
{
    return QDateEdit::date() == SANS_DATE;
}

void TChampDate::setDate(const QDate& date)
{
    // An invalid or null date blanks the field.
    QDateEdit::setDate(date.isValid() ? date : SANS_DATE);
}

void TChampDate::vider()
{
    QDateEdit::setDate(SANS_DATE);
}

void TChampDate::sortirDuVide()
{
    QDateEdit::setDate(horloge::maintenant().date());
    setSelectedSection(QDateTimeEdit::DaySection);
}

void TChampDate::keyPressEvent(QKeyEvent* evenement)
{
    if (evenement->key() == Qt::Key_Delete && evenement->modifiers() == Qt::NoModifier) {
        vider();
        return;
    }
    const QString texte = evenement->text();
    // Only a single digit typed into a blank field switches it to today. The key is passed on
    // afterwards, so the digit types over the selected day section.
    if (estVide() && texte.size() == 1 && texte.at(0).isDigit())
        sortirDuVide();
    QDateEdit::keyPressEvent(evenement);
}

void TChampDate::mousePressEvent(QMouseEvent* evenement)
{
    // The arrow that opens the calendar, found as the date field itself finds it.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QStyle::SubControl partie
        = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, evenement->position().toPoint(), this);
    // Only the arrow counts: a click on the text of a blank field leaves it blank.
    if (estVide() && partie == QStyle::SC_ComboBoxArrow)
        sortirDuVide();
    QDateEdit::mousePressEvent(evenement);
}

} // namespace talvex

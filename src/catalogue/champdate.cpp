#include "catalogue/champdate.h"

namespace talvex {

namespace {

// The day that stands for "no date": below any date the shop keeps.
const QDate SANS_DATE(1752, 9, 14);

} // namespace

TChampDate::TChampDate(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(SANS_DATE);
    setSpecialValueText(QStringLiteral(" "));
    vider();
}

QDate TChampDate::date() const
{
    const QDate d = QDateEdit::date();
    return d == SANS_DATE ? QDate() : d;
}

void TChampDate::setDate(const QDate& date)
{
    QDateEdit::setDate(date.isValid() ? date : SANS_DATE);
}

void TChampDate::vider()
{
    QDateEdit::setDate(SANS_DATE);
}

} // namespace talvex

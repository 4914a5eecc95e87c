#include "kit/champdate.h"

#include "kit/barreaide.h"
#include "kit/controles.h"

#include <QDateEdit>

namespace talvex {

QDateEdit* creerChampDate(const char* nom, const QDate& date, QWidget* parent, const QString& aide)
{
    auto* champ = nomme(new QDateEdit(date, parent), nom);
    champ->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    champ->setCalendarPopup(true);
    if (!aide.isEmpty())
        donnerAide(*champ, aide);
    return champ;
}

} // namespace talvex

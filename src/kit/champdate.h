#pragma once

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace talvex {

// A date field shown "dd/MM/yyyy" with its calendar, set to `date`, with its hint when given.
QDateEdit* creerChampDate(const char* nom, const QDate& date, QWidget* parent, const QString& aide = {});

} // namespace talvex

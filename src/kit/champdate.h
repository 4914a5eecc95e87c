#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

class QWidget;

namespace talvex {

// A date field shown "dd/MM/yyyy" with its calendar, set to `date`, with its hint when given.
QDateEdit* creerChampDate(const char* nom, const QDate& date, QWidget* parent, const QString& aide = {});

// The same field that may also hold no date, shown blank (an article without a
// manufacturing or expiry date).
class TChampDate : public QDateEdit
{
    Q_OBJECT

public:
    explicit TChampDate(QWidget* parent = nullptr);

    // The date shown; a null date when the field is blank.
    QDate date() const;
    void setDate(const QDate& date);
    void vider();
};

} // namespace talvex

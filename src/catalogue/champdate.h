#pragma once

#include <QDate>
#include <QDateEdit>

namespace talvex {

// A day/month/year field with its calendar that may also hold no date, shown blank.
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

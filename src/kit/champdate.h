#pragma once

#include <QDate>
#include <QDateEdit>
#include <QString>

class QWidget;

namespace talvex {

// A date field shown "dd/MM/yyyy" with its calendar, set to `date`, with its hint when given.
QDateEdit* creerChampDate(const char* nom, const QDate& date, QWidget* parent, const QString& aide = {});

// The same field that may also hold no date, shown blank (an article without a
// manufacturing or expiry date). A blank field takes today's date as soon as a digit is
// typed in it, so that the day, month and year are typed over it, or when its calendar is
// opened, so that the calendar shows this month; Delete blanks it again.
class TChampDate : public QDateEdit
{
    Q_OBJECT

public:
    explicit TChampDate(QWidget* parent = nullptr);

    // The date shown; a null date when the field is blank.
    QDate date() const;
    void setDate(const QDate& date);
    void vider();
    bool estVide() const;

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;

private:
    // A blank field shows today's date, its day selected, ready to be typed over.
    void sortirDuVide();
};

} // namespace talvex

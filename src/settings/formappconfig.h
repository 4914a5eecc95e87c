#pragma once

#include "core/records.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvex {

// The company profile window (Form_app_config): the shop's name, slogan, address,
// telephone, fax, e-mail address and website, printed on every document.
class TForm_app_config : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_app_config(QWidget* parent = nullptr);

    QPushButton& garder() const { return *m_garder; }

    // "&Garder": asks, checks the name, writes the profile file and makes it the program's.
    void garderProfilSociete();

signals:
    // The profile was saved and is now the program's.
    void profilGarde(const TSociete& societe);

protected:
    void showEvent(QShowEvent* evenement) override;
    void done(int code) override;

private:
    void FormActivate();
    QLineEdit* champ(const char* nom, const QString& aide);

    QLineEdit* m_nom;
    QLineEdit* m_slogan;
    QPlainTextEdit* m_adresse;
    QLineEdit* m_telephone;
    QLineEdit* m_fax;
    QLineEdit* m_email;
    QLineEdit* m_siteweb;
    QPushButton* m_garder;
};

} // namespace talvex

#pragma once

#include "core/records.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace talvex {

class TChampsUtilisateur;

// The modification window of a staff account (Form_usr_mod): name, first name, login,
// role and state of the account loaded into it.
class TForm_usr_mod : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_usr_mod(QWidget* parent = nullptr);

    // Fills the window from the account before it is shown.
    void charger(const TUtilisateur& utilisateur);

    TChampsUtilisateur& champs() const { return *m_champs; }
    QComboBox& statut() const { return *m_statut; }
    QPushButton& garder() const { return *m_garder; }

    // "&Garder".
    void sBitBtn_accepterClick();

protected:
    void showEvent(QShowEvent* evenement) override;
    void done(int code) override;

private:
    TUtilisateur m_utilisateur;
    TChampsUtilisateur* m_champs;
    QComboBox* m_statut;
    QPushButton* m_garder;
};

} // namespace talvex

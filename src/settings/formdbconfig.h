#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace talvex {

// The database configuration window (Form_db_config): points this workstation at the
// shop's PostgreSQL server. The connection is tried before it replaces the program's;
// "Mémoriser sur ce poste" keeps it for the next starts.
class TForm_db_config : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_db_config(QWidget* parent = nullptr);

    // Whether the program's database changed since the window was shown: the session and
    // the user belonged to the database left, so nobody is logged in any more.
    bool baseChangee() const { return m_baseChangee; }

    // "&Accepter".
    void sBitBtn_accepterClick();

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    QLineEdit* champ(const char* nom, const QString& aide);

    QLineEdit* m_serveur;
    QLineEdit* m_base;
    QLineEdit* m_utilisateur;
    QLineEdit* m_motDePasse;
    QCheckBox* m_memoriser;
    QPlainTextEdit* m_connexion;
    bool m_baseChangee = false;
};

} // namespace talvex

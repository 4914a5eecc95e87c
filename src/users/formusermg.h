#pragma once

#include "core/administration.h"
#include "core/records.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace talvex {

class TGroupeRadio;
class TModeleUtilisateurs;

// The title of the plain boxes of the administration and modification windows.
inline const QString TITRE_ADMINISTRATION = QStringLiteral("TALVEX-QRV");

// Why an account action or a modification was refused, in the shop manager's words;
// empty for an outcome that is no refusal.
QString texteRefusCompte(IssueCompte issue, const QString& login);

// The user administration window (Form_user_mg): the staff accounts, searched as the
// user types, and from the grid's context menu their session report, modification,
// activation or deactivation, password reset and deletion.
class TForm_user_mg : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_user_mg(QWidget* parent = nullptr);
    ~TForm_user_mg() override;

    // The criterion of listerUtilisateurs in force.
    int critere() const { return m_critere; }
    const TModeleUtilisateurs& modele() const { return *m_modele; }
    // The account the last action was about, refilled from its row.
    const TUtilisateur& utilisateurSelectionne() const { return m_utilisateurSelectionne; }

    // The handlers of the buttons and of the grid's context menu.
    void sbtnFindClick();
    void sbtn_nouveauClick();
    void PopupMenu1Popup();
    void Tracer1Click();
    void Modifier1Click();
    void Desactiver1Click();
    void Reinitier1Click();
    void Eliminer1Click();

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void construireRecherche();
    void construireGrille();
    QAction* entreeMenu(const QString& texte, const char* nom, const QKeySequence& raccourci, const QString& aide = {});

    void FormShow();
    void sRadioGroup_prmClick();
    void sRadioGroupCTRClick();
    void sedtFindedChange(const QString& texte);
    void calculerCritere();
    void reinitialiserGrille();
    // A search: a list that finds nobody leaves the grid as it was.
    void lister(const QString& texte);
    // After a change: the grid shows what the current search finds now, even nobody.
    void rafraichir();
    // Refills the selected account from the current row; false when there is none.
    bool choisirLigne();
    // Asks, then runs an action and tells its outcome: the success box, the journal code
    // and a fresh list only when a row changed.
    void executerAction(const QString& question,
                        const std::function<IssueCompte()>& action,
                        const QString& succes,
                        const QString& codeJournal);

    int m_critere = 1;
    TUtilisateur m_utilisateurSelectionne;
    // The state an activation or deactivation gives, and its verb.
    QString m_statutCible = STATUT_INACTIF;
    QString m_verbe = QStringLiteral("desactiver");

    TModeleUtilisateurs* m_modele;
    TGroupeRadio* m_parametre;
    TGroupeRadio* m_critereRecherche;
    QLabel* m_libelle;
    QLineEdit* m_recherche;
    QPushButton* m_chercher;
    QTableView* m_grille;
    QMenu* m_menu;
    QAction* m_activation;
    QPushButton* m_nouveau;
    QPushButton* m_fermer;
};

} // namespace talvex

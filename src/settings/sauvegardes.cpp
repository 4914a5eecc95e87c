/*
 * Drives the backup, restoration and closing-time daily copy from the user's side: it picks a
 * folder or file with a Qt dialog, asks for confirmation where data would be replaced, and hands
 * the work to the `sauvegarde` functions. While they run, an `Avancement` dialog receives their
 * percentages through a callback. Each `sauvegarde::Resultat` is turned into a French message by
 * `texteIssueSauvegarde`. Successful operations are journaled. A restoration first closes the
 * current session, then reopens it on the restored data only if the same user still exists there.
 */
#include "settings/sauvegardes.h"

#include "core/dataaccess.h"
#include "core/datamodule.h"
#include "core/errors.h"
#include "core/etat.h"
#include "core/journal.h"
#include "kit/messages.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace talvex {

namespace {

using sauvegarde::Issue;

// A progress bar shown once a copy lasts; -1 turns it into a busy bar.
class Avancement
{
public:
    // There is no cancel button, because the cancel text is a null QString. The dialog appears
    // only if the work lasts more than 400 ms. Auto-close is off, so reaching 100 does not hide
    // it; it disappears when this object is destroyed.
    Avancement(QWidget* parent, const QString& texte)
        : m_dialogue(std::make_unique<QProgressDialog>(texte, QString(), 0, 100, parent))
    {
        m_dialogue->setWindowTitle(etat().titreApplication);
        m_dialogue->setWindowModality(Qt::ApplicationModal);
        m_dialogue->setMinimumDuration(400);
        m_dialogue->setAutoClose(false);
        m_dialogue->setValue(0);
    }
    // The returned callback captures `this`, so this `Avancement` must outlive every call the copy
    // makes to it. Any negative value switches to a busy bar with range 0..0, for work whose
    // length is unknown. For example, 37 shows 37 %.
    sauvegarde::Progression fonction()
    {
        return [this](int pourcent) {
            if (pourcent < 0) {
                m_dialogue->setRange(0, 0);
                m_dialogue->setValue(0);
            } else {
                m_dialogue->setRange(0, 100);
                m_dialogue->setValue(pourcent);
            }
            // Repaints the dialog during a copy that blocks the event loop. User input stays
            // excluded, so clicks and keys cannot start other actions mid-copy.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

private:
    std::unique_ptr<QProgressDialog> m_dialogue;
};

// Gives the path relative to the working directory, with native separators, so messages stay
// short. For example, `<cwd>/SAUVEGARDES/b.db` becomes `SAUVEGARDES/b.db`, with backslashes on
// Windows.
QString nomCourt(const QString& chemin)
{
    return QDir::toNativeSeparators(QDir::current().relativeFilePath(chemin));
}

TDataModule_TALVEX& donnees()
{
    return TDataModule_TALVEX::courant();
}

// The file filter follows the engine in use: `*.db` for SQLite and `*.dump` otherwise, each with
// an "all files" fallback.
QString extensions()
{
    return donnees().moteur() == Moteur::SQLite ? QStringLiteral("Sauvegardes TALVEX (*.db);;Tous les fichiers (*)")
                                                : QStringLiteral("Sauvegardes TALVEX (*.dump);;Tous les fichiers (*)");
}

// The user of the session still exists, active, in the data now in use.
bool utilisateurPresent(const QString& code)
{
    // The session's user code is stored as text. An empty or non-numeric code fails the conversion
    // and counts as absent, with no query made.
    bool ok = false;
    const qint64 numero = code.toLongLong(&ok);
    return ok && TAccesDonneesuite(donnees()).utilisateurActif(numero);
}

} // namespace

// The meaning of `r.detail` depends on the outcome: a folder path, a missing file, a missing table
// name, the fingerprint file's path, or a tool's message. Only the outcomes that append `detail`
// show it in parentheses on its own line.
QString texteIssueSauvegarde(const sauvegarde::Resultat& r, bool restauration)
{
    // Every failure message ends with this reassurance, because a failed operation leaves the
    // current database untouched.
    const QString intacte = QStringLiteral(" La base de données en cours n'a pas été modifiée.");
    const QString detail = r.detail.isEmpty() ? QString() : QStringLiteral("\n(%1)").arg(r.detail);
    switch (r.issue) {
    case Issue::Reussie:
        return restauration
            ? QStringLiteral("La sauvegarde a été restaurée. La base remplacée a été mise de côté "
                             "dans « %1 ».")
                  .arg(nomCourt(r.fichier))
            : QStringLiteral("La base de données a été sauvegardée dans « %1 ».").arg(nomCourt(r.fichier));
    case Issue::DossierInaccessible:
        return QStringLiteral("Le dossier « %1 » ne peut pas être créé ou n'accepte pas d'écriture.").arg(r.detail)
            + intacte;
    case Issue::EcritureImpossible:
        return QStringLiteral("La copie n'a pas pu être écrite (disque plein ou erreur d'écriture).") + intacte
            + detail;
    case Issue::OutilAbsent:
        return QStringLiteral("Les outils de sauvegarde de PostgreSQL (pg_dump, pg_restore) ne sont pas installés "
                              "sur ce poste : installez le paquet postgresql-client.")
            + intacte;
    case Issue::EchecOutil:
        return QStringLiteral("L'opération a échoué.") + intacte + detail;
    case Issue::FichierIntrouvable:
        return QStringLiteral("Le fichier « %1 » est introuvable.").arg(r.detail) + intacte;
    case Issue::FichierIllisible:
        return QStringLiteral("Ce fichier n'est pas une sauvegarde de TALVEX : il ne se lit pas comme une base de "
                              "données. Restauration refusée.")
            + intacte;
    case Issue::FichierEndommage:
        return QStringLiteral("Cette sauvegarde est endommagée ou incomplète : sa vérification d'intégrité a "
                              "échoué. Restauration refusée.")
            + intacte;
    case Issue::AutreProgramme:
        return QStringLiteral("Ce fichier n'est pas une sauvegarde de TALVEX : la table « %1 » y manque. "
                              "Restauration refusée.")
                   .arg(r.detail)
            + intacte;
    case Issue::VersionInconnue:
        return QStringLiteral("Cette sauvegarde vient d'une version de TALVEX que ce programme ne sait pas ouvrir. "
                              "Restauration refusée.")
            + intacte;
    case Issue::EmpreinteFausse:
        return QStringLiteral("Cette sauvegarde a été modifiée ou abîmée depuis qu'elle a été faite : son contenu ne "
                              "correspond plus à l'empreinte gardée à côté d'elle (« %1 »). Restauration refusée.")
                   .arg(QFileInfo(r.detail).fileName())
            + intacte;
    case Issue::BaseOccupee:
        return QStringLiteral("La base de données est ouverte par un autre programme (un autre poste ou une autre "
                              "fenêtre de TALVEX). Fermez-le, puis recommencez. Restauration refusée.")
            + intacte;
    }
    // Reached only for an `issue` value outside the listed enumerators; the caller then shows an
    // empty message.
    return {};
}

void sauvegarderLaBase(QWidget* parent, const QString& dossierDonne)
{
    QString dossier = dossierDonne;
    // A given folder skips the question; this is how callers avoid the dialog.
    if (dossier.isEmpty()) {
        // The default folder is created first, so the folder chooser can open inside it even
        // before the first backup.
        QDir().mkpath(sauvegarde::dossierParDefaut());
        dossier = QFileDialog::getExistingDirectory(parent,
                                                    QStringLiteral("Dossier des sauvegardes"),
                                                    QDir::current().absoluteFilePath(sauvegarde::dossierParDefaut()));
        if (dossier.isEmpty())
            return;
    }
    Avancement avancement(parent, QStringLiteral("Sauvegarde de la base de données…"));
    const sauvegarde::Resultat r = sauvegarde::sauvegarder(donnees(), dossier, avancement.fonction());
    // Only a success is journaled, under the backup's file name rather than its full path.
    if (r.reussi())
        journaliserAction(action::sauvegardeBase(QFileInfo(r.fichier).fileName()));
    afficherMessage(texteIssueSauvegarde(r, false), r.reussi() ? genre::Information : genre::Erreur, bouton::Ok);
}

SuiteRestauration restaurerUneSauvegarde(QWidget* parent, const QString& fichierDonne)
{
    QString fichier = fichierDonne;
    if (fichier.isEmpty()) {
        fichier = QFileDialog::getOpenFileName(parent,
                                               QStringLiteral("Restaurer une sauvegarde"),
                                               QDir::current().absoluteFilePath(sauvegarde::dossierParDefaut()),
                                               extensions());
        if (fichier.isEmpty())
            return SuiteRestauration::Aucune;
    }
    const QString question = QStringLiteral("Restaurer la sauvegarde « %1 » ?\nToutes les données actuelles seront "
                                            "remplacées par celles de la sauvegarde ; une copie des données actuelles "
                                            "sera gardée dans le dossier « %2 ».")
                                 .arg(QFileInfo(fichier).fileName(), sauvegarde::dossierParDefaut());
    // Any answer other than Oui, including closing the box, cancels before anything is touched.
    if (afficherMessage(question, genre::Confirmation, bouton::Oui | bouton::Non) != resultat::Oui)
        return SuiteRestauration::Aucune;

    // The session ends on the data it belongs to, and starts again on the data in use after.
    const QString utilisateur = etat().utilisateurCourant ? etat().utilisateurCourant->codeutilisateur : QString();
    // The user code is read before the session closes, because after closing, `etat()` no longer
    // describes the old session.
    const bool connecte = etat().sessionCourante.has_value();
    if (connecte)
        fermerSessionCourante();
    // Cleared even when no session was open, so no stale session survives into the replaced data.
    etat().sessionCourante.reset();
    sauvegarde::Resultat r;
    {
        // The inner block destroys the progress dialog before the outcome message is shown.
        Avancement avancement(parent, QStringLiteral("Restauration de la sauvegarde…"));
        r = sauvegarde::restaurer(donnees(), fichier, avancement.fonction());
    }
    // `suite` can still change to `Deconnecte` below, which overrides `Restauree`.
    SuiteRestauration suite = r.reussi() ? SuiteRestauration::Restauree : SuiteRestauration::Aucune;
    if (connecte) {
        // Checked against the data now in use. After a failure that is the untouched old base, so
        // the user is normally found and the session resumes.
        if (utilisateurPresent(utilisateur)) {
            ouvrirSessionCourante(utilisateur);
            if (r.reussi())
                journaliserAction(action::restaurationBase(QFileInfo(fichier).fileName()));
        } else {
            // The session stays closed; the caller must ask for a new login.
            suite = SuiteRestauration::Deconnecte;
        }
    }
    QString texte = texteIssueSauvegarde(r, true);
    if (suite == SuiteRestauration::Deconnecte)
        texte += QStringLiteral("\nVotre compte n'existe pas dans les données restaurées : connectez-vous à nouveau.");
    afficherMessage(texte, r.reussi() ? genre::Information : genre::Erreur, bouton::Ok);
    return suite;
}

void sauvegardeDeFermeture(QWidget* parent)
{
    // An `Erreur` thrown by `donnees()` or the copy becomes a warning, so closing the program
    // always continues.
    try {
        TDataModule_TALVEX& module = donnees();
        // At most one automatic copy per engine, folder and day. A second closing on the same date
        // returns here without showing any dialog.
        if (sauvegarde::automatiqueFaite(module.moteur(), sauvegarde::dossierParDefaut(), QDate::currentDate()))
            return;
        Avancement avancement(parent, QStringLiteral("Copie automatique du jour de la base de données…"));
        const sauvegarde::Resultat r = sauvegarde::sauvegardeAutomatique(
            module, sauvegarde::dossierParDefaut(), QDate::currentDate(), avancement.fonction());
        // Only failures are reported; a successful daily copy closes silently.
        if (!r.reussi())
            afficherMessage(QStringLiteral("La copie automatique du jour n'a pas pu être faite.\n")
                                + texteIssueSauvegarde(r, false),
                            genre::Avertissement,
                            bouton::Ok);
    } catch (const Erreur& e) {
        afficherMessage(QStringLiteral("La copie automatique du jour n'a pas pu être faite.\n") + e.message(),
                        genre::Avertissement,
                        bouton::Ok);
    }
}

} // namespace talvex

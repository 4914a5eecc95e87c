// Refused passwords: the wait they impose on an account, and their journal.

#include "core/dataaccess.h"

#include "core/dataaccess_commun.h"
#include "core/datamodule.h"

namespace talvex {

using namespace acces;

// COUNT returns one row even when nothing matches; MAX is then null, which becomes the invalid
// `dernier`.
TRefusEnCours TAccesDonneesuite::refusEnCours(const QString& codeUtilisateur) const
{
    static const QString SQL
        = QStringLiteral("SELECT COUNT(*), MAX(moment) FROM tb_refus_connexion WHERE (codeutil=? AND encours=1)");
    TRefusEnCours refus;
    m_module.lecturePartagee(SQL, {valeur::code(codeUtilisateur)}, [&refus](const QSqlQuery& q) {
        refus.nombre = static_cast<int>(colonne::entier(q.value(0)));
        refus.dernier = colonne::date(q.value(1));
    });
    return refus;
}

bool TAccesDonneesuite::noterRefusConnexion(const QString& codeUtilisateur,
                                            const QString& login,
                                            const QDateTime& moment,
                                            const QString& poste) const
{
    static const QString SQL
        = QStringLiteral("INSERT INTO tb_refus_connexion (codeutil, login, moment, poste) VALUES (?,?,?,?)");
    // The code is converted before binding, so a non-numeric code raises before the insert.
    return m_module.ecriturePartagee(SQL, {valeur::code(codeUtilisateur), login, valeur::instant(moment), poste});
}

bool TAccesDonneesuite::accepterMotDePasse(const QString& codeUtilisateur,
                                           const QString& empreinteLue,
                                           const QString& nouvelleEmpreinte) const
{
    static const QString EFFACER
        = QStringLiteral("UPDATE tb_refus_connexion SET encours=0 WHERE (codeutil=? AND encours=1)");
    static const QString REMPLACER
        = QStringLiteral("UPDATE tb_utilisateur SET pass=? WHERE (codeutilisateur=? AND pass=?)");
    // Converted before the transaction opens, so a bad code raises with nothing begun.
    const qint64 code = valeur::code(codeUtilisateur);
    Transaction transaction(m_module);
    // The refusals stop counting even when no new digest is given; this update's result is
    // ignored.
    m_module.ecriturePartagee(EFFACER, {code});
    const bool remplacee
        = !nouvelleEmpreinte.isEmpty() && m_module.ecriturePartagee(REMPLACER, {nouvelleEmpreinte, code, empreinteLue});
    transaction.valider();
    return remplacee;
}

} // namespace talvex

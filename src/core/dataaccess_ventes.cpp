// Sales and supplies: their rows, their numbers and their recording in one transaction.

#include "core/dataaccess.h"

#include "core/dataaccess_commun.h"
#include "core/errors.h"

namespace talvex {

using namespace acces;

namespace {

// The key of verrouillerMouvements: one for sales and supplies, their recording, their
// corrections and their deletions.
constexpr qint64 VERROU_MOUVEMENTS = 7340852;

std::unique_ptr<TVente> lireVente(const QSqlQuery& q)
{
    auto v = std::make_unique<TVente>();
    v->codevente = texte(q, 0);
    v->montant = colonne::reel(q.value(2));
    v->codeutilisateur = texte(q, 3);
    v->codeclient = texte(q, 4);
    return v;
}

// The supply date of a line, typed "dd/MM/yyyy" in the supply window.
QDate jourAffiche(const QString& texteDate)
{
    const QString t = texteDate.trimmed();
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, latin1(format));
        if (d.isValid())
            return d;
    }
    throw EConvertError(QStringLiteral("« %1 » n'est pas une date valide (jour/mois/année).").arg(texteDate));
}

// Converts every value of a sale or a supply before anything is written, so that a bad
// one stops the recording with nothing begun.
void verifier(const TVente& vente)
{
    valeur::code(vente.codeutilisateur);
    valeur::code(vente.codeclient);
    for (const auto& ligne : vente.lignes)
        valeur::code(ligne->codearticle);
}

void verifier(const TApprovisionnment& approvisionnement)
{
    valeur::code(approvisionnement.codeutilisateur);
    valeur::code(approvisionnement.codefournisseur);
    for (const auto& ligne : approvisionnement.lignes) {
        valeur::code(ligne->codearticle);
        jourAffiche(ligne->dateapprov);
    }
}

// The number of the sale or supply being recorded, taken inside its transaction and under
// the movements' lock.
qint64 numeroSuivant(const TAccesDonneesuite& acces, Numerotation type)
{
    acces.verrouillerMouvements();
    return acces.prochainNumero(type) + 1;
}

template<typename Lignes, typename Quantite>
std::vector<MouvementStock> mouvements(const Lignes& lignes, Quantite quantite)
{
    std::vector<MouvementStock> m;
    for (const auto& ligne : lignes)
        m.push_back({ligne->codearticle, (*ligne).*quantite});
    return m;
}

} // namespace

bool TAccesDonneesuite::insererVente(const TVente& vente) const
{
    static const QString SQL = QStringLiteral(
        "INSERT INTO tb_vente(codevente,sdatevente,datevente,montant,codeutilisateur,codeclient,montant_paye,relicat) "
        "VALUES(?,?,?,?,?,?,?,?)");
    const QDate jour = vente.datevente.date();
    return m_module.ecriturePartagee(SQL,
                                     {valeur::code(vente.codevente),
                                      dateEnTexte(jour),
                                      valeur::jour(jour),
                                      vente.montant,
                                      valeur::code(vente.codeutilisateur),
                                      valeur::code(vente.codeclient),
                                      vente.montant_paye,
                                      vente.relicat});
}

bool TAccesDonneesuite::insererDetailVente(const TDetailVenteArt& ligne) const
{
    static const QString SQL = QStringLiteral(
        "INSERT INTO tb_detailvente_art(codearticle,codevente,cantart,prixventeunitaire) VALUES(?,?,?,?)");
    return m_module.ecriturePartagee(
        SQL, {valeur::code(ligne.codearticle), ligne.codevente, ligne.cantart, ligne.prixventeunitaire});
}

bool TAccesDonneesuite::insererApprovisionnement(const TApprovisionnment& approvisionnement) const
{
    static const QString SQL = QStringLiteral("INSERT INTO tb_approvisionnement(codeapprov,dateapprov,moutantapprov,"
                                              "codeutilsateur,codefournisseur) VALUES(?,?,?,?,?)");
    return m_module.ecriturePartagee(SQL,
                                     {valeur::code(approvisionnement.codeapprov),
                                      valeur::jour(approvisionnement.dateapprov.date()),
                                      approvisionnement.moutantapprov,
                                      valeur::code(approvisionnement.codeutilisateur),
                                      valeur::code(approvisionnement.codefournisseur)});
}

bool TAccesDonneesuite::insererDetailApprov(const TDetailApprovArt& ligne) const
{
    static const QString SQL = QStringLiteral("INSERT INTO tb_detailapprov_art (codeapprov,codearticle,"
                                              "prixachatunitaire,dateapprov,cantapprov) VALUES(?,?,?,?,?)");
    const qint64 approvisionnement = valeur::code(ligne.codeapprov);
    const qint64 article = valeur::code(ligne.codearticle);
    const QVariant jour = valeur::jour(jourAffiche(ligne.dateapprov));
    return m_module.ecriturePartagee(SQL,
                                     {approvisionnement, article, ligne.prixachatunitaire, jour, ligne.cantapprov});
}

void TAccesDonneesuite::verrouillerMouvements() const
{
    static const QString VERROU = QStringLiteral("SELECT pg_advisory_xact_lock(?)");
    if (m_module.moteur() == Moteur::PostgreSQL)
        m_module.valeurUnique(VERROU, {VERROU_MOUVEMENTS});
}

qint64 TAccesDonneesuite::prochainNumero(Numerotation type) const
{
    static const QString APPROVISIONNEMENTS = QStringLiteral("SELECT MAX(codeapprov) FROM tb_approvisionnement");
    static const QString VENTES = QStringLiteral("SELECT MAX(codevente) FROM tb_vente");
    if (type != Numerotation::Approvisionnements && type != Numerotation::Ventes)
        return 0;
    return colonne::entier(
        m_module.valeurUnique(type == Numerotation::Approvisionnements ? APPROVISIONNEMENTS : VENTES));
}

TListeVente TAccesDonneesuite::chercherVentes(CritereVente critere, const QString& texte, const QString& fin) const
{
    static const QString DEBUT = QStringLiteral("SELECT * FROM tb_vente WHERE (");
    static const QString PAR_NUMERO = DEBUT + QStringLiteral("codevente=?) ORDER BY codevente DESC");
    static const QString PAR_JOUR = DEBUT + QStringLiteral("sdatevente=?) ORDER BY codevente DESC");
    static const QString PAR_VENDEUR = DEBUT + QStringLiteral("codeutilisateur=?) ORDER BY codevente DESC");
    static const QString PAR_CLIENT
        = DEBUT + QStringLiteral("codeclient=?) ORDER BY datevente DESC NULLS LAST, codevente DESC");
    static const QString PAR_PERIODE = DEBUT + QStringLiteral("sdatevente BETWEEN ? AND ?) ORDER BY codevente DESC");
    Selection s;
    switch (critere) {
    case CritereVente::Numero:
        s = {PAR_NUMERO, {valeur::code(texte)}};
        break;
    case CritereVente::Jour:
        s = {PAR_JOUR, {texte}};
        break;
    case CritereVente::Vendeur:
        s = {PAR_VENDEUR, {valeur::code(texte)}};
        break;
    case CritereVente::Client:
        s = {PAR_CLIENT, {valeur::code(texte)}};
        break;
    case CritereVente::Periode:
        s = {PAR_PERIODE, {texte, fin}};
        break;
    default:
        return {};
    }
    return lireListe<TListeVente>(m_module, s, lireVente);
}

bool TAccesDonneesuite::changerClientVente(const QString& codeVente, const QString& codeClient) const
{
    static const QString SQL = QStringLiteral("UPDATE tb_vente SET codeclient=? WHERE codevente=?");
    const qint64 vente = valeur::code(codeVente);
    return m_module.ecriturePartagee(SQL, {valeur::code(codeClient), vente});
}

qint64 TAccesDonneesuite::enregistrerVente(TVente& vente) const
{
    if (vente.lignes.estVide())
        return 0;
    verifier(vente);
    Transaction transaction(m_module);
    const qint64 numero = numeroSuivant(*this, Numerotation::Ventes);
    const QString texteNumero = QString::number(numero);
    if (vente.codevente != texteNumero)
        vente.codevente = texteNumero;
    // The lines always follow their sale's number, whatever they carried.
    for (const auto& ligne : vente.lignes)
        ligne->codevente = static_cast<qint32>(numero);
    insererVente(vente);
    // The articles' rows first (in the order of their codes), then the lines, whose triggers
    // write the day's sums: on PostgreSQL a change of purchase price takes its locks in that
    // same order (article, then the days' sums), so the two wait for each other instead of
    // deadlocking.
    mouvementerStocks(SensStock::Sortie, mouvements(vente.lignes, &TDetailVenteArt::cantart));
    for (const auto& ligne : vente.lignes)
        insererDetailVente(*ligne);
    transaction.valider();
    return numero;
}

qint64 TAccesDonneesuite::enregistrerApprovisionnement(TApprovisionnment& approvisionnement) const
{
    if (approvisionnement.lignes.estVide())
        return 0;
    verifier(approvisionnement);
    Transaction transaction(m_module);
    const qint64 numero = numeroSuivant(*this, Numerotation::Approvisionnements);
    const QString texteNumero = QString::number(numero);
    approvisionnement.codeapprov = texteNumero;
    for (const auto& ligne : approvisionnement.lignes)
        ligne->codeapprov = texteNumero;
    insererApprovisionnement(approvisionnement);
    // As a sale: the articles' rows in the order of their codes, then the lines.
    mouvementerStocks(SensStock::Entree, mouvements(approvisionnement.lignes, &TDetailApprovArt::cantapprov));
    for (const auto& ligne : approvisionnement.lignes)
        insererDetailApprov(*ligne);
    transaction.valider();
    return numero;
}

} // namespace talvex

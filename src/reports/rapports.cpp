/*
 * Builds the report runs that the rest of the program calls, each one turning a sale, article,
 * supply or period into a report name with its data-set values and display parameters. Private
 * helpers build the value sets: sales are bounded by day texts, and supplies by a start instant
 * and an excluded end instant. Every run goes through executer, which adds the current company and
 * data module. Receipts take a separate path: preparerTicket lays the receipt out on a roll, and
 * the result is printed silently or written to PDF. Period reports read their bounds from etat()
 * each time they are called.
 */
#include "reports/rapports.h"

#include "core/dataaccess.h"
#include "core/etat.h"
#include "core/horloge.h"
#include "reports/impression.h"
#include "reports/moteurrapports.h"

#include <QPrinter>

namespace talvex {

namespace {

using Parametres = QHash<QString, QString>;

// Single entry point for every report run here except receipts; values and parameters default to
// empty, so a report without filters needs only its name.
void executer(const QString& rapport, const QVariantHash& valeurs = {}, const Parametres& parametres = {})
{
    rapports::executerRapport({rapport, valeurs, parametres}, etat().societeCourante, TDataModule_TALVEX::courant());
}

// Turns an ASCII key literal into the QString that the value and parameter hashes use.
QString cle(const char* nom)
{
    return QString::fromLatin1(nom);
}

// The day texts bound for the sales of a period ("debut", "fin"); every sale when there is
// no period: the day texts of every date lie between these two.
QVariantHash joursVentes(const QDate& debut, const QDate& fin)
{
    return {{cle("debut"), dateEnTexte(debut)}, {cle("fin"), dateEnTexte(fin)}};
}

// Used when a report covers every sale instead of a period; it gives the same keys as joursVentes,
// so a report receives the same values whether or not it has a period.
QVariantHash toutesLesVentes()
{
    return {{cle("debut"), QStringLiteral("0000/00/00")}, {cle("fin"), QStringLiteral("9999/99/99")}};
}

// The instants bound for the supplies of a period: from its first day ("debut", included)
// to the day after its last ("fin_exclue", excluded), so every time of the last day counts.
QVariantHash joursApprov(const QDate& debut, const QDate& fin)
{
    return {{cle("debut"), valeur::jour(debut)}, {cle("fin_exclue"), valeur::jour(fin.addDays(1))}};
}

// After joursVentes adds one day, the excluded end becomes 9999-12-31, so no stored instant up to
// that day is left out.
QVariantHash tousLesApprov()
{
    return joursApprov(QDate(1, 1, 1), QDate(9999, 12, 30));
}

QDate aujourdhui()
{
    return horloge::maintenant().date();
}

// Counts the sales first, so an empty day or period returns false and opens no report at all;
// otherwise the count is passed as text in the "cant_fact" parameter next to the title.
bool resume(const QDate& debut, const QDate& fin, const QString& titre)
{
    const qint64 nombre = nombreVentes(TDataModule_TALVEX::courant(), debut, fin);
    if (nombre == 0)
        return false;
    executer(QStringLiteral("Resume_ventes"),
             joursVentes(debut, fin),
             {{cle("date_resume"), titre}, {cle("cant_fact"), QString::number(nombre)}});
    return true;
}

// Takes the hash by value and returns the extended copy, so it can wrap joursVentes or joursApprov
// directly.
QVariantHash avecArticle(QVariantHash valeurs, const QString& codeArticle)
{
    valeurs.insert(cle("codearticle"), valeur::code(codeArticle));
    return valeurs;
}

// Both article reports display debutPeriode..finPeriode, the same bounds their values use, not the
// debutRapport..finRapport bounds used by the sales reports.
Parametres periodeArticle()
{
    return {{cle("periode_du"), dateAffichee(etat().debutPeriode)},
            {cle("periode_au"), dateAffichee(etat().finPeriode)}};
}

// Prepares the receipt without showing it, then fits it to the roll width; both imprimerTicket and
// ticketEnPdf go through here, so printed and saved receipts match.
rapports::DocumentRapport preparerTicket(const QString& codeVente, int largeurMm)
{
    rapports::DocumentRapport document = rapports::preparerRapport(
        rapports::ProjetRapports::ouvrir(),
        {QStringLiteral("Report_ticket"), {{QStringLiteral("codevente"), valeur::code(codeVente)}}, {}},
        etat().societeCourante,
        TDataModule_TALVEX::courant());
    rapports::mettreSurRouleau(document, largeurMm);
    return document;
}

} // namespace

void imprimerFacture(const QString& codeVente)
{
    // The printer setting is read again on every call; when a receipt printer is active, the A4
    // invoice is never produced.
    if (const ImprimanteTicket ticket = ImprimanteTicket::lire(); ticket.active()) {
        imprimerTicket(codeVente, ticket);
        return;
    }
    executer(QStringLiteral("Report_fact_new"), {{QStringLiteral("codevente"), valeur::code(codeVente)}});
}

void imprimerTicket(const QString& codeVente, const ImprimanteTicket& imprimante)
{
    // The document is prepared before the printer is checked, so a report error is raised before a
    // printer error.
    const rapports::DocumentRapport document = preparerTicket(codeVente, imprimante.largeurMm);
    QPrinter imprimeur(QPrinter::HighResolution);
    imprimeur.setPrinterName(imprimante.imprimante);
    // The name is read back after it is set, so the receipt never goes to a printer other than the
    // one configured; the error tells the user where to choose it again.
    if (!imprimeur.isValid() || imprimeur.printerName() != imprimante.imprimante)
        throw rapports::ERapport(QStringLiteral("L'imprimante de tickets « %1 » est introuvable. Choisissez-la à "
                                                "nouveau dans « Outils » › « Imprimante de tickets ».")
                                     .arg(imprimante.imprimante));
    imprimeur.setDocName(rapports::titreTravailImpression());
    // With full page off, the layout set by mettreEnPage stays within the printable area of the
    // roll.
    imprimeur.setFullPage(false);
    rapports::mettreEnPage(imprimeur, document);
    rapports::imprimerDocument(document, imprimeur);
}

int ticketEnPdf(const QString& codeVente, int largeurMm, const QString& chemin)
{
    // Returns what enregistrerPdf returns for the prepared receipt.
    return rapports::enregistrerPdf(preparerTicket(codeVente, largeurMm), chemin);
}

void rapportFiche(GenreFiche genre, const QString& code)
{
    // Any genre other than the two listed runs nothing.
    if (genre == GenreFiche::Fournisseur)
        executer(QStringLiteral("Report_fiche_fourn"), {{QStringLiteral("codefournisseur"), valeur::code(code)}});
    else if (genre == GenreFiche::Client)
        executer(QStringLiteral("Report_ficheClient"), {{QStringLiteral("codeclient"), valeur::code(code)}});
}

void rapportDetailApprov(const QString& codeApprov)
{
    executer(QStringLiteral("Report_detail_un_approv"), {{QStringLiteral("codeapprov"), valeur::code(codeApprov)}});
}

void rapportListeClients()
{
    executer(QStringLiteral("Report_ClientsL"));
}

void rapportListeFournisseurs()
{
    executer(QStringLiteral("Report_fournissuersL"));
}

void rapportSessionsUtilisateur(const QString& codeUtilisateur)
{
    executer(QStringLiteral("Report_session_util"),
             {{QStringLiteral("codeutilisateur"), valeur::code(codeUtilisateur)}});
}

void rapportVentes(VarianteVentes variante)
{
    // Variants combine two choices: PeriodeDetaille is both a period and detailed, while
    // ToutesDetaille is detailed over every sale.
    const bool periode = variante == VarianteVentes::PeriodeSimplifie || variante == VarianteVentes::PeriodeDetaille;
    const bool detaille = variante == VarianteVentes::ToutesDetaille || variante == VarianteVentes::PeriodeDetaille;
    const EtatProgramme& e = etat();
    executer(detaille ? QStringLiteral("Report_vente_detaille") : QStringLiteral("Report_vente_simple"),
             periode ? joursVentes(e.debutRapport, e.finRapport) : toutesLesVentes(),
             {{cle("periode_vente"), titreVentes(variante, e.debutRapport, e.finRapport, aujourdhui())}});
}

void rapportVentesParArticle(bool surPeriode)
{
    const EtatProgramme& e = etat();
    QVariantHash valeurs = surPeriode ? joursVentes(e.debutRapport, e.finRapport) : toutesLesVentes();
    // "tous" tells the report that no period applies: 1 for every sale, 0 for
    // debutRapport..finRapport.
    valeurs.insert(cle("tous"), surPeriode ? 0 : 1);
    executer(
        QStringLiteral("Report_vente_par_art"),
        valeurs,
        {{cle("periode_vente"),
          surPeriode ? titrePeriodeDoubleBlanc(e.debutRapport, e.finRapport) : QStringLiteral("Toutes les ventes")}});
}

void rapportVentesParEmploye(VarianteVentesEmploye variante)
{
    const bool periode
        = variante == VarianteVentesEmploye::PeriodeSimplifie || variante == VarianteVentesEmploye::PeriodeDetaille;
    const bool detaille
        = variante == VarianteVentesEmploye::ToutesDetaille || variante == VarianteVentesEmploye::PeriodeDetaille;
    const EtatProgramme& e = etat();
    executer(detaille ? QStringLiteral("Report_vente_pers") : QStringLiteral("Report_vente_pers_DS"),
             periode ? joursVentes(e.debutRapport, e.finRapport) : toutesLesVentes(),
             {{cle("periode_vente"),
               periode ? titrePeriodeDoubleBlanc(e.debutRapport, e.finRapport) : QStringLiteral("Toutes")}});
}

bool resumeVentesJour(const QDate& jour)
{
    return resume(jour, jour, titreResumeJour(jour));
}

bool resumeVentesPeriode(const QDate& debut, const QDate& fin)
{
    return resume(debut, fin, titreResumePeriode(debut, fin));
}

void rapportSortiesArticle(const QString& codeArticle)
{
    const EtatProgramme& e = etat();
    executer(QStringLiteral("Report_venteUnArticle"),
             avecArticle(joursVentes(e.debutPeriode, e.finPeriode), codeArticle),
             periodeArticle());
}

void rapportRentreesArticle(const QString& codeArticle)
{
    const EtatProgramme& e = etat();
    // Supplies use joursApprov instants, while sales of the same article use joursVentes day
    // texts; both cover the same debutPeriode..finPeriode.
    executer(QStringLiteral("Report_approv_unArt"),
             avecArticle(joursApprov(e.debutPeriode, e.finPeriode), codeArticle),
             periodeArticle());
}

void rapportApprovisionnements(VarianteApprov variante)
{
    static const QString RAPPORTS[] = {QStringLiteral("Report_AppSimplie"),
                                       QStringLiteral("Report_ApprovDetail"),
                                       QStringLiteral("Report_approv_par_Art"),
                                       QStringLiteral("Report_appro_vendeur")};
    // Values outside 1..8 return without running anything. Each pair of variants shares one
    // report: (numero - 1) / 2 maps 1 and 2 to index 0, and 6 to index 2, "Report_approv_par_Art".
    const int numero = static_cast<int>(variante);
    if (numero < 1 || numero > 8)
        return;
    const EtatProgramme& e = etat();
    executer(RAPPORTS[(numero - 1) / 2],
             surPeriode(variante) ? joursApprov(e.debutRapport, e.finRapport) : tousLesApprov(),
             {{cle("periode"), titreApprov(variante, e.debutRapport, e.finRapport)}});
}

void rapportJournalSysteme()
{
    executer(QStringLiteral("Report_systeme_log"));
}

} // namespace talvex

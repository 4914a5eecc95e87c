#pragma once

#include "core/imprimanteticket.h"
#include "core/periodesrapports.h"

#include <QDate>
#include <QString>

// The report runs the windows call. Each one opens the report project, fills the report's
// data sets with the values given, gives it the company parameters of the current profile
// and shows it (output options while allowed, then the preview). Errors (an unknown
// report, a code that is not a number, a database fault) are raised for the default
// error display.
namespace talvex {

// The invoice of a sale: the A4 invoice ("Report_fact_new"), or the receipt when this
// workstation has a receipt printer (see ImprimanteTicket).
void imprimerFacture(const QString& codeVente);

// The receipt of a sale ("Report_ticket") sent to this workstation's receipt printer,
// on its roll's width, without dialog.
void imprimerTicket(const QString& codeVente, const ImprimanteTicket& imprimante);

// The receipt of a sale written to a PDF file on a roll `largeurMm` wide; the number of
// pages (always one: a roll has no page breaks).
int ticketEnPdf(const QString& codeVente, int largeurMm, const QString& chemin);

// The card of a supplier ("Report_fiche_fourn") or of a client ("Report_ficheClient").
enum class GenreFiche { Fournisseur = 1, Client = 2 };
void rapportFiche(GenreFiche genre, const QString& code);

// The detail of one supply, its lines by article name ("Report_detail_un_approv").
void rapportDetailApprov(const QString& codeApprov);

// The list of clients ("Report_ClientsL").
void rapportListeClients();

// The list of suppliers ("Report_fournissuersL").
void rapportListeFournisseurs();

// The sessions of a user, newest first ("Report_session_util").
void rapportSessionsUtilisateur(const QString& codeUtilisateur);

// The sales of every day (variants 1, 2) or of debutRapport..finRapport (3, 4), simplified
// ("Report_vente_simple") or detailed ("Report_vente_detaille").
void rapportVentes(VarianteVentes variante);

// Every article with what it sold, or only the articles sold in debutRapport..finRapport
// ("Report_vente_par_art").
void rapportVentesParArticle(bool surPeriode);

// The sales of each seller ("Report_vente_pers_DS", "Report_vente_pers").
void rapportVentesParEmploye(VarianteVentesEmploye variante);

// Cost, sales and profit of a day or of a period ("Resume_ventes"). A day or a period
// without any sale shows nothing: false.
bool resumeVentesJour(const QDate& jour);
bool resumeVentesPeriode(const QDate& debut, const QDate& fin);

// The sales and the supplies of one article in debutPeriode..finPeriode
// ("Report_venteUnArticle", "Report_approv_unArt").
void rapportSortiesArticle(const QString& codeArticle);
void rapportRentreesArticle(const QString& codeArticle);

// The supply reports; the even variants read debutRapport..finRapport.
void rapportApprovisionnements(VarianteApprov variante);

// Every user with their sessions and each session's journal ("Report_systeme_log").
void rapportJournalSysteme();

} // namespace talvex

#pragma once

#include "core/imprimanteticket.h"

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

// The card of a supplier (genre 1, "Report_fiche_fourn") or of a client (genre 2,
// "Report_ficheClient").
void rapportFiche(int genre, const QString& code);

// The detail of one supply, its lines by article name ("Report_detail_un_approv").
void rapportDetailApprov(const QString& codeApprov);

// The list of clients ("Report_ClientsL").
void rapportListeClients();

// The list of suppliers ("Report_fournissuersL").
void rapportListeFournisseurs();

// The sessions of a user, newest first ("Report_session_util").
void rapportSessionsUtilisateur(const QString& codeUtilisateur);

} // namespace talvex

#include "reports/rapports.h"

#include "core/etat.h"
#include "reports/impression.h"
#include "reports/moteurrapports.h"

#include <QPrinter>

namespace talvex {

namespace {

void executer(const QString& rapport, const QVariantHash& valeurs = {})
{
    rapports::executerRapport({rapport, valeurs, {}}, etat().societeCourante, TDataModule_TALVEX::courant());
}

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
    if (const ImprimanteTicket ticket = ImprimanteTicket::lire(); ticket.active()) {
        imprimerTicket(codeVente, ticket);
        return;
    }
    executer(QStringLiteral("Report_fact_new"), {{QStringLiteral("codevente"), valeur::code(codeVente)}});
}

void imprimerTicket(const QString& codeVente, const ImprimanteTicket& imprimante)
{
    const rapports::DocumentRapport document = preparerTicket(codeVente, imprimante.largeurMm);
    QPrinter imprimeur(QPrinter::HighResolution);
    imprimeur.setPrinterName(imprimante.imprimante);
    if (!imprimeur.isValid() || imprimeur.printerName() != imprimante.imprimante)
        throw rapports::ERapport(QStringLiteral("L'imprimante de tickets « %1 » est introuvable. Choisissez-la à "
                                                "nouveau dans « Outils » › « Imprimante de tickets ».")
                                     .arg(imprimante.imprimante));
    imprimeur.setDocName(rapports::titreTravailImpression());
    imprimeur.setFullPage(false);
    rapports::mettreEnPage(imprimeur, document);
    rapports::imprimerDocument(document, imprimeur);
}

int ticketEnPdf(const QString& codeVente, int largeurMm, const QString& chemin)
{
    return rapports::enregistrerPdf(preparerTicket(codeVente, largeurMm), chemin);
}

void rapportFiche(int genre, const QString& code)
{
    if (genre == 1)
        executer(QStringLiteral("Report_fiche_fourn"), {{QStringLiteral("codefournisseur"), valeur::code(code)}});
    else if (genre == 2)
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

} // namespace talvex

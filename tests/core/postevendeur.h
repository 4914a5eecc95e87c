#pragma once

// Starting the workstation program (poste_vendeur.cpp) from a test, on the test's database:
// a file argument for SQLite, the server's address in TALVEX_DB for PostgreSQL. The test's
// target defines POSTE_VENDEUR, the program's path.

#include "core/datamodule.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace talvex::test {

// `poste` set up to record `ventes` sales as workstation `numero`.
inline void preparerPoste(QProcess& poste, const ParametresConnexion& p, int ventes, int numero)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove("TALVEX_DB");
    QString base = "-";
    if (p.moteur == Moteur::SQLite) {
        base = QDir::current().absoluteFilePath(p.fichier);
    } else {
        const QString compte = p.motDePasse.isEmpty() ? p.utilisateur : p.utilisateur + ':' + p.motDePasse;
        environnement.insert("TALVEX_DB",
                             QString("postgresql://%1@%2:%3/%4").arg(compte, p.hote).arg(p.port).arg(p.base));
    }
    poste.setProcessEnvironment(environnement);
    poste.setProgram(POSTE_VENDEUR);
    poste.setArguments({base, QString::number(ventes), QString::number(numero)});
}

// `postes` set up to start workstations one after the other, numbered from `premier`, each
// recording `ventes` sales then ending. Their outputs (both streams) come in order, each
// followed by "fin <number> <exit code>".
inline void
preparerPostesSuccessifs(QProcess& postes, const ParametresConnexion& p, int nombre, int ventes, int premier)
{
    QProcess modele;
    preparerPoste(modele, p, ventes, premier);
    postes.setProcessEnvironment(modele.processEnvironment());
    postes.setProcessChannelMode(QProcess::MergedChannels);
    postes.setProgram("sh");
    postes.setArguments({"-c",
                         "i=$3; while [ $i -lt $4 ]; do \"$0\" \"$1\" \"$2\" $i 2>&1; echo \"fin $i $?\"; "
                         "i=$((i + 1)); done",
                         modele.program(),
                         modele.arguments().at(0),
                         QString::number(ventes),
                         QString::number(premier),
                         QString::number(premier + nombre)});
}

} // namespace talvex::test

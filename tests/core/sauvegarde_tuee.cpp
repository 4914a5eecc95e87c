// A program killed in the middle of a backup, for tst_sauvegarde:
//   sauvegarde_tuee <folder> <file>
// takes a PostgreSQL backup into <folder> with the pg_dump found first on PATH (the test
// puts a stand-in there that writes its process number into <file>, then waits), and
// kills itself with SIGKILL as soon as <file> is there: what the tool and the files do
// after is the test's to see.

#include "core/datamodule.h"
#include "core/sauvegarde.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

using namespace talvex;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: sauvegarde_tuee <dossier> <fichier>\n", stderr);
        return 2;
    }
    ParametresConnexion parametres;
    parametres.moteur = Moteur::PostgreSQL;
    parametres.hote = QStringLiteral("127.0.0.1");
    parametres.base = QStringLiteral("boutique");
    TDataModule_TALVEX module(parametres);
    const QString temoin = arguments.at(2);
    sauvegarde::sauvegarder(module, arguments.at(1), [&temoin](int) {
        if (QFileInfo::exists(temoin))
            std::raise(SIGKILL);
    });
    std::fputs("the backup ended before the program was killed\n", stderr);
    return 1;
}

// Builds the generated shop used by the benchmarks:
//   talvex_generer_boutique [--forcer] [--taille=20k|200k|1M] DIR
// DIR/boutique.db is reused when it is already up to date.
#include "boutique.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

// "--forcer" and "--taille=" are taken out of the argument list, so they may come before or after
// the directory. Whatever else remains must be that one directory.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // removeAll returns how many copies it dropped, so "--forcer" given once or several times sets
    // the flag.
    const bool forcer = arguments.removeAll(QStringLiteral("--forcer")) > 0;
    QString taille = QStringLiteral("200k");
    // The loop walks a copy because removeAll changes the list. When "--taille=" appears twice,
    // the later one wins. mid(9) skips the nine characters of "--taille=".
    for (const QString& a : QStringList(arguments)) {
        if (a.startsWith(QStringLiteral("--taille="))) {
            taille = a.mid(9);
            arguments.removeAll(a);
        }
    }
    // An unknown option left in the list counts as an extra argument and also ends here with 2.
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage : talvex_generer_boutique [--forcer] [--taille=20k|200k|1M] DOSSIER\n");
        return 2;
    }
    try {
        // Only the path returned goes to standard output. A size that optionsDeTaille refuses
        // throws and ends in exit code 1.
        std::printf("%s\n",
                    qPrintable(talvex::bench::preparerBoutique(
                        arguments.first(), talvex::bench::optionsDeTaille(taille), forcer)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "échec : %s\n", e.what());
        return 1;
    }
    return 0;
}

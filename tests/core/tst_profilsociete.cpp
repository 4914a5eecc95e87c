/*
 * Tests reading, writing and checking the shop profile file CONFIG/config.qrv, a fixed-size record
 * of seven length-prefixed text slots followed by one final byte. init gives each test a new
 * test::DossierDeTravail and cleanup destroys it, while initTestCase points native user settings
 * at a temporary folder so copierProfilRegistre writes there. The helpers build slots by hand and
 * turn a thrown EInOutError into a code or a code and message. Two scoped guards lower file-access
 * privileges or cap file size, which lets permission and full-disk failures happen on demand. The
 * tests check the byte layout, truncation, encoding, error codes, and that a failure leaves both
 * the file and the profile in memory as they were.
 */
#include "core/errors.h"
#include "core/profilsociete.h"
#include "core/texte1252.h"

#include "support/boutiquedetest.h"
#include "support/dossierdetravail.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace talvex;
using test::ecrireOctets;
using test::lireOctets;

namespace {

// The path is relative, so it resolves inside whatever folder is current while each test runs.
const QString CHEMIN = QStringLiteral("CONFIG/config.qrv");

// The fields of a profile, for comparing two profiles at once.
QStringList champs(const TSociete& s)
{
    // premierDemarrage is turned into text so all eight fields sit in one QStringList, and a
    // single QCOMPARE names whichever field differs.
    return {s.nom, s.slogan, s.adresse, s.telephone, s.fax, s.siteweb, s.email, QString::number(s.premierDemarrage)};
}

TSociete societeDExemple()
{
    TSociete societe;
    // Non-ASCII characters exercise the single-byte encoding: formatOctetParOctet expects each of
    // them as one byte.
    societe.nom = QStringLiteral("Boutique Élodie");
    societe.slogan = QStringLiteral("Prix en €");
    // CRLF line breaks stay inside the address slot and are stored as they are.
    societe.adresse = QStringLiteral("12 rue Pasteur\r\nBP 45\r\nDakar");
    societe.telephone = QStringLiteral("33 821 00 00");
    societe.fax = QString();
    societe.siteweb = QStringLiteral("www.elodie.sn");
    societe.email = QStringLiteral("contact@elodie.sn");
    // With 0 here, the flag byte at the end of the encoded file is 0.
    societe.premierDemarrage = 0;
    return societe;
}

// A slot as the file holds it: the length byte, the characters, then `remplissage`.
QByteArray caseProfil(const QByteArray& texte, char remplissage = '\0')
{
    QByteArray octets(TAILLE_CASE_PROFIL, remplissage);
    octets[0] = static_cast<char>(texte.size());
    octets.replace(1, texte.size(), texte);
    return octets;
}

// The error code lireProfilSociete raises, 0 when it raises nothing.
int codeLecture(TSociete& societe)
{
    // Only EInOutError is caught. Any other exception reaches the test and fails it.
    try {
        lireProfilSociete(societe);
    } catch (const EInOutError& erreur) {
        return erreur.code();
    }
    return 0;
}

// The error ecrireProfilSociete raises, empty with code 0 when it raises nothing.
std::pair<int, QString> erreurEcriture(const TSociete& societe)
{
    try {
        ecrireProfilSociete(societe);
    } catch (const EInOutError& erreur) {
        return {erreur.code(), erreur.message()};
    }
    return {0, {}};
}

// For its lifetime, files are opened as an ordinary user would open them: root (as tests
// often run) would otherwise pass every permission check.
class AccesSansPrivilege
{
public:
    AccesSansPrivilege()
    {
        // Only root is switched. setfsuid returns the previous filesystem uid, and the destructor
        // restores it.
        if (::geteuid() == 0)
            m_ancien = ::setfsuid(65534);
    }
    AccesSansPrivilege(const AccesSansPrivilege&) = delete;
    AccesSansPrivilege& operator=(const AccesSansPrivilege&) = delete;
    ~AccesSansPrivilege()
    {
        if (m_ancien >= 0)
            ::setfsuid(static_cast<uid_t>(m_ancien));
    }

private:
    // -1 means the uid was never changed, so the destructor leaves it alone.
    int m_ancien = -1;
};

// For its lifetime, no file of the process may grow past `taille` bytes: a write beyond
// fails as on a full disk.
class TailleDeFichierLimitee
{
public:
    explicit TailleDeFichierLimitee(rlim_t taille)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_avant);
        // SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of killing the
        // test process. The old handler is kept for restoring.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_avant;
        // Only the soft limit is lowered. The hard limit is left as it was, so setrlimit in the
        // destructor can raise the soft limit back.
        limite.rlim_cur = taille;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    TailleDeFichierLimitee(const TailleDeFichierLimitee&) = delete;
    TailleDeFichierLimitee& operator=(const TailleDeFichierLimitee&) = delete;
    ~TailleDeFichierLimitee()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_avant);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_avant {};
    void (*m_signal)(int) = nullptr;
};

} // namespace

class TestProfilSociete : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fichierEcritALaMainRelu();
    void formatOctetParOctet();
    void texteTropLongCoupe();
    void caractereHorsDuJeuUnOctet();
    void fichierAbsent();
    void fichierDeMauvaiseTaille_data();
    void fichierDeMauvaiseTaille();
    void fichierNonOrdinaire_data();
    void fichierNonOrdinaire();
    void dossierCONFIGCree();
    void ecritureRateeGardeLAncienProfil();
    void profilEnLectureSeule();
    void copieRegistre();
    void copieRegistreImpossible();
    void legendes();
    void encodage1252_data();
    void profilSaisi_data() { test::caracteresDeControle(); }
    void profilSaisi();
    void encodage1252();

private:
    // Holds the native user-scope settings for the whole run, so copies of the profile never land
    // in the real user's settings.
    QTemporaryDir m_reglages;
    std::unique_ptr<test::DossierDeTravail> m_dossier;
};

void TestProfilSociete::initTestCase()
{
    QVERIFY(m_reglages.isValid());
    // The registry copy goes to a folder of the test, never to the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_reglages.path());
}

void TestProfilSociete::init()
{
    // A new folder for every test, so files left by one test are never seen by the next.
    m_dossier = std::make_unique<test::DossierDeTravail>();
}

void TestProfilSociete::cleanup()
{
    m_dossier.reset();
}

void TestProfilSociete::fichierEcritALaMainRelu()
{
    // Bytes after each text carry no meaning: fill them with noise.
    const char bruit = '\x5A';
    QByteArray octets;
    // The slot bytes are decoded through the single-byte set, as the expected accented and euro
    // characters below show.
    octets += caseProfil("Caf\xE9 80\x80", bruit);
    octets += caseProfil("", bruit);
    octets += caseProfil("Rue 1\r\nDakar", bruit);
    octets += caseProfil("338210000", bruit);
    octets += caseProfil("", bruit);
    octets += caseProfil("www.x.sn", bruit);
    octets += caseProfil("a@x.sn", bruit);
    // The final byte is 0 and reads back as premierDemarrage 0.
    octets += '\0';
    // Seven slots plus one byte must add up to TAILLE_PROFIL exactly, or this hand-built file
    // would not match the format.
    QCOMPARE(octets.size(), TAILLE_PROFIL);
    QVERIFY(ecrireOctets(CHEMIN, octets));

    TSociete societe;
    lireProfilSociete(societe);
    QCOMPARE(societe.nom, QStringLiteral("Café 80€"));
    QCOMPARE(societe.slogan, QString());
    QCOMPARE(societe.adresse, QStringLiteral("Rue 1\r\nDakar"));
    QCOMPARE(societe.telephone, QStringLiteral("338210000"));
    QCOMPARE(societe.fax, QString());
    QCOMPARE(societe.siteweb, QStringLiteral("www.x.sn"));
    QCOMPARE(societe.email, QStringLiteral("a@x.sn"));
    QCOMPARE(societe.premierDemarrage, quint8(0));
}

void TestProfilSociete::formatOctetParOctet()
{
    QByteArray attendu;
    // The default fill here is '\0', so this also checks that the writer zero-fills each slot
    // after its text.
    attendu += caseProfil("Boutique \xC9lodie");
    attendu += caseProfil("Prix en \x80");
    attendu += caseProfil("12 rue Pasteur\r\nBP 45\r\nDakar");
    attendu += caseProfil("33 821 00 00");
    attendu += caseProfil("");
    attendu += caseProfil("www.elodie.sn");
    attendu += caseProfil("contact@elodie.sn");
    attendu += '\0';

    const TSociete societe = societeDExemple();
    QCOMPARE(encoderProfil(societe), attendu);
    ecrireProfilSociete(societe);
    // The file on disk is byte for byte what encoderProfil produced.
    QCOMPARE(lireOctets(CHEMIN), attendu);

    TSociete relue;
    lireProfilSociete(relue);
    QCOMPARE(champs(relue), champs(societe));

    TSociete nouvelle;
    // A default-built profile ends with 1 in the flag byte, where the example's premierDemarrage 0
    // gave 0.
    ecrireProfilSociete(nouvelle);
    QCOMPARE(lireOctets(CHEMIN).at(TAILLE_PROFIL - 1), '\x01');
}

void TestProfilSociete::texteTropLongCoupe()
{
    TSociete societe;
    // 300 characters, 45 more than a slot's length byte can count.
    societe.adresse = QStringLiteral("0123456789").repeated(30);
    ecrireProfilSociete(societe);

    const QByteArray octets = lireOctets(CHEMIN);
    QCOMPARE(octets.size(), TAILLE_PROFIL);
    // The third slot starts at 2 × TAILLE_CASE_PROFIL, and its length byte is capped at 255.
    QCOMPARE(static_cast<quint8>(octets.at(2 * TAILLE_CASE_PROFIL)), quint8(255));
    TSociete relue;
    lireProfilSociete(relue);
    QCOMPARE(relue.adresse, societe.adresse.left(255));
    QCOMPARE(relue.telephone, QString()); // the cut text did not spill into the next slot
}

void TestProfilSociete::caractereHorsDuJeuUnOctet()
{
    // A character the single-byte set lacks takes one byte, so cutting stays at 255 characters.
    TSociete societe;
    // QString holds six UTF-16 units here, because the emoji takes two. The length byte of 5 shows
    // the text is counted by characters, and characters 2 and 4 take one byte each.
    societe.nom = QStringLiteral("a\u4E2Db\U0001F600c");
    const QByteArray octets = encoderProfil(societe);
    QCOMPARE(octets.at(0), '\x05');
    QCOMPARE(octets.at(1), 'a');
    QCOMPARE(octets.at(3), 'b');
    QCOMPARE(octets.at(5), 'c');
}

void TestProfilSociete::fichierAbsent()
{
    TSociete societe = societeDExemple();
    const QStringList avant = champs(societe);
    // With the file missing, the read reports ENOENT before it touches any field.
    QCOMPARE(codeLecture(societe), ENOENT);
    QCOMPARE(champs(societe), avant);
}

void TestProfilSociete::fichierDeMauvaiseTaille_data()
{
    QTest::addColumn<int>("taille");
    QTest::addColumn<qint64>("creux");
    QTest::addColumn<int>("code");

    // Files shorter than TAILLE_PROFIL report EIO. Longer ones, including the one ending with
    // extra bytes, report EINVAL.
    QTest::newRow("vide") << 0 << qint64(0) << EIO;
    QTest::newRow("un octet") << 1 << qint64(0) << EIO;
    QTest::newRow("sans le drapeau") << TAILLE_PROFIL - 1 << qint64(0) << EIO;
    QTest::newRow("suivi d'autres octets") << TAILLE_PROFIL + 40 << qint64(0) << EINVAL;
    // A sparse file of 2 GB: zeros everywhere, which would read as an empty profile.
    QTest::newRow("fichier creux de 2 Go") << 0 << (qint64(2) << 30) << EINVAL;
}

// A profile of any size but its own is reported and leaves the profile in memory as it was.
void TestProfilSociete::fichierDeMauvaiseTaille()
{
    QFETCH(int, taille);
    QFETCH(qint64, creux);
    QFETCH(int, code);
    const QByteArray profil = encoderProfil(societeDExemple());
    // The 40 extra bytes let left(taille) produce every size in the table. Taille 0 writes an
    // empty file, and the sparse row then grows it with resize.
    QVERIFY(ecrireOctets(CHEMIN, (profil + QByteArray(40, '\x7F')).left(taille)));
    if (creux > 0)
        QVERIFY(QFile(CHEMIN).resize(creux));

    TSociete societe;
    const QStringList avant = champs(societe);
    try {
        lireProfilSociete(societe);
        QFAIL("a profile of the wrong size must not be read");
    } catch (const EInOutError& erreur) {
        QCOMPARE(erreur.code(), code);
        QVERIFY(erreur.message().startsWith(QStringLiteral("Erreur d'entrée/sortie")));
        QVERIFY(erreur.message().contains(CHEMIN));
        // The message gives the size expected, and the path, so a damaged file can be located.
        QVERIFY2(erreur.message().contains(QStringLiteral("au lieu de %1").arg(TAILLE_PROFIL)),
                 qPrintable(erreur.message()));
    }
    QCOMPARE(champs(societe), avant);
}

void TestProfilSociete::fichierNonOrdinaire_data()
{
    QTest::addColumn<QString>("genre");
    QTest::newRow("tube nommé") << "tube";
    QTest::newRow("dossier") << "dossier";
}

// A named pipe would block a plain open until a writer came: the reader reports it at once.
void TestProfilSociete::fichierNonOrdinaire()
{
    QFETCH(QString, genre);
    // CONFIG must exist before mkfifo, which does not create parent folders. For the "dossier"
    // row, mkpath puts a directory at the profile's own path.
    QVERIFY(QDir().mkpath("CONFIG"));
    if (genre == "tube")
        QCOMPARE(::mkfifo(QFile::encodeName(CHEMIN).constData(), 0644), 0);
    else
        QVERIFY(QDir().mkpath(CHEMIN));

    TSociete societe = societeDExemple();
    const QStringList avant = champs(societe);
    try {
        lireProfilSociete(societe);
        QFAIL("a profile that is not a regular file must not be read");
    } catch (const EInOutError& erreur) {
        QCOMPARE(erreur.code(), EINVAL);
        QVERIFY2(erreur.message().contains(QStringLiteral("n'est pas un fichier ordinaire")),
                 qPrintable(erreur.message()));
        QVERIFY(erreur.message().contains(CHEMIN));
    }
    QCOMPARE(champs(societe), avant);
}

void TestProfilSociete::dossierCONFIGCree()
{
    // The writer has to create CONFIG itself, with the permissions checked below.
    QVERIFY(!QDir("CONFIG").exists());
    ecrireProfilSociete(societeDExemple());
    QCOMPARE(lireOctets(CHEMIN).size(), TAILLE_PROFIL);
    QCOMPARE(QDir("CONFIG").entryList(QDir::Files), QStringList {"config.qrv"});
    QCOMPARE(test::droitsDe(CHEMIN), 0600);
    QCOMPARE(test::droitsDe("CONFIG"), 0700);
}

void TestProfilSociete::ecritureRateeGardeLAncienProfil()
{
    const TSociete ancienne = societeDExemple();
    ecrireProfilSociete(ancienne);
    const QByteArray avant = lireOctets(CHEMIN);

    TSociete nouvelle;
    nouvelle.nom = QStringLiteral("Autre boutique");
    std::pair<int, QString> erreur;
    {
        // 100 bytes is less than one full profile, because seven slots hold at least 255
        // characters each. The block ends the limit before the checks read and compare files.
        const TailleDeFichierLimitee limite(100);
        erreur = erreurEcriture(nouvelle);
    }
    QCOMPARE(erreur.first, EFBIG);
    QVERIFY(erreur.second.contains(CHEMIN));
    // After the failed write, the file still holds the old profile, byte for byte.
    QCOMPARE(lireOctets(CHEMIN), avant);
    QCOMPARE(QDir("CONFIG").entryList(QDir::Files), QStringList {"config.qrv"}); // no spare file left
}

void TestProfilSociete::profilEnLectureSeule()
{
    ecrireProfilSociete(societeDExemple());
    const QByteArray avant = lireOctets(CHEMIN);
    // Group and others may only read and traverse the working folder, so the lowered user cannot
    // create files in it.
    const QFile::Permissions lireEtTraverser = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(".", lireEtTraverser));
    // The folder stays open to all: only the file itself refuses to be written.
    QVERIFY(QFile::setPermissions("CONFIG", lireEtTraverser | QFile::WriteGroup | QFile::WriteOther));
    QVERIFY(QFile::setPermissions(CHEMIN, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    // From here to the end of the test, file access runs under the lowered identity.
    const AccesSansPrivilege utilisateur;
    TSociete societe;
    // Reading a read-only profile still succeeds and fills every field.
    QCOMPARE(codeLecture(societe), 0);
    QCOMPARE(champs(societe), champs(societeDExemple()));

    TSociete nouvelle;
    // Writing is refused with EACCES, and the next line checks the old bytes are still there.
    QCOMPARE(erreurEcriture(nouvelle).first, EACCES);
    QCOMPARE(lireOctets(CHEMIN), avant);
}

void TestProfilSociete::copieRegistre()
{
    const TSociete societe = societeDExemple();
    QVERIFY(copierProfilRegistre(societe));
    const QSettings registre(QStringLiteral("QRVNORD"), QStringLiteral("TALVEX"));
    // Confirms the redirection from initTestCase took effect before the contents are checked.
    QVERIFY(registre.fileName().startsWith(m_reglages.path()));
    QCOMPARE(registre.value(QStringLiteral("CONFIG")).toByteArray(), encoderProfil(societe));
    // The settings hold the profile and the database's connection: their owner's only, and
    // so is the folder made for them.
    QCOMPARE(test::droitsDe(registre.fileName()), 0600);
    QCOMPARE(test::droitsDe(QFileInfo(registre.fileName()).path()), 0700);
}

void TestProfilSociete::copieRegistreImpossible()
{
    // Settings under a plain file can never be created.
    QVERIFY(ecrireOctets("fichier", "x"));
    // A folder cannot be created under "fichier" because it is a regular file, so saving the
    // settings must fail.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QDir::current().filePath("fichier/reglages"));
    const bool copie = copierProfilRegistre(societeDExemple());
    // The path is restored before QVERIFY, which returns on failure, so later tests always find
    // the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_reglages.path());
    QVERIFY(!copie);
}

// The start-up check: a missing converter, or one that gives other bytes than those the
// stored digests and profiles were made of, stops the program.
void TestProfilSociete::encodage1252_data()
{
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<Encodage1252>("attendu");
    QTest::newRow("windows-1252") << QByteArray("windows-1252") << Encodage1252::Disponible;
    QTest::newRow("inconnu") << QByteArray("pas-un-jeu-de-caracteres") << Encodage1252::Indisponible;
    // A set that is present but yields other bytes is rejected just like an unknown name.
    QTest::newRow("Latin-1 sans l'euro") << QByteArray("ISO-8859-1") << Encodage1252::Indisponible;
}

void TestProfilSociete::encodage1252()
{
    QFETCH(QByteArray, nom);
    QFETCH(Encodage1252, attendu);
    QCOMPARE(verifierEncodage1252(nom.constData()), attendu);
}

void TestProfilSociete::legendes()
{
    TSociete societe;
    societe.nom = QStringLiteral("QRV NORD");
    // After a read the caption joins with two spaces, after a write with " - ".
    QCOMPARE(legendeApresLecture(societe), QStringLiteral("GESTION DE STOCK  QRV NORD"));
    QCOMPARE(legendeApresEcriture(societe), QStringLiteral("GESTION DE STOCK - QRV NORD"));
}

void TestProfilSociete::profilSaisi()
{
    QFETCH(QString, texte);
    QFETCH(bool, uneLigne);
    QFETCH(bool, plusieurs);
    // Maps whether the data row allows the text to the result verifierProfil should give.
    const auto issue = [](bool admis) {
        return admis ? VerifProfil::Ok : VerifProfil::CaractereControle;
    };
    TSociete societe;
    // An empty, default-built profile passes the check.
    QCOMPARE(verifierProfil(societe), VerifProfil::Ok);
    societe.adresse = texte;
    // The address is checked against the multi-line column. The email below is checked against the
    // single-line one.
    QCOMPARE(verifierProfil(societe), issue(plusieurs));
    // Resetting the profile keeps the address text from deciding the email check.
    societe = TSociete {};
    societe.email = texte;
    QCOMPARE(verifierProfil(societe), issue(uneLigne));
    // The email still holds the row's text, yet the result is NomVide. So a blank name is reported
    // before a control character.
    societe.nom = " \t ";
    QCOMPARE(verifierProfil(societe), VerifProfil::NomVide);
}

QTEST_GUILESS_MAIN(TestProfilSociete)
#include "tst_profilsociete.moc"

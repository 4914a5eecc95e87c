#include "support/fenetresdetest.h"

#include "core/datamodule.h"
#include "core/empreinte.h"
#include "core/etat.h"
#include "shell/formprinc.h"
#include "shell/programme.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace talvex::test {

FenetresDeTest::FenetresDeTest()
    : maintenant(QDate(2024, 3, 15), QTime(9, 30, 12))
{
    QStandardPaths::setTestModeEnabled(true);
    reinitialiserEtat();
    m_horlogePrecedente = horloge::remplacerSource([this] { return maintenant; });
}

FenetresDeTest::~FenetresDeTest()
{
    horloge::remplacerSource(std::move(m_horlogePrecedente));
    reinitialiserEtat();
}

void FenetresDeTest::taper(QWidget* controle, const QString& texte)
{
    for (const QChar c : texte) {
        if (c.unicode() < 128)
            QTest::keyClick(controle, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, controle, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

bool FenetresDeTest::activer(QWidget& fenetre)
{
    QCoreApplication::processEvents();
    fenetre.activateWindow();
    return QTest::qWaitFor([&fenetre] { return QApplication::activeWindow() == &fenetre; });
}

bool FenetresDeTest::titresSansAjout()
{
    // Without a display name of its own, Qt's follows the application name.
    const QString nom = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("sonde"));
    const bool sansAjout = QGuiApplication::applicationDisplayName() == QLatin1String("sonde");
    QCoreApplication::setApplicationName(nom);
    return sansAjout;
}

bool FenetresDeTest::pendantModal(const char* nom,
                                  const std::function<void()>& ouvrir,
                                  const std::function<void(QDialog&)>& pendant)
{
    const QString attendu = nom ? QString::fromLatin1(nom) : QString();
    const char* designation = nom ? nom : "the modal window";
    bool vu = false;
    QWidget* avant = QApplication::activeWindow();
    QTimer guetteur;
    guetteur.setInterval(5);
    QObject::connect(&guetteur, &QTimer::timeout, [&] {
        auto* fenetre = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!fenetre || (nom && fenetre->objectName() != attendu))
            return;
        guetteur.stop();
        vu = true;
        if (!activer(*fenetre))
            qWarning("%s is not active", designation);
        pendant(*fenetre);
        if (fenetre->isVisible())
            fenetre->reject();
    });
    guetteur.start();
    ouvrir();
    if (!vu && !QTest::qWaitFor([&vu] { return vu; }, 1000))
        qWarning("%s was not shown", designation);
    guetteur.stop();
    // As a window manager would: the window that opened it is active again.
    if (vu && avant && avant->isVisible() && !activer(*avant))
        qWarning("the window under %s is not active again", designation);
    return vu;
}

ProgrammeDeTest::ProgrammeDeTest(const std::function<void()>& avantFenetres)
{
    if (avantFenetres)
        avantFenetres();
    m_programme = std::make_unique<Programme>([] {});
    principale().show();
}

ProgrammeDeTest::~ProgrammeDeTest()
{
    // The windows go before the database.
    m_programme.reset();
}

TForm_princ& ProgrammeDeTest::principale() const
{
    return m_programme->principale();
}

QAction* ProgrammeDeTest::entree(const QString& nom) const
{
    auto* action = principale().findChild<QAction*>(nom);
    if (!action)
        qFatal("no menu entry %s", qPrintable(nom));
    return action;
}

void ProgrammeDeTest::choisir(const QString& nom)
{
    QMetaObject::invokeMethod(entree(nom), &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

void ProgrammeDeTest::saisirConnexion(QDialog& connexion, const QString& login, const QString& motDePasse)
{
    auto* champLogin = connexion.findChild<QLineEdit*>(QStringLiteral("sEdit_login"));
    auto* champPasse = connexion.findChild<QLineEdit*>(QStringLiteral("sEdit_pass"));
    champLogin->clear();
    QTest::keyClicks(champLogin, login);
    QTest::keyClicks(champPasse, motDePasse);
    QTest::mouseClick(connexion.findChild<QPushButton*>(QStringLiteral("sBitBtn_ok")), Qt::LeftButton);
}

void ProgrammeDeTest::seConnecter(const QString& login, const QString& motDePasse)
{
    pendantModal([this] { entree(QStringLiteral("Deconnexion1"))->trigger(); },
                 [&](QDialog& connexion) { saisirConnexion(connexion, login, motDePasse); });
}

QString ProgrammeDeTest::ajouterUtilisateur(
    const QString& login, const QString& motDePasse, int role, const QString& statut, const QString& nom)
{
    module().executer(QStringLiteral("INSERT INTO tb_utilisateur (nom, prenom, login, pass, config, statut) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {nom, QStringLiteral("Test"), login, empreinteMD5(motDePasse), role, statut});
    return colonne::texte(module().valeurUnique(QStringLiteral("SELECT MAX(codeutilisateur) FROM tb_utilisateur")));
}

QList<ProgrammeDeTest::LigneSession> ProgrammeDeTest::sessions()
{
    QList<LigneSession> lignes;
    module().lecturePartagee(
        QStringLiteral("SELECT datein, dateout, codeutil, incident FROM tb_session ORDER BY codesession"),
        {},
        [&lignes](const QSqlQuery& q) {
            lignes.append({colonne::date(q.value(0)),
                           colonne::date(q.value(1)),
                           colonne::texte(q.value(2)),
                           colonne::texte(q.value(3))});
        });
    return lignes;
}

} // namespace talvex::test

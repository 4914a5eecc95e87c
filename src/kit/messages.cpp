/*
 * Builds and shows the program's message dialogs, or hands each request to a replaceable
 * responder. afficherMessage, afficherBoite and afficherErreur first look for an installed
 * responder; when one is set it receives a DemandeMessage, its return value becomes
 * afficherMessage's result, and no dialog appears. Otherwise DialogueMessage turns the button bits
 * into buttons through BOUTONS, takes its Enter and Esc buttons from ORDRE_DEFAUT and ORDRE_ECHAP,
 * and records the code of the button clicked. signalerException and the limit helpers route errors
 * and out-of-range input into these same calls.
 */
#include "kit/messages.h"

#include "core/errors.h"
#include "core/etat.h"
#include "kit/dialoguemessage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <array>

namespace talvex {

namespace {

// Ties one bit of the requested set to the result code its button returns and to its label.
struct DefinitionBouton
{
    quint16 bit;
    quint16 resultat;
    QStringView libelle;
};

// In bit order, which is the order of the buttons on the dialog.
constexpr std::array<DefinitionBouton, 10> BOUTONS {{
    {bouton::Oui, resultat::Oui, u"&Oui"},
    {bouton::Non, resultat::Non, u"&Non"},
    {bouton::Ok, resultat::Ok, u"&Ok"},
    {bouton::Annuler, resultat::Annuler, u"&Annuler"},
    {bouton::Abandonner, resultat::Abandonner, u"A&bandonner"},
    {bouton::Retenter, resultat::Retenter, u"&Retenter"},
    {bouton::Ignorer, resultat::Ignorer, u"&Ignorer"},
    {bouton::Tout, resultat::Tout, u"&Tout"},
    {bouton::NonPourTout, resultat::NonPourTout, u"Non pour tout"},
    {bouton::OuiPourTout, resultat::OuiPourTout, u"Oui pour tout"},
}};

// Bits outside this mask count as no known button: a set of 0x400 alone shows Ok.
constexpr quint16 TOUS_LES_BOUTONS = 0x3FF;

// Enter presses the first of these present on the dialog, Esc the first of the others.
constexpr std::array<quint16, 3> ORDRE_DEFAUT {resultat::Ok, resultat::Oui, resultat::Retenter};
// Example: Oui|Non makes Oui the default and Non the escape button; Ok alone is both. A set
// holding none of the three has no escape button, and Esc then does nothing.
constexpr std::array<quint16, 3> ORDRE_ECHAP {resultat::Annuler, resultat::Non, resultat::Ok};

struct DefinitionGenre
{
    QStringView titre;
    QMessageBox::Icon icone;
};

// Indexed by the kind code 0..4.
constexpr std::array<DefinitionGenre, 5> GENRES {{
    {u"Message d'Avertissement", QMessageBox::Warning},
    {u"Message d'erreur", QMessageBox::Critical},
    {u"Message d'information", QMessageBox::Information},
    {u"Message de confirmation", QMessageBox::Question},
    {u"Système de gestion -QRV Nord", QMessageBox::NoIcon},
}};

const DefinitionGenre& definitionGenre(int code)
{
    // Example: kind 7 or −1 takes the entry at genre::Personnalise.
    if (code < 0 || code >= static_cast<int>(GENRES.size()))
        return GENRES[genre::Personnalise];
    return GENRES[static_cast<std::size_t>(code)];
}

RepondeurMessages& repondeurInstalle()
{
    // A function-local static, built on first call and shared by every caller; it stays empty
    // until remplacerRepondeur sets one.
    static RepondeurMessages repondeur;
    return repondeur;
}

// The responder in place, copied so that it may replace itself while it answers.
RepondeurMessages repondeurCourant()
{
    return repondeurInstalle();
}

void montrerBoite(const DemandeMessage& demande, IconeBoite icone)
{
    // A set responder takes the place of the box; with none, the box is built, shown modally, and
    // destroyed when exec returns.
    if (const RepondeurMessages repondeur = repondeurCourant()) {
        repondeur(demande);
        return;
    }
    const std::unique_ptr<QMessageBox> boite = construireBoite(demande.texte, demande.titre, icone);
    boite->exec();
}

} // namespace

QString titreMessage(int genre)
{
    return definitionGenre(genre).titre.toString();
}

QMessageBox::Icon iconeMessage(int genre)
{
    return definitionGenre(genre).icone;
}

QString titreApplication()
{
    return etat().titreApplication;
}

DialogueMessage::DialogueMessage(const QString& texte, int genre, quint16 boutons, QWidget* parent)
    : QMessageBox(parent)
{
    setWindowTitle(titreMessage(genre));
    setIcon(iconeMessage(genre));
    // Messages quote names typed by users: they are shown as typed, never as markup.
    setTextFormat(Qt::PlainText);
    setText(texte);

    // A dialog must always be possible to answer: a set without any known button shows Ok.
    if ((boutons & TOUS_LES_BOUTONS) == 0)
        boutons = bouton::Ok;
    // The order of BOUTONS, not the order of the bits in the argument, decides the order of the
    // buttons from left to right.
    for (const DefinitionBouton& definition : BOUTONS) {
        if ((boutons & definition.bit) == 0)
            continue;
        // One role for all keeps them in the order they are added, whatever the platform's layout.
        QPushButton* const poussoir = addButton(definition.libelle.toString(), QMessageBox::ActionRole);
        // These pairs are the only link from a pushed button back to its code; boutonPour and the
        // click handler both search them.
        m_boutons.emplace_back(poussoir, definition.resultat);
    }
    for (const quint16 code : ORDRE_DEFAUT) {
        if (QPushButton* const poussoir = boutonPour(code)) {
            setDefaultButton(poussoir);
            break;
        }
    }
    for (const quint16 code : ORDRE_ECHAP) {
        if (QPushButton* const poussoir = boutonPour(code)) {
            setEscapeButton(poussoir);
            break;
        }
    }
    // buttonClicked fires before exec returns, so executer sees m_resultat already set.
    connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* poussoir) {
        for (const auto& [candidat, code] : m_boutons) {
            if (candidat == poussoir)
                m_resultat = code;
        }
    });
}

quint16 DialogueMessage::executer()
{
    // Reset first so that a dialog shown again does not report its previous answer; a result still
    // 0 after exec reads as Annuler.
    m_resultat = 0;
    exec();
    return m_resultat != 0 ? m_resultat : resultat::Annuler;
}

QPushButton* DialogueMessage::boutonPour(quint16 code) const
{
    for (const auto& [poussoir, resultatBouton] : m_boutons) {
        if (resultatBouton == code)
            return poussoir;
    }
    return nullptr;
}

void DialogueMessage::keyPressEvent(QKeyEvent* evenement)
{
    // Esc presses the escape button when there is one, and does nothing otherwise (the
    // stock message box would press a lone button, or close the dialog).
    if (evenement->matches(QKeySequence::Cancel)) {
        if (QAbstractButton* const echap = escapeButton())
            echap->click();
        evenement->accept();
        return;
    }
    QMessageBox::keyPressEvent(evenement);
}

void DialogueMessage::closeEvent(QCloseEvent* evenement)
{
    // The close box always closes the dialog and answers 2, whatever its buttons.
    if (m_resultat == 0)
        m_resultat = resultat::Annuler;
    QDialog::closeEvent(evenement);
}

std::unique_ptr<QMessageBox> construireBoite(const QString& texte, const QString& titre, IconeBoite icone)
{
    // The box has no parent; the returned pointer is its only owner and deletes it when dropped.
    auto boite = std::make_unique<QMessageBox>();
    boite->setWindowTitle(titre.isEmpty() ? titreApplication() : titre);
    boite->setIcon(icone == IconeBoite::Erreur ? QMessageBox::Critical : QMessageBox::NoIcon);
    boite->setTextFormat(Qt::PlainText);
    boite->setText(texte);
    // The one OK button is both the default and the escape button, so Enter and Esc both end the
    // box.
    QPushButton* const ok = boite->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite->setDefaultButton(ok);
    boite->setEscapeButton(ok);
    return boite;
}

quint16 afficherMessage(const QString& texte, int genre, quint16 boutons)
{
    // The responder gets the kind's title, and its return value stands in for the button pressed.
    if (const RepondeurMessages repondeur = repondeurCourant())
        return repondeur(DemandeMessage {DemandeMessage::Sorte::Dialogue, texte, titreMessage(genre), genre, boutons});
    DialogueMessage dialogue(texte, genre, boutons);
    return dialogue.executer();
}

void afficherBoite(const QString& texte, const QString& titre, IconeBoite icone)
{
    // The title is resolved before the request is built, so a responder sees the same title the
    // box would show.
    const QString titreVu = titre.isEmpty() ? titreApplication() : titre;
    montrerBoite(DemandeMessage {DemandeMessage::Sorte::Boite, texte, titreVu, -1, 0}, icone);
}

void afficherErreur(const QString& texte)
{
    // Boxes carry kind −1 and no button bits; only dialogue requests fill those fields.
    montrerBoite(DemandeMessage {DemandeMessage::Sorte::Erreur, texte, titreApplication(), -1, 0}, IconeBoite::Erreur);
}

RepondeurMessages remplacerRepondeur(RepondeurMessages repondeur)
{
    return std::exchange(repondeurInstalle(), std::move(repondeur));
}

void signalerException(std::exception_ptr erreur)
{
    // Rethrowing recovers the exception's type. Erreur is caught first, so its own message is
    // used; other standard exceptions give their what() read as local 8-bit text.
    try {
        std::rethrow_exception(erreur);
    } catch (const Erreur& e) {
        afficherErreur(e.message());
    } catch (const std::exception& e) {
        afficherErreur(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        afficherErreur(QStringLiteral("Erreur inconnue."));
    }
}

QString texteBorne(Borne borne)
{
    // Amounts get " FCFA" after them and quantities do not; both group their digits with '.'
    // through texteGroupe.
    const QString montant = texteGroupe(MONTANT_MAX, QLatin1Char('.')) + QStringLiteral(" FCFA");
    switch (borne) {
    case Borne::PrixTropGrand:
        return QStringLiteral("Le prix ne peut pas dépasser %1.").arg(montant);
    case Borne::QuantiteTropGrande:
        return QStringLiteral("La quantité ne peut pas dépasser %1.").arg(texteGroupe(QUANTITE_MAX, QLatin1Char('.')));
    case Borne::MontantTropGrand:
        return QStringLiteral("Le montant d'une ligne (quantité × prix) ne peut pas dépasser %1.").arg(montant);
    // Ok, and any value outside the listed cases, gives an empty text.
    case Borne::Ok:
        break;
    }
    return {};
}

bool refuserHorsBornes(Borne borne)
{
    // True tells the caller to refuse the input, once the warning has been answered or passed to
    // the responder; Ok shows nothing.
    if (borne == Borne::Ok)
        return false;
    afficherMessage(texteBorne(borne), genre::Avertissement, bouton::Ok);
    return true;
}

QString texteCaractereControle()
{
    return QStringLiteral("Le texte saisi contient un caractère de contrôle (un caractère invisible) : "
                          "effacez-le puis recommencez s'il vous plait");
}

} // namespace talvex

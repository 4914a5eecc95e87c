#pragma once

#include "parties/fenetrepersonnes.h"

#include <functional>

namespace talvex {

// The supplier window (Form_Fournisseur). Opened for management it searches, adds,
// modifies, deletes and prints suppliers; the "NEANT" supplier, which stands for no
// supplier, is never listed. Opened by the supply confirmation it is in selection mode:
// a double-click hands the chosen supplier back and closes the window.
class TForm_Fournisseur : public TFenetrePersonnes
{
    Q_OBJECT

public:
    using Remise = std::function<void(const TFournisseur&)>;

    explicit TForm_Fournisseur(QWidget* parent = nullptr);

    // Selection mode for this one showing: sets modeSelectionFournisseur, shows the window
    // modally; a supplier chosen becomes fournisseurChoisi and goes to `remettre`.
    int selectionner(Remise remettre);

    void sbtnAcepterClick() override;
    void sbtn_nouveauClick() override;
    void Imprimer1Click() override;
    void Modifier1Click() override;
    void Effacer1Click() override;

protected:
    QList<LignePersonne> chercher(CriterePartie critere, const QString& texte) const override;
    void signalerAucun() override;
    // Closing ends the selection mode.
    void done(int resultat) override;

private:
    Remise m_remettre;
};

} // namespace talvex

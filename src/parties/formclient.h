#pragma once

#include "parties/fenetrepersonnes.h"

namespace talvex {

// The client window (Form_client). Opened for management it searches, adds, modifies,
// deletes and prints clients. In invoice mode (modeFacture set, venteAFacturer holding a
// sale number, both read when the window shows) the user picks the client of that sale
// with "Facture", which sets the sale's client and prints its invoice. Closing the window
// by any way clears modeFacture and venteAFacturer.
class TForm_client : public TFenetrePersonnes
{
    Q_OBJECT

public:
    explicit TForm_client(QWidget* parent = nullptr);

    // Invoice mode for the sale `codeVente`: sets modeFacture and venteAFacturer, shows the
    // window modally and returns when it is closed.
    int facturer(const QString& codeVente);

    void sbtnAcepterClick() override;
    void sbtn_nouveauClick() override;
    void sBitBtn_clientClick();
    void Imprimer1Click() override;
    void Modifier1Click() override;
    void Effacer1Click() override;

protected:
    QList<LignePersonne> chercher(CriterePartie critere, const QString& texte) const override;
    void signalerAucun() override;
    void FormShow() override;
    void done(int resultat) override;

private:
    QPushButton* m_facture;
};

} // namespace talvex

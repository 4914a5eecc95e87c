#pragma once

#include "core/datamodule.h"
#include "core/errors.h"

#include <QDialog>

class QLineEdit;

namespace talvex {

// The password of the server's user, asked at start when the server wants one that this
// workstation does not keep (no keyring) or refuses the one it keeps.
class TForm_mot_de_passe_base : public QDialog
{
    Q_OBJECT

public:
    // `cause`: MotDePasseAbsent or MotDePasseRefuse, said above the field.
    TForm_mot_de_passe_base(const ParametresConnexion& parametres, CauseErreurBase cause, QWidget* parent = nullptr);

    QString motDePasse() const;

private:
    QLineEdit* m_motDePasse;
};

} // namespace talvex

#pragma once

#include <QDialog>

class QPushButton;

namespace talvex {

class TChampsUtilisateur;

// The creation window of a staff account (Form_user_ins): name, first name, login and
// role; the new account gets the default password. The window stays open for the next
// account until closed.
class TForm_user_ins : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_user_ins(QWidget* parent = nullptr);

    TChampsUtilisateur& champs() const { return *m_champs; }

    // "&Garder".
    void sBitBtn_accepterClick();

protected:
    void done(int code) override;

private:
    TChampsUtilisateur* m_champs;
    QPushButton* m_garder;
};

} // namespace talvex

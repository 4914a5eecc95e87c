/*
 * Builds a group box of radio buttons run by one exclusive QButtonGroup whose ids are the item
 * indexes, so checkedId, the button lookup and the clic signal all work in indexes.
 */
#include "kit/grouperadio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace talvex {

TGroupeRadio::TGroupeRadio(
    const char* nom, const QString& titre, const QStringList& elements, int colonnes, QWidget* parent)
    : QGroupBox(titre, parent)
    , m_boutons(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(nom));
    auto* grille = new QGridLayout(this);
    for (int i = 0; i < elements.size(); ++i) {
        auto* bouton = new QRadioButton(elements[i], this);
        bouton->setObjectName(objectName() + QString::number(i));
        m_boutons->addButton(bouton, i);
        // Items fill rows left to right: with 3 columns, item 4 goes to row 1, column 1. colonnes
        // must be above zero.
        grille->addWidget(bouton, i / colonnes, i % colonnes);
    }
    // The first item starts chosen, silently; with an empty list nothing is checked and itemIndex
    // gives −1.
    setItemIndex(0);
    // idToggled fires both for the button losing the check and for the one gaining it; only the
    // gain is reported.
    connect(m_boutons, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
        if (coche)
            emit clic(id);
    });
}

int TGroupeRadio::itemIndex() const
{
    return m_boutons->checkedId();
}

void TGroupeRadio::setItemIndex(int index)
{
    // Blocking the group's signals keeps clic silent; an index without a button changes nothing.
    const QSignalBlocker silence(m_boutons);
    if (QRadioButton* choisi = bouton(index))
        choisi->setChecked(true);
}

QRadioButton* TGroupeRadio::bouton(int index) const
{
    return qobject_cast<QRadioButton*>(m_boutons->button(index));
}

} // namespace talvex

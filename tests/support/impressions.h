#pragma once

#include "reports/moteurrapports.h"

#include <QList>
#include <QStringList>

namespace talvex::test {

// The reports the windows asked for, kept instead of shown, for as long as it lives.
class Impressions
{
public:
    Impressions()
        : m_precedent(
            rapports::remplacerPresentateur([this](const rapports::DocumentRapport& document,
                                                   const rapports::ReglagesMoteur&) { documents << document; }))
    {
    }
    ~Impressions() { rapports::remplacerPresentateur(std::move(m_precedent)); }
    Impressions(const Impressions&) = delete;
    Impressions& operator=(const Impressions&) = delete;

    QStringList noms() const
    {
        QStringList n;
        for (const auto& d : documents)
            n << d.nom;
        return n;
    }

    QList<rapports::DocumentRapport> documents;

private:
    rapports::Presentateur m_precedent;
};

} // namespace talvex::test

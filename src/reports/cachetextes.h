#pragma once

#include <QHash>
#include <QString>

#include <utility>

namespace talvex::rapports {

// Values found for texts, kept while they are met: bounded whatever the length of the report.
// When the newer half is full it becomes the older one, and a text found in the older half
// comes back to the newer.
template<typename T>
class CacheTextes
{
public:
    // `moitie`: the number of texts of each half.
    explicit CacheTextes(qsizetype moitie)
        : m_moitie(moitie)
    {
    }

    // The value of `texte` when it is kept (valid until the next value is kept), or null.
    T* chercher(const QString& texte)
    {
        if (const auto it = m_recents.find(texte); it != m_recents.end())
            return &*it;
        if (const auto it = m_anciens.find(texte); it != m_anciens.end())
            return &garder(texte, std::move(*it));
        return nullptr;
    }

    // The value of `texte`, found by `calculer()` the first time.
    template<typename F>
    T& obtenir(const QString& texte, F&& calculer)
    {
        if (T* v = chercher(texte))
            return *v;
        return garder(texte, calculer());
    }

private:
    // `valeur` is taken before the older half is dropped: it may come from there.
    T& garder(const QString& texte, T valeur)
    {
        if (m_recents.size() >= m_moitie) {
            m_anciens = std::exchange(m_recents, {});
            m_recents.reserve(m_moitie);
        }
        return *m_recents.insert(texte, std::move(valeur));
    }

    qsizetype m_moitie;
    QHash<QString, T> m_recents;
    QHash<QString, T> m_anciens;
};

} // namespace talvex::rapports

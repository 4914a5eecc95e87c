#pragma once

#include <QString>

namespace talvex {

// Raises EInOutError for a failed operation on a file: the system's error code (errno)
// and a French text naming the file.
[[noreturn]] void leverErreurFichier(const QString& fichier, int code);
// Raises EInOutError (code EINVAL) for a path that is not a regular file: a named pipe, a
// folder, a device.
[[noreturn]] void leverFichierNonOrdinaire(const QString& fichier);
// Raises EInOutError for a file of fixed size that has another size (EIO when shorter,
// EINVAL when longer): a file of another kind, a damaged copy or a sparse file of zeros.
[[noreturn]] void leverTailleInattendue(const QString& fichier, qint64 taille, qint64 attendue);

} // namespace talvex

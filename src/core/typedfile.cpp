/*
 * Reads and writes fixed-size records through a POSIX file descriptor, turning each failure into
 * EInOutError with the errno and a French message. TCustomFile owns the descriptor. ouvrir opens
 * the bound name and rejects anything but a regular file; lireBloc and ecrireBloc then move n
 * blocks of tailleBloc bytes each, and TFile sets that size to its record size. TFile chooses the
 * open mode: read-write with a read-only fallback for loading, create-and-truncate for writing.
 * Reading, writing or asking the size before an open raises EBADF.
 */
#include "core/typedfile.h"

#include "core/erreurfichier.h"
#include "core/errors.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvex {

namespace {

// Any errno not listed gets the generic text; the callers still show the numeric code beside it.
QString descriptionErreur(int code)
{
    switch (code) {
    case ENOENT:
        return QStringLiteral("fichier ou dossier introuvable");
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case ENOSPC:
        return QStringLiteral("disque plein");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case EIO:
        return QStringLiteral("fin de fichier ou erreur de lecture/écriture");
    default:
        return QStringLiteral("erreur système");
    }
}

} // namespace

void leverErreurFichier(const QString& fichier, int code)
{
    throw EInOutError(QStringLiteral("Erreur d'entrée/sortie %1 sur le fichier « %2 » : %3.")
                          .arg(code)
                          .arg(fichier, descriptionErreur(code)),
                      code);
}

void leverFichierNonOrdinaire(const QString& fichier)
{
    throw EInOutError(QStringLiteral("Erreur d'entrée/sortie %1 sur le fichier « %2 » : ce n'est pas un fichier "
                                     "ordinaire (tube nommé, dossier ou périphérique) et il ne peut pas être lu. "
                                     "Supprimez-le ou remplacez-le par le fichier attendu.")
                          .arg(EINVAL)
                          .arg(fichier),
                      EINVAL);
}

void leverTailleInattendue(const QString& fichier, qint64 taille, qint64 attendue)
{
    // A file shorter than expected counts as truncated (EIO), a longer one as a file of another
    // kind (EINVAL). For example, 90 bytes where 100 are expected give EIO.
    const int code = taille < attendue ? EIO : EINVAL;
    throw EInOutError(QStringLiteral("Erreur d'entrée/sortie %1 sur le fichier « %2 » : il a %3 octets au lieu de "
                                     "%4 et n'est pas le fichier attendu (copie abîmée ou fichier d'un autre genre). "
                                     "Supprimez-le ou remplacez-le par le fichier attendu.")
                          .arg(code)
                          .arg(fichier)
                          .arg(taille)
                          .arg(attendue),
                      code);
}

TCustomFile::TCustomFile(const QString& nom)
    : nomFichier(nom)
    , m_nomLie(nom)
{
}

// Closes without checking the result: destructors are noexcept, so raising here would end the
// program.
TCustomFile::~TCustomFile()
{
    if (m_descripteur >= 0)
        ::close(m_descripteur);
}

void TCustomFile::nommer(const QString& nom)
{
    nomFichier = nom;
}

void TCustomFile::ouvrir(int drapeaux)
{
    // Any descriptor already held is closed first, so reopening never leaks one.
    fermer();
    const QByteArray chemin = QFile::encodeName(m_nomLie);
    // Without waiting: a named pipe in the file's place would otherwise block the open (and
    // every read) until some other program writes into it.
    const int fd = ::open(chemin.constData(), drapeaux | O_CLOEXEC | O_NONBLOCK, 0600);
    // With O_NONBLOCK, opening a FIFO for writing with no reader fails with ENXIO, and opening a
    // folder for writing fails with EISDIR. Both are reported as files that are not ordinary.
    if (fd < 0 && (errno == ENXIO || errno == EISDIR)) // a pipe nobody reads, a folder
        leverFichierNonOrdinaire(m_nomLie);
    if (fd < 0)
        leverErreurFichier(m_nomLie, errno);
    struct stat etat
    {
    };
    // A read-only open of a pipe, folder or device can succeed, so the type is checked on the open
    // descriptor. The descriptor is closed before raising, so nothing leaks.
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(fd);
        leverFichierNonOrdinaire(m_nomLie);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_descripteur = fd;
    ouvert = true;
}

qint64 TCustomFile::taille() const
{
    struct stat etat
    {
    };
    // On a closed file errno means nothing, so EBADF is reported instead.
    if (!ouvert || ::fstat(m_descripteur, &etat) != 0)
        leverErreurFichier(m_nomLie, ouvert ? errno : EBADF);
    return etat.st_size;
}

void TCustomFile::lireBloc(void* tampon, int n)
{
    if (!ouvert)
        leverErreurFichier(m_nomLie, EBADF);
    // A TFile with 120-byte records reading 3 records expects 360 bytes. The base class uses
    // 1-byte blocks, so there n is a byte count.
    const auto attendu = static_cast<std::size_t>(n) * static_cast<std::size_t>(tailleBloc());
    std::size_t lu = 0;
    auto* octets = static_cast<char*>(tampon);
    // read may return fewer bytes than asked, so the loop carries on from where it stopped. EINTR
    // is retried.
    while (lu < attendu) {
        const ssize_t r = ::read(m_descripteur, octets + lu, attendu - lu);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            leverErreurFichier(m_nomLie, errno);
        if (r == 0)
            leverErreurFichier(m_nomLie, EIO); // the file is shorter than the block asked for
        lu += static_cast<std::size_t>(r);
    }
}

void TCustomFile::ecrireBloc(const void* tampon, int n)
{
    if (!ouvert)
        leverErreurFichier(m_nomLie, EBADF);
    const auto attendu = static_cast<std::size_t>(n) * static_cast<std::size_t>(tailleBloc());
    std::size_t ecrit = 0;
    const auto* octets = static_cast<const char*>(tampon);
    while (ecrit < attendu) {
        const ssize_t r = ::write(m_descripteur, octets + ecrit, attendu - ecrit);
        if (r < 0 && errno == EINTR)
            continue;
        // A write of zero bytes would loop forever, so it is raised as EIO.
        if (r <= 0)
            leverErreurFichier(m_nomLie, r < 0 ? errno : EIO);
        ecrit += static_cast<std::size_t>(r);
    }
}

void TCustomFile::fermer()
{
    if (m_descripteur >= 0) {
        const int fd = m_descripteur;
        // The object is marked closed before close is called, so even a failed close leaves it
        // closed and the destructor cannot close the same descriptor twice.
        m_descripteur = -1;
        ouvert = false;
        if (::close(fd) != 0)
            leverErreurFichier(m_nomLie, errno);
    }
    // Calling this on a closed file just keeps it closed.
    ouvert = false;
}

TFile::TFile(const QString& nom, int taille)
    : TCustomFile(nom)
    , tailleEnregistrement(taille)
{
}

void TFile::ouvrirLecture()
{
    try {
        // Read-write is tried first, so a loaded file can also be written back when the system
        // allows it. EACCES or EROFS retries read-only, and any other error propagates.
        ouvrir(O_RDWR);
    } catch (const EInOutError& erreur) {
        // A file the user may only read (read-only file or medium) can still be loaded.
        if (erreur.code() != EACCES && erreur.code() != EROFS)
            throw;
        ouvrir(O_RDONLY);
    }
}

void TFile::ouvrirEcriture()
{
    // Creates the file if needed (mode 0600, reduced by the umask) and empties it.
    ouvrir(O_RDWR | O_CREAT | O_TRUNC);
}

} // namespace talvex

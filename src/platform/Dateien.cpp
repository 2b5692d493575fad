#include "platform/Dateien.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
QByteArray name(const QString& pfad) { return QFile::encodeName(pfad); }

bool schreibenAlles(int fd, const char* daten, ssize_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, daten, static_cast<size_t>(n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;
      return false;
    }
    daten += w;
    n -= w;
  }
  return true;
}

// errno tells why when it fails
bool sichern(const QString& pfad, int modus) {
  const int fd = ::open(name(pfad).constData(), modus | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  const int fehler = errno;
  ::close(fd);
  errno = fehler;
  return ok;
}
}  // namespace

bool IstDatei(const QString& pfad) {
  struct stat st {};
  return ::lstat(name(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool NichtsOderDatei(const QString& pfad) {
  struct stat st {};
  return ::lstat(name(pfad).constData(), &st) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT;
}

bool FuehrtZuDatei(const QString& pfad) {
  struct stat st {};
  return ::stat(name(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DateiKopieren(const QString& von, const QString& nach, QString* fehler) {
  const int quelle = ::open(name(von).constData(), O_RDONLY | O_CLOEXEC);
  if (quelle < 0) {
    if (fehler) *fehler = SystemfehlerText(errno);
    return false;
  }
  // the copy is readable by whom the original is: a restored database keeps the access
  // the user gave the program's files
  struct stat art {};
  const mode_t modus = ::fstat(quelle, &art) == 0 ? (art.st_mode & 0777) : 0600;
  const int ziel = ::open(name(nach).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, modus);
  if (ziel < 0) {
    if (fehler) *fehler = SystemfehlerText(errno);
    ::close(quelle);
    return false;
  }
  std::vector<char> puffer(1 << 20);
  int fehlerNr = 0;
  for (;;) {
    const ssize_t n = ::read(quelle, puffer.data(), puffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (n > 0 && !schreibenAlles(ziel, puffer.data(), n))) {
      fehlerNr = errno;
      break;
    }
    if (n == 0) break;
  }
  // the copy counts only once it is on the disk
  if (!fehlerNr && ::fsync(ziel) != 0) fehlerNr = errno;
  if (::close(ziel) != 0 && !fehlerNr) fehlerNr = errno;
  ::close(quelle);
  const bool ok = fehlerNr == 0;
  if (!ok) {
    if (fehler) *fehler = SystemfehlerText(fehlerNr);
    ::unlink(name(nach).constData());
  }
  return ok;
}

namespace {
// Writes and syncs a new file at `pfad`; the system's error number, 0 on success. A file
// that failed is removed again.
int neuSchreiben(const QString& pfad, const QByteArray& daten, mode_t modus) {
  const int fd = ::open(name(pfad).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, modus);
  if (fd < 0) return errno;
  int fehlerNr = 0;
  if (!schreibenAlles(fd, daten.constData(), daten.size()) || ::fsync(fd) != 0) fehlerNr = errno;
  if (::close(fd) != 0 && !fehlerNr) fehlerNr = errno;
  if (fehlerNr) ::unlink(name(pfad).constData());
  return fehlerNr;
}
}  // namespace

bool DateiAnOrtSchreiben(const QString& pfad, const QByteArray& daten, QString* fehler) {
  const int fehlerNr = neuSchreiben(pfad, daten, 0600);
  if (fehlerNr && fehler) *fehler = SystemfehlerText(fehlerNr);
  return fehlerNr == 0;
}

bool DateiSchreiben(const QString& ziel, const QByteArray& daten, QString* fehler) {
  const QString zwischen = ziel + kKopieAnhang;
  int fehlerNr = neuSchreiben(zwischen, daten, 0666);
  if (!fehlerNr && std::rename(name(zwischen).constData(), name(ziel).constData()) != 0) {
    fehlerNr = errno;
    ::unlink(name(zwischen).constData());
  }
  if (fehlerNr && fehler) *fehler = SystemfehlerText(fehlerNr);
  return fehlerNr == 0;
}

bool Umbenennen(const QString& von, const QString& nach, QString* fehler) {
  // rename() replaces the target in one step; QFile::rename refuses an existing target
  if (std::rename(name(von).constData(), name(nach).constData()) == 0) return true;
  if (fehler) *fehler = SystemfehlerText(errno);
  return false;
}

bool DateiSichern(const QString& pfad, QString* fehler) {
  if (sichern(pfad, O_RDONLY)) return true;
  if (fehler) *fehler = SystemfehlerText(errno);
  return false;
}
bool OrdnerSichern(const QString& ordner, QString* fehler) {
  if (sichern(ordner, O_RDONLY | O_DIRECTORY)) return true;
  if (fehler) *fehler = SystemfehlerText(errno);
  return false;
}

bool DateiEntfernen(const QString& pfad, QString* fehler) {
  if (::unlink(name(pfad).constData()) == 0 || errno == ENOENT) return true;
  if (fehler) *fehler = SystemfehlerText(errno);
  return false;
}

bool LeereSperreEntfernen(const QString& sperre) {
  const QByteArray n = name(sperre);
  // a named pipe is not waited at; a link is found out below, by the file under the name
  const int fd = ::open(n.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool entfernt = false;
  struct stat s {};
  for (int versuch = 0; ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_size == 0; ++versuch) {
    timespec jetzt{};
    ::clock_gettime(CLOCK_REALTIME, &jetzt);
    const long long alterMs = (jetzt.tv_sec - s.st_mtim.tv_sec) * 1000LL +
                              (jetzt.tv_nsec - s.st_mtim.tv_nsec) / 1000000;
    // a time in the future: the clock was set back since, the file is no younger for it
    if (alterMs >= 1000 || alterMs < -1000) {
      // whoever holds a lock keeps it locked from the moment it was made until it is
      // removed; and the name must still be this file, not a lock made since by another
      struct stat amOrt {};
      entfernt = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(n.constData(), &amOrt) == 0 &&
                 amOrt.st_ino == s.st_ino && amOrt.st_dev == s.st_dev &&
                 ::unlink(n.constData()) == 0;
      break;
    }
    if (versuch == 40) break;
    ::usleep(50000);
  }
  ::close(fd);
  return entfernt;
}

QString SystemfehlerText(int fehler) {
  switch (fehler) {
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("der Datenträger ist voll");
    case EACCES:
    case EPERM:
      return QStringLiteral("keine Berechtigung");
    case EROFS:
      return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOENT:
      return QStringLiteral("die Datei fehlt");
    case EIO:
      return QStringLiteral("Lese- oder Schreibfehler des Datenträgers");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("die Datei wird von einem anderen Programm verwendet");
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
      return QStringLiteral("an ihrer Stelle liegt ein Ordner");
    case ENOTDIR:
      return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EXDEV:
      return QStringLiteral("Quelle und Ziel liegen auf verschiedenen Datenträgern");
    case ENAMETOOLONG:
      return QStringLiteral("der Pfad ist zu lang");
    case EFBIG:
      return QStringLiteral("die Datei ist zu groß für den Datenträger");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("zu viele Dateien sind geöffnet");
    case ENOMEM:
      return QStringLiteral("zu wenig Arbeitsspeicher");
    default:
      // the system's own words are English: the number at least lets a helper look it up
      return QStringLiteral("Systemfehler %1").arg(fehler);
  }
}

QString DateiSchreibfehler(const QString& datei) {
  struct stat st {};
  if (::stat(name(datei).constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return SystemfehlerText(EISDIR);
    // only a file is tried: opening a named pipe to write waits for a reader
    if (S_ISREG(st.st_mode)) {
      const int fd = ::open(name(datei).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0)
        return errno == EACCES || errno == EPERM ? QStringLiteral("die Datei ist schreibgeschützt")
                                                 : SystemfehlerText(errno);
      ::close(fd);
    }
  }
  QString ordner = QFile::decodeName(name(datei));
  ordner.truncate(qMax<qsizetype>(1, ordner.lastIndexOf('/')));
  return OrdnerSchreibfehler(ordner);
}

QString OrdnerSchreibfehler(const QString& ordner) {
  // a real file with a byte in it: creating an empty one succeeds on a full disk. It has no
  // name where the disk allows that, so a killed program leaves nothing behind
  QByteArray muster;
  int fd = ::open(QFile::encodeName(ordner).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
    muster = QFile::encodeName(ordner) + "/.~kep-probe-XXXXXX";
    fd = ::mkostemp(muster.data(), O_CLOEXEC);
  }
  if (fd < 0) {
    const int fehler = errno;
    switch (fehler) {
      case EACCES:
      case EPERM:
        return QStringLiteral("der Ordner ist schreibgeschützt");
      case ENOENT:
      case ENOTDIR:
        return QStringLiteral("der Ordner fehlt");
      default:
        return SystemfehlerText(fehler);
    }
  }
  int fehler = 0;
  if (!schreibenAlles(fd, "k", 1)) fehler = errno;
  ::close(fd);
  if (!muster.isEmpty()) ::unlink(muster.constData());
  return fehler ? SystemfehlerText(fehler) : QString();
}

#include "platform/Sperrdatei.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>

namespace {
bool gleicheDatei(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QByteArray lesen(int fd) {
  QByteArray b(4096, '\0');
  ssize_t n;
  do n = ::pread(fd, b.data(), static_cast<size_t>(b.size()), 0);
  while (n < 0 && errno == EINTR);
  b.resize(n > 0 ? n : 0);
  return b;
}

constexpr int kOeffnen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Whoever may enter the folder may read the lock, whatever the umask says: a start of any
// user must be able to judge it, and one it cannot read it never takes for free.
void lesbarMachen(int fd) {
  struct stat s {};
  if (::fstat(fd, &s) == 0 && s.st_uid == ::geteuid() && (s.st_mode & 0444) != 0444)
    (void)::fchmod(fd, (s.st_mode & 0777) | 0444);
}
}  // namespace

Sperrdatei::Sperrdatei(const QString& pfad, const QByteArray& inhalt)
    : name_(QFile::encodeName(pfad)), inhalt_(inhalt) {
  // A holder removes its lock at its end, and a lock nobody holds that is not this user's to
  // write is replaced: either leaves a file without a name, and the name is opened anew.
  for (int versuch = 0; versuch < 20; ++versuch) {
    // a named pipe would hold whoever opens it, a device may do anything when opened
    struct stat amOrt {};
    bool da = false;
    if (::lstat(name_.constData(), &amOrt) == 0) {
      if (!S_ISREG(amOrt.st_mode)) {
        stand_ = Stand::KeineDatei;
        return;
      }
      da = true;
    } else if (errno != ENOENT) {
      fehlerNr_ = errno;
      return;
    }
    // a file this start makes is its own, whatever owner the file system shows (a share that
    // shows every file as one user's); one that lies there already is whoever's it shows.
    // Whoever locks it first holds it, also a file just made by another start. The umask
    // decides who else may open it, so that a folder shared by a group works.
    int fd = -1;
    bool eigen = false;
    bool fremd = false;  // opened for reading only: it is not this user's to write
    if (!da) {
      fd = ::open(name_.constData(), O_RDWR | O_CREAT | O_EXCL | kOeffnen, 0666);
      eigen = fd >= 0;
      // made since the look above (by another start, perhaps another user's): looked at anew
      if (fd < 0 && errno == EEXIST) continue;
    } else {
      fd = ::open(name_.constData(), O_RDWR | kOeffnen);
      if (fd < 0 && errno == ENOENT) continue;  // removed since the look above
      if (fd < 0 && errno == EACCES) {
        fd = ::open(name_.constData(), O_RDONLY | kOeffnen);
        fremd = fd >= 0;
        if (fd < 0 && errno == ENOENT) continue;
        if (fd < 0 && errno == EACCES) {
          // nothing in it can be read, nor whether a process holds it (a lock of an older
          // version, or one made by hand): never taken for free
          offen_ = amOrt;
          besitzerBekannt_ = true;
          stand_ = Stand::Unlesbar;
          return;
        }
      }
    }
    if (fd < 0) {
      // put there since the look above
      if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
        stand_ = Stand::KeineDatei;
      else
        fehlerNr_ = errno;
      return;
    }
    struct stat offen {};
    if (::fstat(fd, &offen) != 0 || !S_ISREG(offen.st_mode)) {
      ::close(fd);
      stand_ = Stand::KeineDatei;
      return;
    }
    // a file with further names is another file too: the lock's text must never land there
    const bool verknuepft = offen.st_nlink > 1;
    // another user's lock that this one may write: its holder owns it, so that a start of a
    // third can tell whose program runs
    const bool fremderBesitzer = !eigen && offen.st_uid != ::geteuid();
    offen_ = offen;
    besitzerBekannt_ = true;
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
      const bool gehalten = errno == EWOULDBLOCK;
      gelesen_ = lesen(fd);
      if (gehalten) {
        ::close(fd);
        stand_ = Stand::Gehalten;
      } else {
        // ENOLCK, EOPNOTSUPP and the like (EBADF: some take no lock on a file opened for
        // reading): the system cannot tell
        fd_ = fd;
        fremd_ = fremd || verknuepft || fremderBesitzer;
        schreibbar_ = !fremd && !verknuepft;
        verknuepft_ = verknuepft;
        stand_ = Stand::OhneSperre;
      }
      return;
    }
    if (::lstat(name_.constData(), &amOrt) != 0 || !gleicheDatei(amOrt, offen)) {
      ::close(fd);
      continue;
    }
    if (fremd || verknuepft || fremderBesitzer) {
      // nobody holds it: a fresh file of this user's takes the name, removed while this one is
      // still held, so that a start that opened it meanwhile is refused or opens anew
      verknuepft_ = verknuepft;
      const bool weiter = ersetzen(offen);
      if (weiter || fremd || verknuepft) {
        ::close(fd);
        if (weiter) continue;
        return;
      }
      // another user's that this one may write but not replace (a folder with the sticky
      // bit): held, it serves this run all the same
      fehlerNr_ = 0;
    }
    fd_ = fd;
    stand_ = Stand::Erhalten;
    lesbarMachen(fd_);
    // what it says is for the eye and for older versions only: the lock holds without it
    schreiben();
    return;
  }
  // the name kept leading elsewhere: Fehler without a number
}

Sperrdatei::~Sperrdatei() {
  if (fd_ < 0) return;
  if (stand_ == Stand::Erhalten) {
    // removed while still held: a start that opened it meanwhile finds, once it holds it, that
    // the name leads elsewhere, and opens anew
    struct stat amOrt {};
    struct stat offen {};
    if (::fstat(fd_, &offen) == 0 && ::lstat(name_.constData(), &amOrt) == 0 &&
        gleicheDatei(amOrt, offen))
      ::unlink(name_.constData());
  }
  ::close(fd_);
}

// Removes the name of `datei` (only the name: a file with other names stays as it is). True
// when the name is free to be made anew; false, as Fremd, when it cannot be removed.
bool Sperrdatei::ersetzen(const struct stat& datei) {
  struct stat amOrt {};
  if (::lstat(name_.constData(), &amOrt) != 0) return errno == ENOENT;
  if (!gleicheDatei(amOrt, datei)) return true;  // another start replaced it already
  if (::unlink(name_.constData()) == 0 || errno == ENOENT) return true;
  fehlerNr_ = errno;
  stand_ = Stand::Fremd;
  return false;
}

bool Sperrdatei::schreiben() {
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  const char* p = inhalt_.constData();
  qsizetype rest = inhalt_.size();
  while (rest > 0) {
    const ssize_t n = ::write(fd_, p, static_cast<size_t>(rest));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    rest -= n;
  }
  return true;
}

bool Sperrdatei::Uebernehmen() {
  if (stand_ != Stand::OhneSperre) return stand_ == Stand::Erhalten;
  if (fremd_ && !ersetzen(offen_)) {
    if (!schreibbar_) return false;
    // another user's that this one may write but not replace: taken as it is
    fehlerNr_ = 0;
    stand_ = Stand::OhneSperre;
  } else if (fremd_) {
    ::close(fd_);
    fd_ = ::open(name_.constData(), O_RDWR | O_CREAT | O_EXCL | kOeffnen, 0666);
    if (fd_ < 0) {
      // without the system's lock two starts can meet here: the one that made it first has it
      fehlerNr_ = errno;
      stand_ = errno == EEXIST ? Stand::Gehalten : Stand::Fehler;
      // what the new lock says and whose file it is, for the refusal
      neueLesen();
      return false;
    }
  }
  lesbarMachen(fd_);
  if (!schreiben()) {
    fehlerNr_ = errno ? errno : EIO;
    return false;
  }
  stand_ = Stand::Erhalten;
  return true;
}

void Sperrdatei::neueLesen() {
  gelesen_.clear();
  besitzerBekannt_ = false;
  struct stat amOrt {};
  if (::lstat(name_.constData(), &amOrt) != 0 || !S_ISREG(amOrt.st_mode)) return;
  offen_ = amOrt;
  besitzerBekannt_ = true;
  const int fd = ::open(name_.constData(), O_RDONLY | kOeffnen);
  if (fd < 0) return;
  struct stat offen {};
  if (::fstat(fd, &offen) == 0 && gleicheDatei(offen, amOrt)) gelesen_ = lesen(fd);
  ::close(fd);
}

Prozess ProgrammLaeuft(qint64 pid, const QString& programm) {
  if (pid <= 0 || pid > INT_MAX) return Prozess::Keiner;
  const bool fremder = ::kill(static_cast<pid_t>(pid), 0) != 0;
  if (fremder && errno != EPERM) return Prozess::Keiner;
  QByteArray ziel(PATH_MAX, '\0');
  const ssize_t n = ::readlink(QStringLiteral("/proc/%1/exe").arg(pid).toLatin1().constData(),
                               ziel.data(), static_cast<size_t>(ziel.size()) - 1);
  if (n < 0) {
    // another user's, whose program nobody can look into (or see, where /proc hides it); a
    // process without a program file (a kernel thread, one that has ended) is none
    return fremder || errno == EACCES || errno == EPERM ? Prozess::Verborgen : Prozess::Keiner;
  }
  QString datei = QFile::decodeName(ziel.left(n));
  // a program file replaced by an update while it runs
  if (datei.endsWith(QLatin1String(" (deleted)"))) datei.chop(10);
  return QFileInfo(datei).fileName() == programm ? Prozess::Programm : Prozess::Keiner;
}

std::optional<bool> ProzessDiesesBenutzers(qint64 pid) {
  if (pid <= 0 || pid > INT_MAX) return std::nullopt;
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& zeile : status.readAll().split('\n')) {
      if (!zeile.startsWith("Uid:")) continue;
      // real, effective, saved, file system: the effective one makes its files
      const QList<QByteArray> ids = zeile.mid(4).simplified().split(' ');
      bool zahl = false;
      const uint wirksam = ids.value(1).toUInt(&zahl);
      if (zahl) return wirksam == ::geteuid();
    }
  }
  // hidden from this user: a signal may go only to a process of the same user (root's go
  // everywhere, and root sees every process)
  if (::geteuid() == 0) return std::nullopt;
  if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
  if (errno == EPERM) return false;
  return std::nullopt;
}

bool NeueDateiZeigtDenBenutzer(const QString& ordner) {
  // a file without a name: nothing is left behind, whatever becomes of this start
  const int fd =
      ::open(QFile::encodeName(ordner).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat s {};
  const bool ja = ::fstat(fd, &s) == 0 && s.st_uid == ::geteuid();
  ::close(fd);
  return ja;
}

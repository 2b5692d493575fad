#include "platform/Sperrdatei.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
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
}  // namespace

Sperrdatei::Sperrdatei(const QString& pfad, const QByteArray& inhalt)
    : name_(QFile::encodeName(pfad)), inhalt_(inhalt) {
  // A holder removes its lock at its end; one that did so between this open and this lock
  // leaves a file without a name, and the name is opened anew.
  for (int versuch = 0; versuch < 20; ++versuch) {
    // a named pipe would hold whoever opens it, a device may do anything when opened
    struct stat amOrt {};
    if (::lstat(name_.constData(), &amOrt) == 0) {
      if (!S_ISREG(amOrt.st_mode)) {
        stand_ = Stand::KeineDatei;
        return;
      }
    } else if (errno != ENOENT) {
      fehlerNr_ = errno;
      return;
    }
    // no O_EXCL: whoever locks it first holds it, also a file just made by another start
    const int fd = ::open(name_.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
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
        // ENOLCK, EOPNOTSUPP and the like: the system cannot tell
        fd_ = fd;
        stand_ = Stand::OhneSperre;
      }
      return;
    }
    if (::lstat(name_.constData(), &amOrt) != 0 || !gleicheDatei(amOrt, offen)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    stand_ = Stand::Erhalten;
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
  if (!schreiben()) {
    fehlerNr_ = errno ? errno : EIO;
    return false;
  }
  stand_ = Stand::Erhalten;
  return true;
}

bool ProgrammLaeuft(qint64 pid, const QString& programm) {
  if (pid <= 0 || pid > INT_MAX) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  QString datei = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
  if (datei.isEmpty()) return true;
  // a program file replaced by an update while it runs
  if (datei.endsWith(QLatin1String(" (deleted)"))) datei.chop(10);
  return QFileInfo(datei).fileName() == programm;
}

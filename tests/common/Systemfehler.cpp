#include "Systemfehler.h"

#include "EchteEingabe.h"
#include "TestUmgebung.h"

#include <linux/capability.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace {
constexpr uint32_t kUmgehen = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool rechteLesen(__user_cap_data_struct (&d)[2]) {
  __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &h, d) == 0;
}
bool rechteSetzen(__user_cap_data_struct (&d)[2]) {
  __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &h, d) == 0;
}
}  // namespace

DateirechteWirksam::DateirechteWirksam() {
  __user_cap_data_struct d[2]{};
  if (::geteuid() != 0 || !rechteLesen(d)) return;
  alt_[0] = d[0].effective;
  alt_[1] = d[1].effective;
  d[0].effective &= ~kUmgehen;
  geaendert_ = rechteSetzen(d);
}

DateirechteWirksam::~DateirechteWirksam() {
  __user_cap_data_struct d[2]{};
  if (!geaendert_ || !rechteLesen(d)) return;
  d[0].effective = alt_[0];
  d[1].effective = alt_[1];
  rechteSetzen(d);
}

namespace {
// A mount namespace of the calling thread, made once: what is mounted from here on, also by a
// process it starts, shows nowhere else.
bool eigenerEinhaengeraum() {
  static bool eigenerNamensraum = false;
  if (!eigenerNamensraum) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    // mounts made from here on stay in this namespace
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    eigenerNamensraum = true;
  }
  return true;
}
// Whether `ordner` is a mount point in the calling thread's namespace.
bool eingehaengtIn(const QString& ordner) {
  QFile tabelle("/proc/thread-self/mountinfo");
  if (!tabelle.open(QIODevice::ReadOnly)) return false;
  const QByteArray ziel = QFile::encodeName(QDir(ordner).absolutePath());
  for (const QByteArray& zeile : tabelle.readAll().split('\n')) {
    // blanks and the like stand there as octal escapes (\040)
    const QByteArray roh = zeile.split(' ').value(4);
    QByteArray punkt;
    for (qsizetype i = 0; i < roh.size(); ++i) {
      if (roh[i] == '\\' && i + 3 < roh.size()) {
        bool zahl = false;
        const int z = roh.mid(i + 1, 3).toInt(&zahl, 8);
        if (zahl) {
          punkt += char(z);
          i += 3;
          continue;
        }
      }
      punkt += roh[i];
    }
    if (punkt == ziel) return true;
  }
  return false;
}
}  // namespace

KleinerDatentraeger::KleinerDatentraeger(const QString& ordner, int kib) : ordner_(ordner) {
  if (!eigenerEinhaengeraum()) return;
  QDir().mkpath(ordner);
  const QByteArray optionen = "size=" + QByteArray::number(kib) + "k,mode=0755";
  eingehaengt_ = ::mount("tmpfs", QFile::encodeName(ordner).constData(), "tmpfs", 0, optionen.constData()) == 0;
}

KleinerDatentraeger::~KleinerDatentraeger() {
  if (eingehaengt_) ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
}

bool BindfsVorhanden() {
  return ::geteuid() == 0 && !QStandardPaths::findExecutable("bindfs").isEmpty() &&
         QFileInfo::exists("/dev/fuse");
}

FreigabeEinesBesitzers::FreigabeEinesBesitzers(const QString& unterlage, const QString& ordner,
                                               uid_t besitzer, mode_t modus)
    : ordner_(ordner) {
  if (!BindfsVorhanden() || !eigenerEinhaengeraum()) return;
  QDir().mkpath(ordner);
  QStringList argumente{"-f", "-o", "allow_other", "--force-user=" + QString::number(besitzer),
                        "--force-group=" + QString::number(besitzer)};
  if (modus) argumente << "--perms=" + QString::number(modus, 8);
  // in the foreground: the file system lives as long as this process
  bindfs_.start(QStandardPaths::findExecutable("bindfs"),
                argumente + QStringList{unterlage, ordner});
  if (!bindfs_.waitForStarted(MitZeitfaktor(10000))) return;
  QElapsedTimer uhr;
  uhr.start();
  while (!eingehaengtIn(ordner) && bindfs_.state() == QProcess::Running &&
         uhr.elapsed() < MitZeitfaktor(20000))
    bindfs_.waitForFinished(20);
  eingehaengt_ = eingehaengtIn(ordner);
}

FreigabeEinesBesitzers::~FreigabeEinesBesitzers() {
  ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
  if (bindfs_.state() == QProcess::NotRunning) return;
  bindfs_.terminate();
  if (!bindfs_.waitForFinished(MitZeitfaktor(10000))) {
    bindfs_.kill();
    bindfs_.waitForFinished(MitZeitfaktor(10000));
  }
}

QString DatentraegerFuellen(const QString& ordner) {
  const QString datei = QDir(ordner).filePath("fuellung.bin");
  QFile f(datei);
  if (!f.open(QIODevice::WriteOnly)) return datei;
  const QByteArray block(4096, 'x');
  while (f.write(block) == block.size() && f.flush()) {
  }
  // the last partial block
  for (qint64 n = 2048; n > 0; n /= 2)
    while (f.write(block.left(n)) == n && f.flush()) {
    }
  return datei;
}

namespace {
// True once a reader of this process meets the other program's lock.
bool gesperrt(const QString& datei) {
  const QString name = QStringLiteral("fremde_sperre_probe");
  bool busy = false;
  {
    auto db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(datei);
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_READONLY");
    if (db.open()) {
      QSqlQuery q(db);
      busy = !q.exec("SELECT COUNT(*) FROM sqlite_master") && (q.lastError().nativeErrorCode().toInt() & 0xff) == 5;
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return busy;
}
}  // namespace

FremdeSperre::FremdeSperre(const QString& datei) {
  const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
  if (!sqlite3.isEmpty()) {
    prozess_ = std::make_unique<QProcess>();
    prozess_->start(sqlite3, {datei});
    if (!prozess_->waitForStarted(MitZeitfaktor(5000))) return;
    // it waits while the probe below reads
    prozess_->write(".timeout " + QByteArray::number(MitZeitfaktor(5000)) +
                    "\nPRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\nSELECT COUNT(*) FROM "
                    "sqlite_master;\n");
    // the shell's output sits in its buffer: ask the file instead
    QElapsedTimer uhr;
    uhr.start();
    while (!(haelt_ = gesperrt(datei)) && uhr.elapsed() < MitZeitfaktor(5000) &&
           prozess_->state() == QProcess::Running)
      prozess_->waitForReadyRead(20);
    return;
  }
  static int zaehler = 0;
  verbindung_ = QString("fremde_sperre_%1").arg(++zaehler);
  auto db = QSqlDatabase::addDatabase("QSQLITE", verbindung_);
  db.setDatabaseName(datei);
  haelt_ = db.open() && QSqlQuery(db).exec("PRAGMA locking_mode=EXCLUSIVE") &&
           QSqlQuery(db).exec("BEGIN EXCLUSIVE") && QSqlQuery(db).exec("SELECT COUNT(*) FROM sqlite_master");
}

FremdeSperre::~FremdeSperre() {
  if (prozess_) {
    prozess_->write("ROLLBACK;\n.quit\n");
    prozess_->closeWriteChannel();
    if (!prozess_->waitForFinished(MitZeitfaktor(5000))) prozess_->kill();
    prozess_->waitForFinished(MitZeitfaktor(1000));
  }
  if (!verbindung_.isEmpty()) {
    {
      auto db = QSqlDatabase::database(verbindung_, false);
      QSqlQuery(db).exec("ROLLBACK");
      db.close();
    }
    QSqlDatabase::removeDatabase(verbindung_);
  }
}

GesperrteVerbindung::GesperrteVerbindung(const QString& verbindung) : verbindung_(verbindung) {
  auto db = QSqlDatabase::database(verbindung_, false);
  optionen_ = db.connectOptions();
  db.close();
  sperre_ = std::make_unique<FremdeSperre>(db.databaseName());
  db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
  db.open();
}

GesperrteVerbindung::~GesperrteVerbindung() {
  auto db = QSqlDatabase::database(verbindung_, false);
  db.close();
  sperre_.reset();
  db.setConnectOptions(optionen_);
  db.open();
}

bool SeiteBeschaedigen(const QString& datei, const QString& tabelle) {
  qint64 seite = 0, groesse = 0;
  {
    auto db = QSqlDatabase::addDatabase("QSQLITE", "seite_beschaedigen");
    db.setDatabaseName(datei);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec("PRAGMA page_size") && q.next()) groesse = q.value(0).toLongLong();
      q.prepare("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?");
      q.addBindValue(tabelle);
      if (q.exec() && q.next()) seite = q.value(0).toLongLong();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("seite_beschaedigen");
  QFile f(datei);
  // page 1 holds the header and the list of tables: it must stay
  if (seite < 2 || groesse <= 0 || !f.open(QIODevice::ReadWrite) || f.size() < seite * groesse)
    return false;
  return f.seek((seite - 1) * groesse) && f.write(QByteArray(groesse, 'x')) == groesse;
}

bool StraceVorhanden() {
  // installed, and allowed to trace here (a container may forbid ptrace)
  const QString strace = QStandardPaths::findExecutable("strace");
  if (strace.isEmpty()) return false;
  QProcess p;
  p.start(strace, {"-f", "-qq", "-o", "/dev/null", "--", "/bin/true"});
  return p.waitForFinished(MitZeitfaktor(10000)) && p.exitStatus() == QProcess::NormalExit &&
         p.exitCode() == 0;
}

namespace {
// Left to itself strace stops the program at every system call, a few thousand in a start,
// and each stop waits until the tracer is scheduled: on a busy machine that, not the program,
// is what a run takes. The kernel's filter (--seccomp-bpf) stops it only at the calls strace
// traces: the calls it tampers with, unless the caller names its set or keeps a record.
// strace counts a call's number (`when=`) and matches its paths ("-P") among those calls as
// before. A signal strace injects at such a stop is lost, though, and a SIGKILL sent to the
// program there waits until strace lets it go. So a kill becomes a call that is not made (an
// injected error) and a hold on its way back; once the call shows in strace's record the test
// kills the program, then strace, which lets it go: it ends before it sees the error, as it
// ends at a kill strace injects, before the call.
struct StraceLauf {
  QStringList optionen;    // strace's, up to the program
  QSet<QString> halteBei;  // the calls at which the test kills the program...
  int nummer = 0;          // ...the `nummer`-th of one of them in a thread; 0: no kill to make
};

bool istKill(const QString& teil) {
  return teil == "signal=KILL" || teil == "signal=SIGKILL" || teil == "signal=9";
}

// The value "inject=CALLS:signal=KILL[:when=N…]" as a hold at the N-th of CALLS; false for any
// other kind of kill, which is left to strace.
bool alsHalt(const QString& wert, int frist, QString& halt, StraceLauf& l) {
  const QStringList teile = wert.mid(7).split(':');
  QStringList neu{teile.first()};
  l.nummer = 1;
  for (const QString& teil : teile.mid(1)) {
    if (istKill(teil)) {
      neu << "error=EIO" << QString("delay_exit=%1s").arg(MitZeitfaktor(frist) / 1000 + 60);
    } else if (teil.startsWith("when=")) {
      neu << teil;
      l.nummer = QRegularExpression("^when=(\\d+)").match(teil).captured(1).toInt();
    } else {
      return false;
    }
  }
  static const QRegularExpression name("^[?]?([a-z0-9_]+)$");
  for (const QString& aufruf : teile.first().split(',')) {
    const auto m = name.match(aufruf);
    if (!m.hasMatch()) return false;
    l.halteBei.insert(m.captured(1));
  }
  halt = "inject=" + neu.join(':');
  return l.nummer > 0;
}

StraceLauf straceLauf(const QStringList& strace, int frist) {
  QStringList eingriffe;
  bool eigeneMenge = false, aufzeichnung = false;
  QList<int> kills;  // where the values "inject=…:signal=KILL…" stand
  for (int i = 0; i + 1 < strace.size(); ++i) {
    const QString& wert = strace[i + 1];
    aufzeichnung = aufzeichnung || strace[i] == "-o";
    if (strace[i] != "-e") continue;
    eigeneMenge = eigeneMenge || wert.startsWith("trace=");
    if (!wert.startsWith("inject=")) continue;
    const QStringList teile = wert.mid(7).split(':');
    eingriffe << teile.first();
    if (std::any_of(teile.cbegin(), teile.cend(), istKill)) kills << i + 1;
  }
  StraceLauf l;
  QStringList eigene = strace;
  if (!kills.isEmpty() && (kills.size() > 1 || aufzeichnung ||
                           !alsHalt(strace[kills[0]], frist, eigene[kills[0]], l))) {
    // a kill strace must make itself, at a stop at every call
    return StraceLauf{QStringList{"-f", "-qq", "-o", "/dev/null"} + strace, {}, 0};
  }
  l.optionen = QStringList{"-f", "-qq"};
  const bool nurEingriffe = !eigeneMenge && !aufzeichnung && !eingriffe.isEmpty();
  if (nurEingriffe) l.optionen += QStringList{"-e", "trace=" + eingriffe.join(',')};
  if (nurEingriffe || eigeneMenge) l.optionen << "--seccomp-bpf";
  // the record shows a call as it enters, and a held one as its last, unfinished line
  l.optionen << "-o" << (l.nummer ? "/dev/stderr" : "/dev/null");
  if (l.nummer) l.optionen += QStringList{"-e", "signal=none"};
  l.optionen += eigene;
  return l;
}

// Counts the calls of strace's record as they come and names the thread held at its
// `nummer`-th call.
class Haltepunkt {
 public:
  explicit Haltepunkt(const StraceLauf& l) : l_(l) {}
  // 0 while the program is not held yet
  pid_t lesen(const QByteArray& neu) {
    rest_ += neu;
    pid_t halt = 0;
    for (int ende; !halt && (ende = rest_.indexOf('\n')) >= 0;) {
      const QByteArray zeile = rest_.left(ende);
      rest_.remove(0, ende + 1);
      if (!std::exchange(angefangen_, false)) zaehlen(zeile, halt);
    }
    if (!halt && !angefangen_) angefangen_ = zaehlen(rest_, halt);
    return halt;
  }

 private:
  // True for a line of one of the calls ("<thread> <call>(…"); `halt`: its thread, at the
  // call to hold.
  bool zaehlen(const QByteArray& zeile, pid_t& halt) {
    static const QRegularExpression aufruf("^(\\d+) +([a-z0-9_]+)\\(");
    const auto m = aufruf.match(QString::fromLatin1(zeile));
    if (!m.hasMatch() || !l_.halteBei.contains(m.captured(2))) return false;
    if (++anzahl_[m.captured(1) + ' ' + m.captured(2)] == l_.nummer) halt = m.captured(1).toInt();
    return true;
  }
  const StraceLauf& l_;
  QByteArray rest_;
  bool angefangen_ = false;  // the unfinished last line is counted already
  QHash<QString, int> anzahl_;
};

// Kills the program held at its call, and strace, and waits until the program has ended: its
// files are closed and its locks gone, as a kill leaves them.
void gehaltenenToeten(pid_t thread, QProcess& strace, int frist) {
  QFile status(QString("/proc/%1/status").arg(thread));
  pid_t prozess = thread;
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& zeile : status.readAll().split('\n'))
      if (zeile.startsWith("Tgid:")) prozess = zeile.mid(5).trimmed().toInt();
  // opened while it is held, so that no other process can have its number yet
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, prozess, 0));
  ::kill(prozess, SIGKILL);
  strace.kill();
  if (pidfd < 0) return;
  pollfd ende{pidfd, POLLIN, 0};
  ::poll(&ende, 1, MitZeitfaktor(frist));
  ::close(pidfd);
}

QList<QByteArray> kinder(qint64 prozess) {
  QFile f(QString("/proc/%1/task/%1/children").arg(prozess));
  return f.open(QIODevice::ReadOnly) ? f.readAll().simplified().split(' ') : QList<QByteArray>();
}
}  // namespace

GestoerterLauf GestoertAusfuehren(const QString& programm, const QStringList& strace,
                                  const QStringList& argumente, int frist) {
  GestoerterLauf l;
  QProcess p;
  StraceLauf s;
  // the program's output stays apart from strace's
  if (strace.isEmpty()) {
    p.start(programm, argumente);
  } else {
    s = straceLauf(strace, frist);
    p.start(QStandardPaths::findExecutable("strace"),
            s.optionen + QStringList{"--", programm} + argumente);
  }
  if (!p.waitForStarted(MitZeitfaktor(10000))) return l;
  QElapsedTimer uhr;
  uhr.start();
  const auto rest = [&] { return int(std::max<qint64>(0, MitZeitfaktor(frist) - uhr.elapsed())); };
  bool gehalten = false;
  if (s.nummer) {
    Haltepunkt halt(s);
    p.setReadChannel(QProcess::StandardError);
    while (!gehalten && p.state() != QProcess::NotRunning && rest() > 0) {
      p.waitForReadyRead(rest());
      if (const pid_t t = halt.lesen(p.readAllStandardError())) {
        gehaltenenToeten(t, p, frist);
        gehalten = true;
      }
    }
  }
  // (waitForFinished fails for a process that has ended already)
  if (p.state() != QProcess::NotRunning && !p.waitForFinished(rest())) {
    l.abgelaufen = true;
    // the program first: strace, once gone, would let it run on
    for (const QByteArray& kind : kinder(p.processId())) ::kill(kind.toInt(), SIGKILL);
    p.kill();
    p.waitForFinished(MitZeitfaktor(5000));
    l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    return l;
  }
  l.gestartet = true;
  l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
  // strace ends itself with the signal that ended the program
  l.getoetet = gehalten || p.exitStatus() == QProcess::CrashExit;
  l.code = l.getoetet ? -1 : p.exitCode();
  return l;
}

QStringList MeldungenDesLaufs(const GestoerterLauf& lauf) {
  QStringList l;
  for (const QString& zeile : lauf.ausgabe.split('\n'))
    if (zeile.startsWith("Meldung: ")) l << zeile.mid(9).replace("\\n", "\n");
  return l;
}

namespace {
bool verfolgt(const QString& status = "/proc/self/status") {
  QFile f(status);
  if (!f.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& zeile : f.readAll().split('\n'))
    if (zeile.startsWith("TracerPid:")) return zeile.mid(10).trimmed() != "0";
  return false;
}

// Every thread of the process has its tracer (those it makes later get it from the start).
bool alleVerfolgt(qint64 pid) {
  const QStringList threads =
      QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  return !threads.isEmpty() && std::all_of(threads.cbegin(), threads.cend(), [&](const QString& t) {
    return verfolgt(QString("/proc/%1/task/%2/status").arg(pid).arg(t));
  });
}

// The thread waits in a rename of `datei`: the call's number, and the name at the address of
// its source (the first argument of rename, the second of renameat and renameat2).
bool imUmbenennen(qint64 pid, const QString& thread, const QByteArray& datei) {
  QFile aufruf(QString("/proc/%1/task/%2/syscall").arg(pid).arg(thread));
  if (!aufruf.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> teile = aufruf.readAll().trimmed().split(' ');
  const long nummer = teile.value(0).toLong();
  const int quelle = nummer == SYS_rename                                ? 1
                     : nummer == SYS_renameat || nummer == SYS_renameat2 ? 2
                                                                         : 0;
  bool zahl = false;
  const qint64 adresse = quelle ? teile.value(quelle).toLongLong(&zahl, 16) : 0;
  QFile speicher(QString("/proc/%1/mem").arg(pid));
  if (!zahl || !speicher.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
      !speicher.seek(adresse))
    return false;
  const QByteArray name = speicher.read(datei.size() + 1);
  return name.left(name.indexOf('\0')) == datei;
}

QStringList umbenennenHalten(qint64 pid, const QString& pfad, const QString& dauer) {
  return {"-f", "-qq",
          "-o", "/dev/null",
          "-p", QString::number(pid),
          "-e", "trace=rename,renameat,renameat2",
          "-P", pfad,
          "-e", "inject=rename,renameat,renameat2:delay_enter=" + dauer};
}
}  // namespace

UmbenennenAufgehalten::UmbenennenAufgehalten(const QString& pfad, int ms) {
  const QString strace = QStandardPaths::findExecutable("strace");
  if (strace.isEmpty()) return;
  p_.start(strace, umbenennenHalten(::getpid(), pfad, QString::number(ms * 1000)));
  angehaengt_ = p_.waitForStarted(MitZeitfaktor(5000)) &&
                EchteEingabe::WartenBis([] { return verfolgt(); }, 5000);
}

UmbenennenAufgehalten::~UmbenennenAufgehalten() {
  p_.terminate();  // strace lets go of the process and ends
  p_.waitForFinished(MitZeitfaktor(5000));
}

UmbenennenFestgehalten::UmbenennenFestgehalten(qint64 pid, const QString& pfad)
    : pid_(pid), pfad_(pfad) {
  const QString strace = QStandardPaths::findExecutable("strace");
  if (strace.isEmpty() || pid <= 0) return;
  // a day: longer than any test runs, the test lets go long before
  p_.start(strace, umbenennenHalten(pid, pfad, "86400s"));
  angehaengt_ =
      p_.waitForStarted(MitZeitfaktor(5000)) &&
      EchteEingabe::WartenBis(
          [&] { return alleVerfolgt(pid) || p_.state() == QProcess::NotRunning; }, 5000) &&
      p_.state() == QProcess::Running;
}

UmbenennenFestgehalten::~UmbenennenFestgehalten() { Loslassen(); }

bool UmbenennenFestgehalten::Gehalten() const {
  if (p_.state() != QProcess::Running || !QFileInfo::exists(pfad_)) return false;
  const QByteArray datei = QFile::encodeName(pfad_);
  const QStringList threads =
      QDir(QString("/proc/%1/task").arg(pid_)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  return std::any_of(threads.cbegin(), threads.cend(),
                     [&](const QString& t) { return imUmbenennen(pid_, t, datei); });
}

bool UmbenennenFestgehalten::Abwarten(int ms) const {
  return EchteEingabe::WartenBis(
             [&] { return Gehalten() || !QFileInfo::exists(QString("/proc/%1").arg(pid_)); }, ms) &&
         Gehalten();
}

void UmbenennenFestgehalten::Loslassen() {
  if (p_.state() == QProcess::NotRunning) return;
  p_.terminate();  // strace lets go of the process, which makes the call, and ends
  if (p_.waitForFinished(MitZeitfaktor(5000))) return;
  // gone without a word, strace leaves the process to run on as well
  p_.kill();
  p_.waitForFinished(MitZeitfaktor(5000));
}

#include "Systemfehler.h"

#include "EchteEingabe.h"
#include "TestUmgebung.h"

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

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

KleinerDatentraeger::KleinerDatentraeger(const QString& ordner, int kib) : ordner_(ordner) {
  static bool eigenerNamensraum = false;
  if (!eigenerNamensraum) {
    if (::unshare(CLONE_NEWNS) != 0) return;
    // mounts made from here on stay in this namespace
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
    eigenerNamensraum = true;
  }
  QDir().mkpath(ordner);
  const QByteArray optionen = "size=" + QByteArray::number(kib) + "k,mode=0755";
  eingehaengt_ = ::mount("tmpfs", QFile::encodeName(ordner).constData(), "tmpfs", 0, optionen.constData()) == 0;
}

KleinerDatentraeger::~KleinerDatentraeger() {
  if (eingehaengt_) ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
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

GestoerterLauf GestoertAusfuehren(const QString& programm, const QStringList& strace,
                                  const QStringList& argumente, int frist) {
  GestoerterLauf l;
  QProcess p;
  // strace's own report goes nowhere (unless `strace` names a file with "-o"); the program's
  // output stays apart from it
  if (strace.isEmpty())
    p.start(programm, argumente);
  else
    p.start(QStandardPaths::findExecutable("strace"), QStringList{"-f", "-qq", "-o", "/dev/null"} +
                                                          strace + QStringList{"--", programm} +
                                                          argumente);
  if (!p.waitForStarted(MitZeitfaktor(10000))) return l;
  if (!p.waitForFinished(MitZeitfaktor(frist))) {
    l.abgelaufen = true;
    p.kill();
    p.waitForFinished(MitZeitfaktor(5000));
    l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
    return l;
  }
  l.gestartet = true;
  l.ausgabe = QString::fromUtf8(p.readAllStandardOutput());
  // strace ends itself with the signal that ended the program
  l.getoetet = p.exitStatus() == QProcess::CrashExit;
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
bool verfolgt() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& zeile : f.readAll().split('\n'))
    if (zeile.startsWith("TracerPid:")) return zeile.mid(10).trimmed() != "0";
  return false;
}
}  // namespace

UmbenennenAufgehalten::UmbenennenAufgehalten(const QString& pfad, int ms) {
  const QString strace = QStandardPaths::findExecutable("strace");
  if (strace.isEmpty()) return;
  p_.start(strace, {"-f", "-qq", "-o", "/dev/null", "-p", QString::number(::getpid()), "-e",
                    "trace=rename,renameat,renameat2", "-P", pfad, "-e",
                    QString("inject=rename,renameat,renameat2:delay_enter=%1").arg(ms * 1000)});
  angehaengt_ = p_.waitForStarted(MitZeitfaktor(5000)) && EchteEingabe::WartenBis(verfolgt, 5000);
}

UmbenennenAufgehalten::~UmbenennenAufgehalten() {
  p_.terminate();  // strace lets go of the process and ends
  p_.waitForFinished(MitZeitfaktor(5000));
}

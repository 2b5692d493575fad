/*
 * Gives each test a folder tree of its own and a known clock, locale and settings, then takes them
 * down again. SetUp points the environment into the new folder before it resets the shared state;
 * DatenbankenAnlegen builds on that folder when a test wants databases. The free functions check
 * files and databases, watch for opened files, and split the cases among runs.
 */
#include "TestUmgebung.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/Schluessel.h"
#include "data/SystemEinstellungen.h"
#include "platform/Dialoge.h"
#include "platform/Gebietsschema.h"
#include "platform/Registry.h"
#include "platform/Uhr.h"

namespace {
void ordnerEinrichten(const QString& basis, std::unique_ptr<QTemporaryDir>& tmp) {
  // The blanks in the name put blanks into every path a test uses.
  tmp = std::make_unique<QTemporaryDir>(basis + "/kep test XXXXXX");
  ASSERT_TRUE(tmp->isValid());
  QDir(tmp->path()).mkpath("Programm");
  QDir(tmp->path()).mkpath("Konfiguration");
  qputenv("KEP_HOME", QFile::encodeName(tmp->filePath("Programm")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp->filePath("Konfiguration")));
  RegistryOrdnerSetzen(tmp->filePath("Konfiguration/Kep-Beetrat"));
}
// Whether a user other than the owner passes every folder down to `ordner`.
bool fuerAlleDurchgaengig(const QString& ordner) {
  // The folder itself counts as well as each parent up to the root; one that is missing fails at
  // stat and yields false.
  for (QDir d(QFileInfo(ordner).absoluteFilePath());; d.cdUp()) {
    struct stat s {};
    if (::stat(QFile::encodeName(d.path()).constData(), &s) != 0 || !(s.st_mode & S_IXOTH))
      return false;
    if (d.isRoot()) return true;
  }
}
}  // namespace

void TestUmgebung::SetUp() {
  ordnerEinrichten(QDir::tempPath(), tmp_);
  GebietsschemaSetzen(QLocale(QLocale::German, QLocale::Germany));
  UhrFestsetzen(jetzt_);
  ZeilenIdGedaechtnisLoeschen();
  EinstellungenZuruecksetzen();
  DialogeZuruecksetzen();
  SystemEinstellungenLesen();
}

void TestUmgebung::FuerAlleErreichbar() {
  // A new tree replaces the one from SetUp, which is deleted with its contents: call this before
  // creating files or databases. QTemporaryDir makes its folder 0700, hence the chmod.
  if (!fuerAlleDurchgaengig(QDir::tempPath())) ordnerEinrichten("/tmp", tmp_);
  ASSERT_EQ(::chmod(QFile::encodeName(tmp_->path()).constData(), 0755), 0);
}

void TestUmgebung::TearDown() {
  DatenbankenSchliessen();
  UhrFestsetzen(QDateTime());
  DialogeZuruecksetzen();
  EinstellungenZuruecksetzen();
  tmp_.reset();
}

void TestUmgebung::DatenbankenAnlegen() {
  ASSERT_TRUE(ProgrammOrdnerAnlegen());
  DatenbankPfadeSetzen();
  ProgrammDBOeffnen();
  DatenDBOeffnen();
  ASSERT_TRUE(cnKep().isOpen());
  ASSERT_TRUE(cnDaten().isOpen());
}

QString TestUmgebung::pfad(const QString& relativ) const { return ProgrammPfad(relativ); }

QString Integritaet(const QString& datei) {
  QString ergebnis;
  {
    // The inner block ends `db` and `q` before removeDatabase, which needs the connection to be
    // out of use.
    auto db = QSqlDatabase::addDatabase("QSQLITE", "integritaet");
    db.setDatabaseName(datei);
    QSqlQuery q(db);
    if (db.open() && q.exec("PRAGMA integrity_check") && q.next()) ergebnis = q.value(0).toString();
    db.close();
  }
  QSqlDatabase::removeDatabase("integritaet");
  return ergebnis;
}

QByteArray Dateiinhalt(const QString& datei) {
  QFile f(datei);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void DateiAnlegen(const QString& datei, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(datei).path());
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << datei.toStdString();
  f.write(bytes);
}

// QMap iterates in key order, so equal contents give equal lists. An empty file "a" becomes "a 0
// da39a3ee5e".
QStringList DateienLesbar(const QMap<QString, QByteArray>& dateien) {
  QStringList l;
  for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
    l << it.key() + " " + QString::number(it.value().size()) + " " +
             QCryptographicHash::hash(it.value(), QCryptographicHash::Sha1).toHex().left(10);
  return l;
}

Oeffnungswache::Oeffnungswache(const QString& ordner)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(ordner).constData(), IN_OPEN) < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

Oeffnungswache::~Oeffnungswache() {
  if (fd_ >= 0) ::close(fd_);
}

// Returns the opens since the last call: the non-blocking read fails once the queue is empty,
// which ends the loop.
QStringList Oeffnungswache::geoeffnet() {
  QStringList namen;
  alignas(inotify_event) char puffer[4096];
  for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, puffer, sizeof puffer)) > 0;)
    for (char* p = puffer; p < puffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->len && !(e->mask & IN_ISDIR)) namen << QFile::decodeName(e->name);
      // `len` includes the NUL padding after the name: "a.db" is padded to 16 bytes, so the next
      // event starts 32 bytes on.
      p += sizeof(inotify_event) + e->len;
    }
  return namen;
}

bool ImTeilstueck(int n) {
  // Read once per process. "2/3" becomes (1, 3) and picks n = 1, 4, 7; unset or out of range, as
  // "4/3", becomes (0, 1), which picks every n.
  static const auto teil = [] {
    const QStringList t = qEnvironmentVariable("KEP_TEILSTUECK").split('/');
    const int i = t.value(0).toInt(), anzahl = t.value(1).toInt();
    return anzahl >= 1 && i >= 1 && i <= anzahl ? std::pair(i - 1, anzahl) : std::pair(0, 1);
  }();
  return n % teil.second == teil.first;
}

int MitZeitfaktor(int ms) { return ms * KEP_ZEITFAKTOR; }

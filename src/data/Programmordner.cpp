#include "data/Programmordner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Dateien.h"

Q_LOGGING_CATEGORY(lcSperre, "kep.start", QtWarningMsg)

namespace {
bool& erster() {
  static bool e = false;
  return e;
}
}  // namespace

QString ProgrammOrdner() {
  const QString home = qEnvironmentVariable("KEP_HOME");
  if (!home.isEmpty()) return QDir(home).absolutePath();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath("Kep-Beetrat");
}

QString ProgrammPfad(const QString& relativ) { return QDir(ProgrammOrdner()).filePath(relativ); }

bool ErsterStart() { return erster(); }

QString DokumentPfad(const QDateTime& zeit) {
  return ProgrammPfad(QStringLiteral("Daten/tmpDokument_") +
                      zeit.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".pdf"));
}

namespace {
// A document of the program's, or what a killed print left of one (kKopieAnhang).
void dokumenteEntfernen(bool fertige) {
  static const QRegularExpression eigenerName(QStringLiteral("^tmpDokument_[0-9]{14}\\.pdf$"));
  const QDir daten(ProgrammPfad("Daten"));
  for (const QString& n : daten.entryList({"tmpDokument_*"}, QDir::Files | QDir::Hidden)) {
    const bool halb = n.endsWith(kKopieAnhang);
    const QString dokument = halb ? n.chopped(kKopieAnhang.size()) : n;
    if ((halb || fertige) && eigenerName.match(dokument).hasMatch())
      QFile::remove(daten.filePath(n));
  }
}

// Older versions copied through Qt's own temporary names; a killed start left them.
void qtKopienEntfernen(const QString& ordner) {
  static const QRegularExpression qtName(QStringLiteral("^qt_temp\\.[A-Za-z0-9]{6}$"));
  const QDir d(ordner);
  for (const QString& n : d.entryList({"qt_temp.*"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks))
    if (qtName.match(n).hasMatch()) QFile::remove(d.filePath(n));
}
}  // namespace

void DokumenteEntfernen() { dokumenteEntfernen(true); }

void ErsterStartAbschliessen() {
  const QString offen = ProgrammPfad(kErsterStartOffen);
  if (!IstDatei(offen)) return;
  // the user database's name is on the disk before the mark that excuses its absence goes
  OrdnerSichern(ProgrammPfad("Daten"));
  QString grund;
  if (!DateiEntfernen(offen, &grund))
    qWarning("%s: %s", qPrintable(offen), qPrintable(grund));
  OrdnerSichern(ProgrammOrdner());
}

namespace {
// The mark goes before the data folder, so that no kill leaves a data folder without it that a
// later start would take for one a user worked in. Made only where nothing lies at its name:
// a link there is followed nowhere.
void ersterStartVermerken(const QDir& basis) {
  const QString offen = basis.filePath(kErsterStartOffen);
  const int fd =
      ::open(QFile::encodeName(offen).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
  OrdnerSichern(basis.path());
}
}  // namespace

bool ProgrammOrdnerAnlegen(QString* fehler) {
  QDir basis(ProgrammOrdner());
  basis.mkpath(".");
  if (!basis.exists("Daten")) ersterStartVermerken(basis);
  erster() = !basis.exists("Daten") || IstDatei(basis.filePath(kErsterStartOffen));
  for (const char* sub : {"Daten", "Sicherungsdateien", "Lexikon/Bilder/Vorschau",
                          "Lexikon/Bilder/Vollbild", "Hilfe", "Bilder"}) {
    if (!basis.mkpath(sub)) {
      if (fehler) *fehler = "Der Ordner " + basis.filePath(sub) + " kann nicht angelegt werden.";
      return false;
    }
  }
  // a print cut off by a kill; its finished documents go at shutdown, as every run's do
  dokumenteEntfernen(false);
  // shipped files (help, pictures, licence) mirror the folder tree under :/programmordner
  QSet<QString> ordner;
  QDirIterator it(":/programmordner", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString quelle = it.next();
    const QString relativ = quelle.mid(QString(":/programmordner/").size());
    const QString ziel = basis.filePath(relativ);
    ordner.insert(QFileInfo(ziel).path());
    QFile::remove(ziel + kKopieAnhang);  // a copy a killed start left unfinished
    if (QFile::exists(ziel)) continue;
    basis.mkpath(QFileInfo(relativ).path());
    QFile q(quelle);
    if (q.open(QIODevice::ReadOnly) && DateiSchreiben(ziel, q.readAll()))
      QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
  }
  for (const QString& o : ordner) qtKopienEntfernen(o);
  return true;
}

struct ProgrammSperre::Impl {
  QLockFile sperre{ProgrammPfad("kep.lock")};
  bool ok = false;
  QString fehler;
};

ProgrammSperre::ProgrammSperre() : d_(std::make_unique<Impl>()) {
  const QString ordner = ProgrammOrdner();
  if (!QDir().mkpath(ordner)) {
    d_->fehler = "Der Ordner " + ordner + " kann nicht angelegt werden.";
    return;
  }
  // the lock would be read to learn whose it is: a named pipe there would hold the start
  const QString sperre = ProgrammPfad("kep.lock");
  if (!NichtsOderDatei(sperre)) {
    d_->fehler = "An der Stelle der Sperrdatei " + QDir::toNativeSeparators(sperre) +
                 " liegt keine Datei. Bitte verschieben Sie, was dort liegt, an einen anderen "
                 "Ort: Solange es dort liegt, kann das Programm nicht starten.";
    return;
  }
  d_->sperre.setStaleLockTime(0);
  d_->ok = d_->sperre.tryLock(100);
  // a start killed while it made the lock: no running program holds it
  if (!d_->ok && d_->sperre.error() == QLockFile::LockFailedError && QFileInfo(sperre).size() == 0) {
    qCInfo(lcSperre, "Sperrdatei ohne Inhalt");
    if (LeereSperreEntfernen(sperre)) d_->ok = d_->sperre.tryLock(100);
  }
  // a folder that takes no lock file is no sign of a second program
  if (!d_->ok && d_->sperre.error() != QLockFile::LockFailedError) {
    QString grund = OrdnerSchreibfehler(ordner);
    if (grund.isEmpty()) grund = QStringLiteral("die Sperrdatei kann nicht angelegt werden");
    d_->fehler = "Im Ordner " + ordner + " kann das Programm nicht schreiben: " + grund + ".";
  }
}
ProgrammSperre::~ProgrammSperre() = default;
bool ProgrammSperre::erhalten() const { return d_->ok; }
QString ProgrammSperre::fehler() const { return d_->fehler; }

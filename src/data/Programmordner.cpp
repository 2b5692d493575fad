#include "data/Programmordner.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Dateien.h"
#include "platform/Sperrdatei.h"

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

namespace {
const QString kLaeuftBereits =
    QStringLiteral("Das Programm läuft bereits. Bitte verwenden Sie das geöffnete Fenster.");

QString programmName() { return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName(); }

// What the lock says of its holder, in the form of Qt's own lock files: an older version of the
// program, which reads it to learn whether its holder still runs, keeps out too.
QByteArray sperrInhalt() {
  return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + programmName().toUtf8() +
         '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
         QSysInfo::bootUniqueId() + '\n';
}

struct Halter {
  qint64 pid = 0;  // 0: the contents are no lock's
  QString rechner;
  QByteArray maschine, systemstart;  // empty in a lock that does not say
};
Halter halter(const QByteArray& inhalt) {
  const QList<QByteArray> zeilen = inhalt.split('\n');
  Halter h;
  bool zahl = false;
  h.pid = zeilen.value(0).toLongLong(&zahl);
  if (!zahl || h.pid <= 0) return {};
  h.rechner = QString::fromUtf8(zeilen.value(2)).trimmed();
  h.maschine = zeilen.value(3).trimmed();
  h.systemstart = zeilen.value(4).trimmed();
  return h;
}
// The machine id names a computer whatever it is called now (a renamed host, a session with
// another host name), but computers made from one image share it: only within one system
// start is the name no sign. A lock without a machine id is judged by the name.
bool andererRechner(const Halter& h) {
  const QByteArray hier = QSysInfo::machineUniqueId();
  if (!h.maschine.isEmpty() && !hier.isEmpty()) {
    if (h.maschine != hier) return true;
    if (!h.systemstart.isEmpty() && h.systemstart == QSysInfo::bootUniqueId()) return false;
  }
  return !h.rechner.isEmpty() && h.rechner != QSysInfo::machineHostName();
}
// A lock of this computer written before its last start: its number may be anybody's now.
// Only for a lock that andererRechner took for this computer's.
bool frueherSystemstart(const Halter& h) {
  const QByteArray jetzt = QSysInfo::bootUniqueId();
  return !h.systemstart.isEmpty() && !jetzt.isEmpty() && h.systemstart != jetzt;
}
// Whose program holds a lock of this computer: this user's, another user's, or one that cannot
// be told, so that no start is sent to a window that may be another user's.
enum class Konto { Dieses, Anderes, Unbekannt };
// The process of this computer that a lock names, where it may be the program.
Prozess genannterProzess(const Halter& h) {
  if (h.pid <= 0 || h.pid == QCoreApplication::applicationPid() || frueherSystemstart(h))
    return Prozess::Keiner;
  return ProgrammLaeuft(h.pid, programmName());
}
// Whose program it is: that of the process the lock names where it is the program, and on a
// folder without locks that of any process it names, which is all that shows a program there.
// Else the file's owner, where that is its holder's: not in a folder with the sticky bit, where
// a holder takes another user's lock as it is, nor on a share that shows every file as one
// user's. A held lock that names another user's process whose program nobody can look into
// is that user's, where its file tells nothing.
Konto kontoDesHalters(const Sperrdatei& sperre, const Halter& h, const QString& ordner,
                      bool ohneSperre) {
  const Prozess p = genannterProzess(h);
  const auto dieses =
      p != Prozess::Keiner ? ProzessDiesesBenutzers(h.pid) : std::optional<bool>{};
  // a process of this user's whose program is hidden may be any process (the number of a
  // program in a container of its own, say)
  if (dieses && (p == Prozess::Programm || ohneSperre))
    return *dieses ? Konto::Dieses : Konto::Anderes;
  struct stat o {};
  if (sperre.besitzerBekannt() && ::stat(QFile::encodeName(ordner).constData(), &o) == 0 &&
      !(o.st_mode & S_ISVTX) && NeueDateiZeigtDenBenutzer(ordner))
    return sperre.besitzer() == ::geteuid() ? Konto::Dieses : Konto::Anderes;
  if (dieses && !*dieses) return Konto::Anderes;
  return Konto::Unbekannt;
}

// The refusal of a start whose lock a process holds (or, on a folder without locks, another
// start made first).
QString gehalten(const Sperrdatei& sperre, const QString& ordner) {
  const Halter h = halter(sperre.gelesen());
  const QString angezeigt = QDir::toNativeSeparators(ordner);
  // a program on another computer (a folder shared over the network)
  if (h.pid && andererRechner(h))
    return "Das Programm läuft bereits auf dem Computer „" + h.rechner +
           "“ mit dem Programmordner " + angezeigt +
           ". Bitte beenden Sie es dort, bevor Sie es hier starten.";
  switch (kontoDesHalters(sperre, h, ordner, false)) {
    case Konto::Dieses:
      return kLaeuftBereits;
    case Konto::Anderes:
      return "Das Programm läuft bereits unter einem anderen Benutzerkonto auf diesem Computer "
             "mit dem Programmordner " +
             angezeigt + ". Es kann hier erst starten, wenn es dort beendet wurde.";
    case Konto::Unbekannt:
      break;
  }
  return "Das Programm läuft bereits mit dem Programmordner " + angezeigt +
         ", vielleicht unter einem anderen Benutzerkonto auf diesem Computer. Wenn hier kein "
         "Fenster des Programms geöffnet ist, kann es erst starten, wenn es dort beendet wurde.";
}
}  // namespace

struct ProgrammSperre::Impl {
  std::unique_ptr<Sperrdatei> sperre;
  bool ok = false;
  QString belegt, fehler;
};

ProgrammSperre::ProgrammSperre() : d_(std::make_unique<Impl>()) {
  const QString ordner = ProgrammOrdner();
  if (!QDir().mkpath(ordner)) {
    d_->fehler = "Der Ordner " + ordner + " kann nicht angelegt werden.";
    return;
  }
  const QString pfad = ProgrammPfad("kep.lock");
  const QString angezeigt = QDir::toNativeSeparators(pfad);
  auto sperre = std::make_unique<Sperrdatei>(pfad, sperrInhalt());
  switch (sperre->stand()) {
    case Sperrdatei::Stand::Erhalten:
      d_->ok = true;
      break;
    case Sperrdatei::Stand::Gehalten:
      d_->belegt = gehalten(*sperre, ordner);
      break;
    case Sperrdatei::Stand::OhneSperre: {
      // the folder's file system takes no lock: only what the lock says can tell
      const Halter h = halter(sperre->gelesen());
      qCInfo(lcSperre, "Sperrdatei ohne Sperre des Systems");
      if (h.pid && andererRechner(h))
        d_->belegt = "Die Sperrdatei " + angezeigt + " stammt vom Computer „" + h.rechner +
                     "“: Dort läuft das Programm vielleicht mit diesem Programmordner. Ob es noch "
                     "läuft, kann der Datenträger des Ordners nicht zeigen. Wenn das Programm auf "
                     "keinem Computer mehr läuft, löschen Sie die Datei " +
                     angezeigt + " und starten Sie das Programm erneut.";
      else if (genannterProzess(h) != Prozess::Keiner)
        // a process of another user cannot be told from the program: the user can
        d_->belegt =
            kontoDesHalters(*sperre, h, ordner, true) != Konto::Dieses
                ? "Das Programm läuft vielleicht bereits unter einem anderen Benutzerkonto auf "
                  "diesem Computer: Die Sperrdatei " +
                      angezeigt + " nennt den Prozess " + QString::number(h.pid) +
                      ", und der läuft noch. Ob er das Programm mit diesem Programmordner ist, "
                      "kann der Datenträger des Ordners nicht zeigen. Wenn das Programm unter "
                      "keinem Benutzerkonto mehr läuft, löschen Sie die Datei " +
                      angezeigt +
                      ", wenn nötig als ihr Besitzer oder als Administrator, und starten Sie das "
                      "Programm erneut."
                : "Das Programm läuft vielleicht bereits: Die Sperrdatei " + angezeigt +
                      " nennt den Prozess " + QString::number(h.pid) +
                      " auf diesem Computer, und der läuft noch. Ob er das Programm mit diesem "
                      "Programmordner ist, kann der Datenträger des Ordners nicht zeigen. Wenn "
                      "kein Fenster des Programms geöffnet ist, löschen Sie die Datei " +
                      angezeigt + " und starten Sie das Programm erneut.";
      else if (!(d_->ok = sperre->Uebernehmen()) && sperre->stand() == Sperrdatei::Stand::Gehalten)
        d_->belegt = gehalten(*sperre, ordner);
      break;
    }
    case Sperrdatei::Stand::KeineDatei:
      d_->fehler = "An der Stelle der Sperrdatei " + angezeigt +
                   " liegt keine Datei. Bitte verschieben Sie, was dort liegt, an einen anderen "
                   "Ort: Solange es dort liegt, kann das Programm nicht starten.";
      break;
    case Sperrdatei::Stand::Unlesbar:
      // a lock of an older version, or one made by hand: only its owner can tell
      d_->belegt = "Die Sperrdatei " + angezeigt +
                   " darf das Programm nicht lesen. Ob das Programm mit diesem Programmordner "
                   "schon läuft, vielleicht unter einem anderen Benutzerkonto, kann es daher "
                   "nicht feststellen. Wenn das Programm unter keinem Benutzerkonto mehr läuft, "
                   "löschen Sie die Datei " +
                   angezeigt +
                   ", wenn nötig als ihr Besitzer oder als Administrator, und starten Sie das "
                   "Programm erneut.";
      break;
    case Sperrdatei::Stand::Fremd:
    case Sperrdatei::Stand::Fehler:
      break;
  }
  // nobody holds it, but the user may neither write it nor put a fresh one in its place (also
  // found only when taking it on a folder without locks)
  if (!d_->ok && d_->belegt.isEmpty() && sperre->stand() == Sperrdatei::Stand::Fremd)
    d_->fehler =
        sperre->verknuepft()
            ? "Die Sperrdatei " + angezeigt +
                  " hat weitere Namen: Sie ist zugleich eine andere Datei, die das Programm "
                  "nicht überschreiben darf, und es kann den Namen nicht durch eine eigene "
                  "Sperrdatei ersetzen (" +
                  SystemfehlerText(sperre->fehlerNr()) + "). Bitte löschen Sie den Eintrag " +
                  angezeigt +
                  " (die andere Datei bleibt dabei erhalten) und starten Sie das Programm erneut."
            : "Die Sperrdatei " + angezeigt +
                  " darf das Programm nicht beschreiben (sie ist schreibgeschützt oder gehört "
                  "einem anderen Benutzer), und es kann sie nicht durch eine eigene ersetzen (" +
                  SystemfehlerText(sperre->fehlerNr()) + "). Bitte löschen Sie die Datei " +
                  angezeigt +
                  ", wenn nötig als ihr Besitzer oder als Administrator, und starten Sie das "
                  "Programm erneut.";
  // a folder that takes no lock file is no sign of a second program
  if (!d_->ok && d_->belegt.isEmpty() && d_->fehler.isEmpty()) {
    QString grund = DateiSchreibfehler(pfad);
    if (grund.isEmpty() && sperre->fehlerNr()) grund = SystemfehlerText(sperre->fehlerNr());
    if (grund.isEmpty()) grund = QStringLiteral("die Sperrdatei kann nicht angelegt werden");
    d_->fehler = "Im Ordner " + ordner + " kann das Programm nicht schreiben: " + grund + ".";
  }
  if (!d_->ok) return;
  d_->sperre = std::move(sperre);
  // the helper an older version locked its lock with, left empty by a kill, would hold that
  // version's next start for 30 s
  LeereSperreEntfernen(pfad + ".rmlock");
}
ProgrammSperre::~ProgrammSperre() = default;
bool ProgrammSperre::erhalten() const { return d_->ok; }
QString ProgrammSperre::belegt() const { return d_->belegt; }
QString ProgrammSperre::fehler() const { return d_->fehler; }

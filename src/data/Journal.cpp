#include "data/Journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>

#include "data/Datenbank.h"
#include "data/ServerZugang.h"
#include "platform/Dateien.h"

namespace {
QString ordnerVon(const QString& pfad) { return QFileInfo(pfad).absolutePath(); }
QString anzeige(const QString& pfad) { return QDir::toNativeSeparators(pfad); }

// A folder that cannot be written says more than the system's number for the step.
QString grundImOrdner(const QString& ordner, const QString& grund) {
  const QString o = OrdnerSchreibfehler(ordner);
  if (!o.isEmpty()) return o;
  return grund.isEmpty() ? QStringLiteral("Grund unbekannt") : grund;
}

// Stands for "not a regular file" among the system's error numbers.
constexpr int kKeineDatei = -1;

// A journal is opened only as the regular file it is: never through a link, and a pipe in its
// place (which would hold the start until someone writes to it) is refused at once, as a
// folder is. The descriptor, or -1 with the reason in `fehlerNr`.
int journalOeffnen(const QString& pfad, int modus, int* fehlerNr) {
  const int fd =
      ::open(QFile::encodeName(pfad).constData(), modus | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // a pipe without a reader refuses a writer so
    *fehlerNr = errno == ENXIO ? kKeineDatei : errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *fehlerNr = S_ISDIR(st.st_mode) ? EISDIR : kKeineDatei;
    ::close(fd);
    return -1;
  }
  return fd;
}
QString journalFehlerText(int fehlerNr) {
  return fehlerNr == kKeineDatei ? QStringLiteral("es ist keine gewöhnliche Datei")
                                 : SystemfehlerText(fehlerNr);
}
}  // namespace

bool OrdnerAufDenDatentraeger(const QString& ordner, QString* fehler) {
  QString grund;
  if (OrdnerSichern(ordner, &grund)) return true;
  if (fehler)
    *fehler = "Die Änderungen im Ordner " + anzeige(ordner) +
              " lassen sich nicht auf den Datenträger schreiben: " + grund + ".";
  return false;
}

bool JournalAnlegen(const QString& pfad, const QByteArray& text, const QString& was,
                    QString* fehler) {
  const QString ordner = ordnerVon(pfad);
  const QString entwurf = pfad + kZwischenNeu;
  QString grund;
  if (!DateiAnOrtSchreiben(entwurf, text, &grund) || !OrdnerSichern(ordner, &grund) ||
      !Umbenennen(entwurf, pfad, &grund)) {
    QFile::remove(entwurf);
    if (fehler)
      *fehler = was + " kann nicht im Ordner " + anzeige(ordner) +
                " angelegt werden: " + grundImOrdner(ordner, grund) + ".";
    return false;
  }
  if (OrdnerAufDenDatentraeger(ordner, fehler)) return true;
  QFile::remove(pfad);
  return false;
}

bool JournalZeileAnfuegen(const QString& pfad, const QString& zeile, QString* fehler) {
  const QByteArray daten = QString(zeile).replace('\n', ' ').toUtf8() + '\n';
  int fehlerNr = 0;
  const int fd = journalOeffnen(pfad, O_WRONLY | O_APPEND, &fehlerNr);
  bool ok = fd >= 0 && ::write(fd, daten.constData(), daten.size()) == daten.size() &&
            ::fdatasync(fd) == 0;
  if (fd >= 0 && !ok) fehlerNr = errno;
  if (fd >= 0) ::close(fd);
  if (!ok && fehler) *fehler = journalFehlerText(fehlerNr);
  return ok;
}

bool JournalUmbenennen(const QString& von, const QString& nach, const QString& was,
                       QString* fehler) {
  const QString ordner = ordnerVon(von);
  QString grund;
  if (Umbenennen(von, nach, &grund)) return OrdnerAufDenDatentraeger(ordner, fehler);
  if (fehler)
    *fehler = was + " im Ordner " + anzeige(ordner) +
              " kann nicht umbenannt werden: " + grundImOrdner(ordner, grund) + ".";
  return false;
}

bool JournalEntfernen(const QString& pfad, const QString& was, QString* fehler) {
  const QString ordner = ordnerVon(pfad);
  QString grund;
  if (DateiEntfernen(pfad, &grund)) return OrdnerAufDenDatentraeger(ordner, fehler);
  if (fehler)
    *fehler = was + " im Ordner " + anzeige(ordner) +
              " kann nicht entfernt werden: " + grundImOrdner(ordner, grund) + ".";
  return false;
}

bool JournalGanzeZeilen(const QString& pfad, QStringList* zeilen, QString* grund) {
  zeilen->clear();
  // a link would make the journal, and what is appended to it, another file's
  if (QFileInfo(pfad).isSymLink()) {
    if (grund) *grund = QStringLiteral("es ist eine Verknüpfung auf eine andere Datei");
    return false;
  }
  QByteArray text;
  int fehlerNr = 0;
  const int fd = journalOeffnen(pfad, O_RDONLY, &fehlerNr);
  for (char puffer[4096]; fd >= 0 && !fehlerNr;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fehlerNr = errno;
    if (n <= 0) break;
    text.append(puffer, n);
  }
  if (fd >= 0) ::close(fd);
  if (fehlerNr) {
    if (grund) *grund = journalFehlerText(fehlerNr);
    return false;
  }
  QList<QByteArray> teile = text.split('\n');
  teile.removeLast();  // empty after the last end, or a line cut off
  for (const QByteArray& z : teile) *zeilen << QString::fromUtf8(z);
  return true;
}

QByteArray JournalNameKodieren(const QString& name) { return QUrl::toPercentEncoding(name, "/"); }

QString PfadImOrdner(const QString& ordner, const QString& text, JournalKodierung kodierung) {
  QString rel = text;
  if (kodierung == JournalKodierung::Prozent) {
    const QByteArray roh = text.toUtf8();
    rel = QUrl::fromPercentEncoding(roh);
    if (JournalNameKodieren(rel) != roh) return {};
  } else if (rel.contains('%')) {
    return {};
  }
  if (rel.isEmpty() || rel.startsWith('/')) return {};
  for (const QString& teil : rel.split('/'))
    if (!DateinameSicher(teil)) return {};
  // a folder on the way may be a link, as long as it leads to a place inside
  const QString basis = QFileInfo(ordner).canonicalFilePath();
  if (basis.isEmpty()) return {};
  const QString pfad = QDir(ordner).filePath(rel);
  QString vorhanden = QFileInfo(pfad).path();
  while (!QFileInfo::exists(vorhanden) && vorhanden.size() > ordner.size()) {
    if (QFileInfo(vorhanden).isSymLink()) return {};  // leading nowhere yet
    vorhanden = QFileInfo(vorhanden).path();
  }
  const QString echt = QFileInfo(vorhanden).canonicalFilePath();
  if (echt != basis && !echt.startsWith(basis + '/')) return {};
  return pfad;
}

QString JournalText(const QString& text, int hoechstens) {
  // only as much as is shown is looked at: a line may be as long as the file
  QString z;
  for (const QChar c : QStringView(text).left(hoechstens + 1))
    z += c.isPrint() ? c : QChar(u'\uFFFD');
  if (z.size() > hoechstens) z = z.left(hoechstens - 1) + QChar(u'…');
  return z;
}

QString JournalZeileZitiert(const QString& zeile) { return "„" + JournalText(zeile, 80) + "“"; }

static QString beiseiteOrdner(const QString& ordner, const QString& titel) {
  QString ziel = QDir(ordner).filePath(titel);
  // a folder of that name is continued; a link or a file of that name is not touched
  for (int i = 2;
       QFileInfo(ziel).isSymLink() || (QFileInfo::exists(ziel) && !QFileInfo(ziel).isDir()); ++i)
    ziel = QDir(ordner).filePath(titel + " (" + QString::number(i) + ")");
  return ziel;
}

QString BeiseiteOrdnerAnlegen(const QString& ordner, const QString& titel, QString* fehler) {
  const QString ziel = beiseiteOrdner(ordner, titel);
  if (QFileInfo(ziel).isDir() || ::mkdir(QFile::encodeName(ziel).constData(), 0777) == 0)
    return ziel;
  const int nr = errno;
  if (fehler)
    *fehler = "Der Ordner " + anzeige(ziel) + " kann nicht angelegt werden: " +
              grundImOrdner(ordner, SystemfehlerText(nr)) + ".";
  return {};
}

QString ResteBeiseitelegen(const QString& ordner, const QString& titel,
                           const QList<QPair<QString, QString>>& dateien, QString* fehler) {
  const QString ziel = BeiseiteOrdnerAnlegen(ordner, titel, fehler);
  if (ziel.isEmpty()) return {};
  QString grund;
  for (const auto& [von, name] : dateien) {
    const QFileInfo f(von);
    if (!f.exists() && !f.isSymLink()) continue;
    QString nach = QDir(ziel).filePath(name);
    for (int i = 2; QFileInfo::exists(nach) || QFileInfo(nach).isSymLink(); ++i)
      nach = QDir(ziel).filePath(name + " (" + QString::number(i) + ")");
    if (!Umbenennen(von, nach, &grund)) {
      if (fehler)
        *fehler = "Die Datei " + anzeige(von) + " kann nicht in den Ordner " + anzeige(ziel) +
                  " gelegt werden: " + grundImOrdner(ordner, grund) + ".";
      return {};
    }
  }
  if (!OrdnerAufDenDatentraeger(ziel, fehler) || !OrdnerAufDenDatentraeger(ordner, fehler))
    return {};
  return ziel;
}

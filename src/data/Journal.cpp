#include "data/Journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "data/Datenbank.h"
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
  const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  bool ok = fd >= 0 && ::write(fd, daten.constData(), daten.size()) == daten.size() &&
            ::fdatasync(fd) == 0;
  const int fehlerNr = errno;
  if (fd >= 0) ::close(fd);
  if (!ok && fehler) *fehler = SystemfehlerText(fehlerNr);
  return ok;
}

QStringList JournalZeilen(const QString& pfad) {
  QFile f(pfad);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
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

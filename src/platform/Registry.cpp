#include "platform/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include "platform/Dateien.h"

namespace {
QString& ordner() {
  static QString o;
  return o;
}

// "Software\VEK-Software\Kep-Korlam\Datenbank" -> INI group path with '/'
QString gruppe(const QString& pfad) {
  QString g = pfad;
  g.replace('\\', '/');
  while (g.endsWith('/')) g.chop(1);
  return g;
}

// Only a file is opened: a named pipe in its place would hold the program for good, a
// device would never end. A link to a file is fine (settings kept elsewhere).
bool dateiOderNichts(const QString& datei) {
  return FuehrtZuDatei(datei) || !QFileInfo::exists(datei);
}
// The lock is Qt's own: a regular file, never a link.
bool sperreOderNichts(const QString& sperre) {
  const QFileInfo f(sperre);
  return IstDatei(sperre) || (!f.exists() && !f.isSymLink());
}

// What a save killed in the middle left beside the file: an empty lock, which would hold this
// save for 30 s, and the finished file under Qt's temporary name, not yet renamed. A live
// save's temporary file lives for a moment only; one that is a minute old is nobody's.
void resteEntfernen(const QString& datei) {
  LeereSperreEntfernen(datei + ".lock");
  const QFileInfo f(datei);
  const QRegularExpression zwischenName("^" + QRegularExpression::escape(f.fileName()) +
                                        "\\.[A-Za-z0-9]{6}$");
  const QDateTime grenze = QDateTime::currentDateTime().addSecs(-60);
  const QDir ordner = f.absoluteDir();
  for (const QFileInfo& rest : ordner.entryInfoList({f.fileName() + ".*"},
                                                    QDir::Files | QDir::Hidden | QDir::NoSymLinks))
    if (zwischenName.match(rest.fileName()).hasMatch() && rest.lastModified() < grenze)
      DateiEntfernen(rest.filePath());
}
}  // namespace

void RegistryOrdnerSetzen(const QString& o) { ordner() = o; }

QString RegistryDatei(RegistryWurzel wurzel) {
  QString basis = ordner();
  if (basis.isEmpty()) {
    basis = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath("Kep-Beetrat");
  }
  return QDir(basis).filePath(wurzel == RegistryWurzel::HKEY_LOCAL_MACHINE ? "maschine.ini"
                                                                          : "benutzer.ini");
}

bool RegistryWertSchreiben(RegistryWurzel wurzel, const QString& pfad, const QString& name,
                           const QString& wert) {
  return RegistryWerteSchreiben(wurzel, {{pfad, name, wert}});
}

bool RegistryWerteSchreiben(RegistryWurzel wurzel, const QList<RegistryWert>& werte) {
  const QString datei = RegistryDatei(wurzel);
  QDir().mkpath(QFileInfo(datei).absolutePath());
  if (!dateiOderNichts(datei) || !sperreOderNichts(datei + ".lock")) return false;
  resteEntfernen(datei);
  // one sync, one replacement: QSettings writes a temporary file and renames it over the old
  QSettings s(datei, QSettings::IniFormat);
  for (const RegistryWert& w : werte) {
    s.beginGroup(gruppe(w.pfad));
    s.setValue(w.name, w.wert);
    s.endGroup();
  }
  s.sync();
  return s.status() == QSettings::NoError;
}

std::optional<QString> RegistryWertLesen(RegistryWurzel wurzel, const QString& pfad,
                                         const QString& name) {
  if (!dateiOderNichts(RegistryDatei(wurzel))) return std::nullopt;
  QSettings s(RegistryDatei(wurzel), QSettings::IniFormat);
  s.beginGroup(gruppe(pfad));
  if (!s.contains(name)) return std::nullopt;
  QString wert = s.value(name).toString();
  // The registry read buffer holds 255 bytes with its terminating zero.
  if (wert.toLocal8Bit().size() >= 255) return std::nullopt;
  int null = wert.indexOf(QChar(0));
  if (null >= 0) wert.truncate(null);
  return wert;
}

QString RegistryWertMitVorgabeLesen(RegistryWurzel wurzel, const QString& pfad,
                                    const QString& name, const QString& vorgabe) {
  auto w = RegistryWertLesen(wurzel, pfad, name);
  if (!w || w->isEmpty()) return vorgabe;
  return *w;
}

#include "platform/Registry.h"

#include <QDir>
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
  const QString sperre = datei + ".lock", helfer = sperre + ".rmlock";
  if (!dateiOderNichts(datei) || !NichtsOderDatei(sperre) || !NichtsOderDatei(helfer)) return false;
  // An empty lock left by a save killed in the middle would hold this one for 30 s, and so
  // would the empty helper Qt locks while it clears a lock whose program is gone.
  LeereSperreEntfernen(sperre);
  LeereSperreEntfernen(helfer);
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

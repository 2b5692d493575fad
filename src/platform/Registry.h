// Stand-in for the Windows registry: a tree of sections with text values,
// kept in INI files under the user's configuration folder.
#pragma once
#include <QList>
#include <QString>
#include <optional>

enum class RegistryWurzel { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

// Folder of the INI files; tests point it at a temporary folder.
// Empty = $XDG_CONFIG_HOME/Kep-Beetrat (QStandardPaths::GenericConfigLocation).
void RegistryOrdnerSetzen(const QString& ordner);
QString RegistryDatei(RegistryWurzel wurzel);

// Something other than a file in the file's place (a named pipe, a device, a folder) is never
// opened: reads find nothing there, writes fail and leave it as it is.
// False when the file could not be written (the store's status after the write).
bool RegistryWertSchreiben(RegistryWurzel wurzel, const QString& pfad, const QString& name,
                           const QString& wert);
// Values that belong together go into the file in one replacement of it: cut off by a kill
// or a power cut, the file holds all of them or none. False when the file could not be
// written; it is then as it was.
struct RegistryWert {
  QString pfad;
  QString name;
  QString wert;
};
bool RegistryWerteSchreiben(RegistryWurzel wurzel, const QList<RegistryWert>& werte);
// Nothing when key or value are missing, or the value holds 255 characters or more.
std::optional<QString> RegistryWertLesen(RegistryWurzel wurzel, const QString& pfad,
                                         const QString& name);
QString RegistryWertMitVorgabeLesen(RegistryWurzel wurzel, const QString& pfad,
                                    const QString& name, const QString& vorgabe);

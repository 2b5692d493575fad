/*
 * Moves the shared values of Einst() between the running program and the settings store. The load
 * reads each entry as text with a default and converts it; the full save turns the values back
 * into text, gathers them in one list and hands that over in a single call. Three smaller saves
 * write one entry each in between. The full save and the garden-centre save report failures
 * through the same helper and share its flag. The load has to come before a save, or the zeros and
 * empty texts of an unloaded Einst() replace what was stored.
 */
#include "data/Einstellungen.h"

#include "data/Kalender.h"
#include "data/Zahlen.h"
#include "platform/Dialoge.h"
#include "platform/Registry.h"

#include <QDir>

namespace {
// Ends with a backslash because section names are appended directly; the machine key below is used
// whole and has none.
const QString kSchluessel = QStringLiteral("Software\\VEK-Software\\Kep-Korlam\\");
const QString kMaschinenSchluessel = QStringLiteral("Software\\VEK-Software\\Kep\\Markt");

QString lesen(const QString& abschnitt, const QString& name, const QString& vorgabe) {
  return RegistryWertMitVorgabeLesen(RegistryWurzel::HKEY_CURRENT_USER, kSchluessel + abschnitt,
                                     name, vorgabe);
}
// Shared by both saves that report through gespeichert(), so a failure of one also silences the
// later message of the other.
bool& schreibfehlerGemeldet() {
  static bool g = false;
  return g;
}
// the registry never complained; a settings file that cannot be written must not go
// unnoticed, or the garden-centre choice comes again at every start. Once per run is enough
// for the user, but not at an end asked for by a signal: the settings of this run are lost
// then: the message goes to the log, and the exit status says so.
bool gespeichert(bool ok) {
  if (!ok && (!schreibfehlerGemeldet() || DialogeBeendet())) {
    schreibfehlerGemeldet() = true;
    MeldungZeigen("Die Einstellungen konnten nicht gespeichert werden: die Datei \"" +
                      QDir::toNativeSeparators(RegistryDatei(RegistryWurzel::HKEY_CURRENT_USER)) +
                      "\" ist nicht beschreibbar. Beim nächsten Start gelten wieder die zuletzt "
                      "gespeicherten Einstellungen, auch für die Wahl des Gartenmarkts.",
                  kProgrammTitel, MeldungSymbol::Warnung);
  }
  // Passed through unchanged, so a caller still learns of the failure when the message was held
  // back.
  return ok;
}

// A failed conversion leaves the variable unchanged.
void ganzzahl(qint16& ziel, const QString& text) {
  auto z = ZahlLesen(text);
  // The bounds fit rounding half to even: -32768.5 becomes -32768 and still fits, while 32767.5
  // would become 32768 and overflow, so it is left out.
  if (z && *z >= -32768.5 && *z < 32767.5) ziel = static_cast<qint16>(RundenGerade(*z));
}
void kommazahl(float& ziel, const QString& text) {
  auto z = ZahlLesen(text);
  if (z) ziel = static_cast<float>(*z);
}
void datum(QDate& ziel, const QString& text) {
  QDate d = DatumLesen(text);
  if (d.isValid()) ziel = d;
}
}  // namespace

// Replaces the whole object, so locale formats, database paths and the connection flag are reset
// too, and a write failure can be reported again.
void EinstellungenZuruecksetzen() {
  Einst() = Einstellungen();
  schreibfehlerGemeldet() = false;
}

void EinstellungenLaden() {
  auto& e = Einst();
  e.strMarktID = lesen("Markt", "MarktID", "0000");
  const QString version = lesen("Version", "Version", "");
  e.strProgrammID = lesen("Version", "ProgrammID", "");
  e.strVersion = version;
  ganzzahl(e.intDS, lesen("Datenbank", "intDS", "14"));
  datum(e.datLetzteDS, lesen("Datenbank", "datLetzteDS", ""));
  e.strDatenAufServer = lesen("Datenbank", "DatenAufServer", "Falsch");
  // The default is a fixed day, not a text: read through a US pattern "24.04.2013" is no date.
  const QString update = lesen("Datenbank", "datLetztesUpdate", "");
  // Without an entry the fixed day applies. An entry that is no date falls back on the day already
  // in Einst(), which is 30.12.1899 before the first load.
  QDate letztesUpdate = update.isEmpty() ? QDate(2013, 4, 24) : e.datLetztesUpdate.date();
  if (!update.isEmpty()) datum(letztesUpdate, update);
  e.datLetztesUpdate = QDateTime(letztesUpdate, QTime(0, 0));
  e.strUpdatebeiStart = lesen("Datenbank", "UpdatebeiStart", "Falsch");
  // The present size is handed in as the default, so without an entry the size set before the load
  // stays in force.
  kommazahl(e.sngFensterHoehe, lesen("Einstellungen", "Kep-Hoehe", ZahlText(e.sngFensterHoehe)));
  kommazahl(e.sngFensterBreite, lesen("Einstellungen", "Kep-Breite", ZahlText(e.sngFensterBreite)));
  e.strFensterAnsicht = lesen("Einstellungen", "Kep-Ansicht", "2");
  // The page size has no entry of its own; it starts as a copy and must follow the two reads
  // above.
  e.sngSeitenHoehe = e.sngFensterHoehe;
  e.sngSeitenBreite = e.sngFensterBreite;
  ganzzahl(e.intRot, lesen("Einstellungen", "Rot", "150"));
  ganzzahl(e.intGruen, lesen("Einstellungen", "Gruen", "204"));
  ganzzahl(e.intBlau, lesen("Einstellungen", "Blau", "0"));
  // Must come after the three channels are read: the defaults 150, 204, 0 give the light shade
  // 182, 236, 32.
  HelleFarbeAbleiten();
  kommazahl(e.sngFensterTop, lesen("Einstellungen", "Kep-Top", "0"));
  kommazahl(e.sngFensterLeft, lesen("Einstellungen", "Kep-Left", "0"));
  e.strFensterZeigen = lesen("Fenster", "strFensterZeigen", "Analysenwerte");
  // Only the first three letters decide, and their case counts. A text that begins otherwise stays
  // as stored.
  const QString anfang = e.strFensterZeigen.left(3);
  if (anfang == "NPK" || anfang == "MKE") e.strFensterZeigen = "NPK";
  else if (anfang == "Lex") e.strFensterZeigen = "Analysenwerte";
  e.strLexikonAnzeige = lesen("Variablen", "strLexikonAnzeige", "Bodenuntersuchung");
  // Only the exact text "Wahr" gives true; another spelling such as "wahr" counts as false.
  e.blnAnzeigeAktuellFl = lesen("Variablen", "blnAnzeigeAktuellFl", "Wahr") == "Wahr";
  e.blnImmerOptimal = lesen("Variablen", "blnImmerOptimal", "Wahr") == "Wahr";
}

bool EinstellungenSpeichern() {
  return EinstellungenSpeichern(Einst().sngFensterTop, Einst().sngFensterLeft);
}

// The edges passed in go to the store only. Einst() keeps its own, so a later call without
// arguments writes those again.
bool EinstellungenSpeichern(float fensterTop, float fensterLeft) {
  const auto& e = Einst();
  QList<RegistryWert> werte;
  // Only collects the entry; nothing reaches the store before the one write at the end.
  auto wert = [&werte](const QString& abschnitt, const QString& name, const QString& text) {
    werte.append({kSchluessel + abschnitt, name, text});
  };
  wert("Markt", "MarktID", e.strMarktID);
  wert("Pfade", "Kep-Verz", e.strProgrammVerz);
  wert("Version", "Version", e.strVersion);
  wert("Version", "ProgrammID", e.strProgrammID);
  wert("Einstellungen", "Kep-Hoehe", ZahlText(e.sngFensterHoehe));
  wert("Einstellungen", "Kep-Breite", ZahlText(e.sngFensterBreite));
  wert("Einstellungen", "Kep-Ansicht", e.strFensterAnsicht);
  wert("Einstellungen", "Rot", QString::number(e.intRot));
  wert("Einstellungen", "Gruen", QString::number(e.intGruen));
  wert("Einstellungen", "Blau", QString::number(e.intBlau));
  wert("Einstellungen", "Kep-Top", ZahlText(fensterTop));
  wert("Einstellungen", "Kep-Left", ZahlText(fensterLeft));
  wert("Datenbank", "intDS", QString::number(e.intDS));
  wert("Datenbank", "datLetzteDS", DatumText(e.datLetzteDS));
  wert("Datenbank", "DatenAufServer", e.strDatenAufServer);
  wert("Datenbank", "datLetztesUpdate", DatumText(e.datLetztesUpdate.date()));
  wert("Datenbank", "UpdatebeiStart", e.strUpdatebeiStart);
  wert("Fenster", "strFensterZeigen", e.strFensterZeigen);
  wert("Variablen", "strLexikonAnzeige", e.strLexikonAnzeige);
  wert("Variablen", "blnAnzeigeAktuellFl", WahrFalsch(e.blnAnzeigeAktuellFl));
  wert("Variablen", "blnImmerOptimal", WahrFalsch(e.blnImmerOptimal));
  // one replacement of the file: a kill or a power cut during the save leaves the settings
  // of the last run or those of this one, never some of each
  return gespeichert(RegistryWerteSchreiben(RegistryWurzel::HKEY_CURRENT_USER, werte));
}

// Writes the machine-wide entry, which is separate from the user's entry that the load reads. No
// result is passed on.
void MarktIDSpeichern() {
  RegistryWertSchreiben(RegistryWurzel::HKEY_LOCAL_MACHINE, kMaschinenSchluessel, "MarktID",
                        Einst().strMarktID);
}

// Writes the same entry as the full save, so the load finds the choice under "Markt", "MarktID".
bool MarktwahlSpeichern() {
  return gespeichert(RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, kSchluessel + "Markt",
                                           "MarktID", Einst().strMarktID));
}

// Does not go through gespeichert(): no message appears and the once-per-run flag stays as it is,
// so the caller must act on false.
bool LetztesUpdateSpeichern() {
  return RegistryWertSchreiben(RegistryWurzel::HKEY_CURRENT_USER, kSchluessel + "Datenbank",
                               "datLetztesUpdate", DatumText(Einst().datLetztesUpdate.date()));
}

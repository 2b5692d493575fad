// The Nmin record: one measured Nmin value per plot and day in the user database. The crop
// page stores what the user typed for the day of its calendar and shows it again for that day.
#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Items of the unit list, in the order of the unit codes 0, 1, 2.
inline const QStringList kNminEinheiten = {QStringLiteral("mg NO3/l"), QStringLiteral("g N/m²"),
                                           QStringLiteral("kg N/ha")};

enum class NminSpeicherErgebnis {
  Gespeichert,
  Leer,       // empty box: nothing written, the value counts as not measured (-1)
  KeineZahl,  // the text is no number: nothing written
  Fehler,     // the database refused; the stored rows are as they were
};

struct NminSpeicherung {
  NminSpeicherErgebnis ergebnis = NminSpeicherErgebnis::Leer;
  float sngNmin = -1;  // the value to take into the calculation (not for KeineZahl/Fehler)
  QString fehler;      // the database's reason
};

// Stores the typed value with its unit for the plot and day: the day's row keeps its ID and
// date and gets value and unit; without one a row is added.
NminSpeicherung NminSpeichern(QSqlDatabase daten, const QString& flaechenNr, const QDate& tag,
                              const QString& text, int einheit);

struct NminWert {
  QString text;        // for the value box
  qint16 einheit = 0;  // unit code 0, 1, 2
  float sngNmin = -1;
};
// The row of the plot for the day (the first in the store's order), if any.
std::optional<NminWert> NminEinlesen(QSqlDatabase daten, const QString& flaechenNr,
                                     const QDate& tag);

// The messages of a value that cannot be stored.
inline const QString kNminKeineZahl = QStringLiteral(
    "Fehler Nr. 105: Der eingegebene Nmin-Wert ist keine Zahl. Bitte geben Sie den Nmin-Wert "
    "als Zahl ein oder lassen Sie das Feld leer.");
inline const QString kNminNichtGespeichert = QStringLiteral(
    "Der Nmin-Wert konnte nicht gespeichert werden. Gespeicherte Werte bleiben unverändert.");
inline const QString kNminNichtUebertragbar = QStringLiteral(
    "Der Nmin-Wert ist zu groß, um übertragen zu werden. Er wurde nur auf diesem Rechner "
    "gespeichert.");

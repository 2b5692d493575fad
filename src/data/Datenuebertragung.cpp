/*
 * Copies soil analyses and Nmin values from the local database or from the caller's values into
 * the server tables analysen and nmin. Single records go through zeileEintragen, which updates or
 * inserts one row by its key. The full upload, DatenSenden, runs nminPhase and then analysenPhase;
 * both read and check their local rows before the first server statement, so a bad local row
 * leaves that table as it was. The phases commit separately, so one table can be new while the
 * other failed. The server connection has to be prepared before cnServer is asked for it. SQL
 * error texts go to the log, while the user gets general messages.
 */
#include "data/Datenuebertragung.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/ServerZugang.h"
#include "data/Transaktion.h"
#include "data/Zahlen.h"
#include "platform/Dialoge.h"
#include "platform/Eingabesperre.h"
#include "platform/Uhr.h"

namespace {
const QString kOhneInternet =
    QStringLiteral("Um die Daten zu übertragen, benötigen Sie eine aktive Internetverbindung");

// Gesendet stands here for "ready", not for a finished upload: callers go on only with this value
// and hand any other straight back. The flag governs only the message for a missing connection; an
// unreachable server is reported either way.
UploadErgebnis vorbereiten(bool keineVerbindungMelden) {
  switch (ServerVorbereiten(kDBDatenerfassung)) {
    case ServerBereitschaft::NichtErreichbar:
      MeldungZeigen(kOhneInternet, "Beetrat - Daten aktualisieren");
      return UploadErgebnis::NichtErreichbar;
    case ServerBereitschaft::KeineVerbindung:
      if (keineVerbindungMelden) FehlerMelden("SQL-DB");
      return UploadErgebnis::KeineVerbindung;
    case ServerBereitschaft::Bereit:
      break;
  }
  return UploadErgebnis::Gesendet;
}

// An empty optional becomes an invalid QVariant, which is bound as NULL, so a missing value does
// not reach the server as 0.
QVariant zahl(const std::optional<double>& w) { return w ? QVariant(*w) : QVariant(); }

// Writes the error text only on failure; after a success an older text in it stays.
bool ausfuehren(QSqlQuery& q, QString& fehler) {
  if (q.exec()) return true;
  fehler = q.lastError().text();
  return false;
}

void protokoll(const char* was, const QString& fehler) {
  qWarning("Übertragung %s: %s", was, qPrintable(fehler));
}

// One row of a remote table, found by its key columns: updated when it is there, else
// inserted, in one transaction. Table and column names come from the code, values are bound.
bool zeileEintragen(QSqlDatabase db, const QString& tabelle, const QStringList& schluessel,
                    const QVariantList& schluesselWerte, const QStringList& felder,
                    const QVariantList& werte, QString& fehler) {
  // Spans the count and the write. Every return before festschreiben leaves without a commit.
  Transaktion tr(db);
  // The keys Programmid and FlaechenID, for example, give "Programmid = ? AND FlaechenID = ?".
  QStringList bedingung;
  for (const QString& k : schluessel) bedingung << k + " = ?";
  const QString wo = bedingung.join(" AND ");
  QSqlQuery q(db);
  // FOR UPDATE keeps a row that was found locked until the transaction ends, so it cannot be
  // changed or deleted between this count and the UPDATE.
  q.prepare("SELECT COUNT(*) FROM " + tabelle + " WHERE " + wo + " FOR UPDATE");
  for (const QVariant& v : schluesselWerte) q.addBindValue(v);
  if (!tr.gestartet() || !ausfuehren(q, fehler) || !q.next()) {
    // The text is still empty when the transaction did not start, since the query was then not
    // run, or when the query gave no row.
    if (fehler.isEmpty()) fehler = tr.gestartet() ? q.lastError().text() : tr.fehler();
    return false;
  }
  QSqlQuery s(db);
  if (q.value(0).toLongLong() > 0) {
    QStringList setzen;
    for (const QString& f : felder) setzen << f + " = ?";
    s.prepare("UPDATE " + tabelle + " SET " + setzen.join(", ") + " WHERE " + wo);
  } else {
    // Fields come before keys, as in the UPDATE, where SET precedes WHERE. That lets the one
    // binding loop below serve both statements. For an analysis, 9 fields and 3 keys give 12
    // placeholders.
    const QStringList alle = felder + schluessel;
    s.prepare("INSERT INTO " + tabelle + " (" + alle.join(", ") + ") VALUES (" +
              QStringList(alle.size(), "?").join(", ") + ")");
  }
  for (const QVariant& v : werte + schluesselWerte) s.addBindValue(v);
  if (!ausfuehren(s, fehler)) return false;
  if (tr.festschreiben()) return true;
  fehler = tr.fehler();
  return false;
}

// Accepts a real date or text that begins with an ISO date: "2024-03-15 00:00:00" is cut to
// "2024-03-15". Other content gives an invalid date, which callers must test before binding.
QDate lokalesDatum(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Text such as "2024-03-15 08:30:00" gets a T at position 10 to become ISO. If the time cannot be
// read, the date alone counts, at midnight; without a readable date the result is invalid.
QDateTime lokaleZeit(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
  QString s = v.toString().trimmed();
  if (s.size() > 10 && s.at(10) == ' ') s[10] = 'T';
  QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
  if (!t.isValid()) t = QDateTime(lokalesDatum(v), QTime(0, 0));
  return t;
}

// The range is tested after rounding, on the value that is really converted. The negated condition
// also rejects NaN, for which both comparisons are false; converting such a value would be
// undefined.
std::optional<qint16> ganzzahl16(double w) {
  const double r = RundenGerade(w);
  if (!(r >= -32768 && r <= 32767)) return std::nullopt;
  return static_cast<qint16>(r);
}
}  // namespace

std::optional<double> AnalysenZahlLesen(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.compare("nicht bestimmt", Qt::CaseInsensitive) == 0) return std::nullopt;
  return ZahlLesen(t);
}

// Unreadable text and a number outside 16 bits both give no value. Callers that treat empty text
// differently must test for it first, as NminHochladen does.
std::optional<qint16> NminWertLesen(const QString& text) {
  const auto w = ZahlLesen(text.trimmed());
  if (!w) return std::nullopt;
  return ganzzahl16(*w);
}

UploadErgebnis AnalyseHochladen(const AnalyseWerte& w) {
  // Held by its scope until the function returns, so it covers the server access and the message
  // boxes.
  const Eingabesperre sperre;
  const UploadErgebnis bereit = vorbereiten(true);
  if (bereit != UploadErgebnis::Gesendet) return bereit;
  QSqlDatabase db = cnServer(kDBDatenerfassung);
  // AnalyseAusDatenbank does not fill this time, so AnalyseSenden stamps the row with the current
  // time, whereas the full upload sends the stored one.
  const QDateTime zeit = w.datLetzteAenderung.isValid() ? w.datLetzteAenderung : Jetzt();
  QString fehler;
  // Values must stand in the order of their column names. The humus value goes into the column
  // Stickstoff, and a missing Mg is sent as -1 while the other missing measurements become NULL;
  // analysenPhase keeps the same mapping.
  const bool ok = zeileEintragen(
      db, "analysen", {"Programmid", "FlaechenID", "AnalysenID"},
      {w.strProgrammID, w.strFlaechenNr, w.strAnalysenNr},
      {"Stickstoff", "Phosphat", "Kalium", "Magnesium", "ph", "Datum", "Nutzung", "Bodenart",
       "LetzteAenderung"},
      {w.intHumus, zahl(w.P2O5), zahl(w.K2O), w.Mg ? *w.Mg : -1.0, zahl(w.pH),
       w.datDatum.isValid() ? QVariant(w.datDatum) : QVariant(), w.intNutzung, w.intBodenart, zeit},
      fehler);
  if (!ok) {
    protokoll("Analyse", fehler);
    FehlerMelden("SQL-DB");
    return UploadErgebnis::Fehlgeschlagen;
  }
  return UploadErgebnis::Gesendet;
}

std::optional<AnalyseWerte> AnalyseAusDatenbank(const QString& programmId, const QString& flaechenNr,
                                                const QString& analysenNr) {
  QSqlQuery q(cnDaten());
  q.prepare("SELECT a.Humus, a.P2O5, a.K2O, a.Mg, a.pH, a.Datum, f.Nutzung, a.Bodenart "
            "FROM AnalysenID a LEFT JOIN FlaechenID f ON f.FlaechenNr = ? WHERE a.AnalysenNr = ?");
  // The plot is bound first because its placeholder stands in the JOIN, ahead of the WHERE. The
  // join only fetches the Nutzung of that plot: an unknown plot still yields the analysis, with
  // intNutzung 0.
  q.addBindValue(flaechenNr);
  q.addBindValue(analysenNr);
  if (!q.exec() || !q.next()) return std::nullopt;
  auto zahlOderNichts = [](const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty() ? std::optional<double>() : v.toDouble();
  };
  AnalyseWerte w;
  w.strProgrammID = programmId;
  w.strFlaechenNr = flaechenNr;
  w.strAnalysenNr = analysenNr;
  w.intHumus = q.value(0).toInt();
  w.P2O5 = zahlOderNichts(q.value(1));
  w.K2O = zahlOderNichts(q.value(2));
  w.Mg = zahlOderNichts(q.value(3));
  w.pH = zahlOderNichts(q.value(4));
  w.datDatum = lokalesDatum(q.value(5));
  w.intNutzung = q.value(6).toInt();
  w.intBodenart = q.value(7).toInt();
  return w;
}

UploadErgebnis AnalyseSenden(const QString& programmId, const QString& flaechenNr,
                             const QString& analysenNr) {
  const auto w = AnalyseAusDatenbank(programmId, flaechenNr, analysenNr);
  // A failed query ends here too, not only a missing row. The server has not been contacted yet,
  // and the user sees no message.
  if (!w) {
    qWarning("Übertragung Analyse: %s ist nicht gespeichert", qPrintable(analysenNr));
    return UploadErgebnis::Ungueltig;
  }
  return AnalyseHochladen(*w);
}

UploadErgebnis NminHochladen(const NminWerte& w) {
  const Eingabesperre sperre;
  // reachability with its message, then the connection, only then the box: an open
  // connection is used even when the reachability test failed
  if (Server().strServer.isEmpty()) ServerAdresseSetzen();
  if (ServerErreichbarkeitPruefen(Server().strServer) < 0)
    MeldungZeigen(kOhneInternet, "Beetrat - Daten aktualisieren");
  if (!ServerVerbindungSicherstellen(kDBDatenerfassung)) return UploadErgebnis::KeineVerbindung;
  if (w.strNmin.trimmed().isEmpty()) return UploadErgebnis::Leer;
  const auto wert = NminWertLesen(w.strNmin);
  if (!wert) return UploadErgebnis::Ungueltig;
  QSqlDatabase db = cnServer(kDBDatenerfassung);
  QString fehler;
  // The date is part of the key: a second value for the same plot and day overwrites the first,
  // one for another day adds a row.
  const bool ok = zeileEintragen(db, "nmin", {"Programmid", "FlaechenID", "Datum"},
                                 {w.strProgrammID, w.strFlaechenNr, w.datDatum},
                                 {"Nmin", "Einheit", "Nutzung", "kompost", "LetzteAenderung"},
                                 {int(*wert), w.intEinheit, w.intNutzung, w.intKompost, Heute()},
                                 fehler);
  if (!ok) {
    protokoll("Nmin", fehler);
    FehlerMelden("SQL-DB");
    return UploadErgebnis::Fehlgeschlagen;
  }
  return UploadErgebnis::Gesendet;
}

namespace {
// Every plot with local Nmin rows gets exactly those rows on the server.
bool nminPhase(const QString& programmId, QString& fehler) {
  struct Zeile {
    QString flaeche;
    QDate datum;
    std::optional<qint16> wert;  // none when the row holds no value
    QVariant einheit, nutzung, kompost;
  };
  // All rows are collected before the server transaction starts, so that a value out of range ends
  // the phase before anything is deleted there.
  QList<Zeile> zeilen;
  QStringList flaechen;
  {
    QSqlQuery l(cnDaten());
    l.setForwardOnly(true);
    l.prepare("SELECT n.FlaechenNr, n.Datum, n.Nmin, n.Einheit, f.Nutzung, f.kompost FROM Nmin n "
              "LEFT JOIN FlaechenID f ON f.FlaechenNr = n.FlaechenNr ORDER BY n.Datum DESC");
    if (!ausfuehren(l, fehler)) return false;
    while (l.next()) {
      std::optional<qint16> w;
      if (!l.value(2).isNull()) {
        w = ganzzahl16(l.value(2).toDouble());
        if (!w) {
          fehler = "Nmin-Wert außerhalb des Bereichs: " + l.value(2).toString();
          return false;
        }
      }
      zeilen << Zeile{l.value(0).toString(), lokalesDatum(l.value(1)), w, l.value(3), l.value(4), l.value(5)};
      if (!flaechen.contains(zeilen.last().flaeche)) flaechen << zeilen.last().flaeche;
    }
  }
  // Without local rows the phase counts as successful and deletes nothing. Plots that have no
  // local rows likewise keep what the server holds for them.
  if (zeilen.isEmpty()) return true;
  QSqlDatabase db = cnServer(kDBDatenerfassung);
  Transaktion tr(db);
  if (!tr.gestartet()) {
    fehler = tr.fehler();
    return false;
  }
  QSqlQuery d(db);
  d.prepare("DELETE FROM nmin WHERE Programmid = ? AND FlaechenID = ?");
  // All deletes run before the first insert. The rows are sorted by date, so plots alternate, and
  // a delete inside the insert loop would remove rows of the same plot just written.
  for (const QString& f : flaechen) {
    d.bindValue(0, programmId);
    d.bindValue(1, f);
    if (!ausfuehren(d, fehler)) return false;
  }
  QSqlQuery e(db);
  e.prepare("INSERT INTO nmin (Programmid, FlaechenID, Nutzung, kompost, Nmin, Einheit, Datum, "
            "LetzteAenderung) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  const QDate heute = Heute();
  for (const auto& z : zeilen) {
    e.bindValue(0, programmId);
    e.bindValue(1, z.flaeche);
    e.bindValue(2, z.nutzung);
    e.bindValue(3, z.kompost);
    e.bindValue(4, z.wert ? QVariant(int(*z.wert)) : QVariant());
    e.bindValue(5, z.einheit);
    e.bindValue(6, z.datum);
    e.bindValue(7, heute);
    if (!ausfuehren(e, fehler)) return false;
  }
  // Deletes and inserts take effect together here; a failure before this point must not leave a
  // plot without its old rows.
  if (!tr.festschreiben()) {
    fehler = tr.fehler();
    return false;
  }
  return true;
}

// Leer is kept apart from Gesendet because DatenSenden shows its success message only when
// analyses were sent.
enum class Phase { Gesendet, Leer, Fehlgeschlagen };

// Every linked analysis replaces its row on the server.
Phase analysenPhase(const QString& programmId, QString& fehler) {
  QSqlQuery l(cnDaten());
  l.setForwardOnly(true);
  // The LEFT JOIN keeps a link whose analysis is gone, so that it can be noticed; an inner join
  // would drop it silently. The last column, a.AnalysenNr, serves only this test, and columns 0 to
  // 10 are what is sent.
  l.prepare("SELECT z.FlaechenNr, z.AnalysenNr, a.Humus, a.P2O5, a.K2O, a.Mg, a.pH, a.Datum, "
            "f.Nutzung, a.Bodenart, a.LetzteAenderung, a.AnalysenNr FROM ZOFlaechenAnalysen z "
            "LEFT JOIN AnalysenID a ON a.AnalysenNr = z.AnalysenNr "
            "LEFT JOIN FlaechenID f ON f.FlaechenNr = z.FlaechenNr");
  if (!ausfuehren(l, fehler)) return Phase::Fehlgeschlagen;
  QList<QList<QVariant>> zeilen;
  while (l.next()) {
    // a link row without its analysis ends the upload: nothing of this phase is sent
    if (l.value(11).isNull()) {
      fehler = "Analyse " + l.value(1).toString() + " der Fläche " + l.value(0).toString() + " fehlt";
      return Phase::Fehlgeschlagen;
    }
    QList<QVariant> z;
    for (int i = 0; i < 11; ++i) z << l.value(i);
    zeilen << z;
  }
  if (zeilen.isEmpty()) return Phase::Leer;
  QSqlDatabase db = cnServer(kDBDatenerfassung);
  Transaktion tr(db);
  if (!tr.gestartet()) {
    fehler = tr.fehler();
    return Phase::Fehlgeschlagen;
  }
  QSqlQuery d(db);
  d.prepare("DELETE FROM analysen WHERE Programmid = ? AND FlaechenID = ? AND AnalysenID = ?");
  QSqlQuery e(db);
  e.prepare("INSERT INTO analysen (Programmid, FlaechenID, AnalysenID, Stickstoff, Phosphat, "
            "Kalium, Magnesium, ph, Datum, Nutzung, Bodenart, LetzteAenderung) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // Deleting by the full key just before each insert means a link listed twice still ends as one
  // row. Server rows of analyses no longer linked are not touched, unlike in nminPhase, which
  // clears the whole plot.
  for (const auto& z : zeilen) {
    d.bindValue(0, programmId);
    d.bindValue(1, z.at(0));
    d.bindValue(2, z.at(1));
    if (!ausfuehren(d, fehler)) return Phase::Fehlgeschlagen;
    const QVariant mg = z.at(5);
    e.bindValue(0, programmId);
    e.bindValue(1, z.at(0));
    e.bindValue(2, z.at(1));
    e.bindValue(3, z.at(2));
    e.bindValue(4, z.at(3));
    e.bindValue(5, z.at(4));
    e.bindValue(6, mg.isNull() || mg.toString().trimmed().isEmpty() ? QVariant(-1.0) : mg);
    e.bindValue(7, z.at(6));
    const QDate datum = lokalesDatum(z.at(7));
    e.bindValue(8, datum.isValid() ? QVariant(datum) : QVariant());
    e.bindValue(9, z.at(8));
    e.bindValue(10, z.at(9));
    const QDateTime zeit = lokaleZeit(z.at(10));
    e.bindValue(11, zeit.isValid() ? QVariant(zeit) : QVariant());
    if (!ausfuehren(e, fehler)) return Phase::Fehlgeschlagen;
  }
  if (!tr.festschreiben()) {
    fehler = tr.fehler();
    return Phase::Fehlgeschlagen;
  }
  return Phase::Gesendet;
}
}  // namespace

UploadErgebnis DatenSenden(const QString& strProgrammID) {
  const Eingabesperre sperre;
  const UploadErgebnis bereit = vorbereiten(true);
  if (bereit != UploadErgebnis::Gesendet) return bereit;
  QStringList fehlgeschlagen;
  QString fehler;
  if (!nminPhase(strProgrammID, fehler)) {
    protokoll("Nmin-Werte", fehler);
    fehlgeschlagen << "Nmin-Werte";
  }
  // The second phase runs even after the first failed. Clearing the text keeps the first error out
  // of the second log entry.
  fehler.clear();
  const Phase analysen = analysenPhase(strProgrammID, fehler);
  if (analysen == Phase::Fehlgeschlagen) {
    protokoll("Analysenwerte", fehler);
    fehlgeschlagen << "Analysenwerte";
  }
  if (!fehlgeschlagen.isEmpty()) {
    MeldungZeigen("Die Daten wurden nicht vollständig übertragen (" + fehlgeschlagen.join(", ") +
                      "). Bitte versuchen Sie es zu einem späteren Zeitpunkt nochmals",
                  "Beetrat - Datenübertragung", MeldungSymbol::Warnung);
    return UploadErgebnis::Fehlgeschlagen;
  }
  // without a linked analysis the upload ends without its success message
  if (analysen == Phase::Leer) return UploadErgebnis::Leer;
  MeldungZeigen("Die Daten wurden erfolgreich übertragen.");
  return UploadErgebnis::Gesendet;
}

/*
 * Turns the page's texts and list positions into checked values, stores them, and reads them back.
 * AnalysenEingabeUebernehmen parses the input and hands the result to AnalysenWertePruefen, which
 * AnalyseSpeichern calls again before it touches the database. A new analysis becomes two rows,
 * one with the values and one linking it to its plot; the lookups by plot go through the link row.
 * The key "x" ties lookup and saving together: AnalyseAmDatum returns it when it finds nothing,
 * and AnalyseSpeichern takes it as the order to insert.
 */
#include "plots/Analysen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

#include "data/Datenbank.h"
#include "data/Schluessel.h"
#include "data/Transaktion.h"
#include "data/Zahlen.h"
#include "platform/Uhr.h"

namespace {
// Cuts to the first ten characters, so "2024-03-05T10:00:00" still reads as 5 March 2024. NULL or
// unreadable text gives an invalid date.
QDate datumLesen(const QVariant& v) { return QDate::fromString(v.toString().left(10), Qt::ISODate); }
// Callers may pass a null pointer when they don't want the reason. AnalyseSpeichern drops the
// returned false through the comma operator and returns an empty key instead.
bool fehlerSetzen(QString* fehler, const QString& text) {
  if (fehler) *fehler = text;
  return false;
}
}  // namespace

std::optional<AnalysenWerte> AnalyseLesen(QSqlDatabase db, const QString& analysenNr) {
  QSqlQuery q(db);
  q.prepare("SELECT Datum, Bodenart, BodenartKuerzel, Humus, P2O5, K2O, Mg, pH FROM AnalysenID "
            "WHERE AnalysenNr = ?");
  q.addBindValue(analysenNr);
  // A failed query and an unknown key look the same to the caller.
  if (!q.exec() || !q.next()) return std::nullopt;
  AnalysenWerte w;
  w.Datum = datumLesen(q.value(0));
  w.Bodenart = static_cast<qint16>(q.value(1).toInt());
  w.BodenartKuerzel = static_cast<qint16>(q.value(2).toInt());
  w.Humus = static_cast<qint16>(q.value(3).toInt());
  w.P2O5 = q.value(4).toDouble();
  w.K2O = q.value(5).toDouble();
  w.Mg = q.value(6).isNull() ? -1 : q.value(6).toDouble();
  w.pH = q.value(7).toDouble();
  return w;
}

// Compares the date as ISO text, the form AnalyseSpeichern writes. With several analyses on one
// day the first key in sort order wins. A failed query also yields "x".
QString AnalyseAmDatum(QSqlDatabase db, const QString& flaechenNr, const QDate& datum) {
  QSqlQuery q(db);
  q.prepare("SELECT AnalysenNr FROM ZOFlaechenAnalysen WHERE FlaechenNr = ? AND Datum = ? "
            "ORDER BY AnalysenNr");
  q.addBindValue(flaechenNr);
  q.addBindValue(datum.toString(Qt::ISODate));
  if (q.exec() && q.next()) return q.value(0).toString();
  return QStringLiteral("x");
}

namespace {
AnalysenFehler fehlerText(AnalysenFeld feld, const QString& text, bool fehlt = false) {
  return AnalysenFehler{feld, fehlt, text};
}
QString bereichText(const QString& wert, double hoechst, const QString& einheit) {
  return wert + " muss zwischen 0 und " + ZahlText(hoechst) + " " + einheit + " liegen.";
}
// Both ends belong to the range. The finite check refuses NaN and infinity before the comparisons.
bool imBereich(double wert, double hoechst) {
  return std::isfinite(wert) && wert >= 0 && wert <= hoechst;
}
}  // namespace

AnalysenUebernahme AnalysenEingabeUebernehmen(const AnalysenEingabe& e) {
  AnalysenUebernahme u;
  // An AnalysenEingabe left at its default of 4 ends here, so a group never chosen is reported as
  // missing rather than as wrong.
  if (e.intBodenart < 0 || e.intBodenart > 2) {
    u.fehler = fehlerText(AnalysenFeld::Bodenart, QStringLiteral("Die Bodenart fehlt."), true);
    return u;
  }
  const auto p = ZahlLesen(e.P2O5);
  const auto k = ZahlLesen(e.K2O);
  const auto ph = ZahlLesen(e.pH);
  if (!p || !k || !ph) {
    // The text is the same for the three boxes; the field names the first one without a number, in
    // the order P2O5, K2O, pH.
    const AnalysenFeld feld = !p ? AnalysenFeld::P2O5 : !k ? AnalysenFeld::K2O : AnalysenFeld::pH;
    u.fehler = fehlerText(feld, QStringLiteral("Ein Analysenwert fehlt."), true);
    return u;
  }
  const QString mg = e.Mg.trimmed();
  const auto m = ZahlLesen(mg);
  // The text MagnesiumText shows for -1 is accepted back, so a stored analysis without magnesium
  // can be saved again unchanged.
  if (!m && !mg.isEmpty() && mg != MagnesiumText(-1)) {
    u.fehler = fehlerText(AnalysenFeld::Mg,
                          QStringLiteral("Im Feld Magnesium-Gehalt steht keine Zahl. Tragen Sie "
                                         "eine Zahl ein, oder lassen Sie das Feld leer, wenn "
                                         "Magnesium nicht bestimmt wurde."));
    return u;
  }
  AnalysenWerte w;
  w.Datum = e.Datum;
  w.Bodenart = e.intBodenart;
  // List positions count from 0 and stored ones from 1: nothing chosen (-1) becomes 0, the first
  // entry becomes 1. Humus below follows the same rule.
  w.BodenartKuerzel = static_cast<qint16>(e.bodenartPosition + 1);
  w.Humus = static_cast<qint16>(e.humusPosition + 1);
  w.P2O5 = *p;
  w.K2O = *k;
  w.Mg = m.value_or(-1);
  w.pH = *ph;
  // Runs before the comparison with today, which therefore sees a valid date.
  if (const auto f = AnalysenWertePruefen(w)) {
    u.fehler = *f;
    return u;
  }
  // a year typed wrong would make this the plot's newest analysis for years to come
  if (e.heute.isValid() && w.Datum > e.heute) {
    // A sample taken today passes; an invalid `heute` skips this check.
    u.fehler = fehlerText(AnalysenFeld::Datum,
                          QStringLiteral("Das Datum der Probennahme liegt in der Zukunft. Tragen "
                                         "Sie den Tag ein, an dem die Bodenprobe genommen wurde."));
    return u;
  }
  u.werte = w;
  return u;
}

// Stops at the first value that fails, with the date checked last, so the caller gets one box to
// point at even when several are wrong.
std::optional<AnalysenFehler> AnalysenWertePruefen(const AnalysenWerte& w) {
  if (w.Bodenart < 0 || w.Bodenart > 2)
    return fehlerText(AnalysenFeld::Bodenart,
                      QStringLiteral("Die Bodenart gehört zu keiner der Gruppen leicht, mittel "
                                     "oder schwer."));
  if (w.BodenartKuerzel < 0)
    return fehlerText(AnalysenFeld::Bodenart, QStringLiteral("Die Bodenart ist keine aus der Liste."));
  if (w.Humus < 0 || w.Humus > kHoechsteHumusklasse)
    return fehlerText(AnalysenFeld::Humus,
                      QStringLiteral("Der Humusgehalt ist keine Klasse aus der Liste."));
  if (!imBereich(w.P2O5, kHoechstP2O5))
    return fehlerText(AnalysenFeld::P2O5,
                      bereichText(QStringLiteral("Der Phosphat-Gehalt"), kHoechstP2O5, "mg P2O5/ 100g"));
  if (!imBereich(w.K2O, kHoechstK2O))
    return fehlerText(AnalysenFeld::K2O,
                      bereichText(QStringLiteral("Der Kalium-Gehalt"), kHoechstK2O, "mg K2O/ 100g"));
  // Exactly -1 is exempt from the range; -0.5 is refused like other negative contents.
  if (w.Mg != -1 && !imBereich(w.Mg, kHoechstMg))
    return fehlerText(AnalysenFeld::Mg,
                      bereichText(QStringLiteral("Der Magnesium-Gehalt"), kHoechstMg, "mg Mg/ 100g") +
                          QStringLiteral(" Lassen Sie das Feld leer, wenn Magnesium nicht bestimmt wurde."));
  if (!imBereich(w.pH, kHoechstPH))
    return fehlerText(AnalysenFeld::pH, QStringLiteral("Der pH-Wert muss zwischen 0 und 14 liegen."));
  if (!w.Datum.isValid())
    return fehlerText(AnalysenFeld::Datum, QStringLiteral("Das Datum der Probennahme ist ungültig."));
  return std::nullopt;
}

namespace {
// Only a row with Gliederungspunkt 0 counts as the plot. A failed query counts as no plot.
bool flaecheVorhanden(QSqlDatabase db, const QString& flaechenNr) {
  QSqlQuery q(db);
  q.prepare("SELECT 1 FROM FlaechenID WHERE FlaechenNr = ? AND Gliederungspunkt = 0");
  q.addBindValue(flaechenNr);
  return q.exec() && q.next();
}
}  // namespace

QString AnalyseSpeichern(QSqlDatabase db, const QString& analysenNr, const QString& flaechenNr,
                         const AnalysenWerte& w, QString* fehler) {
  // Checked before the transaction starts, so refused values cause no database work.
  if (const auto f = AnalysenWertePruefen(w)) return fehlerSetzen(fehler, f->text), QString();
  // one reading of the clock: the save time and the row ids tell the same second
  const QDateTime zeit = Jetzt();
  const QString jetzt = zeit.toString(Qt::ISODate);
  Transaktion t(db);
  // a connection that cannot write must not pass for a plot that has gone
  if (!t.gestartet()) return fehlerSetzen(fehler, t.fehler()), QString();
  QSqlQuery q(db);
  // An existing analysis keeps its date and its plot: w.Datum must be valid to pass the check
  // above but isn't written, and flaechenNr isn't looked at.
  if (analysenNr != "x") {
    q.prepare("UPDATE AnalysenID SET LetzteAenderung = ?, Bodenart = ?, BodenartKuerzel = ?, "
              "Humus = ?, P2O5 = ?, K2O = ?, Mg = ?, pH = ? WHERE AnalysenNr = ?");
    // The order must match the placeholders, with the key last for the WHERE clause.
    for (const QVariant& v : {QVariant(jetzt), QVariant(w.Bodenart), QVariant(w.BodenartKuerzel),
                              QVariant(w.Humus), QVariant(w.P2O5), QVariant(w.K2O),
                              QVariant(w.Mg), QVariant(w.pH), QVariant(analysenNr)})
      q.addBindValue(v);
    if (!q.exec()) return fehlerSetzen(fehler, SchreibfehlerText(db, q.lastError())), QString();
    // No row matched means the key has gone since the page loaded it; the transaction is then left
    // without a commit.
    if (q.numRowsAffected() != 1)
      return fehlerSetzen(fehler, QStringLiteral("Die Analyse ist nicht mehr vorhanden.")), QString();
    if (!t.festschreiben()) return fehlerSetzen(fehler, t.fehler()), QString();
    return analysenNr;
  }

  if (flaechenNr.isEmpty() || flaechenNr == "Fl0")
    return fehlerSetzen(fehler, QStringLiteral("Keine Fläche gewählt.")), QString();
  if (!flaecheVorhanden(db, flaechenNr))
    return fehlerSetzen(fehler, QStringLiteral("Die Fläche ist nicht mehr vorhanden.")), QString();
  QSqlError schluesselFehler;
  const QString nr = NaechsterSchluessel(db, "AnalysenID", "AnalysenNr", "An", &schluesselFehler);
  if (nr.isEmpty()) return fehlerSetzen(fehler, SchreibfehlerText(db, schluesselFehler)), QString();
  // Goes into both tables as the same text. AnalyseAmDatum compares this form and
  // NeuesteAnalyseDatum sorts by it, so changing it would break both.
  const QString datum = w.Datum.toString(Qt::ISODate);
  q.prepare("INSERT INTO AnalysenID (AnalysenNr, Datum, Bodenart, BodenartKuerzel, Humus, P2O5, "
            "K2O, Mg, pH, LetzteAenderung, ID) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
  for (const QVariant& v : {QVariant(nr), QVariant(datum), QVariant(w.Bodenart),
                            QVariant(w.BodenartKuerzel), QVariant(w.Humus), QVariant(w.P2O5),
                            QVariant(w.K2O), QVariant(w.Mg), QVariant(w.pH), QVariant(jetzt),
                            QVariant(ZeilenIdErzeugen(zeit))})
    q.addBindValue(v);
  if (!q.exec()) return fehlerSetzen(fehler, SchreibfehlerText(db, q.lastError())), QString();
  QSqlQuery z(db);
  z.prepare("INSERT INTO ZOFlaechenAnalysen (FlaechenNr, AnalysenNr, Datum, AktuellerDatensatz, ID) "
            "VALUES (?,?,?,1,?)");
  z.addBindValue(flaechenNr);
  z.addBindValue(nr);
  z.addBindValue(datum);
  z.addBindValue(ZeilenIdErzeugen(zeit));
  if (!z.exec()) return fehlerSetzen(fehler, SchreibfehlerText(db, z.lastError())), QString();
  // Values and link row are committed together, so no analysis is stored without its plot.
  if (!t.festschreiben()) return fehlerSetzen(fehler, t.fehler()), QString();
  return nr;
}

QString AnalysenZahlText(double wert) { return ZahlTextDoppelt(wert); }

QString MagnesiumText(double mg) {
  return mg == -1 ? QStringLiteral("nicht bestimmt") : AnalysenZahlText(mg);
}

// Only the years are subtracted: from 31 December 2019 to 1 January 2025 gives 6 and the notice,
// from 1 January 2020 to 31 December 2025 gives 5 and none.
bool AlteAnalyseHinweisNoetig(const QDate& analyse, const QDate& heute) {
  if (!analyse.isValid() || !heute.isValid()) return false;
  return heute.year() - analyse.year() > 5;
}

// ISO dates sort as text in calendar order, so the first row is the newest; on equal dates the
// last key in sort order wins. `analysenNr` stays untouched when no row is found.
QDate NeuesteAnalyseDatum(QSqlDatabase db, const QString& flaechenNr, QString* analysenNr) {
  QSqlQuery q(db);
  q.prepare("SELECT AnalysenNr, Datum FROM ZOFlaechenAnalysen WHERE FlaechenNr = ? "
            "ORDER BY Datum DESC, AnalysenNr DESC LIMIT 1");
  q.addBindValue(flaechenNr);
  if (!q.exec() || !q.next()) return QDate();
  if (analysenNr) *analysenNr = q.value(0).toString();
  return datumLesen(q.value(1));
}

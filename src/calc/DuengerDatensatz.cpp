/*
 * Reads, checks, stores and deletes the user's fertiliser and lime products. Both save functions
 * take the same path: the contents are checked before the database is touched, then the key "x"
 * leads to a duplicate search, a new key and an INSERT, while any other key leads to an UPDATE of
 * an existing row. Both branches only prepare and bind; one shared exec and commit follow. The
 * outcome comes back as a status, with the key or the database text where there is one.
 */
#include "calc/DuengerDatensatz.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "data/Datenbank.h"
#include "data/Schluessel.h"
#include "data/Transaktion.h"
#include "platform/Uhr.h"

namespace {
// Names as the user typed them are compared the way the catalogue's database did: without
// regard to case or to trailing blanks, umlauts included.
bool gleicherName(const QString& a, const QString& b) {
  // Only the right end is cut: "Kali " equals "kali", but " Kali" with a leading blank is a
  // different name.
  auto rechtsGekuerzt = [](QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
  };
  return rechtsGekuerzt(a).compare(rechtsGekuerzt(b), Qt::CaseInsensitive) == 0;
}

SpeicherErgebnis fehlgeschlagen(const QString& fehler) {
  SpeicherErgebnis e;
  e.status = SpeicherStatus::Fehler;
  e.fehler = fehler;
  return e;
}
SpeicherErgebnis fehlgeschlagen(QSqlDatabase db, const QSqlQuery& q) {
  return fehlgeschlagen(SchreibfehlerText(db, q.lastError()));
}

// The statement must have exactly one placeholder, which takes the key.
bool zeileVorhanden(QSqlDatabase db, const QString& sql, const QString& nr) {
  QSqlQuery q(db);
  q.prepare(sql);
  q.addBindValue(nr);
  return q.exec() && q.next();
}
}  // namespace

QString DuengerTypBestimmen(double N, double P2O5, double K2O, double Mg) {
  QString typ;
  // The contents are narrowed to float first, so a value too small for a float, such as 1e-50,
  // counts as 0 and adds no letter.
  if (static_cast<float>(N) > 0) typ += QLatin1Char('N');
  if (static_cast<float>(P2O5) > 0) typ += QLatin1Char('P');
  if (static_cast<float>(K2O) > 0) typ += QLatin1Char('K');
  // Magnesium beside another nutrient does not show in the type: 10 % K2O with 4 % Mg is "K".
  if (typ.isEmpty() && static_cast<float>(Mg) > 0) typ = QStringLiteral("Mg");
  return typ;
}

std::optional<int> GehaltUnmoeglich(const QList<double>& gehalte) {
  // a sum such as 33,3 + 33,3 + 33,4 may land a hair above 100
  constexpr double kGrenze = 100.0 + 1e-9;
  double summe = 0;
  int i = 0;
  for (double g : gehalte) {
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    if (!(g >= 0 && g <= kGrenze)) return i;
    summe += g;
    ++i;
  }
  // After the loop i equals the number of contents, which no single index can be: 60 and 50 are
  // each possible, but their sum gives 2.
  if (summe > kGrenze) return i;
  return std::nullopt;
}

Speicherzeit SpeicherzeitErzeugen() {
  // The id is made first and the save time read back from it, so both carry one time even
  // when the id had to move on to the next second.
  const QString id = ZeilenIdErzeugen();
  // Day, month and year start at offsets 0, 2 and 4, hours, minutes and seconds at 8, 10 and 12.
  // The digits after the fourteenth belong to the id alone.
  const QString t = id.left(14);  // ddMMyyyyHHmmss
  return {t.mid(0, 2) + '.' + t.mid(2, 2) + '.' + t.mid(4, 4) + ' ' + t.mid(8, 2) + ':' +
              t.mid(10, 2) + ':' + t.mid(12, 2),
          id};
}

QString SpeicherzeitText(const QDateTime& zeit) {
  // Must keep the layout SpeicherzeitErzeugen builds by hand, as both fill LetzteAenderung.
  // Capital MM is the month, small mm the minutes.
  return zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

std::optional<DuengerDaten> DuengerLesen(QSqlDatabase kep, const QString& duengerNr) {
  QSqlQuery q(kep);
  q.prepare(
      QStringLiteral("SELECT DuengerNr, Bezeichnung, Typ, Eingabe, N, P2O5, K2O, Mg, Norg "
                     "FROM DuengerID WHERE DuengerNr = ?"));
  q.addBindValue(duengerNr.trimmed());
  // A missing row and a failed query look the same to the caller.
  if (!q.exec() || !q.next()) return std::nullopt;
  DuengerDaten d;
  // The value indexes follow the column order of the SELECT; a column added in the middle shifts
  // all those after it.
  d.DuengerNr = q.value(0).toString();
  d.Bezeichnung = q.value(1).toString();
  d.Typ = q.value(2).toString();
  d.Eingabe = q.value(3).toString();
  d.N = q.value(4).toDouble();
  d.P2O5 = q.value(5).toDouble();
  d.K2O = q.value(6).toDouble();
  d.Mg = q.value(7).toDouble();
  d.Norg = q.value(8).toInt();
  return d;
}

SpeicherErgebnis DuengerSpeichern(QSqlDatabase kep, const QString& duengerNr,
                                  const DuengerEingabe& e) {
  SpeicherErgebnis erg;
  // Comes before the range check, so contents without any positive value end as KeinTyp. A
  // negative content beside a positive one gets past this and is refused below.
  erg.Typ = DuengerTypBestimmen(e.N, e.P2O5, e.K2O, e.Mg);
  if (erg.Typ.isEmpty()) {
    erg.status = SpeicherStatus::KeinTyp;
    return erg;
  }
  // Tests whether there is a result, not its value: index 0, a bad nitrogen content, counts as
  // impossible too.
  if (GehaltUnmoeglich({e.N, e.P2O5, e.K2O, e.Mg})) {
    erg.status = SpeicherStatus::Unmoeglich;
    return erg;
  }
  // Opened before the duplicate search, so that search, key and write share one transaction.
  Transaktion t(kep);
  QSqlQuery q(kep);
  if (duengerNr == QLatin1String("x")) {
    // SQL narrows the rows down by the four contents, which must match exactly. The name is
    // compared in code, because gleicherName has its own rule for case and trailing blanks.
    q.prepare(
        QStringLiteral("SELECT DuengerNr, Bezeichnung FROM DuengerID WHERE N = ? AND P2O5 = ? AND "
                       "K2O = ? AND Mg = ?"));
    for (double w : {e.N, e.P2O5, e.K2O, e.Mg}) q.addBindValue(w);
    if (!q.exec()) return fehlgeschlagen(kep, q);
    while (q.next()) {
      if (!gleicherName(q.value(1).toString(), e.Bezeichnung)) continue;
      erg.status = SpeicherStatus::Doppelt;
      // The key of the stored row goes back, so the caller can point to the existing product.
      erg.Nr = q.value(0).toString();
      return erg;
    }
    QSqlError schluesselFehler;
    erg.Nr = NaechsterSchluessel(kep, QStringLiteral("DuengerID"), QStringLiteral("DuengerNr"),
                                 QStringLiteral("Du"), &schluesselFehler);
    // An empty key means that none could be determined; schluesselFehler then holds the reason.
    if (erg.Nr.isEmpty()) return fehlgeschlagen(SchreibfehlerText(kep, schluesselFehler));
    const Speicherzeit zeit = SpeicherzeitErzeugen();
    q.prepare(QStringLiteral(
        "INSERT INTO DuengerID (DuengerNr, Typ, Eingabe, AktuellerDatensatz, Bezeichnung, N, Norg, "
        "P2O5, K2O, Mg, LetzteAenderung, ID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
    // The values are bound by position, so their order must match the column list above; here Norg
    // stands between N and P2O5.
    for (const QVariant& w :
         QVariantList{erg.Nr, erg.Typ, QStringLiteral("Nutzer"), 1, e.Bezeichnung, e.N, e.Norg,
                      e.P2O5, e.K2O, e.Mg, zeit.LetzteAenderung, zeit.ID})
      q.addBindValue(w);
  } else {
    erg.Nr = duengerNr.trimmed();
    // An UPDATE that matches no row still succeeds in SQL, so a vanished row has to be noticed
    // beforehand.
    if (!zeileVorhanden(kep, QStringLiteral("SELECT 1 FROM DuengerID WHERE DuengerNr = ?"),
                        erg.Nr)) {
      erg.status = SpeicherStatus::Fehlt;
      return erg;
    }
    // ID is left out on purpose of the SET list: the row keeps the id of its creation, and from
    // now on its digits may differ from LetzteAenderung.
    q.prepare(QStringLiteral(
        "UPDATE DuengerID SET Typ = ?, Eingabe = ?, AktuellerDatensatz = ?, Bezeichnung = ?, N = "
        "?, "
        "Norg = ?, P2O5 = ?, K2O = ?, Mg = ?, LetzteAenderung = ? WHERE DuengerNr = ?"));
    for (const QVariant& w :
         QVariantList{erg.Typ, QStringLiteral("Nutzer"), 1, e.Bezeichnung, e.N, e.Norg, e.P2O5,
                      e.K2O, e.Mg, SpeicherzeitText(Jetzt()), erg.Nr})
      q.addBindValue(w);
  }
  // Runs whichever statement was prepared above, the INSERT or the UPDATE.
  if (!q.exec()) return fehlgeschlagen(kep, q);
  // Commits only a transaction that was started here. A failed commit is reported as Fehler, so
  // Gespeichert is set only after this point.
  if (t.gestartet() && !t.festschreiben()) return fehlgeschlagen(t.fehler());
  erg.status = SpeicherStatus::Gespeichert;
  return erg;
}

bool DuengerLoeschen(QSqlDatabase kep, const QString& duengerNr, QString* fehler) {
  QSqlQuery q(kep);
  q.prepare(QStringLiteral("DELETE FROM DuengerID WHERE DuengerNr = ?"));
  q.addBindValue(duengerNr.trimmed());
  // Success means that the statement ran: a key without a row also returns true. The error text is
  // written only on failure.
  if (q.exec()) return true;
  if (fehler) *fehler = SchreibfehlerText(kep, q.lastError());
  return false;
}

// The error text is left untouched both on success and when there is no row, so the caller should
// pass in an empty string to tell a failed read from a missing product.
std::optional<KalkDaten> KalkLesen(QSqlDatabase kep, const QString& kalkNr, QString* fehler) {
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  if (!q.prepare(QStringLiteral(
          "SELECT KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3 FROM KalkID WHERE KalkNr = ?"))) {
    if (fehler) *fehler = q.lastError().text();
    return std::nullopt;
  }
  q.addBindValue(kalkNr.trimmed());
  if (!q.exec()) {
    if (fehler) *fehler = q.lastError().text();
    return std::nullopt;
  }
  if (!q.next()) return std::nullopt;
  KalkDaten k;
  k.KalkNr = q.value(0).toString();
  k.Eingabe = q.value(1).toString();
  k.Bezeichnung = q.value(2).toString();
  k.CaCO3 = q.value(3).toDouble();
  k.MgCO3 = q.value(4).toDouble();
  return k;
}

SpeicherErgebnis KalkSpeichern(QSqlDatabase kep, const QString& kalkNr, const QString& bezeichnung,
                               double CaCO3, double MgCO3) {
  SpeicherErgebnis erg;
  // The negation refuses NaN as well as a sum of 0. A pair such as -5 and 10 passes here and is
  // caught by the range check.
  if (!(CaCO3 + MgCO3 > 0)) {
    erg.status = SpeicherStatus::KeinCarbonat;
    return erg;
  }
  if (GehaltUnmoeglich({CaCO3, MgCO3})) {
    erg.status = SpeicherStatus::Unmoeglich;
    return erg;
  }
  Transaktion t(kep);
  QSqlQuery q(kep);
  if (kalkNr == QLatin1String("x")) {
    q.prepare(
        QStringLiteral("SELECT KalkNr, Bezeichnung FROM KalkID WHERE MgCO3 = ? AND CaCO3 = ?"));
    // MgCO3 is bound first because the WHERE clause names it first; swapped values would search
    // for a different product.
    q.addBindValue(MgCO3);
    q.addBindValue(CaCO3);
    if (!q.exec()) return fehlgeschlagen(kep, q);
    while (q.next()) {
      if (!gleicherName(q.value(1).toString(), bezeichnung)) continue;
      erg.status = SpeicherStatus::Doppelt;
      erg.Nr = q.value(0).toString();
      return erg;
    }
    QSqlError schluesselFehler;
    erg.Nr = NaechsterSchluessel(kep, QStringLiteral("KalkID"), QStringLiteral("KalkNr"),
                                 QStringLiteral("Ka"), &schluesselFehler);
    if (erg.Nr.isEmpty()) return fehlgeschlagen(SchreibfehlerText(kep, schluesselFehler));
    // One call supplies both the save time and the id, so the two agree in a new row.
    const Speicherzeit zeit = SpeicherzeitErzeugen();
    q.prepare(QStringLiteral(
        "INSERT INTO KalkID (KalkNr, Eingabe, Bezeichnung, CaCO3, MgCO3, LetzteAenderung, ID) "
        "VALUES (?,?,?,?,?,?,?)"));
    for (const QVariant& w : QVariantList{erg.Nr, QStringLiteral("Nutzer"), bezeichnung, CaCO3,
                                          MgCO3, zeit.LetzteAenderung, zeit.ID})
      q.addBindValue(w);
  } else {
    erg.Nr = kalkNr.trimmed();
    // As with fertilisers, the UPDATE alone would not reveal that the row is gone.
    if (!zeileVorhanden(kep, QStringLiteral("SELECT 1 FROM KalkID WHERE KalkNr = ?"), erg.Nr)) {
      erg.status = SpeicherStatus::Fehlt;
      return erg;
    }
    q.prepare(QStringLiteral(
        "UPDATE KalkID SET Eingabe = ?, Bezeichnung = ?, CaCO3 = ?, MgCO3 = ?, LetzteAenderung = ? "
        "WHERE KalkNr = ?"));
    for (const QVariant& w : QVariantList{QStringLiteral("Nutzer"), bezeichnung, CaCO3, MgCO3,
                                          SpeicherzeitText(Jetzt()), erg.Nr})
      q.addBindValue(w);
  }
  if (!q.exec()) return fehlgeschlagen(kep, q);
  // Without a transaction of its own the function skips the commit and still reports Gespeichert.
  if (t.gestartet() && !t.festschreiben()) return fehlgeschlagen(t.fehler());
  erg.status = SpeicherStatus::Gespeichert;
  return erg;
}

bool KalkLoeschen(QSqlDatabase kep, const QString& kalkNr, QString* fehler) {
  QSqlQuery q(kep);
  q.prepare(QStringLiteral("DELETE FROM KalkID WHERE KalkNr = ?"));
  q.addBindValue(kalkNr.trimmed());
  // True also when no row had this key.
  if (q.exec()) return true;
  if (fehler) *fehler = SchreibfehlerText(kep, q.lastError());
  return false;
}

// The contents arrive as finished text, so the caller decides on decimals and separator.
QString KalkDoppeltText(const QString& bezeichnung, const QString& CaCO3, const QString& MgCO3) {
  return bezeichnung + QStringLiteral(" mit ") + CaCO3 + QStringLiteral("% CaCO3 und ") + MgCO3 +
         QStringLiteral("% MgCO3") + QStringLiteral("\n\r") +
         QStringLiteral("ist in der Liste bereits vorhanden");
}

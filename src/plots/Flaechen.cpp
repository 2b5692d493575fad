#include "plots/Flaechen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schluessel.h"
#include "data/Transaktion.h"
#include "data/Zahlen.h"
#include "platform/Gebietsschema.h"
#include "platform/Uhr.h"

namespace {
QVariant optionalWert(const std::optional<int>& w) {
  return w ? QVariant(*w) : QVariant(QMetaType(QMetaType::Int));
}
std::optional<int> optionalLesen(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return v.toInt();
}
QString zeitText(const QDateTime& zeit) { return zeit.toString(Qt::ISODate); }

bool melden(QSqlDatabase db, const QSqlQuery& q, QString* fehler) {
  if (fehler) *fehler = SchreibfehlerText(db, q.lastError());
  return false;
}

bool pruefen(const FlaechenEingabe& e, QString* fehler) {
  const auto f = FlaechenEingabePruefen(e);
  if (f && fehler) *fehler = f->text;
  return !f;
}

QString neueZeile(QSqlDatabase db, bool gruppe, int gruppierungNr, const FlaechenEingabe& e,
                  QString* fehler) {
  if (!gruppe && !pruefen(e, fehler)) return QString();
  // one reading of the clock: the save time and the row id tell the same second
  const QDateTime zeit = Jetzt();
  Transaktion t(db);
  QSqlError schluesselFehler;
  const QString nr = NaechsterSchluessel(db, "FlaechenID", "FlaechenNr", "Fl", &schluesselFehler);
  if (nr.isEmpty()) {
    if (fehler) *fehler = SchreibfehlerText(db, schluesselFehler);
    return QString();
  }
  QSqlQuery q(db);
  q.prepare(
      "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
      "Laenge, Breite, Flaeche, Bodenart, kompost, Nutzung, AktuellerDatensatz, "
      "LetzteAenderung) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
  q.addBindValue(ZeilenIdErzeugen(zeit));
  q.addBindValue(nr);
  q.addBindValue(gruppe ? 1 : 0);
  q.addBindValue(gruppierungNr);
  q.addBindValue(e.Bezeichnung);
  q.addBindValue(gruppe ? 0.0 : double(e.Laenge));
  q.addBindValue(gruppe ? 0.0 : double(e.Breite));
  q.addBindValue(gruppe ? 0.0 : double(e.Flaeche));
  // a group gets soil type 0 and no compost or use; a plot no soil type
  q.addBindValue(gruppe ? QVariant(0) : QVariant(QMetaType(QMetaType::Int)));
  q.addBindValue(gruppe ? QVariant(QMetaType(QMetaType::Int)) : QVariant(e.kompost));
  q.addBindValue(gruppe ? QVariant(QMetaType(QMetaType::Int)) : optionalWert(e.Nutzung));
  q.addBindValue(e.AktuellerDatensatz ? 1 : 0);
  q.addBindValue(zeitText(zeit));
  if (!q.exec()) return melden(db, q, fehler), QString();
  if (!t.festschreiben()) {
    if (fehler) *fehler = t.fehler();
    return QString();
  }
  return nr;
}
}  // namespace

std::optional<FlaechenZeile> FlaecheLesen(QSqlDatabase db, const QString& flaechenNr) {
  QSqlQuery q(db);
  q.prepare(
      "SELECT ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, Laenge, Breite, "
      "Flaeche, Bodenart, kompost, Nutzung, AktuellerDatensatz, LetzteAenderung "
      "FROM FlaechenID WHERE FlaechenNr = ?");
  q.addBindValue(flaechenNr);
  if (!q.exec() || !q.next()) return std::nullopt;
  FlaechenZeile z;
  z.ID = q.value(0).toString();
  z.FlaechenNr = q.value(1).toString();
  z.Gliederungspunkt = q.value(2).toInt() != 0;
  z.GruppierungNr = q.value(3).toInt();
  z.Bezeichnung = q.value(4).toString();
  z.Laenge = q.value(5).toFloat();
  z.Breite = q.value(6).toFloat();
  z.Flaeche = q.value(7).toFloat();
  z.Bodenart = optionalLesen(q.value(8));
  z.kompost = optionalLesen(q.value(9));
  z.Nutzung = optionalLesen(q.value(10));
  z.AktuellerDatensatz = q.value(11).toInt() != 0;
  QString zeit = q.value(12).toString();
  zeit.replace(' ', 'T');
  z.LetzteAenderung = QDateTime::fromString(zeit.left(19), Qt::ISODate);
  return z;
}

QString FlaecheNeuSpeichern(QSqlDatabase db, int gruppierungNr, const FlaechenEingabe& e,
                            QString* fehler) {
  return neueZeile(db, false, gruppierungNr, e, fehler);
}

bool FlaecheAendernSpeichern(QSqlDatabase db, const QString& flaechenNr,
                             const FlaechenEingabe& e, QString* fehler) {
  if (!pruefen(e, fehler)) return false;
  QSqlQuery q(db);
  q.prepare(
      "UPDATE FlaechenID SET Bezeichnung = ?, Breite = ?, Laenge = ?, Flaeche = ?, kompost = ?, "
      "Nutzung = ?, AktuellerDatensatz = ?, LetzteAenderung = ? WHERE FlaechenNr = ?");
  q.addBindValue(e.Bezeichnung);
  q.addBindValue(double(e.Breite));
  q.addBindValue(double(e.Laenge));
  q.addBindValue(double(e.Flaeche));
  q.addBindValue(e.kompost);
  q.addBindValue(optionalWert(e.Nutzung));
  q.addBindValue(e.AktuellerDatensatz ? 1 : 0);
  q.addBindValue(zeitText(Jetzt()));
  q.addBindValue(flaechenNr);
  if (!q.exec()) return melden(db, q, fehler);
  if (q.numRowsAffected() != 1) {
    if (fehler) *fehler = QStringLiteral("Die Fläche ist nicht mehr vorhanden.");
    return false;
  }
  return true;
}

QString GruppeNeuSpeichern(QSqlDatabase db, int gruppierungNr, const QString& bezeichnung,
                           QString* fehler) {
  FlaechenEingabe e;
  e.Bezeichnung = bezeichnung;
  return neueZeile(db, true, gruppierungNr, e, fehler);
}

bool GruppeAendernSpeichern(QSqlDatabase db, const QString& flaechenNr,
                            const QString& bezeichnung, bool aktuell, QString* fehler) {
  QSqlQuery q(db);
  q.prepare("UPDATE FlaechenID SET Bezeichnung = ?, AktuellerDatensatz = ? WHERE FlaechenNr = ?");
  q.addBindValue(bezeichnung);
  q.addBindValue(aktuell ? 1 : 0);
  q.addBindValue(flaechenNr);
  if (!q.exec()) return melden(db, q, fehler);
  if (q.numRowsAffected() != 1) {
    if (fehler) *fehler = QStringLiteral("Die Gruppe ist nicht mehr vorhanden.");
    return false;
  }
  return true;
}

namespace {
std::optional<FlaechenFehler> massPruefen(float wert, float hoechst, FlaechenFeld feld,
                                          const QString& name, const QString& einheit) {
  if (std::isfinite(wert) && wert >= 0 && wert <= hoechst) return std::nullopt;
  return FlaechenFehler{feld, name + " muss zwischen 0 und " + ZahlText(hoechst) + " " + einheit +
                                  " liegen."};
}
}  // namespace

std::optional<FlaechenFehler> FlaechenEingabePruefen(const FlaechenEingabe& e) {
  if (auto f = massPruefen(e.Laenge, kHoechstLaenge, FlaechenFeld::Laenge, "Die Länge", "m")) return f;
  if (auto f = massPruefen(e.Breite, kHoechstLaenge, FlaechenFeld::Breite, "Die Breite", "m")) return f;
  if (auto f = massPruefen(e.Flaeche, kHoechstFlaeche, FlaechenFeld::Flaeche, "Die Fläche",
                           QStringLiteral("m²")))
    return f;
  if (e.kompost != 0 && e.kompost != 1)
    return FlaechenFehler{FlaechenFeld::Kompost,
                          QStringLiteral("Der Einsatz von Kompost ist weder ja noch nein.")};
  return std::nullopt;
}

std::optional<QString> FlaecheAusMassen(const QString& laenge, const QString& breite,
                                        const QString& geaendertesFeld) {
  const auto g = ZahlLesen(geaendertesFeld);
  if (!g || *g == 0) return std::nullopt;
  const auto l = ZahlLesen(laenge);
  const auto b = ZahlLesen(breite);
  if (!l || !b) return std::nullopt;
  // single precision as the fields are, then one decimal half to even
  const float produkt = static_cast<float>(*l) * static_cast<float>(*b);
  return ZahlText(RundenGerade(produkt, 1));
}

bool MasseVerwerfen(const QString& flaecheDanach) { return IstZahlImGebietsschema(flaecheDanach); }

bool MassLesen(const QString& text, float* wert) {
  if (text.trimmed().isEmpty()) {
    *wert = 0;
    return true;
  }
  const auto z = ZahlLesen(text);
  if (!z) return false;
  *wert = static_cast<float>(*z);
  return true;
}

namespace {
QVector<Katalogeintrag> liste(QSqlDatabase db, const QString& sql) {
  QVector<Katalogeintrag> aus;
  QSqlQuery q(db);
  if (!q.exec(sql)) return aus;
  while (q.next()) {
    Katalogeintrag e{q.value(0).toInt(), q.value(1).toString()};
    if (q.record().count() > 2) e.text += " (" + q.value(2).toString() + ")";
    aus.append(e);
  }
  return aus;
}
}  // namespace

QVector<Katalogeintrag> NutzungenLesen(QSqlDatabase kep) {
  return liste(kep, "SELECT ID, Nutzung FROM Nutzung ORDER BY ID");
}
QVector<Katalogeintrag> BodenartenLesen(QSqlDatabase kep) {
  return liste(kep, "SELECT ID, Bezeichnung, Kuerzel FROM Bodenart ORDER BY ID");
}
QVector<Katalogeintrag> HumusklassenLesen(QSqlDatabase kep) {
  return liste(kep, "SELECT ID, Bereich FROM Humus ORDER BY ID");
}

qint16 BodenartGruppe(int listenPosition) {
  if (listenPosition < 0) return 4;
  if (listenPosition <= 2) return 0;
  if (listenPosition <= 4) return 1;
  return 2;
}

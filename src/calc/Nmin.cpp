#include "calc/Nmin.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "data/Datenbank.h"
#include "data/Schluessel.h"
#include "data/Transaktion.h"
#include "data/Zahlen.h"

namespace {
// Rows are matched by day: a stored time of day never matters.
QDate tagLesen(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

// ID of the plot's row of that day, empty when there is none.
bool zeileDesTages(QSqlDatabase db, const QString& flaechenNr, const QDate& tag, QString& id,
                   QVariant* nmin = nullptr, QVariant* einheit = nullptr,
                   QSqlError* fehler = nullptr) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // a failed prepare leaves exec without the reason
  if (!q.prepare("SELECT ID, Datum, Nmin, Einheit FROM Nmin WHERE FlaechenNr = ?")) {
    if (fehler) *fehler = q.lastError();
    return false;
  }
  q.addBindValue(flaechenNr);
  if (!q.exec()) {
    if (fehler) *fehler = q.lastError();
    return false;
  }
  id.clear();
  while (q.next()) {
    if (tagLesen(q.value(1)) != tag) continue;
    id = q.value(0).toString();
    if (nmin) *nmin = q.value(2);
    if (einheit) *einheit = q.value(3);
    break;
  }
  return true;
}
}  // namespace

NminSpeicherung NminSpeichern(QSqlDatabase daten, const QString& flaechenNr, const QDate& tag,
                              const QString& text, int einheit) {
  NminSpeicherung s;
  if (text.trimmed().isEmpty()) return s;
  const auto wert = ZahlLesen(text.trimmed());
  if (!wert) {
    s.ergebnis = NminSpeicherErgebnis::KeineZahl;
    return s;
  }
  s.ergebnis = NminSpeicherErgebnis::Fehler;
  Transaktion tr(daten);
  QString id;
  QSqlError lesefehler;
  if (!tr.gestartet() ||
      !zeileDesTages(daten, flaechenNr, tag, id, nullptr, nullptr, &lesefehler)) {
    s.fehler = tr.gestartet() ? SchreibfehlerText(daten, lesefehler) : tr.fehler();
    return s;
  }
  QSqlQuery q(daten);
  if (!id.isEmpty()) {
    q.prepare("UPDATE Nmin SET Nmin = ?, Einheit = ? WHERE ID = ?");
    q.addBindValue(*wert);
    q.addBindValue(einheit);
    q.addBindValue(id);
  } else {
    q.prepare("INSERT INTO Nmin (ID, FlaechenNr, Datum, Nmin, Einheit) VALUES (?,?,?,?,?)");
    q.addBindValue(ZeilenIdErzeugen());
    q.addBindValue(flaechenNr);
    q.addBindValue(tag);
    q.addBindValue(*wert);
    q.addBindValue(einheit);
  }
  if (!q.exec()) {
    s.fehler = SchreibfehlerText(daten, q.lastError());
    return s;
  }
  if (!tr.festschreiben()) {
    s.fehler = tr.fehler();
    return s;
  }
  s.ergebnis = NminSpeicherErgebnis::Gespeichert;
  s.sngNmin = static_cast<float>(*wert);
  return s;
}

std::optional<NminWert> NminEinlesen(QSqlDatabase daten, const QString& flaechenNr,
                                     const QDate& tag) {
  QString id;
  QVariant nmin, einheit;
  if (!zeileDesTages(daten, flaechenNr, tag, id, &nmin, &einheit) || id.isEmpty())
    return std::nullopt;
  NminWert w;
  bool ok = false;
  const double zahl = nmin.toDouble(&ok);
  if (nmin.isNull() || !ok) return std::nullopt;  // a row without a value shows nothing
  w.sngNmin = static_cast<float>(zahl);
  w.text = ZahlText(w.sngNmin);
  const int e = einheit.toInt();
  w.einheit = static_cast<qint16>(e >= 0 && e <= 2 ? e : 0);
  return w;
}

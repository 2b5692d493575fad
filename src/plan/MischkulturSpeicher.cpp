#include "plan/MischkulturSpeicher.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "data/Datenbank.h"
#include "data/Schluessel.h"
#include "data/Transaktion.h"
#include "plan/MKEditorKulturen.h"

namespace {
bool ausfuehren(QSqlDatabase db, QSqlQuery& q, QString* fehler) {
  if (q.exec()) return true;
  if (fehler) *fehler = SchreibfehlerText(db, q.lastError());
  return false;
}
}  // namespace

QString MischkulturZeilenSpeichern(QSqlDatabase daten, const QString& mkid,
                                   const QString& flaechenNr, const QVector<BalkenSatz>& balken,
                                   const QDateTime& jetzt, QString* fehler) {
  Transaktion t(daten);
  if (!t.gestartet()) {
    if (fehler) *fehler = t.fehler();
    return {};
  }
  const QString zeit = jetzt.toString(Qt::ISODate);
  QString plan = mkid;
  bool planZeileFehlt = plan.isEmpty();
  if (!plan.isEmpty()) {
    QSqlQuery u(daten);
    u.prepare(QStringLiteral("UPDATE MischkulturID SET DatumPlanung = ? WHERE MKID = ?"));
    u.addBindValue(zeit);
    u.addBindValue(plan);
    if (!ausfuehren(daten, u, fehler)) return {};
    // a plan whose row has gone meanwhile is written anew under its key
    planZeileFehlt = u.numRowsAffected() == 0;
    QSqlQuery d(daten);
    d.prepare(QStringLiteral("DELETE FROM MKEditor WHERE MKID = ?"));
    d.addBindValue(plan);
    if (!ausfuehren(daten, d, fehler)) return {};
  } else {
    plan = PlanIdErzeugen();
  }
  if (planZeileFehlt) {
    QSqlQuery p(daten);
    p.prepare(QStringLiteral("INSERT INTO MischkulturID (MKID, FlaechenNr, DatumPlanung) "
                             "VALUES (?, ?, ?)"));
    p.addBindValue(plan);
    p.addBindValue(flaechenNr);
    p.addBindValue(zeit);
    if (!ausfuehren(daten, p, fehler)) return {};
  }
  QSqlQuery z(daten);
  z.prepare(QStringLiteral("INSERT INTO MKEditor (ID, MKID, KulturID, Kultur, Left, Top, Farbe, "
                           "Dauer, Start) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const BalkenSatz& b : balken) {
    z.addBindValue(PlanIdErzeugen());
    z.addBindValue(plan);
    z.addBindValue(b.KulturID);
    z.addBindValue(b.Kultur);
    z.addBindValue(static_cast<double>(b.Left));
    z.addBindValue(static_cast<double>(b.Top));
    z.addBindValue(b.Farbe);
    z.addBindValue(b.Dauer);
    z.addBindValue(b.Start);
    if (!ausfuehren(daten, z, fehler)) return {};
  }
  if (!t.festschreiben()) {
    if (fehler) *fehler = t.fehler();
    return {};
  }
  return plan;
}

QVector<BalkenSatz> MischkulturBalkenLesen(QSqlDatabase daten, QSqlDatabase kep,
                                           const QString& mkid, BalkenFolge folge,
                                           QVector<bool>* begrenzt) {
  QVector<BalkenSatz> balken;
  if (begrenzt) begrenzt->clear();
  QSqlQuery q(daten);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT KulturID, Kultur, Top, Left, Dauer, Start, Farbe FROM MKEditor "
                           "WHERE MKID = ? ORDER BY ") +
            (folge == BalkenFolge::SpaetesterStartZuerst ? QStringLiteral("Start DESC")
                                                         : QStringLiteral("Left , Top")));
  q.addBindValue(mkid);
  if (!q.exec()) return balken;
  while (q.next()) {
    // far out of range is as good as just out of range, and must not wrap in the narrow types
    BalkenSatz b;
    b.KulturID = q.value(0).toString();
    b.Kultur = q.value(1).toString();
    b.Top = static_cast<float>(std::clamp(q.value(2).toDouble(), -1.0, 2.0));
    b.Left = static_cast<float>(std::clamp(q.value(3).toDouble(), -1.0, 2.0));
    b.Dauer = static_cast<qint16>(std::clamp(q.value(4).toInt(), 0, kJahrTage + 1));
    b.Start = static_cast<qint16>(std::clamp(q.value(5).toInt(), -1, 99));
    b.Farbe = q.value(6).toInt();
    std::optional<int> tage;
    if (b.Dauer <= 0)
      if (const auto k = KulturTageLesen(kep, b.KulturID)) tage = k->Tage;
    const BalkenSatz imFeld = GespeichertenBalkenBegrenzen(b, tage);
    if (begrenzt)
      begrenzt->append(imFeld.Left != b.Left || imFeld.Top != b.Top || imFeld.Dauer != b.Dauer ||
                       imFeld.Start != b.Start);
    balken.append(imFeld);
  }
  return balken;
}

bool MischkulturZeilenLoeschen(QSqlDatabase daten, const QString& mkid, QString* fehler) {
  if (mkid.isEmpty()) return true;
  // without its transaction a failure could leave the plan without its bars
  Transaktion t(daten);
  if (!t.gestartet()) {
    if (fehler) *fehler = t.fehler();
    return false;
  }
  for (const char* sql : {"DELETE FROM MKEditor WHERE MKID = ?", "DELETE FROM MischkulturID WHERE MKID = ?"}) {
    QSqlQuery q(daten);
    q.prepare(QString::fromLatin1(sql));
    q.addBindValue(mkid);
    if (!ausfuehren(daten, q, fehler)) return false;
  }
  if (!t.festschreiben()) {
    if (fehler) *fehler = t.fehler();
    return false;
  }
  return true;
}

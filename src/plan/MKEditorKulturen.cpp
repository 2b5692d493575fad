/*
 * Fills the planner's tree from KulturID, then colours it from MKFarben. Groups come first because
 * crops take their picture from the parent node, and colours come last because they are set on
 * nodes already in the tree. A query that fails leaves its part out while the rest is still built.
 * The cultivation time is a separate read by crop number.
 */
#include "plan/MKEditorKulturen.h"

#include <QSqlQuery>

#include "data/Einstellungen.h"

namespace {
const QString kBild = QStringLiteral("Ku1001");

// A parent that is not empty must already be in the tree, as its picture is copied to the crop.
void kulturAnhaengen(BaumModell& baum, const QString& parent, QSqlQuery& q) {
  while (q.next()) {
    const QString nr = q.value(0).toString();
    baum.hinzufuegen(parent, nr, q.value(1).toString(), "Kultur",
                     parent.isEmpty() ? kBild : baum.knoten(parent)->bild);
  }
}
}  // namespace

BaumModell MKEditorBaumAufbauen(QSqlDatabase kep) {
  BaumModell baum;
  baum.hinzufuegen(QString(), "Ku1007", QStringLiteral("Pflanzung & Aussaat"), "Grp", kBild);
  baum.hinzufuegen(QString(), "Ku1008", QStringLiteral("Dauerkulturen"), "Grp", kBild);
  // Ku1009 joins the roots after this loop; earlier, it would be queried for crops of its own like
  // a group.
  for (const QString& gruppe : baum.wurzeln()) {
    QSqlQuery q(kep);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT KulturNr, Bezeichnung, GruppierungNr FROM KulturID "
                             "WHERE GruppierungNr = ? AND Gliederungspunkt = 0"));
    // The digits after "Ku" are the key: "Ku1007" reads the crops with GruppierungNr 1007.
    q.addBindValue(gruppe.mid(2).toInt());
    if (q.exec()) kulturAnhaengen(baum, gruppe, q);
    // the database sorts umlauts after z; the tree sorts them as a German reader does
    baum.kinderSortieren(gruppe);
  }
  {
    QSqlQuery q(kep);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT KulturNr, Bezeichnung, GruppierungNr FROM KulturID WHERE KulturNr = ?"));
    q.addBindValue(QStringLiteral("Ku1009"));
    if (q.exec()) kulturAnhaengen(baum, QString(), q);
  }
  QSqlQuery f(kep);
  f.setForwardOnly(true);
  if (f.exec(QStringLiteral("SELECT KulturID, r, g, b FROM MKFarben"))) {
    while (f.next()) {
      BaumKnoten* k = baum.knoten(f.value(0).toString());
      if (!k || k->tag == "Grp") continue;  // a group stays a group, whatever the table says
      k->tag = QString::number(FarbWert(f.value(1).toInt(), f.value(2).toInt(), f.value(3).toInt()));
    }
  }
  return baum;
}

std::optional<KulturDauer> KulturTageLesen(QSqlDatabase kep, const QString& kulturNr) {
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT KulturNr, Tage FROM KulturID WHERE KulturNr = ?"));
  q.addBindValue(kulturNr);
  if (!q.exec() || !q.next()) return std::nullopt;
  KulturDauer d{q.value(0).toString(), std::nullopt};
  // NULL stays unset, because toInt would turn it into 0 days.
  if (!q.value(1).isNull()) d.Tage = q.value(1).toInt();
  return d;
}

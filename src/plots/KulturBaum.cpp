#include "plots/KulturBaum.h"

#include <QCollator>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

#include "data/Kalender.h"
#include "plots/Flaechenauswahl.h"

namespace {
struct Eintrag {
  QString nr;
  QString name;
  qint64 gruppierung = 0;
};
}  // namespace

KulturBaumErgebnis AnalysierteFlaechenBaumAufbauen(QSqlDatabase daten) {
  KulturBaumErgebnis e;
  BaumModell& baum = e.baum;
  baum.hinzufuegen(QString(), "Fl0", QStringLiteral("Flächen"), "Grp", "Grp");

  QVector<Eintrag> gruppen;
  QHash<QString, Eintrag> flaechen;
  {
    QSqlQuery q(daten);
    q.setForwardOnly(true);
    if (!q.exec("SELECT FlaechenNr, Bezeichnung, Gliederungspunkt, GruppierungNr FROM FlaechenID")) {
      e.fehler = true;
      return e;
    }
    while (q.next()) {
      Eintrag z{q.value(0).toString(), q.value(1).toString(), q.value(3).toLongLong()};
      if (q.value(2).toInt() != 0)
        gruppen.append(z);
      else
        flaechen.insert(z.nr, z);
    }
  }
  const QCollator c = NamensVergleich();
  std::stable_sort(gruppen.begin(), gruppen.end(),
                   [&](const Eintrag& a, const Eintrag& b) { return c.compare(a.name, b.name) < 0; });
  for (const Eintrag& g : gruppen) baum.hinzufuegen("Fl0", g.nr, g.name, "Grp", "Grp");

  QSqlQuery q(daten);
  q.setForwardOnly(true);
  if (!q.exec("SELECT DISTINCT FlaechenNr FROM ZOFlaechenAnalysen ORDER BY FlaechenNr")) {
    e.fehler = true;
    return e;
  }
  while (q.next()) {
    auto it = flaechen.constFind(q.value(0).toString());
    if (it == flaechen.constEnd()) continue;  // link row of a deleted plot
    const QString parent = it->gruppierung == 0 ? QStringLiteral("Fl0")
                                                : "Fl" + QString::number(it->gruppierung);
    const BaumKnoten* p = baum.knoten(parent);
    if (!p || p->tag != "Grp") continue;  // its group is gone: nothing to hang it on
    baum.hinzufuegen(parent, it->nr, it->name, "Flaeche", "Grp");
  }
  for (const Eintrag& g : gruppen) baum.kinderSortieren(g.nr);

  // groups holding no analysed plot go, and with them a root left empty
  for (bool entfernt = true; entfernt;) {
    entfernt = false;
    for (const BaumKnoten* k : baum.inReihenfolge()) {
      if (k->tag == "Grp" && baum.kinder(k->key).isEmpty()) {
        baum.entfernen(k->key);
        entfernt = true;
        break;
      }
    }
  }
  if (baum.leer()) {
    e.fehler = true;
    return e;
  }
  baum.knoten(baum.wurzeln().first())->expanded = true;
  return e;
}

KulturBaumErgebnis KulturenBaumAufbauen(QSqlDatabase kep, QSqlDatabase daten,
                                        const QString& flaechenNr) {
  KulturBaumErgebnis e;
  BaumModell& baum = e.baum;
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  if (!q.exec("SELECT Bezeichnung, KulturNr, GruppierungNr FROM KulturID "
              "WHERE AktuellerDatensatz = 1 AND Gliederungspunkt = 1 ORDER BY KulturNr")) {
    e.fehler = true;
    return e;
  }
  QStringList gruppen;
  while (q.next()) {
    const QString nr = q.value(1).toString();
    const qint64 gr = q.value(2).toLongLong();
    bool ok;
    if (gr == 0) {
      ok = baum.hinzufuegen(QString(), nr, q.value(0).toString(), "Grp", nr);
    } else {
      const QString parent = "Ku" + QString::number(gr);
      const BaumKnoten* p = baum.knoten(parent);
      ok = p && baum.hinzufuegen(parent, nr, q.value(0).toString(), "Grp", p->bild);
    }
    if (!ok) {
      e.fehler = true;
      return e;
    }
    gruppen.append(nr);
  }

  QHash<qint64, QVector<Eintrag>> kulturen;
  if (!q.exec("SELECT KulturNr, Bezeichnung, GruppierungNr FROM KulturID WHERE Gliederungspunkt = 0")) {
    e.fehler = true;
    return e;
  }
  while (q.next())
    kulturen[q.value(2).toLongLong()].append(
        {q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
  const QCollator c = NamensVergleich();
  for (auto& liste : kulturen)
    std::stable_sort(liste.begin(), liste.end(), [&](const Eintrag& a, const Eintrag& b) {
      return c.compare(a.name, b.name) < 0;
    });

  auto einhaengen = [&](const QString& parent, const QString& tag, QStringList* neu) {
    const QString bild = baum.knoten(parent)->bild;
    for (const Eintrag& k : kulturen.value(SchluesselNummer(parent).toLongLong())) {
      if (!baum.hinzufuegen(parent, k.nr, k.name, tag, bild)) return false;
      if (neu) neu->append(k.nr);
    }
    return true;
  };
  QStringList kulturNr;
  for (const QString& g : gruppen)
    if (!einhaengen(g, "Kultur", &kulturNr)) {
      e.fehler = true;
      return e;
    }
  for (const QString& k : kulturNr)
    if (!einhaengen(k, "Einzel", nullptr)) {
      e.fehler = true;
      return e;
    }

  // the plans of the plot; without plans or without "Ku1089" the tree simply ends here
  QSqlQuery p(daten);
  p.prepare("SELECT MKID, DatumPlanung FROM MischkulturID WHERE FlaechenNr = ? ORDER BY DatumPlanung");
  p.addBindValue(flaechenNr);
  if (!p.exec() || !p.next()) return e;
  if (!baum.hinzufuegen("Ku1089", flaechenNr, "Auf der Fläche geplante Mischkulturen", "MK",
                        baum.enthaelt("Ku1089") ? baum.knoten("Ku1089")->bild : QString()))
    return e;
  const QString bild = baum.knoten(flaechenNr)->bild;
  do {
    const QString mkid = p.value(0).toString();
    QString zeit = p.value(1).toString();
    const QDate datum = QDate::fromString(zeit.left(10), Qt::ISODate);
    if (!baum.hinzufuegen(flaechenNr, mkid, "Planung vom " + DatumText(datum), mkid, bild)) return e;
  } while (p.next());
  return e;
}

KulturBaumErgebnis KulturTreeviewAufbauen(int modus, QSqlDatabase kep, QSqlDatabase daten,
                                          const QString& flaechenNr) {
  if (modus == 1) return AnalysierteFlaechenBaumAufbauen(daten);
  if (modus == 2) return KulturenBaumAufbauen(kep, daten, flaechenNr);
  return {};
}

#include "plots/KulturBaum.h"

#include <QCollator>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

#include "data/Kalender.h"
#include "plots/Flaechenauswahl.h"
#include "plots/Textverzeichnis.h"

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
  const QString wurzel = QStringLiteral("Fl0"), grp = QStringLiteral("Grp"),
                flaeche = QStringLiteral("Flaeche");
  baum.hinzufuegen(QString(), wurzel, QStringLiteral("Flächen"), grp, grp);

  QVector<Eintrag> gruppen, flaechen;
  Textverzeichnis flaecheNr;  // plot key -> place in `flaechen`
  const auto flaecheKey = [&](int i) { return QStringView(flaechen.at(i).nr); };
  {
    QSqlQuery q(daten);
    q.setForwardOnly(true);
    if (!q.exec("SELECT FlaechenNr, Bezeichnung, Gliederungspunkt, GruppierungNr FROM FlaechenID")) {
      e.fehler = true;
      return e;
    }
    while (q.next()) {
      Eintrag z{q.value(0).toString(), q.value(1).toString(), q.value(3).toLongLong()};
      if (q.value(2).toInt() != 0) {
        gruppen.append(z);
      } else if (flaecheNr.eintragen(z.nr, static_cast<int>(flaechen.size()), flaecheKey)) {
        flaechen.append(z);
      }
    }
  }
  {
    QStringList namen;
    for (const Eintrag& g : gruppen) namen.append(g.name);
    // equal names by number, as in the plots tree, not as the table happens to hold them
    const auto vorher = [&](int a, int b) { return gruppen[a].nr < gruppen[b].nr; };
    for (int i : NamensFolge(namen, vorher))
      baum.hinzufuegen(wurzel, gruppen[i].nr, gruppen[i].name, grp, grp);
  }

  QSqlQuery q(daten);
  q.setForwardOnly(true);
  if (!q.exec("SELECT DISTINCT FlaechenNr FROM ZOFlaechenAnalysen ORDER BY FlaechenNr")) {
    e.fehler = true;
    return e;
  }
  // the node of each group number, looked up once: many plots share a group
  QHash<qint64, int> gruppenKnoten;
  while (q.next()) {
    const int f = flaecheNr.finden(q.value(0).toString(), flaecheKey);
    if (f < 0) continue;  // link row of a deleted plot
    const Eintrag& p = flaechen.at(f);
    auto it = gruppenKnoten.constFind(p.gruppierung);
    if (it == gruppenKnoten.constEnd()) {
      const QString parent = p.gruppierung == 0 ? wurzel : "Fl" + QString::number(p.gruppierung);
      const BaumKnoten* k = baum.knoten(parent);
      // its group is gone: nothing to hang it on
      it = gruppenKnoten.insert(p.gruppierung, k && k->tag == grp ? baum.position(parent) : -1);
    }
    if (*it >= 0) baum.anhaengen(*it, p.nr, p.name, flaeche, grp);
  }
  for (const Eintrag& g : gruppen) baum.kinderSortieren(g.nr);

  // Groups holding no analysed plot go, and with them a root left empty. From the last node
  // back every node comes after its subtree, so one pass removes what repeated scans would.
  const QVector<const BaumKnoten*> reihe = baum.inReihenfolge();
  for (auto k = reihe.crbegin(); k != reihe.crend(); ++k)
    if ((*k)->tag == grp && !baum.hatKinder((*k)->key)) baum.entfernen((*k)->key);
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
    std::sort(liste.begin(), liste.end(), [&](const Eintrag& a, const Eintrag& b) {
      const int v = c.compare(a.name, b.name);
      return v != 0 ? v < 0 : a.nr < b.nr;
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

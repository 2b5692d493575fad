#include "plots/FlaechenBaum.h"

#include <QCollator>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

#include "data/Kalender.h"
#include "plots/Flaechenauswahl.h"

namespace {
struct Zeile {
  QString nr;
  QString name;
  bool gruppe = false;
  qint64 gruppierung = 0;
  bool aktuell = true;
};

void nachNameSortieren(QVector<Zeile>& zeilen) {
  QCollator c(QLocale(QLocale::German, QLocale::Germany));
  c.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
    const int v = c.compare(a.name, b.name);
    return v != 0 ? v < 0 : a.nr < b.nr;
  });
}
}  // namespace

FlaechenBaumErgebnis FlaechenBaumAufbauen(QSqlDatabase db, bool nurAktuelle) {
  FlaechenBaumErgebnis e;
  BaumModell& baum = e.baum;
  baum.hinzufuegen(QString(), "Fl0", QStringLiteral("Flächen"), "Ueberschrift", "FlaecheGrp");

  QVector<Zeile> gruppen, flaechen;
  bool flaecheVorhanden = false;
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(
        "SELECT FlaechenNr, Bezeichnung, Gliederungspunkt, GruppierungNr, AktuellerDatensatz "
        "FROM FlaechenID");
    while (q.next()) {
      Zeile z{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0,
              q.value(3).toLongLong(), q.value(4).toInt() != 0};
      if (!z.gruppe) flaecheVorhanden = true;  // the plot check ignores the filter
      if (nurAktuelle && !z.aktuell) continue;
      (z.gruppe ? gruppen : flaechen).append(z);
    }
  }
  nachNameSortieren(gruppen);
  nachNameSortieren(flaechen);

  for (const Zeile& g : gruppen) baum.hinzufuegen("Fl0", g.nr, g.name, "Ebene1", "FlaecheGrp");
  if (!flaecheVorhanden) return e;

  // second level: under the group named by GruppierungNr, or not at all when it is missing
  for (const Zeile& g : gruppen) {
    if (g.gruppierung == 0 || !baum.enthaelt(g.nr)) continue;
    if (baum.knoten(g.nr)->tag != "Ebene1") continue;
    if (baum.verschieben(g.nr, "Fl" + QString::number(g.gruppierung)))
      baum.knoten(g.nr)->tag = "Ebene2";
    else
      baum.entfernen(g.nr);
  }

  QHash<qint64, QVector<const Zeile*>> flaechenJeGruppe;
  for (const Zeile& f : flaechen) flaechenJeGruppe[f.gruppierung].append(&f);
  // only the nodes present now: root and groups (adding moves the node storage)
  QStringList vorhanden;
  for (const BaumKnoten* k : baum.inReihenfolge()) vorhanden.append(k->key);
  for (const QString& key : vorhanden) {
    const qint64 nummer = SchluesselNummer(key).toLongLong();
    for (const Zeile* f : flaechenJeGruppe.value(nummer))
      baum.hinzufuegen(key, f->nr, f->name, "Flaeche", "Flaeche");
  }

  {
    QSqlQuery q(db);
    q.exec("SELECT 1 FROM AnalysenID LIMIT 1");
    if (!q.next()) return e;
  }

  // link rows whose analysis is gone are left out
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.exec(
      "SELECT z.FlaechenNr, z.AnalysenNr, a.Datum FROM ZOFlaechenAnalysen z "
      "JOIN AnalysenID a ON a.AnalysenNr = z.AnalysenNr "
      "ORDER BY z.Datum DESC, z.AnalysenNr DESC");
  while (q.next()) {
    const QString flaeche = q.value(0).toString();
    const BaumKnoten* k = baum.knoten(flaeche);
    if (!k || k->tag != "Flaeche") continue;
    const QDate datum = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
    baum.hinzufuegen(flaeche, q.value(1).toString(), DatumText(datum), "Analyse", "Knoten");
  }

  baum.knoten("Fl0")->expanded = true;
  e.vollstaendig = true;
  return e;
}

#include "calc/DuengerZufuhr.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "calc/RestBedarf.h"
#include "data/Datenbank.h"
#include "data/Zahlen.h"

void DuengerListeKopieren(Berechnungszustand& z) { z.rsDuenger = QVector<DuengerZeile>{}; }
void DuengerListeKopieren() { DuengerListeKopieren(Ber()); }

void LetztenDuengerEntfernen(Berechnungszustand& z) {
  if (z.rsDuenger && !z.rsDuenger->isEmpty()) z.rsDuenger->removeLast();
}

namespace {
// Sums the supply of every listed product from zero; rows whose product is gone are dropped.
void ZufuhrNeuBerechnen(Berechnungszustand& z, QSqlDatabase kep, DuengerZufuhrErgebnis& e,
                        QVector<GewaehlterDuenger>* knoten) {
  z.sngNDuenger = z.sngP2O5Duenger = z.sngK2ODuenger = z.sngMgDuenger = 0;
  if (!z.rsDuenger) return;
  QSqlQuery q(kep);
  q.prepare(QStringLiteral(
      "SELECT N, P2O5, K2O, Mg, Bezeichnung, Typ FROM DuengerID WHERE DuengerNr = ?"));
  QVector<DuengerZeile> bleibt;
  for (const DuengerZeile& zeile : *z.rsDuenger) {
    q.addBindValue(zeile.DuengerNr);
    if (!q.exec() || !q.next()) {
      e.entfernt << zeile.DuengerNr;
      q.finish();
      continue;
    }
    const double m = zeile.Menge;
    z.sngNDuenger += static_cast<float>(m * q.value(0).toDouble() / 100.0);
    z.sngP2O5Duenger += static_cast<float>(m * q.value(1).toDouble() / 100.0);
    z.sngK2ODuenger += static_cast<float>(m * q.value(2).toDouble() / 100.0);
    z.sngMgDuenger += static_cast<float>(m * q.value(3).toDouble() / 100.0);
    if (knoten)
      knoten->push_back({zeile.DuengerNr, q.value(4).toString(), q.value(5).toString(), zeile.Menge});
    q.finish();
    bleibt.push_back(zeile);
  }
  if (!e.entfernt.isEmpty()) {
    *z.rsDuenger = bleibt;
    const QString text = QStringLiteral(
        "Der gewählte Dünger %1 ist nicht mehr im Düngerverzeichnis vorhanden und wurde aus "
        "der Liste der gewählten Dünger entfernt.");
    for (const QString& nr : e.entfernt) {
      if (!e.meldung.isEmpty()) e.meldung += QLatin1Char('\n');
      e.meldung += text.arg(nr);
    }
  }
}
}  // namespace

DuengerZufuhrErgebnis DuengerZufuhrBerechnen(Berechnungszustand& z, QSqlDatabase kep,
                                             const QString& txtMenge) {
  DuengerZufuhrErgebnis e;
  if (!z.strDuengerNr.isEmpty()) {
    const auto menge = ZahlLesen(txtMenge);
    if (!menge) {
      e.meldung = QStringLiteral("Bitte geben Sie die Düngermenge als Zahl ein.");
    } else {
      if (!z.rsDuenger) z.rsDuenger = QVector<DuengerZeile>{};
      qint32 nr = 0;
      for (const DuengerZeile& zeile : *z.rsDuenger) nr = std::max(nr, zeile.Nr);
      z.rsDuenger->push_back({z.strDuengerNr, static_cast<float>(*menge), nr + 1});
      e.uebernommen = true;
    }
  }
  ZufuhrNeuBerechnen(z, kep, e, nullptr);
  z.strDuengerNr.clear();
  return e;
}

DuengerZufuhrErgebnis DuengerZufuhrBerechnen(const QString& txtMenge) {
  return DuengerZufuhrBerechnen(Ber(), cnKep(), txtMenge);
}

DuengerZufuhrAnzeige DuengerZufuhrAnzeigen(Berechnungszustand& z, QSqlDatabase kep) {
  DuengerZufuhrAnzeige a;
  ZufuhrNeuBerechnen(z, kep, a.zufuhr, &a.liste);
  RestBedarfBerechnen(z);
  a.meldungen = BedarfMeldungenAnzeigen(z);
  return a;
}

DuengerZufuhrAnzeige DuengerZufuhrAnzeigen() { return DuengerZufuhrAnzeigen(Ber(), cnKep()); }

/*
 * Keeps the list of chosen fertilisers in step with the catalogue and sums the nutrients it
 * supplies. A pending choice is appended first, then ZufuhrNeuBerechnen checks each line and the
 * chosen lime against their rows, drops what is gone or changed and adds up the rest. The supplies
 * are set to zero at the start of each recount, so repeated calls give the same sums. Opening the
 * page runs the same recount, collects the nodes on the way and then derives rests and messages
 * from the new supplies.
 */
#include "calc/DuengerZufuhr.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "calc/DuengerDatensatz.h"
#include "calc/DuengerWahl.h"
#include "calc/Eignungsklassen.h"
#include "calc/RestBedarf.h"
#include "data/Datenbank.h"
#include "data/Zahlen.h"

void DuengerListeKopieren(Berechnungszustand& z) { z.rsDuenger = QVector<DuengerZeile>{}; }
void DuengerListeKopieren() { DuengerListeKopieren(Ber()); }

void LetztenDuengerEntfernen(Berechnungszustand& z) {
  if (z.rsDuenger && !z.rsDuenger->isEmpty()) z.rsDuenger->removeLast();
}

DuengerStand DuengerStandLesen(QSqlDatabase kep, const QString& duengerNr,
                               const DuengerGehalte* gewaehlt) {
  DuengerStand s;
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  if (!q.prepare(QStringLiteral(
          "SELECT N, P2O5, K2O, Mg, Bezeichnung, Typ FROM DuengerID WHERE DuengerNr = ?"))) {
    s.art = DuengerStand::Art::Unlesbar;
    s.fehler = LesefehlerText(kep, q.lastError());
    return s;
  }
  q.addBindValue(duengerNr);
  if (!q.exec()) {
    s.art = DuengerStand::Art::Unlesbar;
    s.fehler = LesefehlerText(kep, q.lastError());
    return s;
  }
  // No row leaves art at its default, Fehlt; a failed read has returned before this as Unlesbar,
  // so the two are never mixed up.
  if (!q.next()) return s;
  s.Gehalte = {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
               q.value(3).toDouble()};
  s.Bezeichnung = q.value(4).toString();
  s.Typ = q.value(5).toString();
  // Only the four contents are compared. A product that was merely renamed, or given another type,
  // stays Gleich.
  s.art = gewaehlt && !(*gewaehlt == s.Gehalte) ? DuengerStand::Art::Geaendert
                                                 : DuengerStand::Art::Gleich;
  return s;
}

bool KalkGewaehlt(const Berechnungszustand& z) {
  return z.strKalkNr.left(2) == QLatin1String("Ka");
}

KalkStand KalkStandLesen(QSqlDatabase kep, const Berechnungszustand& z) {
  KalkStand s;
  QString fehler;
  const auto k = KalkLesen(kep, z.strKalkNr, &fehler);
  if (!k) {
    // KalkLesen gives no row in both cases, and the error text alone tells a failed read from a
    // missing lime. Without a text the default Fehlt stands.
    if (!fehler.isEmpty()) {
      s.art = DuengerStand::Art::Unlesbar;
      s.fehler = fehler;
    }
    return s;
  }
  s.Bezeichnung = k->Bezeichnung;
  // the state keeps the contents in single precision
  const bool gleich = static_cast<float>(k->CaCO3) == z.sngCaCO3 &&
                      static_cast<float>(k->MgCO3) == z.sngMgCO3;
  s.art = gleich ? DuengerStand::Art::Gleich : DuengerStand::Art::Geaendert;
  return s;
}

namespace {
// Sums the supply of every listed product from zero. A product gone from the catalogue or
// changed since it was chosen leaves the list: its amount was worked out for other contents.
// The chosen lime likewise. One that cannot be read now stays with what it was chosen with.
void ZufuhrNeuBerechnen(Berechnungszustand& z, QSqlDatabase kep, DuengerZufuhrErgebnis& e,
                        QVector<GewaehlterDuenger>* knoten) {
  z.sngNDuenger = z.sngP2O5Duenger = z.sngK2ODuenger = z.sngMgDuenger = 0;
  QStringList texte;
  bool duengerEntfernt = false;
  if (z.rsDuenger) {
    // The loop walks the list itself, so the lines that stay are gathered apart and written back
    // after it.
    QVector<DuengerZeile> bleibt;
    for (const DuengerZeile& zeile : *z.rsDuenger) {
      const DuengerStand s = DuengerStandLesen(kep, zeile.DuengerNr, &zeile.Gehalte);
      if (s.art == DuengerStand::Art::Fehlt || s.art == DuengerStand::Art::Geaendert) {
        // Set before the check for a repeated key, so that each line of the product leaves the
        // list although the message names it once.
        duengerEntfernt = true;
        if (e.entfernt.contains(zeile.DuengerNr)) continue;  // listed twice, named once
        e.entfernt << zeile.DuengerNr;
        texte << (s.art == DuengerStand::Art::Fehlt
                      ? QStringLiteral("Der gewählte Dünger „%1“ ist nicht mehr im "
                                       "Düngerverzeichnis vorhanden.")
                      : QStringLiteral("Die Nährstoffgehalte des gewählten Düngers „%1“ wurden "
                                       "geändert."))
                         .arg(zeile.Name());
        continue;
      }
      const DuengerGehalte& g = zeile.Gehalte;
      const double m = zeile.Menge;
      // Contents are percentages: 50 g/m² of a product with 12 % N supply 6 g/m² N. The contents
      // kept in the line are used, which also works when the catalogue cannot be read.
      z.sngNDuenger += static_cast<float>(m * g.N / 100.0);
      z.sngP2O5Duenger += static_cast<float>(m * g.P2O5 / 100.0);
      z.sngK2ODuenger += static_cast<float>(m * g.K2O / 100.0);
      z.sngMgDuenger += static_cast<float>(m * g.Mg / 100.0);
      if (knoten) {
        const bool gelesen = s.art == DuengerStand::Art::Gleich;
        // A readable row gives the current name and type. Otherwise the name comes from the line
        // and the type is worked out from the kept contents, so the node still has a picture key.
        const QString name = gelesen ? s.Bezeichnung : zeile.Name();
        knoten->push_back({zeile.DuengerNr, name,
                           gelesen ? s.Typ : DuengerTypBestimmen(g.N, g.P2O5, g.K2O, g.Mg),
                           zeile.Menge, DuengerKnotenText(name, g)});
      }
      bleibt.push_back(zeile);
    }
    // The list is replaced only when a line was dropped; otherwise it already equals bleibt.
    if (duengerEntfernt) *z.rsDuenger = bleibt;
  }
  bool kalkEntfernt = false;
  if (KalkGewaehlt(z)) {
    const KalkStand k = KalkStandLesen(kep, z);
    if (k.art == DuengerStand::Art::Fehlt || k.art == DuengerStand::Art::Geaendert) {
      // its amount was worked out for other contents: the user chooses a lime again
      kalkEntfernt = true;
      // Key and name are taken for the message before KalkWahlAufheben, which overwrites both.
      e.entfernt << z.strKalkNr;
      texte << (k.art == DuengerStand::Art::Fehlt
                    ? QStringLiteral("Der gewählte Kalk „%1“ ist nicht mehr im "
                                     "Düngerverzeichnis vorhanden.")
                    : QStringLiteral("Die Karbonatgehalte des gewählten Kalks „%1“ wurden "
                                     "geändert."))
                       .arg(z.strKalkBezeichnung.isEmpty() ? z.strKalkNr : z.strKalkBezeichnung);
      KalkWahlAufheben(z);
    } else if (k.art == DuengerStand::Art::Gleich) {
      z.strKalkBezeichnung = k.Bezeichnung;  // a new name alone: shown and printed under it
    }
  }
  // With nothing dropped, a message about a refused amount stays as the caller set it.
  if (e.entfernt.isEmpty()) return;
  texte << (e.entfernt.size() == 1
                ? QStringLiteral("Er wurde aus der Liste der gewählten Dünger entfernt.")
                : QStringLiteral("Sie wurden aus der Liste der gewählten Dünger entfernt."));
  // Dropped fertilisers reopen nutrient needs, so they are to be chosen before the lime. If the
  // lime alone was dropped, the nutrient supply is unaffected and only the lime is asked for.
  if (duengerEntfernt)
    texte << (kalkEntfernt ? QStringLiteral("Der Nährstoffbedarf wurde neu berechnet. Bitte "
                                            "wählen Sie die Dünger für den offenen Bedarf und "
                                            "danach einen Kalk erneut aus.")
                           : QStringLiteral("Der Nährstoffbedarf wurde neu berechnet. Bitte "
                                            "wählen Sie die Dünger für den offenen Bedarf erneut "
                                            "aus."));
  else
    texte << QStringLiteral("Bitte wählen Sie erneut einen Kalk aus.");
  // A refused amount may already have left its message here; the note goes on a new line below it.
  if (!e.meldung.isEmpty()) e.meldung += QLatin1Char('\n');
  e.meldung += texte.join(QLatin1Char('\n'));
}
}  // namespace

DuengerZufuhrErgebnis DuengerZufuhrBerechnen(Berechnungszustand& z, QSqlDatabase kep,
                                             const QString& txtMenge) {
  DuengerZufuhrErgebnis e;
  if (!z.strDuengerNr.isEmpty()) {
    const auto menge = ZahlLesen(txtMenge);
    // Read without contents to compare, so a row that exists counts as Gleich. Its contents are
    // then stored in the line as the reference for later checks.
    const DuengerStand s = DuengerStandLesen(kep, z.strDuengerNr);
    if (!menge) {
      e.meldung = QStringLiteral("Bitte geben Sie die Düngermenge als Zahl ein.");
    } else if (s.art == DuengerStand::Art::Gleich) {
      if (!z.rsDuenger) z.rsDuenger = QVector<DuengerZeile>{};
      qint32 nr = 0;
      // The highest number plus one, not the length of the list: after a line was dropped, 1 and 3
      // may remain, and the next must be 4 to stay distinct.
      for (const DuengerZeile& zeile : *z.rsDuenger) nr = std::max(nr, zeile.Nr);
      z.rsDuenger->push_back(
          {z.strDuengerNr, static_cast<float>(*menge), nr + 1, s.Bezeichnung, s.Gehalte});
      e.uebernommen = true;
    }
  }
  // Runs after a refused choice too, so the supplies match the list in each case.
  ZufuhrNeuBerechnen(z, kep, e, nullptr);
  // Cleared whether or not the choice was taken, so a second call cannot append it again.
  z.strDuengerNr.clear();
  return e;
}

DuengerZufuhrErgebnis DuengerListeAbgleichen(Berechnungszustand& z, QSqlDatabase kep) {
  // Without a pending key the call below skips the appending and goes straight to the recount.
  z.strDuengerNr.clear();
  return DuengerZufuhrBerechnen(z, kep);
}

DuengerZufuhrErgebnis DuengerZufuhrBerechnen(const QString& txtMenge) {
  return DuengerZufuhrBerechnen(Ber(), cnKep(), txtMenge);
}

DuengerZufuhrAnzeige DuengerZufuhrAnzeigen(Berechnungszustand& z, QSqlDatabase kep) {
  DuengerZufuhrAnzeige a;
  ZufuhrNeuBerechnen(z, kep, a.zufuhr, &a.liste);
  // The supplies must be complete before the rests are worked out, and the status lines are made
  // from the state after that.
  RestBedarfBerechnen(z);
  a.meldungen = BedarfMeldungenAnzeigen(z);
  return a;
}

DuengerZufuhrAnzeige DuengerZufuhrAnzeigen() { return DuengerZufuhrAnzeigen(Ber(), cnKep()); }

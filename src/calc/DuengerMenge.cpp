#include "calc/DuengerMenge.h"

#include <QSqlQuery>
#include <QVariant>

#include "calc/Zahlformat.h"
#include "data/Datenbank.h"
#include "data/Zahlen.h"

namespace {
bool eins(const QString& t, std::initializer_list<const char*> liste) {
  for (const char* s : liste)
    if (t == QLatin1String(s)) return true;
  return false;
}
}  // namespace

QString MengeLeitnaehrstoff(bool optimal, const QString& klasse, const QString& t) {
  if (optimal) {
    if (eins(t, {"NPK", "NP", "PK", "P"})) return "P";
    if (eins(t, {"NK", "K"})) return "K";
    if (t == QLatin1String("N")) return "N";
    if (t == QLatin1String("Mg")) return "Mg";
    return QString();
  }
  if (klasse == QLatin1String("Gruen")) {
    if (eins(t, {"NPK", "NP", "NK", "N"})) return "N";
    if (eins(t, {"PK", "P"})) return "P";
    if (t == QLatin1String("K")) return "K";
    if (t == QLatin1String("Mg")) return "Mg";
  } else if (klasse == QLatin1String("Gelb")) {
    if (eins(t, {"NK", "N"})) return "N";
    if (eins(t, {"NPK", "NP", "PK", "P"})) return "P";
    if (t == QLatin1String("K")) return "K";
  }
  return QString();
}

float BerechnungsFlaeche(const Berechnungszustand& z) {
  if (z.strKulturNr.left(2) == QLatin1String("Ku")) return z.sngFlaeche;
  return z.sngLaenge * z.sngBreite;
}

GezeigteMenge DuengerGesamtMenge(float menge, float flaeche) {
  // Area and amount are singles, and so is their product: a total of 12.5 g must stay 12.5
  // and round to 10 g, not drift above the half and give 15 g.
  const float gesamt = flaeche * menge;
  if (gesamt > 1000) return {RundenGerade(double(gesamt) / 1000.0, 2) * 1000.0, true, false};
  return GrammSchritte(gesamt);
}

QString DuengerGesamtText(float menge, float flaeche) {
  return GezeigteMengeText(DuengerGesamtMenge(menge, flaeche));
}

QString DuengerMengeSatz(float menge, float flaeche) {
  return QStringLiteral("Es werden ") + DuengerGesamtText(menge, flaeche) +
         QStringLiteral(" Dünger für ") + ZahlText(flaeche) + QStringLiteral(" m²") +
         QStringLiteral(" benötigt.");
}

DuengerMengeErgebnis DuengerMengeBerechnen(Berechnungszustand& z, const QString& DuengerNr,
                                           const QString& Klasse, QSqlDatabase kep) {
  DuengerMengeErgebnis e;
  QSqlQuery q(kep);
  q.prepare(QStringLiteral("SELECT N, P2O5, K2O, Mg, Typ FROM DuengerID WHERE DuengerNr = ?"));
  q.addBindValue(DuengerNr);
  if (q.exec() && q.next()) {
    e.gefunden = true;
    z.strDuengerNr = DuengerNr;
    e.Leitnaehrstoff = MengeLeitnaehrstoff(z.blnOptimal, Klasse, q.value(4).toString());
    double saldo = 0, gehalt = 0;
    if (e.Leitnaehrstoff == QLatin1String("P")) { saldo = z.sngP2O5Saldo; gehalt = q.value(1).toDouble(); }
    else if (e.Leitnaehrstoff == QLatin1String("K")) { saldo = z.sngK2OSaldo; gehalt = q.value(2).toDouble(); }
    else if (e.Leitnaehrstoff == QLatin1String("N")) { saldo = z.sngNSaldo; gehalt = q.value(0).toDouble(); }
    else if (e.Leitnaehrstoff == QLatin1String("Mg")) { saldo = z.sngMgSaldo; gehalt = q.value(3).toDouble(); }
    // An over-supplied nutrient needs no more of the product: never a negative amount.
    if (gehalt > 0 && saldo > 0) e.Menge = static_cast<float>(saldo * 100.0 / gehalt);
  }
  e.txtMenge = MusterText(RundenGerade(e.Menge), 0);
  // The list takes the whole grams of the amount box: the sentence names the total of that
  // amount, the one the plan and its document give for the bed.
  e.lblMenge = DuengerMengeSatz(static_cast<float>(RundenGerade(e.Menge)), BerechnungsFlaeche(z));
  return e;
}

DuengerMengeErgebnis DuengerMengeBerechnen(const QString& DuengerNr, const QString& Klasse) {
  return DuengerMengeBerechnen(Ber(), DuengerNr, Klasse, cnKep());
}

bool DuengerFarbeErmitteln(const QString& elternTag) {
  return elternTag == QLatin1String("Gruen") || elternTag == QLatin1String("Gelb");
}

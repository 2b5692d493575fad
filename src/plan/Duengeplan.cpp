#include "plan/Duengeplan.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <functional>

#include "calc/BedarfMeldungen.h"
#include "calc/DuengerMenge.h"
#include "calc/DuengerZufuhr.h"
#include "calc/Kalkbedarf.h"
#include "calc/Mischkultur.h"
#include "calc/Zahlformat.h"
#include "data/Datenbank.h"
#include "data/Kalender.h"
#include "data/Zahlen.h"
#include "plan/Kalenderwoche.h"
#include "platform/Uhr.h"

QString DuengerZeilenText(const GezeigteMenge& menge, float flaeche, const QString& duenger,
                          bool mitFlaeche) {
  QString text = GezeigteMengeText(menge) + QLatin1Char(' ') + duenger;
  if (mitFlaeche) text += QStringLiteral(" auf ") + ZahlText(flaeche) + QStringLiteral(" m²");
  return text;
}

QString DuengerZeilenText(float menge, float flaeche, const QString& duenger, bool mitFlaeche) {
  return DuengerZeilenText(DuengerGesamtMenge(menge, flaeche), flaeche, duenger, mitFlaeche);
}

QVector<GezeigteMenge> GabenZeigen(const QVector<float>& gaben, float menge, float flaeche,
                                   bool ganz) {
  const GezeigteMenge gesamt = DuengerGesamtMenge(menge, flaeche);
  // Where the page gives kilograms it shows 10 g steps; the dressings keep to them, so that
  // each one's figure can be written as it is counted.
  const double schritt = gesamt.kg ? 10.0 : 5.0;
  int letzte = -1, meiste = -1;
  for (int i = 0; i < gaben.size(); ++i) {
    if (gaben[i] > 0) letzte = i;
    if (gaben[i] > 0 && (meiste < 0 || gaben[i] > gaben[meiste])) meiste = i;
  }
  QVector<GezeigteMenge> gezeigt(gaben.size());
  double gegeben = 0, bisher = 0;
  bool etwas = false;
  for (int i = 0; i < gaben.size(); ++i) {
    gegeben += double(gaben[i]) * double(flaeche);
    // what is given up to here, as the page rounds a total: a share too small for a step
    // shows nothing here and goes with a later dressing (or went with an earlier one)
    double bis = GrammSchritte(gegeben, schritt).gramm;
    if (ganz) bis = i >= letzte ? gesamt.gramm : std::min(bis, gesamt.gramm);
    const double gramm = std::max(0.0, RundenGerade(bis - bisher));
    bisher += gramm;
    // the one dressing that gives it all shows it as the page does
    const bool alles = ganz && i == letzte && gramm == RundenGerade(gesamt.gramm);
    gezeigt[i] = {gramm, alles ? gesamt.kg : gramm > 1000, false};
    etwas = etwas || gramm > 0;
  }
  // All of it under half a step: never a plan that gives the product nowhere, nor one that
  // says "0 g". The dressing that gives most of it names it.
  if (!etwas && meiste >= 0) gezeigt[meiste].wenigerAlsFuenf = true;
  return gezeigt;
}

namespace {
const QString kKeineDuengung = QStringLiteral("Keine Düngung zu Kulturbeginn erforderlich");
const QString kStreuHinweis = QStringLiteral(
    "Dünger sollten immer vorsichtig um die Pflanzen herum gestreut und oberflächlich "
    "eingearbeitet werden.");
const QString kKalkSatzAnfang = QStringLiteral(
    "Um den Kalkversorgungszustandes des Bodens langfristig zu sichern, sollte eine jährliche "
    "Kalkung mit ");
const QString kAlteAnalyse = QStringLiteral(
    "Die letzte Analyse der Fläche liegt bereits länger als 5 Jahre zurück. Sie sollten die "
    "Fläche möglichst bald erneut untersuchen lassen.");

// Reads one row; false (and the error noted) when the statement fails, false without a
// note when there is no row.
bool Lesen(QSqlDatabase db, QSqlQuery& q, const QString& sql, const QString& schluessel,
           QString& fehler) {
  if (!q.prepare(sql)) {
    if (fehler.isEmpty()) fehler = LesefehlerText(db, q.lastError());
    return false;
  }
  q.addBindValue(schluessel);
  if (!q.exec()) {
    if (fehler.isEmpty()) fehler = LesefehlerText(db, q.lastError());
    return false;
  }
  return q.next();
}

// The grid the build writes into: rows appear as they are addressed.
class Bauplan {
 public:
  explicit Bauplan(Duengeplan& p) : p_(p) {}

  PlanZeile& Zeile(int i) {
    if (p_.Zeilen.size() <= i) p_.Zeilen.resize(i + 1);
    return p_.Zeilen[i];
  }
  // The same text in all three columns.
  PlanZeile& Text(int i, const QString& text) {
    PlanZeile& z = Zeile(i);
    for (PlanZelle& c : z.Zellen) c.Text = text;
    z.Verbunden = true;
    return z;
  }
  void Fett(int i) {
    for (PlanZelle& c : Zeile(i).Zellen) c.Fett = true;
  }
  void Ueberschrift(int i, const QString& text) {
    Text(i, text);
    for (PlanZelle& c : Zeile(i).Zellen) c.Unterstrichen = true;
  }
  void Gruen(int i, const QString& text) {
    Text(i, text);
    for (PlanZelle& c : Zeile(i).Zellen) c.Hintergrund = kPlanGruen;
  }

 private:
  Duengeplan& p_;
};

// What each fertiliser of the list gives in one dressing, g/m², in the order of the list.
using Gaben = QVector<float>;

class Planbau {
 public:
  Planbau(Berechnungszustand& z, Duengeplan& p) : z_(z), p_(p), g_(p) {
    nDuenger_ = z.sngNDuenger;
  }

  void Lesen(QSqlDatabase kep, QSqlDatabase daten, const QDate& heute);
  void Bauen();

 private:
  bool OrgSub() const {
    return !(z_.strOrgSubNr == QLatin1String("x") || z_.strOrgSubNr.isEmpty());
  }
  float Flaeche() const { return z_.sngFlaeche; }
  // Amount of a fertiliser in a nitrogen dressing: what covers the open nitrogen (capped by
  // the caller). A product without nitrogen in its row gives none instead of dividing by 0.
  float NMenge(const DuengeplanPosten& d) const {
    if (!(d.NGabe > 0)) return 0;
    return nRest_ * 100 / d.NGabe;
  }
  void Buchen(DuengeplanPosten& d, float a, bool nBuchen, bool nSumme) {
    d.Menge -= a;
    if (nBuchen) nRest_ -= a * d.NGabe / 100;
    if (nSumme) nDuenger_ -= a * d.NGabe / 100;
  }
  void DuengerZeileSchreiben(int i, const DuengeplanPosten& d, const GezeigteMenge& m,
                             bool mitFlaeche) {
    g_.Gruen(i, DuengerZeilenText(m, Flaeche(), d.Duenger, mitFlaeche));
  }

  // What each fertiliser of the list gives in one dressing, g/m², booked as it is given.
  // The base dressing of a single crop: an N fertiliser its share of the open nitrogen, any
  // other all it has.
  Gaben Grundduengung();
  // A dressing after the start: every fertiliser with something left gives its share of the
  // open nitrogen (a P/K fertiliser all it has when `pkGanz`).
  Gaben Kopfduengung(float saldo, bool pkGanz);
  // A mixed culture: the P/K fertilisers before the start, the N fertilisers in a week.
  Gaben PKGaben();
  Gaben Wochengaben(float saldo);
  // The whole grams of the fertiliser page leave up to half a gram per m² of a product that
  // the dressings do not ask for: it goes with its last dressing. Then the grams each
  // dressing shows, so that they add up to the page's figure.
  void Verteilen(bool nSumme);

  void Einzelkultur();
  void Dauerkultur();
  // Writes a dressing after the start: the heading before the first fertiliser that gives
  // anything, a row for each that shows a gram or more.
  void Duengung(int d, const std::function<QString()>& ueberschrift);
  void Mischkultur();
  void Schluss(bool nachDuengungen);

  Berechnungszustand& z_;
  Duengeplan& p_;
  Bauplan g_;
  float nDuenger_ = 0;
  float nRest_ = 0;
  QVector<float> anfang_;                    // g/m² of each fertiliser before the dressings
  QVector<Gaben> gaben_;                     // [dressing][fertiliser]: g/m² given
  QVector<QVector<GezeigteMenge>> gezeigt_;  // [dressing][fertiliser]: the grams shown
  int zeile_ = 0;
  int duengung_ = 0;
  QString kultur_, flaeche_, orgSub_, kalkName_;
  QDate analyseDatum_;
  int terminGD_ = 0, tageKD1_ = 0, tageKD2_ = 0;
  int jahr_ = 0;  // the year the week texts name
};

void Planbau::Lesen(QSqlDatabase kep, QSqlDatabase daten, const QDate& heute) {
  QString& fehler = p_.Fehler;
  if (z_.rsDuenger && !z_.rsDuenger->isEmpty()) {
    QVector<DuengerZeile> liste = *z_.rsDuenger;
    std::stable_sort(liste.begin(), liste.end(),
                     [](const DuengerZeile& a, const DuengerZeile& b) { return a.Nr < b.Nr; });
    for (const DuengerZeile& d : liste) {
      const DuengerStand s = DuengerStandLesen(kep, d.DuengerNr, &d.Gehalte);
      if (s.art != DuengerStand::Art::Gleich) {
        // gone, changed or unreadable since it was chosen: left out, and the plan says so
        if (s.art == DuengerStand::Art::Unlesbar && fehler.isEmpty()) fehler = s.fehler;
        QStringList& namen = s.art == DuengerStand::Art::Geaendert  ? p_.GeaenderteDuenger
                             : s.art == DuengerStand::Art::Unlesbar ? p_.UnlesbareDuenger
                                                                    : p_.FehlendeDuenger;
        if (!namen.contains(d.Name())) namen << d.Name();
        continue;
      }
      DuengeplanPosten p;
      p.Duenger = s.Bezeichnung;
      p.Menge = d.Menge;
      p.NGabe = float(s.Gehalte.N);
      p.PGabe = float(s.Gehalte.P2O5);
      p.KGabe = float(s.Gehalte.K2O);
      p.Typ = s.Typ;
      p_.rsDuengeplan << p;
    }
  }
  kalkName_ = z_.strKalkBezeichnung;
  if (KalkGewaehlt(z_)) {
    const KalkStand k = KalkStandLesen(kep, z_);
    const QString name = z_.strKalkBezeichnung.isEmpty() ? z_.strKalkNr : z_.strKalkBezeichnung;
    if (k.art == DuengerStand::Art::Fehlt) p_.FehlenderKalk = name;
    if (k.art == DuengerStand::Art::Geaendert) p_.GeaenderterKalk = name;
    // a new name alone: printed under it, as the fertilisers are
    if (k.art == DuengerStand::Art::Gleich) kalkName_ = k.Bezeichnung;
    if (k.art == DuengerStand::Art::Unlesbar && fehler.isEmpty()) fehler = k.fehler;
  }
  if (OrgSub()) {
    QSqlQuery q(kep);
    if (::Lesen(kep, q,
                QStringLiteral("SELECT Bezeichnung, N, P2O5, K2O FROM OrgSubID WHERE OrgSubNr = ?"),
                z_.strOrgSubNr.trimmed(), fehler))
      orgSub_ = q.value(0).toString();
  }
  if (z_.strKulturNr.left(2) != QLatin1String("ID")) {
    QSqlQuery q(kep);
    if (::Lesen(kep, q,
                QStringLiteral("SELECT Bezeichnung, TerminGD, TerminKD1, TerminKD2 FROM KulturID "
                               "WHERE KulturNr = ?"),
                z_.strKulturNr, fehler)) {
      kultur_ = q.value(0).toString();
      terminGD_ = int(GanzzahlGerade(q.value(1).toDouble()));
      tageKD1_ = int(GanzzahlGerade(q.value(2).toDouble() * 7));
      tageKD2_ = int(GanzzahlGerade(q.value(3).toDouble() * 7));
    }
  } else {
    kultur_ = QStringLiteral("Mischkultur");
  }
  {
    QSqlQuery q(daten);
    if (::Lesen(daten, q, QStringLiteral("SELECT Bezeichnung FROM FlaechenID WHERE FlaechenNr = ?"),
                z_.strFlaechenNr, fehler))
      flaeche_ = q.value(0).toString();
    if (::Lesen(daten, q, QStringLiteral("SELECT Datum FROM AnalysenID WHERE AnalysenNr = ?"),
                z_.strAnalysenNr, fehler))
      analyseDatum_ = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
  }
  p_.AnalyseAlt = analyseDatum_.isValid() && heute.year() - analyseDatum_.year() >= 5;
  jahr_ = heute.year();
}

void Planbau::Bauen() {
  const bool misch = z_.strKulturNr.left(2) == QLatin1String("ID");
  const bool dauer = z_.blnDauerKultur;
  p_.Art = misch ? PlanArt::Mischkultur : dauer ? PlanArt::Dauerkultur : PlanArt::Einzelkultur;

  QString titel = QStringLiteral("Düngeempfehlung für ") + kultur_;
  if (dauer) titel += QStringLiteral(" (Dauerkultur)");
  g_.Text(0, titel);
  g_.Text(1, QStringLiteral("Fläche: '") + flaeche_ + QStringLiteral("', Analyse vom ") +
                 (analyseDatum_.isValid() ? DatumText(analyseDatum_) : QString()));
  if (dauer) g_.Zeile(2).Verbunden = true;
  zeile_ = 4;

  const bool gefuellt = !p_.rsDuengeplan.isEmpty();
  // a need that no fertiliser of the catalogue serves is still a need: the note row names it
  const bool offen = !OffeneNaehrstoffe(z_).isEmpty();
  const QString ohneDuenger =
      z_.blnKatalogUnlesbar
          ? QStringLiteral(" Düngung benötigt, für die kein Dünger gewählt werden konnte, weil "
                           "der Düngerkatalog nicht aus der Programmdatenbank Kep.VEK gelesen "
                           "werden konnte.")
          : QStringLiteral(" Düngung benötigt, für die der Düngerkatalog keinen geeigneten "
                           "Dünger enthält.");
  if (!OrgSub()) {
    g_.Text(zeile_, gefuellt ? QStringLiteral("Es wird folgende Düngung benötigt:")
                    : offen  ? QStringLiteral("Es wird eine") + ohneDuenger
                             : QStringLiteral("Es wird keine Düngung benötigt."));
  } else {
    const QString menge = ZahlText(z_.sngOrgSubMenge);
    g_.Text(zeile_, z_.strOrgSubNr == QLatin1String("OS1001")
                        ? QStringLiteral("Zusätzlich zu einer jährlichen Kompostgabe von ") +
                              menge + QStringLiteral(" l je m²  ")
                        : QStringLiteral("Zusätzlich zu einer jährlichen Gabe von ") + menge +
                              QStringLiteral(" kg ") + orgSub_ + QStringLiteral(" je m²  "));
    g_.Fett(zeile_);
    ++zeile_;
    g_.Text(zeile_, gefuellt ? QStringLiteral("wird folgende Düngung benötigt:")
                    : offen  ? QStringLiteral("wird eine weitere") + ohneDuenger
                             : QStringLiteral("wird keine weitere Düngung benötigt."));
  }
  g_.Fett(zeile_);

  if (!gefuellt) {
    Schluss(false);
    return;
  }
  zeile_ += 2;
  for (const DuengeplanPosten& d : p_.rsDuengeplan) anfang_ << d.Menge;
  if (misch)
    Mischkultur();
  else if (dauer)
    Dauerkultur();
  else
    Einzelkultur();
  Schluss(true);
}

Gaben Planbau::Grundduengung() {
  Gaben gaben(p_.rsDuengeplan.size(), 0.0f);
  // a surplus at the start gives nothing, and must not enlarge what later dressings get
  nRest_ = std::max(0.0f, z_.sngNSaldoGD);
  for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
    DuengeplanPosten& d = p_.rsDuengeplan[i];
    float a = d.IstNDuenger() ? NMenge(d) : d.Menge;
    if (a > d.Menge) a = d.Menge;
    gaben[i] = a;
    Buchen(d, a, true, true);
  }
  return gaben;
}

Gaben Planbau::Kopfduengung(float saldo, bool pkGanz) {
  Gaben gaben(p_.rsDuengeplan.size(), 0.0f);
  nRest_ = saldo > 0 ? saldo : 0;
  for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
    DuengeplanPosten& p = p_.rsDuengeplan[i];
    if (!(p.Menge > 0)) continue;
    float a = p.IstNDuenger() ? NMenge(p) : pkGanz ? p.Menge : 0;
    if (a > p.Menge) a = p.Menge;
    gaben[i] = a;
    Buchen(p, a, true, true);
  }
  return gaben;
}

Gaben Planbau::PKGaben() {
  Gaben gaben(p_.rsDuengeplan.size(), 0.0f);
  for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
    DuengeplanPosten& d = p_.rsDuengeplan[i];
    if (d.IstNDuenger()) continue;
    gaben[i] = d.Menge;
    Buchen(d, d.Menge, false, false);
  }
  return gaben;
}

Gaben Planbau::Wochengaben(float saldo) {
  Gaben gaben(p_.rsDuengeplan.size(), 0.0f);
  nRest_ = saldo;
  for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
    DuengeplanPosten& d = p_.rsDuengeplan[i];
    if (!d.IstNDuenger()) continue;
    float a = NMenge(d);
    if (a > d.Menge) a = d.Menge;
    gaben[i] = a;
    Buchen(d, a, true, false);
  }
  return gaben;
}

void Planbau::Verteilen(bool nSumme) {
  gezeigt_ = QVector<QVector<GezeigteMenge>>(gaben_.size(),
                                             QVector<GezeigteMenge>(p_.rsDuengeplan.size()));
  for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
    DuengeplanPosten& p = p_.rsDuengeplan[i];
    int letzte = -1;
    for (int d = 0; d < gaben_.size(); ++d)
      if (gaben_[d][i] > 0) letzte = d;
    if (p.Menge > 0 && p.Menge <= 0.5f + 1e-4f * anfang_[i] && letzte >= 0) {
      gaben_[letzte][i] += p.Menge;
      // what it brings is given beyond the need: the open nitrogen stays as it is
      Buchen(p, p.Menge, false, nSumme);
      p.Menge = 0;
    }
    QVector<float> gaben;
    for (const Gaben& d : gaben_) gaben << d[i];
    const QVector<GezeigteMenge> g = GabenZeigen(gaben, anfang_[i], Flaeche(), !(p.Menge > 0));
    for (int d = 0; d < gaben_.size(); ++d) gezeigt_[d][i] = g[d];
  }
}

void Planbau::Einzelkultur() {
  gaben_ = {Grundduengung(), Kopfduengung(z_.sngNSaldoKD1, false),
            Kopfduengung(z_.sngNSaldoKD2, false)};
  Verteilen(true);

  g_.Ueberschrift(zeile_, QStringLiteral("Düngung zu Kulturbeginn am ") +
                              DatumText(z_.datKulturbeginn) + QStringLiteral(" mit: "));
  bool geschrieben = false;
  for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
    // a share that shows as nothing went with another dressing: no "0 g" row
    if (gezeigt_[0][i].Etwas()) {
      DuengerZeileSchreiben(zeile_ + 1, p_.rsDuengeplan[i], gezeigt_[0][i], true);
      ++zeile_;
      geschrieben = true;
    }
  }
  if (!geschrieben) {
    g_.Gruen(zeile_ + 1, kKeineDuengung);
    ++zeile_;
  }
  zeile_ += 2;

  duengung_ = 0;
  const int tage[] = {tageKD1_, tageKD2_};
  for (int d = 1; d <= 2; ++d)
    Duengung(d, [&] {
      return QString::number(duengung_) + QStringLiteral(". Düngung während der Kultur in der ") +
             MonatsWocheErmitteln(z_.datKulturbeginn.addDays(tage[d - 1])) +
             QStringLiteral(" mit: ");
    });
}

void Planbau::Dauerkultur() {
  gaben_ = {Kopfduengung(z_.sngNSaldoGD, true), Kopfduengung(z_.sngNSaldoKD1, true),
            Kopfduengung(z_.sngNSaldoKD2, true)};
  Verteilen(true);
  duengung_ = 0;
  // both top dressings count their weeks from the first dressing's week
  const int woche[] = {terminGD_, int(GanzzahlGerade(terminGD_ + tageKD1_ / 7.0)),
                       int(GanzzahlGerade(terminGD_ + tageKD2_ / 7.0))};
  for (int d = 0; d < 3; ++d)
    Duengung(d, [&] {
      return QString::number(duengung_) + QStringLiteral(". Düngung ") +
             KalenderWocheBeschreiben(woche[d], z_.strKulturNr, jahr_) + QStringLiteral(" mit:");
    });
}

void Planbau::Duengung(int d, const std::function<QString()>& ueberschrift) {
  // A dressing whose shares all went with other dressings gives nothing: no heading that
  // asks for a dressing with nothing under it.
  bool ausstehend = true;
  for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
    if (!(gaben_[d][i] > 0) || !gezeigt_[d][i].Etwas()) continue;
    if (ausstehend) {
      ++duengung_;
      g_.Ueberschrift(zeile_, ueberschrift());
      ++zeile_;
      ausstehend = false;
    }
    DuengerZeileSchreiben(zeile_, p_.rsDuengeplan[i], gezeigt_[d][i], true);
    ++zeile_;
  }
  ++zeile_;
}

void Planbau::Mischkultur() {
  z_.sngFlaeche = z_.sngLaenge * z_.sngBreite;
  z_.sngKulturPH = 1.0f;
  // every week the remaining need counts, the last ones past the year's end included
  const QVector<int> wochen = MischkulturDuengungsWochen(z_);
  gaben_ = {PKGaben()};
  for (const int w : wochen) gaben_ << Wochengaben(z_.MKWochen[w].Saldo);
  Verteilen(false);

  g_.Ueberschrift(zeile_, QStringLiteral("Düngung vor Kulturbeginn mit: "));
  g_.Gruen(zeile_ + 1, kKeineDuengung + QLatin1Char('.'));
  for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
    if (p_.rsDuengeplan[i].IstNDuenger() || !gezeigt_[0][i].Etwas()) continue;
    DuengerZeileSchreiben(zeile_ + 1, p_.rsDuengeplan[i], gezeigt_[0][i], true);
    ++zeile_;
  }
  zeile_ += 3;
  duengung_ = 1;

  // A week lists the nitrogen fertilisers that give something in it; a week whose share
  // went with another week, or that nothing chosen can serve, gets no heading of its own.
  for (int k = 0; k < wochen.size(); ++k) {
    bool ausstehend = true;
    for (int i = 0; i < p_.rsDuengeplan.size(); ++i) {
      if (!p_.rsDuengeplan[i].IstNDuenger() || !gezeigt_[k + 1][i].Etwas()) continue;
      if (ausstehend) {
        g_.Ueberschrift(zeile_, QString::number(duengung_) + QStringLiteral(". N-Düngung ") +
                                    KalenderWocheBeschreiben(DuengungsWocheImText(wochen[k]),
                                                             z_.strKulturNr, jahr_));
        ++duengung_;
        ++zeile_;
        ausstehend = false;
      }
      DuengerZeileSchreiben(zeile_, p_.rsDuengeplan[i], gezeigt_[k + 1][i], false);
      zeile_ += 2;
    }
  }
}

void Planbau::Schluss(bool nachDuengungen) {
  if (nachDuengungen) {
    ++zeile_;
    g_.Text(zeile_, kStreuHinweis).Hoehe = 4;
  }

  ++zeile_;
  PlanZeile& kalk = g_.Zeile(zeile_);
  kalk.Verbunden = true;
  kalk.Hoehe = 4;
  if (z_.sngKulturPH == 1.0f) {
    QString satz;
    if (KalkBedarfUnbekannt(z_)) {
      // a 0 that was never read must not read as a soil well supplied
      satz = KalkBedarfUnbekanntText();
      for (PlanZelle& c : kalk.Zellen) c.Textfarbe = kPlanRot;
    } else if (!(z_.sngKalkBedarf > 0)) {
      satz = QStringLiteral(
          "Ihr Boden ist ausreichend mit Kalk versorgt. Eine Kalkung ist nicht "
          "notwendig.");
    } else {
      // A product without carbonate would divide by zero, and one gone or changed since its
      // choice is no longer what the user chose: then the plain carbonate amount.
      const bool gewaehlt = z_.strKalkNr != QLatin1String("x") && p_.FehlenderKalk.isEmpty() &&
                            p_.GeaenderterKalk.isEmpty();
      const auto produkt = gewaehlt
                               ? KalkMengeBerechnen(z_.sngKalkBedarf, z_.sngCaCO3, z_.sngMgCO3)
                               : std::nullopt;
      if (produkt)
        satz = kKalkSatzAnfang + GezeigteMengeText(*produkt) + QLatin1Char(' ') + kalkName_ +
               QStringLiteral(" je m² durchgeführt werden.");
      else
        satz = kKalkSatzAnfang + MusterText(z_.sngKalkBedarf, 0) +
               QStringLiteral(" g kohlensaurem Kalk je m² durchgeführt werden.");
    }
    g_.Text(zeile_, satz);
  } else if (z_.sngKulturPH == 2.0f) {
    g_.Text(zeile_, QString());
  }

  ++zeile_;
  g_.Zeile(zeile_);
  if (p_.AnalyseAlt) {
    PlanZeile& w = g_.Text(zeile_, kAlteAnalyse);
    w.Hoehe = 2;
    for (PlanZelle& c : w.Zellen) c.Textfarbe = kPlanRot;
  }

  QStringList saetze;
  // one sentence per kind of loss, `%1` the names as chosen; nothing for an empty list
  const auto satz = [&saetze](const QStringList& namen, const QString& einer,
                              const QString& mehrere) {
    if (namen.isEmpty()) return;
    const QString liste =
        QStringLiteral("„") + namen.join(QStringLiteral("“, „")) + QStringLiteral("“");
    saetze << (namen.size() == 1 ? einer : mehrere).arg(liste);
  };
  satz(p_.FehlendeDuenger,
       QStringLiteral("Der gewählte Dünger %1 ist nicht mehr im Düngerkatalog und fehlt in "
                      "dieser Empfehlung."),
       QStringLiteral("Die gewählten Dünger %1 sind nicht mehr im Düngerkatalog und fehlen in "
                      "dieser Empfehlung."));
  satz(p_.GeaenderteDuenger,
       QStringLiteral("Die Nährstoffgehalte des gewählten Düngers %1 wurden geändert; er fehlt "
                      "in dieser Empfehlung."),
       QStringLiteral("Die Nährstoffgehalte der gewählten Dünger %1 wurden geändert; sie fehlen "
                      "in dieser Empfehlung."));
  satz(p_.UnlesbareDuenger,
       QStringLiteral("Der gewählte Dünger %1 konnte nicht aus dem Düngerkatalog gelesen werden "
                      "und fehlt in dieser Empfehlung."),
       QStringLiteral("Die gewählten Dünger %1 konnten nicht aus dem Düngerkatalog gelesen "
                      "werden und fehlen in dieser Empfehlung."));
  if (!p_.FehlenderKalk.isEmpty())
    satz({p_.FehlenderKalk},
         QStringLiteral("Der gewählte Kalk %1 ist nicht mehr im Düngerkatalog und fehlt in "
                        "dieser Empfehlung."),
         {});
  if (!p_.GeaenderterKalk.isEmpty())
    satz({p_.GeaenderterKalk},
         QStringLiteral("Die Karbonatgehalte des gewählten Kalks %1 wurden geändert; er fehlt in "
                        "dieser Empfehlung."),
         {});
  // what stays open because the catalogue had no suitable fertiliser for it, or could not be read
  if (const QStringList offen = OffeneNaehrstoffe(z_); !offen.isEmpty()) {
    QStringList bedarf;
    for (const QString& n : offen) bedarf << OffenerBedarfText(z_, n);
    const QString letzter = bedarf.takeLast();
    const QString was = bedarf.isEmpty()
                            ? letzter
                            : bedarf.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
    const bool einer = offen.size() == 1;
    const QString warum =
        z_.blnKatalogUnlesbar
            ? QStringLiteral(" konnte kein Dünger gewählt werden, weil der Düngerkatalog nicht "
                             "aus der Programmdatenbank Kep.VEK gelesen werden konnte; ")
        : einer ? QStringLiteral(" enthält der Düngerkatalog keinen geeigneten Dünger; ")
                : QStringLiteral(" enthält der Düngerkatalog keine geeigneten Dünger; ");
    saetze << QStringLiteral("Für ") + was + warum +
                  (einer ? QStringLiteral("er ist in dieser Empfehlung nicht gedeckt.")
                         : QStringLiteral("sie sind in dieser Empfehlung nicht gedeckt."));
  }
  if (!saetze.isEmpty()) {
    ++zeile_;
    PlanZeile& h = g_.Text(zeile_, saetze.join(QLatin1Char(' ')));
    h.Hoehe = 2;
    for (PlanZelle& c : h.Zellen) c.Textfarbe = kPlanRot;
  }

  PlanZelle& ende = g_.Zeile(zeile_ + 1).Zellen[0];
  ende.Text = kPlanEnde;
  ende.Textfarbe = kPlanWeiss;
  ende.Schriftgroesse = 1;

  p_.sngNDuenger = nDuenger_;
}
}  // namespace

Duengeplan DuengeplanErstellen(Berechnungszustand& z, QSqlDatabase kep, QSqlDatabase daten,
                               const QDate& heute) {
  Duengeplan p;
  Planbau bau(z, p);
  bau.Lesen(kep, daten, heute);
  bau.Bauen();
  return p;
}

Duengeplan DuengeplanErstellen() { return DuengeplanErstellen(Ber(), cnKep(), cnDaten(), Heute()); }

/*
 * Sorts catalogue products into suitability classes against the open rests and builds the lists to
 * choose from: fertilisers, limes and organic substances. For the fertiliser tree the nutrients
 * are tried in the order of the dosing method until one has a green or yellow product, and the
 * catalogue is then classed for that nutrient. Search and tree share DuengerKlasseBestimmen, so a
 * nutrient that is offered has at least one product to pick. If none is found, the tree passes on
 * to the lime list or to a closing message. The state is only read here; results go back by value.
 */
#include "calc/Eignungsklassen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "calc/Kalkbedarf.h"
#include "data/Datenbank.h"
#include "data/Zahlen.h"

namespace {
const QString kGruen = QStringLiteral("Gruen");
const QString kGelb = QStringLiteral("Gelb");
const QString kRot = QStringLiteral("Rot");
const QString kGrau = QStringLiteral("Grau");

bool gedeckt(float rest) { return NaehrstoffGedeckt(rest); }

// The invariant that every nutrient named in the type is contained; the amounts divide by it.
bool TypStimmt(const DuengerKatalogZeile& d) {
  const QString& t = d.Typ;
  // A product without a type fails the check and is classed grey, which keeps it out of the tree.
  if (t.isEmpty()) return false;
  // Must come before the loop, which accepts only the letters N, P and K and would reject "Mg".
  if (t == QLatin1String("Mg")) return d.Mg > 0;
  for (QChar c : t) {
    if (c == 'N' && !(d.N > 0)) return false;
    if (c == 'P' && !(d.P2O5 > 0)) return false;
    if (c == 'K' && !(d.K2O > 0)) return false;
    if (c != 'N' && c != 'P' && c != 'K') return false;
  }
  return true;
}
}  // namespace

float NaehrstoffRest(const Berechnungszustand& z, const QString& naehrstoff) {
  if (naehrstoff == QLatin1String("N")) return z.sngNSaldo;
  if (naehrstoff == QLatin1String("P")) return z.sngP2O5Saldo;
  if (naehrstoff == QLatin1String("K")) return z.sngK2OSaldo;
  // Anything other than "N", "P" or "K" is answered with the magnesium rest, so callers must pass
  // one of the four keys.
  return z.sngMgSaldo;
}

bool NaehrstoffbedarfGedeckt(const Berechnungszustand& z) {
  return gedeckt(z.sngNSaldo) && gedeckt(z.sngP2O5Saldo) && gedeckt(z.sngK2OSaldo) &&
         gedeckt(z.sngMgSaldo);
}

QString DuengerKnotenText(const QString& bezeichnung, const DuengerGehalte& g) {
  return bezeichnung + QStringLiteral(" (") + ZahlTextDoppelt(g.N) + "+" +
         ZahlTextDoppelt(g.P2O5) + "+" + ZahlTextDoppelt(g.K2O) + "+" + ZahlTextDoppelt(g.Mg) + ")";
}

QString DuengerKatalogZeile::KnotenText() const {
  return DuengerKnotenText(Bezeichnung, {N, P2O5, K2O, Mg});
}

QVector<DuengerKatalogZeile> DuengerKatalogLesen(QSqlDatabase kep, bool* gelesen) {
  QVector<DuengerKatalogZeile> zeilen;
  if (gelesen) *gelesen = false;
  // Leaves gelesen at false, so an unusable connection is not taken for an empty catalogue.
  if (!kep.isValid()) return zeilen;
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral(
          "SELECT N, P2O5, K2O, Mg, DuengerNr, Typ, Eingabe, Bezeichnung FROM DuengerID")))
    return zeilen;
  if (gelesen) *gelesen = true;
  while (q.next()) {
    DuengerKatalogZeile d;
    d.N = q.value(0).toDouble();
    d.P2O5 = q.value(1).toDouble();
    d.K2O = q.value(2).toDouble();
    d.Mg = q.value(3).toDouble();
    d.DuengerNr = q.value(4).toString();
    d.Typ = q.value(5).toString();
    d.Eingabe = q.value(6).toString();
    d.Bezeichnung = q.value(7).toString();
    zeilen.push_back(d);
  }
  // a read cut off midway (a lock taken meanwhile) is no whole catalogue either
  if (gelesen && q.lastError().isValid()) *gelesen = false;
  // Rows read before a failure are returned as well; only gelesen tells whether they are the whole
  // catalogue.
  return zeilen;
}

QString KatalogUnlesbarText() {
  return QStringLiteral(
      "Der Düngerkatalog konnte nicht aus der Programmdatenbank Kep.VEK gelesen werden.");
}

// First uncovered nutrient in the order of the method: with N and K open, optimal dosing gives K
// and the other method N. Magnesium is the fallback, given even when it is covered too. The
// catalogue is not consulted, unlike in KatalogAngebotErmitteln.
QString Leitnaehrstoff(const Berechnungszustand& z, bool optimal) {
  const char* reihe[3] = {"N", "P", "K"};
  if (optimal) { reihe[0] = "P"; reihe[1] = "K"; reihe[2] = "N"; }
  for (const char* n : reihe)
    if (!gedeckt(NaehrstoffRest(z, QLatin1String(n)))) return QString::fromLatin1(n);
  return QStringLiteral("Mg");
}

QString NaehrstoffName(const QString& n) {
  if (n == QLatin1String("P")) return QStringLiteral("Phosphat");
  if (n == QLatin1String("K")) return QStringLiteral("Kalium");
  if (n == QLatin1String("N")) return QStringLiteral("Stickstoff");
  return QStringLiteral("Magnesium");
}

QString LeitnaehrstoffAufforderung(const QString& leit) {
  return QStringLiteral("Wählen Sie den Dünger aus, den Sie zur Deckung des ") +
         NaehrstoffName(leit) + QStringLiteral("bedarfs nutzen wollen.");
}

// Finds the first open nutrient for which a product may be chosen. Open nutrients passed over on
// the way go to OhneDuenger: under optimal dosing, with P and K open and products for K only, the
// result is K with P in that list. An empty Leitnaehrstoff means that nothing can be chosen,
// either because all is covered or because no open need has a product.
KatalogAngebot KatalogAngebotErmitteln(const Berechnungszustand& z, bool optimal,
                                       const QVector<DuengerKatalogZeile>& katalog) {
  KatalogAngebot a;
  const QStringList reihe =
      optimal ? QStringList{"P", "K", "N", "Mg"} : QStringList{"N", "P", "K", "Mg"};
  for (const QString& n : reihe) {
    // A covered nutrient is skipped without being listed; OhneDuenger holds open needs only.
    if (gedeckt(NaehrstoffRest(z, n))) continue;
    for (const DuengerKatalogZeile& d : katalog) {
      const QString k = DuengerKlasseBestimmen(z, d, n, optimal);
      if (k == kGruen || k == kGelb) {
        a.Leitnaehrstoff = n;
        return a;
      }
    }
    a.OhneDuenger << n;
  }
  return a;
}

QString OhneDuengerSatz(const QStringList& ohne, bool katalogUnlesbar) {
  if (ohne.isEmpty()) return QString();
  // "den Kaliumbedarf", "den Stickstoff- und Kaliumbedarf", "den Phosphat-, Kalium- und ..."
  QString was;
  // The separator depends on how many names follow: two or more give a hyphen and comma, exactly
  // one gives "- und ", none gives nothing because "bedarf" is joined on directly. Three names
  // become "Phosphat-, Kalium- und Stickstoff".
  for (int i = 0; i < ohne.size(); ++i) {
    was += NaehrstoffName(ohne[i]);
    if (i + 2 < ohne.size())
      was += QStringLiteral("-, ");
    else if (i + 2 == ohne.size())
      was += QStringLiteral("- und ");
  }
  if (katalogUnlesbar)
    return QStringLiteral("Für den ") + was +
           QStringLiteral("bedarf steht kein Dünger zur Auswahl, weil der Düngerkatalog nicht "
                          "aus der Programmdatenbank Kep.VEK gelesen werden konnte.");
  return QStringLiteral("Für den ") + was +
         QStringLiteral("bedarf enthält der Düngerkatalog keinen geeigneten Dünger.");
}

QString NichtsZuWaehlenText(const QStringList& ohne, bool katalogUnlesbar) {
  if (ohne.isEmpty())
    return QStringLiteral("Der Nährstoffbedarf Ihrer Kultur ist vollständig gedeckt.");
  return OhneDuengerSatz(ohne, katalogUnlesbar) +
         QStringLiteral(" Er bleibt in der Düngeempfehlung offen.");
}

// Classes one product for the lead nutrient. Grey means that type and contents disagree, and it is
// returned before any amount is used. Compound types turn red as soon as one of their nutrients is
// covered, since the product would add more of it. The magnesium rule comes last because it
// overrules the class found before.
QString DuengerKlasseBestimmen(const Berechnungszustand& z, const DuengerKatalogZeile& d,
                               const QString& leit, bool optimal) {
  if (!TypStimmt(d)) return kGrau;
  const bool nG = gedeckt(z.sngNSaldo), pG = gedeckt(z.sngP2O5Saldo), kG = gedeckt(z.sngK2OSaldo);
  // covering amounts, g of product per m²
  const double AN = d.N > 0 ? double(z.sngNSaldo) / (d.N / 100.0) : 0;
  // An open 6 g/m² P2O5 and a content of 12 % give 50 g/m² of product. The 0 for a missing content
  // does not reach the comparisons, because TypStimmt has made sure that the nutrients named in
  // the type are contained.
  const double AP = d.P2O5 > 0 ? double(z.sngP2O5Saldo) / (d.P2O5 / 100.0) : 0;
  const double AK = d.K2O > 0 ? double(z.sngK2OSaldo) / (d.K2O / 100.0) : 0;
  const QString& t = d.Typ;
  QString klasse = kGrau;

  // Rule for types with a single nutrient: the type must be the lead nutrient itself, and at least
  // 2 g/m² of it must still be open.
  auto einzeln = [&]() {
    if (t != leit) return kRot;
    if (NaehrstoffRest(z, leit) >= 2.0f) return kGruen;
    return kRot;
  };

  if (optimal) {
    // Optimal dosing sets the amount by phosphate here, so AP must be the smallest covering
    // amount. With AP 50 and AN 60, 50 g/m² cover the phosphate and leave some nitrogen open; the
    // other way round nitrogen would be exceeded.
    if (t == QLatin1String("NPK")) {
      if (nG || pG || kG) klasse = kRot;
      else if (leit == QLatin1String("P") && AP <= AN && AP <= AK) klasse = kGruen;
      else klasse = kRot;
    } else if (t == QLatin1String("NP")) {
      if (leit == QLatin1String("K") || nG || pG) klasse = kRot;
      else if (leit == QLatin1String("P") && AP <= AN) klasse = kGruen;
      else klasse = kRot;
    } else if (t == QLatin1String("PK")) {
      if (leit == QLatin1String("N") || pG || kG) klasse = kRot;
      else if (leit == QLatin1String("P") && AP <= AK) klasse = kGruen;
      else klasse = kRot;
    } else if (t == QLatin1String("NK")) {
      // Without phosphate in the product potassium sets the amount, so the comparison runs between
      // AK and AN.
      if (leit == QLatin1String("P") || nG || kG) klasse = kRot;
      else if (leit == QLatin1String("K") && AK <= AN) klasse = kGruen;
      else klasse = kRot;
    } else {
      klasse = einzeln();
    }
    // Mixed-culture plans accept no compound product with nitrogen under optimal dosing; PK and
    // the single types keep their class.
    if (z.strKulturNr.left(2) == QLatin1String("ID") &&
        (t == QLatin1String("NPK") || t == QLatin1String("NP") || t == QLatin1String("NK")))
      klasse = kRot;
  } else {
    // The amount follows nitrogen, so phosphate may be exceeded. With 12 g/m² N open and a product
    // of 10 % N and 10 % P2O5, AN is 120 and brings 12 g/m² P2O5. If the P2O5 rest is 6, AP is 60
    // and the second test decides: a need of 10 allows up to 15 and gives green, a need of 6
    // allows only 9 and gives yellow.
    auto npRegel = [&]() {
      if (AN <= AP) return kGruen;
      if (AN * d.P2O5 / 100.0 < 1.5 * double(z.sngP2O5Bedarf)) return kGruen;
      return kGelb;
    };
    if (t == QLatin1String("NPK")) {
      klasse = (nG || pG || kG) ? kRot : npRegel();
    } else if (t == QLatin1String("NP")) {
      klasse = (leit == QLatin1String("K") || nG || pG) ? kRot : npRegel();
    } else if (t == QLatin1String("PK")) {
      klasse = (leit == QLatin1String("N") || pG || kG) ? kRot : kGruen;
    } else if (t == QLatin1String("NK")) {
      klasse = (leit == QLatin1String("P") || nG || kG) ? kRot : kGruen;
    } else {
      klasse = einzeln();
    }
  }
  // More than 5 % Mg is refused once less than 2 g/m² of magnesium is open, whatever the type. A
  // sngMgBedarf of exactly -1 switches the rule off.
  if (z.sngMgSaldo < 2.0f && z.sngMgBedarf != -1.0f && d.Mg > 5) klasse = kRot;
  return klasse;
}

const KatalogGruppe* DuengerBaum::Gruppe(const QString& klasse) const {
  for (const KatalogGruppe& g : Gruppen)
    if (g.Klasse == klasse) return &g;
  // Groups that came out empty may have been removed, so callers must expect a null pointer for a
  // class.
  return nullptr;
}

// Finds only products listed in the tree; a red catalogue product that the user did not enter
// gives an empty class.
QString DuengerBaum::KlasseVon(const QString& duengerNr) const {
  for (const KatalogGruppe& g : Gruppen)
    for (const DuengerKatalogZeile& d : g.Duenger)
      if (d.DuengerNr == duengerNr) return g.Klasse;
  return QString();
}

// Tells whether a need stays open that cannot be met by a choice here. On the lime list that holds
// if a nutrient had no product, or if no lime is chosen and none can be offered.
bool DuengerBaum::OffenOhneAuswahl() const {
  if (uebergabe == Uebergabe::OhneDuenger || KalkBedarfUnbekannt) return true;
  return uebergabe == Uebergabe::Kalkliste &&
         (!OhneDuenger.isEmpty() || (!kalk.KalkDuengerEintragen && kalk.Kalke.isEmpty()));
}

DuengerBaum DuengerTreeviewAufbauen(const Berechnungszustand& z, bool optimal,
                                    const QVector<DuengerKatalogZeile>& katalog,
                                    QSqlDatabase kep) {
  DuengerBaum baum;
  const KatalogAngebot angebot = KatalogAngebotErmitteln(z, optimal, katalog);
  baum.OhneDuenger = angebot.OhneDuenger;
  // with nothing left to choose, the groups show the first need that has no product
  baum.Leitnaehrstoff = !angebot.Leitnaehrstoff.isEmpty() ? angebot.Leitnaehrstoff
                        : !angebot.OhneDuenger.isEmpty()  ? angebot.OhneDuenger.first()
                                                          : Leitnaehrstoff(z, optimal);
  const QString ohneSatz = OhneDuengerSatz(angebot.OhneDuenger, z.blnKatalogUnlesbar);
  const auto mitOhneSatz = [&ohneSatz](const QString& text) {
    return ohneSatz.isEmpty() ? text : ohneSatz + QLatin1Char(' ') + text;
  };
  // The yellow group is created only without optimal dosing, because the optimal rules yield green
  // or red alone.
  baum.Gruppen.push_back({kGruen, QStringLiteral("Empfehlenswerte Dünger (Vorrätige & Beispiele"),
                          true, {}});
  if (!optimal)
    baum.Gruppen.push_back({kGelb, QStringLiteral("Weniger empfehlenswerte Dünger"), false, {}});
  baum.Gruppen.push_back({kRot, QStringLiteral("Vorrätige, aber nicht verwendbare Dünger"), false, {}});

  if (!katalog.isEmpty()) {
    for (const DuengerKatalogZeile& d : katalog) {
      const QString klasse = DuengerKlasseBestimmen(z, d, baum.Leitnaehrstoff, optimal);
      // Red products appear only if their Eingabe is "Nutzer", so users find their own stock again
      // with its verdict. Grey ones have no group and are left out.
      const bool listen = klasse == kGruen || klasse == kGelb ||
                          (klasse == kRot && d.Eingabe == QLatin1String("Nutzer"));
      if (!listen) continue;
      for (KatalogGruppe& g : baum.Gruppen)
        if (g.Klasse == klasse) g.Duenger.push_back(d);
    }
    baum.lblDuenger = mitOhneSatz(LeitnaehrstoffAufforderung(baum.Leitnaehrstoff));
    // Only yellow and red disappear when empty; the green group stays even without products.
    baum.Gruppen.erase(std::remove_if(baum.Gruppen.begin(), baum.Gruppen.end(),
                                      [](const KatalogGruppe& g) {
                                        return g.Klasse != kGruen && g.Duenger.isEmpty();
                                      }),
                       baum.Gruppen.end());
  }

  // Nothing left that a product may be chosen for: the nutrients are covered, or what is
  // still needed has no product in the catalogue. The lime comes next, as when covered.
  if (angebot.Leitnaehrstoff.isEmpty()) {
    if (z.sngKalkBedarf > 0) {
      baum.uebergabe = DuengerBaum::Uebergabe::Kalkliste;
      baum.kalk = KalkTreeviewAufbauen(z, kep);
      // With a lime already chosen, the groups and the text built above stay. Otherwise the limes
      // take the place of the fertilisers, and the sentence on needs without a product is put
      // before their prompt.
      if (!baum.kalk.KalkDuengerEintragen) {
        baum.Gruppen.clear();
        baum.lblDuenger = mitOhneSatz(baum.kalk.lblDuenger);
      }
    } else if (z.sngKalkBedarf == 0) {
      baum.uebergabe = angebot.OhneDuenger.isEmpty() ? DuengerBaum::Uebergabe::Gedeckt
                                                     : DuengerBaum::Uebergabe::OhneDuenger;
      // The groups are cleared only when all is covered. With a need left open they stay, so the
      // user's own unusable products remain visible.
      if (baum.uebergabe == DuengerBaum::Uebergabe::Gedeckt) {
        baum.Gruppen.clear();
        baum.lblMengeLeeren = true;
      }
      // a need that could not be read neither asks for a lime nor says that none is needed
      baum.KalkBedarfUnbekannt = KalkBedarfUnbekannt(z);
      baum.lblDuenger = NichtsZuWaehlenText(angebot.OhneDuenger, z.blnKatalogUnlesbar);
      if (baum.KalkBedarfUnbekannt) *baum.lblDuenger += QLatin1Char(' ') + KalkBedarfUnbekanntText();
      baum.cmbWeiterAktiv = true;
    }
  }
  return baum;
}

DuengerBaum DuengerTreeviewAufbauen(const Berechnungszustand& z, bool optimal, QSqlDatabase kep) {
  bool gelesen = true;
  const QVector<DuengerKatalogZeile> katalog = DuengerKatalogLesen(kep, &gelesen);
  // The flag in the state may be older than this read. As the state is const, a differing result
  // is put into a copy, so that the texts speak of an unreadable catalogue only when this read
  // failed.
  if (gelesen == !z.blnKatalogUnlesbar) return DuengerTreeviewAufbauen(z, optimal, katalog, kep);
  Berechnungszustand mitStand = z;
  mitStand.blnKatalogUnlesbar = !gelesen;
  return DuengerTreeviewAufbauen(mitStand, optimal, katalog, kep);
}

DuengerBaum DuengerTreeviewAufbauen(bool optimal) {
  return DuengerTreeviewAufbauen(Ber(), optimal, cnKep());
}

KalkListe KalkTreeviewAufbauen(const Berechnungszustand& z, QSqlDatabase kep) {
  KalkListe liste;
  // A lime chosen earlier is handed back by key for entering again, and the catalogue is not
  // queried.
  if (z.strKalkNr.left(2) == QLatin1String("Ka")) {
    liste.KalkDuengerEintragen = true;
    liste.KalkNr = z.strKalkNr;
    return liste;
  }
  bool gelesen = false;
  if (kep.isValid()) {
    QSqlQuery q(kep);
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT KalkNr, Bezeichnung FROM KalkID"))) {
      while (q.next()) liste.Kalke.push_back({q.value(0).toString(), q.value(1).toString()});
      gelesen = !q.lastError().isValid();
    }
  }
  // A list cut off midway is dropped whole. It then counts as empty, which enables the Next button
  // below and selects the text on the failed read.
  if (!gelesen) liste.Kalke.clear();
  // Without a lime product Next leads on, and the plan gives the need as carbonate lime.
  liste.cmbWeiterAktiv = liste.Kalke.isEmpty();
  const QString alsKohlensauer = QStringLiteral(
      " Die Düngeempfehlung gibt den Kalkbedarf des Bodens als kohlensauren Kalk an.");
  liste.lblDuenger =
      !gelesen ? QStringLiteral("Die Liste der Kalke konnte nicht aus der Programmdatenbank "
                                "Kep.VEK gelesen werden.") + alsKohlensauer
      : liste.Kalke.isEmpty()
          ? QStringLiteral("Es steht kein Kalk zur Auswahl.") + alsKohlensauer
          : QStringLiteral("Wählen Sie einen Kalk zur Deckung des Kalkbedarfs des Bodens.");
  return liste;
}

// Sorts the organic substances into green and red by the P2O5 value. A failed query returns an
// empty list without a message.
OrgSubListe OrgSubTreeviewAufbauen(std::optional<int> humus, std::optional<int> p2o5,
                                   QSqlDatabase kep) {
  OrgSubListe liste;
  QSqlQuery q(kep);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT OrgSubNr, Bezeichnung FROM OrgSubID"))) return liste;
  while (q.next()) {
    OrgSubListe::Substanz s{q.value(0).toString(), q.value(1).toString(), QString()};
    if (s.OrgSubNr == QLatin1String("OS1001") || !p2o5) {
      // compost always; without a P2O5 value nothing speaks against a manure
      s.Klasse = kGruen;
    } else {
      // A humus value of 5 lowers the limit: P2O5 15 is then red, while it is green up to 20
      // otherwise. A missing humus value compares unequal to 5 and takes the higher limit.
      const int grenze = humus == 5 ? 15 : 21;
      s.Klasse = *p2o5 < grenze ? kGruen : kRot;
    }
    // Overwritten for each row, so after the loop it holds the class of the last substance read.
    liste.strFarbe = s.Klasse;
    (s.Klasse == kGruen ? liste.Gruen : liste.Rot).push_back(s);
  }
  if (!liste.Rot.isEmpty())
    liste.lblMeldung = QStringLiteral(
        "Auf Grund des hohen Phosphatgehaltes ist eine Ausbringung von Mist nicht zu "
        "empfehlen. Auf Grund der sonstigen Vorteile der Eigenkompostierung können Sie "
        "trotzdem jährlich 3 l Kompost je m² ausbringen.");
  return liste;
}

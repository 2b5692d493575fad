// Suitability classes of the fertiliser catalogue ("Gruen", "Gelb", "Rot", "Grau"), the
// lead nutrient and the prompt above the catalogue, the lime list that replaces it when
// only lime is needed, and the classes of the compost and manure advice.
#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "calc/Berechnungszustand.h"

// A nutrient counts as covered when less than 2.0 g/m² of it are still to be given.
inline bool NaehrstoffGedeckt(float rest) { return rest < 2.0f; }
// Rest of "N", "P", "K" or "Mg" (anything else: Mg).
float NaehrstoffRest(const Berechnungszustand& z, const QString& naehrstoff);
// N, P2O5, K2O and Mg all covered: only lime may still be wanted.
bool NaehrstoffbedarfGedeckt(const Berechnungszustand& z);

// Text of a fertiliser in the catalogue and in the list of chosen products: name and the
// four contents, "Name (12+8+16+2)".
QString DuengerKnotenText(const QString& bezeichnung, const DuengerGehalte& g);

struct DuengerKatalogZeile {
  QString DuengerNr;
  QString Bezeichnung;
  QString Typ;      // "NPK", "NP", "PK", "NK", "N", "P", "K", "Mg"
  QString Eingabe;  // "Nutzer" for the user's own products
  double N = 0, P2O5 = 0, K2O = 0, Mg = 0;
  // Node text: name and the four contents, "Name (12+8+16+2)".
  QString KnotenText() const;
};

// Every row of DuengerID in the order the database returns them; *gelesen false when the
// table could not be read (the rows are then empty, which is no empty catalogue).
QVector<DuengerKatalogZeile> DuengerKatalogLesen(QSqlDatabase kep, bool* gelesen = nullptr);
// "Der Düngerkatalog konnte nicht aus der Programmdatenbank Kep.VEK gelesen werden."
QString KatalogUnlesbarText();

// Lead nutrient: the first needed (rest 2.0 or more) of N, P, K without optimal dosing, of
// P, K, N with it; "Mg" when none of the three is needed.
QString Leitnaehrstoff(const Berechnungszustand& z, bool optimal);
// "Stickstoff", "Phosphat", "Kalium", "Magnesium" for "N", "P", "K", "Mg".
QString NaehrstoffName(const QString& naehrstoff);
// Prompt above the catalogue for a lead nutrient.
QString LeitnaehrstoffAufforderung(const QString& leit);

// Class of one product for the current rests. A product whose type names a nutrient it
// does not contain stays "Grau" (never listed).
QString DuengerKlasseBestimmen(const Berechnungszustand& z, const DuengerKatalogZeile& d,
                               const QString& leit, bool optimal);

// What the catalogue offers for the open need. The lead is the first needed nutrient, in the
// order of Leitnaehrstoff and then magnesium, for which some product may be chosen ("Gruen"
// or "Gelb"); needed nutrients before it that no product serves are passed over, so that a
// gap in the catalogue does not hold up the choice for the others.
struct KatalogAngebot {
  QString Leitnaehrstoff;   // empty: nothing left that a product may be chosen for
  QStringList OhneDuenger;  // needed nutrients passed over ("N", "P", "K", "Mg")
};
KatalogAngebot KatalogAngebotErmitteln(const Berechnungszustand& z, bool optimal,
                                       const QVector<DuengerKatalogZeile>& katalog);

// The page's sentence on needed nutrients that no product of the catalogue serves, e.g.
// "Für den Kaliumbedarf enthält der Düngerkatalog keinen geeigneten Dünger."; empty for none.
// With katalogUnlesbar it says that the catalogue could not be read instead.
QString OhneDuengerSatz(const QStringList& ohneDuenger, bool katalogUnlesbar = false);
// The heading once nothing is left to choose: the need covered, or the sentence above and
// that the plan shows the need as open.
QString NichtsZuWaehlenText(const QStringList& ohneDuenger, bool katalogUnlesbar = false);

struct KatalogGruppe {
  QString Klasse;  // key, tag and picture of the group node
  QString Text;
  bool aufgeklappt = false;
  QVector<DuengerKatalogZeile> Duenger;  // children, tag "Duenger", picture Typ
};

struct KalkListe {
  bool KalkDuengerEintragen = false;  // a lime product was chosen before: enter it again
  QString KalkNr;                     // that product
  QString lblDuenger;           // without lime products: that the plan names plain carbonate lime
  bool cmbWeiterAktiv = false;  // no lime product to wait for
  QString GruppenText = QStringLiteral("Zur Auswahl stehende Kalke");  // group "Gruen"
  struct Kalk {
    QString KalkNr, Bezeichnung;  // node tag and picture "Kalk"
  };
  QVector<Kalk> Kalke;
};

struct DuengerBaum {
  // Keine: products to choose from; Kalkliste: lime products in the catalogue's place;
  // Gedeckt: nothing needed; OhneDuenger: what is needed has no product to choose, the
  // groups stay for the first such nutrient and Next leads on.
  enum class Uebergabe { Keine, Kalkliste, Gedeckt, OhneDuenger };
  QString Leitnaehrstoff;
  QStringList OhneDuenger;         // as KatalogAngebot::OhneDuenger
  QVector<KatalogGruppe> Gruppen;  // in the order of the tree; empty when Gedeckt
  std::optional<QString> lblDuenger;  // prompt; nothing when the catalogue is empty
  Uebergabe uebergabe = Uebergabe::Keine;
  KalkListe kalk;              // with Uebergabe::Kalkliste
  bool lblMengeLeeren = false;  // with Uebergabe::Gedeckt
  bool cmbWeiterAktiv = false;  // with Uebergabe::Gedeckt and OhneDuenger
  // with Uebergabe::Gedeckt and OhneDuenger: the lime need could not be read, the prompt
  // says so and Next leads to the plan, which says so too
  bool KalkBedarfUnbekannt = false;
  // Next leads on although a need stays open: no product for a nutrient, no lime product
  // for the lime need, or a lime need not known. The plan then names what is open.
  bool OffenOhneAuswahl() const;
  const KatalogGruppe* Gruppe(const QString& klasse) const;
  QString KlasseVon(const QString& duengerNr) const;  // parent tag of a listed product
};

// Builds the catalogue tree. Products of class "Rot" that are the user's own (Eingabe
// "Nutzer") are listed under "Rot": they are in stock but not usable now.
DuengerBaum DuengerTreeviewAufbauen(const Berechnungszustand& z, bool optimal,
                                    const QVector<DuengerKatalogZeile>& katalog,
                                    QSqlDatabase kep = QSqlDatabase());
DuengerBaum DuengerTreeviewAufbauen(const Berechnungszustand& z, bool optimal, QSqlDatabase kep);
DuengerBaum DuengerTreeviewAufbauen(bool optimal);

KalkListe KalkTreeviewAufbauen(const Berechnungszustand& z, QSqlDatabase kep);

struct OrgSubListe {
  struct Substanz {
    QString OrgSubNr, Bezeichnung, Klasse;  // picture and tag "orgSub"
  };
  QVector<Substanz> Gruen;  // "Empfehlenswerte Bodenverbesserungsmittel"
  QVector<Substanz> Rot;    // "Ungeeignete Bodenverbesserungsmittel"; no group when empty
  QString lblMeldung;
  QString strFarbe;         // class of the last row
};

// Compost and manure advice by the plot's P2O5 content (whole mg/100 g) and humus class
// (only class 5 counts as organic soil). Without a P2O5 value every substance is
// recommended and there is no notice.
OrgSubListe OrgSubTreeviewAufbauen(std::optional<int> humusKlasse, std::optional<int> p2o5,
                                   QSqlDatabase kep);

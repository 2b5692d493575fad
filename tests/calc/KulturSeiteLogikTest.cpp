// What the crop page decides without a window: routing, permanent crops, control groups,
// instruction lines, group descriptions, the calendar steps and the bed sizes.
#include "CalcFixture.h"
#include "calc/KulturSeite.h"
#include "data/Datenbank.h"

// German locale and date pattern, as the program reads them at start.
class KulturSeiteLogikTest : public TestUmgebung {};

TEST_F(KulturSeiteLogikTest, WegUndFolgeseite) {
  // The number alone decides the way: an empty one means no crop, Ku1090 starts a new plan, an ID
  // number opens a stored plan, and another Ku number such as Ku1010 is an ordinary crop.
  const std::pair<QString, KulturWeg> wege[] = {
      {"", KulturWeg::KeineKultur},
      {"Ku1090", KulturWeg::NeuerPlan},
      {"ID040520261030001234", KulturWeg::GespeicherterPlan},
      {"Ku1010", KulturWeg::Kultur},
  };
  for (const auto& [k, weg] : wege) EXPECT_EQ(KulturWegBestimmen(k), weg) << k.toStdString();

  struct Fall {
    QString kultur;
    // Empty stands for a group that could not be read, and only then may dauer have a say.
    std::optional<qint64> gruppe;
    bool dauer;
    QString seite;
  };
  // Groups 1003 to 1006 and 1008 lead to NPK2b, groups 1001, 1002 and 1007 to NPK2. The flag is
  // set against the group on purpose: 1005 with false still gives NPK2b, 1001 with true still
  // gives NPK2. Ku1009 goes to NPK2b even with no group and false.
  const Fall faelle[] = {
      {"Ku1009", std::nullopt, false, "NPK2b"},  // without reading its group
      {"Ku1040", 1005, false, "NPK2b"},
      {"Ku1041", 1003, false, "NPK2b"},
      {"Ku1042", 1004, false, "NPK2b"},
      {"Ku1043", 1006, false, "NPK2b"},
      {"Ku1044", 1008, false, "NPK2b"},
      {"Ku1010", 1007, false, "NPK2"},
      {"Ku1011", 1001, true, "NPK2"},  // the group decides, not the tree
      {"Ku1012", 1002, false, "NPK2"},
      {"Ku1013", std::nullopt, true, "NPK2b"},  // group unreadable: the tree's test
      {"Ku1013", std::nullopt, false, "NPK2"},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(FolgeseiteFuerKultur(f.kultur, f.gruppe, f.dauer), f.seite) << f.kultur.toStdString();
}

TEST_F(KulturSeiteLogikTest, DauerKultur) {
  struct Fall {
    QString kultur;
    // Two kinds of nothing: no value means the crop is not in the tree, an empty string means it
    // is there without a parent.
    std::optional<QString> eltern;
    bool dauer;
  };
  // The answer follows from the parent, not from the crop's own number: Ku1009 is permanent under
  // Ku1001 but not without a node. The empty crop is the exception and counts as permanent with no
  // parent at all.
  const Fall faelle[] = {
      {"", std::nullopt, true},         // no crop chosen
      {"Ku1010", std::nullopt, false},  // not in the tree
      {"Ku1010", "Ku1007", false},     {"Ku1040", "Ku1005", true},
      {"Ku1050", "Ku1008", true},      {"Ku1009", "Ku1001", true},
      {"Ku1009", std::nullopt, false},  // only a node in the tree counts
      {"Ku1001", "", false},            // a top-level node
      {"Ku1090", "Ku1089", false},     {"ID040520261030001234", "Fl1001", false},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(DauerKulturPruefen(f.kultur, f.eltern), f.dauer) << f.kultur.toStdString();
}

TEST_F(KulturSeiteLogikTest, GruppenDerSeite) {
  struct Fall {
    KulturArt art;
    bool server;
    KulturSeitenGruppen g;  // kalender, nmin, senden, flaeche, beet
  };
  // The server flag changes a single cell: for Einjaehrig it takes away senden. In each row either
  // flaeche or beet is shown, not both, and only Mischkultur has the bed.
  const Fall faelle[] = {
      {KulturArt::DauerOderKeine, false, {false, false, false, true, false}},
      {KulturArt::DauerOderKeine, true, {false, false, false, true, false}},
      {KulturArt::Einjaehrig, false, {true, true, true, true, false}},
      {KulturArt::Einjaehrig, true, {true, true, false, true, false}},
      {KulturArt::Mischkultur, false, {false, true, false, false, true}},
      {KulturArt::Mischkultur, true, {false, true, false, false, true}},
  };
  for (const Fall& f : faelle) {
    const KulturSeitenGruppen g = KulturSeitenGruppenFuer(f.art, f.server);
    // Packs both inputs into one label: the flag adds 0 or 1 to an even number, so no two rows
    // share a label.
    const auto i = static_cast<int>(f.art) * 2 + f.server;
    EXPECT_EQ(g.kalender, f.g.kalender) << i;
    EXPECT_EQ(g.nmin, f.g.nmin) << i;
    EXPECT_EQ(g.senden, f.g.senden) << i;
    EXPECT_EQ(g.flaeche, f.g.flaeche) << i;
    EXPECT_EQ(g.beet, f.g.beet) << i;
  }
}

// The first argument true leaves out the request for the start date and the Nmin value. An empty
// name turns the line from naming the crop into asking for one, in both forms.
TEST_F(KulturSeiteLogikTest, Anweisungen) {
  EXPECT_EQ(KulturAnweisung(true, ""), "Wählen Sie die Kultur aus, die Sie düngen möchten");
  EXPECT_EQ(KulturAnweisung(true, "Zierrasen"), "Gewählte Kultur: Zierrasen");
  EXPECT_EQ(KulturAnweisung(false, "Blumenkohl"),
            "Gewählte Kultur: Blumenkohl, geben Sie noch den Kulturbeginn an. Wenn Sie einen "
            "aktuellen Nmin-Wert der Fläche haben, tragen Sie diesen ebenfalls ein:");
  EXPECT_EQ(KulturAnweisung(false, ""),
            "Wählen Sie die Kultur aus, die Sie düngen möchten und geben den Kulturbeginn an. Wenn "
            "Sie einen aktuellen Nmin-Wert der Fläche haben, tragen Sie diesen ebenfalls ein:");
}

// The last two names are joined by an ampersand and the earlier ones by commas; a single name gets
// neither. A comma within the title stays as it is.
TEST_F(KulturSeiteLogikTest, Gruppenbeschreibung) {
  EXPECT_EQ(GruppenBeschreibung("K", {"A"}), "K (A)");
  EXPECT_EQ(GruppenBeschreibung("K", {"A", "B"}), "K (A & B)");
  EXPECT_EQ(GruppenBeschreibung("K", {"A", "B", "C"}), "K (A, B & C)");
  EXPECT_EQ(GruppenBeschreibung("Kräuter, mehrjährig", {"Oregano", "Salbei", "Thymian", "Ysop"}),
            "Kräuter, mehrjährig (Oregano, Salbei, Thymian & Ysop)");
}

TEST_F(KulturSeiteLogikTest, KalenderSchritteUndMonat) {
  struct Fall {
    QDate von;
    bool vor;
    QDate nach;
  };
  // A step is 30 days in either direction, not a calendar month. From 31 January 2026, 28 days
  // lead to 28 February and two more to 2 March, so February is skipped; in the leap year 2024 the
  // same step ends on 1 March.
  const Fall faelle[] = {
      {{2026, 1, 31}, true, {2026, 3, 2}},   {{2024, 1, 31}, true, {2024, 3, 1}},  // leap year
      {{2024, 3, 1}, false, {2024, 1, 31}},  {{2025, 12, 15}, true, {2026, 1, 14}},
      {{2026, 3, 30}, false, {2026, 2, 28}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(KalenderSchritt(f.von, f.vor), f.nach) << f.von.toString(Qt::ISODate).toStdString();
  // The day is dropped, and the month name depends on the German locale that the fixture sets.
  EXPECT_EQ(MonatsText({2026, 3, 2}), "März 2026");
  EXPECT_EQ(MonatsText({2024, 12, 31}), "Dezember 2024");
}

TEST_F(KulturSeiteLogikTest, ZahlenDerBeetmasse) {
  // Zero becomes an empty field and FlaechenZahl reads an empty field as 0, so an unset size
  // survives the way there and back. Whole numbers keep one decimal, and a second one is not
  // rounded away.
  EXPECT_EQ(BeetMassText(0), "");
  EXPECT_EQ(BeetMassText(2.5), "2,5");
  EXPECT_EQ(BeetMassText(3), "3,0");
  EXPECT_EQ(BeetMassText(1.25), "1,25");
  EXPECT_FLOAT_EQ(FlaechenZahl(""), 0);
  EXPECT_FLOAT_EQ(FlaechenZahl("12,5"), 12.5f);
}

// These tests read rows through the connections cnKep() and cnDaten(), so each inserts what it
// needs first.
class KulturSeiteDatenTest : public CalcTest {};

TEST_F(KulturSeiteDatenTest, EinzelkulturenGruppeUndBeet) {
  // The rows go in unsorted, so the order expected below has to come from the reading. Plain
  // character codes would give Salbei, thymian, Äpfelminze. Zitronenmelisse sits in group 1010 and
  // must not turn up.
  for (const auto& [nr, name, gruppe] :
       {std::tuple{"Ku1009", "Kräuter, mehrjährig", 1001}, std::tuple{"Ku1100", "thymian", 1009},
        std::tuple{"Ku1101", "Äpfelminze", 1009}, std::tuple{"Ku1102", "Salbei", 1009},
        std::tuple{"Ku1103", "Zitronenmelisse", 1010}})
    Sql(cnKep(),
        "INSERT INTO KulturID (KulturNr, Bezeichnung, GruppierungNr, Gliederungspunkt, "
        "AktuellerDatensatz) VALUES (?,?,?,0,1)",
        {nr, name, gruppe});
  // German order: umlauts with their letter, small and capital letters alike
  EXPECT_EQ(EinzelkulturenLesen(cnKep(), "Ku1009"),
            QStringList({"Äpfelminze", "Salbei", "thymian"}));
  // Members are the rows whose GruppierungNr is the number within the crop's own key, 1009 for
  // Ku1009. No row carries 1100, so an existing crop without members gives an empty list.
  EXPECT_TRUE(EinzelkulturenLesen(cnKep(), "Ku1100").isEmpty());
  EXPECT_EQ(KulturGruppeLesen(cnKep(), "Ku1100"), 1009);
  // An unknown crop gives no group, the very input with which FolgeseiteFuerKultur falls back on
  // the dauer flag.
  EXPECT_FALSE(KulturGruppeLesen(cnKep(), "Ku9999"));

  // Width 0 next to an area of 12 shows that the missing side is not worked out from the area:
  // breite stays empty below.
  Sql(cnDaten(),
      "INSERT INTO FlaechenID (ID, FlaechenNr, Gliederungspunkt, GruppierungNr, Bezeichnung, "
      "Laenge, Breite, Flaeche, AktuellerDatensatz) VALUES ('x1','Fl1001',0,0,'Beet',4.25,0,12,1)");
  const BeetMasse m = BeetMasseLesen(cnDaten(), "Fl1001");
  EXPECT_EQ(m.laenge, "4,25");  // the bed the planner gets is the plot's, not a rounded one
  EXPECT_EQ(m.breite, "");
  // A plot without a row reads like one without measurements: empty text, no error.
  EXPECT_EQ(BeetMasseLesen(cnDaten(), "Fl9999").laenge, "");
}

// Geometry of the wizard's plot page and crop page, worked out by hand for two page rooms.
#include <gtest/gtest.h>

#include "calc/AssistentSeitenLayout.h"

namespace {
// Menu buttons 2000 twips wide (14040 / 7.02), shifted right by 20; the status bar 300.
AssistentLayoutEingabe Raum(double hoehe, double status) {
  AssistentLayoutEingabe e;
  e.seitenHoehe = hoehe;
  e.seitenBreite = 14040;
  e.menueHoehe = hoehe / 10;
  e.statusHoehe = status;
  e.w1 = e.w4 = e.w6 = e.w7 = 2000;
  e.l7 = 12020;
  e.lblWertBreite = 1500;
  e.lblEinheitBreite = {300, 1400, 1300, 1300};
  e.comboHoehe = 330;
  return e;
}

void Gleich(const TwipsRechteck& ist, const TwipsRechteck& soll, const char* was) {
  EXPECT_NEAR(ist.left, soll.left, 0.01) << was;
  EXPECT_NEAR(ist.top, soll.top, 0.01) << was;
  EXPECT_NEAR(ist.width, soll.width, 0.01) << was;
  EXPECT_NEAR(ist.height, soll.height, 0.01) << was;
}
}  // namespace

TEST(AssistentLayoutTest, FlaechenSeite) {
  struct Fall {
    double hoehe, status;
    double H;  // page room - T - 1.5 S
    TwipsRechteck lblWert0, lblWert5, txtWert3, lblEinheit0, cmbKompost, cmbWeiter;
  };
  const Fall faelle[] = {
      {10000,
       300,
       8550,
       {5000, 2322.75, 1500, 342},
       {5000, 5742.75, 1500, 342},
       {6640.4, 4374.75, 2371.0286, 342},
       {9151.8286, 3006.75, 300, 342},
       {12020, 5130, 1500, 1425},
       {12020, 6911.25, 1500, 1425}},
      {6000,
       0,
       5400,
       {5000, 1467, 1500, 216},
       {5000, 3627, 1500, 216},
       {6640.4, 2763, 2371.0286, 216},
       {9151.8286, 1899, 300, 216},
       {12020, 3240, 1500, 900},
       {12020, 4365, 1500, 900}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.hoehe);
    const FlaechenSeitenLayout l = FlaechenSeiteBerechnen(Raum(f.hoehe, f.status));
    const double H = f.H, T = f.hoehe / 10;
    Gleich(l.rahmen.seite, {0, 1.5 * T, 14040, H}, "seite");
    // its bottom lies at the page room + 0.5 T - 1.5 S
    EXPECT_DOUBLE_EQ(l.rahmen.seite.top + l.rahmen.seite.height,
                     f.hoehe + 0.5 * T - 1.5 * f.status);
    Gleich(l.rahmen.lblTitel, {351, H / 20, 13000, H / 10}, "lblTitel");
    Gleich(l.rahmen.trvNPK, {351, 0.15 * H, 3600, 5 * H / 6}, "trvNPK");
    Gleich(l.txtNPK, {5000, 0.15 * H, 4011.4286, H / 12}, "txtNPK");
    // rows at a pitch of 2 * H / 25 from half a box height plus two caption heights down
    Gleich(l.lblWert[0], f.lblWert0, "lblWert 0");
    Gleich(l.lblWert[5], f.lblWert5, "lblWert 5");
    // boxes end flush with txtNPK
    Gleich(l.txtWert[3], f.txtWert3, "txtWert 3");
    EXPECT_NEAR(l.txtWert[0].left + l.txtWert[0].width, l.txtNPK.left + l.txtNPK.width, 1e-9);
    Gleich(l.lblEinheit[0], f.lblEinheit0, "lblEinheit 0 on the humus row");
    EXPECT_DOUBLE_EQ(l.lblEinheit[3].top, l.lblWert[4].top);  // on the Mg row
    Gleich(l.cmbKompost, f.cmbKompost, "cmbKompost");
    Gleich(l.cmbWeiter, f.cmbWeiter, "cmbWeiter");
  }
}

TEST(AssistentLayoutTest, KulturSeite) {
  struct Fall {
    double hoehe, status;
    bool server;
    double H;
    TwipsRechteck imgBeet;  // low page: 0.6 H wide, else 2.5 menu buttons
  };
  const Fall faelle[] = {
      {10000, 300, false, 8550, {5000, 3063.75, 5000, 3333.3333}},
      {6000, 0, true, 5400, {5000, 1935, 3240, 2160}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.hoehe);
    AssistentLayoutEingabe e = Raum(f.hoehe, f.status);
    e.datenAufServer = f.server;
    const KulturSeitenLayout l = KulturSeiteBerechnen(e);
    const double H = f.H, T = f.hoehe / 10;
    Gleich(l.rahmen.seite, {0, 1.5 * T, 14040, H}, "seite");
    Gleich(l.txtNPK, {5000, 0.15 * H, 4011.4286, H / 12}, "txtNPK");
    const double zeile = H / 25;
    const double flaecheOben = 0.15 * H + 1.3 * H / 12 + 1.5 * zeile;
    Gleich(l.lblFlaeche, {5000, 0.15 * H + 1.3 * H / 12, 2000, zeile}, "lblFlaeche");
    Gleich(l.txtFlaeche, {5000, flaecheOben, 2000, zeile}, "txtFlaeche");
    Gleich(l.lblQM, {7100, flaecheOben, 1000, zeile}, "lblQM");
    Gleich(l.imgBeet, f.imgBeet, "imgBeet");
    // the length box stands centred over the picture, the width box 25 twips right of it
    const double mass = 2000.0 / 3;
    Gleich(l.txtLaenge, {5000 + (f.imgBeet.width - mass) / 2, flaecheOben, mass, zeile},
           "txtLaenge");
    Gleich(l.txtBreite, {5025 + f.imgBeet.width, f.imgBeet.top + f.imgBeet.height / 2, mass, zeile},
           "txtBreite");
    Gleich(l.lblDatum, {5000, flaecheOben + 2 * zeile, 4000, zeile}, "lblDatum");

    // the calendar frame is a square of side H / 2.5 under the heading of the start date
    const double rahmenOben = flaecheOben + 3.5 * zeile, seite = H / 2.5;
    Gleich(l.shpCal, {5000, rahmenOben, seite, seite}, "shpCal");
    Gleich(l.calStart,
           {5000 + seite / 20, rahmenOben + seite / 6, 20 * seite / 27, 20 * seite / 25},
           "calStart");
    Gleich(l.lblCal, {5000 + seite / 20, rahmenOben + seite / 20, 20 * seite / 27, seite / 8},
           "lblCal");
    Gleich(
        l.cmbPrevious,
        {l.calStart.left + l.calStart.width, l.calStart.top, 0.15 * seite, l.calStart.height / 2},
        "cmbPrevious");
    Gleich(l.cmbForward,
           {l.cmbPrevious.left, l.calStart.top + l.calStart.height / 2, 0.15 * seite,
            l.calStart.height / 2},
           "cmbForward");

    // Nmin rows: half a box height under the frame, one label height apart
    const double nminOben = rahmenOben + seite + zeile / 2;
    Gleich(l.lblNmin[0], {5000, nminOben, 2000, zeile}, "lblNmin 0");
    Gleich(l.lblNmin[1], {5000, nminOben + zeile, 2000, zeile}, "lblNmin 1");
    Gleich(l.txtNmin, {7000, nminOben, 1000, 330}, "txtNmin");
    Gleich(l.comNmin, {8000, nminOben, 1500, 330}, "comNmin");

    Gleich(l.cmbAbbruch, {12020, 0.6 * H, 1500, H / 6}, "cmbAbbruch");
    Gleich(l.cmbSenden, {12020, 0.6 * H - 1.25 * H / 6, 1500, H / 6}, "cmbSenden");
    Gleich(l.cmbBack, {12020, 0.6 * H + 1.25 * H / 6, 750, H / 6}, "cmbBack");
    Gleich(l.cmbNext, {12770, 0.6 * H + 1.25 * H / 6, 750, H / 6}, "cmbNext");
    EXPECT_EQ(l.cmbSendenVerbergen, f.server);
  }
}

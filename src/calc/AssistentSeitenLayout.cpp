#include "calc/AssistentSeitenLayout.h"

#include <algorithm>

AssistentRahmen AssistentRahmenBerechnen(const AssistentLayoutEingabe& e) {
  AssistentRahmen r;
  const double T = e.menueHoehe;
  // the page starts 1.5 menu heights down but is only one menu height shorter
  r.seite = {0, 1.5 * T, e.seitenBreite, std::max(0.0, e.seitenHoehe - T - 1.5 * e.statusHoehe)};
  const double H = r.seite.height, W = r.seite.width, SW = W;
  r.lblTitel = {SW / 40, H / 20, 6.5 * e.w1, H / 10};
  r.trvNPK = {r.lblTitel.left, H / 20 + r.lblTitel.height, W / 3.9, 5 * H / 6};
  return r;
}

FlaechenSeitenLayout FlaechenSeiteBerechnen(const AssistentLayoutEingabe& e) {
  FlaechenSeitenLayout l;
  l.rahmen = AssistentRahmenBerechnen(e);
  const double H = l.rahmen.seite.height, SW = l.rahmen.seite.width, SH = H;
  l.txtNPK = {2.5 * e.w1, l.rahmen.trvNPK.top, SW / 3.5, H / 12};
  for (int i = 0; i < 6; ++i) {
    const double h = H / 25;
    l.lblWert[i] = {l.txtNPK.left, l.txtNPK.top + 0.5 * l.txtNPK.height + 2 * (i + 1) * h,
                    e.lblWertBreite, h};
  }
  const double boxLinks = l.lblWert[1].left + e.lblWertBreite + SW / 100;
  for (int i = 0; i < 6; ++i)
    l.txtWert[i] = {boxLinks, l.lblWert[i].top, l.txtNPK.width - e.lblWertBreite - SW / 100,
                    H / 25};
  for (int i = 0; i < 4; ++i)
    l.lblEinheit[i] = {l.txtWert[2].left + l.txtWert[2].width + SW / 100, l.lblWert[i + 1].top,
                       e.lblEinheitBreite[i], l.lblWert[2].height};
  l.cmbKompost = {e.l7, 0.6 * H, 3 * e.w7 / 4, SH / 6};
  l.cmbWeiter = {l.cmbKompost.left, l.cmbKompost.top + 1.25 * l.cmbKompost.height,
                 l.cmbKompost.width, l.cmbKompost.height};
  return l;
}

KulturSeitenLayout KulturSeiteBerechnen(const AssistentLayoutEingabe& e) {
  KulturSeitenLayout l;
  l.rahmen = AssistentRahmenBerechnen(e);
  const double H = l.rahmen.seite.height, SW = l.rahmen.seite.width;

  l.txtNPK = {2.5 * e.w1, l.rahmen.trvNPK.top, SW / 3.5, H / 12};
  l.lblFlaeche = {l.txtNPK.left, l.txtNPK.top + 1.3 * l.txtNPK.height, e.w4, H / 25};
  const TwipsRechteck& f = l.lblFlaeche;
  l.txtFlaeche = {f.left, f.top + 1.5 * f.height, f.width, f.height};
  l.lblQM = {l.txtFlaeche.left + 1.05 * l.txtFlaeche.width, l.txtFlaeche.top, 0.5 * e.w6, f.height};
  // the bed picture is 2.5 menu buttons wide, on a low page 0.6 of its height
  double beetBreite = 2.5 * e.w6;
  const float kappe = static_cast<float>(H * 1.5 / 2.5);
  if (kappe < beetBreite) beetBreite = H * 1.5 / 2.5;
  l.imgBeet = {l.txtFlaeche.left, l.txtFlaeche.top + l.txtFlaeche.height, beetBreite,
               2 * beetBreite / 3};
  const double massBreite = f.width / 3;
  l.txtLaenge = {l.imgBeet.left + (l.imgBeet.width - massBreite) / 2, l.txtFlaeche.top, massBreite,
                 l.txtFlaeche.height};
  l.txtBreite = {l.imgBeet.left + l.imgBeet.width + 25, l.imgBeet.top + l.imgBeet.height / 2,
                 massBreite, l.txtFlaeche.height};
  l.lblDatum = {l.txtFlaeche.left, l.txtFlaeche.top + 2 * l.txtFlaeche.height, 2 * f.width,
                f.height};

  l.cmbAbbruch = {e.l7, 0.6 * H, 3 * e.w7 / 4, H / 6};
  const TwipsRechteck& a = l.cmbAbbruch;
  l.cmbSendenVerbergen = e.datenAufServer;
  l.cmbSenden = {a.left, a.top - 1.25 * a.height, a.width, a.height};
  l.cmbBack = {a.left, a.top + 1.25 * a.height, a.width / 2, a.height};
  l.cmbNext = {l.cmbBack.left + l.cmbBack.width, l.cmbBack.top, l.cmbBack.width, l.cmbBack.height};

  // the Nmin rows stand half a box height under the calendar frame, one label height apart
  const double kalenderOben = l.lblDatum.top + 1.5 * l.lblDatum.height;
  const double kalenderSeite = H / 2.5;
  for (int i = 0; i < 2; ++i)
    l.lblNmin[i] = {f.left, i * f.height + kalenderOben + kalenderSeite + l.txtLaenge.height / 2,
                    f.width, f.height};
  l.comNmin = {l.lblNmin[0].left + l.lblNmin[0].width + f.width / 2, l.lblNmin[0].top,
               1.5 * l.lblQM.width, e.comboHoehe};
  l.txtNmin = {l.lblNmin[0].left + l.lblNmin[0].width, l.lblNmin[0].top, f.width / 2, e.comboHoehe};

  l.shpCal = {l.lblDatum.left, kalenderOben, kalenderSeite, kalenderSeite};
  const TwipsRechteck& s = l.shpCal;
  l.calStart = {s.left + s.width / 20, s.top + s.height / 6, 20 * s.width / 27, 20 * s.height / 25};
  l.lblCal = {l.calStart.left, s.top + s.height / 20, l.calStart.width, s.height / 8};
  l.cmbPrevious = {l.calStart.left + l.calStart.width, l.calStart.top, 3 * s.width / 20,
                   l.calStart.height / 2};
  l.cmbForward = {l.cmbPrevious.left, l.calStart.top + l.cmbPrevious.height, 3 * s.width / 20,
                  l.cmbPrevious.height};
  return l;
}

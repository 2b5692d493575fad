#include "plan/ui/PlanFenster.h"

#include <QLabel>
#include <QTreeWidget>

#include "data/Einstellungen.h"
#include "data/Kalender.h"
#include "layout/Layoutzustand.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "plan/MKEditorLayout.h"
#include "plan/ui/MKEditorFeld.h"
#include "plan/ui/frmDialog.h"
#include "plan/ui/frmMKEditor.h"
#include "plan/ui/frmNPK4.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/KontextMenues.h"
#include "shell/ui/Navigation.h"

namespace {
void MKEditorGestalten(QWidget* w) {
  auto* s = static_cast<frmMKEditor*>(w);
  const auto& e = Einst();
  const int B = LayoutZustand().intSchriftGroesse;
  const TwipsRechteck menue = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  const TwipsRechteck k1 = MenueKnopfRechteck(1, menue), k3 = MenueKnopfRechteck(3, menue),
                      k7 = MenueKnopfRechteck(7, menue);
  MKEditorLayoutEingabe in;
  in.seitenHoehe = e.sngSeitenHoehe;
  in.seitenBreite = e.sngSeitenBreite;
  in.menueHoehe = menue.height;
  in.statusHoehe = StatusleisteTwips();
  in.w1 = k1.width;
  in.l3 = k3.left;
  in.w3 = k3.width;
  in.l7 = k7.left;
  in.w7 = k7.width;
  in.feldRand = s->pcbFeld->RandTwips();
  const MKEditorLayout a = MKEditorSeiteBerechnen(in);

  TwipsSetzen(s, a.seite);
  TwipsSetzen(s->lblName, a.lblName);
  SchriftSetzen(s->lblName, B + 2, true);
  TwipsSetzen(s->trvKulturen, a.trvKulturen);
  SchriftSetzen(s->trvKulturen, B);
  TwipsSetzen(s->pcbFeld, a.pcbFeld);
  s->FeldSetzen(a.feld);
  for (int i = 0; i < 12; ++i) {
    TwipsSetzen(s->lblMonat[i], a.lblMonat[i]);
    SchriftSetzen(s->lblMonat[i], B);
    s->lblMonat[i]->setText(MonatKurzText(i + 1));
  }
  for (int i = 0; i < 24; ++i) {
    TwipsSetzen(s->lblTeil[i], a.lblTeil[i]);
    SchriftSetzen(s->lblTeil[i], B);
  }
  s->pcbFeld->linRasterVertikal = a.linRasterVertikal;
  s->pcbFeld->linRastQuer = a.linRastQuer;
  s->pcbFeld->innen->update();

  KnoepfeGestalten({{s->cmdLoeschen, a.cmdLoeschen, "Abfall", "Löschen"},
                    {s->cmdAbbruch, a.cmdAbbruch, "Abbruch", "Abbrechen"},
                    {s->cmdSpeichern, a.cmdSpeichern, "Speichern", "Speichern"},
                    {s->cmdBack, a.cmdBack, "Zurueck", "Zurück"},
                    {s->cmdNext, a.cmdNext, "Weiter", "Weiter"}},
                   B);

  // bars keep their dates: they are placed anew from the fractions of the last reading
  Balkenfeld* vorlage = s->txtKulturen.first();
  TwipsRechteck v = vorlage->Geometrie();
  v.height = a.balkenHoehe;
  vorlage->GeometrieSetzen(v);
  SchriftSetzen(vorlage, B);
  if (s->txtKulturen.size() > 1) {
    const QVector<BalkenSatz>& balken = Balken();
    for (int i = 1; i < s->txtKulturen.size(); ++i) {
      Balkenfeld* b = s->txtKulturen[i];
      TwipsRechteck r = b->Geometrie();
      if (i < balken.size()) r = BalkenPlatzieren(balken[i].Left, balken[i].Top, balken[i].Dauer, a.feld);
      r.height = a.balkenHoehe;
      b->GeometrieSetzen(r);
      SchriftSetzen(b, B);
    }
    s->ZeichnungEinlesen();
  }
  FarbverlaufZeichnen(s);
}
}  // namespace

void PlanFensterRegistrieren() {
  FormularRegistrieren("frmMKEditor", [] { return new frmMKEditor; }, FormularArt::Seite);
  FormularRegistrieren("frmDialog", [] { return new frmDialog; }, FormularArt::Fenster);
  LayoutBlockRegistrieren("frmMKEditor", MKEditorGestalten);
  FormularRegistrieren("frmNPK4", [] { return new frmNPK4; }, FormularArt::Seite);
  LayoutBlockRegistrieren("frmNPK4", PlanSeiteGestalten);
  MenueEintragVerbinden("mnuKulturLoeschen", [] {
    if (auto* s = qobject_cast<frmMKEditor*>(GeladenesFormular("frmMKEditor"))) s->BalkenLoeschen();
  });
}

void MischkulturPlanerZeigen(const QString& name, const QString& mkid) {
  FormulareEntladen();
  auto* s = Formular<frmMKEditor>("frmMKEditor");
  if (!s) return;
  s->lblName->setText(name);
  s->lblNameTagSetzen(mkid);
  if (!mkid.isEmpty()) {
    s->MischkulturEintragen(mkid);
    s->ZeichnungEinlesen();
  }
  Einst().strFensterZeigen = "MKEditor";
  SeiteZeigen("MKEditor");
  TitelSetzen();
}

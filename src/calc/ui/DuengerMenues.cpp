/*
 * Carries out the commands of the fertiliser catalogue's context menus. DuengerMenuesVerbinden
 * ties a handler to each menu entry; when the entry is chosen, the handler finds the loaded
 * frmNPK3 page and takes the product's key from its strMenueDuengerNr or strMenueKalkNr. Without a
 * page or with an empty key it does nothing. Deleting goes through question, database and page in
 * that order, so a refused or failed delete leaves the page's chosen products as they were.
 */
#include "calc/ui/DuengerMenues.h"

#include <QLabel>

#include "calc/DuengerDatensatz.h"
#include "calc/DuengerInfo.h"
#include "calc/ui/frmDuengerEingabe.h"
#include "calc/ui/frmDuengerInfo.h"
#include "calc/ui/frmKalkEingabe.h"
#include "calc/ui/frmNPK3.h"
#include "data/Datenbank.h"
#include "layout/ui/Klartext.h"
#include "platform/Dialoge.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/KontextMenues.h"

namespace {
frmNPK3* seite() { return qobject_cast<frmNPK3*>(GeladenesFormular(QStringLiteral("frmNPK3"))); }

// Deleting asks first; Enter keeps the product.
bool loeschenBestaetigt(const QString& text, const QString& titel) {
  Meldung m{text, titel, MeldungSymbol::Frage, MeldungKnoepfe::JaNein, MeldungAntwort::Nein};
  // Only an explicit yes deletes; every other answer counts as no.
  return MeldungZeigen(m) == MeldungAntwort::Ja;
}

void loeschFehler(const QString& fehler) {
  MeldungZeigen(
      QStringLiteral(
          "Der Eintrag konnte nicht gelöscht werden. Es wurde nichts verändert.\n\r\n\r") +
          fehler,
      QStringLiteral("Beetrat"), MeldungSymbol::Kritisch);
}

void informationenAnzeigen() {
  frmNPK3* s = seite();
  if (!s || s->strMenueDuengerNr.isEmpty()) return;
  const DuengerInfoInhalt i =
      DuengerInfoAnzeigen(Ber(), s->strMenueKlasse, s->strMenueDuengerNr, cnKep());
  frmDuengerInfo* f = DuengerInfoNeuLaden();
  if (!f) return;
  // A field the lookup left unset is skipped, so the window keeps the default text from its
  // constructor.
  if (i.Caption) f->setWindowTitle(NurTextTitel(*i.Caption));
  f->BildSetzen(i.Bild);
  if (i.lblTitel) f->lblTitel->setText(*i.lblTitel);
  if (i.lblText) f->lblText->setText(*i.lblText);
  f->TagSetzen(QStringLiteral("AuswahlDuenger"));
  SchwebendZeigen(f);
}

void duengerLoeschen() {
  frmNPK3* s = seite();
  if (!s || s->strMenueDuengerNr.isEmpty()) return;
  // A copy, because the page's own key is cleared after the delete while
  // GewaehltenDuengerEntfernen still needs the value.
  const QString nr = s->strMenueDuengerNr;
  const auto d = DuengerLesen(cnKep(), nr);
  // When the row cannot be read, the question names the key instead.
  const QString name = d ? d->Bezeichnung : nr;
  if (!loeschenBestaetigt(
          QStringLiteral("Soll der Dünger „%1“ wirklich gelöscht werden?").arg(name),
          QStringLiteral("Dünger löschen")))
    return;
  QString fehler;
  if (!DuengerLoeschen(cnKep(), nr, &fehler)) {
    loeschFehler(fehler);
    return;
  }
  s->strMenueDuengerNr.clear();
  // a chosen product goes from the list too, and the rests follow
  s->GewaehltenDuengerEntfernen(nr);
}

void kalkLoeschen() {
  frmNPK3* s = seite();
  if (!s || s->strMenueKalkNr.isEmpty()) return;
  const QString nr = s->strMenueKalkNr;
  const auto k = KalkLesen(cnKep(), nr);
  const QString name = k ? k->Bezeichnung : nr;
  if (!loeschenBestaetigt(
          QStringLiteral("Soll der Kalkdünger „%1“ wirklich gelöscht werden?").arg(name),
          QStringLiteral("Kalkdünger löschen")))
    return;
  QString fehler;
  // The page is changed only after a successful delete; on failure the menu key and the chosen
  // lime both stay.
  if (!KalkLoeschen(cnKep(), nr, &fehler)) {
    loeschFehler(fehler);
    return;
  }
  s->strMenueKalkNr.clear();
  s->GewaehltenKalkEntfernen(nr);
}
}  // namespace

void DuengerMenuesVerbinden() {
  MenueEintragVerbinden(QStringLiteral("mnuDuengerInfo"), informationenAnzeigen);
  MenueEintragVerbinden(QStringLiteral("mnuDuengerEdit"), [] {
    // The page is looked up at each choice rather than captured while connecting, since it can be
    // unloaded or loaded anew in between.
    if (frmNPK3* s = seite(); s && !s->strMenueDuengerNr.isEmpty())
      DuengerEditorOeffnen(s->strMenueDuengerNr);
  });
  MenueEintragVerbinden(QStringLiteral("mnuDuengerLoeschen"), duengerLoeschen);
  MenueEintragVerbinden(QStringLiteral("mnuKalkEdit"), [] {
    if (frmNPK3* s = seite(); s && !s->strMenueKalkNr.isEmpty())
      KalkEditorOeffnen(s->strMenueKalkNr);
  });
  MenueEintragVerbinden(QStringLiteral("mnuKalkLoeschen"), kalkLoeschen);
}

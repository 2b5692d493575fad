#include "platform/Dialoge.h"

#include <QLoggingCategory>
#include <QQueue>

#include "platform/Eingabesperre.h"
#include "platform/Signale.h"

// What the request to end kept from the user goes to Qt's log (standard error) instead.
Q_LOGGING_CATEGORY(lcUnbestaetigt, "kep.ende", QtWarningMsg)

namespace {
struct Zustand {
  MeldungsAnzeige anzeige;
  QQueue<MeldungAntwort> antworten;
  QList<Meldung> gezeigt;
  std::function<void()> ton;
  int toene = 0;
  int unbestaetigt = 0;
};
Zustand& z() {
  static Zustand s;
  return s;
}

MeldungAntwort ersterKnopf(MeldungKnoepfe k) {
  switch (k) {
    case MeldungKnoepfe::JaNein:
    case MeldungKnoepfe::JaNeinAbbrechen:
      return MeldungAntwort::Ja;
    default:
      return MeldungAntwort::OK;
  }
}

MeldungAntwort nichtsAendern(const Meldung& m) {
  if (m.ohneWahl) return *m.ohneWahl;
  switch (m.knoepfe) {
    case MeldungKnoepfe::OKAbbrechen:
    case MeldungKnoepfe::JaNeinAbbrechen:
      return MeldungAntwort::Abbrechen;
    case MeldungKnoepfe::JaNein:
      return MeldungAntwort::Nein;
    default:
      return MeldungAntwort::OK;
  }
}
// A warning or an error that the end kept from the user (never shown, or closed unanswered):
// what a save of the end or the start had to say is not lost without a word.
MeldungAntwort ohneAntwort(const Meldung& m) {
  if (m.symbol == MeldungSymbol::Warnung || m.symbol == MeldungSymbol::Kritisch) {
    ++z().unbestaetigt;
    QString text = m.text;
    text.remove('\r');
    qCWarning(lcUnbestaetigt, "%s: %s",
              m.symbol == MeldungSymbol::Warnung ? "Nicht bestätigte Warnung"
                                                 : "Nicht bestätigter Fehler",
              qPrintable(text.split('\n', Qt::SkipEmptyParts).join(' ')));
  }
  return nichtsAendern(m);
}
}  // namespace

MeldungAntwort MeldungZeigen(const Meldung& m) {
  z().gezeigt.append(m);
  // a close request made while work held the thread ends the program before anything asks
  GesperrteEingabenVerarbeiten();
  if (DialogeBeendet()) return ohneAntwort(m);
  if (!z().antworten.isEmpty()) return z().antworten.dequeue();
  if (!z().anzeige) return m.vorgabe ? *m.vorgabe : ersterKnopf(m.knoepfe);
  const MeldungAntwort a = z().anzeige(m);
  // a box closed by the request to end says nothing about the user's choice
  return DialogeBeendet() ? ohneAntwort(m) : a;
}

MeldungAntwort MeldungZeigen(const QString& text, const QString& titel, MeldungSymbol symbol,
                             MeldungKnoepfe knoepfe) {
  return MeldungZeigen(Meldung{text, titel, symbol, knoepfe, {}});
}

void MeldungsAnzeigeSetzen(MeldungsAnzeige anzeige) { z().anzeige = std::move(anzeige); }
void NaechsteAntwortSetzen(MeldungAntwort antwort) { z().antworten.enqueue(antwort); }
QList<Meldung>& GezeigteMeldungen() { return z().gezeigt; }

// the request to end the program is one, whichever way it came
void DialogeBeenden() { EndeAnfordern(); }
bool DialogeBeendet() { return EndeAngefordert(); }
int UnbestaetigteWarnungen() { return z().unbestaetigt; }

void DialogeZuruecksetzen() {
  EndeZuruecksetzen();
  z().antworten.clear();
  z().gezeigt.clear();
  z().toene = 0;
  z().unbestaetigt = 0;
}

void Signalton() {
  ++z().toene;
  if (z().ton) z().ton();
}
void SignaltonSetzen(std::function<void()> ton) { z().ton = std::move(ton); }
int SignaltonAnzahl() { return z().toene; }

// One door for every message box, question and beep, so that the logic stays free of
// widgets and a test can answer in advance instead of blocking on a modal dialog.
#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

enum class MeldungSymbol { Keins, Information, Warnung, Frage, Kritisch };
enum class MeldungKnoepfe { OK, OKAbbrechen, JaNein, JaNeinAbbrechen };
enum class MeldungAntwort { OK, Abbrechen, Ja, Nein };

struct Meldung {
  QString text;
  QString titel;
  MeldungSymbol symbol = MeldungSymbol::Keins;
  MeldungKnoepfe knoepfe = MeldungKnoepfe::OK;
  // The button that Enter presses; a question that gives up data defaults to the answer
  // that keeps them. Unset: the first button.
  std::optional<MeldungAntwort> vorgabe{};
  // The answer of Esc, of the box's close button and of a request to end the program, for a
  // question whose every button acts: one that changes nothing, with no button of its own.
  // Unset: Abbrechen, else Nein, else OK.
  std::optional<MeldungAntwort> ohneWahl{};
};

// Title of a message box shown without a title of its own.
inline const QString kProgrammTitel = QStringLiteral("Kep - Beetrat");

// Shows the message modally and returns the button pressed.
MeldungAntwort MeldungZeigen(const Meldung& m);
MeldungAntwort MeldungZeigen(const QString& text, const QString& titel = kProgrammTitel,
                             MeldungSymbol symbol = MeldungSymbol::Keins,
                             MeldungKnoepfe knoepfe = MeldungKnoepfe::OK);

// The window library installs the real message box here; without it (tests) the
// messages are recorded and answered from the queue below.
using MeldungsAnzeige = std::function<MeldungAntwort(const Meldung&)>;
void MeldungsAnzeigeSetzen(MeldungsAnzeige anzeige);

// After a request to end the program (SIGTERM, platform/Signale) no message box waits for an
// answer any more: each one, also one open at that moment, is answered with the answer that
// changes nothing (its ohneWahl, else Abbrechen, else Nein, else OK). DialogeBeenden is that
// request.
void DialogeBeenden();
bool DialogeBeendet();
// Warnings and errors (MeldungSymbol::Warnung, Kritisch) that the request to end kept from the
// user, not shown or closed unanswered: each one went to Qt's log (kep.ende, standard error)
// instead. The shutdown counts its own by this, for the exit status.
int UnbestaetigteWarnungen();

// Test support: queued answers (else the default button), and the messages shown.
void NaechsteAntwortSetzen(MeldungAntwort antwort);
QList<Meldung>& GezeigteMeldungen();
void DialogeZuruecksetzen();

// System beep; the window library routes it to QApplication::beep.
void Signalton();
void SignaltonSetzen(std::function<void()> ton);
int SignaltonAnzahl();  // beeps since the last reset, for tests

// Rules of the settings window that do not need the window: the backup-interval box and
// the on/off switches whose state lives in their Tag text.
#pragma once
#include <QString>
#include <optional>

// Web page that lists the garden centres of the company (link "Mein Korlam Markt").
inline const QString kMaerkteSeite = QStringLiteral("https://www.korlam.example/maerkte");

// Interval used while the box is empty.
inline constexpr qint16 kIntervallVorgabe = 14;
inline constexpr int kIntervallZeichen = 2;

// Key filter of the interval box: digits, Backspace (8) and Enter (13) pass; any other
// character is swallowed (0) with a beep.
int IntervallTastePruefen(int taste, const QString& text);
// What the box may hold at all (checked for pasted text): empty or one or two digits.
bool IntervallTextGueltig(const QString& text);
// The interval for the box's text: empty gives 14 days, one or two digits their value;
// anything else gives nothing, and the interval stays as it was.
std::optional<qint16> IntervallLesen(const QString& text);

// A click on a switch with this Tag: "0" switches on (true), "1" off (false); any other
// Tag ignores the click.
std::optional<bool> SchalterUmschalten(const QString& tag);

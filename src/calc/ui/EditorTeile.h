// Pieces the two product editors share: a name box with its marker, number boxes whose
// Enter moves on, a label that opens the glossary, and the OK and cancel buttons.
#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

class QDialog;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;
class Knopf;

// Text shown in an empty name box after OK.
inline const QString kKeineBezeichnung = QStringLiteral("Keine Bezeichnung eingegeben");

// The marker around the name box: a red frame while shown; its property "sichtbar" says so.
QFrame* NamensRahmenAnlegen(QWidget* fenster, QLineEdit*& txtName);
void MarkerZeigen(QFrame* shpName, bool sichtbar);
// The name: false (and the marker shown) when it is empty or blank.
bool NameVorhanden(QLineEdit* txtName, QFrame* shpName);
QLineEdit* ZahlBoxAnlegen(QWidget* fenster, const QString& name);
// The editor's column with the name row ("Bezeichnung:" and the framed box) and the heading
// of the contents, a glossary link whose clicks go to `filter`.
QVBoxLayout* EditorKopfAnlegen(QDialog* fenster, QLabel*& lblName, QFrame*& shpName,
                               QLineEdit*& txtName, QLabel*& lblVerhaeltnis,
                               const QString& verhaeltnisText);
// A content as its box shows it: empty for 0 (and for a negative one written by another
// program); saving an empty box writes 0 again.
QString GehaltText(double wert);
QLabel* VerweisAnlegen(QWidget* fenster, const QString& name, const QString& text, QObject* filter);
// A box's text as a number; an empty box counts (and is written) as 0.
double GehaltLesen(QLineEdit* box);
// Each box with the name of its content: true when the contents can be a product's. Else a
// message names the box above 100 % (or says that together they are) and that box gets the
// focus with its text selected.
bool GehalteMoeglich(std::initializer_list<std::pair<QLineEdit*, QString>> boxen);
// OK (picture "OK") and cancel (picture "Abbruch") in the light shade, right-aligned.
QHBoxLayout* EditorKnoepfe(QDialog* fenster, Knopf*& ok, Knopf*& abbruch);

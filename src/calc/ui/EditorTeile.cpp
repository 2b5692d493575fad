/*
 * Builds and checks the input parts of the product editors. The building functions create widgets
 * as children of the dialog, hand them back through reference parameters or as return values, and
 * give them the object names that style rules and callers rely on. On OK an editor first calls
 * NameVorhanden, then reads its number boxes with GehaltLesen and has GehalteMoeglich judge them
 * together. Both checks report a problem to the user themselves and move the focus to the box
 * concerned, so the caller only has to stop on false.
 */
#include "calc/ui/EditorTeile.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "calc/DuengerDatensatz.h"
#include "data/Zahlen.h"
#include "data/ui/ZahlFilter.h"
#include "layout/ui/Klartext.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"

QFrame* NamensRahmenAnlegen(QWidget* fenster, QLineEdit*& txtName) {
  auto* rahmen = new QFrame(fenster);
  rahmen->setObjectName(QStringLiteral("shpName"));
  auto* innen = new QHBoxLayout(rahmen);
  innen->setContentsMargins(2, 2, 2, 2);
  txtName = new QLineEdit(rahmen);
  txtName->setObjectName(QStringLiteral("txtName"));
  innen->addWidget(txtName);
  MarkerZeigen(rahmen, false);
  return rahmen;
}

// Both states draw a border 2 pixels wide, so the name box does not shift when the marker appears.
// The selector names the frame so that the border does not spread to the line edit inside it.
void MarkerZeigen(QFrame* shpName, bool sichtbar) {
  shpName->setProperty("sichtbar", sichtbar);
  shpName->setStyleSheet(sichtbar
                             ? QStringLiteral("QFrame#shpName { border: 2px solid #c0392b; }")
                             : QStringLiteral("QFrame#shpName { border: 2px solid transparent; }"));
}

bool NameVorhanden(QLineEdit* txtName, QFrame* shpName) {
  if (!txtName->text().trimmed().isEmpty()) {
    MarkerZeigen(shpName, false);
    return true;
  }
  // The hint stands in the box without being its text, so it can never become a name.
  txtName->clear();
  // Qt draws a placeholder only while the box is empty, so a name of mere blanks has to be cleared
  // first.
  txtName->setPlaceholderText(kKeineBezeichnung);
  MarkerZeigen(shpName, true);
  txtName->setFocus();
  return false;
}

QLineEdit* ZahlBoxAnlegen(QWidget* fenster, const QString& name) {
  auto* t = new QLineEdit(fenster);
  t->setObjectName(name);
  t->setAlignment(Qt::AlignRight);
  t->setFixedWidth(64);
  // Qt asks the filter installed last first, so one the caller adds to this box later sees the
  // keys before the number filter does.
  ZahlFilter::Anbringen(t);
  return t;
}

QLabel* VerweisAnlegen(QWidget* fenster, const QString& name, const QString& text,
                       QObject* filter) {
  auto* l = NurText(new QLabel(text, fenster));
  l->setObjectName(name);
  l->setCursor(Qt::WhatsThisCursor);
  // A QLabel has no click signal; `filter` has to recognise the mouse release on this label in its
  // eventFilter.
  l->installEventFilter(filter);
  return l;
}

QVBoxLayout* EditorKopfAnlegen(QDialog* fenster, QLabel*& lblName, QFrame*& shpName,
                               QLineEdit*& txtName, QLabel*& lblVerhaeltnis,
                               const QString& verhaeltnisText) {
  auto* spalte = new QVBoxLayout(fenster);
  spalte->setContentsMargins(18, 16, 18, 14);
  spalte->setSpacing(10);
  auto* nameReihe = new QHBoxLayout;
  lblName = new QLabel(QStringLiteral("Bezeichnung:"), fenster);
  lblName->setObjectName(QStringLiteral("lblName"));
  shpName = NamensRahmenAnlegen(fenster, txtName);
  nameReihe->addWidget(lblName);
  nameReihe->addWidget(shpName, 1);
  spalte->addLayout(nameReihe);
  lblVerhaeltnis =
      VerweisAnlegen(fenster, QStringLiteral("lblVerhaeltnis"), verhaeltnisText, fenster);
  spalte->addWidget(lblVerhaeltnis);
  return spalte;
}

QString GehaltText(double wert) { return wert > 0 ? ZahlTextDoppelt(wert) : QString(); }

double GehaltLesen(QLineEdit* box) {
  // Writes the 0 into the box as well, so code that later uses the box's text finds a number
  // there. Text that cannot be read as a number counts as 0 but stays as typed.
  if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("0"));
  return ZahlLesen(box->text()).value_or(0.0);
}

bool GehalteMoeglich(std::initializer_list<std::pair<QLineEdit*, QString>> boxen) {
  QList<double> werte;
  for (const auto& b : boxen) werte << GehaltLesen(b.first);
  // The result is an index into the boxes, or one past them for the sum. With N, P2O5, K2O and
  // MgO, 2 points to the K2O box, while 4 means the total and sends the focus to the first box.
  const std::optional<int> falsch = GehaltUnmoeglich(werte);
  if (!falsch) return true;
  const auto erste = boxen.begin();
  const bool summe = *falsch >= int(boxen.size());
  QLineEdit* box = summe ? erste->first : (erste + *falsch)->first;
  MeldungZeigen(summe ? QStringLiteral("Die Gehalte ergeben zusammen mehr als 100 %. Bitte "
                                       "prüfen Sie die eingegebenen Werte.")
                      : QStringLiteral("Ein Gehalt von über 100 % ist nicht möglich. Bitte "
                                       "prüfen Sie den Wert für %1.")
                            .arg((erste + *falsch)->second),
                QStringLiteral("Beetrat"), MeldungSymbol::Information);
  box->setFocus();
  box->selectAll();
  return false;
}

QHBoxLayout* EditorKnoepfe(QDialog* fenster, Knopf*& ok, Knopf*& abbruch) {
  auto* reihe = new QHBoxLayout;
  reihe->addStretch();
  auto knopf = [fenster, reihe](const QString& name, const QString& bild, const QString& tip) {
    auto* k = new Knopf(fenster);
    k->setObjectName(name);
    k->BildSetzen(bild);
    k->setToolTip(tip);
    k->setFixedSize(56, 40);
    // Lets Tab reach the button, which Enter needs: SchwebeDialog clicks only the Knopf that has
    // the focus.
    k->setFocusPolicy(Qt::StrongFocus);
    reihe->addWidget(k);
    return k;
  };
  ok = knopf(QStringLiteral("cmdOK"), QStringLiteral("OK"), QStringLiteral("Speichern"));
  abbruch =
      knopf(QStringLiteral("cmdAbbruch"), QStringLiteral("Abbruch"), QStringLiteral("Abbrechen"));
  return reihe;
}

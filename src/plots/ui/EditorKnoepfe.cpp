/*
 * Builds the row of three buttons that ends an editor window, hands the buttons back through the
 * caller's pointers and ties their left-button releases to the caller's callbacks or to the help
 * topic.
 */
#include "plots/ui/EditorKnoepfe.h"

#include <QHBoxLayout>
#include <tuple>

#include "layout/ui/Knopf.h"
#include "shell/lexikon/Hilfe.h"

QHBoxLayout* EditorKnoepfeAnlegen(QWidget* fenster, Knopf*& speichern, Knopf*& abbruch,
                                  Knopf*& hilfe, std::function<void()> beiSpeichern,
                                  std::function<void()> beiAbbruch) {
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  // The tuples carry the addresses of the caller's pointers, so that each new button lands in the
  // caller's own variable. The connections below need all three to be set.
  for (auto [k, n, tip] : {std::tuple{&speichern, "cmbSpeichern", "Speichern"},
                           std::tuple{&abbruch, "cmbAbbruch", "Abbrechen"},
                           std::tuple{&hilfe, "cmbHilfe", "Hilfe"}}) {
    *k = new Knopf(fenster);
    (*k)->setObjectName(n);
    (*k)->setToolTip(tip);
    (*k)->setFixedSize(56, 44);
    knoepfe->addWidget(*k);
  }
  auto links = [](std::function<void()> tun) {
    return [tun](Qt::MouseButton b) {
      if (b == Qt::LeftButton) tun();
    };
  };
  // The window is the context object of the connection, so the callbacks are no longer called once
  // it has been destroyed.
  QObject::connect(speichern, &Knopf::MouseUp, fenster, links(std::move(beiSpeichern)));
  QObject::connect(abbruch, &Knopf::MouseUp, fenster, links(std::move(beiAbbruch)));
  QObject::connect(hilfe, &Knopf::MouseUp, fenster, links([] { HilfeAufrufen("frmFlaeche"); }));
  return knoepfe;
}

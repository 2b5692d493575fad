// Every kind of control that chooses by the key rule (layout/ui/Tastenwahl), for the tests of
// held keys offscreen and on a real X server: each is built as a page builds it.
#pragma once
#include <QLabel>
#include <QObject>
#include <QTreeWidget>
#include <functional>
#include <utility>

#include "data/ui/KlickLabel.h"
#include "layout/ui/Baumwahl.h"
#include "layout/ui/Knopf.h"
#include "layout/ui/Tastenwahl.h"

// Built in `fenster`; `waehlen` runs at each choice, while the event that chose is handled.
struct TastenSteuerung {
  const char* name;
  std::function<QWidget*(QWidget* fenster, std::function<void()> waehlen)> bauen;
};

inline QTreeWidget* TastenBaum(QWidget* fenster, Baumwahl art, std::function<void()> waehlen) {
  auto* baum = new QTreeWidget(fenster);
  for (const char* name : {"Erbse", "Bohne"}) new QTreeWidgetItem(baum, QStringList{name});
  baum->setCurrentItem(baum->topLevelItem(0));
  BaumWahlEinrichten(baum, art, std::move(waehlen));
  return baum;
}

inline const TastenSteuerung kTastenSteuerungen[] = {
    {"Knopf",
     [](QWidget* fenster, std::function<void()> waehlen) -> QWidget* {
       auto* k = new Knopf(fenster);
       // the main menu and the dialogs listen to clicked
       QObject::connect(k, &Knopf::clicked, waehlen);
       return k;
     }},
    {"Optionsbild",
     [](QWidget* fenster, std::function<void()> waehlen) -> QWidget* {
       auto* bild = new QLabel(fenster);
       MitTasteWaehlbar(bild, std::move(waehlen));
       return bild;
     }},
    {"Schalter",
     [](QWidget* fenster, std::function<void()> waehlen) -> QWidget* {
       auto* schalter = new KlickLabel(fenster);
       schalter->setFocusPolicy(Qt::TabFocus);  // as the settings window's switches
       QObject::connect(schalter, &KlickLabel::Click, waehlen);
       return schalter;
     }},
    {"Katalog",
     [](QWidget* fenster, std::function<void()> waehlen) -> QWidget* {
       return TastenBaum(fenster, Baumwahl::Taste, std::move(waehlen));
     }},
    {"Baum, dessen Knoten die Wahl ist",
     [](QWidget* fenster, std::function<void()> waehlen) -> QWidget* {
       return TastenBaum(fenster, Baumwahl::Bewegung, std::move(waehlen));
     }},
};

// The save, cancel and help buttons that the plot and group editors share.
#pragma once
#include <functional>

class QHBoxLayout;
class QWidget;
class Knopf;

// Makes the three picture buttons, right-aligned in a row; each acts on a left-button release.
// Help opens the plot editor's topic, which covers both editors.
QHBoxLayout* EditorKnoepfeAnlegen(QWidget* fenster, Knopf*& speichern, Knopf*& abbruch,
                                  Knopf*& hilfe, std::function<void()> beiSpeichern,
                                  std::function<void()> beiAbbruch);

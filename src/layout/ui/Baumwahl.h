// What a tree's highlighted node means, one rule for every tree of the program: where the
// current node is the page's choice, the page uses the node the user moved to, whatever
// moved there; where a node is taken into a list (a catalogue), only a deliberate stroke
// takes it.
#pragma once
#include <functional>

class QTreeWidget;

enum class Baumwahl {
  // The current node is the choice: a key that moves it (arrows, Home/End, Page Up/Down,
  // typed letters) chooses the node it moved to on its release, a drag of the left button
  // the node it ended on; Space, Return and keypad Enter choose the current node as a click
  // does. A key that moves nothing chooses nothing.
  Bewegung,
  // A node is taken by Space, Return or keypad Enter only; moving through the tree takes
  // nothing, so the arrows do not take every product they pass.
  Taste,
};

// `waehlen` reads the tree's current node, as the page's click handler does. Clicks stay
// the page's own.
void BaumWahlEinrichten(QTreeWidget* baum, Baumwahl art, std::function<void()> waehlen);

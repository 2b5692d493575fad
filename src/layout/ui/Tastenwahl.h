// Choosing with the keyboard. Space, Return and keypad Enter choose what holds the keyboard
// as a click does: on the key's release, once however long the key is held, and only for a
// stroke that began on it (not the Return that handed the keyboard on to it, nor a key held
// since before the keyboard came, whose repeats arrive here).
#pragma once
#include <QtGlobal>
#include <functional>

class QKeyEvent;
class QLabel;

// The stroke of a choosing key on one control.
class Tastenanschlag {
 public:
  enum class Art {
    Fremd,   // no choosing key: the control handles it as usual
    Nichts,  // taken, nothing to do (a repeat, or a release whose press was elsewhere)
    Beginn,  // the stroke began here
    Wahl,    // the stroke ended here: choose
  };
  Art Taste(const QKeyEvent* e);
  // The keyboard left the control; true when a stroke was under way.
  bool Abbrechen();

 private:
  bool wiederholt(const QKeyEvent* e);
  bool unten_ = false;
  int losTaste_ = 0;
  quint64 losZeit_ = 0;
};

// An option picture of a page as a stop of the Tab key, chosen by a stroke as above, with a
// dotted frame where the keyboard lies. Also for a link text, whose colour stays.
void MitTasteWaehlbar(QLabel* bild, std::function<void()> waehlen);

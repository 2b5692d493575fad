// Choosing with the keyboard. Space, Return and keypad Enter choose what holds the keyboard
// as a click does: on the key's release, once however long the key is held, and only for a
// stroke that began on it (not the Return that handed the keyboard on to it, nor a key held
// since before the keyboard came, whose repeats arrive here).
#pragma once
#include <QtGlobal>
#include <functional>
#include <memory>

class QEvent;
class QKeyEvent;
class QLabel;
class QObject;
class QWidget;
struct QMetaObject;

// The stroke of a choosing key on one control. The control hands it its key events and the
// keyboard's leaving; the choice comes through `waehlen`. A release counts once it is clear
// that it ends the stroke and is no repeat's: at the next input (before that input acts), or
// a moment later.
class Tastenanschlag {
 public:
  enum class Art {
    Fremd,   // no choosing key: the control handles it as usual
    Nichts,  // taken, nothing to do (a repeat, or a release whose press was elsewhere)
    Unten,   // the key is down on the control: its stroke began here or goes on
    Oben,    // the stroke's key came up: the choice comes now or a moment later
  };
  // `waehlen` runs once per stroke, from Taste() or later, with the next input or from the
  // event loop (so after Taste() returned Oben, the control may be gone), and only while
  // `steuerung` is in view and enabled.
  Tastenanschlag(QWidget* steuerung, std::function<void()> waehlen);
  ~Tastenanschlag();
  Tastenanschlag(const Tastenanschlag&) = delete;
  Tastenanschlag& operator=(const Tastenanschlag&) = delete;

  Art Taste(const QKeyEvent* e);
  // The keyboard left the control; true when the key of a stroke was down.
  bool Abbrechen();

  // How long a release waits, at most, for the press of a repeat of the same time: with every
  // core busy that press came up to 11 ms late, with twice as much work up to 57 ms; a choice
  // later than a tenth of a second would feel slow (a button looks up at once all the same).
  static constexpr int kFristMs = 80;

 private:
  class Frist;
  bool ereignis(QObject* ziel, QEvent* e);
  void entscheiden();
  bool waehlbar() const;
  void waehlenJetzt();

  QWidget* const steuerung_;
  const std::function<void()> waehlen_;
  std::unique_ptr<Frist> frist_;
  const QMetaObject* klasse_ = nullptr;
  bool unten_ = false;
  bool offen_ = false;  // a release waits to be told from a repeat's
  int losTaste_ = 0;
  quint64 losZeit_ = 0;
};

// An option picture of a page as a stop of the Tab key, chosen by a stroke as above, with a
// dotted frame where the keyboard lies. Also for a link text, whose colour stays.
void MitTasteWaehlbar(QLabel* bild, std::function<void()> waehlen);

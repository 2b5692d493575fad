// The program's button: a picture (and optional caption) on a background colour of the
// colour scheme. It reports the mouse button on release (MouseUp) and mouse moves over it.
// A double-click presses it once (layout/ui/Doppelklick).
// Holding the keyboard, it takes Space, Return and keypad Enter as a left click: on the
// key's release, once however long the key is held, and only when the key went down on it.
// The hover rule of the colour scheme is one helper:
//   HoverRegelEinrichten(dialog);  // every Knopf inside `dialog` lights up under the mouse,
//                                  // the light shade goes back when the mouse is over the
//                                  // dialog's background
#pragma once
#include <QColor>
#include <QToolButton>
#include <functional>
#include <initializer_list>

#include "layout/Twips.h"
#include "layout/ui/Tastenwahl.h"

class Knopf : public QToolButton {
  Q_OBJECT
 public:
  explicit Knopf(QWidget* parent = nullptr);
  QColor BackColor() const { return farbe_; }
  void BackColorSetzen(const QColor& farbe);
  // Picture by key of the main window's picture list; a missing picture keeps the old one.
  void BildSetzen(const QString& schluessel);
  QString BildSchluessel() const { return bildSchluessel_; }
  // Caption; a caption that does not fit in one line breaks at the blank nearest its middle.
  void CaptionSetzen(const QString& text);
  QString Caption() const { return caption_; }

 Q_SIGNALS:
  void MouseUp(Qt::MouseButton knopf);
  void MouseMove();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void stilSetzen();
  void captionEinpassen();
  void tasteWaehlt();
  QColor farbe_;
  QString caption_;
  QString angezeigt_;
  QString bildSchluessel_;
  Tastenanschlag anschlag_;
};

// Colours of the current scheme, channels above 255 counted as 255.
QColor Hauptfarbe();
QColor HelleFarbe();

// Hover rule: over a button in the main colour it takes the light shade; over the
// container outside the buttons, the buttons in the light shade get the main colour back.
void KnopfHervorheben(Knopf* knopf);
void KnoepfeZuruecksetzen(QWidget* behaelter);
void HoverRegelEinrichten(QWidget* behaelter);

// Pictures of the main window's list by key (":/bilder/<key>.png"); a null pixmap when the
// picture is missing. The shell installs its own source (with drawn stand-ins).
QPixmap IconBild(const QString& schluessel);
void IconQuelleSetzen(std::function<QPixmap(const QString&)> quelle);

// Where a layout pass puts one button of a page, with its picture key and the caption
// under the picture.
struct KnopfLage {
  Knopf* knopf;
  TwipsRechteck r;
  const char* bild;
  const char* caption;
};
// Places the buttons in the main colour with picture and caption in the font size `schrift`.
void KnoepfeGestalten(std::initializer_list<KnopfLage> knoepfe, int schrift);

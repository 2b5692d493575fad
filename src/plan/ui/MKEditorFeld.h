// The planner's field and its bars as widgets. A bar keeps its place in twips as the layout
// and the user gave it, so that reading it back yields the same dates however the pixels
// were rounded.
#pragma once
#include <QFrame>
#include <QLabel>
#include <array>

#include "layout/Twips.h"
#include "plan/MKEditorLayout.h"

// One bar: the crop's name on its colour; `Tag` holds the crop key.
class Balkenfeld : public QLabel {
  Q_OBJECT
 public:
  explicit Balkenfeld(QWidget* parent);

  QString Tag;
  qint32 BackColor() const { return hinten_; }
  qint32 ForeColor() const { return vorn_; }
  void BackColorSetzen(qint32 farbe);
  void ForeColorSetzen(qint32 farbe);

  // Place and size in twips inside the field; the pixels follow.
  TwipsRechteck Geometrie() const { return twips_; }
  void GeometrieSetzen(const TwipsRechteck& r);
  // The crop's name; it stays the bar's text and its tooltip. A name longer than its bar is
  // shown shortened with "…" from the bar's left edge.
  void TextSetzen(const QString& text);
  QString AngezeigterText() const;
  // Whether the bar belongs to the plan (a removed bar stays, hidden).
  bool Sichtbar() const { return sichtbar_; }
  void SichtbarSetzen(bool sichtbar);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void stilSetzen();
  void ausrichten();
  qint32 hinten_ = 0xFFFFFF;
  qint32 vorn_ = 0xFFFFFF;
  TwipsRechteck twips_;
  bool sichtbar_ = false;
};

// The field: a white picture box with a sunken border. Bars and grid lie on its inner area
// `innen`, whose top-left corner is the origin of their coordinates.
class MKFeldBild : public QFrame {
  Q_OBJECT
 public:
  explicit MKFeldBild(QWidget* parent);

  QWidget* innen = nullptr;
  QString Tag = QStringLiteral("0");  // "1" only while a bar's right click is passed on
  std::array<MKLinie, 23> linRasterVertikal{};
  std::array<MKLinie, 3> linRastQuer{};
  // border width in twips on each side
  double RandTwips() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

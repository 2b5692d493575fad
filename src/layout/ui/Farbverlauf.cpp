/*
 * Renders the gradient at the widget's current size and sets it as the window brush of its
 * palette, along with matching greys for disabled text. A resized widget needs another call, or
 * the brush repeats or cuts the old picture.
 */
#include "layout/ui/Farbverlauf.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include "data/Einstellungen.h"
#include "layout/Farbverlauf.h"
#include "layout/Kontrast.h"

void FarbverlaufZeichnen(QWidget* ziel, qint16 r1, qint16 g1, qint16 b1, qint16 r2, qint16 g2,
                         qint16 b2) {
  if (!ziel) return;
  const QImage bild = FarbverlaufBild(ziel->size(), r1, g1, b1, r2, g2, b2);
  QPalette palette = ziel->palette();
  palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(bild)));
  // Disabled labels stand on the gradient and disabled boxes on their own grey: their text
  // keeps a readable contrast on every band and in every box.
  const auto baender = FarbverlaufBaender(r1, g1, b1, r2, g2, b2);
  palette.setColor(QPalette::Disabled, QPalette::WindowText,
                   LesbaresGrau(QList<QColor>(baender.begin(), baender.end())));
  // The grey is chosen against both the disabled and the active ground of each box.
  for (auto [text, grund] : {std::pair{QPalette::Text, QPalette::Base},
                             std::pair{QPalette::ButtonText, QPalette::Button}})
    palette.setColor(QPalette::Disabled, text,
                     LesbaresGrau({palette.color(QPalette::Disabled, grund),
                                   palette.color(QPalette::Active, grund)}));
  ziel->setPalette(palette);
  // Without this, a child widget would not paint its window brush at all.
  ziel->setAutoFillBackground(true);
  ziel->update();
}

void FarbverlaufZeichnen(QWidget* ziel) {
  const auto& e = Einst();
  FarbverlaufZeichnen(ziel, e.intRot, e.intGruen, e.intBlau, e.intRotHell, e.intGruenHell,
                      e.intBlauHell);
}

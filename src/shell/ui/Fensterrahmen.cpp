/*
 * Measures window frames as the difference between outer and inner geometry, and falls back on
 * other windows while the asked one has no frame yet. The title width builds on that, because the
 * frame's top stands for the size of the title buttons.
 */
#include "shell/ui/Fensterrahmen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include "shell/ui/Formulare.h"

namespace {
QMargins rahmen(const QWidget* w) {
  const QRect aussen = w->frameGeometry(), innen = w->geometry();
  // The last pixel counts alike on both sides: an outer right edge of 507 and an inner one of 503
  // give 4.
  return {innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
          aussen.bottom() - innen.bottom()};
}
bool gerahmt(const QWidget* w) {
  // Four zero margins count as no frame known, so the search goes on.
  return w && w->isWindow() && w->isVisible() && !rahmen(w).isNull();
}
}  // namespace

QMargins FensterRahmen(const QWidget* fenster) {
  if (gerahmt(fenster)) return rahmen(fenster);
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != fenster && gerahmt(w) &&
        !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
      return rahmen(w);
  QMargins m;
  if (const QWidget* h = Hauptfenster(); gerahmt(h)) m = rahmen(h);
  // a maximised main window may show nothing but its title bar
  const int titel = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  // Only the top is raised; the other sides stay as measured, or zero without a framed main
  // window.
  m.setTop(std::max(m.top(), titel));
  return m;
}

// The window must not be null, as its font is read at once.
int TitelMindestbreite(const QWidget* fenster) {
  QFont schrift = fenster->font();
  schrift.setBold(true);
  const int text = QFontMetrics(schrift).horizontalAdvance(fenster->windowTitle());
  const int titelHoehe =
      std::max(FensterRahmen(fenster).top(),
               QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster));
  // a tenth more for a title font a little larger than the program's own
  return text + text / 10 + 6 * titelHoehe;
}

/*
 * Builds the pop-up menus once, on first access, and finds menus and entries by name. Handlers are
 * attached to an entry's action, one per name, and run when it is triggered. Two helpers serve
 * trees: one recognises the menu keys, the other finds the place for the menu.
 */
#include "shell/ui/KontextMenues.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QTreeWidget>

namespace {
struct Eintrag {
  const char* name;
  const char* text;  // "-" = separator
};

struct Menues {
  QList<QMenu*> popups;  // index 0 = mnuPopUp1
  // Points to actions that belong to their menus, so it must be emptied when the menus are
  // deleted.
  QHash<QString, QAction*> eintraege;
  QHash<QString, QMetaObject::Connection> verbindungen;
};

void aufraeumen();

Menues& menues() {
  // The first access creates widgets, so the QApplication must exist by then, even if only a
  // handler is being attached.
  static Menues* m = [] {
    auto* neu = new Menues;
    const QList<QList<Eintrag>> aufbau = {
        {{"mnuUmschalt", "Alle Anzeigen"}, {"mnuStrich2", "-"}, {"mnuGruEbene1", "Neue Gruppierung"},
         {"mnuFlaecheE1", "Neue Fläche"}},
        {{"mnuGruEbene2", "Neue Gruppierung"}, {"mnuNeueFlache", "Neue Fläche"}, {"mnuStrich1", "-"},
         {"mnuGrpAendern", "Ändern"}, {"mnuGrpLoeschen", "Löschen"}},
        {{"mnuFlaAendern", "Ändern"}, {"mnuFlaLoeschen", "Löschen"}},
        {{"mnuKulturLoeschen", "Kultur löschen"}},
        {{"mnuDuengerInfo", "Informationen anzeigen"}, {"mnuDuengerEdit", "Dünger bearbeiten"},
         {"mnuDuengerLoeschen", "Dünger löschen"}},
        {{"mnuKalkEdit", "Kalkdünger bearbeiten"}, {"mnuKalkLoeschen", "Kalkdünger löschen"}},
        {{"mnuAnalyseLoeschen", "Analyse löschen"}},
    };
    for (int i = 0; i < aufbau.size(); ++i) {
      auto* menue = new QMenu;
      menue->setObjectName(QStringLiteral("mnuPopUp%1").arg(i + 1));
      menue->setTitle(QStringLiteral("PopUp%1").arg(i + 1));
      for (const Eintrag& e : aufbau[i]) {
        // Separators are actions too, so they can be looked up by name like the other entries.
        QAction* a = QString(e.text) == "-" ? menue->addSeparator() : menue->addAction(e.text);
        a->setObjectName(e.name);
        // One table serves all menus, so an entry name used twice would hide the earlier action.
        neu->eintraege.insert(e.name, a);
      }
      neu->popups << menue;
    }
    // Deletes the menus while the application object is being torn down, as widgets must not
    // outlive it.
    qAddPostRoutine(aufraeumen);
    return neu;
  }();
  return *m;
}

void aufraeumen() {
  for (QMenu* m : menues().popups) delete m;
  menues().popups.clear();
  menues().eintraege.clear();
}
}  // namespace

QMenu* PopUpMenue(int nr) {
  auto& m = menues();
  return nr >= 1 && nr <= m.popups.size() ? m.popups[nr - 1] : nullptr;
}

QMenu* PopUpMenue(const QString& name) {
  for (QMenu* m : menues().popups)
    if (m->objectName() == name) return m;
  return nullptr;
}

QAction* MenueEintrag(const QString& name) { return menues().eintraege.value(name, nullptr); }

void MenueEintragVerbinden(const QString& name, std::function<void()> handler) {
  auto& m = menues();
  QAction* a = m.eintraege.value(name, nullptr);
  if (!a) return;
  // The old connection goes first, so an entry never runs two handlers attached here. An empty
  // handler just detaches the old one, since calling an empty std::function would throw.
  if (auto alt = m.verbindungen.take(name)) QObject::disconnect(alt);
  if (handler)
    m.verbindungen.insert(name, QObject::connect(a, &QAction::triggered, a,
                                                 [h = std::move(handler)] { h(); }));
}

bool KontextMenueTaste(const QKeyEvent* e) {
  if (!e || e->isAutoRepeat()) return false;
  // The keypad flag is ignored, but the rest must match exactly: Ctrl+Shift+F10 does not count.
  const auto mod = e->modifiers() & ~Qt::KeypadModifier;
  return (e->key() == Qt::Key_Menu && mod == Qt::NoModifier) ||
         (e->key() == Qt::Key_F10 && mod == Qt::ShiftModifier);
}

QPoint KnotenMenueOrt(QTreeWidget* baum) {
  if (!baum) return {};
  const QWidget* v = baum->viewport();
  if (QTreeWidgetItem* k = baum->currentItem()) {
    // below the node's text, as far in as it is indented; the node must be in view for that
    baum->scrollToItem(k);
    const QRect r = baum->visualItemRect(k).intersected(v->rect());
    // A visible part with left 40, height 20 and bottom 59 gives the point (50, 59). Without a
    // current node, or with none of it in view, the viewport's centre is used.
    if (r.isValid()) return v->mapToGlobal(QPoint(r.left() + r.height() / 2, r.bottom()));
  }
  return v->mapToGlobal(v->rect().center());
}

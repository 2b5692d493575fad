/*
 * Keeps the shared window instances by name, together with the factories that create them and the
 * two hosts they are placed in. Formular() returns the loaded instance or creates, names, embeds
 * and lists one before running its Form_Load. FormularEntladen() takes it off the list, runs
 * Form_Unload and leaves the deletion to the event loop. All functions work on one static
 * register.
 */
#include "shell/ui/Formulare.h"

#include <QDialog>
#include <QMainWindow>
#include <QEvent>
#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include "shell/ui/Platzhalter.h"

namespace {
struct Registrierung {
  FormularFabrik fabrik;
  FormularArt art = FormularArt::Automatisch;
};

struct Geladen {
  QString name;
  // Turns null when the window is destroyed elsewhere; the entry then stays in the list, and
  // lookups must pass over it.
  QPointer<QWidget> fenster;
};

struct Register {
  QHash<QString, Registrierung> fabriken;
  QList<Geladen> geladen;  // load order
  QPointer<QWidget> seitenflaeche;
  QPointer<QWidget> hauptfenster;
};

Register& reg() {
  static Register r;
  return r;
}

// The position holds only until the list next changes.
int index(const QString& name) {
  auto& g = reg().geladen;
  for (int i = 0; i < g.size(); ++i)
    // A window that unloaded itself has given up its name.
    if (g[i].name == name && g[i].fenster && g[i].fenster->objectName() == name) return i;
  return -1;
}

void aufrufen(QWidget* w, const char* methode) {
  const QMetaObject* mo = w->metaObject();
  // Looking the method up first makes both hooks optional. They must be slots or Q_INVOKABLE
  // without arguments, or they are silently passed over.
  if (mo->indexOfMethod(QMetaObject::normalizedSignature(QByteArray(methode) + "()")) >= 0)
    QMetaObject::invokeMethod(w, methode, Qt::DirectConnection);
}

// Unloads a window that its close box closed: Close is remembered, and the Hide that
// follows only when the close was accepted does the unload.
class SchliessWaechter : public QObject {
 public:
  SchliessWaechter(QWidget* w, const QString& name) : QObject(w), name_(name) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Close) schliesst_ = true;
    else if (e->type() == QEvent::Show) schliesst_ = false;
    else if (e->type() == QEvent::Hide && schliesst_) {
      // Reset before unloading, so a further Hide cannot start a second unload.
      schliesst_ = false;
      // The name may already be free or belong to a newer instance, which must stay loaded.
      if (GeladenesFormular(name_) == o) FormularEntladen(name_);
    }
    return false;
  }

 private:
  QString name_;
  bool schliesst_ = false;
};

bool istFenster(QWidget* w, FormularArt art) {
  if (art == FormularArt::Seite) return false;
  if (art == FormularArt::Fenster) return true;
  return qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w);
}

void einbetten(QWidget* w, bool fenster) {
  auto& r = reg();
  if (fenster) {
    // The flags are passed along because setParent() without them would turn the window into an
    // embedded child.
    if (r.hauptfenster) w->setParent(r.hauptfenster, w->windowFlags() | Qt::Window);
    // Takes over the object name, which must therefore be set before embedding.
    w->installEventFilter(new SchliessWaechter(w, w->objectName()));
  } else if (r.seitenflaeche) {
    w->setParent(r.seitenflaeche);
  }
}
}  // namespace

void FormularRegistrieren(const QString& name, FormularFabrik fabrik, FormularArt art) {
  // A second registration replaces the factory but leaves a loaded instance alone.
  reg().fabriken.insert(name, {std::move(fabrik), art});
}

bool FormularRegistriert(const QString& name) { return reg().fabriken.contains(name); }

QWidget* GeladenesFormular(const QString& name) {
  const int i = index(name);
  return i < 0 ? nullptr : reg().geladen[i].fenster.data();
}

bool FormularGeladen(const QString& name) { return GeladenesFormular(name) != nullptr; }

QWidget* Formular(const QString& name) {
  if (QWidget* w = GeladenesFormular(name)) return w;
  auto& r = reg();
  QWidget* w = nullptr;
  FormularArt art = FormularArt::Automatisch;
  if (auto it = r.fabriken.constFind(name); it != r.fabriken.constEnd() && it->fabrik) {
    w = it->fabrik();
    art = it->art;
  }
  // Also reached when the factory is empty or returns null.
  if (!w) w = PlatzhalterErzeugen(name);
  w->setObjectName(name);
  einbetten(w, istFenster(w, art));
  // Must come before Form_Load: a lookup of the same name from there would otherwise create a
  // second instance.
  r.geladen.append({name, w});
  aufrufen(w, "Form_Load");
  return w;
}

void FormularEntladen(const QString& name) {
  const int i = index(name);
  if (i < 0) return;
  QWidget* w = reg().geladen[i].fenster;
  // Removed before Form_Unload runs, so unloading the same name again from there finds nothing and
  // returns.
  reg().geladen.removeAt(i);
  aufrufen(w, "Form_Unload");
  // Gone for every lookup by name at once; the object itself goes when control returns.
  w->setObjectName(QString());
  w->hide();
  w->deleteLater();
}

QStringList GeladeneFormulare() {
  QStringList namen;
  for (const auto& g : reg().geladen)
    if (g.fenster && g.fenster->objectName() == g.name) namen << g.name;
  return namen;
}

void FormularAnmelden(const QString& name, QWidget* fenster) {
  // A window added here gets no new parent, no close watcher and no Form_Load call.
  if (!fenster || FormularGeladen(name)) return;
  fenster->setObjectName(name);
  reg().geladen.append({name, fenster});
}

void FormularGastgeberSetzen(QWidget* seitenflaeche, QWidget* hauptfenster) {
  // Affects only windows created from now on; loaded ones keep their parent.
  reg().seitenflaeche = seitenflaeche;
  reg().hauptfenster = hauptfenster;
}

QWidget* Hauptfenster() { return reg().hauptfenster; }
QWidget* Seitenflaeche() { return reg().seitenflaeche; }

void FormulareZuruecksetzen() {
  const QStringList namen = GeladeneFormulare();
  // Goes backwards through a copy of the names; one that another's Form_Unload has already
  // unloaded is skipped.
  for (auto it = namen.crbegin(); it != namen.crend(); ++it) FormularEntladen(*it);
  // Drops entries whose windows were destroyed without being unloaded.
  reg().geladen.clear();
  reg().seitenflaeche = nullptr;
  reg().hauptfenster = nullptr;
}

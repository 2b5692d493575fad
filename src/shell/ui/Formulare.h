// One shared instance per window, found by its form name ("loaded" = the instance exists).
//
// Registering a window (once, in the subsystem's <Name>FensterRegistrieren(), which
// src/app/main.cpp calls at start):
//   FormularRegistrieren("frmAnalysenWerte", [] { return new frmAnalysenWerte; });
// Using it:
//   auto* seite = Formular<frmAnalysenWerte>("frmAnalysenWerte");  // loads on first use
//   Formular("frmAnalysenWerte")->show();
//   if (FormularGeladen("frmIntro")) ...
//   FormularEntladen("frmNPK1");                                    // unloads (destroys)
// A plain QWidget becomes a page inside the main window's page area; a QDialog becomes a
// window owned by the main window. Pass FormularArt::Fenster for any other widget that
// is to float as a window of its own.
// Load and unload work: give the window a slot (or Q_INVOKABLE) `void Form_Load()` and/or
// `void Form_Unload()`. Form_Load runs right after the instance has been registered as
// loaded (so a layout pass there already sees it); Form_Unload runs when the window is
// unloaded, also when a window is closed by its close box. The instance itself is deleted
// later (deleteLater), so unloading from inside one of its own handlers is safe.
// A window nobody registered yet appears as a plain placeholder page (or window) that
// names the window and its page key.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

enum class FormularArt { Automatisch, Seite, Fenster };

using FormularFabrik = std::function<QWidget*()>;
void FormularRegistrieren(const QString& name, FormularFabrik fabrik,
                          FormularArt art = FormularArt::Automatisch);
bool FormularRegistriert(const QString& name);

// The shared instance, created on first use.
QWidget* Formular(const QString& name);
template <class T>
T* Formular(const QString& name) {
  return qobject_cast<T*>(Formular(name));
}
// Only when loaded; never creates.
QWidget* GeladenesFormular(const QString& name);
bool FormularGeladen(const QString& name);
void FormularEntladen(const QString& name);
// Names of the loaded windows in load order.
QStringList GeladeneFormulare();

// Adds a window that exists already (the main window) to the loaded windows.
void FormularAnmelden(const QString& name, QWidget* fenster);

// Where new pages and windows go: pages become children of `seitenflaeche`, windows are
// owned by `hauptfenster`. Without a host (tests) both are free top-level widgets.
void FormularGastgeberSetzen(QWidget* seitenflaeche, QWidget* hauptfenster);
QWidget* Hauptfenster();
QWidget* Seitenflaeche();

// Tests: unloads everything and forgets the host (registrations stay).
void FormulareZuruecksetzen();

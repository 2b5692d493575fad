// The settings window and the colour palette are registered as shared windows. They sit
// below the shell, so the shell's window registry and layout pass come in from the caller
// (src/app/main.cpp; tests likewise):
//   DatenFensterRegistrieren({registrieren, formular, geladenesFormular, formulareGestalten,
//                             nachWiederherstellung, programmBeenden});
#pragma once
#include <QString>
#include <functional>

class QDialog;
class QWidget;

struct DatenFensterDienste {
  // adds a window factory to the registry (the window floats over the main window)
  std::function<void(const QString& name, std::function<QWidget*()> fabrik)> registrieren;
  std::function<QWidget*(const QString& name)> formular;           // made on first use
  std::function<QWidget*(const QString& name)> geladenesFormular;  // nullptr when not loaded
  std::function<void(const QString& name)> formulareGestalten;     // the layout pass
  // after a restore of the backups: the open page must not go on with the replaced data
  std::function<void()> nachWiederherstellung;
  // the databases cannot be opened any more (a restore said why): the program ends
  std::function<void()> programmBeenden;
};

void DatenFensterRegistrieren(DatenFensterDienste dienste);
const DatenFensterDienste& DatenDienste();

// A dialog that floats over the main window without modality: name, caption, title bar
// with a close box only, the designed 8-point texts.
void SchwebendesFensterEinrichten(QDialog* d, const QString& name, const QString& titel);

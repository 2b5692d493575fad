// A plain stand-in for a window that no subsystem has registered yet: it names the window
// and, for a page, its page key.
#pragma once
#include <QString>

class QWidget;

QWidget* PlatzhalterErzeugen(const QString& fenstername);

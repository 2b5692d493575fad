// The shell's pictures: those of the main window's list come from the compiled resources
// (":/bilder/<key>.png"); the breadcrumb, title-strip and intro pictures are drawn here.
#pragma once
#include <QPixmap>
#include <QString>

// A picture of the main window's list; when the resource is missing, a drawn symbol of
// our own for the key (never a null pixmap for the keys the program uses).
QPixmap imlIconBild(const QString& schluessel, int groesse = 64);
// Breadcrumb pictures "OK", "Inaktiv", "Aktiv".
QPixmap imlBrotkrumeBild(const QString& schluessel, int groesse = 48);
// Title-strip pictures "Gr1001".."Gr1008", "Flaeche", "Datum".
QPixmap imlTitelBild(const QString& schluessel, int groesse = 64);
// The logo of the intro page, drawn when the picture folder has none.
QPixmap LogoZeichnen(const QSize& groesse);

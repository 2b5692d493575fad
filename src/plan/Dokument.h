// The recommendation document: the plan rows on A4 pages with header, coloured row bands,
// wrapped texts, page breaks and the garden-centre footer, for a mixed culture a chart page
// at the end, saved in the data folder.
#pragma once
#include <QDateTime>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "calc/Berechnungszustand.h"
#include "plan/DokumentMischkultur.h"
#include "plan/Duengeplan.h"
#include "plan/Fusszeile.h"

class clsPDF;

// Everything the document prints; the rows are the plan page's rows from index 0 on.
struct DokumentDaten {
  QString Kultur;        // crop name, "Mischkultur" for a plan
  QString Flaeche;       // plot name
  QString AnalyseDatum;  // in the locale's date form
  QVector<PlanZeile> Zeilen;
  FusszeilenTexte Fuss;
  QString Logo;  // picture file of the header
  std::optional<MischkulturSeite> Mischkultur;
};

// Fixed places on the page, in points.
inline constexpr float kDokumentZeile = 18;   // one grid row
inline constexpr int kDokumentUmbruch = 100;  // characters of a printed line

// A text of 100 characters or more broken into lines: each cut after the last blank at or
// before position 100, a word without such a blank cut at 100; the rest, shorter than 100
// characters, is the last line. A shorter text is one line.
QStringList ZeilenUmbrechen(const QString& text);

// Reads the heading names and the footer for the state's crop, plot and analysis, and for
// a mixed culture the chart page.
DokumentDaten DokumentDatenLesen(const Berechnungszustand& z, const QVector<PlanZeile>& zeilen,
                                 QSqlDatabase kep, QSqlDatabase daten);

// Ends the page with its footer and begins the next with the header and `logo`; y becomes
// the first row of a continuation page.
void SeitenKopfZeichnen(clsPDF& pdf, float& y, const DokumentDaten& d, const QImage& logo);
// Writes the whole document into a new writer's pages (not saved).
void DokumentZeichnen(clsPDF& pdf, const DokumentDaten& d);

// Program folder/Daten/tmpDokument_ + ddMMyyyyHHmmss + .pdf
QString DokumentDateiName(const QDateTime& zeit);

struct DokumentErgebnis {
  bool gespeichert = false;
  QString pfad;
  QString fehler;  // for the user when the file could not be written
};

// Draws and saves the document; a file that could not be written completely is reported
// and never handed on.
DokumentErgebnis DokumentSpeichern(const DokumentDaten& d, const QString& pfad);
// The print of the plan page: reads, draws and saves under the time-stamped name and keeps
// the path of a written document in PlanZ().strDokumentPfad.
DokumentErgebnis DokumentErstellen(const QVector<PlanZeile>& zeilen);

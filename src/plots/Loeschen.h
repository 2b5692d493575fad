// Deleting plots, groups and analyses with every row that depends on them. Each deletion is
// one transaction: it happens whole or not at all.
#pragma once
#include <QSqlDatabase>
#include <QString>

// The plot row, then every orphan: links, analyses, Nmin rows, mixed-culture plans and bars.
bool FlaecheMitAbhaengigenLoeschen(QSqlDatabase db, const QString& flaechenNr,
                                   QString* fehler = nullptr);
// The group and everything below it, at any depth, with their dependent rows.
bool GruppeMitUnterpunktenLoeschen(QSqlDatabase db, const QString& flaechenNr,
                                   QString* fehler = nullptr);
// The group alone; its members move to the group's own parent.
bool GruppeAufloesen(QSqlDatabase db, const QString& flaechenNr, QString* fehler = nullptr);
// The analysis and its link row.
bool AnalyseMitVerknuepfungLoeschen(QSqlDatabase db, const QString& analysenNr,
                                    QString* fehler = nullptr);
// Removes rows whose owner is gone (runs inside the caller's transaction).
bool VerwaisteZeilenLoeschen(QSqlDatabase db, QString* fehler = nullptr);

// The questions before a deletion, and the deletion. A failure is shown to the user.
enum class LoeschErgebnis { Abgebrochen, Geloescht, Fehlgeschlagen };
LoeschErgebnis FlaecheLoeschenFragen(QSqlDatabase db, const QString& flaechenNr);
// Yes: with everything below; No: dissolve; Cancel: nothing. Only the data set "Flaeche".
LoeschErgebnis GruppeLoeschenFragen(QSqlDatabase db, const QString& flaechenNr,
                                    const QString& datenbestand);
LoeschErgebnis AnalyseLoeschenFragen(QSqlDatabase db, const QString& analysenNr);

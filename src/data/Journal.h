// The journal of a step that replaces a pair of files all or none (the restore of the
// databases, the backup): written before the first file is replaced and removed after the
// last, it tells the next start what was under way. Every failure is told as a whole German
// sentence naming the folder; `was` names the journal ("Das Protokoll der Datensicherung").
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes `text` as the journal `pfad`: under its marked name first, synced, with the folder,
// so that it and what it names are on the disk before it takes its name; then the folder
// again.
bool JournalAnlegen(const QString& pfad, const QByteArray& text, const QString& was,
                    QString* fehler);
// Adds a line at the end (the reason of an undo, say): a few bytes in the journal's last
// block, which takes no new room on a full disk.
bool JournalZeileAnfuegen(const QString& pfad, const QString& zeile, QString* fehler);
// The lines of a journal; none when it cannot be read.
QStringList JournalZeilen(const QString& pfad);
bool JournalUmbenennen(const QString& von, const QString& nach, const QString& was,
                       QString* fehler);
// Removes the journal (gone already counts as removed) and syncs its folder.
bool JournalEntfernen(const QString& pfad, const QString& was, QString* fehler);
// Syncs the entries of a folder (names made, renamed or removed) to the disk.
bool OrdnerAufDenDatentraeger(const QString& ordner, QString* fehler);

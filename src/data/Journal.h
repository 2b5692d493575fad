// The journal of a step that replaces a pair of files all or none (the restore of the
// databases, the backup): written before the first file is replaced and removed after the
// last, it tells the next start what was under way. Every failure is told as a whole German
// sentence naming the folder; `was` names the journal ("Das Protokoll der Datensicherung").
#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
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
// The complete lines of a journal read back at start: a last line without its end was cut off
// while it was appended, before the step it announces, and does not count. False, with the
// reason in German, when the file cannot be read or is no regular file (a link, a folder, a
// pipe: nothing in its place is followed or waited for). JournalZeileAnfuegen writes only to
// a regular file in the same way.
bool JournalGanzeZeilen(const QString& pfad, QStringList* zeilen, QString* grund);

// A journal read back is input. Every path it names must stay in the folder `ordner` that it
// governs: relative, no "." or ".." part (nor ".." within a name), no backslash, NUL or drive
// colon, and no folder on the way that is a link leading out. `Prozent`: the journal writes
// names percent-encoded (JournalNameKodieren), and only so: an escape it would not have
// written (an encoded dot or separator, a lower-case one) is refused; `Keine`: the names are
// plain, and a "%" is refused. The full path, or empty when the text fails.
enum class JournalKodierung { Keine, Prozent };
QString PfadImOrdner(const QString& ordner, const QString& text, JournalKodierung kodierung);
QByteArray JournalNameKodieren(const QString& name);
// What a journal says, as a message shows it: at most `hoechstens` characters (the last an
// ellipsis when it is shortened), control characters replaced. A line may be as long as the
// file, and a message box must stay readable.
QString JournalText(const QString& text, int hoechstens);
// A journal line as the message quotes it: shortened to 80 characters, in quotes.
QString JournalZeileZitiert(const QString& zeile);

// A journal the start cannot use is set aside with what it governs: each file that exists is
// moved under its new name into the folder `ordner`/`titel` (made when missing), which the
// user sees; renames only, nothing is replaced or deleted. The journal goes last, so that a
// run cut off in the middle is continued by the next start, in the same folder when `titel`
// is the same. The folder's path, or empty with `fehler`.
// The folder alone, made when missing, for a message that names it before the files are
// moved. Empty with `fehler` when it cannot be made.
QString BeiseiteOrdnerAnlegen(const QString& ordner, const QString& titel, QString* fehler);
QString ResteBeiseitelegen(const QString& ordner, const QString& titel,
                           const QList<QPair<QString, QString>>& dateien, QString* fehler);
bool JournalUmbenennen(const QString& von, const QString& nach, const QString& was,
                       QString* fehler);
// Removes the journal (gone already counts as removed) and syncs its folder.
bool JournalEntfernen(const QString& pfad, const QString& was, QString* fehler);
// Syncs the entries of a folder (names made, renamed or removed) to the disk.
bool OrdnerAufDenDatentraeger(const QString& ordner, QString* fehler);

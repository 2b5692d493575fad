#include "data/ui/MeldungsFenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "layout/ui/Klartext.h"
#include "platform/Dialoge.h"

// Which box is open, for the log (QT_LOGGING_RULES="kep.meldung.info=true").
Q_LOGGING_CATEGORY(lcMeldung, "kep.meldung", QtWarningMsg)

void MeldungsFensterEinrichten(std::function<int(const QWidget*)> titelBreite) {
  MeldungsAnzeigeSetzen([titelBreite](const Meldung& m) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(NurTextTitel(m.titel.isEmpty() ? kProgrammTitel : m.titel));
    // a message may name a plot or product: its text is never read as markup
    box.setTextFormat(Qt::PlainText);
    box.setText(m.text);
    switch (m.symbol) {
      case MeldungSymbol::Information: box.setIcon(QMessageBox::Information); break;
      case MeldungSymbol::Warnung: box.setIcon(QMessageBox::Warning); break;
      case MeldungSymbol::Frage: box.setIcon(QMessageBox::Question); break;
      case MeldungSymbol::Kritisch: box.setIcon(QMessageBox::Critical); break;
      case MeldungSymbol::Keins: break;
    }
    switch (m.knoepfe) {
      case MeldungKnoepfe::OK: box.setStandardButtons(QMessageBox::Ok); break;
      case MeldungKnoepfe::OKAbbrechen:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
      case MeldungKnoepfe::JaNein: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
      case MeldungKnoepfe::JaNeinAbbrechen:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    auto knopfZu = [](MeldungAntwort a) {
      switch (a) {
        case MeldungAntwort::Ja: return QMessageBox::Yes;
        case MeldungAntwort::Nein: return QMessageBox::No;
        case MeldungAntwort::Abbrechen: return QMessageBox::Cancel;
        case MeldungAntwort::OK: break;
      }
      return QMessageBox::Ok;
    };
    if (m.vorgabe && box.button(knopfZu(*m.vorgabe))) box.setDefaultButton(knopfZu(*m.vorgabe));
    if (m.ohneWahl) {
      // Esc and the close button answer through a button the box does not show
      QAbstractButton* flucht = box.button(knopfZu(*m.ohneWahl));
      if (!flucht) {
        flucht = box.addButton(knopfZu(*m.ohneWahl));
        flucht->hide();
      }
      box.setEscapeButton(flucht);
    }
    // The box sizes itself to its text: a row as wide as the caption needs keeps the window
    // manager from cutting the caption in the middle (added last, as the icon and buttons
    // lay the box out anew).
    if (auto* raster = qobject_cast<QGridLayout*>(box.layout()); raster && titelBreite)
      raster->addItem(
          new QSpacerItem(titelBreite(&box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
          raster->rowCount(), 0, 1, raster->columnCount());
    qCInfo(lcMeldung, "%s", qPrintable(m.text));
    switch (box.exec()) {
      case QMessageBox::Yes: return MeldungAntwort::Ja;
      case QMessageBox::No: return MeldungAntwort::Nein;
      case QMessageBox::Cancel: return MeldungAntwort::Abbrechen;
      default: return MeldungAntwort::OK;
    }
  });
  SignaltonSetzen([] { QApplication::beep(); });
}

void OffeneDialogeBeenden() {
  DialogeBeenden();
  // a dialog that refuses to close must not keep this loop going
  for (int i = 0; i < 50; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) break;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  }
}

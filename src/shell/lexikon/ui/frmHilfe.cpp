/*
 * Shows help topics in a browser window with Back, Forward and Contents buttons. Topics enter
 * through ThemaZeigen; clicked links go through linkFolgen, which sends web and mail addresses out
 * of the program and keeps local files in the viewer. The browser keeps the page history itself,
 * and its signals switch the two arrow buttons. HilfeFenster hands out the single instance.
 */
#include "shell/lexikon/ui/frmHilfe.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/Verknuepfungen.h"
#include "shell/ui/Formulare.h"

frmHilfe::frmHilfe(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmHilfe");
  setWindowTitle(QStringLiteral("Beetrat - Hilfe"));
  resize(760, 620);
  auto* spalte = new QVBoxLayout(this);
  auto* leiste = new QHBoxLayout;
  auto knopf = [&](const QString& name, const QString& text, QStyle::StandardPixmap bild) {
    auto* k = new QToolButton(this);
    k->setObjectName(name);
    k->setText(text);
    k->setIcon(style()->standardIcon(bild));
    k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    leiste->addWidget(k);
    return k;
  };
  cmdZurueck = knopf("cmdZurueck", QStringLiteral("Zurück"), QStyle::SP_ArrowBack);
  cmdVor = knopf("cmdVor", QStringLiteral("Vorwärts"), QStyle::SP_ArrowForward);
  cmdInhalt = knopf("cmdInhalt", QStringLiteral("Inhalt"), QStyle::SP_DirHomeIcon);
  leiste->addStretch();
  spalte->addLayout(leiste);
  txtHilfe = new QTextBrowser(this);
  txtHilfe->setObjectName("txtHilfe");
  // With this off, every click arrives at linkFolgen instead of being loaded directly.
  txtHilfe->setOpenLinks(false);
  spalte->addWidget(txtHilfe);

  // The browser's signals switch the buttons later; until a topic has been visited there is
  // nowhere to go.
  cmdZurueck->setEnabled(false);
  cmdVor->setEnabled(false);
  connect(cmdZurueck, &QToolButton::clicked, txtHilfe, &QTextBrowser::backward);
  connect(cmdVor, &QToolButton::clicked, txtHilfe, &QTextBrowser::forward);
  connect(cmdInhalt, &QToolButton::clicked, this,
          [this] { ThemaZeigen(HilfeDatei(QStringLiteral("index.htm"))); });
  connect(txtHilfe, &QTextBrowser::backwardAvailable, cmdZurueck, &QToolButton::setEnabled);
  connect(txtHilfe, &QTextBrowser::forwardAvailable, cmdVor, &QToolButton::setEnabled);
  connect(txtHilfe, &QTextBrowser::anchorClicked, this, &frmHilfe::linkFolgen);
}

void frmHilfe::ThemaZeigen(const QString& datei) {
  // A folder fails this test as well and gets the notice.
  if (QFileInfo(datei).isFile()) {
    txtHilfe->setSource(QUrl::fromLocalFile(datei));
    return;
  }
  // The notice is no page of its own: it does not enter the browser's history, and source() still
  // names the topic before. The file name is escaped because it goes into HTML.
  txtHilfe->setHtml(QStringLiteral("<h3>Hilfe</h3><p>Das Hilfethema „%1“ ist nicht vorhanden.</p>")
                        .arg(QFileInfo(datei).fileName().toHtmlEscaped()));
}

void frmHilfe::linkFolgen(const QUrl& ziel) {
  const QString schema = ziel.scheme().toLower();
  if (schema == QLatin1String("http") || schema == QLatin1String("https")) {
    InternetSeiteOeffnen(ziel.toString());
    return;
  }
  if (schema == QLatin1String("mailto")) {
    // Only the path is passed on; a query in the link is dropped, and EmailSenden puts its own
    // subject in.
    EmailSenden(ziel.path());
    return;
  }
  // A relative link such as "seite.htm" is looked up beside the topic now shown.
  const QUrl aufgeloest = txtHilfe->source().resolved(ziel);
  // This has to come before the local test: without a scheme such a link resolves to a file beside
  // the topic.
  if (ziel.scheme().isEmpty() && ziel.path().startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    InternetSeiteOeffnen(ziel.toString());
    return;
  }
  // Links with any other scheme are ignored.
  if (aufgeloest.isLocalFile()) {
    // The whole URL is passed so that a jump mark such as "#teil" survives; the notice needs only
    // the path.
    if (QFileInfo(aufgeloest.toLocalFile()).isFile()) txtHilfe->setSource(aufgeloest);
    else ThemaZeigen(aufgeloest.toLocalFile());
  }
}

void frmHilfe::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // The window is hidden, not destroyed, so its page history is still there at the next call.
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

frmHilfe* HilfeFenster(bool anlegen) {
  // Becomes null by itself when the main window takes the viewer down with it; the next call can
  // then create a new one.
  static QPointer<frmHilfe> fenster;
  if (!fenster && anlegen) fenster = new frmHilfe(Hauptfenster());
  return fenster;
}

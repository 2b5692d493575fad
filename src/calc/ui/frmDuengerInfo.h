// The small information window over the main window: a caption, a title line, a text, the
// picture of a suitability class and a "Mehr..." link into the glossary. It explains a
// catalogue product, and carries the notes on horn fertilisers, on mixed cultures and the
// refusal of an unsuitable fertiliser.
#pragma once
#include "calc/ui/SchwebeDialog.h"

class QLabel;

class frmDuengerInfo : public SchwebeDialog {
  Q_OBJECT
 public:
  frmDuengerInfo();

  QLabel* lblTitel = nullptr;
  QLabel* lblText = nullptr;
  QLabel* imgAmpel = nullptr;
  QLabel* lblMehr = nullptr;

  // Glossary topic that "Mehr..." opens (the window's tag).
  QString Tag() const { return tag_; }
  void TagSetzen(const QString& tag) { tag_ = tag; }
  // Picture of a suitability class for the window and imgAmpel.
  void BildSetzen(const QString& klasse);

 public Q_SLOTS:
  void Form_Load();
  void lblMehr_Click();

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;

 private:
  QString tag_;
};

// A freshly loaded information window: a display never keeps the texts of the one before.
frmDuengerInfo* DuengerInfoNeuLaden();
// Fills and shows it without blocking over the main window.
void DuengerInfoZeigen(const QString& caption, const QString& titel, const QString& text,
                       const QString& lexikon);
// The refusal of a fertiliser the editor stored but the page cannot use.
void DuengerUngeeignetMelden();

#include "calc/ui/Baumumbruch.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

namespace {
// A tree asks its rows for their height without saying how wide they are; a row that is
// to wrap needs the room its column leaves beside the indentation.
class UmbruchDelegate : public QStyledItemDelegate {
 public:
  explicit UmbruchDelegate(QTreeView* baum) : QStyledItemDelegate(baum), baum_(baum) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    int tiefe = baum_->rootIsDecorated() ? 1 : 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++tiefe;
    const int breite = baum_->columnWidth(index.column()) - tiefe * baum_->indentation();
    o.rect = QRect(0, 0, std::max(1, breite), 1);
    o.features |= QStyleOptionViewItem::WrapText;
    const QStyle* stil = o.widget ? o.widget->style() : QApplication::style();
    return stil->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), o.widget);
  }

 private:
  QTreeView* baum_;
};
}  // namespace

void ZeilenUmbrechen(QTreeWidget* baum) {
  baum->setItemDelegate(new UmbruchDelegate(baum));
  baum->setWordWrap(true);
  baum->setUniformRowHeights(false);
  baum->setTextElideMode(Qt::ElideNone);
  baum->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  baum->header()->setStretchLastSection(true);
  baum->header()->setSectionResizeMode(QHeaderView::Stretch);
  // a new width (the layout pass, a scroll bar coming or going) gives the rows new heights
  QObject::connect(baum->header(), &QHeaderView::sectionResized, baum, [b = QPointer(baum)] {
    QMetaObject::invokeMethod(
        b,
        [b] {
          if (b) b->doItemsLayout();
        },
        Qt::QueuedConnection);
  });
}

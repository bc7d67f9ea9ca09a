// The operator's window at the default size and at a large one, in both
// languages, on boards that show different controls, with read-back off and
// on: every control-panel page fits its page without scrolling, no control
// lies under another or outside its group, and no caption is cut.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "gui/tools/access_control.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

// Fault messages name a control by its object name, or by its class name when the object name is
// empty.
QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What is cut: a caption wider than the control that shows it.
QString cutCaption(const QWidget* w) {
  // Returns the cut text, or an empty string when nothing is cut. Push buttons and group boxes
  // must fit their text's pixel advance plus a 4-pixel margin: a 120-pixel caption in a 122-wide
  // button gives 124 > 122, so it is cut. Other buttons, such as check and radio boxes, are
  // compared by their size hint, which also counts the indicator. Labels count only when they
  // don't wrap and aren't empty, with 1 pixel of slack. QPushButton is tested before
  // QAbstractButton because it is one.
  const QFontMetrics fm = w->fontMetrics();
  if (auto* b = qobject_cast<const QPushButton*>(w)) {
    if (fm.horizontalAdvance(b->text()) + 4 > b->width()) return b->text();
  } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (fm.horizontalAdvance(g->title()) + 4 > g->width()) return g->title();
  } else if (auto* c = qobject_cast<const QAbstractButton*>(w)) {
    if (c->sizeHint().width() > c->width()) return c->text();
  } else if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (!l->wordWrap() && !l->text().isEmpty() && l->sizeHint().width() > l->width() + 1) return l->text();
  }
  return {};
}

// Qt's own parts of a control are not the program's controls.
bool isControlInside(const QWidget* w) {
  // A control of these types is not searched further by check, so the pieces Qt builds inside it
  // are never reported.
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QScrollBar*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w);
}

// Walks the widget tree under parent depth-first, adding a message to faults for each problem,
// each prefixed with where.
void check(QWidget* parent, const QString& where, QStringList& faults) {
  QList<QWidget*> shown;
  // Only direct children are taken. Top-level windows, hidden widgets and Qt's "qt_"-named helpers
  // are skipped, so a hidden group can't overlap a shown one.
  for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w->isWindow() || w->isHidden() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    shown.append(w);
  }
  for (qsizetype i = 0; i < shown.size(); ++i) {
    QWidget* w = shown[i];
    // Geometry is in the parent's coordinates and rect() starts at 0,0, so a child must lie wholly
    // within the parent's width and height.
    if (!parent->rect().contains(w->geometry())) {
      faults << QStringLiteral("%1: %2 (%3,%4 %5x%6) outside %7 (%8x%9)")
                    .arg(where, nameOf(w))
                    .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                    .arg(nameOf(parent)).arg(parent->width()).arg(parent->height());
    }
    // Starting k at i + 1 compares each pair once, so an overlap is reported once per pair.
    for (qsizetype k = i + 1; k < shown.size(); ++k) {
      if (w->geometry().intersects(shown[k]->geometry())) {
        faults << QStringLiteral("%1: %2 overlaps %3").arg(where, nameOf(w), nameOf(shown[k]));
      }
    }
    if (const QString cut = cutCaption(w); !cut.isEmpty()) {
      faults << QStringLiteral("%1: \"%2\" cut in %3 (%4 wide)").arg(where, cut, nameOf(w)).arg(w->width());
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
      // A scroll range above zero means the content is larger than the viewport. Every visible
      // direct child of the content is then listed with its minimum and wanted width, to show what
      // forces the size.
      if (scroll->verticalScrollBar()->maximum() > 0 || scroll->horizontalScrollBar()->maximum() > 0) {
        faults << QStringLiteral("%1: %2 scrolls (its page does not fit)").arg(where, nameOf(w));
        for (QWidget* c : scroll->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
          if (!c->isHidden()) faults << QStringLiteral("  %1: minimum width %2, wants %3, placed at %4,%5 %6x%7").arg(nameOf(c)).arg(c->minimumSizeHint().width()).arg(c->sizeHint().width()).arg(c->x()).arg(c->y()).arg(c->width()).arg(c->height());
      }
      if (scroll->widget()) check(scroll->widget(), where, faults);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      // Only the shown tab page is checked; the test makes each page current in turn.
      if (tabs->currentWidget()) check(tabs->currentWidget(), where, faults);
    } else if (!isControlInside(w)) {
      check(w, where, faults);
    }
  }
}

}  // namespace

// Runs check on the central widget for every board, read-back setting, language, window size and
// page. It gathers all faults and fails once at the end.
void WindowLayoutTest::everyPageFitsWithoutOverlaps() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[YbCommDevice1 Com Set]\nDevice=/dev/no-such-wall-port\n");
  ModalWatcher watcher;
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  w.show();
  w.accessControl()->openEverything();
  auto* pages = child<QTabWidget>(&w, "PageControl1");
  QStringList faults;
  // Aster, Dahlia (many groups hidden), Larch (the size groups), Myrtle
  // (the version and temperature buttons).
  for (int product : {0, 3, 12, 13}) {
    for (bool readBack : {false, true}) {
      // The product and the read-back switch are set first, then setBoard applies them to the
      // window.
      p.session->chooseProduct(product);
      p.session->setSwitch(wall::Session::Switch::readBack, readBack);
      p.session->setBoard();
      for (int language : {0, 1}) {
        w.setLanguage(language);
        for (const QSize size : {QSize(856, 611), QSize(1600, 1000)}) {
          w.resize(size);
          for (int page = 0; page < pages->count(); ++page) {
            // A page this board hides is laid out all the same: another
            // board or login shows it.
            const bool hidden = !pages->isTabVisible(page);
            // A tab this board hides is shown just long enough to be laid out and checked, then
            // hidden again at the end of the loop.
            pages->setTabVisible(page, true);
            pages->setCurrentIndex(page);
            // Pending events run so layouts settle before geometries are read.
            QApplication::processEvents();
            const QString where = QStringLiteral("board %1, read-back %2, %3, %4x%5, page %6")
                                      .arg(product)
                                      .arg(readBack ? "on" : "off", language == 0 ? "Chinese" : "English")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(pages->widget(page)->objectName());
            check(w.centralWidget(), where, faults);
            if (hidden) pages->setTabVisible(page, false);
          }
        }
      }
    }
  }
  // The same fault recurs across languages and boards, so duplicates are dropped, and at most 40
  // lines go into the failure message.
  faults.removeDuplicates();
  QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 40).join('\n')));
}

}  // namespace wall::test

// A list's reaction runs only when the user changes its item: picking the
// item already shown, or an item the program showed, calls nothing.

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTest>

#include "shell/list_pick_qt.h"

using namespace tolvaro;

class ListPickTest : public QObject {
  Q_OBJECT
 private slots:
  void onlyAChangedItemRunsTheReaction() {
    QWidget parent;
    auto* combo = new QComboBox(&parent);
    combo->addItems({"A", "B", "C"});
    std::vector<int> picked;
    ConnectPicked(combo, &parent, [&picked](int index) { picked.push_back(index); });

    emit combo->activated(0);  // the shown item picked again
    QVERIFY(picked.empty());

    QTest::keyClick(combo, Qt::Key_Down);  // the user moves to "B"
    QCOMPARE(picked, std::vector<int>{1});
    QTest::qWait(0);
    emit combo->activated(1);
    QCOMPARE(picked, std::vector<int>{1});

    // The program shows "C" (signals blocked, or not): a later pick of "C" is
    // no change.
    {
      const QSignalBlocker block(combo);
      combo->setCurrentIndex(2);
    }
    emit combo->activated(2);
    combo->setCurrentIndex(0);
    QTest::qWait(0);
    emit combo->activated(0);
    QCOMPARE(picked, std::vector<int>{1});

    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(picked, (std::vector<int>{1, 1}));
  }
};

QTEST_MAIN(ListPickTest)
#include "list_pick_qtest.moc"

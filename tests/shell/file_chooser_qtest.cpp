// The desktop's save dialog as the program uses it, offscreen: the name it
// hands back ends in its filter's suffix, whether the user typed it or not,
// so an export never writes into a data file; a file that only the added
// suffix names is not replaced without asking.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "shell/file_chooser_qt.h"

namespace tolvaro {
namespace {

// Plays the user's part in the modal windows as they come up, one step each.
class ModalScript {
 public:
  using Step = std::function<void(QWidget*)>;
  explicit ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    // A step runs on each window that comes up, and again on a window the
    // user comes back to from another.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != current_) {
        current_ = modal;
        fresh_ = true;
      }
      if (modal == nullptr || !modal->isVisible() || !fresh_ || steps_.empty()) return;
      fresh_ = false;
      // Run from the event loop, not from this timer: a step that opens the
      // next window waits in it, and this timer must keep ticking meanwhile.
      QTimer::singleShot(0, modal, [step = std::move(steps_.front()), modal] { step(modal); });
      steps_.pop_front();
    });
    timer_.start(20);
  }
  bool Done() const { return steps_.empty(); }

 private:
  std::deque<Step> steps_;
  QPointer<QWidget> current_;
  bool fresh_ = false;
  QTimer timer_;
};

// Types a name into the save dialog and presses Save; keeps the title.
ModalScript::Step TypeName(const QString& name, QString* title = nullptr) {
  return [name, title](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    if (title) *title = dialog->windowTitle();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit != nullptr);
    edit->setText(name);
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  };
}

ModalScript::Step Cancel() {
  return [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
}

ModalScript::Step Answer(QMessageBox::StandardButton button) {
  return [button](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box != nullptr);
    box->button(button)->click();
  };
}

}  // namespace

class FileChooserTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  std::string Path(const QString& name) const { return QDir(dir_.path()).filePath(name).toStdString(); }
  void Touch(const QString& name) {
    QFile file(QDir(dir_.path()).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("DATA");
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // File > Save As offers data files and text configurations: the filter of
  // the current file's kind is chosen first, a name without a suffix gets the
  // chosen filter's, and a name with either suffix is kept.
  void saveAsOffersBothKinds_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("opened from text") << "radio.yaml" << "club" << "club.yaml";
    QTest::newRow("opened from a data file") << "radio.dat" << "club" << "club.dat";
    QTest::newRow("text typed with the data file filter") << "radio.dat" << "club.yaml" << "club.yaml";
    QTest::newRow("data file typed with the text filter") << "radio.yaml" << "club.dat" << "club.dat";
  }
  void saveAsOffersBothKinds() {
    QFETCH(QString, preset);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    DialogFileChooser chooser;
    ModalScript script({TypeName(typed)});
    const auto path = chooser.SaveFile("Data File (*.dat);;Text configurations (*.yaml)", Path(preset));
    QVERIFY(script.Done());
    QVERIFY(path.has_value());
    QCOMPARE(QString::fromStdString(*path), QString::fromStdString(Path(saved)));
  }

  void savedNameEndsInTheFilterSuffix_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("csv") << "CSV file (*.csv)" << "chan" << "chan.csv";
    QTest::newRow("csv over a data file") << "CSV file (*.csv)" << "a.dat" << "a.dat.csv";
    QTest::newRow("book") << "Communication book (*.cb)" << "book" << "book.cb";
    QTest::newRow("test data") << "Test Data File (*.ted)" << "adjust" << "adjust.ted";
    QTest::newRow("data file") << "Data File (*.dat)" << "club" << "club.dat";
  }
  void savedNameEndsInTheFilterSuffix() {
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Touch(QStringLiteral("a.dat"));  // a saved configuration beside the export
    DialogFileChooser chooser;
    QString title;
    ModalScript script({TypeName(typed, &title)});
    const auto path = chooser.SaveFileTitled("Export channels", filter.toStdString(), Path("preset"));
    QVERIFY(script.Done());
    QVERIFY(path.has_value());
    QCOMPARE(QString::fromStdString(*path), QString::fromStdString(Path(saved)));
    QCOMPARE(title, QStringLiteral("Export channels"));
    QFile data(QDir(dir_.path()).filePath(QStringLiteral("a.dat")));
    QVERIFY(data.open(QIODevice::ReadOnly));
    QCOMPARE(data.readAll(), QByteArray("DATA"));
  }

  // "a.dat" typed for a CSV file names "a.dat.csv": when that exists the user
  // is asked about it (not about "a.dat"); No goes back to the dialog, Yes
  // takes it.
  void addedSuffixNamingAFileAsksFirst() {
    Touch(QStringLiteral("a.dat.csv"));
    DialogFileChooser chooser;
    {
      ModalScript script({TypeName(QStringLiteral("a.dat")), Answer(QMessageBox::No), Cancel()});
      QVERIFY(!chooser.SaveFileTitled("Export channels", "CSV file (*.csv)", Path("chan.csv")).has_value());
      QVERIFY(script.Done());
    }
    QString question;
    ModalScript script({TypeName(QStringLiteral("a.dat")), [&question](QWidget* modal) {
                          question = static_cast<QMessageBox*>(modal)->text();
                          Answer(QMessageBox::Yes)(modal);
                        }});
    const auto path = chooser.SaveFileTitled("Export channels", "CSV file (*.csv)", Path("chan.csv"));
    QVERIFY(script.Done());
    QCOMPARE(path.value_or(""), Path(QStringLiteral("a.dat.csv")));
    QVERIFY2(question.startsWith(QStringLiteral("a.dat.csv")), qPrintable(question));
  }

  // The open dialog with an option shows its check box with the caption and
  // the state given (off), and hands back what the user left it at; Cancel
  // leaves the option alone.
  void openDialogOffersItsOption() {
    Touch(QStringLiteral("list.csv"));
    DialogFileChooser chooser;
    const auto open = [&](bool tick, QString* caption, bool* shownChecked) -> ModalScript::Step {
      return [=](QWidget* modal) {
        auto* box = modal->findChild<QCheckBox*>(QStringLiteral("FileDialogOption"));
        QVERIFY(box != nullptr);
        QVERIFY(box->isVisible());
        *caption = box->text();
        *shownChecked = box->isChecked();
        if (tick) box->click();
        TypeName(QStringLiteral("list.csv"))(modal);
      };
    };
    QString caption;
    bool shownChecked = true;
    bool option = false;
    {
      ModalScript script({open(true, &caption, &shownChecked)});
      const auto path = chooser.OpenFileWithOption("Import channels", "CSV file (*.csv)", Path("x.dat"),
                                                   "Keep the other settings", option);
      QVERIFY(script.Done());
      QCOMPARE(path.value_or(""), Path(QStringLiteral("list.csv")));
    }
    QCOMPARE(caption, QStringLiteral("Keep the other settings"));
    QVERIFY(!shownChecked);
    QVERIFY(option);
    {
      ModalScript script({open(false, &caption, &shownChecked)});
      QVERIFY(chooser.OpenFileWithOption("Import channels", "CSV file (*.csv)", Path("x.dat"), "Keep", option));
      QVERIFY(script.Done());
    }
    QVERIFY(shownChecked);
    QVERIFY(option);
    option = false;
    ModalScript script({Cancel()});
    QVERIFY(!chooser.OpenFileWithOption("Import channels", "CSV file (*.csv)", Path("x.dat"), "Keep", option));
    QVERIFY(script.Done());
    QVERIFY(!option);
  }
};

}  // namespace tolvaro

QTEST_MAIN(tolvaro::FileChooserTest)
#include "file_chooser_qtest.moc"

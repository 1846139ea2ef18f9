#include "files/sweepfile.h"
#include "link/analysersession.h"
#include "mainwindow/drawingsurface.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/sweepfilecommands.h"
#include "mainwindow/unsavedquestion.h"
#include "mainwindow/viewmenu.h"
#include "mainwindowrig.h"
#include "scriptedlink.h"
#include "settings/appsettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Save and load through the File menu of the real main window, with the dialogs answered by the
// test.
namespace {
// A list entry chosen as the user picks it.
void pick(QComboBox* list, const QString& text) {
    list->setCurrentIndex(list->findText(text));
}
} // namespace

class TestSweepFileCommands : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void roundTripRestoresTableSettingsAndPlot_data();
    void roundTripRestoresTableSettingsAndPlot();
    void saveAddsExtensionAndAsksAboutFinalName_data();
    void saveAddsExtensionAndAsksAboutFinalName();
    void declinedOverwriteLeavesFile();
    void cancelChangesNothing();
    void failedLoadIsToldWithItsIcon_data();
    void failedLoadIsToldWithItsIcon();
    void unknownStartKeepsSelection();
    void namedFileLoadsAsTheMenuDoes();
    void fileLoadsAsAReferenceLeavingTheSweep();
    void messagesAreTitledAsEver();
    void fileWithoutAPointIsNoReference_data();
    void fileWithoutAPointIsNoReference();
    void whatALoadChangedIsSaidUnderTheHeading_data();
    void whatALoadChangedIsSaidUnderTheHeading();
    void saveAndExportsOfferADatedName_data();
    void saveAndExportsOfferADatedName();
    void standardDialogsOfferTheNameInTheFolderLastUsed();
    void messageBoxShowsTheDetails();
    void headingNamesTheLoadedFile();

  private:
    // The main window on an analyser whose dip's depth follows the frequency word, with the file
    // commands attached and their dialogs answered as the test says.
    struct Fixture : mainwindowrig::Rig {
        MainWindow& mainWindow = *form;
        QString nextPath;
        int dialogsShown = 0;
        QStringList questions;
        bool answerYes = true;
        QStringList suggested;
        QStringList told;
        QStringList details;
        QList<bool> warned;
        SweepFileCommands commands{
            document, SweepFileCommands::Dialogs{
                          [this](bool, const QString& name) {
                              ++dialogsShown;
                              suggested << name;
                              return nextPath;
                          },
                          [this](const QString& q) {
                              questions << q;
                              return answerYes;
                          },
                          [this](const QString& text, const QString& more, bool warning) {
                              told << text;
                              details << more;
                              warned << warning;
                          }}};
        Fixture() {
            reply = [](const QByteArray& command, int) -> std::optional<QByteArray> {
                const int word = command.toInt(nullptr, 16);
                return replyFor(800, (word / 20000000) % 700);
            };
            analyser.setEventPump([] {});
            mainWindow.attach(commands);
        }
        QComboBox* combo(const char* name) { return mainWindow.findChild<QComboBox*>(name); }
        QImage plot() { return mainWindow.scope().plot()->snapshot(); }
    };
    std::unique_ptr<Fixture> f;
    QTemporaryDir dir;
};

void TestSweepFileCommands::init() {
    f = std::make_unique<Fixture>();
}
void TestSweepFileCommands::cleanup() {
    f.reset();
}

void TestSweepFileCommands::roundTripRestoresTableSettingsAndPlot_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("step");
    QTest::newRow("linear 1-30 auto") << true << " 1"
                                      << "30" << 0;
    QTest::newRow("log 10-12 10 kHz") << false << "10"
                                      << "12" << 3;
}

void TestSweepFileCommands::roundTripRestoresTableSettingsAndPlot() {
    QFETCH(bool, linear);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, step);
    // The points only: a dip refined from values stored in single precision may move by a hair.
    f->mainWindow.findChild<QAction*>("Menu_ShowDips")->trigger();
    f->mainWindow.findChild<QRadioButton*>(linear ? "DisplayOption_0" : "DisplayOption_1")
        ->setChecked(true);
    pick(f->combo("StartList"), start);
    pick(f->combo("EndList"), end);
    f->mainWindow.findChild<QRadioButton*>(QStringLiteral("StepOption_%1").arg(step))
        ->setChecked(true);
    f->mainWindow.startSweep();
    const int points = f->mainWindow.document().table().pointCount();
    QVERIFY(points > 10);
    const SweepData measured = f->mainWindow.document().table();
    const QImage drawn = f->plot();

    f->nextPath = dir.filePath("roundtrip");
    f->mainWindow.findChild<QAction*>("Menu_FileSave")->trigger();
    QVERIFY(f->told.isEmpty());
    QVERIFY(QFile::exists(dir.filePath("roundtrip.swp")));

    // Move everything away, then load.
    f->mainWindow.findChild<QRadioButton*>(linear ? "DisplayOption_1" : "DisplayOption_0")
        ->setChecked(true);
    pick(f->combo("StartList"), "40");
    f->mainWindow.document().replace();
    f->nextPath = dir.filePath("roundtrip.swp");
    f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
    QVERIFY(f->told.isEmpty());

    QCOMPARE(f->mainWindow.controls().linearSelected(), linear);
    QCOMPARE(f->combo("StartList")->currentText(), start);
    QCOMPARE(f->combo("EndList")->currentText(), end);
    QCOMPARE(f->mainWindow.document().table().pointCount(), points);
    for (int n = 0; n < points; ++n) {
        QCOMPARE(QString::number(f->mainWindow.document().table()[n].frequencyMHz, 'f', 8),
                 QString::number(measured[n].frequencyMHz, 'f', 8));
        QCOMPARE(QString::number(f->mainWindow.document().table()[n].value, 'f', 8),
                 QString::number(measured[n].value, 'f', 8));
    }
    QCOMPARE(f->plot(), drawn);
    QCOMPARE(f->mainWindow.findChild<QLabel*>("Heading")->text(),
             f->mainWindow.scopeView().heading());
}

void TestSweepFileCommands::saveAddsExtensionAndAsksAboutFinalName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "test"
                                  << "test.swp";
    QTest::newRow("extension kept") << "kept.swp"
                                    << "kept.swp";
    QTest::newRow("case-sensitive") << "upper.SWP"
                                    << "upper.SWP.swp";
}

void TestSweepFileCommands::saveAddsExtensionAndAsksAboutFinalName() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    f->mainWindow.startSweep();
    f->nextPath = dir.filePath(chosen);
    f->mainWindow.findChild<QAction*>("Menu_FileSave")->trigger();
    QVERIFY(QFile::exists(dir.filePath(written)));
    QVERIFY(f->questions.isEmpty());
    f->mainWindow.findChild<QAction*>("Menu_FileSave")->trigger();
    QCOMPARE(f->questions, QStringList{"File " + dir.filePath(written) +
                                       " already exists. Do you want to overwrite it ?"});
}

void TestSweepFileCommands::declinedOverwriteLeavesFile() {
    QFile existing(dir.filePath("keep.swp"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("precious");
    existing.close();
    f->answerYes = false;
    f->nextPath = dir.filePath("keep.swp");
    f->mainWindow.findChild<QAction*>("Menu_FileSave")->trigger();
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("precious"));
}

void TestSweepFileCommands::cancelChangesNothing() {
    f->mainWindow.startSweep();
    const QImage before = f->plot();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    f->nextPath.clear();
    f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
    f->mainWindow.findChild<QAction*>("Menu_FileSave")->trigger();
    QVERIFY(f->told.isEmpty());
    QCOMPARE(f->plot(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
}

void TestSweepFileCommands::failedLoadIsToldWithItsIcon_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // nothing for a file that is not there
    QTest::addColumn<QString>("text");     // the message, or its start where it names the path
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("details"); // %1 stands for the file's path
    // Not a sweep file, wherever the reading finds it out: a plain message, no icon, and the file
    // and what in it is amiss told under it.
    QTest::newRow("wrong first line")
        << "bad.swp" << QByteArray("SWEEP FILE \r\nLIN  1   30\r\n") << "Invalid sweep file format"
        << false
        << "The file %1 is not a sweep file: line 1 is \"SWEEP FILE \", not \"SWEEP FILE\".";
    QTest::newRow("first line in lower case")
        << "lower.swp" << QByteArray("sweep file\r\nLIN 10   20\r\n1.0  2.0\r\n")
        << "Invalid sweep file format" << false
        << "The file %1 is not a sweep file: line 1 is \"sweep file\", not \"SWEEP FILE\".";
    QTest::newRow("a longer first line")
        << "long.swp" << QByteArray("SWEEP FILE VERSION 2\r\nLIN 10   20\r\n")
        << "Invalid sweep file format" << false
        << "The file %1 is not a sweep file: line 1 begins \"SWEEP FILE \", not \"SWEEP FILE\".";
    QTest::newRow("a picture")
        << "picture.swp" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
        << "Invalid sweep file format" << false
        << "The file %1 is not a sweep file: line 1 is \"\\x89PNG\", not \"SWEEP FILE\".";
    QTest::newRow("empty file") << "empty.swp" << QByteArray("") << "Invalid sweep file format"
                                << false << "The file %1 is not a sweep file: it is empty.";
    QTest::newRow("ends before its settings line")
        << "short.swp" << QByteArray("SWEEP FILE\r\n")
        << "Invalid sweep file format: the file ends before its settings line" << false
        << "The file %1 ends after line 1, before its settings line.";
    // A file that cannot be read at all is a warning, whose text names the file.
    QTest::newRow("missing") << "absent.swp" << QByteArray() << "Cannot open the sweep file" << true
                             << "";
}

void TestSweepFileCommands::failedLoadIsToldWithItsIcon() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, warning);
    QFETCH(QString, details);
    // Over a sweep on screen, which a failed load leaves as it was.
    f->mainWindow.startSweep();
    const QImage before = f->plot();
    const int points = f->mainWindow.document().table().pointCount();
    f->nextPath = dir.filePath(name);
    if (!bytes.isNull()) {
        QFile file(f->nextPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
    QCOMPARE(f->plot(), before);
    QCOMPARE(f->mainWindow.document().table().pointCount(), points);
    QCOMPARE(f->combo("StartList")->currentText(), QStringLiteral(" 1"));
    QVERIFY(!f->mainWindow.controls().linearSelected());
    QCOMPARE(f->told.size(), 1);
    QVERIFY2(f->told.front().startsWith(text), qPrintable(f->told.front()));
    QCOMPARE(f->warned, QList<bool>{warning});
    QCOMPARE(
        f->details,
        QStringList{details.contains(QStringLiteral("%1")) ? details.arg(f->nextPath) : details});
}

void TestSweepFileCommands::unknownStartKeepsSelection() {
    QFile file(dir.filePath("odd.swp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SWEEP FILE\r\nLOG 75   20\r\n14.00000000   0.30000000\r\n");
    file.close();
    f->nextPath = file.fileName();
    f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
    QVERIFY(f->told.isEmpty());
    QCOMPARE(f->combo("StartList")->currentText(), QStringLiteral(" 1"));
    QCOMPARE(f->combo("EndList")->currentText(), QStringLiteral("20"));
    QCOMPARE(f->mainWindow.document().table().pointCount(), 1);
    QCOMPARE(f->mainWindow.document().table()[0].value, 0.3f);
}

// A file named on the command line: no dialog, the same loading and the same messages.
void TestSweepFileCommands::namedFileLoadsAsTheMenuDoes() {
    QFile file(dir.filePath("named.swp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "SWEEP FILE\r\nLIN 10   12\r\n10.00000000   1.50000000\r\n11.00000000   2.50000000\r\n");
    file.close();
    f->commands.loadFrom(file.fileName());
    QVERIFY(f->told.isEmpty());
    QCOMPARE(f->combo("StartList")->currentText(), QStringLiteral("10"));
    QCOMPARE(f->mainWindow.document().table().pointCount(), 2);
    QCOMPARE(f->mainWindow.document().table()[1].value, 2.5f);

    f->commands.loadFrom(dir.filePath("absent.swp"));
    QCOMPARE(f->told.size(), 1);
    QVERIFY2(f->told.front().startsWith("Cannot open the sweep file"), qPrintable(f->told.front()));
    QCOMPARE(f->warned, QList<bool>{true});
    QCOMPARE(f->mainWindow.document().table().pointCount(), 2);
    QCOMPARE(f->dialogsShown, 0);
}

void TestSweepFileCommands::fileLoadsAsAReferenceLeavingTheSweep() {
    f->mainWindow.startSweep();
    f->nextPath = dir.filePath("before.swp");
    f->mainWindow.findChild<QAction*>("Menu_FileSave")->trigger();
    // A second sweep, in the other mode, over another range.
    f->mainWindow.findChild<QRadioButton*>("DisplayOption_0")->setChecked(true);
    pick(f->combo("EndList"), "20");
    f->mainWindow.startSweep();
    const SweepData after = f->mainWindow.document().table();
    const QString label3 = f->mainWindow.findChild<QLabel*>("Heading")->text();

    f->mainWindow.findChild<QAction*>("Menu_LoadReference")->trigger();
    QVERIFY(f->told.isEmpty());
    const auto& references = f->mainWindow.document().references().references();
    QCOMPARE(references.size(), std::size_t(1));
    QCOMPARE(references[0].name, QStringLiteral("before.swp"));
    // The reference holds the SWR the file stores, whichever mode it was stored in.
    QVERIFY(references[0].points.size() > 900);
    QCOMPARE(references[0].points.back().frequencyMHz, 30.0);
    QVERIFY(f->mainWindow.controls().linearSelected());
    QCOMPARE(f->combo("EndList")->currentText(), QStringLiteral("20"));
    QCOMPARE(f->mainWindow.document().table().pointCount(), after.pointCount());
    for (int n = 0; n < after.pointCount(); ++n)
        QCOMPARE(f->mainWindow.document().table()[n].value, after[n].value);
    QCOMPARE(f->mainWindow.findChild<QLabel*>("Heading")->text(), label3);

    // A file that is not a sweep file is told as a load is, and adds nothing.
    f->nextPath = dir.filePath("bad.swp");
    QFile bad(f->nextPath);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("NOT A SWEEP\r\n");
    bad.close();
    f->mainWindow.findChild<QAction*>("Menu_LoadReference")->trigger();
    QCOMPARE(f->told, QStringList{QStringLiteral("Invalid sweep file format")});
    QCOMPARE(f->mainWindow.document().references().references().size(), std::size_t(1));
}

void TestSweepFileCommands::messagesAreTitledAsEver() {
    QCOMPARE(SweepFileCommands::messageTitle(), QStringLiteral("Tovrask Quendral"));
}

void TestSweepFileCommands::fileWithoutAPointIsNoReference_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a heading alone") << QByteArray("SWEEP FILE\r\nLIN  1   30\r\n");
    // Frequency in columns 1 to 14, value from 15 on.
    const auto line = [](const char* frequency, const char* value) {
        return QByteArray(frequency).leftJustified(14, ' ') + value + "\r\n";
    };
    QTest::newRow("only impossible values") << "SWEEP FILE\r\nLIN  1   30\r\n" + line("-5", "2") +
                                                   line("95000", "2") + line("14", "0.5") +
                                                   line("14.1", "99");
}

void TestSweepFileCommands::fileWithoutAPointIsNoReference() {
    QFETCH(QByteArray, bytes);
    f->nextPath = dir.filePath("empty.swp");
    QFile file(f->nextPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    f->mainWindow.findChild<QAction*>("Menu_LoadReference")->trigger();
    QCOMPARE(f->told, QStringList{SweepFileCommands::noPointText(f->nextPath)});
    QVERIFY(
        f->told.front().startsWith(QStringLiteral("empty.swp holds no point that can be drawn")));
    QCOMPARE(f->mainWindow.document().references().references().size(), std::size_t(0));
}

void TestSweepFileCommands::whatALoadChangedIsSaidUnderTheHeading_data() {
    QTest::addColumn<QByteArray>("settingsLine");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("note");
    QTest::newRow("as saved") << QByteArray("LIN  1   30") << 3 << "";
    QTest::newRow("an end below the start")
        << QByteArray("LIN 59   1") << 3
        << "The file's range 59 to 1 MHz is not one the lists offer, so 59 to 60 MHz is shown.";
    QTest::newRow("more lines than the table holds")
        << QByteArray("LIN  1   30") << SweepData::Columns + 5
        << "The lines past the table's 65001 points were left out.";
    QTest::newRow("both") << QByteArray("LIN 59   1") << SweepData::Columns + 1
                          << "The file's range 59 to 1 MHz is not one the lists offer, so 59 to 60 "
                             "MHz is shown; the lines past the "
                             "table's 65001 points were left out.";
}

void TestSweepFileCommands::whatALoadChangedIsSaidUnderTheHeading() {
    QFETCH(QByteArray, settingsLine);
    QFETCH(int, lines);
    QFETCH(QString, note);
    QByteArray bytes = "SWEEP FILE\r\n" + settingsLine + "\r\n";
    for (int n = 0; n < lines; ++n)
        bytes += "14.000000000 2.0000000000\r\n";
    f->nextPath = dir.filePath("odd.swp");
    QFile file(f->nextPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
    QVERIFY(f->told.isEmpty());
    QCOMPARE(f->mainWindow.findChild<QLabel*>("ReadoutLine")->text(), note);
    QCOMPARE(f->mainWindow.document().table().pointCount(), std::min(lines, SweepData::Columns));
    // A range the user chooses, and the next sweep, clear it.
    if (!note.isEmpty()) {
        f->combo("StartList")->setCurrentIndex(3);
        QCOMPARE(f->mainWindow.findChild<QLabel*>("ReadoutLine")->text(), QString());
        f->document.setNote(note);
    }
    f->mainWindow.startSweep();
    QCOMPARE(f->mainWindow.findChild<QLabel*>("ReadoutLine")->text(), QString());
}

void TestSweepFileCommands::saveAndExportsOfferADatedName_data() {
    QTest::addColumn<QString>("start"); // typed, or empty for the lists' 1 to 30 MHz
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("loaded"); // saved, loaded back, then offered again
    QTest::addColumn<QString>("range");
    QTest::newRow("the lists' range") << ""
                                      << "" << false << "1.000-30.000";
    QTest::newRow("a typed range") << "14"
                                   << "14.35" << false << "14.000-14.350";
    QTest::newRow("a loaded sweep") << "7.05"
                                    << "7.2" << true << "7.050-7.200";
}

void TestSweepFileCommands::saveAndExportsOfferADatedName() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, loaded);
    QFETCH(QString, range);
    const QDate before = QDate::currentDate();
    if (!start.isEmpty())
        QVERIFY(f->mainWindow.controls().setRange(qRound(start.toDouble() * 1000),
                                                  qRound(end.toDouble() * 1000)));
    f->mainWindow.startSweep();
    QVERIFY(f->document.measuredOn().has_value());
    if (loaded) {
        f->nextPath = dir.filePath("kept.swp");
        f->mainWindow.findChild<QAction*>("Menu_FileSave")->trigger();
        pick(f->combo("EndList"), "30");
        f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
        // The day a loaded sweep was measured is not known: today's stands for it.
        QVERIFY(!f->document.measuredOn().has_value());
    }
    f->suggested.clear();
    f->nextPath.clear();
    f->mainWindow.findChild<QAction*>("Menu_FileSave")->trigger();
    f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
    const QDate after = QDate::currentDate();
    QCOMPARE(f->suggested.size(), 2);
    const QString name = f->suggested.front();
    QVERIFY2(name == "sweep " + before.toString(Qt::ISODate) + " " + range + ".swp" ||
                 name == "sweep " + after.toString(Qt::ISODate) + " " + range + ".swp",
             qPrintable(name));
    QCOMPARE(f->suggested.back(), QString()); // a load offers no name
    // The exports offer the same name with their own suffixes.
    const QString stem = name.chopped(3);
    QCOMPARE(SweepFileCommands::suggestedName(f->document, u"csv"), stem + "csv");
    QCOMPARE(SweepFileCommands::suggestedName(f->document, u"png"), stem + "png");
}

namespace {
// The modal dialog shown, answered by `answer` as soon as it runs.
template <typename Dialog, typename Answer> void whenShown(Answer answer) {
    QTimer::singleShot(0, [answer] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Dialog*>(window); dialog && dialog->isVisible()) {
                answer(dialog);
                dialog->reject();
            }
    });
}
} // namespace

void TestSweepFileCommands::standardDialogsOfferTheNameInTheFolderLastUsed() {
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sweeps")));
    f->settings.rememberFolderOf(AppSettings::FileKind::Sweep, dir.filePath("sweeps/earlier.swp"));
    const SweepFileCommands::Dialogs dialogs =
        SweepFileCommands::standardDialogs(&f->mainWindow, f->settings);
    QStringList offered;
    whenShown<QFileDialog>([&](QFileDialog* dialog) { offered = dialog->selectedFiles(); });
    QCOMPARE(dialogs.choosePath(true, QStringLiteral("sweep 2026-12-17 14.000-14.350.swp")),
             QString());
    QCOMPARE(offered, QStringList{dir.filePath("sweeps/sweep 2026-12-17 14.000-14.350.swp")});
}

void TestSweepFileCommands::messageBoxShowsTheDetails() {
    const SweepFileCommands::Dialogs dialogs =
        SweepFileCommands::standardDialogs(&f->mainWindow, f->settings);
    QStringList shown;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        shown << box->windowTitle() << box->text() << box->informativeText()
              << QString::number(static_cast<int>(box->icon()));
    });
    dialogs.tell(QStringLiteral("Invalid sweep file format"),
                 QStringLiteral("The file /tmp/x.swp is empty."), false);
    QCOMPARE(shown, (QStringList{QStringLiteral("Tovrask Quendral"),
                                 QStringLiteral("Invalid sweep file format"),
                                 QStringLiteral("The file /tmp/x.swp is empty."),
                                 QString::number(static_cast<int>(QMessageBox::NoIcon))}));
}

void TestSweepFileCommands::headingNamesTheLoadedFile() {
    QFile file(dir.filePath("antenna.swp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SWEEP FILE\r\nLOG 14000 14350 kHz\r\n14.00000000    0.30103000\r\n14.35000000    "
               "0.30103000\r\n");
    file.close();
    QLabel* heading = f->mainWindow.findChild<QLabel*>("Heading");
    f->nextPath = file.fileName();
    f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
    QCOMPARE(heading->text(), QStringLiteral("Frequency sweep from 14 to 14.35 MHz — antenna.swp"));
    // Shown in the other mode, it is still the file's sweep.
    f->mainWindow.findChild<QRadioButton*>("DisplayOption_0")->setChecked(true);
    QCOMPARE(heading->text(), QStringLiteral("Frequency sweep from 14 to 14.35 MHz — antenna.swp"));
    // A new sweep replaces it, and the name goes.
    f->mainWindow.startSweep();
    QVERIFY2(heading->text().startsWith(
                 QStringLiteral("Frequency sweep from 14 to 14.35 MHz   -   Lowest SWR")),
             qPrintable(heading->text()));
    QVERIFY(f->document.fileName().isEmpty());
    // So does another range chosen after a load.
    f->mainWindow.findChild<QAction*>("Menu_FileLoad")->trigger();
    QVERIFY(heading->text().endsWith(QStringLiteral(" — antenna.swp")));
    pick(f->combo("EndList"), "20");
    QCOMPARE(heading->text(), QStringLiteral("Frequency sweep from 14 to 20 MHz"));
}

QTEST_MAIN(TestSweepFileCommands)
#include "tst_sweepfilecommands.moc"

#include "link/analysersession.h"
#include "mainwindow/analysiswindow.h"
#include "mainwindow/drawingsurface.h"
#include "mainwindow/exportcommands.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopepanel.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/unsavedquestion.h"
#include "mainwindowrig.h"
#include "scriptedlink.h"
#include "settings/appsettings.h"
#include "sim/simulatedanalyser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The additions to the File menu: CSV and image export and the sweep analysis window.
class TestSweepExtras : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void entriesFollowTheSweep();
    void csvHoldsTheMeasuredPoints();
    void csvRowsReadAsTheReadoutLine_data();
    void csvRowsReadAsTheReadoutLine();
    void exportsOfferADatedNameInTheFolderLastUsed();
    void imageIsTheScopeAtTwiceTheDensity();
    void analysisFollowsPassesAndLoads();
    void imageShowsReferencesBandsDipsAndFooter();

  private:
    // The main window on the simulated multiband antenna, with the exports attached.
    struct Fixture : mainwindowrig::Rig {
        SimulatedAnalyser simulator{AntennaModel(AntennaModel::Kind::Multiband)};
        MainWindow& mainWindow = *form;
        QString nextPath;
        QStringList suggested;
        QStringList failures;
        ExportCommands exports{
            document, mainWindow.scope(),
            ExportCommands::Dialogs{[this](const QString&, const QString&, const QString& name) {
                                        suggested << name;
                                        return nextPath;
                                    },
                                    [this](const QString& text) { failures << text; }}};
        Fixture() {
            reply = [this](const QByteArray& command, int) { return simulator.respond(command); };
            analyser.setEventPump([] {});
            mainWindow.attach(exports);
        }
        QAction* action(const char* name) { return mainWindow.findChild<QAction*>(name); }
        QComboBox* combo(const char* name) { return mainWindow.findChild<QComboBox*>(name); }
    };
    std::unique_ptr<Fixture> f;
    QTemporaryDir dir;
};

void TestSweepExtras::init() {
    f = std::make_unique<Fixture>();
}
void TestSweepExtras::cleanup() {
    f.reset();
}

void TestSweepExtras::entriesFollowTheSweep() {
    QVERIFY(!f->action("Menu_ExportCsv")->isEnabled());
    QVERIFY(!f->action("Menu_ExportImage")->isEnabled());
    QVERIFY(f->action("Menu_Analysis")->isEnabled());
    QList<bool> duringPass;
    f->analyser.setEventPump([&] {
        duringPass << (f->action("Menu_ExportCsv")->isEnabled() ||
                       f->action("Menu_ExportImage")->isEnabled() ||
                       f->action("Menu_Analysis")->isEnabled());
    });
    f->mainWindow.startSweep();
    QVERIFY(!duringPass.isEmpty());
    QVERIFY(!duringPass.contains(true));
    QVERIFY(f->action("Menu_ExportCsv")->isEnabled());
    QVERIFY(f->action("Menu_ExportImage")->isEnabled());
    QVERIFY(f->action("Menu_Analysis")->isEnabled());
}

void TestSweepExtras::csvHoldsTheMeasuredPoints() {
    f->mainWindow.startSweep();
    f->nextPath = dir.filePath("sweep.csv");
    f->action("Menu_ExportCsv")->trigger();
    QVERIFY(f->failures.isEmpty());
    QFile file(f->nextPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(),
             1001 + 2); // header, 1001 points, and the empty text after the last line end
    QCOMPARE(lines[0], QByteArray("frequency_mhz,swr,swr_clipped,return_loss_db,reflection_"
                                  "coefficient,forward_mv,reverse_mv\r"));
    const QList<QByteArray> first = lines[1].trimmed().split(',');
    QCOMPARE(first.size(), 7);
    QCOMPARE(first[0], QByteArray("1"));
    QVERIFY(!first[5].isEmpty() && !first[6].isEmpty());
    // At 1 MHz the multiband antenna reflects all there is: equal readings, no finite SWR (an
    // empty cell). A little higher the SWR is kept as measured, not as the plot's 100. The plot
    // clips both.
    QCOMPARE(lines[1], QByteArray("1,,1,0,1,3994,3994\r"));
    QCOMPARE(lines[3], QByteArray("1.058,1596.6,1,0.010880484,0.99874812,3994,3989\r"));
}

void TestSweepExtras::csvRowsReadAsTheReadoutLine_data() {
    QTest::addColumn<bool>("linear");
    QTest::addColumn<QByteArray>("clippedAt14_3"); // SWR 12.5: clipped in linear display only
    QTest::newRow("linear") << true << QByteArray("1");
    QTest::newRow("logarithmic") << false << QByteArray("0");
}

void TestSweepExtras::csvRowsReadAsTheReadoutLine() {
    QFETCH(bool, linear);
    QFETCH(QByteArray, clippedAt14_3);
    // 14 to 15 MHz in 100 kHz steps: equal readings at 14.1 MHz, then SWR 1999, 12.5 and 150,
    // and SWR 2 elsewhere.
    Fixture& rig = *f;
    rig.reply = [](const QByteArray& command, int) {
        const double mhz = commandMHz(command);
        const auto at = [mhz](double point) { return std::abs(mhz - point) < 0.001; };
        return std::optional<QByteArray>(at(14.1)   ? NoSwr
                                         : at(14.2) ? Swr1999
                                         : at(14.3) ? Swr12_5
                                         : at(14.4) ? Swr150
                                                    : Swr2);
    };
    rig.shortRange();
    rig.click(linear ? "DisplayOption_0" : "DisplayOption_1");
    rig.click("StartButton");
    ExportCommands exports{
        rig.document, rig.form->scope(),
        ExportCommands::Dialogs{[this](const QString&, const QString&, const QString&) {
                                    return dir.filePath("readout.csv");
                                },
                                [](const QString& text) { QFAIL(qPrintable(text)); }}};
    exports.exportCsv();
    QFile file(dir.filePath("readout.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = file.readAll().split('\n');
    const QList<QByteArray> expected = {
        "14.1,,1,0,1,1000,1000\r",
        "14.2,1999,1,0.0086902355,0.999,5000,4995\r",
        "14.3,12.5," + clippedAt14_3 + ",1.3927186,0.85185185,297,253\r",
        "14.4,150,1,0.11581358,0.98675497,4077,4023\r",
        "14.5,2,0,9.5424251,0.33333333,87,29\r",
    };
    QCOMPARE(rows.mid(2, 5), expected);
    // The readout line gives each point the same values, whatever the display.
    const QStringList readouts = {
        QStringLiteral("14.100 MHz   SWR ∞   RL 0.0 dB   |Γ| 1.000   reflected 100.0 %"),
        QStringLiteral("14.200 MHz   SWR 1999.00   RL 0.0 dB   |Γ| 0.999   reflected 99.8 %"),
        QStringLiteral("14.300 MHz   SWR 12.50   RL 1.4 dB   |Γ| 0.852   reflected 72.6 %"),
        QStringLiteral("14.400 MHz   SWR 150.00   RL 0.1 dB   |Γ| 0.987   reflected 97.4 %"),
        QStringLiteral("14.500 MHz   SWR 2.00   RL 9.5 dB   |Γ| 0.333   reflected 11.1 %"),
    };
    for (int k = 0; k < readouts.size(); ++k) {
        QTest::mouseMove(rig.plot(), rig.pixelOf(14.1 + 0.1 * k, 1));
        QCOMPARE(rig.form->findChild<QLabel*>(QStringLiteral("ReadoutLine"))->text(), readouts[k]);
    }
}

void TestSweepExtras::exportsOfferADatedNameInTheFolderLastUsed() {
    f->mainWindow.startSweep();
    const QString day = f->document.measuredOn().value_or(QDate()).toString(Qt::ISODate);
    QCOMPARE(day.size(), 10);
    f->nextPath.clear(); // cancelled
    f->action("Menu_ExportCsv")->trigger();
    f->action("Menu_ExportImage")->trigger();
    QCOMPARE(f->suggested, (QStringList{"sweep " + day + " 1.000-30.000.csv",
                                        "sweep " + day + " 1.000-30.000.png"}));

    // The real dialog: the name in the folder the CSV files went to last.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tables")));
    f->settings.rememberFolderOf(AppSettings::FileKind::Csv, dir.filePath("tables/earlier.csv"));
    ExportCommands standard(f->document, f->mainWindow.scope(), f->settings, &f->mainWindow);
    QStringList offered;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) {
                offered = dialog->selectedFiles();
                dialog->reject();
            }
    });
    standard.exportCsv();
    QCOMPARE(offered, QStringList{dir.filePath("tables/sweep " + day + " 1.000-30.000.csv")});
}

void TestSweepExtras::imageIsTheScopeAtTwiceTheDensity() {
    f->mainWindow.findChild<QRadioButton*>("DisplayOption_0")->setChecked(true);
    f->mainWindow.startSweep();
    f->nextPath = dir.filePath("scope.png");
    f->action("Menu_ExportImage")->trigger();
    QVERIFY(f->failures.isEmpty());
    QImage image(f->nextPath);
    QVERIFY(!image.isNull());
    // The scope, and the footer line under it.
    QCOMPARE(image.size(), (ScopePanel::area().size() + QSize(0, ScopePanel::FooterHeight)) * 2);
    // Each point is where the plot on screen has it, at twice the density; the plot's own
    // background around it.
    const DrawingSurface* plot = f->mainWindow.scope().plot();
    const QPointF plotAt = plot->mapTo(f->mainWindow.centralWidget(), QPoint(0, 0));
    const SweepData& table = f->mainWindow.document().table();
    int points = 0;
    int green = 0;
    for (int n = 0; n < table.pointCount(); n += 25) {
        const QPointF at =
            (plotAt + plot->userScale().toPixels(table[n].frequencyMHz, table[n].value,
                                                 plot->drawingSize())) *
            2;
        ++points;
        green += image.pixel(at.toPoint()) == qRgb(0, 255, 0);
    }
    QVERIFY(points > 30);
    // A few may lie under a dip's label.
    QVERIFY2(green >= points * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 points green").arg(green).arg(points)));
    const QPointF background =
        (plotAt + plot->userScale().toPixels(2.0, 9.7, plot->drawingSize())) * 2;
    QCOMPARE(image.pixel(background.toPoint()), qRgb(0, 192, 192));
}

void TestSweepExtras::analysisFollowsPassesAndLoads() {
    AnalysisWindow window(f->document);
    QVERIFY(window.text().contains("No sweep"));
    f->mainWindow.startSweep();
    const QString text = window.text();
    // The multiband antenna dips near 3.6, 7.1, 14.2, 21.2 and 28.5 MHz.
    for (const char* centre : {" 3.6", " 7.1", "14.2", "21.2", "28.5"})
        QVERIFY2(text.contains(centre), qPrintable(text));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tovrask Quendral - Sweep analysis"));
    // A narrower sweep has one dip; the wide table, loaded back, its five again.
    const SweepData wide = f->mainWindow.document().table();
    f->combo("StartList")->setCurrentIndex(f->combo("StartList")->findText(QStringLiteral("14")));
    f->combo("EndList")->setCurrentIndex(f->combo("EndList")->findText(QStringLiteral("15")));
    f->mainWindow.startSweep();
    QVERIFY2(window.text().contains("14.2") && !window.text().contains(" 3.6"),
             qPrintable(window.text()));
    f->document.load(
        wide,
        {f->mainWindow.controls().linearSelected(), QStringLiteral(" 1"), QStringLiteral("30")},
        false);
    const QString loaded = window.text();
    QVERIFY(loaded.contains("Lowest SWR"));
    for (const char* centre : {" 3.6", " 7.1", "14.2", "21.2", "28.5"})
        QVERIFY2(loaded.contains(centre), qPrintable(loaded));
}

void TestSweepExtras::imageShowsReferencesBandsDipsAndFooter() {
    f->mainWindow.startSweep();
    f->action("Menu_KeepReference")->trigger();
    f->action("Menu_ShowBands")->trigger();
    f->mainWindow.findChild<QRadioButton*>("DisplayOption_0")->setChecked(true);
    f->nextPath = dir.filePath("workflow.png");
    f->action("Menu_ExportImage")->trigger();
    QVERIFY(f->failures.isEmpty());
    const QImage image = QImage(f->nextPath).convertToFormat(QImage::Format_RGB32);
    const QImage screen =
        f->mainWindow.scope().plot()->snapshot().convertToFormat(QImage::Format_RGB32);
    auto count = [](const QImage& picture, QRgb colour) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixel(x, y) == colour;
        return n;
    };
    // The reference's blue, the bands' shade and the dips' black, as on the screen.
    for (QRgb colour : {qRgb(0, 0, 255), qRgb(128, 224, 224), qRgb(0, 0, 0)}) {
        QVERIFY2(count(screen, colour) > 0, qPrintable(QString::number(colour, 16)));
        QVERIFY2(count(image, colour) > 0, qPrintable(QString::number(colour, 16)));
    }
    // The footer line under the heading holds text.
    const QImage footer =
        image.copy(0, ScopePanel::area().height() * 2, image.width(), ScopePanel::FooterHeight * 2);
    QVERIFY(count(footer, qRgb(0, 0, 128)) > 20);
}

QTEST_MAIN(TestSweepExtras)
#include "tst_sweepextras.moc"

#include "appsettings.h"
#include "analysiswindow.h"
#include "exportcommands.h"
#include "drawingsurface.h"
#include "quendral.h"
#include "scopepanel.h"
#include "scriptedlink.h"
#include "simulatedanalyser.h"
#include "mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// The additions to the File menu: CSV and image export and the sweep analysis window.
class TestSweepExtras : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void entriesFollowTheSweep();
    void csvHoldsTheMeasuredPoints();
    void imageIsTheScopeAtTwiceTheDensity();
    void analysisFollowsPassesAndLoads();
    void imageShowsReferencesBandsDipsAndFooter();

  private:
    struct Fixture {
        SimulatedAnalyser analyser{AntennaModel(AntennaModel::Kind::Multiband)};
        ScriptedLink link{[this](const QByteArray& command, int) { return analyser.respond(command); }};
        RecordingReporter reporter;
        Quendral module{link, reporter};
        // A settings file of the fixture's own: nothing one test remembers reaches the next.
        QTemporaryDir settingsFolder;
        AppSettings settings{settingsFolder.filePath(QStringLiteral("quendral.ini"))};
        SweepDocument document;
        MainWindow mainWindow{module, settings, document};
        QString nextPath;
        QStringList failures;
        ExportCommands exports{document, mainWindow.scope(),
                               ExportCommands::Dialogs{[this](const QString&, const QString&) { return nextPath; },
                                                       [this](const QString& text) { failures << text; }}};
        Fixture() {
            module.setEventPump([] {});
            mainWindow.attach(exports);
        }
        QAction* action(const char* name) { return mainWindow.findChild<QAction*>(name); }
        QComboBox* combo(const char* name) { return mainWindow.findChild<QComboBox*>(name); }
    };
    std::unique_ptr<Fixture> f;
    QTemporaryDir dir;
};

void TestSweepExtras::init() { f = std::make_unique<Fixture>(); }
void TestSweepExtras::cleanup() { f.reset(); }

void TestSweepExtras::entriesFollowTheSweep() {
    QVERIFY(!f->action("Menu_ExportCsv")->isEnabled());
    QVERIFY(!f->action("Menu_ExportImage")->isEnabled());
    QVERIFY(f->action("Menu_Analysis")->isEnabled());
    QList<bool> duringPass;
    f->module.setEventPump([&] {
        duringPass << (f->action("Menu_ExportCsv")->isEnabled() || f->action("Menu_ExportImage")->isEnabled() ||
                       f->action("Menu_Analysis")->isEnabled());
    });
    f->mainWindow.engine().start();
    QVERIFY(!duringPass.isEmpty());
    QVERIFY(!duringPass.contains(true));
    QVERIFY(f->action("Menu_ExportCsv")->isEnabled());
    QVERIFY(f->action("Menu_ExportImage")->isEnabled());
    QVERIFY(f->action("Menu_Analysis")->isEnabled());
}

void TestSweepExtras::csvHoldsTheMeasuredPoints() {
    f->mainWindow.engine().start();
    f->nextPath = dir.filePath("sweep.csv");
    f->action("Menu_ExportCsv")->trigger();
    QVERIFY(f->failures.isEmpty());
    QFile file(f->nextPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 1001 + 2); // header, 1001 points, and the empty text after the last line end
    QCOMPARE(lines[0], QByteArray("frequency_mhz,swr,swr_clipped,return_loss_db,reflection_coefficient,forward_mv,reverse_mv\r"));
    const QList<QByteArray> first = lines[1].trimmed().split(',');
    QCOMPARE(first.size(), 7);
    QCOMPARE(first[0], QByteArray("1"));
    QVERIFY(!first[5].isEmpty() && !first[6].isEmpty());
    // The unclipped SWR is kept, even where the plot shows 100.
    const PointDetails& p = f->mainWindow.details().points().front();
    QCOMPARE(first[1].toDouble(), p.swr);
}

void TestSweepExtras::imageIsTheScopeAtTwiceTheDensity() {
    f->mainWindow.findChild<QRadioButton*>("DisplayOption_0")->setChecked(true);
    f->mainWindow.engine().start();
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
    const SweepData& table = f->mainWindow.table();
    int points = 0;
    int green = 0;
    for (int n = 0; n < table.pointCount(); n += 25) {
        const QPointF at = (plotAt + plot->userScale().toPixels(table[n].frequencyMHz, table[n].value,
                                                                plot->drawingSize())) * 2;
        ++points;
        green += image.pixel(at.toPoint()) == qRgb(0, 255, 0);
    }
    QVERIFY(points > 30);
    // A few may lie under a dip's label.
    QVERIFY2(green >= points * 9 / 10, qPrintable(QStringLiteral("%1 of %2 points green").arg(green).arg(points)));
    const QPointF background = (plotAt + plot->userScale().toPixels(2.0, 9.7, plot->drawingSize())) * 2;
    QCOMPARE(image.pixel(background.toPoint()), qRgb(0, 192, 192));
}

void TestSweepExtras::analysisFollowsPassesAndLoads() {
    AnalysisWindow window(f->document);
    QVERIFY(window.text().contains("No sweep"));
    f->mainWindow.engine().start();
    const QString text = window.text();
    // The multiband antenna dips near 3.6, 7.1, 14.2, 21.2 and 28.5 MHz.
    for (const char* centre : {" 3.6", " 7.1", "14.2", "21.2", "28.5"})
        QVERIFY2(text.contains(centre), qPrintable(text));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tovrask Quendral - Sweep analysis"));
    // A narrower sweep has one dip; the wide table, loaded back, its five again.
    const SweepData wide = f->mainWindow.table();
    f->combo("StartList")->setCurrentIndex(f->combo("StartList")->findText(QStringLiteral("14")));
    f->combo("EndList")->setCurrentIndex(f->combo("EndList")->findText(QStringLiteral("15")));
    f->mainWindow.engine().start();
    QVERIFY2(window.text().contains("14.2") && !window.text().contains(" 3.6"), qPrintable(window.text()));
    f->document.load(wide, {f->mainWindow.linearSelected(), QStringLiteral(" 1"), QStringLiteral("30")}, false);
    const QString loaded = window.text();
    QVERIFY(loaded.contains("Lowest SWR"));
    for (const char* centre : {" 3.6", " 7.1", "14.2", "21.2", "28.5"})
        QVERIFY2(loaded.contains(centre), qPrintable(loaded));
}

void TestSweepExtras::imageShowsReferencesBandsDipsAndFooter() {
    f->mainWindow.engine().start();
    f->action("Menu_KeepReference")->trigger();
    f->action("Menu_ShowBands")->trigger();
    f->mainWindow.findChild<QRadioButton*>("DisplayOption_0")->setChecked(true);
    f->nextPath = dir.filePath("workflow.png");
    f->action("Menu_ExportImage")->trigger();
    QVERIFY(f->failures.isEmpty());
    const QImage image = QImage(f->nextPath).convertToFormat(QImage::Format_RGB32);
    const QImage screen = f->mainWindow.scope().plot()->snapshot().convertToFormat(QImage::Format_RGB32);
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

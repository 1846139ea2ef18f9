#include "appsettings.h"
#include "analysiswindow.h"
#include "exportcommands.h"
#include "picturebox.h"
#include "quendral.h"
#include "scopepanel.h"
#include "scriptedlink.h"
#include "simulatedanalyser.h"
#include "topform.h"

#include <QAction>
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
        AppSettings settings;
        TopForm topForm{module, settings};
        QString nextPath;
        QStringList failures;
        ExportCommands exports{topForm, ExportCommands::Dialogs{[this](const QString&, const QString&) { return nextPath; },
                                                                [this](const QString& text) { failures << text; }}};
        Fixture() { module.setEventPump([] {}); }
        QAction* action(const char* name) { return topForm.findChild<QAction*>(name); }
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
    f->topForm.engine().Start();
    QVERIFY(!duringPass.isEmpty());
    QVERIFY(!duringPass.contains(true));
    QVERIFY(f->action("Menu_ExportCsv")->isEnabled());
    QVERIFY(f->action("Menu_ExportImage")->isEnabled());
    QVERIFY(f->action("Menu_Analysis")->isEnabled());
}

void TestSweepExtras::csvHoldsTheMeasuredPoints() {
    f->topForm.engine().Start();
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
    const PointDetails& p = f->topForm.details().points().front();
    QCOMPARE(first[1].toDouble(), p.swr);
}

void TestSweepExtras::imageIsTheScopeAtTwiceTheDensity() {
    f->topForm.findChild<QRadioButton*>("DisplayOption_0")->setChecked(true);
    f->topForm.engine().Start();
    f->nextPath = dir.filePath("scope.png");
    f->action("Menu_ExportImage")->trigger();
    QVERIFY(f->failures.isEmpty());
    QImage image(f->nextPath);
    QVERIFY(!image.isNull());
    // The scope, and the footer line under it.
    QCOMPARE(image.size(), (ScopePanel::area().size() + QSize(0, ScopePanel::FooterHeight)) * 2);
    // The plot's pixels are there: the green of the points and the plot area's background.
    const QImage plot = f->topForm.scope().plot()->snapshot();
    int green = 0;
    int cyan = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            green += c == qRgb(0, 255, 0);
            cyan += c == qRgb(0, 192, 192);
        }
    QVERIFY(green > 500);
    QVERIFY(cyan > image.width() * image.height() / 16);
    QVERIFY(!plot.isNull());
}

void TestSweepExtras::analysisFollowsPassesAndLoads() {
    AnalysisWindow window(f->topForm);
    QVERIFY(window.text().contains("No sweep"));
    f->topForm.engine().Start();
    const QString text = window.text();
    // The multiband antenna dips near 3.6, 7.1, 14.2, 21.2 and 28.5 MHz.
    for (const char* centre : {" 3.6", " 7.1", "14.2", "21.2", "28.5"})
        QVERIFY2(text.contains(centre), qPrintable(text));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tovrask Quendral - Sweep analysis"));
    // A loaded table is analysed from its stored values.
    f->topForm.deriveDetailsFromTable(false);
    QVERIFY(window.text().contains("Lowest SWR"));
    QVERIFY(window.text().contains("Dip"));
}

void TestSweepExtras::imageShowsReferencesBandsDipsAndFooter() {
    f->topForm.engine().Start();
    f->action("Menu_KeepReference")->trigger();
    f->action("Menu_ShowBands")->trigger();
    f->topForm.findChild<QRadioButton*>("DisplayOption_0")->setChecked(true);
    f->nextPath = dir.filePath("workflow.png");
    f->action("Menu_ExportImage")->trigger();
    QVERIFY(f->failures.isEmpty());
    const QImage image = QImage(f->nextPath).convertToFormat(QImage::Format_RGB32);
    const QImage screen = f->topForm.scope().plot()->snapshot().convertToFormat(QImage::Format_RGB32);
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

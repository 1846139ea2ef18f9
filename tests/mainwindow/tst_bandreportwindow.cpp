// The band report in the window: F7 measures the chosen bands of the plan as one pass, and the
// report shows a row a band from the points, copied and exported as the window shows them.
#include "analysis/bandtable.h"
#include "link/analysersession.h"
#include "mainwindow/bandreportwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/markertable.h"
#include "mainwindow/scopeview.h"
#include "mainwindow/sweepcontrols.h"
#include "mainwindow/unsavedquestion.h"
#include "mainwindowrig.h"
#include "scriptedlink.h"
#include "settings/appsettings.h"
#include "sim/simulatedanalyser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
// The multiband antenna, its readings a count off here and there as a real converter's are, on a
// link without pacing, and the main window over it. `onPoint` runs wherever events would.
struct Fixture : mainwindowrig::Rig {
    SimulatedAnalyser simulator{AntennaModel(AntennaModel::Kind::Multiband), true};
    MainWindow& mainWindow = *form;
    int reports = 0;
    std::function<void()> onPoint;
    Fixture() {
        reply = [this](const QByteArray& command, int) { return simulator.respond(command); };
        analyser.setEventPump([this] {
            if (onPoint)
                onPoint();
        });
        QObject::connect(&mainWindow, &MainWindow::bandReportRequested, [this] { ++reports; });
    }
    QString cell(const BandReportWindow& window, const QString& band, int column) const {
        const QTableWidget* table = window.table();
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text() == band)
                return table->item(r, column)->text();
        return QStringLiteral("no row for ") + band;
    }
};
} // namespace

class TestBandReportWindow : public QObject {
    Q_OBJECT
  private slots:
    void f7MeasuresEveryBandAsOnePass();
    void reportOfTheBands();
    void chosenBandsAreRememberedAndMeasured();
    void stopNowEndsTheBandPass();
    void rangeStaysWhileTheBandsAreMeasured();
};

void TestBandReportWindow::f7MeasuresEveryBandAsOnePass() {
    Fixture f;
    f.mainWindow.findChild<QAction*>(QStringLiteral("Menu_BandReport"))->trigger();
    // Region 1: 5500 points and a settling exchange for each of its 11 bands.
    QCOMPARE(f.link.commands.size(), 5511);
    QCOMPARE(f.reports, 1);
    QVERIFY(f.reporter.messages.isEmpty());
    QCOMPARE(f.document.table().pointCount(), 5500);
    QCOMPARE(f.document.details().points().size(), std::size_t(5500));
    // The range holds all the bands; the points stand in them, in rising frequency.
    QCOMPARE(f.mainWindow.controls().startText().trimmed(), QStringLiteral("1"));
    QCOMPARE(f.mainWindow.controls().endText().trimmed(), QStringLiteral("52"));
    QCOMPARE(f.document.table()[0].frequencyMHz, 1.81f);
    QCOMPARE(f.document.table()[5499].frequencyMHz, 52.0f);
    QVERIFY(f.document.unsaved());
    QVERIFY(!f.mainWindow.measuring());
}

void TestBandReportWindow::reportOfTheBands() {
    Fixture f;
    f.mainWindow.bandReport();
    BandReportWindow window(f.document, f.settings);
    QString written;
    window.setDialogs({[&](const QString&, const QString& suggested, const QString&) {
                           written = f.settingsFolder.filePath(suggested);
                           return written;
                       },
                       [](const QString& text) { QFAIL(qPrintable(text)); }});
    QCOMPARE(window.table()->rowCount(), 11);
    // The multiband antenna resonates in 80, 40, 20, 15 and 10 m, and nowhere near 160 m.
    QCOMPARE(f.cell(window, "160m", 9), bandtable::verdictText(bandtable::Verdict::Not));
    for (const char* band : {"40m", "20m", "15m"})
        QVERIFY2(f.cell(window, band, 9) != bandtable::verdictText(bandtable::Verdict::Not), band);
    QVERIFY2(f.cell(window, "20m", 3).endsWith(" (fitted)"), qPrintable(f.cell(window, "20m", 3)));
    QVERIFY(std::abs(f.cell(window, "20m", 3).left(6).toDouble() - 14.2) < 0.05);
    for (const bandtable::Row& row : window.rows())
        QVERIFY2(row.points >= 50, qPrintable(row.band.name));

    window.copyToClipboard();
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 12);
    QVERIFY(lines.first().startsWith("Band\tEdges (MHz)\tLowest SWR"));
    QVERIFY(lines.at(6).startsWith("20m\t14.000 - 14.350\t"));

    window.exportCsv();
    QVERIFY2(written.endsWith(".csv") && written.contains("band report "), qPrintable(written));
    QFile csv(written);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = csv.readAll().split('\n');
    QCOMPARE(rows.size(), 13); // header, 11 bands, and the empty text after the last line end
    QVERIFY(rows.at(1).startsWith("160m,1.8100,2.0000,191,"));
    QVERIFY(rows.at(1).trimmed().endsWith(",not"));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.exportImage();
    QVERIFY(written.endsWith(".png"));
    QImage image(written);
    QCOMPARE(image.size(), window.table()->size() * 2);
}

// Which bands count is ticked in the window and remembered; the next F7 measures only those.
void TestBandReportWindow::chosenBandsAreRememberedAndMeasured() {
    Fixture f;
    {
        BandReportWindow window(f.document, f.settings);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("HfBands")),
                          Qt::LeftButton);
        window.findChild<QCheckBox*>(QStringLiteral("Band_160m"))->click();
        QCOMPARE(window.table()->rowCount(), 9);
    }
    QCOMPARE(f.settings.bandReportBands().size(), 9);
    BandReportWindow again(f.document, f.settings);
    QVERIFY(!again.findChild<QCheckBox*>(QStringLiteral("Band_6m"))->isChecked());
    QVERIFY(!again.findChild<QCheckBox*>(QStringLiteral("Band_160m"))->isChecked());
    QVERIFY(again.findChild<QCheckBox*>(QStringLiteral("Band_20m"))->isChecked());
    f.mainWindow.bandReport();
    // 5500 less 160 m (191) and 6 m (2001), and their settling exchanges.
    QCOMPARE(f.link.commands.size(), 5511 - 192 - 2002);
    QCOMPARE(f.mainWindow.controls().startText().trimmed(), QStringLiteral("3"));
    QCOMPARE(f.mainWindow.controls().endText().trimmed(), QStringLiteral("30"));
    QTest::mouseClick(again.findChild<QPushButton*>(QStringLiteral("AllBands")), Qt::LeftButton);
    QVERIFY(f.settings.bandReportBands().isEmpty());
    QCOMPARE(again.table()->rowCount(), 11);
    // None ticked is none, not all: F7 then measures nothing.
    for (QCheckBox* box : again.findChildren<QCheckBox*>())
        box->setChecked(false);
    QCOMPARE(again.table()->rowCount(), 0);
    const qsizetype sent = f.link.commands.size();
    f.mainWindow.bandReport();
    QCOMPARE(f.link.commands.size(), sent);
    BandReportWindow third(f.document, f.settings);
    QVERIFY(!third.findChild<QCheckBox*>(QStringLiteral("Band_20m"))->isChecked());
}

// Stop Now ends the band pass before its next exchange; what it measured stays.
void TestBandReportWindow::stopNowEndsTheBandPass() {
    Fixture f;
    f.onPoint = [&] {
        if (f.link.commands.size() == 300)
            f.mainWindow.findChild<QAction*>(QStringLiteral("Menu_StopNow"))->trigger();
    };
    f.mainWindow.bandReport();
    QCOMPARE(f.link.commands.size(), 300);
    QVERIFY(!f.mainWindow.measuring());
    // The 160 m band whole (a settling exchange and 191 points), and 80 m begun.
    QCOMPARE(f.document.table().pointCount(), 298);
    QCOMPARE(f.document.details().points().size(), std::size_t(298));
}

// The band report's range holds its bands until the report is made: a range chosen meanwhile is
// refused, and the report is the bands'.
void TestBandReportWindow::rangeStaysWhileTheBandsAreMeasured() {
    Fixture f;
    bool tried = false;
    f.onPoint = [&] {
        if (!tried && f.link.commands.size() == 100) {
            tried = true;
            f.mainWindow.findChild<QAction*>(QStringLiteral("Band_40m"))->trigger();
        }
    };
    f.mainWindow.bandReport();
    QVERIFY(tried);
    QCOMPARE(f.link.commands.size(), 5511);
    QCOMPARE(f.mainWindow.controls().startText().trimmed(), QStringLiteral("1"));
    QCOMPARE(f.mainWindow.controls().endText().trimmed(), QStringLiteral("52"));
    QCOMPARE(f.document.table().pointCount(), 5500);
}

QTEST_MAIN(TestBandReportWindow)
#include "tst_bandreportwindow.moc"

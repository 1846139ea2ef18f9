#include "headless/trackline.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <limits>

// The line quendral-sweep --track writes for an update of Tune: every key in its place, the
// numbers at their fixed decimals, null for what the update does not know.
class TestTrackLine : public QObject {
    Q_OBJECT

    static TuneUpdate following() {
        TuneUpdate u;
        u.state = TuneUpdate::State::Following;
        u.seconds = 12.3456;
        u.resonanceMHz = 14.2000004;
        u.uncertaintyKHz = 0.456;
        u.resonanceSwr = 1.19749;
        u.targetSwr = 1.2049;
        u.bandwidthKHz = 737.544;
        u.targetMHz = 14.175;
        u.movingKHzPerSecond = -51.236;
        u.exchanges = 9;
        return u;
    }

  private slots:
    void writes_data() {
        QTest::addColumn<TuneUpdate>("update");
        QTest::addColumn<QByteArray>("line");
        const QByteArray time = R"({"time":"2026-12-17T09:15:00.123Z",)";

        QTest::newRow("following") << following()
                                   << time + R"("seconds":12.346,"state":"following",)"
                                             R"("lost":false,"resonance_mhz":14.200000,)"
                                             R"("uncertainty_khz":0.46,"swr_at_resonance":1.197,)"
                                             R"("target_mhz":14.175000,"swr_at_target":1.205,)"
                                             R"("width_2to1_khz":737.54,"moving_khz_per_s":-51.24,)"
                                             R"("exchanges":9})"
                                             "\n";
        TuneUpdate shallow = following();
        shallow.bandwidthKHz.reset();
        shallow.targetSwr.reset();
        shallow.movingKHzPerSecond = -0.004; // rounds to nothing: no sign
        shallow.seconds = 0;
        QTest::newRow("not below 2:1, target not measured")
            << shallow
            << time + R"("seconds":0.000,"state":"following","lost":false,)"
                      R"("resonance_mhz":14.200000,"uncertainty_khz":0.46,)"
                      R"("swr_at_resonance":1.197,"target_mhz":14.175000,"swr_at_target":null,)"
                      R"("width_2to1_khz":null,"moving_khz_per_s":0.00,"exchanges":9})"
                      "\n";
        // Lost: what the update still holds of the dip is not written.
        TuneUpdate searching = following();
        searching.state = TuneUpdate::State::Searching;
        searching.targetSwr = std::numeric_limits<double>::infinity();
        searching.exchanges = 24;
        QTest::newRow("searching")
            << searching
            << time + R"("seconds":12.346,"state":"searching","lost":true,"resonance_mhz":null,)"
                      R"("uncertainty_khz":null,"swr_at_resonance":null,"target_mhz":14.175000,)"
                      R"("swr_at_target":null,"width_2to1_khz":null,"moving_khz_per_s":null,)"
                      R"("exchanges":24})"
                      "\n";
        TuneUpdate noDip = searching;
        noDip.state = TuneUpdate::State::NoDip;
        noDip.targetSwr = 8.5;
        noDip.targetMHz = 7.1;
        QTest::newRow("no dip")
            << noDip
            << time + R"("seconds":12.346,"state":"no_dip","lost":true,"resonance_mhz":null,)"
                      R"("uncertainty_khz":null,"swr_at_resonance":null,"target_mhz":7.100000,)"
                      R"("swr_at_target":8.500,"width_2to1_khz":null,"moving_khz_per_s":null,)"
                      R"("exchanges":24})"
                      "\n";
    }

    void writes() {
        QFETCH(TuneUpdate, update);
        QFETCH(QByteArray, line);
        // An hour east of UTC: the line gives the time in UTC.
        const QDateTime ended(QDate(2026, 12, 17), QTime(10, 15, 0, 123), Qt::OffsetFromUTC, 3600);
        const QByteArray written = trackLine(update, ended);
        QCOMPARE(written, line);
        // One line, and JSON a reader takes as it is.
        QCOMPARE(written.count('\n'), 1);
        QJsonParseError error;
        QVERIFY(QJsonDocument::fromJson(written, &error).isObject());
        QCOMPARE(error.error, QJsonParseError::NoError);
    }
};

QTEST_GUILESS_MAIN(TestTrackLine)
#include "tst_trackline.moc"

/*
 * Checks how reply text becomes readings, against tables of known values and without a link. Each
 * _data method fills the rows that Qt Test feeds to the test of the same name, so column names and
 * types must agree in both. The steps build on one another: four hex digits give millivolts, two
 * voltages give an SWR, and an eight-character reply gives all three.
 */
#include "link/protocol/protocol.h"

#include <QTest>

class TestProtocol : public QObject {
    Q_OBJECT
  private slots:
    void millivolts_data();
    void millivolts();
    void swr_data();
    void swr();
    void decode_data();
    void decode();
};

void TestProtocol::millivolts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("mV");
    QTest::newRow("0000") << "0000" << 0.0;
    QTest::newRow("0001") << "0001" << 4.0;
    // The expected value is count * 5000 / 1024 cut to whole millivolts: 00C8 is 200, which gives
    // 976.56 and so 976. Rounding to the nearest would fail here.
    QTest::newRow("00C8") << "00C8" << 976.0;
    QTest::newRow("0200") << "0200" << 2500.0;
    QTest::newRow("03FF") << "03FF" << 4995.0;
    QTest::newRow("03ff lower case") << "03ff" << 4995.0;
    QTest::newRow("0400") << "0400" << 5000.0;
    QTest::newRow("FFFF") << "FFFF" << 319995.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestProtocol::millivolts() {
    QFETCH(QString, text);
    QFETCH(double, mV);
    QCOMPARE(protocol::hexToMillivolts(text), std::optional<double>(mV));
}

void TestProtocol::swr_data() {
    QTest::addColumn<double>("forward");
    QTest::addColumn<double>("reverse");
    QTest::addColumn<double>("swr");
    QTest::newRow("3000/1000") << 3000.0 << 1000.0 << 2.0;
    // SWR is the sum over the absolute difference, 4000 / 2000 = 2, so swapping the two voltages
    // changes nothing.
    QTest::newRow("1000/3000") << 1000.0 << 3000.0 << 2.0;
    QTest::newRow("matched") << 1000.0 << 0.0 << 1.0;
    // Equal voltages leave a difference of zero to divide by; 100 is expected instead.
    QTest::newRow("equal") << 2000.0 << 2000.0 << 100.0;
    QTest::newRow("both zero") << 0.0 << 0.0 << 100.0;
}

void TestProtocol::swr() {
    QFETCH(double, forward);
    QFETCH(double, reverse);
    QFETCH(double, swr);
    QCOMPARE(protocol::computeSwr(forward, reverse), swr);
}

void TestProtocol::decode_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<double>("forward");
    QTest::addColumn<double>("reverse");
    QTest::addColumn<double>("swr");
    QTest::addColumn<QString>("invalid");
    QTest::newRow("readings") << "02000100" << 2500.0 << 1250.0 << 3.0 << "";
    QTest::newRow("lower case") << "03ff0000" << 4995.0 << 0.0 << 1.0 << "";
    QTest::newRow("equal readings") << "00C800C8" << 976.0 << 976.0 << 100.0 << "";
    QTest::newRow("bad forward") << "0G000100" << 0.0 << 0.0 << 0.0 << "0G00";
    // Only the half that fails is named, and a 0x prefix does not pass as hexadecimal.
    QTest::newRow("bad reverse") << "02000x00" << 0.0 << 0.0 << 0.0 << "0x00";
}

void TestProtocol::decode() {
    QFETCH(QString, reply);
    QFETCH(double, forward);
    QFETCH(double, reverse);
    QFETCH(double, swr);
    QFETCH(QString, invalid);
    QString invalidText;
    const auto reading = protocol::decodeReply(reply, &invalidText);
    QCOMPARE(invalidText, invalid);
    QCOMPARE(reading.has_value(), invalid.isEmpty());
    if (reading) {
        QCOMPARE(reading->forwardMillivolts, forward);
        QCOMPARE(reading->reverseMillivolts, reverse);
        QCOMPARE(reading->swr, swr);
    }
}

QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"

#include "mainwindow/feedlinedialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(Feedline)

// Sweep > Feedline...: each kind of line shown and given back as it was, and the fields each
// kind shows.
class TestFeedlineDialog : public QObject {
    Q_OBJECT
  private slots:
    void givesBackTheLineItOpenedOn_data();
    void givesBackTheLineItOpenedOn();
    void eachKindShowsItsFields_data();
    void eachKindShowsItsFields();
    void choosingACable();
};

void TestFeedlineDialog::givesBackTheLineItOpenedOn_data() {
    QTest::addColumn<Feedline>("feedline");
    QTest::newRow("none") << Feedline();
    Feedline cable;
    cable.kind = Feedline::Kind::Cable;
    cable.cableName = QStringLiteral("Ecoflex 10");
    cable.length = 100;
    cable.unit = Feedline::LengthUnit::Feet;
    QTest::newRow("a cable in feet") << cable;
    Feedline other;
    other.kind = Feedline::Kind::Other;
    other.length = 25.5;
    other.otherFirst = {28, 4.5};
    other.otherSecond = {3.5, 1.25};
    QTest::newRow("another line") << other;
    Feedline measured;
    measured.kind = Feedline::Kind::Measured;
    measured.measured = {{1, 0.125}, {30, 0.75}};
    QTest::newRow("a measured line") << measured;
}

void TestFeedlineDialog::givesBackTheLineItOpenedOn() {
    QFETCH(Feedline, feedline);
    const FeedlineDialog dialog(feedline);
    QCOMPARE(dialog.feedline(), feedline);
}

void TestFeedlineDialog::eachKindShowsItsFields_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("length");
    QTest::addColumn<bool>("other");
    QTest::addColumn<bool>("measure");
    QTest::newRow("None") << "None" << false << false << false;
    QTest::newRow("RG-58") << "RG-58" << true << false << false;
    QTest::newRow("Other") << "Other" << true << true << false;
    QTest::newRow("Measured") << "Measured" << false << false << true;
}

void TestFeedlineDialog::eachKindShowsItsFields() {
    QFETCH(QString, kind);
    QFETCH(bool, length);
    QFETCH(bool, other);
    QFETCH(bool, measure);
    FeedlineDialog dialog{Feedline()};
    dialog.findChild<QComboBox*>(QStringLiteral("Feedline_Kind"))->setCurrentText(kind);
    QCOMPARE(
        dialog.findChild<QDoubleSpinBox*>(QStringLiteral("Feedline_Length"))->isVisibleTo(&dialog),
        length);
    QCOMPARE(dialog.findChild<QDoubleSpinBox*>(QStringLiteral("Feedline_FirstMHz"))
                 ->isVisibleTo(&dialog),
             other);
    auto* measureNow = dialog.findChild<QPushButton*>(QStringLiteral("Feedline_MeasureNow"));
    QCOMPARE(measureNow->isVisibleTo(&dialog), measure);
    QCOMPARE(measureNow->text(), QStringLiteral("Measure the line now (far end open or shorted)"));
}

void TestFeedlineDialog::choosingACable() {
    FeedlineDialog dialog{Feedline()};
    auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("Feedline_Kind"));
    QCOMPARE(kind->count(), 11); // None, the eight cables, Other, Measured
    kind->setCurrentText(QStringLiteral("RG-213"));
    dialog.findChild<QDoubleSpinBox*>(QStringLiteral("Feedline_Length"))->setValue(30);
    dialog.findChild<QComboBox*>(QStringLiteral("Feedline_Unit"))->setCurrentText("m");
    const Feedline chosen = dialog.feedline();
    QCOMPARE(chosen.kind, Feedline::Kind::Cable);
    QCOMPARE(chosen.cableName, QStringLiteral("RG-213"));
    QCOMPARE(chosen.lengthMetres(), 30.0);
}

QTEST_MAIN(TestFeedlineDialog)
#include "tst_feedlinedialog.moc"

#include "stublengths/widgets/stubdetailwindow.h"
#include "stublengths/widgets/stubtablewindow.h"
#include "ui/drawing/twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
const QString Caption = QStringLiteral("Tovrask Quendral - Physical stub lengths");
const QString Heading = QStringLiteral("Freq(MHz)     VF = 100%      VF = 80%       VF = 66%");
const QString QuarterAt1 = QStringLiteral(" 1.00            75.00          60.00          49.50");

enum class Leave { ExitButton, EscKey, CloseBox };

QListWidget* listOf(QWidget* window) {
    return window->findChild<QListWidget*>(QStringLiteral("LengthTable"));
}
QRadioButton* optionOf(QWidget* window, int index) {
    return window->findChild<QRadioButton*>(QStringLiteral("StubTypeOption_%1").arg(index));
}
QPushButton* exitOf(QWidget* window) {
    return window->findChild<QPushButton*>(QStringLiteral("ExitButton"));
}
QString headingOf(QWidget* window) {
    return window->findChild<QLabel*>(QStringLiteral("ColumnHeadings"))->text();
}

QStringList rowsOf(QWidget* window) {
    QStringList rows;
    QListWidget* list = listOf(window);
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

int selectedOf(QWidget* window) {
    for (int i = 0; i < 3; ++i)
        if (optionOf(window, i)->isChecked())
            return i;
    return -1;
}

void clickOption(QWidget* window, int index) {
    QRadioButton* button = optionOf(window, index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Reads a length column of a row leniently.
double column(const QString& row, int start) {
    return row.mid(start - 1, 8).trimmed().toDouble();
}

void leave(QWidget* window, Leave how) {
    switch (how) {
    case Leave::ExitButton:
        QTest::mouseClick(exitOf(window), Qt::LeftButton);
        break;
    case Leave::EscKey:
        QTest::keyClick(listOf(window), Qt::Key_Escape);
        break;
    case Leave::CloseBox:
        window->close();
        break;
    }
}

// What the detail window showed while it was open.
struct DetailSeen {
    bool shown = false;
    bool modal = false;
    bool overTable = false;
    QString title;
    QSize size;
    QPoint offset;
    int type = -1;
    QString heading;
    QStringList rows;
};

// Once the modal detail window is up, records it and closes it the given way.
void closeDetailWhenShown(DetailSeen& seen, Leave how, QWidget* table) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    int budget = 1000;
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, how, table, budget]() mutable {
        auto* detail = qobject_cast<StubDetailWindow*>(QApplication::activeModalWidget());
        if (!detail && --budget > 0)
            return;
        poll->stop();
        poll->deleteLater();
        if (!detail)
            return;
        seen.shown = detail->isVisible();
        seen.modal = detail->isModal();
        seen.overTable = detail->parentWidget() == table;
        seen.title = detail->windowTitle();
        seen.size = detail->size();
        seen.offset = detail->pos() - table->pos();
        seen.type = selectedOf(detail);
        seen.heading = headingOf(detail);
        seen.rows = rowsOf(detail);
        leave(detail, how);
    });
    poll->start();
}

QListWidgetItem* rowStarting(QListWidget* list, const QString& frequency) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().left(5).trimmed() == frequency)
            return list->item(i);
    return nullptr;
}
} // namespace

Q_DECLARE_METATYPE(Leave)

class TestStubWindows : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void tableOpensAtQuarterWave();
    void optionClickRefills_data();
    void optionClickRefills();
    void switchingDoublesAndDoublesAgain();
    void doubleClickOpensDetail_data();
    void doubleClickOpensDetail();
    void leavingTable_data();
    void leavingTable();
    void detailOnItsOwn();

  private:
    StubTableWindow* openTable();
    QPointer<StubTableWindow> table_;
};

// Every opening has a new window, as its owner makes one for every visit.
StubTableWindow* TestStubWindows::openTable() {
    delete table_;
    table_ = new StubTableWindow;
    table_->show();
    table_->activateWindow();
    if (!QTest::qWaitForWindowActive(table_))
        qWarning("table window not active");
    return table_;
}

void TestStubWindows::cleanup() {
    delete table_;
}

void TestStubWindows::tableOpensAtQuarterWave() {
    StubTableWindow* table = openTable();
    QCOMPARE(table->windowTitle(), Caption);
    QCOMPARE(table->size(), QSize(px(10005), px(8235)));
    QCOMPARE(table->minimumSize(), table->maximumSize());
    QVERIFY(!(table->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!table->windowIcon().isNull());

    const QStringList captions{"Quarter Wave", "Half Wave", "Full Wave"};
    const QStringList tags{"1", "2", "4"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(optionOf(table, i)->text(), captions[i]);
        QCOMPARE(optionOf(table, i)->property("quarterWaves").toString(), tags[i]);
    }
    QCOMPARE(selectedOf(table), 0);
    QCOMPARE(headingOf(table), Heading);

    const QStringList rows = rowsOf(table);
    QCOMPARE(rows.size(), 591);
    QCOMPARE(rows.first(), QuarterAt1);
    QCOMPARE(rows.last(), QStringLiteral("60.00             1.25           1.00           0.83"));

    QListWidget* list = listOf(table);
    QVERIFY(QFontInfo(list->font()).fixedPitch());
    QVERIFY(QFontInfo(table->findChild<QLabel*>(QStringLiteral("ColumnHeadings"))->font())
                .fixedPitch());
    QCOMPARE(list->palette().color(QPalette::Base), QColor(255, 255, 192));
    // Every character of the longest row fits the list without a horizontal scroll.
    QVERIFY(QFontMetrics(list->font()).horizontalAdvance(rows.first()) <=
            list->viewport()->width());
}

void TestStubWindows::optionClickRefills_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("at59_9");
    QTest::addColumn<QString>("last");
    QTest::newRow("half") << 1 << " 1.00           150.00         120.00          99.00"
                          << "59.90             2.50           2.00           1.65"
                          << "60.00             2.50           2.00           1.65";
    QTest::newRow("full") << 2 << " 1.00           300.00         240.00         198.00"
                          << "59.90             5.01           4.01           3.31"
                          << "60.00             5.00           4.00           3.30";
    QTest::newRow("back to quarter")
        << 0 << QuarterAt1 << "59.90             1.25           1.00           0.83"
        << "60.00             1.25           1.00           0.83";
}

void TestStubWindows::optionClickRefills() {
    QFETCH(int, index);
    QFETCH(QString, first);
    QFETCH(QString, at59_9);
    QFETCH(QString, last);
    StubTableWindow* table = openTable();
    clickOption(table, 2 - index); // start from another type
    clickOption(table, index);
    QCOMPARE(selectedOf(table), index);
    const QStringList rows = rowsOf(table);
    QCOMPARE(rows.size(), 591);
    QCOMPARE(rows.first(), first);
    QCOMPARE(rows[589], at59_9);
    QCOMPARE(rows.last(), last);
}

void TestStubWindows::switchingDoublesAndDoublesAgain() {
    StubTableWindow* table = openTable();
    const QStringList quarter = rowsOf(table);
    clickOption(table, 1);
    const QStringList half = rowsOf(table);
    clickOption(table, 2);
    const QStringList full = rowsOf(table);
    QCOMPARE(half.size(), quarter.size());
    QCOMPARE(full.size(), quarter.size());
    for (int k = 0; k < quarter.size(); ++k) {
        QCOMPARE(half[k].left(5), quarter[k].left(5));
        QCOMPARE(full[k].left(5), quarter[k].left(5));
        // Each shown value is rounded to 0.01, so twice a shown value is off by at most 0.01.
        for (int start : {15, 30, 45}) {
            QVERIFY2(std::abs(column(half[k], start) - 2 * column(quarter[k], start)) <= 0.0101,
                     qPrintable(half[k]));
            QVERIFY2(std::abs(column(full[k], start) - 2 * column(half[k], start)) <= 0.0101,
                     qPrintable(full[k]));
        }
    }
}

void TestStubWindows::doubleClickOpensDetail_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("row");
    QTest::addColumn<Leave>("how");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("half 14.20, Esc")
        << 1 << "14.20" << Leave::EscKey << "14.20            10.56           8.45           6.97"
        << "14.30            10.49           8.39           6.92";
    QTest::newRow("quarter 1.00, Exit") << 0 << "1.00" << Leave::ExitButton << QuarterAt1
                                        << " 1.10            68.18          54.55          45.00";
    QTest::newRow("full 1.00, close box")
        << 2 << "1.00" << Leave::CloseBox << " 1.00           300.00         240.00         198.00"
        << " 1.10           272.73         218.18         180.00";
    QTest::newRow("full 60.00, Esc")
        << 2 << "60.00" << Leave::EscKey << "60.00             5.00           4.00           3.30"
        << "60.10             4.99           3.99           3.29";
}

void TestStubWindows::doubleClickOpensDetail() {
    QFETCH(int, type);
    QFETCH(QString, row);
    QFETCH(Leave, how);
    QFETCH(QString, first);
    QFETCH(QString, last);

    StubTableWindow* table = openTable();
    QSignalSpy leftSpy(table, &StubTableWindow::left);
    if (type != 0)
        clickOption(table, type);
    const QStringList before = rowsOf(table);

    QListWidget* list = listOf(table);
    QListWidgetItem* item = rowStarting(list, row);
    QVERIFY(item);
    list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    DetailSeen seen;
    closeDetailWhenShown(seen, how, table);
    // A double click as the system delivers it: press, release, double click, release.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);

    QVERIFY(seen.shown);
    QVERIFY(seen.modal);
    QVERIFY(seen.overTable);
    QCOMPARE(seen.title, Caption);
    QCOMPARE(seen.size, QSize(px(10005), px(5865)));
    QCOMPARE(seen.offset, QPoint(px(1000), px(1000)));
    QCOMPARE(seen.type, type);
    QCOMPARE(seen.heading, Heading);
    QCOMPARE(seen.rows.size(), 11);
    QCOMPARE(seen.rows.first(), first);
    QCOMPARE(seen.rows.last(), last);

    // Back at the table, exactly as it was.
    QVERIFY(table->findChildren<StubDetailWindow*>().isEmpty());
    QVERIFY(table->isVisible());
    QCOMPARE(leftSpy.count(), 0);
    QCOMPARE(selectedOf(table), type);
    QCOMPARE(rowsOf(table), before);
}

void TestStubWindows::leavingTable_data() {
    QTest::addColumn<Leave>("how");
    QTest::newRow("Exit") << Leave::ExitButton;
    QTest::newRow("Esc") << Leave::EscKey;
    QTest::newRow("close box") << Leave::CloseBox;
}

void TestStubWindows::leavingTable() {
    QFETCH(Leave, how);
    StubTableWindow* table = openTable();
    clickOption(table, 2);
    bool hiddenWhenLeft = false;
    connect(table, &StubTableWindow::left, this, [&] { hiddenWhenLeft = !table_->isVisible(); });
    QSignalSpy leftSpy(table, &StubTableWindow::left);

    leave(table, how);
    QCOMPARE(leftSpy.count(), 1);
    QVERIFY(hiddenWhenLeft);
    QVERIFY(!table->isVisible());

    // The next opening starts afresh.
    StubTableWindow* next = openTable();
    QCOMPARE(selectedOf(next), 0);
    QCOMPARE(rowsOf(next).first(), QuarterAt1);
}

void TestStubWindows::detailOnItsOwn() {
    StubDetailWindow detail;
    QCOMPARE(selectedOf(&detail), 0);
    detail.StartFreq = 1.0;
    detail.show();
    QCOMPARE(rowsOf(&detail).size(), 11);
    QCOMPARE(rowsOf(&detail).first(), QuarterAt1);

    detail.StartFreq = 14.2;
    detail.selectStubType(1);
    detail.fillTable();
    QCOMPARE(rowsOf(&detail).first(),
             QStringLiteral("14.20            10.56           8.45           6.97"));

    // Choosing another type here shows that type's lengths at once.
    clickOption(&detail, 2);
    QCOMPARE(detail.selectedStubType(), 2);
    QCOMPARE(rowsOf(&detail).first(),
             QStringLiteral("14.20            21.13          16.90          13.94"));
}

QTEST_MAIN(TestStubWindows)
#include "tst_stubwindows.moc"

// The stub length table at half wave, scrolled to 14.2 MHz, and the detail window from there.
#include "shots.h"
#include "stublengths/widgets/stubdetailwindow.h"
#include "stublengths/widgets/stubtablewindow.h"

#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>

bool shots::stubs(const QDir& out) {
    StubTableWindow table;
    table.show();
    if (!QTest::qWaitForWindowExposed(&table))
        return false;
    table.findChild<QRadioButton*>(QStringLiteral("StubTypeOption_1"))->click();
    auto* list = table.findChild<QListWidget*>(QStringLiteral("LengthTable"));
    list->setCurrentRow(132);
    list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
    QTest::qWait(100);
    const bool tableSaved = table.grab().save(out.filePath(QStringLiteral("stubs-table.png")));

    StubDetailWindow detail{&table};
    detail.selectStubType(1);
    detail.StartFreq = 14.2;
    detail.show();
    if (!QTest::qWaitForWindowExposed(&detail))
        return false;
    QTest::qWait(100);
    const bool detailSaved = detail.grab().save(out.filePath(QStringLiteral("stubs-detail.png")));
    return tableSaved && detailSaved;
}

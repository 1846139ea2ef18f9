// Renders the stub table and detail windows to stubs-table.png and stubs-detail.png in the
// folder given as the first argument (the current folder by default).
#include "stubsdetail.h"
#include "stubswindow.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    Stubs table;
    table.show();
    if (!QTest::qWaitForWindowExposed(&table))
        return 1;
    table.findChild<QRadioButton*>(QStringLiteral("Option1_1"))->click();
    auto* list = table.findChild<QListWidget*>(QStringLiteral("List1"));
    list->setCurrentRow(132);
    list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
    QTest::qWait(100);
    const bool tableSaved = table.grab().save(out.filePath(QStringLiteral("stubs-table.png")));

    Stubs1 detail(&table);
    detail.selectStubType(1);
    detail.StartFreq = 14.2;
    detail.show();
    if (!QTest::qWaitForWindowExposed(&detail))
        return 1;
    QTest::qWait(100);
    const bool detailSaved = detail.grab().save(out.filePath(QStringLiteral("stubs-detail.png")));
    return tableSaved && detailSaved ? 0 : 1;
}

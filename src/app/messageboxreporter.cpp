#include "app/messageboxreporter.h"

#include "ui/texts/displaytexts.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxReporter::beep() {
    QApplication::beep();
}

void MessageBoxReporter::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf16(display::MessageTitle), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

#include "messageboxreporter.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxReporter::beep() { QApplication::beep(); }

void MessageBoxReporter::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quendral"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

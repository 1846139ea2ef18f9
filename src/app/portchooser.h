#pragma once

#include "app/portlist.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

// "Choose Port...": the serial ports the system knows, and a field for a path typed by hand (a
// link under /dev/serial/by-id, a pseudo-terminal). "Connect" probes the port as the start does;
// when the analyser answers the dialog closes, otherwise it says why and stays.
class PortChooser : public QDialog {
    Q_OBJECT
  public:
    // True when the analyser answered on the port; `failure` then says what became of it.
    using TryPort = std::function<bool(const QString& portName)>;
    using Failure = std::function<QString()>;

    PortChooser(const QList<PortEntry>& ports, const QString& remembered, TryPort tryPort,
                Failure failure, QWidget* parent);

    QListWidget* list() const { return list_; }
    QLineEdit* pathField() const { return path_; }
    QLabel* outcome() const { return outcome_; }
    // Probes the port in the field.
    void tryChosen();

  private:
    QList<PortEntry> ports_;
    TryPort tryPort_;
    Failure failure_;
    QListWidget* list_ = nullptr;
    QLineEdit* path_ = nullptr;
    QLabel* outcome_ = nullptr;
};

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class PortConnector;
class Quendral;
class SerialPortLink;
class MainWindow;

// The analyser's connection as the main window shows it: the port in the title, " - Port lost"
// once the port has gone, and "&Reconnect", which looks for the analyser again without a restart.
// Whatever is on the scope stays there through the loss and the reconnection.
class Connection : public QObject {
    Q_OBJECT
  public:
    // Tells that no port was found: the message, and the lines under it.
    using Tell = std::function<void(const QString& message, const QString& details)>;

    static constexpr char16_t SimulatorCaption[] = u" - Port SIM Active";
    static constexpr char16_t LostCaption[] = u" - Port lost";
    static constexpr char16_t NoPortMessage[] = u"No available comms port found";

    // The simulated analyser: never lost, nothing to reconnect.
    Connection(Quendral& module, MainWindow& mainWindow);
    // A serial port, found by `connector` before the window was shown.
    Connection(Quendral& module, MainWindow& mainWindow, PortConnector& connector, SerialPortLink& link, Tell tell);

    void reconnect();
    // The port in use as the user would name it, for the About box.
    QString portInUse() const;

  private:
    void showConnected();
    void showLost();

    Quendral& module_;
    MainWindow& mainWindow_;
    PortConnector* connector_ = nullptr;
    SerialPortLink* link_ = nullptr;
    Tell tell_;
};

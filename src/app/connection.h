#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class AnalyserLink;
class LinkSwitch;
class PortConnector;
class AnalyserSession;
class SerialPortLink;
class MainWindow;

// The analyser's connection as the main window shows it. The program is in one of four states:
// on a serial port that answered, on the built-in simulated analyser, with the port lost, or
// without an analyser (started with none answering). The title names the state; "&Reconnect"
// looks for the analyser again at once; a lost port is tried again quietly every few seconds and
// taken back as soon as the analyser answers on it. Whatever is on the scope stays there through
// all of it.
class Connection : public QObject {
    Q_OBJECT
  public:
    enum class State { Connected, Simulated, Lost, Offline };

    // Tells that no port answered when the user asked for one: the message, and the lines under it.
    using Tell = std::function<void(const QString& message, const QString& details)>;
    // The simulated analyser's link, made when first asked for.
    using SimulatorLink = std::function<AnalyserLink&()>;

    static constexpr char16_t SimulatorCaption[] = u" - Port SIM Active";
    static constexpr char16_t LostCaption[] = u" - Port lost";
    static constexpr char16_t OfflineCaption[] = u" - No analyser";
    static constexpr char16_t NoPortMessage[] = u"No available comms port found";
    static constexpr int RetryIntervalMs = 3000;
    static constexpr int SilentRetryIntervalMs = 30000;

    // The simulated analyser, from the start: never lost, nothing to reconnect.
    Connection(AnalyserSession& analyser, MainWindow& mainWindow);
    // The serial port found by `connector`, reached through `serial`; `active` is the link the
    // analyser session talks through. Starts without an analyser until connectPort() or
    // useSimulator().
    Connection(AnalyserSession& analyser, MainWindow& mainWindow, PortConnector& connector,
               LinkSwitch& active, SerialPortLink& serial, SimulatorLink simulator, Tell tell);

    State state() const { return state_; }
    // Probes the ports as the command line asks (the remembered one first); true when one answered.
    bool connectPort();
    // Probes the one port the user named; true when the analyser answered there. It is then
    // remembered for the next start.
    bool choosePort(const QString& portName);
    void useSimulator();
    // Carries on without an analyser, after the start found none.
    void workOffline();
    // "&Reconnect": the lost port, or every usual port, tried at once; what was tried is told
    // when none answers.
    void reconnect();
    // The timer's quiet try of the lost port: nothing is told when it still does not answer.
    void retryLostPort();
    const QTimer& retryTimer() const { return retryTimer_; }
    // What became of each port in the last probe that found none.
    QString failureDetails() const;

    // The port in use as the user would name it, for the About box.
    QString portInUse() const;

  signals:
    void stateChanged(Connection::State state);

  private:
    void enter(State state);
    void takePort();

    AnalyserSession& analyser_;
    MainWindow& mainWindow_;
    PortConnector* connector_ = nullptr;
    LinkSwitch* active_ = nullptr;
    SerialPortLink* serial_ = nullptr;
    SimulatorLink simulator_;
    Tell tell_;
    State state_ = State::Simulated;
    QTimer retryTimer_;
    // What became of the chosen port, where the port in use was taken back after it.
    QString failedDetails_;
};

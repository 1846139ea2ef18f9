#include "app/portchooser.h"

#include "app/noanalyserdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PortChooser::PortChooser(const QList<PortEntry>& ports, const QString& remembered, TryPort tryPort,
                         Failure failure, QWidget* parent)
    : QDialog(parent), ports_(ports), tryPort_(std::move(tryPort)), failure_(std::move(failure)) {
    setObjectName(QStringLiteral("PortChooser"));
    setWindowTitle(QStringLiteral("Choose the Analyser's Port"));
    auto* layout = new QVBoxLayout(this);
    auto* listTitle =
        new QLabel(ports_.isEmpty() ? QStringLiteral("The system knows no serial port now.")
                                    : QStringLiteral("Serial ports the system knows:"),
                   this);
    layout->addWidget(listTitle);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PortList"));
    for (const PortEntry& entry : ports_)
        list_->addItem(portlist::describe(entry));
    list_->setMinimumSize(480, 140);
    layout->addWidget(list_);
    auto* pathTitle = new QLabel(QStringLiteral("&Port:"), this);
    layout->addWidget(pathTitle);
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("PortPath"));
    path_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0, or a path of your own"));
    pathTitle->setBuddy(path_);
    layout->addWidget(path_);
    outcome_ = new QLabel(this);
    outcome_->setObjectName(QStringLiteral("PortOutcome"));
    outcome_->setWordWrap(true);
    outcome_->setTextFormat(Qt::RichText);
    layout->addWidget(outcome_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* connectButton =
        buttons->addButton(QStringLiteral("&Connect"), QDialogButtonBox::AcceptRole);
    connectButton->setObjectName(QStringLiteral("ConnectButton"));
    connectButton->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PortChooser::tryChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < ports_.size())
            path_->setText(ports_[row].path);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, &PortChooser::tryChosen);
    connect(path_, &QLineEdit::textEdited, this, [this] { list_->setCurrentRow(-1); });
    const int row = portlist::preferredRow(ports_, remembered);
    if (row >= 0 && ports_[row].path == remembered)
        list_->setCurrentRow(row);
    else if (!remembered.isEmpty())
        path_->setText(remembered);
    else if (row >= 0)
        list_->setCurrentRow(row);
}

void PortChooser::tryChosen() {
    // A path copied from a message may carry the invisible characters that kept it on one line.
    QString port = path_->text();
    port.remove(QChar(0x2060)).remove(QChar(0x200B)).remove(QChar(0xFEFF));
    port = port.trimmed();
    if (port.isEmpty()) {
        outcome_->setText(QStringLiteral("Choose a port from the list, or type its path."));
        return;
    }
    outcome_->setText(QStringLiteral("Trying %1...").arg(port.toHtmlEscaped()));
    outcome_->repaint();
    if (tryPort_(port)) {
        accept();
        return;
    }
    outcome_->setText(
        wrapBetweenWords(QStringLiteral("The analyser did not answer there.\n") + failure_()));
}

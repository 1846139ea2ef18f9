#include "app/noanalyserdialog.h"

#include "app/connection.h"
#include "ui/texts/displaytexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString wrapBetweenWords(const QString& lines) {
    // The text layout would break after a slash or a hyphen; a word joiner (invisible) after
    // each holds the word together.
    constexpr QChar WordJoiner(0x2060);
    QString joined;
    for (const QChar c : lines) {
        joined += c;
        if (c == u'/' || c == u'-')
            joined += WordJoiner;
    }
    return joined.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

NoAnalyserDialog::NoAnalyserDialog(const QString& details, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NoAnalyserDialog"));
    setWindowTitle(QString::fromUtf16(display::MessageTitle));
    // Non-modal: the window behind it works meanwhile (a file can be loaded, Mode > Choose
    // Port...).
    setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf16(Connection::NoPortMessage), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    details_ = new QLabel(this);
    details_->setObjectName(QStringLiteral("NoAnalyserDetails"));
    details_->setTextFormat(Qt::RichText);
    details_->setWordWrap(true);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_->setMinimumWidth(460);
    layout->addWidget(details_);
    auto* what = new QLabel(
        QStringLiteral("Plug in the analyser and try again, choose its port, or carry on "
                       "without it: sweep files load, export and become references as usual."),
        this);
    what->setWordWrap(true);
    layout->addWidget(what);
    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    const auto add = [&](const QString& text, Choice choice, const char* name) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, choice] { emit chosen(choice); });
        buttons->addWidget(button);
        return button;
    };
    add(QStringLiteral("&Retry"), Choice::Retry, "Retry")->setDefault(true);
    add(QStringLiteral("Choose &Port..."), Choice::ChoosePort, "ChoosePort");
    add(QStringLiteral("Use the &Simulated Analyser"), Choice::Simulator, "Simulator");
    add(QStringLiteral("Work &Offline"), Choice::Offline, "Offline");
    add(QStringLiteral("&Quit"), Choice::Quit, "Quit");
    layout->addLayout(buttons);
    setDetails(details);
}

void NoAnalyserDialog::setDetails(const QString& details) {
    details_->setText(wrapBetweenWords(details));
}

QString NoAnalyserDialog::details() const {
    return details_->text();
}

/*
 * A help dialog: a text browser showing HTML topics, with Contents, Back, Forward and Close
 * buttons above it. The browser's history signals enable Back and Forward, and each change of
 * source retitles the window through TopicChanged. Contents reloads, through ShowTopic, the URL
 * given at construction. The window opens at 720 x 600, shrunk to fit the primary screen.
 */
#include "ui/help_window.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

THelpWindow::THelpWindow(QWidget* parent, QUrl contents)
    : QDialog(parent), contentsUrl_(std::move(contents)), browser_(new QTextBrowser(this)),
      contents_(new QPushButton(QStringLiteral("&Contents"), this)),
      back_(new QPushButton(QStringLiteral("&Back"), this)),
      forward_(new QPushButton(QStringLiteral("&Forward"), this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Topics link only to each other; nothing leaves the program's help.
    browser_->setOpenExternalLinks(false);
    // The browser follows clicked links itself, keeping them in its history for Back and Forward.
    browser_->setOpenLinks(true);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    contents_->setObjectName(QStringLiteral("ContentsButton"));
    back_->setObjectName(QStringLiteral("BackButton"));
    forward_->setObjectName(QStringLiteral("ForwardButton"));
    close->setObjectName(QStringLiteral("CloseButton"));
    // In a dialog an auto-default button becomes the default when it has the focus; turning this
    // off keeps Enter from pressing one.
    for (QPushButton* b : {contents_, back_, forward_, close})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    connect(contents_, &QPushButton::clicked, this, [this] { ShowTopic(contentsUrl_); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { TopicChanged(); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    // Disabled at first: the browser has no history until a topic is shown.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    QSize size(720, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
    browser_->setFocus();
}

void THelpWindow::ShowTopic(const QUrl& topic) { browser_->setSource(topic, QTextDocument::HtmlResource); }

void THelpWindow::TopicChanged()
{
    const QString title = browser_->documentTitle();
    // A topic without a title leaves just "Help".
    setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + title);
}

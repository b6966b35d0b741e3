#pragma once
// A help topic as the help window lays it out, as plain text, for the tests
// that hold what the help says to what the programs do.

#include <QFile>
#include <QString>
#include <QTextDocument>

// The text of `topic` in the help folder `folder`; empty where there is no
// such topic.
inline QString TopicText(const QString& folder, const QString& topic)
{
    QFile file(folder + "/" + topic);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText();
}

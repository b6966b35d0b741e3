#include "ui/access_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A widget that would type the key's text.
bool TypesText(const QObject* watched)
{
    return qobject_cast<const QLineEdit*>(watched) || qobject_cast<const QAbstractSpinBox*>(watched) ||
           qobject_cast<const QTextEdit*>(watched) || qobject_cast<const QPlainTextEdit*>(watched);
}

}  // namespace

TAccessKeyGuard::TAccessKeyGuard(QObject* parent) : QObject(parent) {}

void TAccessKeyGuard::Install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<TAccessKeyGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new TAccessKeyGuard(app));
}

bool TAccessKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !TypesText(watched))
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    // An access key that found its enabled target was taken as a shortcut
    // before it came here: what is left is one whose target is disabled or
    // absent, and it does nothing.
    return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && !key->text().isEmpty() &&
           key->text()[0].isPrint();
}

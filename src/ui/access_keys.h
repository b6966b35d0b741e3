#pragma once
// Alt with a letter is a window's access key, never text. A key a label or
// button stands for goes to its field or button; where that one is disabled
// or there is none, Alt with the letter does nothing at all: no field types
// it, a text field no more than a number field. The guard, installed on the
// application, keeps such keys from every text input.

#include <QObject>

class TAccessKeyGuard : public QObject {
    Q_OBJECT
public:
    explicit TAccessKeyGuard(QObject* parent = nullptr);

    // Installs a guard on the running application, owned by it; once.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

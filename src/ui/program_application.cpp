/*
 * Sets up the Qt application with the C library's numeric locale put back to "C" and turns a fatal
 * stop raised by any event handler into an exit.
 */
#include "ui/program_application.h"

#include "core/batch_log.h"
#include "ui/access_keys.h"

#include <clocale>

TProgramApplication::TProgramApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Must come after QApplication's constructor, which has just set the C library's locale.
    std::setlocale(LC_NUMERIC, "C");
    TAccessKeyGuard::Install();
}

bool TProgramApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramStopped&) {
        // exit() only asks every event loop to end, so the event is still reported as not handled.
        exit(kStoppedStatus);
        return false;
    }
}

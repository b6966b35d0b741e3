/*
 * Routes each kind of message. In batch mode boxes and simulation warnings go to the log;
 * otherwise they go to the registered message sink, or to standard error when there is no sink.
 * Two process-wide handlers live here: the simulation warning handler, which is set directly, and
 * the inputs-only save question. TInputsOnlySaveQuestion installs that question for a scope and
 * puts the previous one back when it is destroyed, so nested installs unwind in order.
 */
#include "core/messages.h"

#include "core/batch_log.h"
#include "core/message_sink.h"

#include <cstdio>
#include <utility>

namespace {

TSimulationWarningHandler g_warningHandler;
TInputsOnlySaveHandler g_inputsOnlySave;

// Without a window to show it, a box's text goes to standard error.
void ToStderr(const char* caption, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    std::fflush(stderr);
}

void Box(TBoxKind kind, const char* caption, const std::string& text)
{
    // This is checked before the sink, so a batch run never opens a box even when a window exists.
    if (BatchMode) {
        LogLine(text);
        return;
    }
    if (TMessageSink* sink = GetMessageSink())
        sink->ShowBox(kind, caption, text);
    else
        ToStderr(caption, text);
}

}  // namespace

void LogLine(const std::string& message) { WriteLog(message); }

void StatusMessage(const std::string& text)
{
    // Without a sink the status text is dropped, not printed.
    if (TMessageSink* sink = GetMessageSink())
        sink->ShowStatus(text);
}

void ErrorMessage(const std::string& text) { Box(TBoxKind::Error, "Error", text); }

void WarningMessage(const std::string& text)
{
    WarningBeep();
    Box(TBoxKind::Warning, "Warning", text);
}

void InputWarning(const std::string& text) { WarningMessage(text); }

void SimulationWarning(const std::string& text)
{
    WarningBeep();
    if (BatchMode) {
        LogLine(text);
        return;
    }
    if (g_warningHandler)
        g_warningHandler(text);
    else if (TMessageSink* sink = GetMessageSink())
        sink->AddSimulationWarning(text);
    else
        ToStderr("Warning", text);
}

void InformationMessage(const std::string& text) { Box(TBoxKind::Information, "Information", text); }

void WarningBeep()
{
    if (TMessageSink* sink = GetMessageSink())
        sink->Beep();
}

void IdleHook()
{
    if (TMessageSink* sink = GetMessageSink())
        sink->Idle();
}

void SetSimulationWarningHandler(TSimulationWarningHandler handler) { g_warningHandler = std::move(handler); }

bool InputsOnlySaveAgreed(const std::string& fileName, bool& asked)
{
    // `asked` reports whether a question was installed; with none the save is agreed.
    asked = static_cast<bool>(g_inputsOnlySave);
    return !asked || g_inputsOnlySave(fileName);
}

TInputsOnlySaveQuestion::TInputsOnlySaveQuestion(TInputsOnlySaveHandler handler)
    : previous_(std::exchange(g_inputsOnlySave, std::move(handler)))
{
}

TInputsOnlySaveQuestion::~TInputsOnlySaveQuestion() { g_inputsOnlySave = std::move(previous_); }

#include "ui/numeric_edit.h"

#include "core/messages.h"
#include "ui/field_name.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <stdexcept>

namespace {

const char* const kCancelProperty = "numericEditCancel";

// The rules count bytes of UTF-8; the line edit counts UTF-16 units.
int BytesBefore(const QString& text, int position) { return static_cast<int>(text.left(position).toUtf8().size()); }

int UnitsBefore(const std::string& text, int bytes)
{
    return static_cast<int>(QString::fromUtf8(text.data(), std::min<int>(bytes, text.size())).size());
}

char LocaleSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return static_cast<char>(point[0].unicode());
    return '.';
}

}  // namespace

void MarkAsCancelButton(QAbstractButton& button) { button.setProperty(kCancelProperty, true); }

bool IsCancelButton(QAbstractButton& button)
{
    if (button.property(kCancelProperty).toBool())
        return true;
    auto* box = qobject_cast<QDialogButtonBox*>(button.parentWidget());
    return box && box->buttonRole(&button) == QDialogButtonBox::RejectRole;
}

TFnpNumericEdit::TFnpNumericEdit(QWidget* parent) : TRuledLineEdit(parent), separator_(LocaleSeparator())
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(73, sizeHint().height());
    SetValue(0);
    // A caret or a selection the user moves ends the edit being typed: what
    // is typed next is another edit to undo.
    auto moved = [this] {
        if (!showing_)
            typing_ = false;
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, moved);
    connect(this, &QLineEdit::selectionChanged, this, moved);
}

void TFnpNumericEdit::SetDecimals(int decimals)
{
    const double value = ReadNumberText(text().toStdString()).value_or(0);
    decimals_ = ClampDecimals(decimals);
    SetValue(value);
}

TTypedNumber TFnpNumericEdit::Reading() const
{
    TNumberField field;
    // A field shows no decimals for whole numbers; a stored fraction shown
    // with its decimals is no whole number the user typed.
    field.whole = shownDecimals_ == 0;
    field.minValue = minValue_;
    field.maxValue = maxValue_;
    field.maxDecimals = keptDecimals_;
    std::string typed = text().toStdString();
    // The layout's separator is the decimal mark the edit shows: "1,500"
    // in a field of 3 decimals under a locale that writes a comma is 1.5.
    if (NumericTextInLayout(typed, Settings()))
        std::replace(typed.begin(), typed.end(), separator_, '.');
    const TTypedNumber reading = ReadTypedNumber(typed, field);
    if (!reading.Accepted() || DecimalsTaken(reading.value) >= keptDecimals_)
        return reading;
    field.maxDecimals = DecimalsTaken(reading.value);
    return ReadTypedNumber(typed, field);
}

int TFnpNumericEdit::DecimalsTaken(double value) const
{
    if (keptLength_ <= 0 || !std::isfinite(value))
        return keptDecimals_;
    // The sign and the whole part come first; the decimal point and the
    // decimals share what is left of the text.
    char whole[400];
    const int wholeLength = std::snprintf(whole, sizeof whole, "%.0f", std::trunc(value));
    return std::clamp(keptLength_ - wholeLength - 1, 0, keptDecimals_);
}

std::string TFnpNumericEdit::RefusalMessage() const
{
    const TTypedNumber reading = Reading();
    if (reading.Accepted() || reading.refusal == TNumberRefusal::OutOfRange)
        return {};
    return NumberRefusalMessage(reading.refusal, FieldName(*this), text().toStdString(),
                                DecimalsTaken(reading.value));
}

double TFnpNumericEdit::Value() const
{
    const TTypedNumber reading = Reading();
    if (reading.refusal == TNumberRefusal::NotANumber)
        throw std::invalid_argument("'" + text().toStdString() + "' is not a valid number");
    return reading.value;
}

double TFnpNumericEdit::ShownValue() const
{
    const TTypedNumber reading = Reading();
    return reading.refusal == TNumberRefusal::NotANumber ? 0 : reading.value;
}

void TFnpNumericEdit::SetValue(double value)
{
    shownDecimals_ = decimals_;
    ShowSet(QString::fromStdString(FormatNumericValue(value, decimals_, separator_)));
}

void TFnpNumericEdit::SetValueExactly(double value)
{
    shownDecimals_ = ExactDecimals(value, decimals_);
    ShowSet(QString::fromStdString(FormatNumericValue(value, shownDecimals_, separator_)));
}

void TFnpNumericEdit::ShowSet(const QString& shown)
{
    undo_.clear();
    redo_.clear();
    typing_ = false;
    SetTextQuietly(shown);
}

int TFnpNumericEdit::AsInteger() const
{
    const double value = std::trunc(Value());
    if (value >= INT_MAX)
        return INT_MAX;
    if (value <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool TFnpNumericEdit::IsValid()
{
    if (Reading().Accepted())
        return true;
    emit OnInvalidEntry();
    return false;
}

bool TFnpNumericEdit::ClickButton(bool cancel)
{
    QWidget* form = parentWidget();
    while (form && !form->isWindow())
        form = form->parentWidget();
    if (!form) {
        ErrorMessage("TFnpNumericEdit: could not find parent form");
        return false;
    }
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->window() != form || !button->isVisibleTo(form))
            continue;
        if (cancel ? IsCancelButton(*button) : button->isDefault()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool TFnpNumericEdit::ClickDefaultButton() { return ClickButton(false); }
bool TFnpNumericEdit::ClickCancelButton() { return ClickButton(true); }

TNumericEditState TFnpNumericEdit::State() const
{
    const QString shown = text();
    TNumericEditState state;
    state.text = shown.toStdString();
    // A zero typed stays the person's while the text is what the keys left.
    state.maskZero = !(shown == keyedText_ && !keyedMaskZero_);
    state.caret = BytesBefore(shown, cursorPosition());
    if (hasSelectedText()) {
        state.selStart = BytesBefore(shown, selectionStart());
        state.selLength = BytesBefore(shown, selectionStart() + static_cast<int>(selectedText().size())) - state.selStart;
    }
    return state;
}

TNumericEditSettings TFnpNumericEdit::Settings() const
{
    TNumericEditSettings settings;
    settings.decimals = shownDecimals_;
    settings.separator = separator_;
    settings.readOnly = isReadOnly();
    return settings;
}

void TFnpNumericEdit::Show(const TNumericEditState& state, bool typing)
{
    const QString shown = QString::fromStdString(state.text);
    if (shown != text()) {
        if (!(typing && typing_))
            undo_.push_back(Step());
        redo_.clear();
        typing_ = typing;
    }
    keyedText_ = shown;
    keyedMaskZero_ = state.maskZero;
    showing_ = true;
    if (shown != text())
        setText(shown);
    else
        deselect();
    setCursorPosition(UnitsBefore(state.text, state.caret));
    showing_ = false;
}

TFnpNumericEdit::TEditStep TFnpNumericEdit::Step() const
{
    return {text(), cursorPosition(), shownDecimals_, State().maskZero};
}

void TFnpNumericEdit::Restore(const TEditStep& step)
{
    shownDecimals_ = step.shownDecimals;
    keyedText_ = step.text;
    keyedMaskZero_ = step.maskZero;
    typing_ = false;
    showing_ = true;
    setText(step.text);
    setCursorPosition(step.caret);
    showing_ = false;
}

void TFnpNumericEdit::StepTo(std::vector<TEditStep>& from, std::vector<TEditStep>& to)
{
    if (isReadOnly() || from.empty())
        return;
    to.push_back(Step());
    const TEditStep step = from.back();
    from.pop_back();
    Restore(step);
}

void TFnpNumericEdit::Undo() { StepTo(undo_, redo_); }
void TFnpNumericEdit::Redo() { StepTo(redo_, undo_); }

void TFnpNumericEdit::SetTextQuietly(const QString& shown)
{
    showing_ = true;
    setText(shown);
    showing_ = false;
}

void TFnpNumericEdit::ShowReadNumber()
{
    const std::string shown = text().toStdString();
    const TTypedNumber reading = Reading();
    // A text in the layout stays as it is, but for a zero with a minus
    // ("-0.00", a minus on a fresh entry), which is shown as the zero it is.
    if (NumericTextInLayout(shown, Settings()) && !(reading.Accepted() && reading.value == 0 && shown[0] == '-'))
        return;
    if (!reading.Accepted())
        return;
    // The field's own decimals, or more where the number needs them: never
    // as many as an earlier number happened to show.
    shownDecimals_ = ExactDecimals(reading.value, decimals_);
    // The text the user typed stays the edit to undo.
    SetTextQuietly(QString::fromStdString(FormatNumericValue(reading.value, shownDecimals_, separator_)));
}

void TFnpNumericEdit::TypeText(const QString& typed)
{
    TNumericEditState state = State();
    const TNumericEditSettings settings = Settings();
    // Each character as it is, in whatever script: one that is no key of a
    // number ("５", "٣") is kept as typed, for the reading to refuse.
    for (const char32_t c : typed.toUcs4()) {
        if (c < 0x20)
            continue;
        state = NumericTypeKey(state, QString::fromUcs4(&c, 1).toStdString(), settings);
    }
    Show(state, true);
}

void TFnpNumericEdit::PasteText(const QString& pasted)
{
    if (isReadOnly())
        return;
    const std::string text = pasted.toStdString();
    // A paste the rule refuses (several cells, a number that reads two
    // ways) is told at once, the text left as it was.
    const TPastedNumber paste = PastedNumber(text);
    if (!paste.Accepted()) {
        ErrorMessage(NumberRefusalMessage(paste.refusal, FieldName(*this), paste.text));
        return;
    }
    Show(NumericPaste(State(), text, Settings()));
    ShowReadNumber();
}

void TFnpNumericEdit::Cut()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    Show(NumericDeleteSelection(State(), Settings()));
}

void TFnpNumericEdit::DeleteSelection() { Show(NumericDeleteSelection(State(), Settings())); }

void TFnpNumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    event->accept();
    if (event->text() == QLatin1String("\n")) {  // a bare line feed
        QApplication::beep();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (IsValid()) {
            ShowReadNumber();
            ClickDefaultButton();
        }
    } else if (key == Qt::Key_Escape) {
        ClickCancelButton();
    } else if (key == Qt::Key_Delete && !(mods & ~Qt::ShiftModifier)) {
        Show(NumericDeleteKey(State(), Settings()), true);
    } else if (key == Qt::Key_Backspace && !(mods & ~Qt::ShiftModifier)) {
        Show(NumericKeyPress(State(), kBackspaceKey, Settings()), true);
    } else if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (event->matches(QKeySequence::Redo) || (key == Qt::Key_Y && mods == Qt::ControlModifier)) {
        Redo();
    } else if (event->matches(QKeySequence::Paste)) {
        Paste();
    } else if (event->matches(QKeySequence::Cut)) {
        Cut();
    } else if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll) ||
               key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End) {
        // Moving and selecting change no text.
        QLineEdit::keyPressEvent(event);
    } else if (!event->text().isEmpty() && event->text()[0].unicode() >= 0x20 &&
               !(mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))) {
        TypeText(event->text());
    } else {
        // Every other key (Alt with a letter, whose button may be disabled,
        // line-editing shortcuts, function keys) edits nothing here; the
        // window may use it.
        event->ignore();
    }
}

void TFnpNumericEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason)
        return;
    if (autoSelect_)
        selectAll();
    else
        deselect();
}

void TFnpNumericEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    typing_ = false;
    // A popup (the context menu) or another window taking over is no leaving.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (Reading().Accepted())
        ShowReadNumber();
    else
        emit OnInvalidEntry();
}

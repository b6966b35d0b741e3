/*
 * Turns widget captions into the names that messages use. AsRead strips access-key markers and a
 * closing colon. FieldName searches the field's window for the label whose buddy is the field,
 * then falls back as the header describes. NameField stores a caption, read the same way, as the
 * field's accessible name.
 */
#include "ui/field_name.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

// A caption as read: "&&" is an ampersand shown, a single "&" marks the
// access key; a closing colon and the blanks around go.
QString AsRead(QString name)
{
    // Doubled ampersands are parked in a control character so that the removal below keeps them:
    // "Save && &Exit:" becomes "Save & Exit".
    name.replace(QLatin1String("&&"), QLatin1String("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // Trimming before the colon test lets "Name: " lose its colon; trimming again afterwards turns
    // "Name :" into "Name".
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

}  // namespace

std::string FieldName(const QWidget& field)
{
    QString name;
    bool shared = false;
    if (const QWidget* window = field.window()) {
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        // Only the first label whose buddy is this field counts.
        for (const QLabel* label : labels)
            if (label->buddy() == &field) {
                name = AsRead(label->text());
                break;
            }
        // Any other field's label that reads the same sets shared, which makes the loop below put
        // a group title in front.
        for (const QLabel* label : labels)
            if (!name.isEmpty() && label->buddy() && label->buddy() != &field && AsRead(label->text()) == name)
                shared = true;
    }
    if (name.isEmpty())
        name = AsRead(field.accessibleName());
    // Walks outward through the parents and stops at the nearest group box with a non-empty title.
    for (const QWidget* around = field.parentWidget(); (name.isEmpty() || shared) && around;
         around = around->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(around); group && !AsRead(group->title()).isEmpty()) {
            const QString title = AsRead(group->title());
            name = name.isEmpty() ? title : title + QLatin1Char(' ') + name;
            break;
        }
    return name.isEmpty() ? std::string("This field") : name.toStdString();
}

void NameField(QWidget& field, const QString& caption) { field.setAccessibleName(AsRead(caption)); }

#pragma once
// The name by which a message tells the user which field it means, as the
// user sees it named: the text of the label that names the field (its
// buddy), without its access-key marker and closing colon ("&Initial
// abundance:" is "Initial abundance"), after the title of the nearest group
// box around the field where another field of the window has a label of
// the same name ("Y-Axis Maximum" beside "X-Axis Maximum"); else the
// field's accessible name (which NameField sets from a radio button's or
// check box's caption); else the title of the nearest group box around it;
// else "This field".

#include <string>

class QString;
class QWidget;

std::string FieldName(const QWidget& field);

// Names a field that is captioned by another control, a radio button or a
// check box that chooses it ("&Proportion of individuals:"): its caption
// as the user reads it becomes the field's accessible name.
void NameField(QWidget& field, const QString& caption);

#pragma once
#include <QColor>
#include <Qt>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace vantora::forms {

class Form;

// What a window is made of, as data: one row per control, in tab order. The form layer builds,
// names (objectName = control name), places (twips) and orders them; the window's code only
// wires behaviour. See Form.h for a whole window.
enum class Kind {
    Label,        // QLabel drawn from the top; with `buddy`, its access key moves to that control
    TextBox,      // QLineEdit
    Button,       // forms::Button (never a default button); `face` gives the styled look
    Frame,        // QGroupBox with the caption as its title
    Box,          // QFrame drawn as a box, no caption: a frame when rows name it their parent,
                  // else a shape, which lies under the other controls and takes no click
    Line,         // QFrame drawn as a horizontal line, under the other controls, taking no click
    Picture,      // QWidget holding other controls, with `back` as its colour
    ComboBox,     // QComboBox; `editable` lets the user type
    ListBox,      // QListWidget
    CheckBox,     // QCheckBox
    OptionButton, // QRadioButton
    DateField,    // forms::DateField, "dd/MM/yyyy", may be empty
    Grid,         // forms::Grid, a QTableView over a model of the window's
    ProgressBar,  // QProgressBar, 0 to 100
    TextView,     // QPlainTextEdit, read-only, fixed pitch, plain text only
    Tabs,         // QTabWidget; the caption lists the pages: "NSE|BSE|FO"
    HeadStrip,    // forms::HeadStrip, a label that carries the heads of a grid below it
};

struct Twips {
    int left = 0, top = 0, width = 0, height = 0;
};

struct ControlOptions {
    const char* parent = nullptr; // a Frame, Box, Picture or Tabs row above this one; else the window
    int page = 0;                 // the page of a Tabs parent
    int maxLength = 0;            // text boxes: what typing may reach (0: no limit); set text stays whole
    bool hidden = false;
    bool disabled = false;
    bool noTabStop = false;
    bool password = false;        // text shown as "*"
    bool readOnly = false;
    bool editable = false;        // combo boxes
    bool bold = false;
    double pointSize = 0;         // in points, as the window names it (8.25, 9.75); 0: the window's
    const char* font = nullptr;   // family as the window names it ("Times New Roman"); nullptr: the window's
    bool cut = false;             // free text (a name, an address) shown up to the control's edge
                                  // and cut there; every other text is shown whole
    std::optional<QColor> face;   // buttons: a styled button with this face
    std::optional<QColor> fore;   // text colour (a system colour: systemColour(), SystemColours.h)
    std::optional<QColor> back;   // background colour
    const char* buddy = nullptr;  // labels
    Qt::Alignment align = {};
};

struct ControlSpec {
    Kind kind;
    const char* name;
    const char* caption = nullptr;
    Twips place = {};
    ControlOptions options = {};
};

// A table that is another one with more rows after it (a window that has its kind's controls
// and a few of its own).
inline std::vector<ControlSpec> joinTables(std::span<const ControlSpec> first, std::initializer_list<ControlSpec> more)
{
    std::vector<ControlSpec> all(first.begin(), first.end());
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Builds the table's controls into root, in order, for the form: every parent named in the
// table must come before its children; the focusable controls get the table's tab order.
void buildControls(Form& form, QWidget* root, std::span<const ControlSpec> table);

} // namespace vantora::forms

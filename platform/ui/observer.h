// The two small interfaces through which a renderer mirrors the model: it is told which property
// of a control or form changed and reads the new value back from the model. The model never waits
// on an observer and never learns which toolkit is behind it.
#pragma once

namespace ui {

class Control;
class Form;

// What changed; a renderer re-reads the named property (or, for the coarse ones, the whole
// contents: Items for lists, nodes and records, Columns for column sets, Rows after a Populate).
enum class Prop {
  Caption,
  Text,
  Selection,  // caret or selected text, list index, selected rows, current cell, current tab
  Value,      // check state, numeric value, date, progress, option value
  Enabled,
  Visible,
  Locked,
  TabIndex,
  Tag,
  ToolTipText,
  Colors,     // ForeColor, BackColor, FontBold, FontName
  Container,  // container or tab page
  Style,      // kind-specific settings: MaxLength, PasswordChar, MultiLine, Mask, Style, ...
  Picture,
  Items,
  Columns,
  Rows,
  Cells,
  Interval,
  Layout,
  Geometry,  // Left, Top, Width, Height set by code
};

class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  virtual void control_changed(Control& control, Prop what) = 0;
};

// What changed on a form itself.
// Size: the Host reported a new client size; Placement: code moved or sized the window.
enum class FormProp { Caption, Enabled, WindowState, Picture, Size, KeyPreview, Tag, Placement };

class FormObserver {
 public:
  virtual ~FormObserver() = default;
  virtual void form_changed(Form& form, FormProp what) = 0;
  // The form's active control changed (either may be null).
  virtual void focus_changed(Form& form, Control* from, Control* to) = 0;
  // A control was created or destroyed at run time (controls added by code).
  virtual void control_added(Form& form, Control& control) = 0;
  virtual void control_removed(Form& form, Control& control) = 0;
};

}  // namespace ui

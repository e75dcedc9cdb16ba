// Control: what every control of a form has, toolkit-free. A control is a member of its form,
// constructed with the form and its name; its properties are read with Name() and written with
// SetName(...), after the forms' property names; its events are slots the form assigns
// (cmdOk.Click = [this] { cmdOk_Click(); }). Renderers observe changes and feed the user's
// actions back through the user_* entry points, which fire the events in the desktop's order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui/observer.h"

namespace ui {

class Form;

enum class ControlKind {
  Label,
  TextBox,
  CommandButton,
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  Frame,
  Panel,
  TabControl,
  PictureBox,
  Image,
  Timer,
  DatePicker,
  DateRange,
  NumericEdit,
  MaskedEdit,
  ProgressBar,
  StatusBar,
  Toolbar,
  Menu,
  CommandBars,
  TreeView,
  ListView,
  FlexGrid,
  EditFlex,
  ReportControl,
  Chart,
  ImageList,
  CodeDescription,
  PersistCombo,
  TaskDialog,
  TaskPanel,
  CommonDialog,
  FieldChooser,
  Calendar,
};
const char* kind_name(ControlKind kind);

// What kind of row a control sits on. Cell: a grid cell given by row and column (cell()).
// The others come from placement rows (platform/ui/placement.h): Fields, caption and field
// pairs side by side; Wide, one control across the whole width; Buttons, a right-aligned row of
// buttons of equal width.
enum class RowKind { Cell, Fields, Wide, Buttons };

// Where a renderer puts the control: a row of its container (or page), with the caption of a
// label drawn beside it when the form has no label control for it. No pixel positions.
struct LayoutHint {
  int row = -1;
  int column = -1;
  int row_span = 1;
  int column_span = 1;
  std::string label;
  RowKind kind = RowKind::Cell;
  // On a Fields row: this label control is the caption of the field in the same column.
  bool caption = false;
};

// The hint of a control in a grid layout: its row, column and the columns it spans. Placement
// rows (platform/ui/placement.h) are the way to lay a form out; cells remain for old code.
inline LayoutHint cell(int row, int column = 0, int column_span = 1) {
  LayoutHint hint;
  hint.row = row;
  hint.column = column;
  hint.column_span = column_span;
  return hint;
}

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Form& form() const { return *form_; }
  ControlKind kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  // Position in a control array (cmdAlterar_Parametro(2)); -1 for a control outside arrays.
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  // Position in the form's tab order, from 0; setting it moves the controls after it down one.
  int TabIndex() const;
  void SetTabIndex(int index);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop);
  const std::string& ToolTipText() const { return tool_tip_; }
  void SetToolTipText(std::string text);
  Color ForeColor() const { return fore_color_; }
  void SetForeColor(Color color);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color color);
  bool FontBold() const { return font_bold_; }
  void SetFontBold(bool bold);
  bool FontStrikethru() const { return font_strikethru_; }
  void SetFontStrikethru(bool struck);
  // The typeface asked for ("Courier New"); empty: the desktop's own.
  const std::string& FontName() const { return font_name_; }
  void SetFontName(std::string name);
  // When false, moving the focus onto this control does not run the Validate of the control
  // that loses it.
  bool CausesValidation() const { return causes_validation_; }
  void SetCausesValidation(bool causes) { causes_validation_ = causes; }

  // The frame, panel, picture box or tab control holding this control (null: the form itself),
  // and for a tab control the page.
  Control* Container() const { return container_; }
  int ContainerPage() const { return container_page_; }
  void SetContainer(Control* container, int page = -1);
  const LayoutHint& layout() const { return layout_; }
  void set_layout(LayoutHint hint);

  // Place and size in twips inside the container (the form's client area when none): what code
  // set, or else what the Host last reported of the control's window (0 before either). A
  // control whose Left or Top code set stands where code puts it, out of the placement rows of
  // its surface; a Width or Height set by code holds that measure whatever the rows would give.
  // A negative width or height raises run-time error 380 and changes nothing.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  // Left and top, and the width and height when not negative (a negative one is left as it is).
  void Move(int left, int top, int width = -1, int height = -1);
  bool placed_by_code() const { return placed_; }
  bool width_by_code() const { return sized_width_; }
  bool height_by_code() const { return sized_height_; }
  // The Host tells where the control's window stands now; the measures code set are kept.
  void host_placed(int left, int top, int width, int height);

  // Moves the focus here as code does: Validate, LostFocus, GotFocus. Raises run-time error 5
  // when the control cannot take the focus (disabled, hidden, form not shown).
  void SetFocus();
  bool can_take_focus() const;
  bool has_focus() const;
  // Visible itself, in every container (and on the current page of a tab control).
  bool shown() const;
  // Enabled itself and in every container and its form.
  bool usable() const;
  virtual bool is_container() const { return false; }
  // Whether a kind of control can take the focus at all (labels, frames, timers cannot).
  virtual bool focusable() const { return true; }

  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  std::function<void(bool& Cancel)> Validate;
  std::function<void(int& KeyCode, int Shift)> KeyDown;
  std::function<void(int& KeyAscii)> KeyPress;
  std::function<void(int& KeyCode, int Shift)> KeyUp;
  std::function<void(int Button, int Shift, int X, int Y)> MouseDown;
  std::function<void(int Button, int Shift, int X, int Y)> MouseUp;

  // The user clicks into the control (or tabs to it): the focus moves here; false when the
  // control losing the focus kept it (Validate cancelled).
  bool user_focus();
  void user_double_click();
  // A right click: MouseDown and MouseUp with the right button, after the focus moved here.
  void user_right_click();

  void add_observer(ControlObserver* observer);
  void remove_observer(ControlObserver* observer);

  // Hooks of the form's keyboard handling, which runs KeyDown and KeyPress first.
  // wants_enter: Enter belongs to the control (a multi-line text box), not to the Default button.
  virtual bool wants_enter() const { return false; }
  virtual void key_down_default(int key_code, int shift);
  virtual void key_press_default(int key_ascii);
  // Runs before Validate when the focus is about to leave (a look-up field resolves its code).
  virtual void leaving_focus() {}
  // Whether a tab control shows a page (others show everything).
  virtual bool page_shown(int page) const;
  // The container's usable/shown state changed: focus may have to move.
  void notify_state_changed();

 protected:
  Control(Form* form, std::string name, ControlKind kind);

  // Tells the observers; property_changed runs first, for kinds that react themselves.
  void changed(Prop what);
  virtual void property_changed(Prop what) { (void)what; }
  // Calls an event slot when it is set, with the form marked busy meanwhile.
  template <class Slot, class... Args>
  void raise(const Slot& slot, Args&&... args) const {
    if (!slot) return;
    BusyScope scope(form_);
    slot(std::forward<Args>(args)...);
  }
  // Throws UserActionError when the user could not act on this control now.
  void require_usable(std::string_view action) const;
  // Inside a user action: the focus moves here (kinds that take it); false when Validate of the
  // control losing it kept it.
  bool take_user_focus();

 private:
  struct BusyScope {
    explicit BusyScope(Form* form);
    ~BusyScope();
    Form* form;
  };

  Form* form_;
  std::string name_;
  ControlKind kind_;
  int index_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
  std::string tag_;
  bool tab_stop_ = true;
  std::string tool_tip_;
  Color fore_color_ = kDefaultColor;
  Color back_color_ = kDefaultColor;
  bool font_bold_ = false;
  bool font_strikethru_ = false;
  std::string font_name_;
  bool causes_validation_ = true;
  Control* container_ = nullptr;
  int container_page_ = -1;
  LayoutHint layout_;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool placed_ = false;
  bool sized_width_ = false;
  bool sized_height_ = false;
  std::vector<ControlObserver*> observers_;

  friend class Form;
};

}  // namespace ui

// Form: a window of the system, toolkit-free. A form is a class derived from Form whose
// controls are members; it overrides the event handlers it needs (Form_Load, Form_QueryUnload,
// ...) under the forms' own names. Loading, showing, hiding and unloading fire the events in
// the desktop's order, ShowModal returns only once the form is hidden or unloaded, and the
// form runs the keyboard and focus rules (tab order, KeyPreview, Default and Cancel buttons,
// Validate) that the desktop applies, so that every Host fires the same events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui/control.h"
#include "platform/ui/observer.h"

namespace ui {

class CommandButton;
class FormRegistry;
class Host;
class Menu;

class Form {
 public:
  explicit Form(std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  // A form destroyed while loaded leaves the desktop without running its events.
  virtual ~Form();

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The form receives key events before its active control.
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool preview);
  int WindowState() const { return window_state_; }
  void SetWindowState(int state);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color color);
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string picture);
  // Size in twips, as the Host reports it (Form_Resize follows every change).
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The window's place and size in twips in the normal state, as code last asked them (the
  // place in the area the window is shown in, the size of its client area); nothing asked
  // until Move is called. The Host applies them while the window is neither maximised nor
  // minimised, and reports the size it then has.
  struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };
  const std::optional<Bounds>& normal_bounds() const { return normal_bounds_; }
  void Move(int left, int top, int width, int height);

  // A child window of the MDI main window, or the main window itself; set in the constructor.
  bool MDIChild() const { return mdi_child_; }
  bool IsMDIForm() const { return mdi_form_; }

  bool loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool modal() const { return modal_; }

  // Loads the form when it is not loaded (Form_Load).
  void Load();
  // Loads when needed and shows. Modal: returns when the form is hidden or unloaded.
  void Show(int modal = vbModeless);
  void ShowModal() { Show(vbModal); }
  void Hide();
  // Unload in code: Form_QueryUnload (vbFormCode), Form_Unload; false when either cancelled.
  bool Unload() { return unload(vbFormCode); }
  bool unload(int unload_mode);

  Control* ActiveControl() const { return active_control_; }
  // The next (or previous) control of the tab order, after `from` (null: from the start), that
  // can take the focus; null when there is none.
  Control* next_control(const Control* from, bool forward = true) const;
  // Moves the focus to the next (previous) control of the tab order, as Tab (Shift+Tab) does.
  bool focus_next(bool forward = true);

  // Every control in the order they were created.
  const std::vector<Control*>& Controls() const { return controls_; }
  // By name, ignoring case; index picks a member of a control array. Null when none.
  Control* control(std::string_view name, int index = -1) const;
  const std::vector<Control*>& tab_order() const { return tab_order_; }

  // A control created at run time; the form owns it.
  template <class C, class... Args>
  C& add_control(std::string name, Args&&... args) {
    auto owned = std::make_unique<C>(this, std::move(name), std::forward<Args>(args)...);
    C& ref = *owned;
    added_.push_back(std::move(owned));
    announce_added(ref);
    return ref;
  }
  void remove_control(Control& control);

  // The MDI main window's active child window (null when none or not the MDI form).
  Form* ActiveForm() const;
  // Shows a pop-up menu at the pointer; the chosen item's Click runs before it returns.
  void PopupMenu(Menu& menu);

  // User entry points (renderers and the test Host call these).
  void user_close();  // the window's close box: Form_QueryUnload (vbFormControlMenu), Form_Unload
  void user_key(int key_code, int shift = 0);  // one key that is not a plain character
  void user_type(std::string_view text);       // characters into the active control
  void user_activate();                        // the user brings this window to the front
  void host_resized(int width, int height);    // Form_Resize
  // The user maximised, minimised or restored the window: WindowState follows, Form_Resize.
  void host_window_state(int state);

  void add_observer(FormObserver* observer);
  void remove_observer(FormObserver* observer);

  // Whether a handler of this form or of one of its controls is running.
  bool busy() const { return busy_ > 0; }

 protected:
  void set_mdi_child(bool child) { mdi_child_ = child; }
  void set_mdi_form(bool mdi) { mdi_form_ = mdi; }

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
  }
  virtual void Form_Unload(int& Cancel) { (void)Cancel; }
  virtual void Form_Resize() {}
  virtual void Form_KeyDown(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }
  virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
  virtual void Form_KeyUp(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }

 private:
  friend class Control;
  friend class CommandButton;
  friend class FormRegistry;
  friend class Host;

  struct Busy {
    explicit Busy(Form& f) : form(f) { ++form.busy_; }
    ~Busy() { --form.busy_; }
    Form& form;
  };

  void register_control(Control& control);
  void unregister_control(Control& control);
  void announce_added(Control& control);
  void set_tab_index(Control& control, int index);
  void notify(FormProp what);
  void notify_focus(Control* from, Control* to);

  // Focus moves (form_focus.cpp).
  bool move_focus(Control* to, bool validate);
  void focus_first();
  void repair_focus();  // the active control can no longer take the focus
  // Default and Cancel buttons (a form has at most one of each).
  void set_default_button(CommandButton* button, bool cancel_button);
  CommandButton* default_button(bool cancel_button) const;

  // Keyboard (form_keys.cpp).
  void process_key(int key_code, int shift, int key_ascii);

  // Events raised by the desktop.
  void activated();
  void deactivated();
  bool unload_self(int unload_mode);
  void finish_unload();

  std::string name_;
  std::string caption_;
  std::string tag_;
  bool enabled_ = true;
  bool key_preview_ = false;
  int window_state_ = vbNormal;
  Color back_color_ = kDefaultColor;
  std::string picture_;
  int width_ = 0;
  int height_ = 0;
  std::optional<Bounds> normal_bounds_;
  bool mdi_child_ = false;
  bool mdi_form_ = false;
  bool loaded_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool in_unload_ = false;
  int busy_ = 0;

  std::vector<Control*> controls_;
  std::vector<Control*> tab_order_;
  std::vector<std::unique_ptr<Control>> added_;
  Control* active_control_ = nullptr;
  CommandButton* default_button_ = nullptr;
  CommandButton* cancel_button_ = nullptr;
  std::vector<FormObserver*> observers_;
  FormRegistry* registry_ = nullptr;
  Host* host_ = nullptr;  // the Host the form is loaded on
};

}  // namespace ui

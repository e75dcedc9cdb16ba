// Host: everything a form asks of the desktop. The Qt Host renders and asks the user; the test
// Host answers from the test's script and records what was shown. The base class keeps what
// both must do alike (the list of loaded forms, which form is active, the order of Activate and
// Deactivate), so that the two Hosts differ only in how they show and ask.
//
// A renderer follows the model: on form_loaded it builds the window and observes the form and
// its controls (FormObserver, ControlObserver), re-reading a property when told it changed; it
// turns the user's input into the model's entry points (Control::user_focus, TextBox::user_type,
// CommandButton::user_click, Form::user_key, Form::user_close, Timer::user_tick, ...), which run
// the events in the desktop's order and mirror back through the observers. It never changes the
// model's state behind those entry points, so both Hosts fire the same events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/vb/interaction.h"

namespace ui {

class Form;
class Menu;
class Timer;

struct MessageBoxRequest {
  std::string prompt;
  int buttons = 0;  // vbOKOnly + icon + default button, as MsgBox takes them
  std::string title;
};

struct InputBoxRequest {
  std::string prompt;
  std::string title;
  std::string default_text;
};

struct TaskDialogButton {
  int id = 0;
  std::string caption;
};

struct TaskDialogRequest {
  std::string window_title;
  std::string main_instruction;
  std::string content;
  std::string expanded_information;
  std::string footer;
  int common_buttons = 0;  // tdbOK, tdbYes ... added together
  std::vector<TaskDialogButton> buttons;
  int default_button = 0;
  int main_icon = 0;  // tdiWarning, tdiError, tdiInformation, tdiShield
  int footer_icon = 0;
};

struct FileDialogRequest {
  bool save = false;
  bool folder = false;  // the folder browser: a folder is chosen, not a file
  std::string title;
  std::string filter;  // "Arquivos CSV (*.csv)|*.csv|Todos (*.*)|*.*"
  int filter_index = 1;
  std::string file_name;
  std::string initial_dir;
  std::string default_ext;
  int flags = 0;
};

struct ScreenMetrics {
  int width = 0;  // twips
  int height = 0;
  int twips_per_pixel_x = 15;
  int twips_per_pixel_y = 15;
};

class Host : public vb::Interaction {
 public:
  Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host() override;

  // What the program's code asks through platform/vb/interaction.h, answered by this desktop.
  int ask(std::string_view prompt, int buttons, std::string_view title) final;
  std::optional<std::string> ask_text(std::string_view prompt, std::string_view title,
                                      std::string_view default_text) final;
  void let_events_run() final { do_events(); }
  int pointer() const final { return mouse_pointer(); }
  void set_pointer(int pointer) final { set_mouse_pointer(pointer); }
  void close_program() final { end_program(); }
  std::string front_window_name() const final;

  // Returns the answer value (vbOK, vbYes, ...).
  virtual int message_box(const MessageBoxRequest& request) = 0;
  // Null when the user cancelled.
  virtual std::optional<std::string> input_box(const InputBoxRequest& request) = 0;
  // Returns the id of the button chosen (vbOK, vbYes, vbNo, vbCancel, ... or a custom id).
  virtual int task_dialog(const TaskDialogRequest& request) = 0;
  // The chosen path, or null when cancelled.
  virtual std::optional<std::string> file_dialog(const FileDialogRequest& request) = 0;
  // The colour dialog, opened on `current`: the colour chosen (red in the lowest byte), or
  // null for Cancel.
  virtual std::optional<Color> color_dialog(Color current) = 0;
  // The item of `menu` the user chose, or null.
  virtual Menu* popup_menu(Form& form, Menu& menu) = 0;

  // Runs until `form` is hidden or unloaded, or the program is ending (the form's events run
  // through the model meanwhile). Called by ShowModal after the form is shown and activated.
  virtual void run_modal(Form& form) = 0;

  // Notifications of the model, for the renderer to follow. form_unloaded may come from the
  // form's destructor, when its controls are already gone: forget the window, read nothing.
  virtual void form_loaded(Form& form);
  virtual void form_shown(Form& form);
  virtual void form_hidden(Form& form);
  virtual void form_unloaded(Form& form);
  virtual void timer_changed(Timer& timer);

  virtual std::string clipboard_text() = 0;
  virtual void set_clipboard_text(const std::string& text) = 0;
  virtual void clear_clipboard() = 0;
  virtual void mouse_pointer_changed(int pointer);
  virtual void do_events();
  virtual ScreenMetrics screen() const = 0;
  // Whether the user's locale writes short dates day first (the program itself always shows
  // them the Brazilian way; the start-up refuses a workstation set otherwise).
  virtual bool locale_day_first() const { return true; }
  // The program ends: the desktop Host leaves its main loop after the event in progress.
  virtual void program_ending();

  // State kept alike by every Host.
  const std::vector<Form*>& forms() const { return forms_; }
  Form* active_form() const;
  Form* mdi_form() const;
  // The MDI main window's active child.
  Form* active_child() const;
  int mouse_pointer() const { return mouse_pointer_; }
  void set_mouse_pointer(int pointer);
  bool ending() const { return ending_; }
  void end_program();
  // Whether the user can reach `form` now: shown, and no modal form above it.
  bool accepts_input(const Form& form) const;

 private:
  friend class Form;
  void add_form(Form& form);
  void remove_form(Form& form);
  void form_became_visible(Form& form);
  void form_became_hidden(Form& form);
  void activate(Form& form);

  std::vector<Form*> forms_;
  // Visible forms from the bottom to the top; the last one is active.
  std::vector<Form*> z_order_;
  Form* active_ = nullptr;
  int mouse_pointer_ = 0;
  bool ending_ = false;
};

// The desktop the forms run on: one per process (the test Host sets itself for its test).
Host* current_host();
// The current Host; throws std::logic_error when none is set.
Host& host();
void set_host(Host* host);

}  // namespace ui

// TestHost: the headless desktop that tests drive. It answers message boxes, task dialogs,
// input boxes, file dialogs and pop-up menus from the answers the test queued, and fails the
// test (showing the dialog's text) when one comes with none queued; it records every dialog
// shown; a modal form runs the test's callback for it while ShowModal waits; timers fire when
// the test says. The user's typing, clicks and focus moves go through the model's user_*
// entry points, exactly as the desktop Host feeds them.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/host.h"
#include "platform/ui/timer.h"

namespace ui_test {

struct ShownDialog {
  enum class Kind { MessageBox, TaskDialog, InputBox, FileDialog, ColorDialog, PopupMenu };
  Kind kind = Kind::MessageBox;
  std::string text;         // the prompt, or a task dialog's content
  std::string title;        // the title, or a task dialog's window title
  std::string instruction;  // a task dialog's main instruction
  int buttons = 0;          // message-box button set (0..5) or task-dialog common buttons
  int icon = 0;             // vbCritical .. vbInformation, or the task dialog's main icon
  int answer = 0;           // what the test answered
};

class TestHost : public ui::Host {
 public:
  // Becomes the current Host until destroyed (the previous one is restored then).
  TestHost();
  // Fails the test for every queued answer and callback that was never used.
  ~TestHost() override;

  // The answer to the next message box or task dialog; with `expected_text`, that dialog's
  // prompt (or task-dialog content or main instruction) must be exactly that text.
  void answer(int result);
  void answer(std::string expected_text, int result);
  // The next input box: the text typed, or null for Cancel.
  void answer_input(std::optional<std::string> text);
  // The next file dialog: the path chosen, or null for Cancel.
  void answer_file(std::optional<std::string> path);
  // A save dialog answered with `path` typed and entry `filter_index` (1-based) of its filter
  // chosen: the name comes back as the desktop's dialog gives it, with that type's extension.
  void answer_file(std::string path, int filter_index);
  // The next colour dialog: the colour chosen, or null for Cancel.
  void answer_color(std::optional<ui::Color> color);
  // The next pop-up menu: the name of the item chosen, or "" to choose nothing.
  void choose_menu(std::string item_name);

  // What the user does while the next modal form of that name (or type) is shown; ShowModal
  // returns once it is done, and the test fails when the form is still shown then.
  void on_modal(std::string form_name, std::function<void(ui::Form&)> callback);
  template <class F, class Fn>
  void on_modal(Fn callback) {
    modal_callbacks_.push_back(
        {[](ui::Form& f) { return dynamic_cast<F*>(&f) != nullptr; },
         [cb = std::move(callback)](ui::Form& f) mutable { cb(dynamic_cast<F&>(f)); },
         typeid(F).name()});
  }

  const std::vector<ShownDialog>& dialogs() const { return dialogs_; }
  // The texts of every dialog shown, in order.
  std::vector<std::string> dialog_texts() const;
  void clear_dialogs() { dialogs_.clear(); }
  // Drops the answers not asked for yet: for a step that may or may not ask, as a station
  // that loses a race to another process.
  void forget_answers() { answers_.clear(); }

  // Fires the timer's interval (fails the test when it is not running).
  void fire(ui::Timer& timer);
  bool running(const ui::Timer& timer) const;
  const std::vector<ui::Timer*>& running_timers() const { return running_; }

  bool ended() const { return ending(); }
  const std::string& clipboard() const { return clipboard_; }

  // ui::Host
  int message_box(const ui::MessageBoxRequest& request) override;
  std::optional<std::string> input_box(const ui::InputBoxRequest& request) override;
  int task_dialog(const ui::TaskDialogRequest& request) override;
  std::optional<std::string> file_dialog(const ui::FileDialogRequest& request) override;
  std::optional<ui::Color> color_dialog(ui::Color current) override;
  ui::Menu* popup_menu(ui::Form& form, ui::Menu& menu) override;
  void run_modal(ui::Form& form) override;
  void timer_changed(ui::Timer& timer) override;
  std::string clipboard_text() override { return clipboard_; }
  void set_clipboard_text(const std::string& text) override { clipboard_ = text; }
  void clear_clipboard() override { clipboard_.clear(); }
  ui::ScreenMetrics screen() const override;
  bool locale_day_first() const override { return locale_day_first_; }
  void set_locale_day_first(bool day_first) { locale_day_first_ = day_first; }

 private:
  bool locale_day_first_ = true;
  struct Answer {
    std::optional<std::string> expected_text;
    int result;
  };
  struct ModalCallback {
    std::function<bool(ui::Form&)> matches;
    std::function<void(ui::Form&)> run;
    std::string what;
  };
  // The answer queued for a dialog offering `offered` (first = default), or the default and a
  // failure when none is queued.
  int take_answer(const ShownDialog& dialog, const std::vector<int>& offered, int default_index);

  ui::Host* previous_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> inputs_;
  struct FileAnswer {
    std::optional<std::string> path;
    int filter_index = 0;  // 0: the name comes back as typed
  };
  std::deque<FileAnswer> files_;
  std::deque<std::optional<ui::Color>> colors_;
  std::deque<std::string> menu_choices_;
  std::vector<ModalCallback> modal_callbacks_;
  std::vector<ShownDialog> dialogs_;
  std::vector<ui::Timer*> running_;
  std::string clipboard_;
};

}  // namespace ui_test

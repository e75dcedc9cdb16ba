/*
 * Stands in for the desktop in tests by taking answers from queues the test filled beforehand.
 * Message boxes and task dialogs share one queue; input boxes, files, colours and menus have their
 * own, and each is used first in, first out. A dialog is described in a ShownDialog, which goes
 * into dialogs_ even when no answer was queued. Mistakes are reported as non-fatal failures, so a
 * fallback result is returned and the code under test runs on. Modal forms are matched to
 * callbacks instead, and timers only tick through fire.
 */
#include "platform/ui_test/test_host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/constants.h"
#include "platform/ui/file_filter.h"
#include "platform/ui/menu.h"

namespace ui_test {
namespace {

// Names a dialog in failure messages, as in: task dialog [instruction] "text" (title "title"). An
// empty instruction or title is left out, but the text is quoted even when empty.
std::string describe(const ShownDialog& d) {
  std::string out;
  switch (d.kind) {
    case ShownDialog::Kind::MessageBox:
      out = "message box";
      break;
    case ShownDialog::Kind::TaskDialog:
      out = "task dialog";
      break;
    case ShownDialog::Kind::InputBox:
      out = "input box";
      break;
    case ShownDialog::Kind::FileDialog:
      out = "file dialog";
      break;
    case ShownDialog::Kind::ColorDialog:
      out = "colour dialog";
      break;
    case ShownDialog::Kind::PopupMenu:
      out = "pop-up menu";
      break;
  }
  if (!d.instruction.empty()) out += " [" + d.instruction + "]";
  out += " \"" + d.text + "\"";
  if (!d.title.empty()) out += " (title \"" + d.title + "\")";
  return out;
}

// The answers of a message box's button set, in the set's order.
std::vector<int> message_box_buttons(int flags) {
  // The low three bits hold the button set; the icon and default button sit in higher bits and
  // must not take part in the choice.
  switch (flags & 7) {
    case ui::vbOKCancel:
      return {ui::vbOK, ui::vbCancel};
    case ui::vbAbortRetryIgnore:
      return {ui::vbAbort, ui::vbRetry, ui::vbIgnore};
    case ui::vbYesNoCancel:
      return {ui::vbYes, ui::vbNo, ui::vbCancel};
    case ui::vbYesNo:
      return {ui::vbYes, ui::vbNo};
    case ui::vbRetryCancel:
      return {ui::vbRetry, ui::vbCancel};
    default:
      return {ui::vbOK};
  }
}

// Custom buttons come first, then the common ones in the order of the table, whatever order their
// flags were added in.
std::vector<int> task_dialog_buttons(const ui::TaskDialogRequest& r) {
  std::vector<int> out;
  const std::pair<int, int> common[] = {{ui::tdbOK, ui::vbOK},       {ui::tdbYes, ui::vbYes},
                                        {ui::tdbNo, ui::vbNo},       {ui::tdbCancel, ui::vbCancel},
                                        {ui::tdbRetry, ui::vbRetry}, {ui::tdbClose, ui::vbClose}};
  for (const auto& b : r.buttons) out.push_back(b.id);
  for (const auto& [flag, id] : common) {
    if ((r.common_buttons & flag) != 0) out.push_back(id);
  }
  // Keeps the list from being empty, which take_answer relies on when it computes size() - 1.
  if (out.empty()) out.push_back(ui::vbOK);
  return out;
}

// Searches depth first: an item is tried before its own submenu, and that submenu before the next
// item. With duplicate names the first one met wins.
ui::Menu* find_item(ui::Menu& menu, const std::string& name) {
  for (ui::Menu* item : menu.Items()) {
    if (item->Name() == name) return item;
    if (ui::Menu* inner = find_item(*item, name)) return inner;
  }
  return nullptr;
}

}  // namespace

// The earlier host is kept so that hosts can be nested, the inner one giving way to the outer when
// destroyed.
TestHost::TestHost() : previous_(ui::current_host()) { ui::set_host(this); }

// ADD_FAILURE does not leave the function, so all leftovers are reported and the previous host is
// still restored at the end.
TestHost::~TestHost() {
  for (const Answer& a : answers_) {
    ADD_FAILURE() << "answer " << a.result << " queued for "
                  << (a.expected_text ? "\"" + *a.expected_text + "\"" : std::string("a dialog"))
                  << " was never asked for";
  }
  if (!inputs_.empty()) ADD_FAILURE() << inputs_.size() << " input box answer(s) never asked for";
  if (!files_.empty()) ADD_FAILURE() << files_.size() << " file dialog answer(s) never asked for";
  if (!colors_.empty())
    ADD_FAILURE() << colors_.size() << " colour dialog answer(s) never asked for";
  if (!menu_choices_.empty()) ADD_FAILURE() << menu_choices_.size() << " menu choice(s) unused";
  for (const ModalCallback& c : modal_callbacks_) {
    ADD_FAILURE() << "the modal form " << c.what << " was never shown";
  }
  ui::set_host(previous_);
}

void TestHost::answer(int result) { answers_.push_back({std::nullopt, result}); }

void TestHost::answer(std::string expected_text, int result) {
  answers_.push_back({std::move(expected_text), result});
}

void TestHost::answer_input(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }

void TestHost::answer_file(std::optional<std::string> path) {
  // Index 0 makes file_dialog return the path as it is.
  files_.push_back({std::move(path), 0});
}

void TestHost::answer_file(std::string path, int filter_index) {
  files_.push_back({std::move(path), filter_index});
}
void TestHost::answer_color(std::optional<ui::Color> color) { colors_.push_back(color); }

void TestHost::choose_menu(std::string item_name) { menu_choices_.push_back(std::move(item_name)); }

void TestHost::on_modal(std::string form_name, std::function<void(ui::Form&)> callback) {
  // The name is compared when a form is shown, so the form need not exist yet at this point.
  modal_callbacks_.push_back(
      {[form_name](ui::Form& f) { return f.Name() == form_name; }, std::move(callback), form_name});
}

std::vector<std::string> TestHost::dialog_texts() const {
  std::vector<std::string> out;
  for (const ShownDialog& d : dialogs_) out.push_back(d.text);
  return out;
}

// Takes the front answer for a dialog and checks it against the expected text and the offered
// buttons. The result is one of the offered values in all cases, as long as that list is not
// empty.
int TestHost::take_answer(const ShownDialog& dialog, const std::vector<int>& offered,
                          int default_index) {
  // Clamped to the last button: index 3 with two buttons offered gives the second.
  const int fallback = offered[std::min<size_t>(default_index, offered.size() - 1)];
  if (answers_.empty()) {
    ADD_FAILURE() << describe(dialog) << " shown with no answer queued";
    return fallback;
  }
  const Answer a = answers_.front();
  // Removed before the checks, so a wrong answer is used up and does not spoil the next dialog.
  answers_.pop_front();
  // Either the text or the main instruction may match. A mismatch is reported, but the answer is
  // still used if the dialog has that button.
  if (a.expected_text && *a.expected_text != dialog.text &&
      *a.expected_text != dialog.instruction) {
    ADD_FAILURE() << describe(dialog) << " shown where \"" << *a.expected_text << "\" was expected";
  }
  if (std::find(offered.begin(), offered.end(), a.result) == offered.end()) {
    ADD_FAILURE() << "answer " << a.result << " is not a button of " << describe(dialog);
    return fallback;
  }
  return a.result;
}

int TestHost::message_box(const ui::MessageBoxRequest& request) {
  ShownDialog d;
  d.kind = ShownDialog::Kind::MessageBox;
  d.text = request.prompt;
  d.title = request.title;
  d.buttons = request.buttons & 7;
  d.icon = request.buttons & 0x70;
  // The default button is held in bits 8 to 11, counted from 0: 0x100 / 256 is 1, the second
  // button.
  d.answer = take_answer(d, message_box_buttons(request.buttons), (request.buttons & 0xF00) / 256);
  // Stored after the answer is known, so that the record includes it.
  dialogs_.push_back(d);
  return d.answer;
}

int TestHost::task_dialog(const ui::TaskDialogRequest& request) {
  ShownDialog d;
  d.kind = ShownDialog::Kind::TaskDialog;
  d.text = request.content;
  d.title = request.window_title;
  d.instruction = request.main_instruction;
  d.buttons = request.common_buttons;
  d.icon = request.main_icon;
  const std::vector<int> offered = task_dialog_buttons(request);
  // The request names its default by button id, while take_answer wants a position. An id that is
  // not offered falls back to the first button.
  auto it = std::find(offered.begin(), offered.end(), request.default_button);
  d.answer =
      take_answer(d, offered, it == offered.end() ? 0 : static_cast<int>(it - offered.begin()));
  dialogs_.push_back(d);
  return d.answer;
}

std::optional<std::string> TestHost::input_box(const ui::InputBoxRequest& request) {
  ShownDialog d;
  d.kind = ShownDialog::Kind::InputBox;
  d.text = request.prompt;
  d.title = request.title;
  // Recorded before the queue is looked at, so an unanswered box shows up in dialogs() as well.
  // The typed text is not put into the record.
  dialogs_.push_back(d);
  if (inputs_.empty()) {
    ADD_FAILURE() << describe(d) << " shown with no answer queued";
    return std::nullopt;
  }
  auto answer = std::move(inputs_.front());
  inputs_.pop_front();
  return answer;
}

std::optional<std::string> TestHost::file_dialog(const ui::FileDialogRequest& request) {
  ShownDialog d;
  d.kind = ShownDialog::Kind::FileDialog;
  d.text = request.file_name;
  d.title = request.title;
  dialogs_.push_back(d);
  if (files_.empty()) {
    ADD_FAILURE() << describe(d) << " shown with no answer queued";
    return std::nullopt;
  }
  FileAnswer answer = std::move(files_.front());
  files_.pop_front();
  // Only a save dialog for a file has its name adjusted to the chosen filter; opening a file or
  // picking a folder returns the path unchanged.
  if (answer.path && answer.filter_index > 0 && request.save && !request.folder) {
    return ui::name_for_filter(request.filter, answer.filter_index, *answer.path);
  }
  return answer.path;
}

std::optional<ui::Color> TestHost::color_dialog(ui::Color current) {
  ShownDialog d;
  d.kind = ShownDialog::Kind::ColorDialog;
  // The record's text is the colour the dialog opened with, in decimal: 0x00FF00 becomes "65280".
  d.text = std::to_string(current);
  dialogs_.push_back(d);
  if (colors_.empty()) {
    ADD_FAILURE() << describe(d) << " shown with no answer queued";
    return std::nullopt;
  }
  auto answer = colors_.front();
  colors_.pop_front();
  return answer;
}

ui::Menu* TestHost::popup_menu(ui::Form&, ui::Menu& menu) {
  ShownDialog d;
  d.kind = ShownDialog::Kind::PopupMenu;
  d.text = menu.Name();
  dialogs_.push_back(d);
  if (menu_choices_.empty()) {
    ADD_FAILURE() << describe(d) << " shown with no choice queued";
    return nullptr;
  }
  const std::string name = std::move(menu_choices_.front());
  menu_choices_.pop_front();
  // An empty name is the user closing the menu, which is no failure, unlike a name the menu lacks.
  if (name.empty()) return nullptr;
  ui::Menu* item = find_item(menu, name);
  if (item == nullptr)
    ADD_FAILURE() << "the pop-up menu " << menu.Name() << " has no item " << name;
  return item;
}

// Runs the first callback, in the order they were added, that matches the form. Each serves one
// showing, so a form shown twice needs two.
void TestHost::run_modal(ui::Form& form) {
  auto it = std::find_if(modal_callbacks_.begin(), modal_callbacks_.end(),
                         [&](const ModalCallback& c) { return c.matches(form); });
  if (it == modal_callbacks_.end()) {
    ADD_FAILURE() << "the modal form " << form.Name() << " (\"" << form.Caption()
                  << "\") was shown with no test callback";
    form.Hide();
    return;
  }
  // Moved out and erased before it runs, because the callback may show another modal form or add
  // callbacks, and either changes the vector that it points into.
  auto run = std::move(it->run);
  modal_callbacks_.erase(it);
  run(form);
  // A form left open is a failure unless the program is ending; it is then hidden so that it does
  // not stay visible for the rest of the test.
  if (form.Visible() && !ending()) {
    ADD_FAILURE() << "the modal form " << form.Name() << " is still shown after its callback";
    form.Hide();
  }
}

void TestHost::timer_changed(ui::Timer& timer) {
  // Removing first keeps a restarted timer from being listed twice; it moves to the end of the
  // list.
  std::erase(running_, &timer);
  if (timer.running()) running_.push_back(&timer);
}

bool TestHost::running(const ui::Timer& timer) const {
  return std::find(running_.begin(), running_.end(), &timer) != running_.end();
}

// Makes one tick at once, with no waiting; a stopped timer fails the test and does not tick.
void TestHost::fire(ui::Timer& timer) {
  if (!running(timer)) {
    ADD_FAILURE() << "the timer " << timer.Name() << " is not running";
    return;
  }
  timer.user_tick();
}

// Fixed values, so results do not depend on the machine's screen: 1920 * 15 is 28800 and 1080 * 15
// is 16200.
ui::ScreenMetrics TestHost::screen() const { return {1920 * 15, 1080 * 15, 15, 15}; }

}  // namespace ui_test

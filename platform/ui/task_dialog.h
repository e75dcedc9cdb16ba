// TaskDialog: a form's task-dialog control, holding the texts, buttons and icons of the next
// dialog; ShowDialog asks the Host and returns the id of the button chosen (vbOK, vbYes, ...).
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/host.h"

namespace ui {

class TaskDialog : public Control {
 public:
  TaskDialog(Form* form, std::string name);

  TaskDialogRequest& request() { return request_; }
  const std::string& WindowTitle() const { return request_.window_title; }
  void SetWindowTitle(std::string text) { request_.window_title = std::move(text); }
  const std::string& MainInstruction() const { return request_.main_instruction; }
  void SetMainInstruction(std::string text) { request_.main_instruction = std::move(text); }
  const std::string& Content() const { return request_.content; }
  void SetContent(std::string text) { request_.content = std::move(text); }
  const std::string& ExpandedInformation() const { return request_.expanded_information; }
  void SetExpandedInformation(std::string text) { request_.expanded_information = std::move(text); }
  const std::string& Footer() const { return request_.footer; }
  void SetFooter(std::string text) { request_.footer = std::move(text); }
  int CommonButtons() const { return request_.common_buttons; }
  void SetCommonButtons(int buttons) { request_.common_buttons = buttons; }
  int MainIcon() const { return request_.main_icon; }
  void SetMainIcon(int icon) { request_.main_icon = icon; }
  int FooterIcon() const { return request_.footer_icon; }
  void SetFooterIcon(int icon) { request_.footer_icon = icon; }
  int DefaultButton() const { return request_.default_button; }
  void SetDefaultButton(int id) { request_.default_button = id; }
  void AddButton(std::string caption, int id) {
    request_.buttons.push_back({id, std::move(caption)});
  }
  // Clears every text, button and icon.
  void Reset() { request_ = {}; }

  int ShowDialog();
  bool focusable() const override { return false; }

 private:
  TaskDialogRequest request_;
};

}  // namespace ui

// StatusBar: a strip of panels, each with a key and a text. Panels count from 1, as the forms
// number them.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

constexpr int sbrNoAutoSize = 0;
constexpr int sbrSpring = 1;
constexpr int sbrContents = 2;

class StatusBar;

class StatusPanel {
 public:
  int Index() const { return index_; }
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  int Width() const { return width_; }  // twips
  void SetWidth(int width);
  int AutoSize() const { return auto_size_; }
  void SetAutoSize(int auto_size);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

 private:
  friend class StatusBar;
  explicit StatusPanel(StatusBar* bar) : bar_(bar) {}
  StatusBar* bar_;
  int index_ = 0;
  std::string key_;
  std::string text_;
  int width_ = 1440;
  int auto_size_ = sbrNoAutoSize;
  int alignment_ = vbLeftJustify;
  bool visible_ = true;
};

class StatusBar : public Control {
 public:
  StatusBar(Form* form, std::string name);

  // Adds a panel at `index` (1-based; -1 at the end). A key already used raises run-time error
  // 35602.
  StatusPanel& AddPanel(int index = -1, std::string key = {}, std::string text = {});
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // By position from 1 (run-time error 35600 when out of range) or by key (null when none).
  StatusPanel& Panel(int index);
  StatusPanel* Panel(std::string_view key);
  void ClearPanels();
  const std::string& SimpleText() const { return simple_text_; }
  void SetSimpleText(std::string text);

  std::function<void(StatusPanel& Panel)> PanelClick;
  std::function<void(StatusPanel& Panel)> PanelDblClick;

  void user_click_panel(int index);
  void user_double_click_panel(int index);
  bool focusable() const override { return false; }

 private:
  friend class StatusPanel;
  void renumber();
  std::vector<std::unique_ptr<StatusPanel>> panels_;
  std::string simple_text_;
};

}  // namespace ui

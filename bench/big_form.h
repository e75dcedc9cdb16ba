// The form of 100 controls that the form benchmarks open and close: 40 text boxes, 20 labels,
// 10 combos, 10 check boxes, 10 buttons, 9 frames and a report grid, laid out by placement rows
// and filled by its Load.
#pragma once

#include <deque>
#include <string>

#include "platform/ui/ui.h"

namespace bench {

class BigForm : public ui::Form {
 public:
  BigForm() : ui::Form("frmBig") {
    for (int i = 0; i < 40; ++i) {
      auto& t = text.emplace_back(this, "txtCampo" + std::to_string(i));
      t.Change = [this] { ++changes; };
    }
    for (int i = 0; i < 20; ++i)
      labels.emplace_back(this, "lblCampo" + std::to_string(i), "Campo:");
    for (int i = 0; i < 10; ++i) combos.emplace_back(this, "cboLista" + std::to_string(i));
    for (int i = 0; i < 10; ++i) checks.emplace_back(this, "chkOpcao" + std::to_string(i));
    for (int i = 0; i < 10; ++i) {
      auto& b = buttons.emplace_back(this, "cmdAcao" + std::to_string(i), "Ação");
      b.Click = [this] { ++clicks; };
    }
    for (int i = 0; i < 9; ++i) frames.emplace_back(this, "fraGrupo" + std::to_string(i));
    for (int c = 0; c < 5; ++c) rpt.Columns().Add(c, "Coluna " + std::to_string(c), 80);
    lay_out();
  }

  // Placement rows as the program's forms have them: captioned fields two to a row, check
  // boxes in frames, the grid across the form and the buttons at the bottom.
  void lay_out() {
    ui::Placement rows(*this);
    for (int i = 0; i < 20; ++i) rows.row().field(labels[i], text[i]).field("Campo", text[20 + i]);
    for (int i = 0; i < 10; i += 2)
      rows.row().field("Lista", combos[i]).field("Lista", combos[i + 1]);
    for (int i = 0; i < 9; ++i) {
      rows.wide(frames[i]);
      ui::Placement(frames[i]).field(checks[i]);
    }
    rows.field(checks[9]).wide(rpt);
    rows.buttons({buttons[0], buttons[1], buttons[2], buttons[3], buttons[4]});
    rows.buttons({buttons[5], buttons[6], buttons[7], buttons[8], buttons[9]});
  }

  // What Form_Load does: fill the lists and the grid, set the texts.
  void fill() {
    for (auto& c : combos) {
      for (int k = 0; k < 10; ++k) c.AddItem("Item " + std::to_string(k));
      c.SetListIndex(0);
    }
    for (int r = 0; r < 50; ++r) {
      ui::ReportRecord& rec = rpt.Records().Add();
      for (int c = 0; c < 5; ++c) rec.AddItem(r * 10 + c).SetCaption("valor");
    }
    rpt.Populate();
    for (auto& t : text) t.SetText("texto");
  }

  std::deque<ui::TextBox> text;
  std::deque<ui::Label> labels;
  std::deque<ui::ComboBox> combos;
  std::deque<ui::CheckBox> checks;
  std::deque<ui::CommandButton> buttons;
  std::deque<ui::Frame> frames;
  ui::ReportControl rpt{this, "rptGrade"};
  int changes = 0;
  int clicks = 0;

 protected:
  void Form_Load() override { fill(); }
};

}  // namespace bench

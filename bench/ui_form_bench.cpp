// Opening and closing a form of 100 controls through the headless Host, against building the
// same form and calling its load handler directly: what the Host adds to a form's life.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"

namespace {

class BigForm : public ui::Form {
 public:
  BigForm() : ui::Form("frmBig") {
    for (int i = 0; i < 40; ++i) {
      auto& t = text.emplace_back(this, "txtCampo" + std::to_string(i));
      t.Change = [this] { ++changes; };
    }
    for (int i = 0; i < 20; ++i) labels.emplace_back(this, "lblCampo" + std::to_string(i), "Campo:");
    for (int i = 0; i < 10; ++i) combos.emplace_back(this, "cboLista" + std::to_string(i));
    for (int i = 0; i < 10; ++i) checks.emplace_back(this, "chkOpcao" + std::to_string(i));
    for (int i = 0; i < 10; ++i) {
      auto& b = buttons.emplace_back(this, "cmdAcao" + std::to_string(i), "Ação");
      b.Click = [this] { ++clicks; };
    }
    for (int i = 0; i < 9; ++i) frames.emplace_back(this, "fraGrupo" + std::to_string(i));
    for (int c = 0; c < 5; ++c) rpt.Columns().Add(c, "Coluna " + std::to_string(c), 80);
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

void BM_OpenCloseThroughHeadlessHost(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    BigForm form;
    form.Show();
    form.buttons[3].user_click();
    form.Unload();
    benchmark::DoNotOptimize(form.changes);
  }
}
BENCHMARK(BM_OpenCloseThroughHeadlessHost)->Unit(benchmark::kMicrosecond);

void BM_HandlersCalledDirectly(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    BigForm form;
    form.fill();
    form.buttons[3].Click();
    benchmark::DoNotOptimize(form.changes);
  }
}
BENCHMARK(BM_HandlersCalledDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

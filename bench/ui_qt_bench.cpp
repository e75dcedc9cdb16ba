// Opening and closing a form of 100 controls in the Qt Host (offscreen unless a platform is
// named): the form's window and widgets built, shown, one button clicked, unloaded, and the
// window's deferred deletion run, so that each iteration leaves nothing behind.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <deque>
#include <string>

#include "platform/ui/ui.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_host.h"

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
  void Form_Load() override {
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
};

QApplication& application() {
  static int argc = 1;
  static char name[] = "ui_qt_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

void BM_OpenCloseInQtHost(benchmark::State& state) {
  application();
  ui_qt::QtHost host;
  for (auto _ : state) {
    BigForm form;
    form.Show();
    ui_qt::FormView* view = host.view(form);
    view->flush();
    static_cast<QPushButton*>(view->widget(form.buttons[3]))->click();
    form.Unload();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    benchmark::DoNotOptimize(form.clicks);
  }
}
BENCHMARK(BM_OpenCloseInQtHost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Opening and closing a form of 100 controls in the Qt Host (offscreen unless a platform is
// named): the form's window and widgets built, shown, one button clicked, unloaded, and the
// window's deferred deletion run, so that each iteration leaves nothing behind.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <deque>
#include <string>

#include "bench/big_form.h"
#include "platform/ui/ui.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_host.h"

namespace {

using bench::BigForm;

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

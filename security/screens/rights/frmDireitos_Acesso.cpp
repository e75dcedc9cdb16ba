#include "security/screens/rights/frmDireitos_Acesso.h"

#include <exception>

namespace {

using ui::cell;

// Wider columns than the owner forms': this window is the tree alone.
constexpr security::MenuTreeWidths kWidths{
    .function = 1200, .action = 200, .description = 1200, .key = 100};

}  // namespace

frmDireitos_Acesso::frmDireitos_Acesso()
    : ui::Form("frmDireitos_Acesso"), tree_(rptTree, imgList_16, nullptr, kWidths) {
  SetCaption("Direitos de Acesso");
  imgList_16.Add(-1, "Pasta", "folder");
  imgList_16.Add(-1, "Funcao", "item");
  tskPainel.set_layout(cell(0, 0));
  rptTree.set_layout(cell(0, 1));
  stdBar.set_layout(cell(1, 0, 2));
  tmrResize.Tick = [this] { tmrResize_Timer(); };
}

void frmDireitos_Acesso::Form_Load() { Load_Tree(); }

void frmDireitos_Acesso::Load_Tree() { tree_.Load_Tree(); }

// The renderer lays the panel and the tree side by side from the hints; the timer only lets a
// burst of resize events settle into one layout pass.
void frmDireitos_Acesso::Form_Resize() { tmrResize.SetEnabled(true); }

void frmDireitos_Acesso::tmrResize_Timer() {
  try {
    rptTree.Redraw();
  } catch (const std::exception&) {
    // A layout that fails leaves the window as it was.
  }
  tmrResize.SetEnabled(false);
}

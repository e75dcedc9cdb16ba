#include "core/frmSplash.h"

#include "core/app_title.h"
#include "core/session_context.h"

namespace {

ui::LayoutHint row(int r) {
  ui::LayoutHint hint;
  hint.row = r;
  hint.column = 0;
  return hint;
}

}  // namespace

frmSplash::frmSplash() : ui::Form("frmSplash") {
  SetCaption(core::kAppTitle);
  lblProduto.set_layout(row(0));
  lblVersao.set_layout(row(1));
  lblStatus.set_layout(row(2));
  lblProduto.SetAlignment(ui::vbCenter);
  lblVersao.SetAlignment(ui::vbCenter);
  lblStatus.SetAlignment(ui::vbCenter);
}

void frmSplash::Form_Load() { lblVersao.SetCaption(Session().BuildText); }

#include "core/screens/session/frmSplash.h"

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/placement.h"

frmSplash::frmSplash() : ui::Form("frmSplash") {
  SetCaption(core::kAppTitle);
  // Product, build and status, one centred line each across the window.
  ui::Placement(*this).wide(lblProduto).wide(lblVersao).wide(lblStatus);
  lblProduto.SetAlignment(ui::vbCenter);
  lblVersao.SetAlignment(ui::vbCenter);
  lblStatus.SetAlignment(ui::vbCenter);
}

void frmSplash::Form_Load() {
  lblVersao.SetCaption(Session().BuildText);
  // The window keeps the size it takes when it first shows: the status line is given room for
  // two lines from the start, since the local database's progress names its files, more than a
  // line holds.
  if (lblStatus.Caption().find('\n') == std::string::npos)
    lblStatus.SetCaption(lblStatus.Caption() + "\n ");
}

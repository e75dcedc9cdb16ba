/*
 * Lays out a message line, a three-column product list and one button, then centres the window
 * when it loads; it reads no data itself, so the rows and the message text must come from its
 * caller.
 */
#include "production/screens/reservation/frmNaoEmpenhados.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"

namespace production {

frmNaoEmpenhados::frmNaoEmpenhados() : ui::Form("frmNaoEmpenhados") {
  SetCaption("Saldo Insuficiente");
  lvwProd.SetView(ui::lvwReport);
  lvwProd.SetFullRowSelect(true);
  lvwProd.AddColumn(-1, "", "Produto", 5200);
  lvwProd.AddColumn(-1, "", "Requerido", 1400, ui::lvwColumnRight);
  lvwProd.AddColumn(-1, "", "Disponível", 1400, ui::lvwColumnRight);
  ui::Placement(*this).wide(lblMsg).wide(lvwProd).buttons({cmdOk});
  cmdOk.Click = [this] { cmdOk_Click(); };
}

void frmNaoEmpenhados::Form_Load() { Voq_Proc::CenterForm(*this); }

}  // namespace production

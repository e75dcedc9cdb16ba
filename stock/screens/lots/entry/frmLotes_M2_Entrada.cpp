/*
 * Keeps a piece count, two side lengths and their total in step with the input boxes, recomputing
 * on each change and again on confirmation. Both buttons only hide the form, so the accessors
 * still return the values and the confirmation flag afterwards.
 */
#include "stock/screens/lots/entry/frmLotes_M2_Entrada.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"

namespace stock::lots {

namespace {
constexpr double kMostPieces = 32767;  // the pieces are a 16-bit whole number
}

frmLotes_M2_Entrada::frmLotes_M2_Entrada() : ui::Form("frmLotes_M2_Entrada") {
  SetCaption("Geração de Números de Lote");
  txtTotal.SetReadOnly(true);
  txtTotal.SetEnabled(false);
  ui::Placement(*this)
      .field("Número de Peças:", txtPecas)
      .field("Comprimento (M):", txtComprimento)
      .field("Largura (M):", txtLargura)
      .field("Total (M2):", txtTotal)
      .buttons({cmdConfirmar, cmdCancelar});
  txtPecas.Change = [this] { recompute(); };
  txtComprimento.Change = [this] { recompute(); };
  txtLargura.Change = [this] { recompute(); };
  cmdConfirmar.Click = [this] { cmdConfirmar_Click(); };
  // Clears the flag so that an earlier confirmation isn't read as the answer to this showing.
  cmdCancelar.Click = [this] {
    confirmado_ = false;
    Hide();
  };
}

// Drops any fraction of the piece count and turns a count outside 1 to 32767 into 0, which makes
// the total 0 too. For example, 3 pieces of 2.50 by 1.20 give 9.00.
void frmLotes_M2_Entrada::recompute() {
  const double pieces = std::trunc(txtPecas.Value());
  pecas_ = pieces > 0 && pieces <= kMostPieces ? static_cast<int>(pieces) : 0;
  comprimento_ = Marn_Generic::SqlNumberValue(db::Value(txtComprimento.Value()), 2);
  largura_ = Marn_Generic::SqlNumberValue(db::Value(txtLargura.Value()), 2);
  total_ = pecas_ * comprimento_ * largura_;
  txtTotal.SetValue(total_);
}

void frmLotes_M2_Entrada::cmdConfirmar_Click() {
  recompute();
  // Tested on the box itself and before the total: 40000 pieces have already become 0 in
  // recompute, so the next test would blame the total instead.
  if (txtPecas.Value() > kMostPieces) {
    ui::MsgBox("O número de peças não pode superar 32.767.", ui::vbOKOnly | ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return;
  }
  if (!(total_ > 0)) {
    ui::MsgBox("O total em M2 precisa ser superior a zero.", ui::vbOKOnly | ui::vbExclamation,
               Voq_Proc::kMessageTitle);
    return;
  }
  confirmado_ = true;
  Hide();
}

}  // namespace stock::lots

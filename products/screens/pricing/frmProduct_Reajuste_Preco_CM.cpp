/*
 * Collects the choices for a moving average cost readjustment and checks them before letting the
 * dialog close as confirmed. Loading fills the two combo boxes from one query of movement types,
 * and confirming requires a choice in both. Either button hides the form, which keeps the
 * selections readable for the caller.
 */
#include "products/screens/pricing/frmProduct_Reajuste_Preco_CM.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/store/price_readjust_store.h"

namespace products {

frmProduct_Reajuste_Preco_CM::frmProduct_Reajuste_Preco_CM()
    : ui::Form("frmProduct_Reajuste_Preco_CM") {
  SetCaption(" Reajustar Custo Médio");
  lblEntrada.SetCaption("Movimento para Entrada:");
  lblSaida.SetCaption("Movimento para Saída:");
  lblAtencao.SetCaption(
      "Atenção! Somente produtos que possuirem Saldo Físico superior a zero terão seu Custo "
      "Médio alterado.");
  // The only choice there is starts chosen.
  optCusto_Ultima_Nota.SetValue(true);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };

  ui::Placement(fraAjustar).field(optCusto_Ultima_Nota);
  ui::Placement(fraKardex).field(lblEntrada, cboEntrada).field(lblSaida, cboSaida);
  ui::Placement form(*this);
  form.wide(fraAjustar).wide(fraKardex).wide(lblAtencao).buttons({cmdOk, cmdFechar});
}

void frmProduct_Reajuste_Preco_CM::Form_Load() {
  Voq_Proc::CenterForm(*this);
  db::Recordset rs = kardex_movement_types();
  for (; !rs.EOF_(); rs.MoveNext()) {
    // Field 3 decides the list: "E" goes to entries and "S" to exits, after trimming and
    // upper-casing, so " e" counts as "E". Types of another kind appear in neither.
    const std::string kind = vb::UCase(vb::Trim(rs.Fields(3).Value().text_or_empty()));
    const std::string text = vb::Trim(rs.Fields(1).Value().text_or_empty()) + " - " +
                             vb::Trim(rs.Fields(2).Value().text_or_empty());
    const std::string key = vb::Trim(rs.Fields(0).Value().text_or_empty());
    if (kind == "E") ui::add_keyed(cboEntrada, text, key);
    if (kind == "S") ui::add_keyed(cboSaida, text, key);
  }
}

void frmProduct_Reajuste_Preco_CM::cmdOk_Click() {
  std::string refusal;
  // Only the first problem found is reported. A ListIndex below 0 means nothing is chosen, which
  // is also the case when a list is empty.
  if (!optCusto_Ultima_Nota.Value()) {
    refusal = "Informe corretamente o novo Custo Médio no campo \"Ajustar Para\"";
  } else if (cboEntrada.ListIndex() < 0 || cboSaida.ListIndex() < 0) {
    refusal = "Informe corretamente os movimentos para entrada e saída na Ficha Kardex";
  }
  if (!refusal.empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Preenchimento Inválido", refusal, "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, 1, 1, 3);
    // The dialog stays open and success_ is untouched, so the user can correct the choice.
    return;
  }
  success_ = true;
  Hide();
}

void frmProduct_Reajuste_Preco_CM::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace products

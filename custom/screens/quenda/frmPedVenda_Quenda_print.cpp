// The follow-up report of the firm's form: a budget prints its own follow-up, an order the
// follow-up of the budget it was made from (the report selects budgets by their key, so an
// order's own key would select nothing). The firm's custom payment condition text, which the
// form opens with, and a fiscal history appended to the memo on a line of its own.
#include <string>

#include "core/session/session_context.h"
#include "custom/quenda/quenda_seller_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace custom {

std::string frmPedVenda_Quenda::Follow_Up_Key() {
  if (CurrentKey().empty()) return {};
  return TipoDocumento() == 1 ? CurrentKey() : quenda::store::order_budget_key(CurrentKey());
}

void frmPedVenda_Quenda::cmdPrint_Quenda_Click() {
  if (CurrentKey().empty()) return;
  const std::string key = Follow_Up_Key();
  if (key.empty()) {
    vb::MsgBox(
        "Este pedido não foi gerado a partir de um orçamento: não há acompanhamento a imprimir.",
        vb::vbOKOnly | vb::vbExclamation, kTitle);
    return;
  }
  print_follow_up(key);
}

void frmPedVenda_Quenda::installation_condition_texts() {
  if (vb::Left(Session().DatabaseUpper(), 13) != "QUENDA_CAMBUI") return;
  cboDET_Condicao_Personalizada.AddItem(
      Session().BranchCode == "010"
          ? "3 X IGUAIS OU À VISTA 10% DESCONTO"
          : "Em até 10 pagamentos sem juros ou à vista com 10% de desconto, exceto para tecidos.");
  cboDET_Condicao_Personalizada.AddItem("");
  cboDET_Condicao_Personalizada.SetListIndex(0);
  optDET_Cond_Customizada.SetValue(true);
  optDET_Cond_Customizada_Click();
}

void frmPedVenda_Quenda::cmdSomar_Historico_Quenda_Click() {
  if (cboHistorico.ListIndex() < 0) return;
  const std::string text =
      sales::order_entry::fiscal_history_text(vb::Trim(vb::Right(cboHistorico.Text(), 10)));
  const std::string memo = txtMemo.Text();
  txtMemo.SetText(vb::Trim(memo).empty() ? text : memo + "\r\n" + text);
}

}  // namespace custom

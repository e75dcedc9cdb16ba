// The viewer's foreign-trade commands: the export rate applied to every item and the document
// recalculated with it in one transaction, the import cost recomputed into the stock records,
// and the import expenses written when changed on a document shown read-only.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/vb/interaction.h"

namespace invoicing::viewer {
namespace {

namespace is = item_store;

bool ask(const std::string& text) {
  return vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}
void inform(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
}

// The installations whose import cost is worked out by their own form.
bool own_import_cost_form() {
  const std::string db = Session().DatabaseUpper();
  for (const char* name : {"SOLDRAN", "BRUNHOLT", "PALSOR", "DERVA"})
    if (db == name) return true;
  return false;
}

}  // namespace

void frm_ConsultaNotaFiscal::cmdCotacao_Recalcular_Click() {
  if (key_.empty()) return;
  if (!ask("Confirma recálculo com base na cotação informada?")) return;
  const is::Money rate = is::cut2(vb::Currency::from_double(txtCotacao_Atual.Value()));
  // The rate and the new prices are written inside the recalculation's transaction: a refused
  // recalculation keeps the old ones.
  if (LocalRecalculate_New(false, [&] { is::apply_export_rate(key_, rate); }))
    inform("Recálculo efetuado.");
}

void frm_ConsultaNotaFiscal::cmdRecalcularCustoImportacao_Click() {
  if (key_.empty()) return;
  if (own_import_cost_form()) {
    if (!viewer_dialogs().import_cost) {
      vb::MsgBox("Este recurso ainda não está disponível nesta versão.",
                 vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
      return;
    }
    viewer_dialogs().import_cost(key_);
    return;
  }
  if (!ask("Confirma recálculo do custo de importação e atualização no Kardex?\r\n\r\nCusto\r\n"
           "(=) Total do Produto\r\n(-) ICMS\r\n(+) Despesas Acessórias Rateadas\r\n(+) II"))
    return;
  const bool product_cost = ask("Deseja atualizar o custo no cadastro do produto também?");
  try {
    Marn_Generic::BusyWork busy("Recalculando...");
    fiscal::Cls_NotaFiscal::Recalcular_Custo_Importacao(key_, product_cost);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, "frm_ConsultaNotaFiscal.cmdRecalcularCustoImportacao()");
    return;
  }
  inform("Recálculo realizado com sucesso.");
}

void frm_ConsultaNotaFiscal::txtDespesas_Importacao_LostFocus() {
  if (key_.empty() || cmdSalvar.Enabled()) return;
  if (!ask("Deseja alterar o Total das Despesas com Importação?")) return;
  is::write_import_expenses(key_, vb::Currency::from_double(txtDespesas_Importacao.Value()));
}

}  // namespace invoicing::viewer

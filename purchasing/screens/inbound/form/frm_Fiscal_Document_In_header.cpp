// The header's handlers: the model and its footer tab, the branch's warehouse, the issuer kind
// and search, the sales-return set-up and the item tax option.
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"

namespace purchasing::inbound {
namespace {

// Reacts to the choices made in the document's header. The model decides which footer page and
// consumption combos are available, the branch proposes its default warehouse, and the issuer kind
// decides whether the lookup searches customers or suppliers. Changes of issuer or issuer kind end
// in or pass through Verifica_Devolucao_Venda, which shows the return page and prepares its fields
// when the first item's movement type is a return. The tax option opens or closes the tax columns
// and has the grid shaded again.
std::string model_code(const std::string& entry) { return vb::Trim(vb::Left(entry, 2)); }

}  // namespace

void frm_Fiscal_Document_In::cboModelo_Click() {
  tabRodape.SetTab(kImpostos);
  // Everything specific to a model is hidden and disabled first, so nothing stays behind from the
  // previous choice. With no model selected, or one not tested below, it stays that way.
  for (int page : {kRetencoesPage, kEnergia, kCTe}) tabRodape.SetTabVisible(page, false);
  for (ui::ComboBox* c :
       {&cboClasse_Consumo_Energia, &cboEnergia_Grupo_Tensao, &cboEnergia_Tipo_Ligacao,
        &cboClasse_Consumo_Gas, &cboClasse_Consumo_Agua})
    c->SetEnabled(false);
  const std::string code = cboModelo.ListIndex() >= 0 ? model_code(cboModelo.Text()) : "";
  if (code == "SV" || code == "7") {
    tabRodape.SetTabVisible(kRetencoesPage, true);
  } else if (code == "6" || code == "28" || code == "29") {
    tabRodape.SetTabVisible(kEnergia, true);
    // The three utility models share one page but not its combos: 6 enables the three energy ones,
    // 28 the gas one and 29 the water one.
    if (code == "6") {
      cboClasse_Consumo_Energia.SetEnabled(true);
      cboEnergia_Grupo_Tensao.SetEnabled(true);
      cboEnergia_Tipo_Ligacao.SetEnabled(true);
    } else {
      (code == "28" ? cboClasse_Consumo_Gas : cboClasse_Consumo_Agua).SetEnabled(true);
    }
  } else if (code == "57" || code == "67") {
    tabRodape.SetTabVisible(kCTe, true);
  }
}

void frm_Fiscal_Document_In::Selecionar_Modelo(const std::string& modelo) {
  // A locked model combo keeps its entry. A code that isn't in the list also leaves the selection
  // as it was.
  if (!cboModelo.Enabled()) return;
  for (int i = 0; i < cboModelo.ListCount(); ++i) {
    if (model_code(cboModelo.List(i)) == modelo) {
      // Selecting the entry runs cboModelo_Click as the user's choice does.
      cboModelo.SetListIndex(i);
      return;
    }
  }
}

void frm_Fiscal_Document_In::cboFilial_Click() {
  if (cboFilial.ListIndex() < 0) return;
  const std::string warehouse =
      form_store::branch_default_warehouse(mod_Shared::BranchCodeOf(cboFilial));
  // A branch without a default warehouse, or with one that isn't in the list, leaves the current
  // warehouse selected.
  if (warehouse.empty()) return;
  for (int i = 0; i < cboAlmoxarifado.ListCount(); ++i) {
    if (vb::Trim(cboAlmoxarifado.ItemKey(i)) == warehouse) {
      cboAlmoxarifado.SetListIndex(i);
      return;
    }
  }
}

void frm_Fiscal_Document_In::optEmitente_Click() {
  Verifica_Devolucao_Venda();
  // The issuer field is emptied because its code belongs to the other kind of issuer. A saved
  // document keeps its issuer.
  if (mvarCurrentKey.empty() && !perDist.Description().empty()) perDist.ClearField();
}

// Fills the issuer field either from a search window or from a typed code, and reports through key
// and found. With neither issuer option set, both are left untouched.
void frm_Fiscal_Document_In::perDist_Search(std::string& key, bool& found, int mode) {
  const bool customer = optCliente.Value();
  const bool supplier = optFornecedor.Value();
  if (customer || supplier) {
    if (mode == ui::kLookupSearch) {
      std::string chosen;
      if (customer) {
        Cls_Search_Customer search;
        search.ShowSearch(false);
        chosen = search.CustomerKey();
      } else {
        Cls_Search_Distributor search;
        search.ShowSearch();
        chosen = search.DistributorKey();
      }
      // Closing the search without a choice changes nothing, so an issuer already in the field
      // remains and still counts as found.
      if (!vb::Trim(chosen).empty()) {
        perDist.SetCode(form_store::issuer_code(supplier, chosen));
        perDist.SetDescription(form_store::issuer_description(supplier, chosen));
        key = chosen;
      }
    } else if (mode == ui::kLookupCode) {
      // The typed code is padded with zeros to the field's width before the key is taken, so a
      // short entry can match the full code.
      perDist.SetCode(Voq_Proc::ZeroFill(perDist.Code(), perDist.CodeWidth()));
      key = issuer_key();
      perDist.SetDescription(form_store::issuer_description(supplier, key));
    }
    // The description is the test for success: an issuer whose description comes back empty counts
    // as not found.
    found = !perDist.Description().empty();
    if (found) {
      try {
        Voq_Proc::SafeSetFocus(&txtType);
      } catch (...) {
        // The series field may not take the focus while the form is not shown.
      }
    }
  }
  Verifica_Devolucao_Venda();
}

void frm_Fiscal_Document_In::Verifica_Devolucao_Venda() {
  // The return page applies only to an unsaved document that has items and whose issuer is not a
  // supplier.
  if (!mvarCurrentKey.empty() || item_count() == 0 || optFornecedor.Value()) {
    tabRodape.SetTabVisible(kDevolucao, false);
    return;
  }
  // Supplier and total from an earlier check are dropped before the movement type is known, so
  // they are cleared even if the type turns out not to be a return.
  perDevolucaoFornecedor.ClearField();
  txtTotalDevolver.SetText("0");
  const std::optional<bool> is_return =
      form_store::movement_type_is_return(vb::Trim(item_values(0).moviment_type));
  // No answer for the movement type is different from "not a return": the page is left as it is,
  // shown or hidden.
  if (!is_return) return;
  if (!*is_return) {
    tabRodape.SetTabVisible(kDevolucao, false);
    return;
  }
  tabRodape.SetTabVisible(kDevolucao, true);
  txtDesc.SetText("DEVOLUÇÃO DE VENDA REF NF:");
  txtDocu_Numb.SetText("DEV. VENDA");
  cmdCadastro_Fornecedor.SetEnabled(true);
  // The returning customer may also be registered as a supplier, so the customer's document digits
  // are used to look up a supplier code. If there is one, the lookup is raised as for a typed
  // code, which lets the field complete itself.
  const std::string supplier =
      form_store::supplier_code_by_document(form_store::customer_document_digits(issuer_key()));
  if (!supplier.empty()) {
    perDevolucaoFornecedor.SetCode(supplier);
    perDevolucaoFornecedor.RaiseLookup(ui::kLookupCode);
  }
}

void frm_Fiscal_Document_In::optRecalcular_Itens_Click(bool recalcular) {
  // Turning recalculation on computes the totals at once and then locks the tax columns; turning
  // it off opens them for typing. The shading comes last because it reads the flags just set.
  if (recalcular) Calcula_Total();
  set_tax_columns_editable(!recalcular);
  Formata_Itens();
}

void frm_Fiscal_Document_In::set_tax_columns_editable(bool editable) {
  // Find returns null for a column the grid doesn't have, so this can be called before the columns
  // are built, with no effect.
  for (int c : {kBaseICMS, kValorICMS, kBaseCredICMS, kValorCredICMS, kBaseIPI, kValorIPI,
                kBaseCredIPI, kValorCredIPI, kBaseCredPIS, kAliqPIS, kValorCredPIS, kBaseCredCOFINS,
                kAliqCOFINS, kValorCredCOFINS})
    if (ui::ReportColumn* column = rptItens.Columns().Find(c)) column->SetEditable(editable);
}

void frm_Fiscal_Document_In::set_share_columns_editable(bool editable) {
  for (int c : {kFreteRat, kDescontoRat, kDespAcessRat, kSeguroRat})
    if (ui::ReportColumn* column = rptItens.Columns().Find(c)) column->SetEditable(editable);
}

}  // namespace purchasing::inbound

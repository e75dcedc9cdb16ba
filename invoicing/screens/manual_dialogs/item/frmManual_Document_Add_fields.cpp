// The item dialog's field guards: the 0 to 100 check of the rates, the ICMS-ST calculator and
// the searches of the tax situation codes.
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "fiscal/screens/icms_st/frmICMS_ST.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/screens/manual_dialogs/item/item_dialog_fields.h"
#include "platform/ui/form_registry.h"

namespace invoicing {

using namespace manual::item_dialog;

// Both limits are allowed: 0 and 100 pass, -1 and 101 do not. A refused rate keeps the tax values
// of the last good calculation on screen and brings the focus back to the field.
void frmManual_Document_Add::range_check(ui::NumericEdit& field, bool recompute) {
  const vb::Currency rate = cut2(field);
  if (rate >= vb::Currency() && rate <= vb::Currency::from_units(100)) {
    if (recompute) Calcular_Impostos();
    return;
  }
  manual::exclaim(kInvalidPercent);
  field.SetFocus();
}

void frmManual_Document_Add::cmdICMS_ST_Click() {
  // Unloading first gives a new calculator, so nothing typed in an earlier run shows up in this
  // one.
  Forms().unload<fiscal::frmICMS_ST>();
  fiscal::frmICMS_ST& calculator = Forms().get<fiscal::frmICMS_ST>();
  calculator.SetAliquota_ICMS_Origem(txtICMS.Value());
  calculator.SetIVA(txtST_MVA.Value());
  calculator.SetTotal_Produtos(cut2(panTotal.Caption()));
  // Runs after the three inputs are set and before the dialog shows, so it opens with a result for
  // this item.
  calculator.Calcula_ICMS_ST();
  calculator.ShowModal();
  // Without success the ST fields stay as they were. The copied base and value last until the next
  // Calcular_Impostos, which writes both fields again.
  if (calculator.Success()) {
    txtST_MVA.SetValue(calculator.IVA());
    txtST_Base.SetValue(calculator.Valor_BC_ST().to_double());
    txtST_Valor.SetValue(calculator.Valor_ICMS_ST().to_double());
  }
  // The results have to be copied before this, and the calculator reference must not be used after
  // it.
  Forms().unload<fiscal::frmICMS_ST>();
}

// The search field may be an SQL expression: the callers join code and description with ||, so the
// user can look for either, while the return field names the bare code to bring back.
void frmManual_Document_Add::open_code_search(const char* table, const char* search_field,
                                              const char* return_field, const char* caption,
                                              ui::TextBox& target) {
  const std::string code = subforms::item::pick_code(table, search_field, return_field, caption);
  // An empty answer leaves the present code in place. Setting the text does not itself start a tax
  // recompute.
  if (!code.empty()) target.SetText(code);
}

void frmManual_Document_Add::cmdSearch_Origem_Click() {
  open_code_search("situacao_tributaria_a", "stra_pkey || ' - ' || stra_desc", "stra_pkey",
                   "Situação Tributária Tabela A - Origem da Mercadoria", txtSit_Trib_A);
}

void frmManual_Document_Add::cmdSearch_CST_ICMS_Click() {
  open_code_search("situacao_tributaria", "sitr_pkey || ' - ' || sitr_desc", "sitr_pkey",
                   "ICMS - Situação Tributária", txtSit_Trib);
}

// This code, like the two ICMS situation codes, is an input of Calcular_Impostos; the IPI, PIS and
// COFINS codes are not passed to it.
void frmManual_Document_Add::cmdSearch_CSOSN_Click() {
  open_code_search("Simples_Nacional_CSON", "cson_pkey || ' - ' || cson_desc", "cson_pkey",
                   "CSOSN - Código de Situação da Operação no Simples Nacional", txtCSOSN);
}

void frmManual_Document_Add::cmdSearch_CST_IPI_Click() {
  open_code_search("Situacao_Tributaria_IPI", "csti_pkey || ' - ' || csti_descricao", "csti_pkey",
                   "IPI - Situação Tributária", txtCST_IPI);
}

// The label has three parts because the CST group helps in choosing a code; only spcei_id comes
// back.
void frmManual_Document_Add::cmdSearch_cEnqu_IPI_Click() {
  open_code_search("SPED_Codigo_Enquadramento_IPI",
                   "spcei_id || ' - ' || spcei_grupo_cst || ' - ' || spcei_descricao", "spcei_id",
                   "Código de Enquadramento do IPI", txtCENQU_IPI);
}

void frmManual_Document_Add::cmdSearch_CST_PIS_Click() {
  open_code_search("Situacao_Tributaria_PIS", "cstp_pkey || ' - ' || cstp_descricao", "cstp_pkey",
                   "PIS - Situação Tributária", txtCST_PIS);
}

void frmManual_Document_Add::cmdSearch_CST_COFINS_Click() {
  open_code_search("Situacao_Tributaria_COFINS", "cstc_pkey || ' - ' || cstc_descricao",
                   "cstc_pkey", "COFINS - Situação Tributária", txtCST_Cofins);
}

}  // namespace invoicing

// The item dialog's field handlers: a new item priced and taxed by the invoice model from its
// product, the line total and the ICMS reduction shown as they change, the range checks of the
// rates, the ICMS-ST calculator, the CEST and IPI framework searches, the FCI pages and the
// lists opened on a saved item.
#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/screens/icms_st/frmICMS_ST.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/screens/subforms/item_code_lists.h"
#include "invoicing/screens/subforms/subform_entries.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace subforms::item;

namespace {

constexpr const char* kFciPortal = "https://portal.fazenda.sp.gov.br/servicos/fci";
constexpr const char* kFciConsulta = "https://portal.fazenda.sp.gov.br/servicos/fci/consulta";

// A Null or empty product default counts as zero, so that the invoice model always receives a
// number.
vb::Currency money(const db::Value& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}
void show(ui::NumericEdit& field, vb::Currency value) { field.SetValue(value.to_double()); }

}  // namespace

// Builds a throwaway invoice with this single item, lets the invoice model calculate it, and
// copies the result into the fields. It needs sProd_Pkey and the context_ that VoqNew loads. If
// the product has no tax defaults, the fields stay as they are and only the closing EndWork runs.
void frm_ConsultaNotaFiscal_Item::Recalcular_Impostos() {
  if (const std::optional<ProductTaxDefaults> p = product_tax_defaults(sProd_Pkey)) {
    fiscal::Cls_NotaFiscal doc;
    doc.Moty_Pkey(context_.moviment_type);
    doc.Estado_Destino(context_.state);
    doc.Pais_Destino(context_.country);
    // A quantity of zero would leave nothing to tax, so 1 is put into the field and used: with a
    // price of 50 the calculation runs on 1 x 50. The user sees the 1 and can change it.
    if (number2(txtQty) == vb::Currency()) txtQty.SetValue(1);
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    item->Prod_Pkey(sProd_Pkey);
    item->ICMS_Aliquota(money(p->icms));
    item->ICMS_BaseCalculo_Aliquota(money(p->icms_base));
    item->IPI_Aliquota(money(p->ipi));
    item->ISS_Aliquota(money(p->iss));
    item->Quantidade(number2(txtQty));
    item->Unitario(number2(txtProd_SellPrice).to_double());
    item->Situacao_Tributaria_A(p->origin);
    item->Situacao_Tributaria_B(p->situation);
    doc.Add_Item(item);
    // Has to come after Add_Item and before the reads below, which take the calculated values and
    // not the product defaults passed in above.
    doc.CalculateBuffer(true, context_.final_consumer, context_.customer, {}, true, context_.site);
    // Items are numbered from 1. The reference points into doc, so it is valid only within this
    // block.
    fiscal::Cls_NotaFiscal_Item& t = *doc.Item(1);
    show(txtICMS, t.ICMS_Aliquota());
    show(txtBaseICMS_Perc, t.ICMS_BaseCalculo_Aliquota());
    show(txtICMS_Valor_Base, t.ICMS_Valor_Base());
    show(txtICMS_Valor, t.ICMS_Valor());
    show(txtIPI_Valor, t.IPI_Valor());
    show(txtPIS_Valor, t.PIS_Valor());
    show(txtPIS_Valor_Base, t.PIS_Valor_Base());
    show(txtCOFINS_Valor, t.COFINS_Valor());
    show(txtCOFINS_Valor_Base, t.COFINS_Valor_Base());
    show(txtIPI, t.IPI_Aliquota());
    show(txtISS, t.ISS_Aliquota());
    Selecionar_Combo(cboOrigem, t.Situacao_Tributaria_A());
    Selecionar_Combo(cboCST_ICMS, t.Situacao_Tributaria_B());
    Selecionar_Combo(cboCSOSN, t.CSOSN());
    txtCFOP.SetText(t.CFOP());
    show(txtPIS, t.PIS_Aliquota());
    show(txtCOFINS, t.COFINS_Aliquota());
    Selecionar_Combo(cboCST_IPI, t.CST_IPI());
    txtCENQU_IPI.SetText(t.CENQ_IPI());
    Selecionar_Combo(cboCST_PIS, t.CST_PIS());
    Selecionar_Combo(cboCST_COFINS, t.CST_COFINS());
    txtCEST.SetText(fiscal::Cls_NotaFiscal::Pegar_CEST(sProd_Pkey));
    // The ST base and value come from the ICMS-ST calculator, so figures worked out for an earlier
    // product are cleared here. The MVA is refreshed from the model and serves as the calculator's
    // next starting value.
    txtST_Base.SetValue(0);
    txtST_Valor.SetValue(0);
    show(txtST_MVA, t.IVA_Aliquota());
    // A service gets a classification of zeros instead of an NCM, which still has the eight digits
    // that findings requires.
    Voq_Proc::SetMaskText(mskClass_Fiscal, p->service ? "0000.00.00" : p->ncm);
    mskClass_Fiscal.SetTag(mskClass_Fiscal.Text());
  }
  // Placed outside the if, so it runs whether or not the product was found.
  Marn_Generic::EndWork();
}

// Multiplies the two-decimal readings of both fields: 3 at 12.50 shows 37.50. Only the caption
// changes, but cmdICMS_ST_Click reads the total from that caption.
void frm_ConsultaNotaFiscal_Item::line_total() {
  panTotal.SetCaption(vb::Format(number2(txtQty) * number2(txtProd_SellPrice), "Standard"));
}

// Shows the counterpart of the base percentage, so a base of 70 shows a reduction of 30.00.
// item_columns saves the same difference.
void frm_ConsultaNotaFiscal_Item::reduction_display() {
  panBaseICMS_Red.SetCaption(
      vb::Format(vb::Currency::from_units(100) - number2(txtBaseICMS_Perc), "Standard"));
}

// A rate outside 0 to 100 is reported and kept; the save's own checks decide on it.
void frm_ConsultaNotaFiscal_Item::range_check(ui::NumericEdit& field, ui::Control& focus_after) {
  // 0 and 100 themselves are accepted. The caller chooses which control gets the focus after the
  // warning.
  const vb::Currency rate = number2(field);
  if (rate >= vb::Currency() && rate <= vb::Currency::from_units(100)) return;
  subforms::warn(kInvalidPercent);
  focus_after.SetFocus();
}

// The old product is cleared before the search opens. If the user cancels, the item is left
// without a product, and findings refuses to save a new item in that state.
void frm_ConsultaNotaFiscal_Item::cmdF3_Click() {
  txtProd_Bar__Code.SetText("");
  txtDesc_NF.SetText("");
  sProd_Pkey.clear();
  const std::string key = pick_item_product();
  if (!key.empty()) {
    if (const std::optional<ProductCard> card = product_card(key)) {
      txtProd_Bar__Code.SetText(card->bar_code);
      txtDesc_NF.SetText(card->description);
      txtUnidade.SetText(card->unit);
    }
    // The key is kept even if no card was found for it. The description is then still blank, so
    // the recalculation below does not run.
    sProd_Pkey = key;
  }
  // Runs last because the calculation reads sProd_Pkey, and a filled description shows that a
  // product card was loaded.
  if (!vb::Trim(txtDesc_NF.Text()).empty()) Recalcular_Impostos();
}

// Passes the item's ICMS rate, MVA and line total to the calculator and takes back the MVA, base
// and value if the user accepts. The calculation runs before the form is shown, so it opens with
// results already worked out.
void frm_ConsultaNotaFiscal_Item::cmdICMS_ST_Click() {
  Forms().unload<fiscal::frmICMS_ST>();
  fiscal::frmICMS_ST& calculator = Forms().get<fiscal::frmICMS_ST>();
  calculator.SetAliquota_ICMS_Origem(txtICMS.Value());
  calculator.SetIVA(txtST_MVA.Value());
  // The total is taken from the caption, not from quantity and price, so it is the figure the user
  // sees. After VoqLoad that is the product of the stored columns.
  calculator.SetTotal_Produtos(number2(db::Value(panTotal.Caption())));
  calculator.Calcula_ICMS_ST();
  calculator.ShowModal();
  if (calculator.Success()) {
    txtST_MVA.SetValue(calculator.IVA());
    show(txtST_Base, calculator.Valor_BC_ST());
    show(txtST_Valor, calculator.Valor_ICMS_ST());
  }
  // Unloaded only after the results have been read, since calculator refers to the form being
  // released.
  Forms().unload<fiscal::frmICMS_ST>();
}

// search_field is an SQL expression that may join several columns for the search, while
// return_field names the one value that goes into the target. A cancelled search returns an empty
// code and leaves the target's text alone, unlike the product search, which clears first.
void frm_ConsultaNotaFiscal_Item::open_search(const char* table, const char* search_field,
                                              const char* return_field, const char* caption,
                                              ui::TextBox& target) {
  const std::string code = pick_code(table, search_field, return_field, caption);
  if (!code.empty()) target.SetText(code);
}

void frm_ConsultaNotaFiscal_Item::cmdSearch_CEST_Click() {
  // The search covers the code, the NCM and the description, but only cest_codigo comes back. It
  // goes into txtCEST, where findings checks its form before the save.
  open_search("Codigo_CEST", "cest_codigo || ' | NCM: ' || cest_ncm || ' | ' || cest_descricao",
              "cest_codigo", "CEST - Código Especificador da Substituição Tributária", txtCEST);
}

void frm_ConsultaNotaFiscal_Item::cmdSearch_cEnqu_IPI_Click() {
  open_search("SPED_Codigo_Enquadramento_IPI",
              "spcei_id || ' - ' || spcei_grupo_cst || ' - ' || spcei_descricao", "spcei_id",
              "Código de Enquadramento do IPI", txtCENQU_IPI);
}

void frm_ConsultaNotaFiscal_Item::cmdFCI_Portal_Click() {
  mod_General_Trevandolio::ShellStart(kFciPortal);
}

void frm_ConsultaNotaFiscal_Item::cmdFCI_Consulta_Click() {
  mod_General_Trevandolio::ShellStart(kFciConsulta);
}

// Needs the key of a saved item, as does the export list below; VoqNew disables both buttons for
// that reason.
void frm_ConsultaNotaFiscal_Item::cmdImportacao_Click() {
  subforms::show_item_declarations(sFiot_Pkey);
}

void frm_ConsultaNotaFiscal_Item::cmdExportacao_Click() {
  subforms::show_item_export_details(sFiot_Pkey);
}

}  // namespace invoicing

// The referencing dialog's controls, loading, party search and results; its searches are in
// frmManual_Document_Ref_search.cpp and its grid in frmManual_Document_Ref_grid.cpp.
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "invoicing/screens/subforms/subform_grid.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/invoice_item_import.h"
#include "sales/sales_flow/sales_flow_store.h"

namespace invoicing {

// Handlers are attached last, so the values lay_out sets, such as the supplier option, run none of
// them.
frmManual_Document_Ref::frmManual_Document_Ref() : ui::Form("frmManual_Document_Ref") {
  SetCaption("Referenciar/Relacionar Nota Fiscal");
  lay_out();
  create_columns();
  wire();
}

void frmManual_Document_Ref::lay_out() {
  static const char* const kPages[] = {
      "Nota Fiscal Própria", "Nota Fiscal de Terceiros", "RQD",
      "Inventário",          "Pedido de Venda",          "Demonstrações"};
  // The captions must follow the order of the Page enum, which the placements below use as tab
  // index: entry 4, "Pedido de Venda", is kSellOrders.
  for (int i = 0; i < 6; ++i) tabNF.SetTabCaption(i, kPages[i]);
  txtSaida_Docu_Numb.SetMaxLength(10);
  txtType.SetMaxLength(3);
  txtCode.SetMaxLength(10);
  txtRQD.SetMaxLength(10);
  txtPV.SetMaxLength(10);
  txtCI.SetMaxLength(10);
  // Also the width perDist_Search pads a typed code to, as it reads it back from the field.
  perDist.SetCodeWidth(6);
  // In a fixed-pitch font, characters at the same position line up from one entry to the next.
  cboInventarios.SetFontName("Courier New");
  // A party is taken as a supplier until the user picks the other option; perDist_Search tests
  // only optCliente.
  optFornecedor.SetValue(true);

  ui::Placement(tabNF, kOwnNote)
      .row()
      .field("Série Interna:", cboSerie)
      .field("Nº Nota Fiscal:", txtSaida_Docu_Numb)
      .field(cmdBuscar_Nossa)
      .done()
      .field(chkCopiar_CST);
  ui::Placement(tabNF, kIncoming)
      .row()
      .field(optCliente)
      .field(optFornecedor)
      .done()
      .field("Emitente:", perDist)
      .row()
      .field("Série:", txtType)
      .field("Nº:", txtCode)
      .field(cmdBuscar_Terceiros);
  ui::Placement(tabNF, kReports)
      .row()
      .field("Nº do RQD:", txtRQD)
      .field(cmdAdd_RQD)
      .field(cboRQD)
      .field(cmdBuscar_RQD);
  ui::Placement(tabNF, kInventory)
      .row()
      .field("Período:", dtpInicio)
      .field("a", dtpFim)
      .field(cmdCarregar)
      .done()
      .row()
      .field("Inventário:", cboInventarios)
      .field(cmdBuscar_Inventario);
  ui::Placement(tabNF, kSellOrders)
      .row()
      .field("Nº do Pedido:", txtPV)
      .field(cmdAdd_PV)
      .field(cboPV)
      .field(cmdBuscar_PV);
  ui::Placement(tabNF, kDemo).row().field("Nº da CI:", txtCI).field(cmdBuscar_Demo);

  ui::Placement(*this)
      .wide(tabNF)
      .row()
      .field("Destinatário:", panCust_Desc)
      .field("Emissão:", panEmissao)
      .field("Total da Nota:", panTotal)
      .done()
      .row()
      .field("Chave Acesso:", panChave)
      .field("UF Destino:", panUF_Destino)
      .done()
      .wide(rptProdutos)
      .buttons({cmdZerar_IPI, cmdDescobrir_IVA, cmdCalcula_ICMS_ST, cmdReceber_Total})
      .buttons({cmdSave, cmdFechar});
}

// Connects the controls to their methods. Small reactions are written here in place; the rest is
// passed on to the method of the same name.
void frmManual_Document_Ref::wire() {
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdBuscar_Nossa.Click = [this] { cmdBuscar_Nossa_Click(); };
  cmdBuscar_Terceiros.Click = [this] { cmdBuscar_Terceiros_Click(); };
  cmdBuscar_RQD.Click = [this] { cmdBuscar_RQD_Click(); };
  cmdCarregar.Click = [this] { cmdCarregar_Click(); };
  cmdBuscar_Inventario.Click = [this] { cmdBuscar_Inventario_Click(); };
  cmdBuscar_PV.Click = [this] { cmdBuscar_PV_Click(); };
  cmdBuscar_Demo.Click = [this] { cmdBuscar_Demo_Click(); };
  cmdAdd_PV.Click = [this] { cmdAdd_PV_Click(); };
  cmdAdd_RQD.Click = [this] { cmdAdd_RQD_Click(); };
  cmdZerar_IPI.Click = [this] { cmdZerar_IPI_Click(); };
  cmdDescobrir_IVA.Click = [this] { cmdDescobrir_IVA_Click(); };
  cmdCalcula_ICMS_ST.Click = [this] { cmdCalcula_ICMS_ST_Click(); };
  cmdReceber_Total.Click = [this] { cmdReceber_Total_Click(); };
  perDist.Search = [this](std::string& key, bool& found, int mode) {
    perDist_Search(key, found, mode);
  };
  // Another kind of party: the code shown is looked up again as that kind.
  const auto refresh_party = [this] {
    if (!vb::Trim(perDist.Code()).empty()) perDist.RaiseLookup(ui::kLookupCode);
  };
  // Code 000012 may exist both as customer and as supplier, so the same code has to be resolved
  // again when the kind changes.
  optCliente.Click = refresh_party;
  optFornecedor.Click = refresh_party;
  // Changing the tab, the series or any part of a typed note number calls Limpar_Referencia, as a
  // party look-up also does.
  tabNF.TabClick = [this](int) { Limpar_Referencia(); };
  cboSerie.Click = [this] { Limpar_Referencia(); };
  for (ui::TextBox* t : {&txtSaida_Docu_Numb, &txtType, &txtCode})
    t->Change = [this] { Limpar_Referencia(); };
  // Only numbers are padded: 123 becomes 0000000123, while text that IsNumber rejects stays as
  // typed.
  txtCode.LostFocus = [this] {
    if (Voq_Proc::IsNumber(db::Value(txtCode.Text())))
      txtCode.SetText(Voq_Proc::ZeroFill(vb::Trim(txtCode.Text()), 10));
  };
  // Pads an order number made of digits alone, 45 to 0000000045; 45-A differs from its digits and
  // is left untouched. The cancel argument is not used, so this never holds the user in the field.
  txtPV.Validate = [this](bool&) {
    const std::string typed = vb::Trim(txtPV.Text());
    if (typed == Marn_Generic::OnlyDigits(db::Value(typed)))
      txtPV.SetText(Voq_Proc::ZeroFill(typed, 10));
  };
  // Value and cancel are passed on by reference, so the method can change or refuse what was typed
  // before the cell takes it.
  rptProdutos.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                     ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    rptProdutos_ValueChanging(row, column, item, value, cancel);
  };
  rptProdutos.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                    ui::ReportRecordItem& item) {
    rptProdutos_ValueChanged(row, column, item);
  };
}

void frmManual_Document_Ref::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  const vb::DateTime today = vb::Date();
  // The inventory period opens on the last month: on 15 March it runs from 15 February to 15
  // March.
  dtpInicio.SetValue(vb::DateAdd("m", -1, today));
  dtpFim.SetValue(today);
  subforms::set_watermark(rptProdutos);
  Limpar_Referencia();
}

// Resolves a party as customer or supplier, by the option chosen. The search window gives the
// whole key, and closing it without a pick leaves code and description as they were; a typed code
// is turned into a key here.
void frmManual_Document_Ref::perDist_Search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  const bool customer = optCliente.Value();
  if (mode == ui::kLookupSearch) {
    key = Cls_Search().PartyKey(customer);
    if (!key.empty()) {
      const std::optional<reference::PartyName> p = reference::party(customer, key);
      perDist.SetCode(p ? p->code : std::string());
      perDist.SetDescription(p ? p->name : std::string());
    }
  } else if (mode == ui::kLookupCode) {
    // The key is the company code followed by the padded code, so 42 is sought as 000042 after the
    // company's own characters.
    perDist.SetCode(Voq_Proc::ZeroFill(vb::Trim(perDist.Code()), perDist.CodeWidth()));
    key = company + perDist.Code();
    const std::optional<reference::PartyName> p = reference::party(customer, key);
    perDist.SetDescription(p ? p->name : std::string());
  }
  // Read from the description, so a party that is missing or has no name counts as not found.
  found = !perDist.Description().empty();
  Limpar_Referencia();
}

std::string frmManual_Document_Ref::Rqd_Pkey() const {
  std::string out;
  // Only the first key goes without a leading comma: keys 10 and 11 give '10','11', and an empty
  // list gives an empty string.
  for (const std::string& k : rqd_keys_) out += (out.empty() ? "'" : ",'") + k + "'";
  return out;
}

// The form is hidden, not unloaded: choose_references still has to read Success and then unloads
// it itself.
void frmManual_Document_Ref::cmdFechar_Click() {
  success_ = false;
  Hide();
}

// Has to run after loading and before the dialog is shown. The loop starts at 1 to leave the
// own-note tab, index 0, usable.
void frmManual_Document_Ref::Ajustar_Importacao_PV() {
  for (int i = 1; i < tabNF.Tabs(); ++i) tabNF.SetTabEnabled(i, false);
  for (ui::CommandButton* b :
       {&cmdZerar_IPI, &cmdReceber_Total, &cmdDescobrir_IVA, &cmdCalcula_ICMS_ST})
    b->SetEnabled(false);
  // Comes after the loop, which has just disabled the demonstrations tab along with the others.
  // Trimming and upper-casing keep blanks or letter case in the identifier from mattering.
  if (vb::UCase(vb::Trim(Session().CustomizationId)) == sales::flow::kQuendaDatabase) {
    tabNF.SetTabVisible(kDemo, true);
    tabNF.SetTabEnabled(kDemo, true);
  }
}

namespace reference {

// Shared by the three hooks below. The result is taken from the dialog's rows and report keys, so
// it is built before the form is unloaded.
std::optional<manual::ReferenceResult> choose_references(bool copy_cst, bool sales_order) {
  // Drops an instance left from an earlier use, so that no rows, keys or success flag carry over.
  Forms().unload<frmManual_Document_Ref>();
  frmManual_Document_Ref& dialog = Forms().get<frmManual_Document_Ref>();
  dialog.Load();
  if (copy_cst) dialog.chkCopiar_CST.SetValue(ui::vbChecked);
  if (sales_order) dialog.Ajustar_Importacao_PV();
  dialog.ShowModal();
  std::optional<manual::ReferenceResult> out;
  if (dialog.Success()) out = manual::ReferenceResult{dialog.referenced_lines(), dialog.Rqd_Pkey()};
  Forms().unload<frmManual_Document_Ref>();
  return out;
}

// Each hook calls choose_references and hands the rows over in the form its own caller expects.
// Calling this again merely replaces the three functions.
void install_reference_dialog() {
  manual::manual_document_dialogs().reference = [](frmManual_Document&, bool copy_cst) {
    return choose_references(copy_cst);
  };
  // The document viewer's new items from another document: product, rates, price, quantity.
  viewer::viewer_dialogs().reference_items = [] {
    std::optional<std::vector<viewer::ReferencedItem>> out;
    const std::optional<manual::ReferenceResult> chosen = choose_references(false);
    if (!chosen) return out;
    // From here on the result is a list, even if it has no rows; nullopt is kept for a dialog
    // closed without confirming.
    out.emplace();
    for (const manual::ReferencedLine& l : chosen->lines) {
      using vb::Currency;
      // Filled by position: ICMS, IPI, price and quantity are all Currency, so swapping two of
      // them would still compile and go unnoticed.
      out->push_back({l.product, Currency::from_double(l.icms), Currency::from_double(l.ipi),
                      Currency::from_double(l.unit_price), Currency::from_double(l.quantity)});
    }
    return out;
  };
  // The sales order entry's items from an issued invoice.
  sales::invoice_item_import().choose = [] {
    std::optional<std::vector<sales::InvoiceImportLine>> out;
    // The second argument restricts the dialog through Ajustar_Importacao_PV; taxes are not asked
    // to be copied.
    const std::optional<manual::ReferenceResult> chosen = choose_references(false, true);
    if (!chosen) return out;
    out.emplace();
    // Carries both the item's code and its product key, which come from different fields of the
    // line.
    for (const manual::ReferencedLine& l : chosen->lines)
      out->push_back({.code = l.code,
                      .description = l.description,
                      .icms = l.icms,
                      .ipi = l.ipi,
                      .unit_price = l.unit_price,
                      .quantity = l.quantity,
                      .product_key = l.product});
    return out;
  };
}

}  // namespace reference

}  // namespace invoicing

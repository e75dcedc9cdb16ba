// The item commands (add, change, remove), the tax situation codes of an item, and the totals
// and apportionment run over the grid.
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/combo_box.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form/inbound_form_dialogs.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"
#include "purchasing/inbound/inbound_apportionment.h"
#include "purchasing/inbound/inbound_totals.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item.h"
#include "purchasing/screens/inbound/form/inbound_grid_cells.h"
#include "security/rights/Cls_Security.h"
#include "stock/cancellation/cancellation_inbound.h"

namespace purchasing::inbound {
namespace {

// Selects the first entry whose first two characters are the code; none when the code is
// empty or nothing matches.
void select_code(ui::ComboBox& combo, const std::string& code) {
  // An empty code leaves the selection as the caller set it, so the position chosen just before
  // the call acts as the default. Entries are compared on two characters, so a longer code matches
  // nothing.
  if (code.empty()) return;
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (vb::Left(combo.List(i), 2) == code) {
      combo.SetListIndex(i);
      return;
    }
  }
}

}  // namespace

std::string unavailable_text(const std::string& caption) {
  return "A função \"" + caption + "\" não está disponível nesta versão.";
}

// Fills the four codes by reference, then positions whichever combos were passed; a null pointer
// skips that combo. When the movement type is not found, the strings keep what the caller put in
// them, and the combos are positioned on those values.
void frm_Fiscal_Document_In::Ajusta_CST(const std::string& moty_pkey, const std::string& prod_pkey,
                                        std::string& pis, std::string& cofins, std::string& icms,
                                        std::string& ipi, ui::ComboBox* combo_pis,
                                        ui::ComboBox* combo_cofins, ui::ComboBox* combo_icms_a,
                                        ui::ComboBox* combo_icms_b, ui::ComboBox* combo_ipi) {
  if (const auto type = form_store::movement_type_codes(moty_pkey)) {
    // A code the movement type leaves empty comes from the product's register.
    std::optional<form_store::SituationCodes> product;
    // The product's register is read on the first empty code and kept for the rest of the call.
    // With pis "01" and the other three empty, pis stays "01" and a single read serves cofins,
    // icms and ipi.
    auto pick = [&](const std::string& own, std::string form_store::SituationCodes::*field) {
      if (!own.empty()) return own;
      if (!product) product = form_store::product_codes(prod_pkey);
      return (*product).*field;
    };
    pis = pick(type->pis, &form_store::SituationCodes::pis);
    cofins = pick(type->cofins, &form_store::SituationCodes::cofins);
    icms = pick(type->icms, &form_store::SituationCodes::icms);
    ipi = pick(type->ipi, &form_store::SituationCodes::ipi);
  }
  // The fallback differs by combo: the first ICMS combo and the IPI combo rest on entry 0, while
  // the second ICMS combo, PIS and COFINS are left with no selection when the code is empty or
  // unmatched.
  if (combo_icms_a && combo_icms_a->ListCount() > 0) combo_icms_a->SetListIndex(0);
  if (combo_icms_b) {
    combo_icms_b->SetListIndex(-1);
    select_code(*combo_icms_b, icms);
  }
  if (combo_ipi) {
    if (combo_ipi->ListCount() > 0) combo_ipi->SetListIndex(0);
    select_code(*combo_ipi, ipi);
  }
  if (combo_pis) {
    combo_pis->SetListIndex(-1);
    select_code(*combo_pis, pis);
  }
  if (combo_cofins) {
    combo_cofins->SetListIndex(-1);
    select_code(*combo_cofins, cofins);
  }
}

void frm_Fiscal_Document_In::cmdAdicionar_Click() {
  frm_Fiscal_Document_In_Item dialog;
  dialog.set_target(this);
  dialog.Load();
  // The new item starts with the movement type of the last grid row; the count test keeps the
  // index from becoming -1 on an empty grid.
  if (item_count() > 0) dialog.select_moviment_type(item_values(item_count() - 1).moviment_type);
  // The issuer's key is handed over only once the issuer field has a description, and to one of
  // the two properties, depending on which option is marked.
  if (!perDist.Description().empty()) {
    if (optFornecedor.Value())
      dialog.Dist_Pkey = issuer_key();
    else if (optCliente.Value())
      dialog.Cust_Pkey = issuer_key();
  }
  dialog.ShowModal();
  // The dialog may already have unloaded itself while it was modal, hence the test before Unload;
  // the same pattern follows in the change command.
  if (dialog.loaded()) dialog.Unload();
  Verifica_Devolucao_Venda();
}

// Without a selected row only the return check at the end runs. The two refusals leave before it,
// since nothing in the grid has changed.
void frm_Fiscal_Document_In::cmdAlterar_Click() {
  const int row = selected_item_row();
  if (row >= 0) {
    const InboundItemValues item = item_values(row);
    const std::string pedido = rptItens.Records().Record(row).Item(kPedidoCompra).display_text();
    // An item with a key is already stored, so it is refused here. This test comes before the
    // purchase-order one, which compares with exactly "SIM": show_items passes that text for
    // imported items, while fill_document passes a longer one for saved items.
    if (!item.item_key.empty()) {
      message(frm_Fiscal_Document_In::kItemAlreadySaved, ui::vbExclamation);
      return;
    }
    if (pedido == "SIM") {
      message(
          "Este item está relacionado a um item de pedido de compra, não sendo possível sua "
          "alteração direta. Para alterar suas definições corrija o pedido de origem e "
          "importe-o novamente.",
          ui::vbExclamation);
      return;
    }
    frm_Fiscal_Document_In_Item dialog;
    dialog.set_target(this);
    dialog.Load();
    dialog.select_moviment_type(item.moviment_type);
    dialog.perCFOP.SetCode(item.cfop);
    dialog.perCFOP.RaiseLookup(ui::kLookupCode);
    dialog.perProduto.SetCode(item.codigo);
    dialog.perProduto.RaiseLookup(ui::kLookupCode);
    // Quantity, price and rates are written after the CFOP and product lookups, so the item's own
    // figures replace whatever a lookup may have put in these boxes. The formats keep up to four
    // decimals for the quantity, six for the price and two for the rates.
    dialog.txtQty.SetText(vb::Format(item.qtde, "0.####"));
    dialog.txtUnitPric.SetText(vb::Format(item.unitario, "0.######"));
    dialog.txtICMS.SetText(vb::Format(item.icms_rate, "0.##"));
    dialog.txtRed_ICMS.SetText(vb::Format(item.icms_reduction, "0.##"));
    dialog.txtIPI.SetText(vb::Format(item.ipi_rate, "0.##"));
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  }
  Verifica_Devolucao_Venda();
}

void frm_Fiscal_Document_In::cmdRemover_Click() {
  const int row = selected_item_row();
  if (row >= 0) {
    if (message("Confirma remoção deste item da nota fiscal ?", ui::vbYesNo + ui::vbQuestion) !=
        ui::vbYes)
      return;
    // Removing from a saved document needs an authorisation, obtained before anything is undone
    // because the stock cancellation that follows takes effect at once. A document without a key
    // skips this step.
    if (!mvarCurrentKey.empty()) {
      Cls_Security security;
      security.AddPendencia("Exclusão de Nota não autorizada!", 1, "LIBERA EXCLUSÃO NF ENTRADA");
      const std::string memo =
          "Tentativa de Exclusão de Nota de Entrada\r\nNota: " + txtCode.Text() +
          "\r\nFornecedor: " + perDist.Description();
      std::string event_key;
      if (!security.VerifyPendencias(memo, txtCode.Text(), "", event_key)) return;
    }
    Desfaz_Recebimento_Item(row);
  }
  Verifica_Devolucao_Venda();
}

// Undoes the stock receipt of a saved item first and touches the grid only if that succeeded; an
// item without a key simply leaves the grid. The caller must pass a valid row.
void frm_Fiscal_Document_In::Desfaz_Recebimento_Item(int row) {
  ui::BusyPointer busy;
  std::string item_key = item_values(row).item_key;
  if (!item_key.empty()) {
    std::string document_key = mvarCurrentKey;
    if (!stock::Document_In_Cancel(document_key, item_key)) return;
  }
  ui::ReportRecord& record = rptItens.Records().Record(row);
  // The extras are keyed by the record's address, so the entry has to go while the record still
  // exists; after RemoveAt the reference must not be used.
  extras_.erase(&record);
  rptItens.Records().RemoveAt(row);
  rptItens.Populate();
  Atualiza_Rateio();
  // Without a saved item left the stock engine has deleted the document: the form holds a
  // new document again (its controls as they are), so the next save inserts its header
  // instead of updating one that is gone.
  bool saved_left = false;
  for (int r = 0; r < item_count() && !saved_left; ++r)
    saved_left = !item_values(r).item_key.empty();
  if (!saved_left) mvarCurrentKey.clear();
}

// Reads the grid and header controls into the structure the calculations work on, with items in
// row order. The tax base and value panels are not read back, so those fields keep their defaults
// until a calculation sets them.
InboundDocumentValues frm_Fiscal_Document_In::document_values() const {
  InboundDocumentValues values;
  for (int r = 0; r < item_count(); ++r) values.items.push_back(item_values(r));
  values.bases.ipi_frete = chkBaseIPI_Frete.Value() == 1;
  values.bases.icms_financeiro = chkBaseICMS_Financeiro.Value() == 1;
  values.bases.icms_frete = chkBaseICMS_Frete.Value() == 1;
  values.bases.icms_seguro = chkBaseICMS_Seguro.Value() == 1;
  values.bases.icms_ipi = chkBaseICMS_IPI.Value() == 1;
  values.recalcular_itens = optRecalcular_Itens_SIM.Value();
  values.rateio_desabilitado = chkDesabilitar_Rateio.Value() == 1;
  values.frete_conhecimento = optFrete_Conhecimento.Value();
  values.emitente_fornecedor = !optCliente.Value();
  values.emitente_codigo = perDist.Code();
  values.filial = mod_Shared::BranchCodeOf(cboFilial);
  // Text that does not parse as an amount counts as zero instead of stopping the calculation.
  auto money = [](const ui::TextBox& box) {
    return vb::Currency::parse(Marn_Generic::SqlNumber(vb::Variant(box.Text()), 2))
        .value_or(vb::Currency());
  };
  values.frete = money(txtTran_Valu);
  values.desconto = money(txtDisc_Valu);
  values.despesas = money(txtDisp);
  values.seguro = money(txtInsu_Valu);
  values.total_retido =
      vb::Currency::parse(Marn_Generic::SqlNumber(vb::Variant(panTotal_Retido.Caption()), 2))
          .value_or(vb::Currency());
  values.total_produtos = money(txtFiin_Prod_Valu);
  values.total_documento = money(txtFiin_Valu);
  return values;
}

// Writes items back by position: values.items[r] belongs to row r, so the list must keep the order
// in which the rows were read. The double bound covers lists of different length.
void frm_Fiscal_Document_In::show_totals(const InboundDocumentValues& values) {
  for (int r = 0; r < item_count() && r < static_cast<int>(values.items.size()); ++r)
    write_item_values(r, values.items[r]);
  auto standard = [](vb::Currency amount) { return vb::Format(amount, "Standard"); };
  txtTran_Valu.SetText(standard(values.frete));
  txtDisc_Valu.SetText(standard(values.desconto));
  txtDisp.SetText(standard(values.despesas));
  txtInsu_Valu.SetText(standard(values.seguro));
  txtFiin_Prod_Valu.SetText(standard(values.total_produtos));
  txtFiin_Valu.SetText(standard(values.total_documento));
  panICMS_Base.SetCaption(standard(values.icms_base));
  panICMS_Valor.SetCaption(standard(values.icms_valor));
  panIPI_Base.SetCaption(standard(values.ipi_base));
  panIPI_Valor.SetCaption(standard(values.ipi_valor));
  panISS_Base.SetCaption(standard(values.iss_base));
  panISS_Valor.SetCaption(standard(values.iss_valor));
  panICMS_ST_Base.SetCaption(standard(values.icms_st_base));
  panICMS_ST_Valor.SetCaption(standard(values.icms_st_valor));
  rptItens.Populate();
}

// The inbound:: prefix is needed, since the plain name would find this member itself and not the
// calculation. Warnings come after show_totals, so the new figures are already on the form when
// the messages open.
void frm_Fiscal_Document_In::Calcula_Total() {
  InboundDocumentValues values = document_values();
  const std::vector<std::string> warnings = inbound::Calcula_Total(values);
  show_totals(values);
  for (const std::string& warning : warnings) message(warning, ui::vbExclamation);
}

// Same read, calculate and show cycle as Calcula_Total, but nothing is reported to the user. The
// grid must already be in its final state, as it is after a removal.
void frm_Fiscal_Document_In::Atualiza_Rateio() {
  InboundDocumentValues values = document_values();
  inbound::Atualiza_Rateio(values);
  show_totals(values);
}

}  // namespace purchasing::inbound

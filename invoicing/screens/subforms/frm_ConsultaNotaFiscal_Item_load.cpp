// The item dialog's two entries: a saved item read into every field, and a new item prepared
// from its document.
#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"
#include "invoicing/screens/subforms/item_code_lists.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace subforms::item;

namespace {

// A column handed to the field as stored (a Null as 0).
void value(ui::NumericEdit& field, const db::Value& v) {
  field.SetValue(v.is_null() || v.is_empty() ? 0.0 : v.to_double());
}
// A column read as number text with two decimals first, as the field would read it back.
void value2(ui::NumericEdit& field, const db::Value& v) { field.SetValue(number2(v).to_double()); }

}  // namespace

// Load runs before anything is read, because the fields and lists have to be ready when
// fill_fields writes to them. A key that finds no row returns early: the item's keys are not
// assigned and the fields stay as Load left them.
void frm_ConsultaNotaFiscal_Item::VoqLoad(const std::string& fiot_pkey) {
  Load();
  // The product of a saved item cannot be exchanged here. sProd_Pkey is not filled on this path
  // either, which is why findings asks for a product only when sFiot_Pkey is empty.
  cmdF3.SetEnabled(false);
  const std::optional<ItemRow> row = load_item(fiot_pkey);
  if (!row) return;
  // A filled sFiot_Pkey is what marks the dialog as editing a saved item: cmdSalvar_Click then
  // asks about an alteration, and ItemToSave leaves out quantity and unit price.
  sFiot_Pkey = fiot_pkey;
  sFiou_Pkey = row->text("fiot_fiou_fkey");
  fill_fields(*row);
}

// Reads the columns in an order that matters in two places: the total is set after quantity and
// price, and the IBS/CBS classification after its situation. Fields filled with value take the
// number as stored, those filled with value2 take it with two decimals.
void frm_ConsultaNotaFiscal_Item::fill_fields(const ItemRow& r) {
  txtProd_Bar__Code.SetText(r.text("fiot_prod_bar__code"));
  txtDesc_NF.SetText(r.text("fiot_prod_desc"));
  txtUnidade.SetText(r.text("fiot_prod_unit"));
  txtDesc_Tecn.SetText(r.text("fiot_prod_desc_tecn"));
  value(txtQty, r["fiot_qty"]);
  value(txtProd_SellPrice, r["fiot_unit_pric"]);
  // The raw columns' product, in place of what the quantity's handler worked out.
  const db::Value qty = r["fiot_qty"], price = r["fiot_unit_pric"];
  // A Null in either factor shows a formatted zero instead of being multiplied. With a quantity of
  // 3 and a price of 2.50 the caption shows 7.50.
  panTotal.SetCaption(qty.is_null() || price.is_null()
                          ? vb::Format(0.0, "Standard")
                          : vb::Format(qty.to_currency() * price.to_currency(), "Standard"));
  txtCFOP.SetText(r.text("fiot_clas_fkey"));
  Voq_Proc::SetMaskText(mskClass_Fiscal, r.text("prod_fisc_clas"));
  value(txtICMS, r["fiot_tax1_rate"]);
  const db::Value reduction = r["fiot_tax1_redu"];
  // The column stores the reduction while the field shows the part of the base that remains. A
  // stored 30 shows as 70, and item_columns turns it back with 100 - 70 = 30. A Null reduction
  // shows the full base, 100.
  txtBaseICMS_Perc.SetValue(
      100.0 - (reduction.is_null() || reduction.is_empty() ? 0.0 : reduction.to_double()));
  value(txtIPI, r["fiot_tax2_rate"]);
  value(txtISS, r["fiot_tax3_rate"]);
  value(txtPIS, r["fiot_pis_aliq"]);
  value(txtCOFINS, r["fiot_cofins_aliq"]);

  panMovimentou_Estoque.SetCaption(number2(r["fiot_kard_fkey"]) > vb::Currency() ? "SIM" : "NÃO");
  const db::Value in_total = r["fiot_entra_total_nf"];
  // Only a stored false shows as NÃO; a Null counts as included in the total. Since item_columns
  // writes 0 for NÃO and 1 for anything else, a Null column becomes 1 at the next save.
  cboTotal_Nota.SetText(!in_total.is_null() && !in_total.to_bool() ? "NÃO" : "SIM");
  txtCEST.SetText(r.text("fiot_cest"));
  txt_cBenef.SetText(r.text("fiot_cBenef"));
  txtPedidoCliente.SetText(r.text("fiot_cust_invo"));
  txtNumeroItem_PC.SetText(r.text("fiot_num_item_pc"));
  value(txtLei_Transp_Perc, r["fiot_aliquota_transparencia"]);
  value(txtLei_Transp_Valor, r["fiot_valor_transparencia"]);
  txtInfAdProd_Fixo.SetText(r.text("fiot_nfe_inf_adic"));
  txtInfAdProd_Usuario.SetText(r.text("fiot_nfe_inf_adic_user"));

  Selecionar_Combo(cboOrigem, r.text("fiot_prod_trib_situ_a"));
  Selecionar_Combo(cboCST_ICMS, r.text("fiot_prod_trib_situ"));
  Selecionar_Combo(cboCSOSN, r.text("fiot_cson_fkey"));
  value(txtICMS_Valor_Base, r["fiot_icms_valor_base"]);
  value(txtICMS_Valor, r["fiot_icms_valor"]);
  value(txtST_MVA, r["fiot_perc_iva"]);
  value(txtST_Base, r["fiot_icms_valor_base_subst_trib"]);
  value(txtST_Valor, r["fiot_icms_valor_subst_trib"]);
  value2(txtICMS_pICMSST, r["fiot_icms_pICMSST"]);
  value2(txtICMS_vBCSTRet, r["fiot_icms_vBCSTRet"]);
  value2(txtICMS_pST, r["fiot_icms_pST"]);
  value2(txtICMS_vICMSSTRet, r["fiot_icms_vICMSSTRet"]);
  value(txtICMS_Desonerado, r["fiot_desoneracao_icms"]);
  // The column holds just the first two characters of the list's text, trimmed, as item_columns
  // writes them.
  select_relief_reason(r.text("fiot_motDesICMS"));

  // The first entry names std::pair so that the element type of the list can be deduced; the
  // braced entries after it convert to that type. A field added here also needs its column in
  // item_columns if its value is to be kept.
  for (auto [field, column] : {std::pair{&txtICMS_vBCFCP, "fiot_icms_vBCFCP"},
                               {&txtICMS_pFCP, "fiot_icms_pFCP"},
                               {&txtICMS_vFCP, "fiot_icms_vFCP"},
                               {&txtICMS_vBCFCPST, "fiot_icms_vBCFCPST"},
                               {&txtICMS_pFCPST, "fiot_icms_pFCPST"},
                               {&txtICMS_vFCPST, "fiot_icms_vFCPST"},
                               {&txtDIFAL_vBCUFDest, "fiot_icms_vBCUFDest"},
                               {&txtDIFAL_pFCPUFDest, "fiot_icms_pFCPUFDest"},
                               {&txtDIFAL_pICMSUFDest, "fiot_icms_pICMSUFDest"},
                               {&txtDIFAL_pICMSInter, "fiot_icms_pICMSInter"},
                               {&txtDIFAL_pICMSInterPart, "fiot_icms_pICMSInterPart"},
                               {&txtDIFAL_vFCPUFDest, "fiot_icms_vFCPUFDest"},
                               {&txtDIFAL_vICMSUFDest, "fiot_icms_vICMSUFDest"},
                               {&txtDIFAL_vICMSUFRemet, "fiot_icms_vICMSUFRemet"},
                               {&txtIPI_qUnid, "fiot_ipi_qUnid"},
                               {&txtIPI_vUnid, "fiot_ipi_vUnid"},
                               {&txtDevol_pDevol, "fiot_pDevol"},
                               {&txtDevol_vIPIDevol, "fiot_vIPIDevol"}})
    value2(*field, r[column]);

  Selecionar_Combo(cboCST_IPI, r.text("fiot_csti_fkey"));
  txtCENQU_IPI.SetText(r.text("fiot_spcei_id"));
  value(txtIPI_Valor, r["fiot_ipi_valor"]);
  Selecionar_Combo(cboCST_PIS, r.text("fiot_cstp_fkey"));
  value(txtPIS_Valor_Base, r["fiot_pis_valor_bc"]);
  value(txtPIS_Valor, r["fiot_pis_valor"]);
  Selecionar_Combo(cboCST_COFINS, r.text("fiot_cstc_fkey"));
  value(txtCOFINS_Valor_Base, r["fiot_cofins_valor_bc"]);
  value(txtCOFINS_Valor, r["fiot_cofins_valor"]);
  value(txtII_Base_Calculo, r["fiot_ii_valor_base_calculo"]);
  value(txtII_Desp_Aduaneiras, r["fiot_ii_valor_desp_aduaneiras"]);
  value(txtII_IOF, r["fiot_ii_valor_iof"]);
  value(txtII_Valor, r["fiot_ii_valor"]);
  value(txtII_Valor_Aduaneiro, r["fiot_ii_valor_aduaneiro"]);
  // The field shows the GUID without braces, so {ABC} would appear as ABC. item_columns writes
  // back the field's text trimmed and in upper case, so braces in the column do not survive a
  // save.
  txtFCI.SetText(vb::Replace(vb::Replace(r.text("fiot_numero_fci"), "{", ""), "}", ""));

  // The situation first: choosing it refills the classifications.
  Selecionar_Combo(cboIBSCBS_CST, r.text("fiotic_cst"));
  Selecionar_Combo(cboIBSCBS_cClassTrib, r.text("fiotic_cClassTrib"));
  for (auto [field, column] : {std::pair{&txtIBSCBS_vBC, "fiotic_gIBSCBS_vBC"},
                               {&txtIBSCBS_pIBSUF, "fiotic_gIBSCBS_gIBSUF_pIBSUF"},
                               {&txtIBSCBS_vIBSUF, "fiotic_gIBSCBS_gIBSUF_vIBSUF"},
                               {&txtIBSCBS_pIBSMun, "fiotic_gIBSCBS_gIBSMun_pIBSMun"},
                               {&txtIBSCBS_vIBSMun, "fiotic_gIBSCBS_gIBSMun_vIBSMun"},
                               {&txtIBSCBS_pCBS, "fiotic_gIBSCBS_gCBS_pCBS"},
                               {&txtIBSCBS_vCBS, "fiotic_gIBSCBS_gCBS_vCBS"}})
    value2(*field, r[column]);

  // These values have no field on this dialog, so groups_ carries them from the row to the group
  // dialogs and on to ibscbs_columns. They must be filled even if the group dialogs are never
  // opened, because the save writes the IBS/CBS row from groups_ and would otherwise replace the
  // stored group values.
  IbsCbsGroups& g = groups_;
  g.pAliqEfetRegIBSUF = number2(r["fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSUF"]);
  g.pAliqEfetRegIBSMun = number2(r["fiotic_gIBSCBS_gTribRegular_pAliqEfetRegIBSMun"]);
  g.vTribRegIBSUF = number2(r["fiotic_gIBSCBS_gTribRegular_vTribRegIBSUF"]);
  g.vTribRegIBSMun = number2(r["fiotic_gIBSCBS_gTribRegular_vTribRegIBSMun"]);
  g.pAliqEfetRegCBS = number2(r["fiotic_gIBSCBS_gTribRegular_pAliqEfetRegCBS"]);
  g.vTribRegCBS = number2(r["fiotic_gIBSCBS_gTribRegular_vTribRegCBS"]);
  // With this code or the classification below empty, the save treats the regular group as absent
  // and writes NULL to its columns.
  g.CSTReg = r.text("fiotic_gIBSCBS_gTribRegular_CSTReg");
  g.cClassTribReg = r.text("fiotic_gIBSCBS_gTribRegular_cClassTribReg");
  g.UF_pRedAliq = number2(r["fiotic_gIBSCBS_gIBSUF_gRed_pRedAliq"]);
  g.UF_pAliqEfet = number2(r["fiotic_gIBSCBS_gIBSUF_gRed_pAliqEfet"]);
  g.MUN_pRedAliq = number2(r["fiotic_gIBSCBS_gIBSMun_gRed_pRedAliq"]);
  g.MUN_pAliqEfet = number2(r["fiotic_gIBSCBS_gIBSMun_gRed_pAliqEfet"]);
  g.CBS_pRedAliq = number2(r["fiotic_gIBSCBS_gCBS_gRed_pRedAliq"]);
  g.CBS_pAliqEfet = number2(r["fiotic_gIBSCBS_gCBS_gRed_pAliqEfet"]);
}

// Prepares an item that has no key of its own: only the document's key is set, and sFiot_Pkey is
// not assigned. An empty sFiot_Pkey makes the save an insertion.
void frm_ConsultaNotaFiscal_Item::VoqNew(const std::string& fiou_pkey) {
  Load();
  sFiou_Pkey = fiou_pkey;
  cmdF3.SetEnabled(true);
  // Quantity and unit price are opened for typing because ItemToSave passes them on for a new
  // item, and for a new item only.
  txtQty.SetEnabled(true);
  txtProd_SellPrice.SetEnabled(true);
  // The export and import lists are opened by the item's key, which does not exist until the item
  // has been saved.
  cmdExportacao.SetEnabled(false);
  cmdImportacao.SetEnabled(false);
  cboTotal_Nota.SetText("SIM");
  // Recalcular_Impostos takes the movement type, state, country, customer and site from this
  // context, so it has to be filled before the user can pick a product.
  context_ = document_context(fiou_pkey);
}

}  // namespace invoicing

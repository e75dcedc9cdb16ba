/*
 * Builds the item dialog: formats and limits its fields, lays them out on a header, ten tab pages
 * and a footer, and connects the events. The constructor does all of this once, while the code
 * lists are filled later, in Form_Load. A code can therefore be selected in a list only after the
 * form has loaded. An empty sFiot_Pkey marks an item not saved yet, and bSuccess carries the
 * outcome to the caller after the dialog hides.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/screens/subforms/item_code_lists.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace subforms::item;

namespace {

// The background of fields that show a value the user cannot type over.
constexpr ui::Color kLightBlue = 0xFFDBBF;
constexpr const char* kMoney = "#,##0.00";

// The ICMS relief reasons; there is no reason 2. "9 - Outros." is the one chosen at first.
constexpr const char* kReliefReasons[] = {
    "1 - Táxi",
    "3 - Produtor Agropecuário",
    "4 - Frotista/Locadora",
    "5 - Diplomático/Consular",
    "6 - Utilitários e Motocicletas da Amazônia Ocidental e Áreas de Livre Comércio (Resolução "
    "714/88 e 790/94 – CONTRAN e suas alterações)",
    "7 - SUFRAMA",
    "8 - Venda a Órgão Público",
    "9 - Outros.",
    "10 - Deficiente Condutor (Convênio ICMS 38/12)",
    "11 - Deficiente Não Condutor (Convênio ICMS 38/12)",
    "12 - Órgão de fomento e desenvolvimento agropecuário"};
// A list index counted from zero, not the reason's code. As there is no reason 2, "1" sits at 0,
// "3" at 1 and "9" at 7. An entry inserted before "9 - Outros." shifts it.
constexpr int kOtherReason = 7;

// Read-only rather than disabled, unlike the quantity and price fields, with the colour to show
// the difference.
void read_only(ui::NumericEdit& field) {
  field.SetReadOnly(true);
  field.SetBackColor(kLightBlue);
}

}  // namespace

// Formats and limits come first, then the layout, and the event handlers last, so nothing set up
// here can trigger a recalculation or a range check.
frm_ConsultaNotaFiscal_Item::frm_ConsultaNotaFiscal_Item()
    : ui::Form("frm_ConsultaNotaFiscal_Item") {
  SetCaption(kItemCaption);
  txtQty.SetFormat("###,###,##0.0000");
  // Shows at least four decimals and up to the ten the field holds: 2.5 reads with four, while a
  // price with seven decimals keeps them all.
  txtProd_SellPrice.SetFormat("#,###,##0.0000######");
  txtDevol_pDevol.SetFormat("#0.00");
  for (ui::NumericEdit* money : {&txtICMS_Valor_Base,
                                 &txtICMS_Valor,
                                 &txtST_Base,
                                 &txtST_Valor,
                                 &txtICMS_vBCSTRet,
                                 &txtICMS_pST,
                                 &txtICMS_vICMSSTRet,
                                 &txtICMS_Desonerado,
                                 &txtICMS_vBCFCP,
                                 &txtICMS_vFCP,
                                 &txtICMS_vBCFCPST,
                                 &txtICMS_vFCPST,
                                 &txtDIFAL_vBCUFDest,
                                 &txtDIFAL_vFCPUFDest,
                                 &txtDIFAL_vICMSUFDest,
                                 &txtDIFAL_vICMSUFRemet,
                                 &txtIPI_Valor,
                                 &txtIPI_vUnid,
                                 &txtPIS_Valor_Base,
                                 &txtPIS_Valor,
                                 &txtCOFINS_Valor_Base,
                                 &txtCOFINS_Valor,
                                 &txtII_Base_Calculo,
                                 &txtII_Desp_Aduaneiras,
                                 &txtII_IOF,
                                 &txtII_Valor,
                                 &txtII_Valor_Aduaneiro,
                                 &txtDevol_vIPIDevol,
                                 &txtIBSCBS_vBC,
                                 &txtIBSCBS_vIBSUF,
                                 &txtIBSCBS_vIBSMun,
                                 &txtIBSCBS_vCBS,
                                 &txtLei_Transp_Valor})
    money->SetFormat(kMoney);
  // Only a new item's quantity and price may be typed.
  txtQty.SetEnabled(false);
  txtProd_SellPrice.SetEnabled(false);
  // These rates and the transparency figures are displayed but not typed; they have to be set from
  // code.
  for (ui::NumericEdit* locked :
       {&txtDIFAL_pICMSUFDest, &txtDIFAL_pICMSInter, &txtDIFAL_pICMSInterPart, &txtLei_Transp_Perc,
        &txtLei_Transp_Valor})
    read_only(*locked);
  txtInfAdProd_Fixo.SetMaxLength(500);
  txtInfAdProd_Usuario.SetMaxLength(500);
  txtProd_Bar__Code.SetMaxLength(20);
  txtDesc_NF.SetMaxLength(60);
  txtUnidade.SetMaxLength(6);
  txtDesc_Tecn.SetMaxLength(80);
  txtCFOP.SetMaxLength(5);
  txtCEST.SetMaxLength(9);
  txt_cBenef.SetMaxLength(10);
  txtCENQU_IPI.SetMaxLength(3);
  txtPedidoCliente.SetMaxLength(15);
  txtNumeroItem_PC.SetMaxLength(6);
  txtFCI.SetMaxLength(36);
  for (ui::Panel* p : {&panTotal, &panBaseICMS_Red, &panMovimentou_Estoque})
    p->SetAlignment(ui::vbRightJustify);
  // The position in this array is the page number that the Placement calls in place_icms_tabs and
  // place_other_tabs use. Moving a caption without moving its page would put the wrong title over
  // the fields.
  const char* tabs[] = {
      "N. ICMS ",    "N. ICMS FCP", "NA. ICMS UF Dest ",       "O. IPI  ", "Q. PIS  ",
      "S. COFINS  ", "P. II  ",     "UA. Tributos Devolvidos", "Outros",   "UB12. IBS e CBS"};
  // The bound must match both the array and the page count given to TabControl1 in the header,
  // which is ten.
  for (int i = 0; i < 10; ++i) TabControl1.SetTabCaption(i, tabs[i]);
  // place_header and place_footer both add to the form itself, so the header and tabs have to be
  // placed before the footer.
  place_header();
  place_icms_tabs();
  place_other_tabs();
  place_footer();
  wire();
  cmdCancelar.SetCancel(true);
}

// Creates the small label with an NF-e tag name that stands beside a field. The labels share one
// control name and are told apart by index, in order of creation: the first, "pMVAST", gets 0.
// tags_ owns them through pointers, so the returned reference stays valid when the vector grows.
ui::Label& frm_ConsultaNotaFiscal_Item::tag(const char* text) {
  tags_.push_back(std::make_unique<ui::Label>(this, "panTag_NFe", text));
  // The label is already in the vector, so its index is the size less one.
  tags_.back()->SetIndex(static_cast<int>(tags_.size()) - 1);
  return *tags_.back();
}

// Throughout the layout code, done() closes a row where something else follows in the chain; a row
// that ends the chain is left without it.
void frm_ConsultaNotaFiscal_Item::place_header() {
  ui::Placement(panHeader)
      .row()
      .field("Produto:", txtProd_Bar__Code)
      .field(cmdF3)
      .field(txtDesc_NF)
      .field("UN:", txtUnidade)
      .done()
      .row()
      .field("Quantidade:", txtQty)
      .field("Preço Unitário:", txtProd_SellPrice)
      .field("Total do Item:", panTotal)
      .field("CFOP:", txtCFOP)
      .field("NCM:", mskClass_Fiscal)
      .done()
      .row()
      .field("% ICMS:", txtICMS)
      .field("% BC:", txtBaseICMS_Perc)
      .field("% Red:", panBaseICMS_Red)
      .field("% IPI:", txtIPI)
      .done()
      .row()
      .field("% ISS", txtISS)
      .field("% PIS:", txtPIS)
      .field("% COFINS:", txtCOFINS);
  // The tab control is put on the form here, right under the header, although its pages are filled
  // by later calls.
  ui::Placement(*this).wide(panHeader).wide(TabControl1);
}

// Fills pages 0 to 2. The inner frames are laid out first and then placed as single blocks: the
// two ICMS-ST frames go side by side into panST, and panST goes onto page 0 with the relief frame
// beneath.
void frm_ConsultaNotaFiscal_Item::place_icms_tabs() {
  ui::Placement(fraST)
      .row()
      .field("%MVA", txtST_MVA)
      .field(tag("pMVAST"))
      .field("%ICMS-ST:", txtICMS_pICMSST)
      .field(tag("pICMSST"))
      .done()
      .row()
      .field("BC ICMS-ST:", txtST_Base)
      .field(tag("vBCST"))
      .field("Valor ICMS-ST:", txtST_Valor)
      .field(tag("vICMSST"))
      .done()
      .buttons({cmdICMS_ST});
  ui::Placement(fraSTRet)
      .row()
      .field("BC ICMS-ST Retido:", txtICMS_vBCSTRet)
      .field(tag("vBCSTRet"))
      .done()
      .row()
      .field("Aliq Consumidor Final:", txtICMS_pST)
      .field(tag("pST"))
      .done()
      .row()
      .field("ICMS-ST Retido:", txtICMS_vICMSSTRet)
      .field(tag("vICMSSTRet"));
  ui::Placement(fraDesoneracao)
      .row()
      .field("ICMS Desonerado:", txtICMS_Desonerado)
      .field(tag("vICMSDeson"))
      .done()
      .field("Motivo da desoneração do ICMS (motDesICMS):", cbo_motDesICMS);
  ui::Placement(panST).row().field(fraST).field(fraSTRet);
  // The number after the control selects the page, counted from zero.
  ui::Placement(TabControl1, 0)
      .row()
      .field("Origem:", cboOrigem)
      .field(tag("orig"))
      .field("BC ICMS:", txtICMS_Valor_Base)
      .field(tag("vBC"))
      .done()
      .row()
      .field("CST:", cboCST_ICMS)
      .field(tag("CST"))
      .field("Valor ICMS:", txtICMS_Valor)
      .field(tag("vICMS"))
      .done()
      .row()
      .field("CSOSN:", cboCSOSN)
      .field(tag("CSOSN"))
      .done()
      .wide(panST)
      .wide(fraDesoneracao);
  ui::Placement(TabControl1, 1)
      .row()
      .field("BC FCP:", txtICMS_vBCFCP)
      .field(tag("vBCFCP"))
      .field("%FCP:", txtICMS_pFCP)
      .field(tag("pFCP"))
      .field("Valor FCP:", txtICMS_vFCP)
      .field(tag("vFCP"))
      .done()
      .row()
      .field("BC FCP ST:", txtICMS_vBCFCPST)
      .field(tag("vBCFCPST"))
      .field("%FCP ST:", txtICMS_pFCPST)
      .field(tag("pFCPST"))
      .field("Valor FCP ST:", txtICMS_vFCPST)
      .field(tag("vFCPST"));
  ui::Placement(TabControl1, 2)
      .row()
      .field("BC ICMS UF Dest:", txtDIFAL_vBCUFDest)
      .field(tag("vBCUFDest"))
      .field("FCP UF Destino:", txtDIFAL_pFCPUFDest)
      .field(tag("pFCPUFDest"))
      .done()
      .row()
      .field("Aliq UF Destino:", txtDIFAL_pICMSUFDest)
      .field(tag("pICMSUFDest"))
      .field("Aliq Interestadual:", txtDIFAL_pICMSInter)
      .field(tag("pICMSInter"))
      .field("Partilha UF Destino:", txtDIFAL_pICMSInterPart)
      .field(tag("pICMSInterPart"))
      .done()
      .row()
      .field("Valor FCP:", txtDIFAL_vFCPUFDest)
      .field(tag("vFCPUFDest"))
      .field("Valor DIFAL UF Dest:", txtDIFAL_vICMSUFDest)
      .field(tag("vICMSUFDest"))
      .field("Valor DIFAL UF Origem:", txtDIFAL_vICMSUFRemet)
      .field(tag("vICMSUFRemet"));
}

// Fills pages 3 to 9. The same tag text, such as "CST" or "vBC", appears on several pages, so a
// tag label cannot be identified by its text alone.
void frm_ConsultaNotaFiscal_Item::place_other_tabs() {
  ui::Placement(TabControl1, 3)
      .row()
      .field("CST:", cboCST_IPI)
      .field(tag("CST"))
      .field("IPI Cod Enqu:", txtCENQU_IPI)
      .field(cmdSearch_cEnqu_IPI)
      .field(tag("cEnq"))
      .done()
      .row()
      .field("Valor IPI:", txtIPI_Valor)
      .field(tag("vIPI"))
      .field("Qtde Un Tributável:", txtIPI_qUnid)
      .field(tag("qUnid"))
      .field("Valor por UN Tributável:", txtIPI_vUnid)
      .field(tag("vUnid"));
  ui::Placement(TabControl1, 4)
      .row()
      .field("CST:", cboCST_PIS)
      .field(tag("CST"))
      .done()
      .row()
      .field("BC PIS:", txtPIS_Valor_Base)
      .field(tag("vBC"))
      .field("Valor PIS:", txtPIS_Valor)
      .field(tag("vPIS"));
  ui::Placement(TabControl1, 5)
      .row()
      .field("CST:", cboCST_COFINS)
      .field(tag("CST"))
      .done()
      .row()
      .field("BC COFINS:", txtCOFINS_Valor_Base)
      .field(tag("vBC"))
      .field("Valor COFINS:", txtCOFINS_Valor)
      .field(tag("vCOFINS"));
  // The customs value is labelled "N/A" where its neighbours show an NF-e tag name.
  ui::Placement(TabControl1, 6)
      .row()
      .field("Base Cálculo:", txtII_Base_Calculo)
      .field(tag("vBC"))
      .field("Desp Aduaneiras:", txtII_Desp_Aduaneiras)
      .field(tag("vDespAdu"))
      .field("IOF:", txtII_IOF)
      .field(tag("vIOF"))
      .done()
      .row()
      .field("Imposto Importação:", txtII_Valor)
      .field(tag("vII"))
      .field("Valor Aduaneiro:", txtII_Valor_Aduaneiro)
      .field(tag("N/A"))
      .done()
      .buttons({cmdImportacao});
  ui::Placement(TabControl1, 7)
      .wide(lblDevol)
      .row()
      .field("Percentual Devolvido:", txtDevol_pDevol)
      .field(tag("pDevol"))
      .field("Valor do IPi Devolvido:", txtDevol_vIPIDevol)
      .field(tag("vIPIDevol"));
  ui::Placement(fraFCI).field(txtFCI).buttons({cmdFCI_Portal, cmdFCI_Consulta});
  ui::Placement(TabControl1, 8).wide(fraFCI);
  // The situation and classification lists have no tag label. The classification list depends on
  // the situation chosen, so the situation comes first.
  ui::Placement(TabControl1, 9)
      .row()
      .field("CST:", cboIBSCBS_CST)
      .field("cClassTrib:", cboIBSCBS_cClassTrib)
      .done()
      .row()
      .field("Base de cálculo do IBS e CBS:", txtIBSCBS_vBC)
      .field(tag("vBC"))
      .done()
      .row()
      .field("Alíquota do IBS de competência das UF:", txtIBSCBS_pIBSUF)
      .field(tag("pIBSUF"))
      .field("Valor do IBS de competência da UF:", txtIBSCBS_vIBSUF)
      .field(tag("vIBSUF"))
      .done()
      .row()
      .field("Alíquota do IBS de competência do Município:", txtIBSCBS_pIBSMun)
      .field(tag("pIBSMun"))
      .field("Valor do IBS de competência do Município:", txtIBSCBS_vIBSMun)
      .field(tag("vIBSMun"))
      .done()
      .row()
      .field("Alíquota da CBS:", txtIBSCBS_pCBS)
      .field(tag("pCBS"))
      .field("Valor da CBS:", txtIBSCBS_vCBS)
      .field(tag("vCBS"))
      .done()
      .buttons({cmdgTribRegular, cmdgRed});
}

// Builds the footer from the inside out: fields into frames, frames into panels, then three blocks
// side by side in panFooter. Only the last statement touches the form, adding the footer and the
// buttons below it.
void frm_ConsultaNotaFiscal_Item::place_footer() {
  ui::Placement(fraOutras)
      .field("Movimentou Estoque:", panMovimentou_Estoque)
      .field("Compõe Total NF:", cboTotal_Nota)
      .row()
      .field("Código CEST:", txtCEST)
      .field(cmdSearch_CEST)
      .done()
      .field("Código cBenef:", txt_cBenef);
  ui::Placement(fraB2B)
      .field("xPed - Pedido Compra / Doc Atendido", txtPedidoCliente)
      .field("N° Item PC", txtNumeroItem_PC);
  ui::Placement(fraTransparencia)
      .field("Percentual:", txtLei_Transp_Perc)
      .field("Valor:", txtLei_Transp_Valor);
  ui::Placement(fraInfAdProd).wide(txtInfAdProd_Fixo).wide(txtInfAdProd_Usuario);
  ui::Placement(panB2B).wide(fraB2B).wide(fraTransparencia);
  ui::Placement(panTexts).wide(lblDesc_Tecn).wide(txtDesc_Tecn).wide(fraInfAdProd);
  ui::Placement(panFooter).row().field(fraOutras).field(panB2B).field(panTexts);
  ui::Placement(*this).wide(panFooter).buttons({cmdExportacao, cmdSalvar, cmdCancelar});
}

// The lambdas capture this, which holds because the controls that store them are members of the
// form and are destroyed with it.
void frm_ConsultaNotaFiscal_Item::wire() {
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdF3.Click = [this] { cmdF3_Click(); };
  cmdICMS_ST.Click = [this] { cmdICMS_ST_Click(); };
  cmdSearch_CEST.Click = [this] { cmdSearch_CEST_Click(); };
  cmdSearch_cEnqu_IPI.Click = [this] { cmdSearch_cEnqu_IPI_Click(); };
  cmdFCI_Portal.Click = [this] { cmdFCI_Portal_Click(); };
  cmdFCI_Consulta.Click = [this] { cmdFCI_Consulta_Click(); };
  cmdImportacao.Click = [this] { cmdImportacao_Click(); };
  cmdExportacao.Click = [this] { cmdExportacao_Click(); };
  cmdgRed.Click = [this] { cmdgRed_Click(); };
  cmdgTribRegular.Click = [this] { cmdgTribRegular_Click(); };
  cboIBSCBS_CST.Click = [this] { cboIBSCBS_CST_Click(); };
  cboIBSCBS_cClassTrib.Click = [this] { cboIBSCBS_cClassTrib_Click(); };
  txtQty.Change = [this] { line_total(); };
  // The price follows the keyboard, not Change, so a price set from code does not update the line
  // total through this handler.
  txtProd_SellPrice.KeyUp = [this](int&, int) { line_total(); };
  // Leaving the price field recalculates the taxes only for an item not saved yet. A saved item
  // has a key and keeps the tax values it was loaded with.
  txtProd_SellPrice.LostFocus = [this] {
    if (sFiot_Pkey.empty()) Recalcular_Impostos();
  };
  txtBaseICMS_Perc.Change = [this] { reduction_display(); };
  // The base percentage is the one field here that names another control, txtICMS, as the second
  // argument; the others pass themselves twice.
  txtBaseICMS_Perc.LostFocus = [this] { range_check(txtBaseICMS_Perc, txtICMS); };
  txtICMS.LostFocus = [this] { range_check(txtICMS, txtICMS); };
  txtIPI.LostFocus = [this] { range_check(txtIPI, txtIPI); };
  txtISS.LostFocus = [this] { range_check(txtISS, txtISS); };
  // Enter in the NCM field works as "&Salvar". The handler is called directly, so the Enabled test
  // is needed to keep a disabled button from being bypassed.
  mskClass_Fiscal.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn && cmdSalvar.Enabled()) cmdSalvar_Click();
  };
}

// Fills the choices when the form loads. "SIM" takes index 0 and "NÃO" index 1 in cboTotal_Nota,
// so code that selects by index depends on this order.
void frm_ConsultaNotaFiscal_Item::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboTotal_Nota.AddItem("SIM");
  cboTotal_Nota.AddItem("NÃO");
  // The fixed text is locked and coloured like the read-only numbers, while the user's own text
  // next to it stays editable.
  txtInfAdProd_Fixo.SetLocked(true);
  txtInfAdProd_Fixo.SetBackColor(kLightBlue);
  fill_lists();
}

// Fetches all code lists in one call and picks each by its CodeList value, so the order of the
// enumerators must match the order of the lists returned.
void frm_ConsultaNotaFiscal_Item::fill_lists() {
  const std::vector<std::vector<CodeEntry>> lists = all_code_lists();
  // at() throws if a list is missing instead of reading past the end. The lambda returns a copy of
  // the list, not a reference into lists.
  auto codes = [&lists](CodeList list) { return lists.at(static_cast<size_t>(list)); };
  fill_code_list(cboOrigem, codes(CodeList::Origin), kBlanks);
  fill_code_list(cboCST_ICMS, codes(CodeList::IcmsSituation), kBlanks);
  fill_code_list(cboCSOSN, codes(CodeList::Csosn), kBlanks);
  fill_code_list(cboCST_IPI, codes(CodeList::IpiSituation), kBlanks);
  fill_code_list(cboCST_PIS, codes(CodeList::PisSituation), kBlanks);
  fill_code_list(cboCST_COFINS, codes(CodeList::CofinsSituation), kBlanks);
  // Cleared first, since a second fill would otherwise list every reason twice.
  cbo_motDesICMS.Clear();
  for (const char* reason : kReliefReasons) cbo_motDesICMS.AddItem(reason);
  cbo_motDesICMS.SetListIndex(kOtherReason);
  // The situation's Click empties the classification list and disables both group buttons.
  cmdgRed.SetEnabled(false);
  cmdgTribRegular.SetEnabled(false);
  fill_code_list(cboIBSCBS_CST, codes(CodeList::IbsCbsSituation), kIbsCbsBlanks);
}

// Selects the reason whose code equals the given one. The first two characters of an entry,
// trimmed, are its code: "1 - Táxi" gives "1" and "10 - Deficiente Condutor" gives "10", so "1"
// does not match "10".
void frm_ConsultaNotaFiscal_Item::select_relief_reason(const std::string& code) {
  // The fallback is set before the search, so an empty or unknown code, such as "2", ends on "9 -
  // Outros.".
  cbo_motDesICMS.SetListIndex(kOtherReason);
  for (int i = 0; i < cbo_motDesICMS.ListCount(); ++i) {
    if (vb::Trim(vb::Left(cbo_motDesICMS.List(i), 2)) == code) {
      cbo_motDesICMS.SetListIndex(i);
      return;
    }
  }
}

// Hides instead of unloading, so the caller can still read Success() and ItemKey() afterwards.
// Resetting the flag makes closing count as not saved.
void frm_ConsultaNotaFiscal_Item::cmdCancelar_Click() {
  bSuccess = false;
  Hide();
}

}  // namespace invoicing

// frm_ConsultaNotaFiscal_Item, " Item de Nota Fiscal - Detalhes do Produto ou Serviço": one
// item of an outgoing fiscal document with every tax field as the NF-e lays it out, or a new
// item prepared for a document and priced and taxed by the invoice model from its product.
// "&Salvar" runs the item's checks all at once as not-permitted findings and writes the item
// with its IBS/CBS row in one transaction; Success tells the caller whether it saved. The
// dialog never changes the document's totals: its caller recomputes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "invoicing/subforms/item_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace invoicing {

inline constexpr const char* kItemCaption = " Item de Nota Fiscal - Detalhes do Produto ou Serviço";
inline constexpr const char* kInvalidPercent = "Percentual inválido.";

// The values of the IBS/CBS regular-taxation and rate-reduction groups of an item, which no
// control of the dialog shows: they travel from loading to saving and are edited in the two
// group dialogs.
struct IbsCbsGroups {
  std::string CSTReg, cClassTribReg;
  vb::Currency pAliqEfetRegIBSUF, vTribRegIBSUF, pAliqEfetRegIBSMun, vTribRegIBSMun,
      pAliqEfetRegCBS, vTribRegCBS;
  vb::Currency UF_pRedAliq, UF_pAliqEfet, MUN_pRedAliq, MUN_pAliqEfet, CBS_pRedAliq, CBS_pAliqEfet;
};

class frm_ConsultaNotaFiscal_Item : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Item();

  // Loads the saved item of that key; a key of no item (or of an item whose product is gone)
  // leaves the dialog as it opened.
  void VoqLoad(const std::string& fiot_pkey);
  // Prepares a new item of that document.
  void VoqNew(const std::string& fiou_pkey);
  // True only once the dialog saved the item.
  bool Success() const { return bSuccess; }
  // The item's key: the loaded one, or a new item's once saved.
  const std::string& ItemKey() const { return sFiot_Pkey; }
  const IbsCbsGroups& Groups() const { return groups_; }
  // What "&Salvar" writes, from the fields as they stand (no check runs).
  subforms::item::ItemSave ItemToSave();

  // Outside the tabs.
  ui::Panel panHeader{this, "panHeader"};
  ui::TextBox txtProd_Bar__Code{this, "txtProd_Bar__Code"};
  ui::CommandButton cmdF3{this, "cmdF3", "..."};
  ui::TextBox txtDesc_NF{this, "txtDesc_NF"};
  ui::TextBox txtUnidade{this, "txtUnidade"};
  ui::NumericEdit txtQty{this, "txtQty", 4};
  ui::NumericEdit txtProd_SellPrice{this, "txtProd_SellPrice", 10};
  ui::Panel panTotal{this, "panTotal"};
  ui::TextBox txtCFOP{this, "txtCFOP"};
  ui::MaskedEdit mskClass_Fiscal{this, "mskClass_Fiscal", "####.##.##"};
  ui::NumericEdit txtICMS{this, "txtICMS", 4};
  ui::NumericEdit txtBaseICMS_Perc{this, "txtBaseICMS_Perc", 4};
  ui::Panel panBaseICMS_Red{this, "panBaseICMS_Red"};
  ui::NumericEdit txtIPI{this, "txtIPI", 4};
  ui::NumericEdit txtISS{this, "txtISS", 4};
  ui::NumericEdit txtPIS{this, "txtPIS", 4};
  ui::NumericEdit txtCOFINS{this, "txtCOFINS", 4};

  ui::TabControl TabControl1{this, "TabControl1", 10};
  // "N. ICMS ".
  ui::ComboBox cboOrigem{this, "cboOrigem"};
  ui::ComboBox cboCST_ICMS{this, "cboCST_ICMS"};
  ui::ComboBox cboCSOSN{this, "cboCSOSN"};
  ui::NumericEdit txtICMS_Valor_Base{this, "txtICMS_Valor_Base"};
  ui::NumericEdit txtICMS_Valor{this, "txtICMS_Valor"};
  ui::Panel panST{this, "panST"};
  ui::Frame fraST{this, "fraST", "ICMS-ST"};
  ui::NumericEdit txtST_MVA{this, "txtST_MVA", 4};
  ui::NumericEdit txtST_Base{this, "txtST_Base"};
  ui::NumericEdit txtST_Valor{this, "txtST_Valor"};
  ui::NumericEdit txtICMS_pICMSST{this, "txtICMS_pICMSST", 4};
  ui::CommandButton cmdICMS_ST{this, "cmdICMS_ST", "Auxílio Cálculo ICMS-ST"};
  ui::Frame fraSTRet{this, "fraSTRet", "ICMS ST cobrado anteriormente por ST"};
  ui::NumericEdit txtICMS_vBCSTRet{this, "txtICMS_vBCSTRet"};
  ui::NumericEdit txtICMS_pST{this, "txtICMS_pST"};
  ui::NumericEdit txtICMS_vICMSSTRet{this, "txtICMS_vICMSSTRet"};
  ui::Frame fraDesoneracao{this, "fraDesoneracao", "Desoneração do ICMS"};
  ui::NumericEdit txtICMS_Desonerado{this, "txtICMS_Desonerado"};
  ui::ComboBox cbo_motDesICMS{this, "cbo_motDesICMS"};
  // "N. ICMS FCP".
  ui::NumericEdit txtICMS_vBCFCP{this, "txtICMS_vBCFCP"};
  ui::NumericEdit txtICMS_pFCP{this, "txtICMS_pFCP", 4};
  ui::NumericEdit txtICMS_vFCP{this, "txtICMS_vFCP"};
  ui::NumericEdit txtICMS_vBCFCPST{this, "txtICMS_vBCFCPST"};
  ui::NumericEdit txtICMS_pFCPST{this, "txtICMS_pFCPST", 4};
  ui::NumericEdit txtICMS_vFCPST{this, "txtICMS_vFCPST"};
  // "NA. ICMS UF Dest ".
  ui::NumericEdit txtDIFAL_vBCUFDest{this, "txtDIFAL_vBCUFDest"};
  ui::NumericEdit txtDIFAL_pFCPUFDest{this, "txtDIFAL_pFCPUFDest", 4};
  ui::NumericEdit txtDIFAL_pICMSUFDest{this, "txtDIFAL_pICMSUFDest", 4};
  ui::NumericEdit txtDIFAL_pICMSInter{this, "txtDIFAL_pICMSInter", 4};
  ui::NumericEdit txtDIFAL_pICMSInterPart{this, "txtDIFAL_pICMSInterPart", 4};
  ui::NumericEdit txtDIFAL_vFCPUFDest{this, "txtDIFAL_vFCPUFDest"};
  ui::NumericEdit txtDIFAL_vICMSUFDest{this, "txtDIFAL_vICMSUFDest"};
  ui::NumericEdit txtDIFAL_vICMSUFRemet{this, "txtDIFAL_vICMSUFRemet"};
  // "O. IPI  ".
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::TextBox txtCENQU_IPI{this, "txtCENQU_IPI"};
  ui::CommandButton cmdSearch_cEnqu_IPI{this, "cmdSearch_cEnqu_IPI", "..."};
  ui::NumericEdit txtIPI_Valor{this, "txtIPI_Valor"};
  ui::NumericEdit txtIPI_qUnid{this, "txtIPI_qUnid", 4};
  ui::NumericEdit txtIPI_vUnid{this, "txtIPI_vUnid"};
  // "Q. PIS  " and "S. COFINS  ".
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::NumericEdit txtPIS_Valor_Base{this, "txtPIS_Valor_Base"};
  ui::NumericEdit txtPIS_Valor{this, "txtPIS_Valor"};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};
  ui::NumericEdit txtCOFINS_Valor_Base{this, "txtCOFINS_Valor_Base"};
  ui::NumericEdit txtCOFINS_Valor{this, "txtCOFINS_Valor"};
  // "P. II  ".
  ui::CommandButton cmdImportacao{this, "cmdImportacao", "Declaração de Importação"};
  ui::NumericEdit txtII_Base_Calculo{this, "txtII_Base_Calculo"};
  ui::NumericEdit txtII_Desp_Aduaneiras{this, "txtII_Desp_Aduaneiras"};
  ui::NumericEdit txtII_IOF{this, "txtII_IOF"};
  ui::NumericEdit txtII_Valor{this, "txtII_Valor"};
  ui::NumericEdit txtII_Valor_Aduaneiro{this, "txtII_Valor_Aduaneiro"};
  // "UA. Tributos Devolvidos".
  ui::Label lblDevol{this, "lblDevol",
                     "O valor máximo deste percentual é 100%, no caso de devolução total da "
                     "mercadoria."};
  ui::NumericEdit txtDevol_pDevol{this, "txtDevol_pDevol"};
  ui::NumericEdit txtDevol_vIPIDevol{this, "txtDevol_vIPIDevol"};
  // "Outros".
  ui::Frame fraFCI{this, "fraFCI", "Resolução do Senado Federal 13/12, FCI nº:"};
  ui::TextBox txtFCI{this, "txtFCI"};
  ui::CommandButton cmdFCI_Portal{this, "cmdFCI_Portal", "Acessar Portal FCI"};
  ui::CommandButton cmdFCI_Consulta{this, "cmdFCI_Consulta", "Acessar Consulta Pública"};
  // "UB12. IBS e CBS".
  ui::ComboBox cboIBSCBS_CST{this, "cboIBSCBS_CST"};
  ui::ComboBox cboIBSCBS_cClassTrib{this, "cboIBSCBS_cClassTrib"};
  ui::NumericEdit txtIBSCBS_vBC{this, "txtIBSCBS_vBC"};
  ui::NumericEdit txtIBSCBS_pIBSUF{this, "txtIBSCBS_pIBSUF", 4};
  ui::NumericEdit txtIBSCBS_vIBSUF{this, "txtIBSCBS_vIBSUF"};
  ui::NumericEdit txtIBSCBS_pIBSMun{this, "txtIBSCBS_pIBSMun", 4};
  ui::NumericEdit txtIBSCBS_vIBSMun{this, "txtIBSCBS_vIBSMun"};
  ui::NumericEdit txtIBSCBS_pCBS{this, "txtIBSCBS_pCBS", 4};
  ui::NumericEdit txtIBSCBS_vCBS{this, "txtIBSCBS_vCBS"};
  ui::CommandButton cmdgTribRegular{this, "cmdgTribRegular",
                                    "gTribRegular - Grupo de informações da Tributação Regular"};
  ui::CommandButton cmdgRed{this, "cmdgRed", "gRed - Grupo de informações da redução da alíquota"};

  // Below the tabs.
  ui::Panel panFooter{this, "panFooter"};
  ui::Frame fraOutras{this, "fraOutras", "Outras Informações"};
  ui::Panel panMovimentou_Estoque{this, "panMovimentou_Estoque"};
  ui::ComboBox cboTotal_Nota{this, "cboTotal_Nota"};
  ui::TextBox txtCEST{this, "txtCEST"};
  ui::CommandButton cmdSearch_CEST{this, "cmdSearch_CEST", "..."};
  ui::TextBox txt_cBenef{this, "txt_cBenef"};
  ui::Panel panB2B{this, "panB2B"};
  ui::Frame fraB2B{this, "fraB2B", "Informação B2B"};
  ui::TextBox txtPedidoCliente{this, "txtPedidoCliente"};
  ui::TextBox txtNumeroItem_PC{this, "txtNumeroItem_PC"};
  ui::Frame fraTransparencia{this, "fraTransparencia", "Lei Transparência (12.741/12)"};
  ui::NumericEdit txtLei_Transp_Perc{this, "txtLei_Transp_Perc", 4};
  ui::NumericEdit txtLei_Transp_Valor{this, "txtLei_Transp_Valor"};
  ui::Panel panTexts{this, "panTexts"};
  ui::Label lblDesc_Tecn{this, "lblDesc_Tecn", "Descrição Técnica (não sai na NF-e):"};
  ui::TextBox txtDesc_Tecn{this, "txtDesc_Tecn"};
  ui::Frame fraInfAdProd{this, "fraInfAdProd",
                         "Informações Adicionais do Produto (sai na NF-e - TAG infAdProd):"};
  ui::TextBox txtInfAdProd_Fixo{this, "txtInfAdProd_Fixo"};
  ui::TextBox txtInfAdProd_Usuario{this, "txtInfAdProd_Usuario"};

  ui::CommandButton cmdExportacao{this, "cmdExportacao", "Detalhe da Exportação para o Item"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdSalvar_Click();
  void cmdCancelar_Click();
  void cmdF3_Click();
  void cmdICMS_ST_Click();
  void cmdSearch_CEST_Click();
  void cmdSearch_cEnqu_IPI_Click();
  void cmdFCI_Portal_Click();
  void cmdFCI_Consulta_Click();
  void cmdImportacao_Click();
  void cmdExportacao_Click();
  void cmdgRed_Click();
  void cmdgTribRegular_Click();

 protected:
  void Form_Load() override;

 private:
  // Layout of the dialog and of each tab page.
  void place_header();
  void place_icms_tabs();
  void place_other_tabs();
  void place_footer();
  ui::Label& tag(const char* text);
  void wire();

  // Loading.
  void fill_lists();
  void fill_fields(const subforms::item::ItemRow& row);
  void select_relief_reason(const std::string& code);

  // Checks and saving.
  bool Validar_Item();
  std::vector<std::string> findings();
  subforms::item::Columns item_columns();
  std::optional<subforms::item::Columns> ibscbs_columns();
  bool ask(const std::string& instruction, const std::string& content);

  // Field handlers and the recalculation.
  void Recalcular_Impostos();
  void line_total();
  void reduction_display();
  void range_check(ui::NumericEdit& field, ui::Control& focus_after);
  void open_search(const char* table, const char* search_field, const char* return_field,
                   const char* caption, ui::TextBox& target);

  // IBS/CBS lists.
  void cboIBSCBS_CST_Click();
  void cboIBSCBS_cClassTrib_Click();

  // The NF-e tag name beside each field.
  std::vector<std::unique_ptr<ui::Label>> tags_;

  std::string sFiot_Pkey, sFiou_Pkey, sProd_Pkey;
  subforms::item::DocumentContext context_;
  bool bSuccess = false;
  IbsCbsGroups groups_;
};

}  // namespace invoicing

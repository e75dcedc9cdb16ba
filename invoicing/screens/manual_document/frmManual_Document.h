// frmManual_Document, "Inclusão Manual de Nota Fiscal": an outgoing or incoming fiscal document
// built by hand. The header (movement type, branch, series, status) sets the fiscal frame; the
// recipient fills addresses and documents; items come from the item dialog, the imports or the
// kit explosion and are taxed by the invoice model (CalculaTotais); instalments come from
// payment terms or by hand; the save validates, asks everything first and then writes the
// document, items, memos, transport, references, dependencies, titles and stock in one
// transaction (VoqSave). Nothing is written before the save.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/manual_document/item_columns.h"
#include "invoicing/manual_document/manual_document_save_variant.h"
#include "invoicing/manual_document/manual_document_variant.h"
#include "invoicing/manual_document/staged_nfe_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace invoicing::manual {
class CaptionCache;
struct DocumentHeader;
}  // namespace invoicing::manual

namespace invoicing {

inline constexpr const char* kManualDocumentCaption = "Inclusão Manual de Nota Fiscal";

// One cell of an item row as a writer hands it to the form: its value and shown text.
struct ItemCell {
  vb::Variant value;
  std::string caption;
};
// A whole item row (71 cells) and its objects.
struct ItemRow {
  std::array<ItemCell, manual::kItemColumns> cells;
  manual::ItemObjects objects;
};

class frmManual_Document : public ui::Form {
 public:
  frmManual_Document();
  // What this window is: the form, or the stand-alone window built on it.
  const manual::DocumentVariant& variant() const { return variant_; }

  // Header.
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::ComboBox cboStatus{this, "cboStatus"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::Panel panNFE_Ambiente{this, "panNFE_Ambiente"};
  ui::TabControl TabNota{this, "TabNota", 7};

  // Page 0, "&Geral".
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::DatePicker dtpSaida{this, "dtpSaida"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::ComboBox cboAlmx_Remessa{this, "cboAlmx_Remessa"};
  ui::Frame fraDestinatario{this, "fraDestinatario", "Destinatário"};
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  ui::CodeDescription perCliente{this, "perCliente"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhes"};
  ui::Label lblDocu_01{this, "lblDocu_01", "CNPJ"};
  ui::MaskedEdit txtCust_Docu_01{this, "txtCust_Docu_01", "##.###.###/####-##"};
  ui::Label lblDocu_02{this, "lblDocu_02", "IE"};
  ui::TextBox txtCust_Docu_02{this, "txtCust_Docu_02"};
  ui::TextBox txtCust_IP{this, "txtCust_IP"};
  ui::TextBox txtSuframa{this, "txtSuframa"};
  ui::ComboBox cboOperacao{this, "cboOperacao"};
  ui::CodeDescription perSeller{this, "perSeller"};
  ui::CodeDescription perSellerEfet{this, "perSellerEfet"};
  ui::CommandButton cmdCadastro_Cliente{this, "cmdCadastro_Cliente",
                                        "Quero cadastrar esse fornecedor como um CLIENTE (Sacado)"};
  ui::CommandButton cmdCadastro_Fornecedor{
      this, "cmdCadastro_Fornecedor", "Quero cadastrar esse cliente como um FORNECEDOR (Cedente)"};

  // Page 1, "&Mais Informações": addresses, values and transport.
  ui::TabControl tabEndereco{this, "tabEndereco", 3};
  ui::TextBox txtDeli_Adrr{this, "txtDeli_Adrr"};
  ui::TextBox txtDeli_Numb{this, "txtDeli_Numb"};
  ui::TextBox txtDeli_Comp{this, "txtDeli_Comp"};
  ui::TextBox txtDeli_Neib{this, "txtDeli_Neib"};
  ui::TextBox txtDeli_City{this, "txtDeli_City"};
  ui::TextBox txtDeli_Country{this, "txtDeli_Country"};
  ui::ComboBox cboDeli_Stat{this, "cboDeli_Stat", ui::vbComboDropdown};
  ui::MaskedEdit mskDeli_Zip{this, "mskDeli_Zip", "#####-###"};
  ui::TextBox txtBill_Adrr{this, "txtBill_Adrr"};
  ui::TextBox txtBill_Numb{this, "txtBill_Numb"};
  ui::TextBox txtBill_Comp{this, "txtBill_Comp"};
  ui::TextBox txtBill_Neib{this, "txtBill_Neib"};
  ui::TextBox txtBill_City{this, "txtBill_City"};
  ui::TextBox txtBill_Country{this, "txtBill_Country"};
  ui::ComboBox cboBill_Stat{this, "cboBill_Stat", ui::vbComboDropdown};
  ui::MaskedEdit mskBill_Zip{this, "mskBill_Zip", "#####-###"};
  ui::CommandButton cmdCopy_Addr{this, "cmdCopy_Addr", "Copiar do Endereço Comercial"};
  ui::NumericEdit txtFrete{this, "txtFrete"};
  ui::NumericEdit txtInsu_Valo{this, "txtInsu_Valo"};
  ui::NumericEdit txtDespesas_Acessorias{this, "txtDespesas_Acessorias"};
  ui::NumericEdit txtDisc_Valo{this, "txtDisc_Valo"};
  ui::Frame fraTransportadora{this, "fraTransportadora", "Transportadora"};
  ui::TextBox txtCarr_Placa{this, "txtCarr_Placa"};
  ui::ComboBox cboCarr_Placa_UF{this, "cboCarr_Placa_UF"};
  ui::NumericEdit txtCarr_PesoBruto{this, "txtCarr_PesoBruto", 4};
  ui::NumericEdit txtCarr_PesoLiquido{this, "txtCarr_PesoLiquido", 4};
  ui::ComboBox cboCarr_Especie{this, "cboCarr_Especie", ui::vbComboDropdown};
  ui::ComboBox cboCarr_Marca{this, "cboCarr_Marca", ui::vbComboDropdown};
  ui::CommandButton cmdBuscarVeiculo{this, "cmdBuscarVeiculo", "&Buscar Veículo"};
  ui::CommandButton cmdCalc_Peso{this, "cmdCalc_Peso",
                                 "Calcular Pesos baseado no Cadastro dos Produtos"};
  ui::CommandButton cmdCarregar_Especies{this, "cmdCarregar_Especies", "&Carregar Utilizadas"};
  ui::CommandButton cmdCarregar_Marcas{this, "cmdCarregar_Marcas", "&Carregar Utilizadas"};

  // Page 2, "&Itens".
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdAdd_Item{this, "cmdAdd_Item", "Adicionar Item"};
  ui::CommandButton cmdAlter_Item{this, "cmdAlter_Item", "Alterar Item"};
  ui::CommandButton cmdAlter_Remove{this, "cmdAlter_Remove", "Remover Item"};
  ui::CommandButton cmdExplodir{this, "cmdExplodir", "Explodir Kit"};
  ui::CommandButton cmdReferenciar{this, "cmdReferenciar", "Referenciar"};
  ui::CommandButton cmdImportar_XML{this, "cmdImportar_XML", "Importar XML"};
  ui::CommandButton cmdImportar_TXT{this, "cmdImportar_TXT", "Importar TXT"};
  ui::OptionButton optRecalcular_Itens_SIM{
      this, "optRecalcular_Itens_SIM",
      "Recalcular os valores lançados no Grid conforme o Tipo de Movimento"};
  ui::OptionButton optRecalcular_Itens_NAO{this, "optRecalcular_Itens_NAO",
                                           "Manter os valores lançados no Grid"};
  ui::CheckBox chkAuto_CalculaTotais{this, "chkAuto_CalculaTotais",
                                     "Calcular totais automaticamente"};
  ui::Frame fraTotais{this, "fraTotais", "Totais"};
  ui::Panel panQtde{this, "panQtde"};
  ui::Panel panDesconto{this, "panDesconto"};
  ui::Panel panTotalProdutos{this, "panTotalProdutos"};
  ui::Panel panICMS_Base{this, "panICMS_Base"};
  ui::Panel panICMS_Valor{this, "panICMS_Valor"};
  ui::Panel panICMS_ST_Base{this, "panICMS_ST_Base"};
  ui::Panel panICMS_ST_Valor{this, "panICMS_ST_Valor"};
  ui::Panel panIPI_Base{this, "panIPI_Base"};
  ui::Panel panIPI_Valor{this, "panIPI_Valor"};
  ui::Panel panISS_Base{this, "panISS_Base"};
  ui::Panel panISS_Valor{this, "panISS_Valor"};
  ui::Panel panPIS_Base{this, "panPIS_Base"};
  ui::Panel panPIS_Valor{this, "panPIS_Valor"};
  ui::Panel panCOFINS_Base{this, "panCOFINS_Base"};
  ui::Panel panCOFINS_Valor{this, "panCOFINS_Valor"};
  ui::Panel panISSQN_Retido_Fonte{this, "panISSQN_Retido_Fonte"};
  ui::Panel panPIS_Retido_Fonte{this, "panPIS_Retido_Fonte"};
  ui::Panel panCOFINS_Retido_Fonte{this, "panCOFINS_Retido_Fonte"};
  ui::Panel panCSLL_Retido_Fonte{this, "panCSLL_Retido_Fonte"};
  ui::Panel panDesconto_Orgaos_Publicos{this, "panDesconto_Orgaos_Publicos"};
  ui::Panel panTotalProdutosNota{this, "panTotalProdutosNota"};
  ui::Panel panTotalServicosNota{this, "panTotalServicosNota"};
  ui::TextBox txtTotalNota{this, "txtTotalNota"};

  // Page 3, "&Cobrança/Duplicatas".
  ui::OptionButton optInstPredefinida{this, "optInstPredefinida",
                                      "Condição de Pagamento Cadastrada"};
  ui::OptionButton optInstCustomizada{this, "optInstCustomizada",
                                      "Definir Manualmente cada Parcela"};
  ui::CodeDescription perInstallmenting{this, "perInstallmenting"};
  ui::Frame grpCustomizada{this, "grpCustomizada", "Parcela"};
  ui::TextBox txtDias{this, "txtDias"};
  ui::DatePicker dtpDueDate{this, "dtpDueDate"};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdClearDup{this, "cmdClearDup", "&Reiniciar"};
  ui::CommandButton cmdDividir{this, "cmdDividir", "&Dividir Automático"};
  ui::ReportControl rptDuplicatas{this, "rptDuplicatas"};
  ui::Panel panTotal_Lancado{this, "panTotal_Lancado"};
  ui::Panel panDiference{this, "panDiference"};
  ui::CodeDescription perFluxoCaixa{this, "perFluxoCaixa"};

  // Page 4, "&Observações": the memo fields by index, with their history choice.
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtMemo2{this, "txtMemo2"};
  ui::TextBox txtMemo_Interno{this, "txtMemo_Interno"};
  ui::TextBox txtMemo_infAdFisco{this, "txtMemo_infAdFisco"};
  std::array<ui::ComboBox, 4> cboHistorico{{{this, "cboHistorico"},
                                            {this, "cboHistorico"},
                                            {this, "cboHistorico"},
                                            {this, "cboHistorico"}}};
  std::array<ui::CommandButton, 4> cmdAplicar_Historico{
      {{this, "cmdAplicar_Historico", "Aplicar"},
       {this, "cmdAplicar_Historico", "Aplicar"},
       {this, "cmdAplicar_Historico", "Aplicar"},
       {this, "cmdAplicar_Historico", "Aplicar"}}};
  std::array<ui::CommandButton, 4> cmdSomar_Historico{{{this, "cmdSomar_Historico", "Somar"},
                                                       {this, "cmdSomar_Historico", "Somar"},
                                                       {this, "cmdSomar_Historico", "Somar"},
                                                       {this, "cmdSomar_Historico", "Somar"}}};

  // Page 5, "Nota Fiscal Eletrônica".
  ui::ComboBox cboFinalidade{this, "cboFinalidade"};
  ui::ReportControl rptNota_Referenciada{this, "rptNota_Referenciada"};
  ui::CommandButton cmdNota_Referenciada_Add{this, "cmdNota_Referenciada_Add",
                                             "Adicionar Nota Referenciada"};
  ui::CommandButton cmdNota_Referenciada_Remove{this, "cmdNota_Referenciada_Remove",
                                                "Remover Nota Referenciada"};

  // Page 6, "Acerto Financeiro - Devolução".
  ui::OptionButton optDevolucao_Pagar{
      this, "optDevolucao_Pagar",
      "Gerar Título a PAGAR para devolução ao Cliente, que será representado pelo CADASTRO DE "
      "FORNECEDOR abaixo:"};
  ui::OptionButton optDevolucao_Receber{
      this, "optDevolucao_Receber",
      "Gerar Título a RECEBER do Fornecedor, que será representado pelo CADASTRO DE CLIENTE "
      "abaixo:"};
  ui::CodeDescription perClienteFornecedor{this, "perClienteFornecedor"};
  ui::CommandButton cmdDevDetalhes{this, "cmdDevDetalhes", "&Detalhes"};
  ui::NumericEdit txtTotalDevolver{this, "txtTotalDevolver"};
  ui::DatePicker dtpVencimento{this, "dtpVencimento"};
  ui::CodeDescription perFluxoDevolucao{this, "perFluxoDevolucao"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};

  // Commands.
  std::array<ui::CommandButton, 2> cmdSave{
      {{this, "cmdSave", "&Salvar"}, {this, "cmdSave", "&Salvar e Finalizar"}}};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};

  // --- header (movement type, branch, series, status) ---
  // A new movement type keeps the items; this warning asks the user to check them.
  static const char* const kItemsKeptOnTypeChange;
  void cboTipoMovimento_Click();
  void cboFilial_Click();
  void cboSerie_Click();
  void cboStatus_Click();
  void dtpSaida_Change();
  void chkAuto_CalculaTotais_Click();
  void Configura_Devolucao();
  void Sugerir_Almoxarifados(const std::string& sMoty_Pkey);
  bool HeaderValidation();
  void Zerar_Totais();
  void Col_Nacionalizacao(std::vector<manual::Cls_Nacionalization> col);
  std::string NewByCodeKey();
  // The keys the screen composes.
  std::string moviment_type_key() const;
  std::string series_key() const;
  std::string branch_code() const;
  std::string warehouse_key(const ui::ComboBox& combo) const;
  std::string recipient_key() const;
  std::string series_model() const;

  // --- recipient and parties ---
  void Carregar_Destinatario(const std::string& sTable, const std::string& sKey);
  void optCliente_Click();
  void optFornecedor_Click();
  void cmdDetalhes_Click();
  void cmdCopy_Addr_Click();
  void cmdCadastro_Cliente_Click();
  void cmdCadastro_Fornecedor_Click();
  void optDevolucao_Pagar_Click();
  void optDevolucao_Receber_Click();
  void cmdDevDetalhes_Click();
  void find_counterpart(bool supplier_side);
  void perCliente_Search(std::string& key, bool& found, int mode);
  void perCliente_Reset();
  void perClienteFornecedor_Search(std::string& key, bool& found, int mode);

  // --- item list ---
  void Criar_Colunas_Itens();
  void Criar_Colunas_Notas_Referenciadas();
  void Formata_Itens();
  int IsInList(const std::string& sProd_Pkey) const;
  void cmdAdd_Item_Click();
  void cmdAlter_Item_Click();
  void cmdAlter_Remove_Click();
  void rptItens_SelectionChanged();
  // Puts a row the item dialog saved into the list: an add asks before replacing a listed row
  // of the same product; a change replaces the changed row in place and keeps the cells the
  // dialog does not edit (hidden keys, balances, sources, IBS/CBS).
  void Gravar_Item(ItemRow row, bool alteracao);
  // Appends a whole row (writers that fill the list themselves).
  ui::ReportRecord& add_item_row(const ItemRow& row);
  // The objects of a row, created empty when it has none yet.
  manual::ItemObjects& objects_of(const ui::ReportRecord& record);
  std::shared_ptr<manual::Cls_DI> mvarDI_Atual;

  // --- totals (invoice model) ---
  void CalculaTotais(bool bRecarregar_Parcelamentos);
  vb::Currency document_total() const { return document_total_; }
  vb::Currency mvarIPI_Valor() const { return ipi_value_; }

  // --- instalments ---
  void GridFormat();
  double Total_Faturar();
  void Gerar_Parcelas(const std::string& sTall_Pkey);
  void optInstPredefinida_Click();
  void optInstCustomizada_Click();
  void cmdAdd_Click();
  void cmdClearDup_Click();
  void cmdDividir_Click();
  void dtpDueDate_LostFocus();
  void txtDias_LostFocus();
  void perInstallmenting_Search(std::string& key, bool& found, int mode);
  void rptDuplicatas_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column);
  void rptDuplicatas_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                   ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);

  // --- memo and histories ---
  void Gerar_Memo();
  vb::Currency Total_Duplicatas_Mes();
  void Mover_IPI_Despesas();
  void cmdAplicar_Historico_Click(int index);
  void cmdSomar_Historico_Click(int index);

  // --- validation, save and closing ---
  bool ValuesValidation();
  void cmdSave_Click(int index);
  bool VoqSave(std::string& sRET_Nota_Pkey);
  bool saved() const { return bSaved; }
  // Run once at the end of the next load: a caller that opens the form filled fills it here.
  std::function<void(frmManual_Document&)> after_load;
  // What the caller that filled this document writes with it: run inside the saving
  // transaction once the document is written, so that both are stored or neither (a
  // SaveRefusal it raises undoes the save and is shown).
  std::function<void()> save_step;
  void cmdCancelar_Click();
  // True when the form may close: saved, or the user agrees to lose what it holds.
  bool confirm_close();

  // --- transport ---
  void cmdBuscarVeiculo_Click();
  void cmdCalc_Peso_Click();
  void cmdCarregar_Especies_Click();
  void cmdCarregar_Marcas_Click();

  // --- dialogs installed by their owners ---
  void cmdExplodir_Click();
  void cmdReferenciar_Click();
  void cmdImportar_XML_Click();
  void cmdImportar_TXT_Click();
  void cmdNota_Referenciada_Add_Click();

  // --- text import ---
  struct TextImportResult {
    long imported = 0;
    std::vector<std::string> unknown;  // bar codes of the lines no product has
    std::string error;                 // what stopped the import; empty when none
  };
  void Importar_Itens_TXT(const std::string& path, int layout = 1);
  // The rows of the lines valued by `source` (0 replacement cost, 1 sale price, 2 zero),
  // appended in one pass. Layout 1: bar code in 1 to 30, quantity in the last five; layout 2:
  // bar code in 11 to 40, quantity in 55 to 69; any other layout is an error.
  TextImportResult import_text_lines(const std::vector<std::string>& lines, int source,
                                     int layout = 1);

  // --- fill from a staged NF-e ---
  void Preencher_Nota_XML(const std::string& sIde_Id);
  // `captions`, when given, formats the shown amounts and rates once over many rows.
  static ItemRow staged_row(const manual::StagedItem& s, bool moves_stock,
                            const manual::MovementTaxCodes& codes,
                            manual::CaptionCache* captions = nullptr);

  // Reads a number held as text (grid cell, panel caption) as the screen shows it.
  static double number_of(const vb::Variant& value);
  static double number_of(const std::string& text);

 protected:
  // The header fields a window built on this form adds to the saved document (its carrier,
  // freight mode, emission type...); the form adds none. The save calls it while it reads the
  // screen, before its transaction opens.
  virtual void add_window_fields(manual::DocumentHeader& header) const { (void)header; }
  // How a new entry is opened after a save the user wants to follow by another: a window of
  // the same kind as this one. Taken before the window unloads.
  virtual std::function<void()> new_entry_opener() const;
  // A window built on this form under its own description.
  explicit frmManual_Document(const manual::DocumentVariant& variant);
  // The opening's lists and defaults, and the caller's fill (after_load) that ends it.
  void load_document();
  void run_after_load();
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

 private:
  const manual::DocumentVariant& variant_;
  void lay_out();
  void lay_out_pages();
  void wire();
  void wire_lookups();
  // The document as the screen holds it, read before the saving transaction opens.
  struct Snapshot;
  bool read_document(Snapshot& s, std::string& refusal);
  void write_document(const Snapshot& s);
  void fill_lists();
  void TabNota_Click(int previous);
  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                              ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  // The row's total follows an edited quantity or price, and the totals every change.
  void rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column);
  // The item dialog's rules the movement type sets.
  void set_item_dialog_rules(bool moves_stock, bool entry);
  void append_installment(const vb::Variant& days, vb::DateTime due, vb::Currency value,
                          double share);
  void show_installment_totals(vb::Currency launched, vb::Currency total);
  vb::Currency installments_launched();

  bool bSaved = false;
  // The security event of the last validation's release, dropped when the save is declined.
  std::string validation_event_;
  // The totals of the last recalculation, saved with the document.
  struct DocumentSums {
    vb::Currency products, services, icms_base, icms, st_base, st, ipi_base, ipi, iss_base, iss,
        pis, cofins;
  } document_sums_;
  vb::Currency document_total_, ipi_value_, ipi_base_, icms_st_value_;
  std::vector<manual::Cls_Nacionalization> mvarCol_Nacionalizacao;
  bool has_nacionalizacao_ = false;
  // The item dialog's rules the last movement type set.
  bool item_moves_stock_ = false;
  bool item_stock_enabled_ = false;
  bool item_import_enabled_ = false;
  // Objects of the rows, by the row's tag.
  std::map<long, manual::ItemObjects> row_objects_;
  long next_row_tag_ = 1;
  friend struct ManualDocumentAccess;

  // h58b: save, validation and totals.
 public:
  // The withheld taxes and the PIS and COFINS bases of the last recalculation.
  const manual::WithheldTotals& withheld_totals() const { return withheld_; }
  void txtFrete_LostFocus();
  void txtInsu_Valo_LostFocus();
  void txtDespesas_Acessorias_LostFocus();
  void txtDisc_Valo_LostFocus();

 private:
  manual::WithheldTotals withheld_;
  bool read_items(Snapshot& s, std::string& refusal);
  void read_titles(Snapshot& s);
  void write_titles(const Snapshot& s);
  void settle_at_once(const Snapshot& s, const std::string& title, vb::Currency value);
  void show_refusal(const manual::SaveRefusal& refusal);
  // After the commit: title positions, service-order reservations, the delivery place.
  void follow_up(const Snapshot& s);
  friend struct ManualSaveSteps;
  void take_withholding_off_first_instalment();

 public:
  // --- items taken over from other documents (frmManual_Document_reference.cpp) ---
  // Opens the referencing dialog and appends a row per referenced source item, taxed alone by
  // the invoice model or carrying the source's values; `order_references` keeps the customer's
  // order cells of the source (the stand-alone window leaves them empty).
  void take_over_references(bool order_references);

  // --- kit explosion (frmManual_Document_kit.cpp) ---
 public:
  // What the form presets in the kit explosion dialog before showing it.
  struct KitPresets {
    std::string cfop;                  // proposed CFOP, looked up in the dialog
    std::optional<bool> moves_stock;   // the stock choice shown; nullopt: none preset
    bool stock_enabled = true;         // the stock choice may be changed
    std::string cust_pkey, dist_pkey;  // the document's party (one of them empty)
  };
  // The choices of a confirmed kit explosion dialog.
  struct KitChoices {
    std::string type_filter;                   // product-type key; empty: every type
    bool force_phantom = false;                // a kit among the components gives its children
    bool keep_kit = true;                      // the kit row stays on the list
    std::string price_source;                  // the text of the unit-price choice
    std::string inbound_note;                  // `fiin_pkey` of the located note, or empty
    std::string cfop;                          // CFOP of every component
    bool register_taxes = false;               // rates from the product register, else zero
    std::string cst_ipi, cst_pis, cst_cofins;  // chosen situation; empty: the register's
    bool in_total = true;                      // the components count in the document total
    std::optional<bool> moves_stock;           // nullopt: no stock choice made
    bool sum_repeated = true;                  // a listed component's quantity joins its row
  };
  // What one explosion did to the list.
  struct KitExplosion {
    int added = 0;                     // component rows appended
    std::vector<std::string> missing;  // components the product register lacks
  };
  // Replaces the kit row of that tag by its components as the choices say; nothing changes when
  // no component is found in the register (the answer then has no row added).
  KitExplosion Explodir_Estrutura(long kit_tag, const KitChoices& choices);

 private:
  void remove_item_record(int index);
};

}  // namespace invoicing

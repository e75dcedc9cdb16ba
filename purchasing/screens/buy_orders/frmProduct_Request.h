// frmProduct_Request: "Pedido de Compra", the window in which a buyer writes one purchase order
// to one supplier: its header (branch, number and suffix, issue date, supplier, buyer, terms,
// carrier, freight, contact, cash flow, movement type, warehouse, cost centres), its items in
// the grid rptItens (typed in, edited, removed, reordered), its totals with freight, expenses,
// insurance and discount apportioned over the items, its delivery address and import data.
// A new order shows the number reserved for it, and the save stores it under that number in
// one transaction (buy_order_store.h). Saving checks the user's right to add or change orders;
// removing a stored item writes at once, in one transaction, and then saves the order.
//
// Other screens open it through its shared instance: VoqNew or VoqLoad with CurrentKey, then a
// modal show; afterwards Success and CurrentKey say what was saved.
#pragma once

#include <string>
#include <vector>

#include "core/screens/forms/unsaved_input.h"
#include "core/session/register_changes.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/keyed_entries.h"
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
#include "purchasing/buy_orders/Cls_Buy_Order.h"

// The cells of an item row, by column.
namespace purchasing::request_col {
constexpr int Codigo = 0, Produto = 1, Qtde = 2, Recebido = 3, Cancelado = 4, UN = 5,
              UnitarioBruto = 6, Desconto = 7, Unitario = 8, SubTotal = 9, NCM = 10, IPI = 11,
              ICMS = 12, RedICMS = 13, MVA = 14, BaseST = 15, ValorST = 16, CalcularST = 17,
              Total = 18, Entrega = 19, EntregaOriginal = 20, EntregaForn = 21,
              EntregaFornOriginal = 22, Peso = 23, Tipo = 24, DocumentoAtendido = 25,
              PVendaAtendido = 26, SCAtendida = 27, CotacaoAtendida = 28, ProjetoAtendido = 29,
              NumParte = 30, Observacoes = 31, FreteRat = 32, DespRat = 33, SeguroRat = 34,
              DescontoRat = 35, ProdKey = 36, ItemKey = 37, UnitMask = 38, QuotItem = 39,
              IndicadorRef = 40, PrecoInicial = 41, Requisicao = 42, Count = 43;
}  // namespace purchasing::request_col

namespace purchasing {

// One replenishment need, as the needs screen hands it over.
struct Cls_Buy_Order_Necessidade {
  std::string Prod_Pkey;
  double Quandiade = 0;
};

class frmProduct_Request : public ui::Form {
 public:
  static constexpr int kPurchaseOrder = 0;
  static constexpr int kQuotationRequest = 10;

  frmProduct_Request();

  // --- What other screens use --------------------------------------------------------------
  void SetDocument_Mode(int mode);
  int Document_Mode() const { return document_mode_; }
  void SetDocument_Change(bool value);
  const std::string& CurrentKey() const { return current_key_; }
  void SetCurrentKey(std::string key) { current_key_ = std::move(key); }
  bool Success = false;

  void VoqNew();
  bool VoqLoad();
  bool VoqSave(bool bShowPrint);
  bool VoqSave_PC();
  bool VoqSave_SC();
  bool ValuesValidation();
  void CalculaTotal();
  void Adiciona_Item_Grid(Cls_Buy_Order_Iten& item);
  // A new order of the requisitions `keys` (in that order): one item each, bound to it.
  void Requisicao_To_Buy_Order(const std::vector<std::string>& keys);
  // A new order of the sales order items `items` bought from the supplier `dist_pkey` (empty
  // for none) for the branch `branch`; it serves the sales order `vivi_pkey`.
  // New documents of supplier quotations (all of one supplier), replenishment needs and a
  // stored quotation request.
  void Cotacao_To_Buy_Order(const std::vector<std::string>& keys);
  void Cotacao_To_SC(const std::vector<std::string>& keys);
  void Necessidade_To_Buy_Order(const std::vector<Cls_Buy_Order_Necessidade>& needs,
                                const std::string& branch);
  void SC_To_Buy_Order(const std::string& qudi_pkey);
  void PedidoVenda_To_Buy_Order(const std::vector<std::string>& items, const std::string& dist_pkey,
                                const std::string& branch, const std::string& vivi_pkey);
  void cmdClose_Click();
  void cmdDuplicar_Click();

  // --- Handlers ----------------------------------------------------------------------------
  void cmdSave_Click();
  void cmdSave_Manter_Click();
  void cmdAdd_Item_Click();
  void cmdAlterar_Click();
  void cmdAlter_Remove_Click();
  void cmdUP_Click();
  void cmdDown_Click();
  void cmdICMS_ST_Click();
  void cmdAccount_Browse_Click();
  void cboFilial_Click();
  void cboStat_Click();
  void cboSufixo_LostFocus();
  void chkFaturamento_Filial_Click();
  void chkImpo_Click();
  void optTran_Click(int index);
  void perFornecedor_Search(std::string& key, bool& found, int mode);
  void perFornecedor_Change();
  void perProduto_Search(std::string& key, bool& found, int mode);
  void perProduto_Change();
  void perComprador_Search(std::string& key, bool& found, int mode);
  void perCarrier_Search(std::string& key, bool& found, int mode);
  void perInstallmenting_Search(std::string& key, bool& found, int mode);
  void perFluxoCaixa_Search(std::string& key, bool& found, int mode);
  void cboConsulta_Item_Click();
  void cmdImportar_TXT_Click();
  void cmdDetalhar_Produto_Click();
  void cmdMascarar_Produto_Click();
  void cmdNovo_Produto_Click();
  void cmdDetalhes_Click();
  void Chama_Configurador(ui::Control* control);
  // Appends the items of a CSV file (layout 1: our product codes, 2: the manufacturers'); false,
  // after the message, when a line is wrong and nothing was added.
  bool Importa_Itens_CSV(const std::string& path, int layout);
  void Busca_Preco_Ano_Anterior(const std::string& product_key);
  void Verifica_Indicador_Preco();
  void rptItens_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column,
                            ui::ReportRecordItem& item, bool& cancel);
  // Locks the header and item fields and hides the save buttons; unlocking changes nothing.
  void SetLockForm(bool value);
  bool LockForm() const { return lock_form_; }
  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                              ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                             ui::ReportRecordItem& item);
  void rptItens_InplaceButtonDown(ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item);

  // --- Controls ------------------------------------------------------------------------------
  ui::TabControl tabPedido{this, "tabPedido", 5};
  // Page 1: the header.
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::Label lblSufixo{this, "lblSufixo", "Sufixo Opcional"};
  ui::ComboBox cboSufixo{this, "cboSufixo", ui::vbComboDropdown};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::Label lblLabel_Criacao{this, "lblLabel_Criacao", "Criação:"};
  ui::Panel panOwne_Date{this, "panOwne_Date"};
  ui::Panel panOwner_Cuse_Fkey{this, "panOwner_Cuse_Fkey"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhes"};
  ui::Panel panDist_Memo{this, "panDist_Memo"};
  ui::CodeDescription perComprador{this, "perComprador"};
  ui::CodeDescription perInstallmenting{this, "perInstallmenting"};
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::Frame fraFrete{this, "fraFrete", "Tipo de Frete:"};
  ui::OptionButton optTran0{this, "optTran0", "CIF (Emitente)"};
  ui::OptionButton optTran1{this, "optTran1", "FOB (Destinatário)"};
  ui::OptionButton optTran2{this, "optTran2", "Outro:"};
  ui::TextBox txtTran_Desc{this, "txtTran_Desc"};
  ui::ComboBox cboCont_Name{this, "cboCont_Name", ui::vbComboDropdown};
  ui::CodeDescription perFluxoCaixa{this, "perFluxoCaixa"};
  ui::ComboBox cboMoty{this, "cboMoty"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "Ratear"};
  ui::ComboBox cboTipoPedido{this, "cboTipoPedido"};
  ui::CheckBox chkInspecao{this, "chkInspecao", "Exige Inspeção no Recebimento"};
  ui::CheckBox chkFaturamento_Filial{this, "chkFaturamento_Filial", "Faturar para outra Filial:"};
  ui::ComboBox cboFilial_Faturamento{this, "cboFilial_Faturamento"};
  ui::CheckBox chkImpo{this, "chkImpo", "Pedido de Importação em:"};
  ui::ComboBox cboImpo_UnidMonetaria{this, "cboImpo_UnidMonetaria"};
  ui::NumericEdit txtFrete{this, "txtFrete", 2};
  ui::NumericEdit txtDespAcess{this, "txtDespAcess", 2};
  ui::NumericEdit txtSeguro{this, "txtSeguro", 2};
  ui::NumericEdit txtDesconto{this, "txtDesconto", 2};
  ui::CheckBox chkFrete_Base_IPI{this, "chkFrete_Base_IPI", "Frete entra na Base do IPI"};
  ui::Panel panTotal_Produtos{this, "panTotal_Produtos"};
  ui::Panel panTotal_IPI{this, "panTotal_IPI"};
  ui::Panel panTotal_ICMSST{this, "panTotal_ICMSST"};
  ui::Panel panTotal{this, "panTotal"};
  // Page 2: the items.
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Panel panUnidade{this, "panUnidade"};
  ui::Panel panNCM{this, "panNCM"};
  ui::Panel panReferencia{this, "panReferencia"};
  ui::NumericEdit txtQty{this, "txtQty", 4};
  ui::NumericEdit txtUnit_Pric{this, "txtUnit_Pric", 6};
  ui::NumericEdit txtDisc_Iten{this, "txtDisc_Iten", 2};
  ui::NumericEdit txtTax2{this, "txtTax2", 2};
  ui::NumericEdit txtTax1{this, "txtTax1", 2};
  ui::NumericEdit txtTax1_Redu{this, "txtTax1_Redu", 2};
  ui::NumericEdit txtST_MVA{this, "txtST_MVA", 2};
  ui::NumericEdit txtST_Base{this, "txtST_Base", 2};
  ui::NumericEdit txtST_Valor{this, "txtST_Valor", 2};
  ui::CommandButton cmdICMS_ST{this, "cmdICMS_ST", "Calcular ST"};
  ui::DatePicker dtpEntregaItem{this, "dtpEntregaItem"};
  ui::DatePicker dtpEntrega_Fornecedor{this, "dtpEntrega_Fornecedor"};
  ui::NumericEdit txtPeso_Liquido{this, "txtPeso_Liquido", 6};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::TextBox txtSell_Code{this, "txtSell_Code"};
  ui::TextBox txtPartNumber{this, "txtPartNumber"};
  ui::Panel panTotalItem{this, "panTotalItem"};
  ui::Frame fraConsulta{this, "fraConsulta", "Consulta:"};
  ui::ComboBox cboConsulta_Item{this, "cboConsulta_Item"};
  ui::Panel panHist_Preco{this, "panHist_Preco"};
  ui::Panel panHist_Emissao{this, "panHist_Emissao"};
  ui::Panel panHist_Documento{this, "panHist_Documento"};
  ui::Panel panHist_ICMS{this, "panHist_ICMS"};
  ui::Panel panHist_IPI{this, "panHist_IPI"};
  ui::Panel panHist_IVA{this, "panHist_IVA"};
  ui::Panel panHist_Red_ICMS{this, "panHist_Red_ICMS"};
  ui::Panel panHist_Memo{this, "panHist_Memo"};
  ui::Frame grpIndicador{this, "grpIndicador", "Indicador de Preço"};
  ui::Label lblLabel_Preco_Indicador{this, "lblLabel_Preco_Indicador", "Último Preço:"};
  ui::NumericEdit txtPreco_Ano_Anterior{this, "txtPreco_Ano_Anterior", 6};
  ui::TextBox txtIndicador_TAG{this, "txtIndicador_TAG"};
  ui::CommandButton cmdAdd_Item{this, "cmdAdd_Item", "Adicionar"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar"};
  ui::CommandButton cmdAlter_Remove{this, "cmdAlter_Remove", "Remover"};
  ui::CommandButton cmdUP{this, "cmdUP", "Subir"};
  ui::CommandButton cmdDown{this, "cmdDown", "Descer"};
  ui::CommandButton cmdImportar_TXT{this, "cmdImportar_TXT", "&Importar CSV"};
  ui::CommandButton cmdDetalhar_Produto{this, "cmdDetalhar_Produto", "Detalhar Produto"};
  ui::CommandButton cmdMascarar_Produto{this, "cmdMascarar_Produto", "Mascarar Produto"};
  ui::CommandButton cmdNovo_Produto{this, "cmdNovo_Produto", "Novo Produto"};
  ui::CommandButton cmdDescartavel{this, "cmdDescartavel", "F6 - Produto Descartável"};
  ui::Label lblMsg_Urgencia{this, "lblMsg_Urgencia",
                            "ESTE PEDIDO POSSUI UM OU MAIS ITENS VINCULADOS A PEDIDO DE VENDA "
                            "CLASSIFICADO COMO CRÍTICO"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Label lblItens{this, "lblItens", "Itens lançados: 0"};
  // Page 3: delivery, approvals, notes.
  ui::TextBox txtDeli_Adrr{this, "txtDeli_Adrr"};
  ui::TextBox txtDeli_Numb{this, "txtDeli_Numb"};
  ui::TextBox txtDeli_Comp{this, "txtDeli_Comp"};
  ui::MaskedEdit mskDeli_Zip{this, "mskDeli_Zip", "#####-###"};
  ui::TextBox txtDeli_Neib{this, "txtDeli_Neib"};
  ui::TextBox txtDeli_City{this, "txtDeli_City"};
  ui::ComboBox cboStat{this, "cboStat"};
  ui::TextBox txtDeli_Coun{this, "txtDeli_Coun"};
  ui::ReportControl rptAprovacao{this, "rptAprovacao"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtReferente{this, "txtReferente"};
  // Page 4: import data.
  ui::Frame grpImportacao{this, "grpImportacao", "Dados de Importação"};
  ui::TextBox txtImpo_Agente{this, "txtImpo_Agente"};
  ui::TextBox txtImpo_Transp{this, "txtImpo_Transp"};
  ui::TextBox txtImpo_Phon{this, "txtImpo_Phon"};
  ui::TextBox txtImpo_FAX{this, "txtImpo_FAX"};
  ui::TextBox txtImpo_Mail{this, "txtImpo_Mail"};
  ui::ComboBox cboImpo_Transporte{this, "cboImpo_Transporte"};
  ui::DatePicker dtpImpo_Embarque{this, "dtpImpo_Embarque"};
  ui::DatePicker dtpImpo_Chegada{this, "dtpImpo_Chegada"};
  ui::ComboBox cboImpo_Canal{this, "cboImpo_Canal", ui::vbComboDropdown};
  ui::TextBox txtImpo_Memo{this, "txtImpo_Memo"};
  // Page 5: the head office's project.
  ui::NumericEdit txt_pcext_numeric_01{this, "txt_pcext_numeric_01", 2};

  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdSave_Manter{this, "cmdSave_Manter", "Salvar e &Manter"};
  ui::CommandButton cmdDuplicar{this, "cmdDuplicar", "&Duplicar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // The supplier's default rates for new items.
  double dICMS_Padrao = 0, dIPI_Padrao = 0, dDesconto_Padrao = 0;
  bool bCarregando = false;
  bool bSomenteLeitura = false;
  std::string sCodigoReservado;
  std::string sPedidoVenda;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

 private:
  // Layout and lists.
  void place_controls();
  void fill_lists();
  void fill_movement_types();
  void fill_cost_centre();
  // Movement types and cost centres registered while the order is open are offered when it
  // comes back to the front, the order's lines and choices kept.
  core::RegisterLists register_lists_{
      {"Moviment_Type", "Account"}, [this] {
        ui::refill_keeping_choice(cboMoty, [this] { fill_movement_types(); });
        ui::refill_keeping_choice(cboAccount, [this] { fill_cost_centre(); });
      }};
  void Carrega_Endereco_Filial();
  void Monta_Grid_Itens();
  // Colours the rows, puts the ST buttons and the footer totals; `populate` false leaves the
  // redraw to a CalculaTotal that follows.
  void Formata_Grid_Itens(bool populate = true);
  bool Localiza_Item_Grid(const std::string& product_key, int& row);
  // Header.
  void Carrega_Contatos_Fornecedor(const std::string& dist_pkey);
  void Carrega_Padroes_Fornecedor(const std::string& dist_pkey);
  void set_lookup_code(ui::CodeDescription& field, const std::string& code);
  std::string branch_code() const;
  // Items.
  void Calcula_Total_Item();
  void Inclui_Item();
  bool Remove_Item(bool bShowPrint, bool bAsk);
  void recompute_row(ui::ReportRecord& rec, int col, const vb::Variant& value);
  void move_selected(bool up);
  void warn_supplier_credits();
  void quenda_sell_order_header(const std::string& vivi_pkey, const std::string& dist_pkey);
  void quotations_to_document(const std::vector<std::string>& keys, int mode);
  std::string destination_state() const;
  ui::ReportRecord* selected_record();
  void put_product(const std::string& key);
  // Loading and saving.
  bool Carrega_Pedido();
  bool Carrega_Solicitacao();
  void Carrega_Historico_Aprovacao();
  void Carrega_Centros_Custo(const std::string& order_key);
  void fill_order(Cls_Buy_Order& order);
  bool Pedido_Sem_Itens(const std::string& key);
  bool setting_doc_edit() const;
  void installation_follow_ups(bool new_order);

  int document_mode_ = kPurchaseOrder;
  std::string current_key_;
  std::string shown_number_;
  bool delete_emptied_ = false;
  // What was typed since the order was opened, loaded or saved.
  core::UnsavedInput unsaved_{*this};
  bool lock_form_ = false;
  std::string supplier_key_;  // the supplier whose contacts and defaults the header shows
  std::string product_key_;   // the product whose unit and NCM the item fields show
  double freight_auto_ =
      0;  // the freight last computed from a percentage  // the user confirmed deleting the emptied
          // stored order  // the number reserved under "Buy_Order_Custom" for a new order
};

}  // namespace purchasing

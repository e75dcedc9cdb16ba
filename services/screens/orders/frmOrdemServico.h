// frmOrdemServico, "Ordem de Serviço": the service order document. A new form is a new order
// of the user's branch; VoqLoad turns it into a stored one. Its grids are the working copy of
// the order's lists (cost items, products and services to bill, labour, units to withdraw)
// until VoqSave writes header and lists back in one transaction; the checks before saving
// gather every failure as a pending authorisation shown together.
//
// Callers: the service-order console ("NOVO", "DETALHES", "DETALHES_RETIRADA"); each opening
// starts from a fresh instance (open_service_order below).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/screens/forms/unsaved_input.h"
#include "core/session/register_changes.h"
#include "platform/ui/calendar_control.h"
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
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "services/orders/os_document.h"
#include "services/orders/os_document_store.h"

namespace services {

// The cells of the cost item grid (rptProdutos).
enum CostColumn {
  // The enumerators are the cell indexes handed to Item(), counted from 0, so kcQtdeReal is 3 and
  // kcItem is 17. A cell put in the middle moves the index of those after it, and the code that
  // builds the columns and records of the grid has to keep the same order.
  kcCodigo,
  kcLote,
  kcDescricao,
  // Quantity, unit price and subtotal as carried out. The planned figures repeat the trio from
  // kcQtdePrev on, and cmdCopy_Produto_Click takes its quantity and price from one trio or the
  // other.
  kcQtdeReal,
  kcUnitReal,
  kcSubReal,
  kcES,
  // A text cell. For one particular database name, the copy to billing takes only the product
  // lines that hold "S" here.
  kcORC,
  kcGRT,
  kcQtdePrev,
  kcUnitPrev,
  kcSubPrev,
  kcRemetida,
  kcPendente,
  kcEmpenhada,
  kcObs,
  // The product's key, while kcCodigo holds the code that people read and type. Both is_service
  // and the match against the billing lists work with the key.
  kcProduto,
  kcItem,
  // Not a cell: standing last, it equals the number of cells, 18.
  kcCostColumns
};
// The cells of the two billing grids.
enum BillingColumn { kfCodigo, kfDescricao, kfQtde, kfUnit, kfSub, kfProduto, kfItem, kfColumns };
// The cells of the labour grid.
enum LabourColumn { kmTecnico, kmData, kmHoras, kmUnit, kmSub, kmObs, kmEmpl, kmKey, kmColumns };
// The cells of the withdrawal grid.
enum WithdrawalColumn { krCodigo, krDescricao, krRetirar, krRetirado, krProduto, krKey, krColumns };

// The values the order keeps outside its controls (warranty, object and vehicle details).
struct OrderExtras {
  std::string garantia_os, garantia_nf, garantia_local_compra, produto_marca, produto_modelo,
      produto_situacao, tacografo_marca, tacografo_modelo, tacografo_k, tacografo_numero,
      veitr_pneu, numero_gru, numero_gru_selagem, nome_proprietario;
  // Fixed slots: plastico takes indexes 0 to 3 and adesivo 0 to 5, and the language does not check
  // them.
  std::string plastico[4], adesivo[6];
  std::optional<vb::DateTime> garantia_data_compra;  // none: 1900-01-01, stored Null
  // The initialiser is needed here and on the bool below: the strings start empty by themselves,
  // but a plain number in a form just built would hold an arbitrary value.
  long tacografo_km = 0;
  bool relacracao_cambio = false;
};

// The message that refuses the consumer customer where the installation does not allow it.
inline constexpr const char* kConsumerRefused =
    "As configurações atuais não permitem a utilização do cliente 000000-CONSUMIDOR.";

// A list handler works in steps: it checks the entry controls, changes the records of a grid,
// redraws the grid through Formata_Itens or Populate, then calls the matching Totalizar_ method.
// The billing and labour totals are added up again from the rows, not adjusted, so a handler that
// leaves out the last step shows stale sums. Each control is built with this form as its owner,
// and the private state that refers to the form is declared after the controls.
class frmOrdemServico : public ui::Form {
 public:
  frmOrdemServico();

  // Public members of the document.
  void VoqLoad(const std::string& key);
  bool VoqSave();
  std::string Gerar_Revisao();
  void HideTab(int tab);
  void ShowTab(int tab);
  // Appends the proposed units to rptRet_Produto without emptying it or looking for products
  // already listed, so a second call would list them again. The proposals are read by key_, which
  // must hold the order's key first.
  void Load_Retirada_Inicial();
  // Starts as false, so a form closed with no outcome recorded reads as not successful.
  bool Sucess() const { return sucess_; }
  int IsInList_Rpt_Serie(ui::ReportControl& grid, const std::string& product,
                         const std::string& serial);
  // Called after rows are added to a billing, labour or withdrawal grid, and before the totals
  // where the list has them. The handlers that remove a line from those grids call Populate
  // instead.
  void Formata_Itens(ui::ReportControl& grid);

  // A reference to key_ itself: empty for an order not stored yet, and a caller that needs the
  // value after the form is gone has to copy it.
  const std::string& order_key() const { return key_; }

  // Handlers.
  void cmdSalvar_Click(int index);
  void cmdSair_Click();
  void cmdRevision_Click();
  void cmdCusto_Adicionar_Click();
  void cmdCusto_Alterar_Click();
  void cmdCusto_Remover_Click();
  void cmdExplodir_Click();
  void Explodir_Estrutura();
  void cmdAplicar_Desconto_Produtos_Click();
  void cmdAplicar_Desconto_Servicos_Click();
  // Index 0 copies the quantities and prices carried out, any other value the planned ones. The
  // present product list is emptied first, which is why the user is asked before.
  void cmdCopy_Produto_Click(int index);
  // Replaces the whole service list with the service lines of rptProdutos, after a question. The
  // discount typed on the tab stays and is taken off the new sum.
  void cmdCopy_Servico_Click(int index);
  // One handler for two lists: services true works on rptFat_Servicos, false on rptFat_Produtos.
  // The kind of the product has to agree with the flag; otherwise the entry is refused and stays
  // in the controls.
  void cmdFat_Adicionar_Click(bool services);
  // Does nothing without a selected line. Only the grid changes here; the database is not touched.
  void cmdFat_Remover_Click(bool services);
  // Brings the selected line back into the shared entry controls. The line itself stays in its
  // grid until the add handler replaces it, after asking.
  void cmdFat_Alterar_Click(bool services);
  // Appends an appointment and never merges: two entries for the same technician and day give two
  // lines.
  void cmdMO_Adicionar_Click();
  void cmdMO_Remover_Click();
  void cmdMO_Alterar_Click();
  // A product can be entered once: a second entry is refused with a warning, whereas the billing
  // lists offer to replace the line.
  void cmdRet_Produto_Adicionar_Click();
  // A line with units already withdrawn cannot be removed; other lines go after a confirmation.
  void cmdRet_Produto_Remover_Click();
  void cmdCopy_Click();
  void cmdConfigurar_Click();
  void cmdGrade_Extin_Click();
  void cmdNovo_Veiculo_Click();
  void cmdVeiculo_Mais_Click();
  void txtCodigo_LostFocus();
  void perProduto_Reset();
  void tabCRM_Click();
  void cmdHistorico_Aplicar_Click();
  void cmdGarantia_Click();
  void cmdImprimir_Click();
  void cmdDetalhar_NF_Click();
  void cmdDetalhes_Click();
  void cmdNovo_Cliente_Click();
  void cmdFoto_Novo_Click();
  void cmdFoto_Excluir_Click();
  void cmdNova_Foto_Click();
  void cmdFoto_Novo_Varias_Click();
  void cmdFoto_Detalhar_Click();
  void cmdSalvar_Foto_Click();
  void cmdCRM_Excluir_Click();
  void cmdCRM_Novo_Click();
  void cmdCRM_Detalhes_Click();
  void cmdNovo_Titulo_Click();
  void cboFilial_Click();
  void cboOS_Tipo_Click();
  void cboOS_Status_Click();
  void cboMoty_Click();
  void cboPreco_Click();
  void cboVeiculo_Terceiro_Click();
  void cboVeiculo_Espelhar(int index);
  void chkGarantia_Aplicar();
  void optItem_Click();
  void filter_Click();
  void perCustomer_Search(std::string& key, bool& found, int mode);
  void perCustomer_Reset();
  void perProduto_Search(std::string& key, bool& found, int mode);
  void perInstallmenting_Search(std::string& key, bool& found, int mode);
  void perCusto_Produto_Search(std::string& key, bool& found, int mode);
  void perCusto_Produto_Reset();
  // Looks among the entries of cboEmployee, not in the database, and mode makes no difference to
  // the result.
  void perMO_Tecnico_Search(std::string& key, bool& found, int mode);
  // The results key and found go back to the lookup field. With mode ui::kLookupSearch the user
  // picks the product in a dialog; with other values the typed code is looked up.
  void perRet_Produto_Search(std::string& key, bool& found, int mode);
  void txtCusto_Change();
  void dtpEncerramento_Data_Change();
  void grid_changing(ui::ReportControl& grid, ui::ReportColumn& column, vb::Variant& value,
                     bool& cancel);
  void grid_edited(ui::ReportControl& grid, ui::ReportRow& row, ui::ReportColumn& column,
                   ui::ReportRecordItem& item);

  // Totals and filters of the lists.
  void Totalizar_Custos();
  // Adds up the subtotals of each list and takes off that list's own discount. The results go to
  // billing_products_ and billing_services_ as well as to the panels, so it has to run after a
  // change to a line or to a discount.
  void Totalizar_Faturamento();
  // Adds up hours and amounts of the labour rows from zero, so an empty grid shows zero in both
  // panels.
  void Totalizar_MO();
  // Works from the kilometre and cost controls alone. Its two results are written only as panel
  // captions, not kept as numbers.
  void Totalizar_Deslocamento();
  void Filtrar_Itens(bool bNao_Realizado, bool bNao_Previsto, bool bNao_Impresso_Nao,
                     bool bNao_Impresso_Sim);
  void Aplicar_Desconto(double dServicos, double dProdutos, bool bReal);
  bool Validar_Campos();
  bool Enviar_SMS_Nova_OS();
  // The hose service items regenerated from the hoses collected; the keys of the stored items
  // it takes out of the grid.
  std::vector<std::string> Gerar_Itens_MG();

  // Header.
  ui::Label fraLabel_Numero{this, "fraLabel_Numero", "Número"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::DatePicker dtpAbertura_Data{this, "dtpAbertura_Data"};
  ui::DatePicker dtpAbertura_Hora{this, "dtpAbertura_Hora"};
  ui::DatePicker dtpEncerramento_Data{this, "dtpEncerramento_Data"};
  ui::DatePicker dtpEncerramento_Hora{this, "dtpEncerramento_Hora"};
  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};
  ui::Panel panColor_Status{this, "panColor_Status"};
  ui::DatePicker dtpPrevisao_Atendimento{this, "dtpPrevisao_Atendimento"};
  ui::Label lblPedido_Vinculado{this, "lblPedido_Vinculado"};
  // Nine pages, numbered from 0 as in the "Tab" headings below.
  ui::TabControl tabOS{this, "tabOS", 9};

  // Tab 0, "&Dados Gerais".
  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::CommandButton cmdCopy{this, "cmdCopy", "Atualizar do Cadastro"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Cadastro do Cliente"};
  ui::CommandButton cmdNovo_Cliente{this, "cmdNovo_Cliente", "Novo Cliente"};
  ui::Label lblDocu_01{this, "lblDocu_01", "CNPJ:"};
  ui::MaskedEdit txtCust_Docu_01{this, "txtCust_Docu_01"};
  ui::TextBox txtCust_Razao_Social{this, "txtCust_Razao_Social"};
  ui::TextBox txtCust_Fantasia{this, "txtCust_Fantasia"};
  ui::TextBox txtCust_Endereco{this, "txtCust_Endereco"};
  ui::TextBox txtCust_Numero{this, "txtCust_Numero"};
  ui::TextBox txtCust_Complemendo{this, "txtCust_Complemendo"};
  ui::TextBox txtCust_Bairro{this, "txtCust_Bairro"};
  ui::TextBox txtCust_Cidade{this, "txtCust_Cidade"};
  // The style vbComboDropdown lets the user type text outside the list, so the text may have no
  // matching entry behind it.
  ui::ComboBox cboCust_UF{this, "cboCust_UF", ui::vbComboDropdown};
  // The mask holds eight digits with the hyphen after the fifth, the form of a Brazilian postal
  // code: 12345678 shows as 12345-678.
  ui::MaskedEdit txtCust_CEP{this, "txtCust_CEP", "#####-###"};
  ui::TextBox txtCust_Pais{this, "txtCust_Pais"};
  ui::Label lblContato_na_OS{this, "lblContato_na_OS", "Contato na OS:"};
  // Editable like cboCust_UF, so a contact can be typed for this order without being in the list.
  ui::ComboBox cboContato{this, "cboContato", ui::vbComboDropdown};
  ui::TextBox txtSolicitante{this, "txtSolicitante"};
  ui::TextBox txtTelefone{this, "txtTelefone"};
  ui::TextBox txtCelular{this, "txtCelular"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::TextBox txtPonto_Referencia{this, "txtPonto_Referencia"};
  ui::TextBox txtPedidoCliente{this, "txtPedidoCliente"};
  ui::ComboBox cboVeiculo_Terceiro{this, "cboVeiculo_Terceiro"};
  ui::CommandButton cmdNovo_Veiculo{this, "cmdNovo_Veiculo", "Novo Veículo"};
  ui::CommandButton cmdVeiculo_Mais{this, "cmdVeiculo_Mais", "Dados Adicionais..."};
  ui::CommandButton cmdNova_Foto{this, "cmdNova_Foto", "Nova Foto"};
  ui::Frame fraFrete{this, "fraFrete", "Frete"};
  ui::OptionButton optFrete_Emitente{this, "optFrete_Emitente", "Emitente"};
  ui::OptionButton optFrete_Destinatario{this, "optFrete_Destinatario", "Destinatário"};
  ui::OptionButton optFrete_SemFrete{this, "optFrete_SemFrete", "Sem Frete"};

  // Tab 1, "&Diagnóstico", with the object of the service.
  ui::Frame fraProduto{this, "fraProduto", "Produto Objeto do Serviço"};
  ui::OptionButton optItem_Proprio{this, "optItem_Proprio", "Item Cadastrado"};
  ui::OptionButton optItem_Nao_Cadastrado{this, "optItem_Nao_Cadastrado", "Item Não Cadastrado"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::TextBox txtProd_Desc{this, "txtProd_Desc"};
  ui::CommandButton cmdConfigurar{this, "cmdConfigurar", "Configurar..."};
  ui::NumericEdit txtQtde{this, "txtQtde", 2};
  ui::CheckBox chkGarantia{this, "chkGarantia", "Em Garantia"};
  ui::CommandButton cmdGarantia{this, "cmdGarantia", "Garantia..."};
  ui::TextBox txtProduto_Serie{this, "txtProduto_Serie"};
  ui::Label lblLabel_Lote{this, "lblLabel_Lote", "Nº de Lote:"};
  ui::TextBox txtProduto_Lote{this, "txtProduto_Lote"};
  ui::TextBox txtReferencia_Fornecedor{this, "txtReferencia_Fornecedor"};
  ui::TextBox txtAssunto{this, "txtAssunto"};
  ui::ComboBox cboCriticidade{this, "cboCriticidade"};
  ui::ComboBox cboDefeito{this, "cboDefeito"};
  ui::ComboBox cboCausa_Defeito{this, "cboCausa_Defeito"};
  ui::TextBox txtSintoma{this, "txtSintoma"};
  ui::TextBox txtSolucao{this, "txtSolucao"};
  ui::CommandButton PushButton3{this, "PushButton3", "Base de Conhecimento"};

  // Tab 2, "&Produtos Utilizados".
  ui::CodeDescription perCusto_Produto{this, "perCusto_Produto"};
  ui::Panel panLote{this, "panLote"};
  ui::NumericEdit txtCusto_Qtde{this, "txtCusto_Qtde", 2};
  ui::NumericEdit txtCusto_Unitario{this, "txtCusto_Unitario", 2};
  ui::Panel panCusto_Subtotal{this, "panCusto_Subtotal"};
  ui::ComboBox cboPreco{this, "cboPreco"};
  ui::ComboBox cboCusto_Estoque{this, "cboCusto_Estoque"};
  ui::ComboBox cboCusto_Print{this, "cboCusto_Print"};
  ui::ComboBox cboCusto_Garantia{this, "cboCusto_Garantia"};
  ui::TextBox txtCusto_Memo{this, "txtCusto_Memo"};
  ui::CommandButton cmdCusto_Adicionar{this, "cmdCusto_Adicionar", "Adicionar"};
  ui::CommandButton cmdCusto_Alterar{this, "cmdCusto_Alterar", "Alterar"};
  ui::CommandButton cmdCusto_Remover{this, "cmdCusto_Remover", "Remover"};
  ui::CommandButton cmdExplodir{this, "cmdExplodir", "Explodir Estrutura"};
  ui::CommandButton cmdGrade_Extin{this, "cmdGrade_Extin", "Grade Extintores"};
  ui::CommandButton cmdAplicar_Desconto_Produtos{this, "cmdAplicar_Desconto_Produtos",
                                                 "Desconto Produtos"};
  ui::CommandButton cmdAplicar_Desconto_Servicos{this, "cmdAplicar_Desconto_Servicos",
                                                 "Desconto Serviços"};
  ui::Frame fraRP{this, "fraRP", "Quantidades"};
  ui::OptionButton optRP_Todos{this, "optRP_Todos", "Todos"};
  ui::OptionButton optRP_Previsto{this, "optRP_Previsto", "Previsto"};
  ui::OptionButton optRP_Realizado{this, "optRP_Realizado", "Realizado"};
  ui::Frame fraImpresso{this, "fraImpresso", "Sai Impresso"};
  ui::OptionButton optImpresso_Todos{this, "optImpresso_Todos", "Todos"};
  ui::OptionButton optImpresso_Sim{this, "optImpresso_Sim", "Sim"};
  ui::OptionButton optImpresso_Nao{this, "optImpresso_Nao", "Não"};
  // Product and service lines stand mixed in this one grid. The two copy handlers part them by
  // is_service, so the way a product is classed decides which billing list its line can reach.
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::Panel panOS_Produtos{this, "panOS_Produtos"};
  ui::Panel panOS_Servicos{this, "panOS_Servicos"};
  ui::Panel panOS_Total{this, "panOS_Total"};
  ui::Panel panOS_Produtos_Prev{this, "panOS_Produtos_Prev"};
  ui::Panel panOS_Servicos_Prev{this, "panOS_Servicos_Prev"};
  ui::Panel panOS_Total_Prev{this, "panOS_Total_Prev"};
  ui::NumericEdit txtOS_Desconto_Geral{this, "txtOS_Desconto_Geral", 2};
  ui::ComboBox cboMoty{this, "cboMoty"};
  ui::Panel panMoty_Mov_estoque{this, "panMoty_Mov_estoque"};
  ui::TextBox txtMemo_Custos{this, "txtMemo_Custos"};

  // Tab 3, "&Faturamento".
  ui::ComboBox cboMoty_Faturamento_Produto{this, "cboMoty_Faturamento_Produto"};
  ui::ComboBox cboSerie_Faturamento_Produto{this, "cboSerie_Faturamento_Produto"};
  ui::ComboBox cboMoty_Faturamento_Servico{this, "cboMoty_Faturamento_Servico"};
  ui::ComboBox cboSerie_Faturamento_Servico{this, "cboSerie_Faturamento_Servico"};
  // Together with txtFat_Qtde and txtFat_Unitario this field feeds both billing lists. An add
  // needs both its key and its description filled.
  ui::CodeDescription perFat_Produto{this, "perFat_Produto"};
  // Read as a double and cut, not rounded, to two decimals: 1.999 counts as 1.99. The price beside
  // it is cut in the same way.
  ui::NumericEdit txtFat_Qtde{this, "txtFat_Qtde", 2};
  ui::NumericEdit txtFat_Unitario{this, "txtFat_Unitario", 2};
  ui::CommandButton cmdFat_Produto_Adicionar{this, "cmdFat_Produto_Adicionar", "Adicionar Produto"};
  ui::CommandButton cmdFat_Produto_Alterar{this, "cmdFat_Produto_Alterar", "Alterar Produto"};
  ui::CommandButton cmdFat_Produto_Remover{this, "cmdFat_Produto_Remover", "Remover Produto"};
  ui::CommandButton cmdFat_Servico_Adicionar{this, "cmdFat_Servico_Adicionar", "Adicionar Serviço"};
  ui::CommandButton cmdFat_Servico_Alterar{this, "cmdFat_Servico_Alterar", "Alterar Serviço"};
  ui::CommandButton cmdFat_Servico_Remover{this, "cmdFat_Servico_Remover", "Remover Serviço"};
  // Goes with index 0 of cmdCopy_Produto_Click, the quantities carried out; cmdCopy_Produto1 goes
  // with the planned ones.
  ui::CommandButton cmdCopy_Produto0{this, "cmdCopy_Produto0", "Copiar Produtos (Qtde Real)"};
  ui::CommandButton cmdCopy_Produto1{this, "cmdCopy_Produto1", "Copiar Produtos (Qtde Prevista)"};
  ui::CommandButton cmdCopy_Servico0{this, "cmdCopy_Servico0", "Copiar Serviços (Qtde Real)"};
  ui::CommandButton cmdCopy_Servico1{this, "cmdCopy_Servico1", "Copiar Serviços (Qtde Prevista)"};
  // Adding and copying work towards one line for each product: an add offers to replace the line
  // already there, and a copy puts the quantities of equal products together.
  ui::ReportControl rptFat_Produtos{this, "rptFat_Produtos"};
  // A copy makes a line here for each service line of the cost grid, so a service that stands
  // there twice stands here twice.
  ui::ReportControl rptFat_Servicos{this, "rptFat_Servicos"};
  // An amount of money, not a percentage: with product lines of 100.00 and 7.50 entered here, the
  // products total 92.50.
  ui::NumericEdit txtFat_Desconto_Produto{this, "txtFat_Desconto_Produto", 2};
  ui::NumericEdit txtFat_Desconto_Servico{this, "txtFat_Desconto_Servico", 2};
  ui::Panel panFat_Total_Produtos{this, "panFat_Total_Produtos"};
  ui::Panel panFat_Total_Servicos{this, "panFat_Total_Servicos"};
  // Products plus services, both already net of their discounts.
  ui::Panel panFat_Total_Geral{this, "panFat_Total_Geral"};

  // Tab 4, "&Eventos": the list of the order's CRM events and their agenda.
  ui::TabControl tabCRM{this, "tabCRM", 2};
  ui::ReportControl rptCRM{this, "rptCRM"};
  ui::CommandButton cmdCRM_Novo{this, "cmdCRM_Novo", "Novo Evento"};
  ui::CommandButton cmdCRM_Detalhes{this, "cmdCRM_Detalhes", "Detalhes"};
  ui::CommandButton cmdCRM_Excluir{this, "cmdCRM_Excluir", "Excluir Evento"};
  ui::DatePicker dtpCalendar{this, "dtpCalendar"};
  ui::CalendarControl cldCalendar{this, "cldCalendar"};
  // The agenda: refilled from the order's events; each responsible its own label.
  void Load_Agenda();
  // The list of the order's events, read again.
  void Load_CRM();
  int IndexOf_Responsavel(const std::string& key) const;

  // Tab 5, "&Apontamentos e Custos de Execução", with its own pages.
  ui::TabControl TabControl1{this, "TabControl1", 3};
  // The code may be the employee's whole key or the part from its sixth character on. Either way
  // the lookup hands back the whole key.
  ui::CodeDescription perMO_Tecnico{this, "perMO_Tecnico"};
  // Its value can be missing, and an appointment without a date is refused.
  ui::DatePicker dtpMO_Data{this, "dtpMO_Data"};
  ui::NumericEdit txtMO_Horas{this, "txtMO_Horas", 2};
  // Zero is a valid price for labour, unlike in the billing entry; only a negative one is refused.
  ui::NumericEdit txtMO_Unitario{this, "txtMO_Unitario", 2};
  ui::TextBox txtMO_Memo{this, "txtMO_Memo"};
  ui::CommandButton cmdMO_Adicionar{this, "cmdMO_Adicionar", "Adicionar"};
  ui::CommandButton cmdMO_Alterar{this, "cmdMO_Alterar", "Alterar"};
  ui::CommandButton cmdMO_Remover{this, "cmdMO_Remover", "Remover"};
  ui::ReportControl rptMO{this, "rptMO"};
  ui::Panel panApontamento_Total_Horas{this, "panApontamento_Total_Horas"};
  ui::Panel panApontamento_Total_Valor{this, "panApontamento_Total_Valor"};
  ui::NumericEdit txtHoras_Previstas{this, "txtHoras_Previstas", 2};
  ui::ComboBox cboVeiculo1{this, "cboVeiculo1"};
  // The distance is the return reading less this one, rounded to whole kilometres.
  ui::NumericEdit txtKM_Saida{this, "txtKM_Saida", 2};
  ui::NumericEdit txtKM_Retorno{this, "txtKM_Retorno", 2};
  // The cost of one kilometre, cut to two decimals before it is used: 0.456 counts as 0.45.
  ui::NumericEdit txtCusto_KM_Unit{this, "txtCusto_KM_Unit", 2};
  ui::Panel panCusto_KM_Total{this, "panCusto_KM_Total"};
  ui::DatePicker dtpEmpresa_Saida{this, "dtpEmpresa_Saida"};
  ui::DatePicker dtpEmpresa_Chegada{this, "dtpEmpresa_Chegada"};
  ui::DatePicker dtpCliente_Saida{this, "dtpCliente_Saida"};
  ui::DatePicker dtpCliente_Chegada{this, "dtpCliente_Chegada"};
  // The first of five amounts added to the kilometre cost; the others are further travel costs,
  // meals, lodging and other costs. The memo beside each plays no part in the sum.
  ui::NumericEdit txtCusto_Deslocamento_Pedagios{this, "txtCusto_Deslocamento_Pedagios", 2};
  ui::TextBox txtCusto_Deslocamento_Pedagios_Memo{this, "txtCusto_Deslocamento_Pedagios_Memo"};
  ui::NumericEdit txtCusto_Deslocamento_Outros{this, "txtCusto_Deslocamento_Outros", 2};
  ui::TextBox txtCusto_Deslocamento_Outros_Memo{this, "txtCusto_Deslocamento_Outros_Memo"};
  ui::NumericEdit txtCusto_Alimentacao{this, "txtCusto_Alimentacao", 2};
  ui::TextBox txtCusto_Alimentacao_Memo{this, "txtCusto_Alimentacao_Memo"};
  ui::NumericEdit txtCusto_Estadia{this, "txtCusto_Estadia", 2};
  ui::TextBox txtCusto_Estadia_Memo{this, "txtCusto_Estadia_Memo"};
  ui::NumericEdit txtCusto_Outros{this, "txtCusto_Outros", 2};
  ui::TextBox txtCusto_Outros_Memo{this, "txtCusto_Outros_Memo"};
  // The kilometre cost plus the five amounts above. The labour of rptMO is not included.
  ui::Panel panCusto_Deslocamento_Total{this, "panCusto_Deslocamento_Total"};
  ui::ReportControl rptTopa{this, "rptTopa"};
  ui::CommandButton cmdNovo_Titulo{this, "cmdNovo_Titulo", "Novo Título a Pagar"};

  // Tab 6, "Ordem de Retirada".
  ui::DatePicker dtpDataRetirada0{this, "dtpDataRetirada0"};
  ui::ComboBox cboVeiculo0{this, "cboVeiculo0"};
  ui::TextBox txtMemo_Retirada{this, "txtMemo_Retirada"};
  ui::TextBox txtExtin_Vivi_Memo_Po{this, "txtExtin_Vivi_Memo_Po"};
  ui::DatePicker dtpData_Vivi_PO{this, "dtpData_Vivi_PO"};
  ui::TextBox txtExtin_Vivi_Memo_Apem{this, "txtExtin_Vivi_Memo_Apem"};
  ui::DatePicker dtpData_Vivi_AP{this, "dtpData_Vivi_AP"};
  ui::TextBox txtExtin_Vivi_Memo_Co2{this, "txtExtin_Vivi_Memo_Co2"};
  ui::DatePicker dtpData_Vivi_CO2{this, "dtpData_Vivi_CO2"};
  ui::CodeDescription perRet_Produto{this, "perRet_Produto"};
  ui::NumericEdit txtRet_Qtde{this, "txtRet_Qtde", 2};
  ui::CommandButton cmdRet_Produto_Adicionar{this, "cmdRet_Produto_Adicionar", "Adicionar"};
  ui::CommandButton cmdRet_Produto_Remover{this, "cmdRet_Produto_Remover", "Remover"};
  // krRetirar is the quantity to withdraw and krRetirado what has been withdrawn already. Once the
  // second is above zero the line can no longer be removed by its button.
  ui::ReportControl rptRet_Produto{this, "rptRet_Produto"};

  // Tab 7, "Notas Fiscais".
  ui::ReportControl rptNota_Fiscal{this, "rptNota_Fiscal"};
  ui::CommandButton cmdDetalhar_NF{this, "cmdDetalhar_NF", "Detalhar Nota Fiscal"};
  ui::TextBox txtMemo_Nota_Fiscal{this, "txtMemo_Nota_Fiscal"};

  // Tab 8, "Observações e Fotos".
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::CommandButton cmdHistorico_Aplicar{this, "cmdHistorico_Aplicar", "Aplicar Histórico"};
  ui::ComboBox cboObs_Entrega{this, "cboObs_Entrega", ui::vbComboDropdown};
  ui::ComboBox cboObs_Garantia{this, "cboObs_Garantia", ui::vbComboDropdown};
  ui::ComboBox cboObs_Validade{this, "cboObs_Validade", ui::vbComboDropdown};
  ui::ReportControl rptFotos{this, "rptFotos"};
  ui::CommandButton cmdFoto_Novo{this, "cmdFoto_Novo", "Nova Foto"};
  ui::CommandButton cmdFoto_Novo_Varias{this, "cmdFoto_Novo_Varias", "Importar Pasta"};
  ui::CommandButton cmdFoto_Detalhar{this, "cmdFoto_Detalhar", "Ver Foto"};
  ui::CommandButton cmdSalvar_Foto{this, "cmdSalvar_Foto", "Salvar em Arquivo"};
  ui::CommandButton cmdFoto_Excluir{this, "cmdFoto_Excluir", "Excluir Foto"};

  // Footer.
  ui::ComboBox cboFilial{this, "cboFilial"};
  // Serves a second purpose: perMO_Tecnico_Search looks up technicians among its entries.
  // Narrowing or emptying this list also limits who can be entered for labour.
  ui::ComboBox cboEmployee{this, "cboEmployee"};
  ui::ComboBox cboResponsavel{this, "cboResponsavel"};
  ui::CodeDescription perInstallmenting{this, "perInstallmenting"};
  ui::Panel panOS_Produtos_Geral{this, "panOS_Produtos_Geral"};
  ui::Panel panOS_Servicos_Geral{this, "panOS_Servicos_Geral"};
  ui::Panel panOS_Total_Geral{this, "panOS_Total_Geral"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "Imprimir"};
  ui::CommandButton cmdRevision{this, "cmdRevision", "Gerar Revisão"};
  ui::CommandButton cmdSalvar0{this, "cmdSalvar0", "&Salvar e Fechar"};
  ui::CommandButton cmdSalvar1{this, "cmdSalvar1", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sai&r"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  // Runs before Form_Unload. In the Visual Basic convention, setting Cancel to a value other than
  // 0 keeps the form open.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  // KeyCode comes by reference: in the Visual Basic convention, setting it to 0 swallows the key.
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void layout();
  void wire();
  void set_up_grids();
  void fill_lists();
  void fill_order_types();
  void fill_movement_lists();
  // Order types and statuses, movement types and series registered while the order is open are
  // offered when it comes back to the front, with what the order holds kept.
  void refill_register_lists();
  void Carregar_Cliente(const std::string& key);
  void Carregar_Veiculos(const std::string& key);
  void document_mask(const std::string& state, int kind, const std::string& digits);
  void load_header(const document_store::StoredOrder& o);
  void load_lists();
  void load_side_lists();
  void fill_side_grid(ui::ReportControl& grid, const std::vector<document_store::SideRow>& rows,
                      const std::vector<int>& money_cells);
  void lock_superseded();
  bool reservation_check();
  // True means go on. The list handlers ask before their first change, so that a refusal leaves
  // the lists and the entry controls as they were.
  bool task_question(const std::string& instruction, const std::string& content);
  // Returns nothing, which lets a void handler warn and leave in a single return statement.
  void task_warning(const std::string& instruction, const std::string& content);
  std::vector<document::HeaderField> header_fields();
  document::OrderLists grid_lists();
  void take_keys(const document::ListKeys& keys);
  // Expects the product's key, not the code shown to the user. Both the copies and the manual
  // billing entry depend on its answer to choose the list.
  bool is_service(const std::string& product);
  vb::Currency list_price(const std::string& product);
  // The common part of a product lookup: sets key, found, code and description together, and notes
  // in service_cache_ whether the product is a service.
  void product_field_search(ui::LookupField& field, std::string& key, bool& found, int mode);
  // A cancelled dialog gives an empty ProductInfo, which the caller handles like a product that
  // was not found.
  document_store::ProductInfo searched_product(ui::LookupField& field, int mode);
  void add_cost_row(const document::CostItemRow& row, const std::string& code,
                    const std::string& description, vb::Currency sent, vb::Currency reserved);
  // An empty key marks a line with no stored row behind it. A line that replaces another can be
  // given the old key here, so that it still stands for the same stored row.
  void add_billing_row(ui::ReportControl& grid, const std::string& code,
                       const std::string& description, vb::Currency qty, vb::Currency price,
                       const std::string& product, const std::string& key);
  // Here technician is the name to show; the employee's key travels in row.employee.
  void add_labour_row(const document::LabourRow& row, const std::string& technician);
  // The code and description are for display. The product's key is in the row, and that key is
  // what the duplicate check of a manual entry compares.
  void add_withdrawal_row(const document::WithdrawalRow& row, const std::string& code,
                          const std::string& description);
  std::string customer_key() const;
  bool consumer_allowed() const;
  long selected_photo();
  std::string branch() const;

  std::string key_;  // the order shown; empty while new
  // The agenda's responsible list and the flags that tell its own notifications apart.
  std::vector<std::string> agenda_responsibles_;
  bool agenda_loading_ = false;
  bool agenda_removing_ = false;
  void cldCalendar_DoubleClick();
  void cldCalendar_EventAdded(ui::CalendarEvent& event);
  void cldCalendar_EventChanged(ui::CalendarEvent& event);
  void cldCalendar_EventDeleted(ui::CalendarEvent& event);
  std::string version_;  // the stored row's version when it was read
  bool loading_ = false;
  // What was typed since the order was opened, loaded or saved; leaving asks before losing it.
  core::UnsavedInput unsaved_{*this};
  bool activated_ = false;
  // The callback captures this form, so the object has to stay where it was built: in a copy it
  // would still point to the first one. Being declared after the controls, this member is built
  // after them and destroyed before them.
  core::RegisterLists register_lists_{
      {"OS_Tipo", "OS_Status", "OS_Status_Tipo", "Moviment_Type", "Fiscal_Series"},
      [this] { refill_register_lists(); }};
  bool new_order_sms_ = true;
  bool sucess_ = false;
  bool superseded_ = false;
  std::string cost_item_tag_;  // the stored item key of a cost row being changed
  std::string billing_tag_;    // the same for a billing row
  OrderExtras extras_;
  // The keys are put in upper case when stored, so a search has to do the same; otherwise a key
  // spelled in another case would miss its entry.
  std::map<std::string, bool> service_cache_;
  // The totals the panels show, as computed.
  vb::Currency total_real_, total_prev_, billing_products_,
      billing_services_;  // product key (upper case) → service
};

// Opens the form as its callers do: a fresh instance, the stored order loaded when a key is
// given, optionally reduced to the withdrawal tab, shown modally and unloaded after.
void open_service_order(const std::string& key, bool withdrawal_view = false);

}  // namespace services

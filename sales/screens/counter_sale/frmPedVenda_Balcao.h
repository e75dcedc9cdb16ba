// frmPedVenda_Balcao, "VoqMarn 5.0 - Ponto de Venda": the counter where a clerk keys a budget or
// a sales order for a customer at the shop counter. It opens in the free position, from which
// F2 and F3 start an order or a budget under a freshly reserved number (prefix of the kind and
// seven digits per branch); products are read into the item editor, priced from the ten sale
// lists raised by the payment condition or from the customer's contract price, given their
// ICMS-ST by a one-item unsaved invoice, and added to the item grid; the totals and the
// instalments follow every change; F9 checks the document (with a supervisor's release where
// one may be given), checks the stock an order needs, closes the order's payment and saves the
// document through the budget or sales order object. The saving of an order and its
// follow-ups are one transaction under the branch's numbering lock, so the number shown is the
// number stored and nothing is left half-written. The form holds no SQL: its store does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/session/register_changes.h"
#include "platform/ui/chart.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/counter_sale/service_order_tab.h"

class Cls_Security;

namespace sales::counter_sale {

class frmPedVenda_Balcao_Fechamento;
struct Totals;

// One instalment of the document's instalment grid.
struct Parcela {
  int days = 0;
  vb::DateTime due;
  vb::Currency amount;
  double percent = 0;
  std::string payment_type, payment_name;
};

class frmPedVenda_Balcao : public ui::Form {
 public:
  frmPedVenda_Balcao();
  ~frmPedVenda_Balcao() override;

  // Tab items by index.
  enum Tab : int {
    kSimplificado = 0,
    kDetalhado,
    kDadosAdicionais,
    kListaPreco,
    kSalvar,
    kManutencao,
    kLivre,
    kGerencial,
    kOrdensServico
  };

  // --- header ---
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Panel panCodigo{this, "panCodigo"};
  ui::CommandButton cmdModo{this, "cmdModo", "Pedido de Venda"};
  ui::TabControl tabBalcao{this, "tabBalcao", 9};

  // --- tab 1: the document ---
  ui::CodeDescription perDET_Customer{this, "perDET_Customer"};
  ui::CommandButton cmdCust_Detalhes{this, "cmdCust_Detalhes", "Cadastro"};
  ui::CommandButton cmdCust_Detalhes_Simp{this, "cmdCust_Detalhes_Simp", "Cadastro Rápido"};
  ui::ComboBox cboDET_Vendedor{this, "cboDET_Vendedor"};
  ui::ComboBox cboDET_Condicao_Pagamento{this, "cboDET_Condicao_Pagamento"};
  ui::TextBox txtCondicao_Pagamento_Code{this, "txtCondicao_Pagamento_Code"};
  ui::ComboBox cboDET_Tipo_Movimento{this, "cboDET_Tipo_Movimento"};
  ui::ComboBox cboDET_Serie{this, "cboDET_Serie"};
  ui::DatePicker dtpDET_Emissao{this, "dtpDET_Emissao"};
  ui::CheckBox chkEncomenda{this, "chkEncomenda", "Modo Encomenda"};
  ui::CheckBox chkAutomatico{this, "chkAutomatico", "Habilitar Inserção Automática"};
  ui::OptionButton optLeitura_CodigoPadrao{this, "optLeitura_CodigoPadrao",
                                           "Leitura pelo Código Padrão"};
  ui::OptionButton optLeitura_CodigoResumido{this, "optLeitura_CodigoResumido",
                                             "Leitura pelo Código Resumido"};
  ui::OptionButton optLeitura_NumeroSerie{this, "optLeitura_NumeroSerie",
                                          "Leitura pelo N° de Série"};
  ui::ListView lvwProdutos{this, "lvwProdutos"};
  ui::Panel panObservacoes{this, "panObservacoes"};
  ui::Frame fraHistorico{this, "fraHistorico", "Últimas compras do cliente"};
  ui::OptionButton optHistorico_Faturamento{this, "optHistorico_Faturamento", "Faturadas"};
  ui::OptionButton optHistorico_Vendas{this, "optHistorico_Vendas", "Pedidos"};
  ui::ListView rptHistorico{this, "rptHistorico"};
  // the item editor
  ui::CodeDescription perDET_Produto{this, "perDET_Produto"};
  ui::TextBox txtDET_Qtde{this, "txtDET_Qtde"};
  ui::ComboBox cboDET_Lista_Preco{this, "cboDET_Lista_Preco"};
  ui::Panel panDET_Preco_Lista{this, "panDET_Preco_Lista"};
  ui::TextBox txtDET_Desconto_Perc{this, "txtDET_Desconto_Perc"};
  ui::TextBox txtDET_Desconto_Valor{this, "txtDET_Desconto_Valor"};
  ui::TextBox txtDET_Unitario{this, "txtDET_Unitario"};
  ui::Panel panDET_SubTotal{this, "panDET_SubTotal"};
  ui::Panel panLote{this, "panLote"};
  ui::CommandButton cmdDET_Adicionar{this, "cmdDET_Adicionar", "&Adicionar"};
  ui::CommandButton cmdDET_Alterar{this, "cmdDET_Alterar", "A&lterar"};
  ui::CommandButton cmdDET_Remover{this, "cmdDET_Remover", "&Remover"};
  ui::CommandButton cmdAplicar_Desconto_Itens0{this, "cmdAplicar_Desconto_Itens",
                                               "(=) Ratear Itens"};
  ui::CommandButton cmdAplicar_Desconto_Itens1{this, "cmdAplicar_Desconto_Itens1",
                                               "(+) Ratear Itens"};
  ui::CommandButton cmdDescartavel{this, "cmdDescartavel", "F6 - Produto Descartável"};
  ui::CommandButton cmdSelfColor{this, "cmdSelfColor", "Tingimento"};
  ui::CommandButton cmdFechar_OS_Novo{this, "cmdFechar_OS_Novo", "Fechar OS"};
  ui::CommandButton cmdEmbalagens{this, "cmdEmbalagens", "Embalagens"};
  // the totals
  ui::TextBox txtDET_Desconto_Pedido{this, "txtDET_Desconto_Pedido"};
  ui::TextBox txtDET_Frete{this, "txtDET_Frete"};
  ui::TextBox txtDET_Despesas_Acessorias{this, "txtDET_Despesas_Acessorias"};
  ui::Panel panDET_Subtotal_Geral{this, "panDET_Subtotal_Geral"};
  ui::Panel panDET_Desconto_Geral{this, "panDET_Desconto_Geral"};
  ui::Panel panDET_ICMS_ST{this, "panDET_ICMS_ST"};
  ui::Panel panDET_Acrescimos_Geral{this, "panDET_Acrescimos_Geral"};
  ui::Panel panDET_Total_Geral{this, "panDET_Total_Geral"};
  ui::Panel panQtde_Volumes{this, "panQtde_Volumes"};
  ui::Panel panQtde_Itens{this, "panQtde_Itens"};
  ui::Panel panDET_DescontoItens{this, "panDET_DescontoItens"};

  // --- tab 2: additional data ---
  ui::Panel panCondicao{this, "panCondicao"};  // the two kinds of condition, side by side
  ui::OptionButton optDET_Cond_Predefinida{this, "optDET_Cond_Predefinida",
                                           "Cond. Pagto. Pré-Definida:"};
  ui::Panel panCond_Pagto_Desc{this, "panCond_Pagto_Desc"};
  ui::OptionButton optDET_Cond_Customizada{this, "optDET_Cond_Customizada",
                                           "Cond. Pagto. Personalizada:"};
  ui::TextBox txtDET_Condicao_Personalizada{this, "txtDET_Condicao_Personalizada"};
  ui::TextBox txtDuplicatas_Dias{this, "txtDuplicatas_Dias"};
  ui::DatePicker dtpDuplicatas_Vencimento{this, "dtpDuplicatas_Vencimento"};
  ui::TextBox txtDuplicatas_Valor{this, "txtDuplicatas_Valor"};
  ui::CommandButton cmdDuplicatas_ADD{this, "cmdDuplicatas_ADD", "Adicionar"};
  ui::CommandButton cmdDuplicatas_Clear{this, "cmdDuplicatas_Clear", "Reiniciar"};
  ui::ListView rptDuplicatas{this, "rptDuplicatas"};
  ui::ComboBox cboDuplicatas_Tipo_Pagamento{this, "cboDuplicatas_Tipo_Pagamento"};
  ui::CommandButton cmdDuplicatas_Tipo{this, "cmdDuplicatas_Tipo", "Definir Pagamento"};
  ui::Panel panDuplicatas_Total_Pedido{this, "panDuplicatas_Total_Pedido"};
  ui::Panel panDuplicatas_Saldo{this, "panDuplicatas_Saldo"};
  ui::CodeDescription perDET_Carrier{this, "perDET_Carrier"};
  ui::Panel fraCarr_Frete{this, "fraCarr_Frete"};  // the freight options, captioned by its row
  ui::OptionButton optCarr_Destinatario{this, "optCarr_Destinatario", "Destinatário"};
  ui::OptionButton optCarr_Emitente{this, "optCarr_Emitente", "Emitente"};
  // what the carrier's register gives the document
  ui::Label lblDocu_01{this, "lblDocu_01", "CPF/CNPJ:"};
  ui::MaskedEdit txtDocu_01{this, "txtDocu_01"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TextBox txtCarr_Endereco{this, "txtCarr_Endereco"};
  ui::TextBox txtCarr_Numb{this, "txtCarr_Numb"};
  ui::TextBox txtCarr_Complemento{this, "txtCarr_Complemento"};
  ui::TextBox txtCarr_Bairro{this, "txtCarr_Bairro"};
  ui::MaskedEdit txtCarr_CEP{this, "txtCarr_CEP", "#####-###"};
  ui::TextBox txtCarr_Cidade{this, "txtCarr_Cidade"};
  ui::TextBox txtCarr_Placa{this, "txtCarr_Placa"};
  ui::ComboBox cboCarr_Placa_UF{this, "cboCarr_Placa_UF"};
  ui::TextBox txtCarr_Qtde{this, "txtCarr_Qtde"};
  ui::TextBox txtCarr_Especie{this, "txtCarr_Especie"};
  ui::TextBox txtCarr_Marca{this, "txtCarr_Marca"};
  ui::TextBox txtCarr_Numeros{this, "txtCarr_Numeros"};
  ui::TextBox txtCarr_PesoBruto{this, "txtCarr_PesoBruto"};
  ui::TextBox txtCarr_PesoLiquido{this, "txtCarr_PesoLiquido"};
  ui::TextBox txtLocalRetiradaMercadorias{this, "txtLocalRetiradaMercadorias"};
  ui::TextBox txtContato_Cliente{this, "txtContato_Cliente"};
  ui::TextBox txtReferencia_Cliente{this, "txtReferencia_Cliente"};
  ui::TextBox txtValidade{this, "txtValidade"};
  ui::TextBox txtPrazoEntrega{this, "txtPrazoEntrega"};
  ui::TextBox txtGarantia{this, "txtGarantia"};
  ui::TextBox txtEmbalagem{this, "txtEmbalagem"};
  ui::DatePicker dtpData_Recebimento{this, "dtpData_Recebimento"};
  ui::ComboBox cboCanal{this, "cboCanal"};
  ui::CodeDescription perProfissional{this, "perProfissional"};
  ui::CodeDescription perPartic_CondPagto{this, "perPartic_CondPagto"};
  ui::TextBox txtProfissional_Comissao{this, "txtProfissional_Comissao"};
  ui::TextBox txtProfissional_Valor{this, "txtProfissional_Valor"};
  ui::CommandButton cmdAdd_Profissional{this, "cmdAdd_Profissional", "Adicionar Profissional"};
  ui::CommandButton cmdRemove_Profissional{this, "cmdRemove_Profissional", "Remover Profissional"};
  ui::ListView rptProfissionais{this, "rptProfissionais"};
  ui::TextBox txtMemo_Interno{this, "txtMemo_Interno"};
  ui::TextBox txtMemo{this, "txtMemo"};

  // --- tab 3: price list ---
  ui::TextBox txtLP_Busca{this, "txtLP_Busca"};
  ui::OptionButton optBusca_Produtos{this, "optBusca_Produtos", "Produtos"};
  ui::OptionButton optBusca_Servicos{this, "optBusca_Servicos", "Serviços"};
  ui::OptionButton optBusca_Todos{this, "optBusca_Todos", "Ambos"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::ListView rptLista_Preco{this, "rptLista_Preco"};
  // Shows the picture of the chosen product; enabled on a product that has one.
  ui::CommandButton cmdLP_Exibir_Foto{this, "cmdLP_Exibir_Foto", "Exibir Foto"};
  ui::ListView rptSaldos{this, "rptSaldos"};
  ui::ComboBox cboLP_Lista_Preco{this, "cboLP_Lista_Preco"};
  ui::ComboBox cboLP_Condicao_Pagamento{this, "cboLP_Condicao_Pagamento"};
  ui::Panel panLP_Preco_Lista{this, "panLP_Preco_Lista"};
  ui::Panel panLP_Acrescimo_Condicao{this, "panLP_Acrescimo_Condicao"};
  ui::Panel panLP_Preco_Final{this, "panLP_Preco_Final"};

  // --- tab 5: maintenance ---
  ui::OptionButton optMAN_Pedido{this, "optMAN_Pedido", "Pedidos"};
  ui::OptionButton optMAN_Orcamento{this, "optMAN_Orcamento", "Orçamentos"};
  ui::ComboBox cboMAN_Filial{this, "cboMAN_Filial"};
  ui::ComboBox cboMAN_Vendedor{this, "cboMAN_Vendedor"};
  ui::Frame fraMAN_Vendedores{this, "fraMAN_Vendedores", ""};
  ui::OptionButton optVendedor_Ativos{this, "optVendedor_Ativos", "Ativos"};
  ui::OptionButton optVendedor_Todos{this, "optVendedor_Todos", "Todos"};
  ui::ComboBox cboMAN_Tipo_Movimento{this, "cboMAN_Tipo_Movimento"};
  ui::ComboBox cboMAN_Serie{this, "cboMAN_Serie"};
  ui::ComboBox cboMAN_Condicao_Pagamento{this, "cboMAN_Condicao_Pagamento"};
  ui::TextBox txtMAN_Pedido{this, "txtMAN_Pedido"};
  // The customers chosen one by one (by code or through the search) filter the list.
  ui::PersistCombo perMAN_Customer{this, "perMAN_Customer"};
  ui::DatePicker dtpMAN_Inicio{this, "dtpMAN_Inicio"};
  ui::DatePicker dtpMAN_Fim{this, "dtpMAN_Fim"};
  ui::CheckBox chkExibir_Nao_Faturados{this, "chkExibir_Nao_Faturados",
                                       "Exibir somente não faturados"};
  ui::CommandButton cmdMAN_Limpar{this, "cmdMAN_Limpar", "&Limpar Filtros"};
  ui::CommandButton cmdMAN_Atualizar{this, "cmdMAN_Atualizar", "A&tualizar"};
  // The command bar "FrenteLoja" of the maintenance position: its commands act on the
  // selected document.
  ui::ImageList imgMAN_List{this, "imgMAN_List"};
  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  enum BarCommand {
    kBarDetalhes = 10,
    kBarExcluir = 15,
    kBarCancelar = 16,
    kBarGrafica = 20,
    kBarMatricial = 30,
    kBarFita = 40,
    kBarEtiquetas = 42,
    kBarListagem = 45,
    kBarVendedor = 50,
    kBarFaturar = 60,
    kBarIniciarEntrega = 70,
    kBarConcluirEntrega = 80,
  };
  ui::CommandButton cmdEditar_Obs_Internas{this, "cmdEditar_Obs_Internas", "&Observações Internas"};
  ui::CommandButton cmdEditar_Prazo{this, "cmdEditar_Prazo", "Data de &Entrega"};
  // The grid tools: groups, the column chooser (with the user's saved layout), group
  // subtotals of the total and the export.
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdGroup_SubTotal{this, "cmdGroup_SubTotal", "Subtotais"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::ReportControl rptPedidos{this, "rptPedidos"};
  ui::Panel panMemoInterno{this, "panMemoInterno"};
  ui::Panel panMemoCliente{this, "panMemoCliente"};
  ui::Panel panData_Entrega{this, "panData_Entrega"};
  ui::ListView rptProd{this, "rptProd"};
  // The columns of the maintenance list (item indexes of its records).
  enum ListColumn : short {
    kManCheck = 0,
    kManNumero = 1,
    kManEmissao = 2,
    kManCliente = 3,
    kManVendedor = 4,
    kManTotal = 5,
    kManAcerto = 6,
    kManObsInternas = 7,
    kManObsCliente = 8,
    kManEntregaIniciada = 16,
    kManEntregaConcluida = 17,
    kManDuplicatas = 18,
    kManPkey = 19,
  };

  // --- tab 7: delivery dashboard ---
  ui::DatePicker dtpGerenciamento_Inicio{this, "dtpGerenciamento_Inicio"};
  ui::ComboBox cboGerencial_Vendedor{this, "cboGerencial_Vendedor"};
  ui::CommandButton cmdAtualizarGerencial{this, "cmdAtualizarGerencial", "A&tualizar"};
  ui::ListView rptGerenciamento{this, "rptGerenciamento"};
  ui::CommandButton cmdGerencial_Iniciar_Entrega{this, "cmdGerencial_Iniciar_Entrega",
                                                 "Iniciar Entrega"};
  ui::CommandButton cmdGerencial_Concluir_Entrega{this, "cmdGerencial_Concluir_Entrega",
                                                  "Concluir Entrega"};
  ui::Chart chartBarras{this, "chartBarras"};
  ui::Chart chartPizza{this, "chartPizza"};
  ui::Timer tmrGerenciamento{this, "tmrGerenciamento", 50000};

  // --- tab 8: service orders ---
  ui::CommandBars CommandBars_OS{this, "CommandBars_OS"};
  ui::ImageList ImageList_OS{this, "ImageList_OS"};
  ui::ImageList imgList_OS_16{this, "imgList_OS_16"};
  ui::ComboBox cboFilial_OS{this, "cboFilial_OS"};
  ui::DateRange drgAbertura{this, "drgAbertura"};
  ui::CheckBox chkNaoExibirEncerrados{this, "chkNaoExibirEncerrados", "Não exibir OS encerradas"};
  ui::OptionButton optCliente_Especifico{this, "optCliente_Especifico", "Cliente Específico"};
  ui::OptionButton optCliente_Parcial{this, "optCliente_Parcial", "Cliente Parcial"};
  ui::PersistCombo perCustomer{this, "perCustomer"};
  ui::Label lblCliente_Parcial{this, "lblCliente_Parcial",
                               "Nome, Razão Social ou Fantasia contendo, em qualquer parte:"};
  ui::TextBox txtCliente_Parcial{this, "txtCliente_Parcial"};
  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::ComboBox cboResponsavel{this, "cboResponsavel"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdExpand_OS{this, "cmdExpand_OS", "Expandir"};
  ui::CommandButton cmdCollapse_OS{this, "cmdCollapse_OS", "Recolher"};
  ui::CommandButton cmdField_OS{this, "cmdField_OS", "Campos"};
  ui::CommandButton cmdRptPreview_OS{this, "cmdRptPreview_OS", "Imprimir"};
  ui::ReportControl rptOS{this, "rptOS"};

  // --- tab 6: free position ---
  ui::Label lblLivre{this, "lblLivre"};
  ui::CommandButton cmdLIVRE_Novo_Pedido{this, "cmdLIVRE_Novo_Pedido", "F2 - Novo Pedido"};
  ui::CommandButton cmdLIVRE_Novo_Orcamento{this, "cmdLIVRE_Novo_Orcamento", "F3 - Novo Orçamento"};
  ui::CommandButton cmdLIVRE_Sair{this, "cmdLIVRE_Sair", "Sair"};
  ui::CommandButton cmdListaPreco{this, "cmdListaPreco", "F4 - Lista de Preço"};
  ui::CommandButton cmdManutencao{this, "cmdManutencao", "F11 - Manutenção"};
  ui::CommandButton cmdLIVRE_Novo_OS{this, "cmdLIVRE_Novo_OS", "Nova OS"};
  ui::CommandButton cmdTrocar_Usuario{this, "cmdTrocar_Usuario", "Trocar Usuário"};
  ui::CommandButton cmdBloquear_Sessao{this, "cmdBloquear_Sessao", "Bloquear Sessão"};
  ui::Label lblUsuario{this, "lblUsuario"};
  // The free position's background: the picture Frente_Loja_Bkg.jpg of the program's folder.
  ui::PictureBox picLivre{this, "picLivre"};

  ui::TaskDialog tskDialog{this, "tskDialog"};

  // --- form state ---
  int mvarBalcao_Modo_Operacao = 1;  // 0 budget, 1 order
  std::string mvarBalcao_Pkey;
  std::string mvarBalcao_Numero;
  int mvarBalcao_Numero_Reservado = 0;
  std::string mvarBalcao_Numero_Filial;  // the branch the reserved number belongs to
  bool mvarBalcao_Free = true;
  bool mvarBalcao_Venda_Livre = true;
  std::vector<std::string> mvarBalcao_OS;
  std::string mvarBalcao_Sopo_Fkey;
  std::string mvarBalcao_Cust_Desc, mvarBalcao_Cust_Fone;
  bool mvarBalcao_Carregando = false;
  bool mvarBalcao_Carregando_Condicao = false;
  // While a saved document is put on the form: the totals, balance and instalments that its
  // fields' events would work out are left to the end of the load, which shows them once.
  bool loading_document_ = false;
  bool mvarBalcao_Sair_Sem_Perguntar = false;
  bool mvarBalcao_Controle_Busca = false;  // the price list was opened for the product field
  bool mvarBalcao_Trocando_Usuario = false;
  bool mvarBalcao_Digitando_Condicao = false;  // the code box unselects the condition  // the user
                                               // switch closes the form: no question

  // --- state and settings (the form's shared routines) ---
  void Bloquear_Edicao(bool bBloquear);
  void Limpar_Campos();
  void Abandonar_Documento(int tab);
  void Novo_Documento(int eModo);
  void Definir_Modo_Operacao(int eModo);
  void Definir_Numero_Documento(const std::string& sNumero);
  void Liberar_Numero_Documento();
  void cmdLIVRE_Novo_Pedido_Click() { Novo_Documento(1); }
  void cmdLIVRE_Novo_Orcamento_Click() { Novo_Documento(0); }
  void cmdModo_Click();
  // Another user takes the counter: the form closes without asking and opens again for them.
  void cmdTrocar_Usuario_Click();
  // The price-list position; from an open document it gives its product to the item entry.
  void Abrir_Lista_Preco();
  // The branch of the document: its series and sellers, and a new document's number.
  void cboFilial_Click();
  void Carregar_Vendedores_Filial(const std::string& sFilial);
  void tabBalcao_Click(int previous);
  std::string branch_key() const;
  std::string customer_key() const;
  std::string seller_key() const;
  std::string movement_key() const;
  std::string condition_key() const;  // empty for none or the custom entry

  // --- customer ---
  void perDET_Customer_Search(std::string& key, bool& found, int mode);
  // The quick customer registration (on its search page with `search`) and the full customer
  // card: the customer chosen or saved there becomes the document's customer.
  void Abrir_Cliente_Balcao(bool search);
  void cmdCust_Detalhes_Click();
  void cmdCust_Detalhes_Simp_Click() { Abrir_Cliente_Balcao(false); }
  void Selecionar_Condicao_Cliente(const CustomerFacts& c);
  // The carrier: found, it fills the transport fields; mode -1 (or not found) empties them.
  void perDET_Carrier_Search(std::string& key, bool& found, int mode);
  void perMAN_Customer_Search(std::string& key, bool& found, int mode);
  // The condition's code box: a code that no longer names the chosen condition unselects it;
  // Enter selects the condition of the code typed.
  void txtCondicao_Pagamento_Code_Change();
  void Confirmar_Codigo_Condicao();
  void Carregar_Historico(const std::string& sCust_Pkey);

  // --- items ---
  void perDET_Produto_Search(std::string& key, bool& found, int mode);
  // The product read or chosen, into the item entry; `automatic`: added at once when the
  // automatic insertion is ticked.
  void Carregar_Produto_Lido(const ReadProduct& read, bool automatic);
  // The product of the key, whatever the reading mode.
  void Carregar_Produto_Chave(const std::string& sProd_Pkey, bool automatic);
  // The reading mode: 0 standard code or GTIN, 1 short code, 2 lot or serial number; another
  // value selects none.
  void Definir_Modo_Leitura(int eModo);
  void optLeitura_Click();
  // A line of the item list activated: changed, or (in serial-number stock mode) given its
  // serial number.
  void lvwProdutos_Activate();
  enum class PriceSource { None, Product, List, DiscountPerc, DiscountValue, Unit };
  void Calcular_Preco_Item(const std::string& sProd_Pkey, const std::string& sCust_Pkey,
                           PriceSource source);
  void Pegar_Valor_ST(const std::string& sProd_Pkey, double dQuantidade, double dUnitario,
                      double& dREF_ICMS_ST_Valor, double& dREF_dICMS_ST_Base,
                      double& dREF_ICMS_ST_IVA);
  // The same for a product whose rates were read already.
  void Pegar_Valor_ST(const std::string& sProd_Pkey, const TaxProduct& p, double dQuantidade,
                      double dUnitario, double& dREF_ICMS_ST_Valor, double& dREF_dICMS_ST_Base,
                      double& dREF_ICMS_ST_IVA, double* dREF_FCP_ST = nullptr);
  void cmdDET_Adicionar_Click();
  void cmdDET_Alterar_Click();
  void cmdDET_Remover_Click();
  // A one-off product made on the spot, read into the item entry (F6).
  void cmdDescartavel_Click();
  // A custom paint colour composed now becomes the product of the item being entered.
  void cmdSelfColor_Click();
  void cmdAplicar_Desconto_Itens_Click(int index);
  void chkEncomenda_Click();
  // Packaging kits chosen with a quantity, each exploded into its components' lines.
  // The packaging kits chosen become their components' lines; the button does this only in
  // the installations that sell kits at the counter.
  static bool sells_packaging_kits();
  void cmdEmbalagens_Click();
  void Adicionar_Embalagens();
  void Explodir_Kit(const std::string& sKit_Pkey, double dQuantidade);
  // Service orders closed into a new sale: the picker, then their items.
  void cmdFechar_OS_Novo_Click();
  // The items of the service orders still to be invoiced and priced replace the grid; the
  // first service order gives customer, seller and notes. False when nothing was brought.
  bool Carregar_Itens_OS(const std::vector<std::string>& keys);
  // The numbers of the sale's service orders in the notes panel.
  void show_linked_service_orders();
  // The stored items of a document in the item list, their condition increase noted.
  void show_saved_items(const std::vector<LoadedItem>& items, double increase);
  // Once the order is saved: the stock reserved for its service orders is given back.
  void Liberar_Empenhos_OS();
  // The service-order position: its filters filled once, the status following the type, the
  // responsible employees following the branch, and the grid under the filter.
  void Configurar_Aba_OS();
  // The service-order commands show only on their position.
  void Mostrar_Comandos_OS(bool bMostrar);
  void cboOS_Tipo_Click();
  void cboFilial_OS_Click();
  void optCliente_Especifico_Click();
  void optCliente_Parcial_Click();
  void txtDocu_Numb_LostFocus();
  std::vector<ServiceOrderCondition> Montar_Filtro_OS() const;
  void cmdRefreshGrid_Click();

  // --- totals ---
  vb::Currency Pegar_Subtotal();
  vb::Currency Pegar_Total_IPI();
  vb::Currency Pegar_Total_ICMS_ST();
  vb::Currency Pegar_Desconto_Pedido();
  vb::Currency Pegar_Acrescimos();
  vb::Currency Pegar_Total_Pedido();
  void Calcular_Totais();
  // The totals on their panels; the instalments are left as they are.
  void show_totals(const Totals& t);
  // A saved document's instalments against the grid's total, with the totals shown; the
  // condition does not generate them again. Ends the load's `loading_document_`.
  void show_stored_instalments(const std::vector<LoadedInstalment>& stored);

  // --- payment condition and instalments ---
  void cboDET_Condicao_Pagamento_Click();
  void Gerar_Parcelas(const std::string& sTall_Pkey);
  void Recalcular_Parcelas();
  vb::Currency Atualizar_Saldo_Parcelas();
  vb::Currency Atualizar_Saldo_Parcelas(vb::Currency total);  // the total worked out already
  void cmdDuplicatas_ADD_Click();
  void cmdDuplicatas_Clear_Click();
  void cmdDuplicatas_Tipo_Click();
  // The payment types the selected instalment may take: by its days (an immediate one, a
  // term one) and the customer's own types.
  void rptDuplicatas_SelectionChanged();
  void optDET_Cond_Predefinida_Click();
  void optDET_Cond_Customizada_Click();
  const std::vector<Parcela>& Parcelas() const { return parcelas_; }

  // --- professionals ---
  void FormataGrid_Profissionais();
  void cmdAdd_Profissional_Click();
  void cmdRemove_Profissional_Click();
  const std::vector<Professional>& Profissionais() const { return professionals_; }

  // --- price list ---
  void cmdLP_RefreshGrid_Click();
  void Calcular_Preco_Lista();
  void rptLista_Preco_SelectionChanged();
  void rptLista_Preco_Enter();
  void cmdLP_Exibir_Foto_Click();

  // --- keys ---
  void Tratar_Enter_Esc(int KeyAscii, ui::Control* active);

  // --- saving ---
  void Validar_Campos(Cls_Security& objSecurity);
  void Salvar_Documento();
  bool VoqSave(bool bSinal, const std::string& sTroca_Fiou_Pkey);
  // The closing dialog of the last order save (kept loaded, hidden, until the next one).
  frmPedVenda_Balcao_Fechamento* closing() const { return closing_.get(); }

  // --- maintenance list ---
  void RefreshGrid_Pedidos(const std::string& sPkey);
  // The filter of the maintenance tab's controls.
  DocumentFilter Montar_Filtro_Pedidos() const;
  void cmdMAN_Limpar_Click();
  // The maintenance sellers of the branch chosen; a restricted seller sees only their own.
  void cboMAN_Filial_Click();
  // The key of the document of the selected row of the list; empty when none (or a group row).
  std::string selected_document() const;
  // The keys of the documents whose row is ticked, in the list's order.
  std::vector<std::string> ticked_documents() const;
  // Empties the items of the maintenance tab's selected document and puts back its columns.
  void FormataGrid_Itens_Manutencao();
  void cmdExportCSV_Click();
  // Puts the saved document of the key (of the current mode) on the document pages.
  bool VoqLoad(const std::string& sPkey);
  // Opens the selected saved document: locked when an order may no longer be changed.
  void Detalhar_Documento(const std::string& sPkey);
  // Invoices the listed order at the counter; a fiscal coupon is printed with its promissory
  // notes. True when an invoice was made.
  bool Faturar_Pedido_Balcao(const std::string& sPkey);
  void cmdMAN_Faturar_Click();
  // The maintenance bar: built once at load, its commands run on the selected document.
  void Criar_CommandBars();
  void CommandBars_Execute(ui::CommandBarControl* control);
  // Deletes the selected order (never one invoiced or in a financial settlement).
  void Excluir_Pedido(const std::string& sPkey);
  // Cancels the open quantities of the selected order with the reason the user gives.
  void Cancelar_Pedido(const std::string& sPkey);
  // The print previews of the maintenance and service-order grids.
  void cmdRptPreview_Click();
  void cmdRptPreview_OS_Click();
  // The prints of the maintenance list: the period's orders (or, in one installation, the
  // synthetic sales reports), an order, a budget and an order's labels.
  void Imprimir_Listagem_Pedidos();
  void Imprimir_Relatorio_Vendas();
  void Imprimir_Pedido_Venda(const std::string& sPkey);
  void Imprimir_Orcamento(const std::string& sPkey);
  void Imprimir_Etiquetas_Pedido(const std::string& sPkey);
  // The 50-column text receipt of an order (1) or a budget (2) to this workstation's slip
  // port, for the installation that asks for it; true when it reached the port.
  bool PrintPedido40Colunas_VRENO(int iTipo, const std::string& sPkey);
  // The period of the maintenance filters on `date_field` and its seller, each ending " AND ".
  std::string Filtro_Periodo_Vendedor(const std::string& date_field) const;
  // Hands the ticked documents of the list (or, none ticked, the given one) to another seller,
  // under authorisation. eModo: 1 orders listed, 2 budgets listed.
  void Alterar_Vendedor(int eModo, const std::string& sPkey);
  void rptPedidos_SelectionChanged();
  void cmdEditar_Obs_Internas_Click();
  void cmdEditar_Prazo_Click();
  // In serial-number stock mode: the to-order box ticked when a product line has no lot.
  void Verificar_Encomenda();
  // The dashboard: the open deliveries with their traffic lights, counted in the charts.
  void Atualizar_Gerenciamento();
  void Atualizar_Graficos_Entregas();
  // The traffic-light band of an order's delivery (0 "Não Informados" .. 5 "Acima de 30").
  static int delivery_band(bool started, long long elapsed);
  void Iniciar_Entrega();
  void Concluir_Entrega();
  double Calcular_ISS_Retido(const std::string& sCust_Pkey, const std::string& sFilial);

  static constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";
  static constexpr const char* kFreeBackground = "Frente_Loja_Bkg.jpg";

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

 private:
  void lay_out();
  void wire();
  void fill_combos();
  // Payment terms and movement types registered while the counter is open join its lists when
  // it comes back to the front; nothing chosen or typed changes (lists are only added to, as
  // choosing a payment term again would compute the instalments again).
  void offer_new_register_entries();
  core::RegisterLists register_lists_{{"Installmenting", "Moviment_Type"},
                                      [this] { offer_new_register_entries(); }};
  void show_parcelas();
  void reset_typed_instalment(bool enabled);
  bool stock_available();
  bool close_order(bool& sinal, std::string& troca);
  bool save_order(bool sinal, const std::string& troca);
  bool save_budget();
  bool ask_number_free();
  void fill_row(ui::ListItem& row, double q, double u);
  std::string editor_list_text() const;
  // The grid's text of the price list at entry i: its number, " - ", its name.
  std::string list_entry_text(int i) const;
  int selected_row() const;
  void select_combo_key(ui::ComboBox& combo, const std::string& key);
  static std::string combo_key(const ui::ComboBox& combo);

  std::vector<Parcela> parcelas_;
  std::vector<PriceListRow> price_rows_;     // what rptLista_Preco lists
  std::vector<Professional> professionals_;  // what rptProfissionais lists
  std::vector<DashboardRow> dashboard_;      // what rptGerenciamento lists
  void delivery_step(bool start);
  // Tells the user what a delivery step did; true when it was recorded.
  bool report_delivery_step(DeliveryStep step, bool start, bool tell_recorded = true);
  void show_professionals();
  void format_history(bool invoiced);
  std::unique_ptr<frmPedVenda_Balcao_Fechamento> closing_;
  std::string billed_memo_;  // the quantity already billed of the row being changed
  // The product in the editor with its prices, and the customer the taxes are worked for: read
  // once per product or customer, not once per repricing.
  std::string editor_key_;
  ProductPrices editor_prices_;
  std::shared_ptr<ItemProduct> editor_item_;  // read with the product, for its row
  // The item discount limit of the seller at the branch, read once per document (and again when
  // the seller or the branch changes).
  std::optional<std::string> limit_for_;
  double discount_limit_ = 0;
  const CustomerFacts& tax_customer();
  std::string tax_customer_key_;
  CustomerFacts tax_customer_;
};

}  // namespace sales::counter_sale

// frmCustomer_Credit_New, "Controle de Crédito do Cliente": the credit rules of one customer,
// or the default rules new customers receive: the nominal-limit history with the customer's
// position against the limit in force and its open titles, the payment types and sale
// movement types the customer may use, the blocking of orders for overdue titles, the status,
// and the credit analysis report. Each change is written at once; nothing changes, and nothing
// is printed, unless the window was opened `Updatable` (the credit right), which every
// handler that writes checks again.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

namespace finance::credit {

enum class TypeKind;

class frmCustomer_Credit_New : public ui::Form {
 public:
  // Titles grid columns; the last is the hidden key.
  static constexpr int kEmissao = 0, kDocumento = 1, kVencimento = 2, kValor = 3, kLiquido = 4,
                       kDesconto = 5, kCredito = 6, kSituacao = 7, kCarteira = 8, kKey = 9;

  frmCustomer_Credit_New();

  // Whether the rules may be changed and the report printed; false until the opener grants it.
  void SetUpdatable(bool updatable);
  bool Updatable() const { return updatable_; }
  // Keeps the window on the customer it was opened for: no mode or customer switch.
  void LockCustomer();

  ui::OptionButton optEspecifico{this, "optEspecifico",
                                 "Ajustar as Definições para um Cliente Específico"};
  ui::OptionButton optDefault{this, "optDefault",
                              "Ajustas as Definições Padrões para os Novos Clientes Cadastrados"};
  ui::CodeDescription perCustomer{this, "perCustomer"};
  ui::Label lblNota{this, "lblNota",
                    "Selecione um Cliente para obter acesso às funções de Limite de Crédito"};
  ui::Label lblAtencao{this, "lblAtencao",
                       "ATENÇÃO: Esta tela permite a parametrização de restrições de crédito e "
                       "venda a um cliente específico ou a padrão para os novos clientes "
                       "cadastrados."};
  ui::TabControl tabPrincipal{this, "tabPrincipal", 5};

  // "&Limite de Crédito"
  ui::Frame fraLimite{this, "fraLimite", "Limite Atual de Crédito"};
  ui::Panel panNominal{this, "panNominal"};
  ui::Panel panPendente{this, "panPendente"};
  ui::Panel panDescontados{this, "panDescontados"};
  ui::Panel panCredito{this, "panCredito"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Alterar Limite Nominal"};
  ui::TabControl tabLimite{this, "tabLimite", 2};
  ui::ReportControl rptTitulos{this, "rptTitulos"};
  ui::ListView lvwLimites{this, "lvwLimites"};

  // "Formas de Pagamento"
  ui::CodeDescription perPagamento{this, "perPagamento"};
  ui::CommandButton cmdAdicionar_Pagamento{this, "cmdAdicionar_Pagamento", "&Adicionar"};
  ui::CommandButton cmdRemover_Pagamento{this, "cmdRemover_Pagamento", "&Remover"};
  ui::ListView lvwPagamento{this, "lvwPagamento"};
  ui::Label lblPagamento{this, "lblPagamento",
                         "ATENÇÃO: A lista abaixo exibe as Formas de Pagamento disponíveis para "
                         "uso deste cliente em novos Pedidos de Venda. Caso não exista "
                         "restrições, mantenha a listagem vazia."};

  // "Tipos de Movimento"
  ui::CodeDescription perMovimento{this, "perMovimento"};
  ui::CommandButton cmdAdicionar_Movimento{this, "cmdAdicionar_Movimento", "&Adicionar"};
  ui::CommandButton cmdRemover_Movimento{this, "cmdRemover_Movimento", "&Remover"};
  ui::ListView lvwMovimento{this, "lvwMovimento"};
  ui::Label lblMovimento{this, "lblMovimento",
                         "ATENÇÃO: A lista abaixo exibe os Tipos de Movimento disponíveis para "
                         "uso deste cliente em novos Pedidos de Venda. Caso não exista "
                         "restrições, mantenha a listagem vazia."};

  // "&Outros"
  ui::Frame fraDuplicatas{this, "fraDuplicatas", "Duplicatas Pendentes Vencidas"};
  ui::Label lblDuplicatas{this, "lblDuplicatas",
                          "Liberar inclusão de novos pedidos de venda somente mediante "
                          "liberação do gerente caso exista uma ou mais duplicatas pendentes e "
                          "vencidas:"};
  ui::OptionButton optSim{this, "optSim", "SIM"};
  ui::OptionButton optNao{this, "optNao", "NÃO"};
  ui::TextBox txtDias{this, "txtDias"};
  ui::Label lblDias{this, "lblDias", "dias."};
  ui::CheckBox chkLiberarAV{this, "chkLiberarAV", "Não aplicar esta regra nas vendas À Vista"};
  ui::CommandButton cmdAplicar_Dupl{this, "cmdAplicar_Dupl", "Aplicar"};
  ui::Frame fraStatus{this, "fraStatus", "Alterar o Status do Cliente"};
  ui::ComboBox cboStatus{this, "cboStatus"};
  ui::CommandButton cmdAplicar{this, "cmdAplicar", "Aplicar"};

  // "&Relatórios"
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};

  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void optDefault_Click();
  void optEspecifico_Click();
  void cmdAdicionar_Click();
  void cmdAdicionar_Tipo(TypeKind kind);
  void cmdRemover_Tipo(TypeKind kind);
  void cmdAplicar_Dupl_Click();
  void cmdAplicar_Click();
  void cboType_Click();
  void cmdPrinter_Click();

  // The customer shown: the login's company code and the picker's code; empty in the default
  // mode.
  std::string customer_key() const;
  // The figures of the last load.
  vb::Currency nominal() const { return nominal_; }
  vb::Currency current() const { return current_; }

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void perCustomer_Search(std::string& key, bool& found, int mode);
  void type_search(TypeKind kind, std::string& key, bool& found, int mode);
  void customer_changed();
  void load_all(const std::string& key);
  void Limpar_Tela();
  void Carregar_Limites(const std::string& key);
  void Carregar_Posicao(const std::string& key);
  void Carregar_Titulos(const std::string& key);
  void Carregar_Tipos(TypeKind kind, const std::string& key);
  void Carregar_Criterios(const std::string& key);
  void Carregar_Status(const std::string& key);
  void Analisar_Credito();
  // False, after saying so, when the window may not change anything.
  bool may_change() const;
  ui::ListView& list_of(TypeKind kind);
  ui::CodeDescription& picker_of(TypeKind kind);

  bool updatable_ = false;
  bool customer_locked_ = false;
  vb::Currency nominal_;
  vb::Currency current_;
};

}  // namespace finance::credit

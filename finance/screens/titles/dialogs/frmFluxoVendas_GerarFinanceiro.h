// frmFluxoVendas_GerarFinanceiro, "Gerar Financeiro - Adiantamentos": prepares the advance
// receivables of one sales order from the advance rows of its payment term (days and share of
// the order's value) and lists the advances the order already has. It only reads: "&Salvar"
// and "Sair" hide it, with Sucesso saying which, for a caller to read its rows and texts.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

class frmFluxoVendas_GerarFinanceiro : public ui::Form {
 public:
  frmFluxoVendas_GerarFinanceiro();

  static constexpr int kDias = 0, kVencimento = 1, kPercentual = 2, kValor = 3;

  void VoqLoad(const std::string& order);
  std::string Descricao() const;
  std::string Documento() const;
  std::string Observacao() const;
  bool Sucesso = false;

  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TabControl TabControl1{this, "TabControl1", 2};
  ui::ReportControl rptTore{this, "rptTore"};
  ui::ReportControl rptTitulos{this, "rptTitulos"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};

  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void Carregar_Adiantamentos_Gerados(const std::string& order);

 protected:
  void Form_Load() override;

 private:
  void refresh_rows();
  void cell_changing(ui::ReportRecordItem& item, int column, vb::Variant& value, bool& cancel);

  std::string order_;
  double order_value_ = 0;
};

// frmBank_Conciliation, "Conciliação e Extrato Bancário": the statement of one bank, cash or
// credit account over a period, with its stored running balances checked row by row, the
// balance summaries of every account of a kind, and the commands on the movements: a new
// movement, compensation and its undoing, recalculation, deletion, transfer, move, report,
// accounting-entry export and francesinha, and the account's lock date. Every change checks
// the user's right on the screen and the lock date under the account's lock, in one
// transaction; the grid is shown again afterwards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/accounting_entry_files.h"
#include "finance/reconciliation/entry_rules.h"
#include "finance/reconciliation/statement_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace finance::reconciliation {

// The statement grid's columns by item index.
struct col {
  static constexpr int kKey = 0, kMark = 1, kDataRef = 2, kDocumento = 3, kHistorico = 4,
                       kValor = 5, kSaldo = 6, kC = 7, kRegistro = 8, kPreDatado = 9,
                       kDataBanco = 10, kSaldoConc = 11, kSaldoNotc = 12, kSaldoGeral = 13,
                       kFluxo = 14, kTipoPagto = 15, kVencimento = 16, kFrancesinha = 17,
                       kHifn = 18, kHifnContabil = 19, kRazao = 20, kFantasia = 21, kDocParte = 22,
                       kCodParte = 23, kTopa = 24, kTore = 25, kEntrada = 26, kSaida = 27,
                       kTitDoc = 28, kTitDesc = 29, kCount = 30;
};

class frmBank_Conciliation : public ui::Form {
 public:
  frmBank_Conciliation();

  // ---- statement (grid, balances, check) ----
  void Carregar_Extrato();
  void cmdRefreshGrid_Click();
  void cboBank_Account_Click();
  void dtpFinal_Click();
  void nature_or_view_click();
  void Configurar_Colunas();
  void Habilitar_Comandos();
  void Calcular_Total_Marcado();
  bool Existe_Marcado() const;
  void Montar_Barra_Comandos();
  void cmdLimpar_Click();
  void cmdField_Click();
  // ---- account lists and summaries ----
  void Carregar_Contas_Correntes();
  void Carregar_Contas_Credito_Cliente();
  void Carregar_Contas_Credito_Fornecedor();
  void Resumo_Contas_Correntes();
  void Resumo_Contas_Credito(bool customer);
  // The chosen account's key: the last 15 characters of the entry, trimmed; "" for none or
  // for the summary entry.
  std::string account_key() const;
  bool credit_view() const { return !optCC.Value(); }
  // ---- commands ----
  void CommandBars_Execute(ui::CommandBarControl& control);
  ui::CommandBarControl* command_of_id(int id);
  void Conciliar(const std::vector<std::string>& keys, vb::DateTime bank_day);
  void Cancelar_Conciliacao(const std::string& key);
  void Gerar_Francesinha();
  void cmdConciliacao_Alterar_Click();
  // ---- print and exports ----
  void cmdRptPreview_Click();
  void cmdExportCSV_Click();
  void Exportar_Lancamentos();
  // Writes the statement and cost-centre files into the folder; false, with the files
  // removed, when one could not be written whole.
  bool Gerar_Extrato_Centros_Custo(std::string& folder);
  std::string Get_Complemento_Historico(const std::string& code, vb::DateTime date,
                                        const std::string& tore, const std::string& topa);
  const AccountingSettings& settings() const { return settings_; }

  // ---- controls ----
  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgList{this, "imgList"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Frame fraLabel{this, "fraLabel", "Selecionar:"};
  ui::OptionButton optCC{this, "optCC", "Contas Correntes"};
  ui::OptionButton optCC_Cli{this, "optCC_Cli", "Contas de Crédito a CLIENTE"};
  ui::OptionButton optCC_Forn{this, "optCC_Forn", "Contas de Crédito a FORNECEDOR"};
  ui::ComboBox cboBank_Account{this, "cboBank_Account", ui::vbComboDropdownList};
  ui::Frame Frame4{this, "Frame4", "Período"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame Frame3{this, "Frame3", "Natureza"};
  ui::OptionButton optConciliado{this, "optConciliado", "Compensado (Real)"};
  ui::OptionButton optNaoConciliado{this, "optNaoConciliado", "Não Compensado"};
  ui::OptionButton optAmbos{this, "optAmbos", "Ambos (Previsto)"};
  ui::Frame Frame5{this, "Frame5", "Exibir Resultado"};
  ui::OptionButton optSimplificado{this, "optSimplificado", "Simplificado"};
  ui::OptionButton optDetalhado{this, "optDetalhado", "Detalhado"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::Frame grpBloqueado{this, "grpBloqueado", "Movimento Bloqueado Até:"};
  ui::Label lblPeriodo_Permitido{this, "lblPeriodo_Permitido", "Sem bloqueio"};
  ui::CommandButton cmdConciliacao_Alterar{this, "cmdConciliacao_Alterar", "Alterar"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Colunas"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::ReportControl rptBank{this, "rptBank"};
  ui::Panel panConciliado{this, "panConciliado"};
  ui::Panel panNaoConciliado{this, "panNaoConciliado"};
  ui::Panel panAmbos{this, "panAmbos"};
  ui::Panel panCredito{this, "panCredito"};
  ui::Panel panDebito{this, "panDebito"};
  ui::Panel panTotalMarcado{this, "panTotalMarcado"};

  StatementStore& store() { return store_; }

 protected:
  void Form_Load() override;

 private:
  void fill_accounts(AccountKind kind);
  std::string restricted_bank();
  std::optional<ui::ReportRecord*> selected_record();
  std::vector<ui::ReportRecord*> marked_records() const;
  int nature() const;
  std::optional<vb::DateTime> final_date() const;
  bool may(char what);
  void warn(const std::string& text);
  bool ask(const std::string& text);
  void inform(const std::string& text);
  void show_lock_date();
  void rptBank_ValueChanging(ui::ReportColumn& column, vb::Variant& value);
  void rptBank_ValueChanged(ui::ReportColumn& column, ui::ReportRecordItem& item);
  void command_novo();
  void command_conciliar(ui::ReportRecord* selected);
  void command_recalcular(ui::ReportRecord* selected);
  void command_excluir(ui::ReportRecord* selected);
  void command_relatorios();
  // Export steps.
  bool prompt(const char* key, const char* title, const char* text, const char* empty,
              const char* description, std::string& answer);
  std::optional<core::EntryPackage> package_of(const std::string& model) const;

  StatementStore store_;
  AccountingSettings settings_;
  AccountKind kind_ = AccountKind::Current;
  bool restricted_ = false;
  bool filling_ = false;
};

}  // namespace finance::reconciliation

// frm_Faturamento_Report, "Relatório de Faturamento": the invoicing reports. The user picks a
// report of the catalogue, which enables the filters it uses and resets the others (customer,
// seller, emission period, series, family, note type, beneficiary, contract administrator;
// the movement group always applies), and previews it. Printing fills the work table the
// report reads (cash and term sales, a seller's closing, customers without purchases, the
// last purchase cost of the items sold) and builds its selection from the filters.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"

namespace analytics::invoicing_reports {

class frm_Faturamento_Report : public ui::Form {
 public:
  frm_Faturamento_Report();

  // The report kinds, kept as each catalogue entry's item data.
  enum Kind { kVistaPrazo = 1, kFaturamento = 2, kFechamento = 3, kRuvo = 4 };

  // Switches the filters a report uses on, and resets and disables the others.
  void Habilitar_Filtros(bool customer, bool seller, bool period, bool series, bool family,
                         bool note_type, bool beneficiary, bool administrator);
  // The selection formulas of the cash and term sales (this workstation's rows), of the
  // invoices and of the net invoicing view; each ends in one blank, or is "" without clauses.
  std::string Montar_Formula_Vista_Prazo();
  std::string Montar_Formula_Faturamento();
  std::string Montar_Formula_Faturamento_Ruvo();
  // The template of the chosen entry (no extension); "" for none.
  std::string chosen_report() const;
  // The family level chosen (1 to 3); 0 for none.
  int family_level() const;

  void cboType_Click();
  void cboOrdem_Click();
  void chkDate_Click();
  void optFam_Click(int level);
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  ui::Frame fraTipo{this, "fraTipo", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::CheckBox chkGraficos{
      this, "chkGraficos",
      "Exibir gráficos em Preto e Branco (otimizado para impressões não coloridas)"};
  ui::TabControl tabFiltros{this, "tabFiltros", 2};
  ui::Frame fraTipo_Nota{this, "fraTipo_Nota", "Tipo de Nota"};
  ui::ComboBox cboTipo_Nota{this, "cboTipo_Nota"};
  ui::Frame fraVendedor{this, "fraVendedor", "Vendedor"};
  ui::OptionButton optVendedor_Igual{this, "optVendedor_Igual", "Igual a:"};
  ui::OptionButton optVendedor_Diferente{this, "optVendedor_Diferente", "Diferente de:"};
  ui::PersistCombo perVendedor{this, "perVendedor"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::Frame fraSerie{this, "fraSerie", "Série"};
  ui::ListView lvwSeries{this, "lvwSeries"};
  ui::Frame fraFamilia{this, "fraFamilia", "Família"};
  ui::OptionButton optFam1{this, "optFam1", "Nível 1"};
  ui::OptionButton optFam2{this, "optFam2", "Nível 2"};
  ui::OptionButton optFam3{this, "optFam3", "Nível 3"};
  ui::PersistCombo perFamily{this, "perFamily"};
  ui::CheckBox chkDate{this, "chkDate", "&Emissão"};
  ui::Frame fraPeriodo{this, "fraPeriodo", ""};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::Frame fraGrupo{this, "fraGrupo", "Grupo de Movimento"};
  ui::ComboBox cboGrupo_Movimento{this, "cboGrupo_Movimento"};
  ui::Frame fraBeneficiario{this, "fraBeneficiario", "Beneficiários"};
  ui::ComboBox cboTipoBeneficiario{this, "cboTipoBeneficiario"};
  ui::PersistCombo perBeneficiario{this, "perBeneficiario"};
  ui::Frame fraAdministrador{this, "fraAdministrador", "Administrador do Contrato"};
  ui::PersistCombo perAdministrador{this, "perAdministrador"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void layout();
  void fill_lists();
  std::vector<std::string> checked_series() const;
  // Asks since when the inactive customers bought nothing; none when the user cancels.
  std::optional<vb::DateTime> ask_inactive_since();
  // The two periods of the customers without purchases; none when a dialog is closed.
  bool Gerar_Report_Cliente_Sem_Compra();
};

}  // namespace analytics::invoicing_reports

// What the receivables and the payables report selections share: the templates the report
// list assigns to the form, the filter groups each template switches on, the filters common to
// both (payment types, title position, the party, cash-flow accounts, the period by due, issue
// or settlement date, open or settled titles) turned into a record selection formula whose
// values are quoted literals, the sort choice, the retroactive position and the preview. Each
// form adds its own filters, groups and steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/placement.h"

namespace analytics::report_selection {
class SelectionBuilder;
}

namespace finance::reports {

// The filter groups a template switches on.
struct FilterGroups {
  bool position = true;
  bool settlement = true;  // the period by settlement date ("Quitação")
  bool situation = true;
  bool seller = true;        // receivables only
  bool invoice_date = true;  // receivables only
  bool series = true;        // receivables only
};

// A template of the form's table: its groups and sort choices (caption, expression, count).
struct TemplateRow {
  const char* file;
  FilterGroups groups;
  std::vector<std::vector<const char*>> sorts{};
  short sort_times = 1;
};

struct TitleReportKind {
  const char* form;  // the form's name
  const char* caption;
  const char* prefix;         // "tore" or "topa"
  const char* table;          // the formula's table: "account_toreceive"
  const char* nature;         // cash-flow nature: "I" or "D"
  const char* party_frame;    // "fraCliente"
  const char* party_caption;  // "Cliente (Sacado)"
  const char* party_name;     // "perCliente"
  const char* retro_format;   // the proposed reference date's format
};

class TitleReportForm : public ui::Form {
 public:
  explicit TitleReportForm(const TitleReportKind& kind);

  // The record selection formula of the filters as they stand.
  std::string Montar_Filtro();
  void cboType_Click();
  void cmdPrinter_Click();
  void cmdClear_Click();

  ui::Frame fraSaida{this, "fraSaida", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::Label Label2{this, "Label2", "Ordenado por:"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo de Pagamento"};
  ui::PersistCombo perTipo{this, "perTipo"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição do Título"};
  ui::OptionButton optPosicao_Igual{this, "optPosicao_Igual", "Igual a"};
  ui::OptionButton optPosicao_Diferente{this, "optPosicao_Diferente", "Diferente de"};
  ui::PersistCombo perPosicao{this, "perPosicao"};
  ui::Frame fraParty;
  ui::PersistCombo perParty;
  ui::Frame fraCashFlow{this, "fraCashFlow", "Conta Fluxo de Caixa"};
  ui::PersistCombo perCashFlow{this, "perCashFlow"};
  ui::Frame Frame1{this, "Frame1", "Período"};
  ui::OptionButton optVencimento{this, "optVencimento", "Vencimento"};
  ui::OptionButton optEmissao{this, "optEmissão", "Emissão"};
  ui::OptionButton optQuitacao{this, "optQuitacao", "Quitação"};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::Frame fraSituacao{this, "fraSituacao", "Posição Financeira"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::OptionButton optPendentes{this, "optPendentes", "Pendentes"};
  ui::OptionButton optQuitados{this, "optQuitados", "Quitados"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;
  // The chosen template's file name; empty for none.
  std::string chosen_file() const;
  // The form's template table; a template not in it switches every group on.
  virtual const std::vector<TemplateRow>& templates() const = 0;
  virtual void unknown_template() {}
  virtual void party_search(std::string& key, bool& found, int mode) = 0;
  // The form's own groups switched on or off, its own conditions added after `position` (the
  // filter number after which they stand), its own clearing and its own step before printing.
  virtual void switch_own_groups(const FilterGroups&) {}
  virtual void add_first(analytics::report_selection::SelectionBuilder&) {}
  virtual void add_before_period(analytics::report_selection::SelectionBuilder&) {}
  virtual void add_after_situation(analytics::report_selection::SelectionBuilder&) {}
  virtual void clear_own() {}
  virtual void build_retroactive(const vb::DateTime& from, const vb::DateTime& to,
                                 const vb::DateTime& position) = 0;
  // The form's own step before printing the template; a selection formula to send in place of
  // the filters' when the template has no customisation, or none for the filters'.
  virtual std::optional<std::string> before_print(const std::string&) { return std::nullopt; }
  // The layout of the form's own filters, between the common ones and the buttons.
  virtual void lay_out_own(ui::Placement&) {}
  void lay_out();

  const TitleReportKind& kind_;

 private:
  void Habilitar_Filtros(const FilterGroups& groups);
  void position_search(std::string& key, bool& found, int mode);
  void cash_flow_search(std::string& key, bool& found, int mode);
  void today_and_ten_days();
  std::string field(const char* column) const;
  bool retroactive(const std::string& file);
};

}  // namespace finance::reports

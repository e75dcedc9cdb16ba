// frmCheck_Add, "Atrelar Cheques a Títulos": links registered cheques, found through filters
// and marked in the list, to the titles marked in the title console, every cheque to every
// title, in one transaction.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"

// The caller gives the form its context through SetNatureza and one Add_Titulo call per title
// before the user confirms. Form_Load resets neither, so both may be set before the form is shown.
class frmCheck_Add : public ui::Form {
 public:
  // Sub-items count from 1 after the item's own text, so kValor, 6, is the seventh column and
  // kPkey, 7, the eighth.
  static constexpr int kValor = 6, kPkey = 7;  // list sub-items

  frmCheck_Add();

  void SetNatureza(int natureza);
  // Keys are collected without a check for repeats; one added twice is passed on twice.
  void Add_Titulo(const std::string& sTitulo_Pkey) { titles_.push_back(sTitulo_Pkey); }
  // A refresh sorts by ascending value and leaves descending_ alone, so it does not affect the
  // direction of the next column click.
  void cmdRefreshGrid_Click() { fill_grid("chec_valo ASC"); }
  void cmdLimpar_Filtros_Click();
  void cmdAtrelar_Click();
  void lvwChecks_ColumnClick(int column);

  ui::TextBox txtSacado{this, "txtSacado"};
  ui::DatePicker dtpCredito{this, "dtpCredito"};
  ui::TextBox txtAgencia{this, "txtAgencia"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::DatePicker dtpEmissao_Inicio{this, "dtpEmissao_Inicio"};
  ui::DatePicker dtpEmissao_Fim{this, "dtpEmissao_Fim"};
  ui::TextBox txtValor{this, "txtValor", "0,00"};
  ui::Frame fraTrazer{this, "fraTrazer", "Trazer apenas os Cheques"};
  ui::OptionButton optNaoAtrelados{this, "optNaoAtrelados", "Nunca atrelados a um TÍTULO A"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::CommandButton cmdLimpar_Filtros{this, "cmdLimpar_Filtros", "&Limpar Filtros"};
  ui::ListView lvwChecks{this, "lvwChecks"};
  ui::Label lblQtde{this, "lblQtde", "0 Cheque(s) encontrado(s)..."};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panTotalMarcados{this, "panTotalMarcados"};
  ui::CommandButton cmdAtrelar{this, "cmdAtrelar", "&Atrelar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  void fill_grid(const std::string& order);
  void update_totals();

  // Stays 0 until SetNatureza is called, and goes into both the search filter and the link call.
  int natureza_ = 0;
  std::vector<std::string> titles_;
  std::vector<vb::Currency> values_;  // the listed cheques' values, in list order
  bool descending_ = false;
};

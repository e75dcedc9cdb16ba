// frmSearch_Distributor: the supplier search dialog " Busca de Fornecedores". The typed text
// is matched at the start of one of ten columns, accent- and case-blind, narrowed by status,
// supplier type and kind of person; the chosen supplier's key is left in Dist_Pkey. Nothing
// is remembered between searches.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/search/list_search_frame.h"
#include "platform/db/value.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

// The form hides itself instead of being destroyed when the user leaves, so the caller can read
// the key, and the controls keep their contents, for as long as the object lives.
class frmSearch_Distributor : public ui::Form {
 public:
  frmSearch_Distributor();

  // Form_Load sets this back to false, so a value assigned before the form loads is lost.
  bool bDefaultEscHandler = false;
  // Returns a reference into the form: copy it if it must outlive the dialog or a later showing.
  // It is empty until a supplier has been taken.
  const std::string& Dist_Pkey() const { return dist_pkey_; }

  void HandleEsc() { frame_.HandleEsc(); }
  // Uses whatever the controls hold at the time of the call, so a caller may preset them and
  // search without a click.
  void LoadGrid();
  // The statement LoadGrid runs, with its parameters: the pattern, then the filters' values.
  std::string search_statement(std::vector<db::Value>& params) const;

  ui::Frame fraBusca{this, "fraBusca"};
  ui::ComboBox cboBusca{this, "cboBusca"};
  ui::TextBox txtSearch{this, "txtSearch"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::Frame fraSituacao{this, "fraSituacao", "Filtro por Situação:"};
  // The first entry has an empty key and means no status filter.
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::Frame fraTipoFornecedor{this, "fraTipoFornecedor", "Filtro por Tipo de Fornecedor:"};
  ui::ComboBox cboTipoFornecedor{this, "cboTipoFornecedor"};
  ui::Frame fraPessoa{this, "fraPessoa", "Filtro por Tipo de Pessoa:"};
  ui::OptionButton optPessoa_Fisica{this, "optPessoa_Fisica", "Física"};
  ui::OptionButton optPessoa_Juridica{this, "optPessoa_Juridica", "Jurídica"};
  // Adds no condition of its own: the person filter applies only when one of the other two options
  // is set.
  ui::OptionButton optPessoa_Todos{this, "optPessoa_Todos", "Todos"};
  ui::Frame fraColunas{this, "fraColunas", "Colunas"};
  // These boxes are declared in the order of the grid columns they control, the same order in
  // which the constructor registers them.
  ui::CheckBox chkColuna_Codigo{this, "chkColuna_Codigo", "Código"};
  ui::CheckBox chkColuna_Razao{this, "chkColuna_Razao", "Razão/Nome"};
  ui::CheckBox chkColuna_Fantasia{this, "chkColuna_Fantasia", "Fantasia"};
  ui::CheckBox chkColuna_Docu01{this, "chkColuna_Docu01", "CNPJ/CPF"};
  ui::CheckBox chkColuna_Docu02{this, "chkColuna_Docu02", "IE/RG"};
  ui::CheckBox chkColuna_Ramo{this, "chkColuna_Ramo", "Ramo"};
  ui::CheckBox chkColuna_Cidade{this, "chkColuna_Cidade", "Cidade"};
  ui::CheckBox chkColuna_UF{this, "chkColuna_UF", "UF"};
  ui::CheckBox chkColuna_Telefone{this, "chkColuna_Telefone", "Telefone"};
  ui::CheckBox chkColuna_Pessoa{this, "chkColuna_Pessoa", "Pessoa"};
  ui::CheckBox chkColuna_Situacao{this, "chkColuna_Situacao", "Situação"};
  ui::CheckBox chkColuna_Tipo{this, "chkColuna_Tipo", "Tipo de Fornecedor"};
  ui::CheckBox chkColuna_Memo{this, "chkColuna_Memo", "Observações"};
  ui::ReportControl rptSearch{this, "rptSearch"};
  ui::Label lblRegistro{this, "lblRegistro"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_Load() override;
  // Puts the cursor in the search box on each activation, so the user can type at once.
  void Form_Activate() override;

 private:
  void lay_out();
  void cmdClose_Click();
  void filter_clicked();

  // Must stay declared after the controls: members are built in declaration order, and the
  // constructor hands this frame the text box, the grid and the record label.
  forms::search::ListSearchFrame frame_;
  // Written by cmdClose_Click and emptied by the frame's third callback; nothing else changes it.
  std::string dist_pkey_;
  // True only while Form_Load fills the combos.
  bool filling_ = false;
};

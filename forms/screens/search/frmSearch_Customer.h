// frmSearch_Customer: the customer search dialog " Busca de Clientes". The user matches a
// typed text against one of fourteen columns (or the customer's vehicles), at the start or
// anywhere, narrowed by status, customer type and kind of person, and takes one customer, or in
// multi-select mode every ticked customer. The search mode, match position, status and type
// are remembered per user. The typed text is bound as a parameter; sWhereClause is a condition
// written by the calling program ("AND ..."), never typed by a user.
#pragma once

#include <optional>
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
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

class frmSearch_Customer : public ui::Form {
 public:
  frmSearch_Customer();

  std::string sWhereClause;  // extra condition of the caller, beginning with "AND"
  bool bDefaultEscHandler = false;

  const std::string& Cust_Pkey() const { return cust_pkey_; }
  // The keys taken by "&Fechar"; nullopt when the dialog was left without a choice.
  const std::optional<std::vector<std::string>>& Colecao_Cust_Pkey() const { return colecao_; }
  // Multi-select on also enables ticking and clearing every row.
  void SetMultiSelect(bool multi);
  bool MultiSelect() const { return multi_select_; }

  void HandleEsc() { frame_.HandleEsc(); }
  // Runs the search with the typed text and the filters.
  void LoadGrid();
  // The statement LoadGrid runs, with its parameters: the pattern, then the filters' values.
  std::string search_statement(std::vector<db::Value>& params) const;

  ui::Frame fraBusca{this, "fraBusca"};
  ui::ComboBox cboBusca{this, "cboBusca"};
  ui::ComboBox cboLike{this, "cboLike"};
  ui::TextBox txtSearch{this, "txtSearch"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::Frame fraSituacao{this, "fraSituacao", "Filtro por Situação:"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::Frame fraTipoCliente{this, "fraTipoCliente", "Filtro por Tipo de Cliente:"};
  ui::ComboBox cboTipoCliente{this, "cboTipoCliente"};
  ui::Frame fraPessoa{this, "fraPessoa", "Filtro por Tipo de Pessoa:"};
  ui::OptionButton optPessoa_Fisica{this, "optPessoa_Fisica", "Física"};
  ui::OptionButton optPessoa_Juridica{this, "optPessoa_Juridica", "Jurídica"};
  ui::OptionButton optPessoa_Todos{this, "optPessoa_Todos", "Todos"};
  ui::Frame fraColunas{this, "fraColunas", "Colunas"};
  ui::CheckBox chkColuna_Codigo{this, "chkColuna_Codigo", "Código"};
  ui::CheckBox chkColuna_Razao{this, "chkColuna_Razao", "Razão/Nome"};
  ui::CheckBox chkColuna_Fantasia{this, "chkColuna_Fantasia", "Fantasia"};
  ui::CheckBox chkColuna_Docu01{this, "chkColuna_Docu01", "CNPJ/CPF"};
  ui::CheckBox chkColuna_Docu02{this, "chkColuna_Docu02", "IE/RG"};
  ui::CheckBox chkColuna_Ramo{this, "chkColuna_Ramo", "Ramo"};
  ui::CheckBox chkColuna_Cidade{this, "chkColuna_Cidade", "Cidade"};
  ui::CheckBox chkColuna_UF{this, "chkColuna_UF", "UF"};
  ui::CheckBox chkColuna_Telefone{this, "chkColuna_Telefone", "Telefone"};
  ui::CheckBox chkColuna_Celular{this, "chkColuna_Celular", "Celular"};
  ui::CheckBox chkColuna_Pessoa{this, "chkColuna_Pessoa", "Pessoa"};
  ui::CheckBox chkColuna_Situacao{this, "chkColuna_Situacao", "Situação"};
  ui::CheckBox chkColuna_Tipo{this, "chkColuna_Tipo", "Tipo de Cliente"};
  ui::CheckBox chkColuna_Memo{this, "chkColuna_Memo", "Observações"};
  ui::CheckBox chkColuna_Endereco{this, "chkColuna_Endereco", "Endereço"};
  ui::CheckBox chkColuna_Ult_Orcamento{this, "chkColuna_Ult_Orcamento", "Ult. Orçamento"};
  ui::ReportControl rptSearch{this, "rptSearch"};
  ui::Label lblMemo{this, "lblMemo", "Observações:"};
  ui::Panel panMemo{this, "panMemo"};
  ui::Label lblEndereco{this, "lblEndereco", "Endereço:"};
  ui::Panel panEndereco{this, "panEndereco"};
  ui::Label lblRegistro{this, "lblRegistro"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Visualizar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void lay_out();
  void fill_combos();
  void cmdClose_Click();
  void rptSearch_SelectionChanged();
  // A filter changed: search when the box holds text, then remember the combo's index.
  void filter_clicked(ui::ComboBox* combo);
  void mode_clicked(ui::ComboBox& combo);
  void remember(const ui::ComboBox& combo);
  void restore(ui::ComboBox& combo, int default_index);
  void format_rows();

  forms::search::ListSearchFrame frame_;
  std::string cust_pkey_;
  std::optional<std::vector<std::string>> colecao_;
  bool multi_select_ = false;
  bool filling_ = false;  // the set-up selects the remembered entries
};

/*
 * Drives the supplier search dialog: it fills the filters, turns them into one request and shows
 * the rows that come back. The constructor wires the events once and Form_Load refills the combos;
 * the search button and the filters then lead to LoadGrid, which gets SQL and parameters from
 * search_statement and hands the opened recordset to frame_. That shared frame owns the binding of
 * rows and the selected key, while filling_ mutes the handlers during set-up. Closing copies the
 * key into dist_pkey_ before the form hides.
 */
#include "forms/screens/search/frmSearch_Distributor.h"

#include "forms/screens/search/search_grid.h"
#include "forms/search/party_search_services.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace {

// The column name is stored as the combo entry's key, so search_statement reads it back without
// depending on the entry's position.
struct Mode {
  const char* label;
  const char* column;
};
// The first two entries search the same column, dist_desc, under two labels. Form_Load preselects
// the first entry, so the order here decides the default.
constexpr Mode kModes[] = {
    {"BUSCA POR: Razão Social", "dist_desc"}, {"BUSCA POR: Nome", "dist_desc"},
    {"BUSCA POR: Fantasia", "dist_alia"},     {"BUSCA POR: CNPJ/CPF", "dist_docu_01"},
    {"BUSCA POR: IE/RG", "dist_docu_02"},     {"BUSCA POR: Cidade", "dist_city"},
    {"BUSCA POR: UF", "dist_stat"},           {"BUSCA POR: Telefone", "dist_phon"},
    {"BUSCA POR: E-Mail", "dist_inet_mail"},  {"BUSCA POR: Web", "dist_inet_addr"},
};

struct Look {
  int width;
  bool centred;
};
// Indexed by grid column, so the order must follow the columns of the result. Index 3, for
// instance, gives width 15 and centring to the column governed by chkColuna_Docu01.
constexpr Look kLooks[] = {{7, true},   {50, false}, {50, false}, {15, true},  {15, true},
                           {10, false}, {15, false}, {5, true},   {10, false}, {10, true},
                           {10, true},  {10, false}, {20, false}};

}  // namespace

frmSearch_Distributor::frmSearch_Distributor()
    : ui::Form("frmSearch_Distributor"),
      frame_({*this, txtSearch, rptSearch, &lblRegistro, [this] { LoadGrid(); },
              [this] { cmdClose_Click(); },
              [this] {
                // Leaving through this callback empties the key first, so a choice from an earlier
                // showing cannot be taken for a new one.
                dist_pkey_.clear();
                Hide();
              }}) {
  SetCaption(" Busca de Fornecedores");
  lay_out();
  ui::CheckBox* boxes[] = {&chkColuna_Codigo, &chkColuna_Razao,    &chkColuna_Fantasia,
                           &chkColuna_Docu01, &chkColuna_Docu02,   &chkColuna_Ramo,
                           &chkColuna_Cidade, &chkColuna_UF,       &chkColuna_Telefone,
                           &chkColuna_Pessoa, &chkColuna_Situacao, &chkColuna_Tipo,
                           &chkColuna_Memo};
  // The loop index ties each box to the grid column with the same number. Inserting a box means
  // changing the array, the count 13 and kLooks together.
  for (int i = 0; i < 13; ++i) frame_.add_column_box(*boxes[i], i);
  for (ui::CheckBox* shown : {&chkColuna_Codigo, &chkColuna_Razao, &chkColuna_Docu01}) {
    shown->SetValue(ui::vbChecked);
  }
  // Set before the Click handlers are attached below, so this initial choice cannot start a
  // search.
  optPessoa_Todos.SetValue(true);
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");

  cmdLP_RefreshGrid.Click = [this] { LoadGrid(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdRptPreview.Click = [this] { frame_.preview(); };
  // Choosing another column does not search; it only returns the focus to the text box.
  cboBusca.Click = [this] {
    if (!filling_) frame_.focus_search_box();
  };
  cboSituacao.Click = [this] { filter_clicked(); };
  cboTipoFornecedor.Click = [this] { filter_clicked(); };
  for (ui::OptionButton* option : {&optPessoa_Fisica, &optPessoa_Juridica, &optPessoa_Todos}) {
    option->Click = [this] { filter_clicked(); };
  }
}

void frmSearch_Distributor::lay_out() {
  ui::Placement(fraBusca).row().field(cboBusca).field(txtSearch).field(cmdLP_RefreshGrid);
  ui::Placement(fraSituacao).field(cboSituacao);
  ui::Placement(fraTipoFornecedor).field(cboTipoFornecedor);
  ui::Placement(fraPessoa)
      .row()
      .field(optPessoa_Fisica)
      .field(optPessoa_Juridica)
      .field(optPessoa_Todos);
  ui::Placement columns(fraColunas);
  columns.row()
      .field(chkColuna_Codigo)
      .field(chkColuna_Razao)
      .field(chkColuna_Fantasia)
      .field(chkColuna_Docu01)
      .field(chkColuna_Docu02)
      .field(chkColuna_Ramo)
      .field(chkColuna_Cidade);
  columns.row()
      .field(chkColuna_UF)
      .field(chkColuna_Telefone)
      .field(chkColuna_Pessoa)
      .field(chkColuna_Situacao)
      .field(chkColuna_Tipo)
      .field(chkColuna_Memo);
  ui::Placement form(*this);
  form.wide(fraBusca);
  form.row().field(fraSituacao).field(fraTipoFornecedor).field(fraPessoa);
  form.wide(fraColunas).wide(rptSearch).field(lblRegistro);
  form.buttons({cmdRptPreview, cmdClose});
}

void frmSearch_Distributor::Form_Load() {
  frame_.begin_set_up(" Busca de Fornecedores");
  bDefaultEscHandler = false;
  // Holds back the combo handlers while entries are added and preselected; otherwise a Click
  // raised by SetListIndex could move the focus or start a search.
  filling_ = true;
  cboBusca.Clear();
  for (const Mode& mode : kModes) ui::add_keyed(cboBusca, mode.label, mode.column);
  cboBusca.SetListIndex(0);
  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "<TODOS>", "");
  ui::add_keyed(cboSituacao, "Ativos", "2");
  ui::add_keyed(cboSituacao, "Inativos", "10");
  // Index 1 is "Ativos", so searches are limited to status "2" until the user picks another entry.
  cboSituacao.SetListIndex(1);
  cboTipoFornecedor.Clear();
  ui::add_keyed(cboTipoFornecedor, "<TODOS>", "");
  db::Recordset types = forms::search::distributor::load_distributor_types();
  for (; !types.EOF_(); types.MoveNext()) {
    // The key is trimmed because it later becomes the filter value, where padding blanks would
    // count as part of it.
    ui::add_keyed(cboTipoFornecedor, types.Fields("dity_desc").Value().text_or_empty(),
                  vb::Trim(types.Fields("dity_pkey").Value().text_or_empty()));
  }
  cboTipoFornecedor.SetListIndex(0);
  filling_ = false;
  frame_.end_set_up();
}

void frmSearch_Distributor::Form_Activate() { frame_.focus_search_box(); }

// A changed filter repeats the search only if the box holds more than blanks. The search button
// has no such condition and calls LoadGrid even with an empty box.
void frmSearch_Distributor::filter_clicked() {
  if (filling_) return;
  if (!vb::Trim(txtSearch.Text()).empty()) LoadGrid();
}

std::string frmSearch_Distributor::search_statement(std::vector<db::Value>& params) const {
  forms::search::distributor::DistributorSearchRequest request;
  request.column = ui::selected_key(cboBusca);
  request.typed = txtSearch.Text();
  if (cboSituacao.ListIndex() > 0) request.status = ui::selected_key(cboSituacao);
  if (cboTipoFornecedor.ListIndex() > 0) request.type = ui::selected_key(cboTipoFornecedor);
  if (optPessoa_Juridica.Value()) {
    request.person = 1;
  } else if (optPessoa_Fisica.Value()) {
    request.person = 0;
  }
  return forms::search::distributor::distributor_search_statement(request, params);
}

void frmSearch_Distributor::LoadGrid() {
  std::vector<db::Value> params;
  const std::string sql = search_statement(params);
  db::Recordset rs;
  // On failure the method returns before binding, so the rows of the previous search stay in the
  // grid.
  if (!forms::search::open_search(sql, params, rs, "frmSearch_Distributor.LoadGrid()")) return;
  frame_.bind(rs);
  ui::ReportColumns& columns = rptSearch.Columns();
  // Bounded by both counts: a result with fewer columns is not overrun, and columns past the
  // thirteenth keep the look they got from bind.
  for (int i = 0; i < columns.Count() && i < static_cast<int>(std::size(kLooks)); ++i) {
    ui::ReportColumn& column = *columns.Find(i);
    column.SetWidth(kLooks[i].width);
    if (kLooks[i].centred) {
      column.SetAlignment(ui::vbCenter);
      column.SetHeaderAlignment(ui::vbCenter);
    }
  }
  frame_.after_search();
}

void frmSearch_Distributor::cmdClose_Click() {
  dist_pkey_ = frame_.selected_key();
  Hide();
}

#include "forms/screens/search/frmSearch_Customer.h"

#include "core/settings/user_settings.h"
#include "forms/screens/search/search_grid.h"
#include "forms/search/party_search_services.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kSection = "frmSearch_Customer";

struct Mode {
  const char* label;
  const char* column;
};
constexpr Mode kModes[] = {
    {"BUSCA POR: Razão Social", "cust_desc"},
    {"BUSCA POR: Nome", "cust_desc"},
    {"BUSCA POR: Fantasia", "cust_alia"},
    {"BUSCA POR: CNPJ/CPF", "cust_docu_01"},
    {"BUSCA POR: IE/RG", "cust_docu_02"},
    {"BUSCA POR: Endereço", "cust_adrr"},
    {"BUSCA POR: Cidade", "cust_city"},
    {"BUSCA POR: UF", "cust_stat"},
    {"BUSCA POR: Telefone", "cust_phon"},
    {"BUSCA POR: Celular", "cust_celu"},
    {"BUSCA POR: E-Mail", "cust_inet_mail"},
    {"BUSCA POR: Web", "cust_inet_addr"},
    {"BUSCA POR: Dados do Veículo", forms::search::kVehicleMode},
    {"BUSCA POR: Grupo Empresarial", "ISNULL(cust_grupo_empresarial, '')"},
};

// Relative width and centring of grid columns 0 to 16.
struct Look {
  int width;
  bool centred;
};
constexpr Look kLooks[] = {{3, true},   {7, true},   {50, false}, {50, false}, {15, true},
                           {15, true},  {10, false}, {15, false}, {5, true},   {10, false},
                           {10, false}, {10, true},  {10, true},  {10, false}, {20, false},
                           {20, false}, {20, true}};
constexpr int kBudgetColumn = 16;

}  // namespace

frmSearch_Customer::frmSearch_Customer()
    : ui::Form("frmSearch_Customer"),
      frame_({*this, txtSearch, rptSearch, &lblRegistro, [this] { LoadGrid(); },
              [this] { cmdClose_Click(); },
              [this] {
                cust_pkey_.clear();
                colecao_.reset();
                Hide();
              }}) {
  SetCaption(" Busca de Clientes");
  lay_out();
  ui::CheckBox* boxes[] = {
      &chkColuna_Codigo,   &chkColuna_Razao,   &chkColuna_Fantasia, &chkColuna_Docu01,
      &chkColuna_Docu02,   &chkColuna_Ramo,    &chkColuna_Cidade,   &chkColuna_UF,
      &chkColuna_Telefone, &chkColuna_Celular, &chkColuna_Pessoa,   &chkColuna_Situacao,
      &chkColuna_Tipo,     &chkColuna_Memo,    &chkColuna_Endereco, &chkColuna_Ult_Orcamento};
  for (int i = 0; i < 16; ++i) frame_.add_column_box(*boxes[i], i + 1);
  for (ui::CheckBox* shown : {&chkColuna_Codigo, &chkColuna_Razao, &chkColuna_Docu01}) {
    shown->SetValue(ui::vbChecked);
  }
  optPessoa_Todos.SetValue(true);
  cmdMarcar.SetEnabled(false);
  cmdDesmarcar.SetEnabled(false);
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");

  cmdLP_RefreshGrid.Click = [this] { LoadGrid(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdRptPreview.Click = [this] { frame_.preview(); };
  cmdMarcar.Click = [this] { frame_.tick_all(); };
  cmdDesmarcar.Click = [this] { frame_.clear_all(); };
  cboBusca.Click = [this] { mode_clicked(cboBusca); };
  cboLike.Click = [this] { mode_clicked(cboLike); };
  cboSituacao.Click = [this] { filter_clicked(&cboSituacao); };
  cboTipoCliente.Click = [this] { filter_clicked(&cboTipoCliente); };
  for (ui::OptionButton* option : {&optPessoa_Fisica, &optPessoa_Juridica, &optPessoa_Todos}) {
    option->Click = [this] { filter_clicked(nullptr); };
  }
  rptSearch.SelectionChanged = [this] { rptSearch_SelectionChanged(); };
}

void frmSearch_Customer::lay_out() {
  ui::Placement(fraBusca).row().field(cboBusca).field(cboLike).field(txtSearch).field(
      cmdLP_RefreshGrid);
  ui::Placement(fraSituacao).field(cboSituacao);
  ui::Placement(fraTipoCliente).field(cboTipoCliente);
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
      .field(chkColuna_Cidade)
      .field(chkColuna_UF);
  columns.row()
      .field(chkColuna_Telefone)
      .field(chkColuna_Celular)
      .field(chkColuna_Pessoa)
      .field(chkColuna_Situacao)
      .field(chkColuna_Tipo)
      .field(chkColuna_Memo)
      .field(chkColuna_Endereco)
      .field(chkColuna_Ult_Orcamento);
  ui::Placement form(*this);
  form.wide(fraBusca);
  form.row().field(fraSituacao).field(fraTipoCliente).field(fraPessoa);
  form.wide(fraColunas).wide(rptSearch);
  form.field(lblMemo, panMemo).field(lblEndereco, panEndereco).field(lblRegistro);
  form.buttons({cmdMarcar, cmdDesmarcar, cmdRptPreview, cmdClose});
}

void frmSearch_Customer::SetMultiSelect(bool multi) {
  multi_select_ = multi;
  if (multi) {
    cmdMarcar.SetEnabled(true);
    cmdDesmarcar.SetEnabled(true);
  }
}

void frmSearch_Customer::Form_Load() {
  frame_.begin_set_up(" Busca de Clientes");
  bDefaultEscHandler = false;
  fill_combos();
  frame_.end_set_up();
}

void frmSearch_Customer::Form_Activate() { frame_.focus_search_box(); }

void frmSearch_Customer::fill_combos() {
  filling_ = true;
  cboBusca.Clear();
  for (const Mode& mode : kModes) ui::add_keyed(cboBusca, mode.label, mode.column);
  cboLike.Clear();
  ui::add_keyed(cboLike, "ONDE: No começo", "");
  ui::add_keyed(cboLike, "ONDE: Em qualquer parte", "%");
  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "<TODOS>", "");
  ui::add_keyed(cboSituacao, "Ativos", "2");
  ui::add_keyed(cboSituacao, "Inativos", "10");
  ui::add_keyed(cboSituacao, "Em Débito", "12");
  ui::add_keyed(cboSituacao, "Em Protesto", "8");
  cboTipoCliente.Clear();
  ui::add_keyed(cboTipoCliente, "<TODOS>", "");
  db::Recordset types = forms::search::load_customer_types();
  for (; !types.EOF_(); types.MoveNext()) {
    ui::add_keyed(cboTipoCliente, types.Fields("cuty_desc").Value().text_or_empty(),
                  vb::Trim(types.Fields("cuty_pkey").Value().text_or_empty()));
  }
  restore(cboBusca, 0);
  restore(cboLike, 0);
  restore(cboSituacao, 1);
  restore(cboTipoCliente, 0);
  filling_ = false;
}

void frmSearch_Customer::restore(ui::ComboBox& combo, int default_index) {
  const std::string kept =
      vb::Trim(core::GetUserSetting(core::kUserSettingsApp, kSection, combo.Name()));
  int index = default_index;
  if (!kept.empty() && kept.find_first_not_of("0123456789") == std::string::npos &&
      kept.size() < 6) {
    const int remembered = std::stoi(kept);
    if (remembered < combo.ListCount()) index = remembered;
  }
  if (index >= combo.ListCount()) index = combo.ListCount() - 1;
  combo.SetListIndex(index);
}

void frmSearch_Customer::remember(const ui::ComboBox& combo) {
  if (filling_) return;
  try {
    core::SaveUserSetting(core::kUserSettingsApp, kSection, combo.Name(),
                          std::to_string(combo.ListIndex()));
  } catch (const std::exception&) {
    // A choice that cannot be remembered leaves the search as it is.
  }
}

void frmSearch_Customer::mode_clicked(ui::ComboBox& combo) {
  if (filling_) return;
  frame_.focus_search_box();
  remember(combo);
}

void frmSearch_Customer::filter_clicked(ui::ComboBox* combo) {
  if (filling_) return;
  if (!vb::Trim(txtSearch.Text()).empty()) LoadGrid();
  if (combo) remember(*combo);
}

std::string frmSearch_Customer::search_statement(std::vector<db::Value>& params) const {
  forms::search::CustomerSearchRequest request;
  request.column = ui::selected_key(cboBusca);
  request.anywhere = ui::selected_key(cboLike) == "%";
  request.typed = txtSearch.Text();
  if (cboSituacao.ListIndex() > 0) request.status = ui::selected_key(cboSituacao);
  if (cboTipoCliente.ListIndex() > 0) request.type = ui::selected_key(cboTipoCliente);
  if (optPessoa_Juridica.Value()) request.person = 1;
  if (optPessoa_Fisica.Value()) request.person = 0;
  request.extra = sWhereClause;
  return forms::search::customer_search_statement(request, params);
}

void frmSearch_Customer::LoadGrid() {
  std::vector<db::Value> params;
  const std::string sql = search_statement(params);
  db::Recordset rs;
  if (!forms::search::open_search(sql, params, rs, "frmSearch_Customer.LoadGrid()")) return;
  frame_.bind(rs);
  ui::ReportColumns& columns = rptSearch.Columns();
  for (int i = 0; i < columns.Count() && i < static_cast<int>(std::size(kLooks)); ++i) {
    ui::ReportColumn& column = *columns.Find(i);
    column.SetWidth(kLooks[i].width);
    if (kLooks[i].centred) {
      column.SetAlignment(ui::vbCenter);
      column.SetHeaderAlignment(ui::vbCenter);
    }
  }
  if (ui::ReportColumn* tick = columns.Find(0)) tick->SetVisible(multi_select_);
  if (multi_select_) {
    frame_.add_tick_boxes();
    format_rows();
  }
  frame_.after_search();
  rptSearch_SelectionChanged();
}

// Multi-select lists show the latest budget as a date, "N/A" for none.
void frmSearch_Customer::format_rows() {
  ui::ReportRecords& records = rptSearch.Records();
  for (int i = 0; i < records.Count(); ++i) {
    ui::ReportRecord& record = records.Record(i);
    if (record.ItemCount() <= kBudgetColumn) continue;
    ui::ReportRecordItem& item = record.Item(kBudgetColumn);
    const bool none = vb::Format(item.Value(), "yyyy-mm-dd") == "1900-01-01";
    item.SetCaption(none ? "N/A" : vb::Format(item.Value(), "dd/mm/yyyy"));
  }
  rptSearch.Populate();
}

void frmSearch_Customer::cmdClose_Click() {
  colecao_.emplace();
  cust_pkey_ = frame_.selected_key();
  if (multi_select_) {
    std::vector<std::string> ticked = frame_.ticked_keys();
    if (!ticked.empty()) {
      cust_pkey_ = ticked.front();
      *colecao_ = std::move(ticked);
      Hide();
      return;
    }
  }
  colecao_->push_back(cust_pkey_);
  Hide();
}

void frmSearch_Customer::rptSearch_SelectionChanged() {
  const std::string key = frame_.selected_key();
  if (key.empty()) {
    panMemo.SetCaption({});
    panEndereco.SetCaption({});
    return;
  }
  panMemo.SetCaption(forms::search::customer_memo(key));
  panEndereco.SetCaption(forms::search::customer_address_line(key));
}

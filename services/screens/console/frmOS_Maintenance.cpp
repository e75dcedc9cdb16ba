/*
 * Runs the service-order console: the user sets criteria, the form turns them into one
 * parameterised SQL condition, and mod_frmOS_Maintenance fills the grid and handles the toolbar
 * commands. Form_Load prepares the lists and default criteria. cmdRefreshGrid_Click then passes
 * the clause from Montar_Filtro to OS_RefreshGrid and keeps the result in rows_, which the status
 * bar shows as the count. In the combos that narrow the query, index 0 means no restriction, so
 * code that refills them must keep such an entry first.
 */
#include "services/screens/console/frmOS_Maintenance.h"

#include "core/data/marn_generic_data.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/clock.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "registers/party/party_kind.h"
#include "registers/screens/common/browser_tools.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace services {

namespace {

// The colour holds red in its low byte: 0xBF is 191, 0xDB is 219 and 0xFF is 255.
constexpr ui::Color kLightBlue = 0xFFDBBF;  // RGB(191, 219, 255)
constexpr const char* kAll = "<TODOS>";

// The position of a caption decides its range in Aplicar_Periodo: 0 leaves the dates alone, 1 is
// today, 2 the week, 3 the month, and 4 to 17 read kOffsets at the position minus 4. Adding or
// moving an entry means adjusting those branches, the pairs, the loop bound of 18 and the 17 in
// Carregar_Periodos.
constexpr const char* kPresets[] = {
    "<===== Customizado ====>", "<======== Hoje ========>", "<===== Essa Semana ====>",
    "<====== Esse Mês ======>", "Ontem     <==>      Hoje", "-7 Dias   <==>      Hoje",
    "-15 Dias  <==>      Hoje", "-30 Dias  <==>      Hoje", "-60 Dias  <==>      Hoje",
    "Hoje      <==>    Amanhã", "Hoje      <==>   +7 Dias", "Hoje      <==>  +15 Dias",
    "Hoje      <==>  +30 Dias", "Hoje      <==>  +60 Dias", "-7  Dias  <==>   +7 Dias",
    "-15 Dias  <==>  +15 Dias", "-30 Dias  <==>  +30 Dias", "-60 Dias  <==>  +60 Dias"};
// Days before and after today of the presets 4 to 17.
constexpr std::pair<int, int> kOffsets[] = {{-1, 0}, {-7, 0},   {-15, 0},  {-30, 0}, {-60, 0},
                                            {0, 1},  {0, 7},    {0, 15},   {0, 30},  {0, 60},
                                            {-7, 7}, {-15, 15}, {-30, 30}, {-60, 60}};

vb::DateTime day_start(vb::DateTime d) { return d.date_part(); }
vb::DateTime day_end(vb::DateTime d) { return vb::DateAdd("s", 86399, d.date_part()); }
// The range's bounds; a missing end is the start's own day.
std::pair<db::Value, db::Value> bounds(vb::DateTime start, std::optional<vb::DateTime> end) {
  // Times of day are dropped and the last day counts up to its final whole second, as 86399 is one
  // second less than a day. A start of 3 May 14:20 without an end gives 3 May 00:00:00 to 3 May
  // 23:59:59.
  return {db::Value(day_start(start)), db::Value(day_end(end.value_or(start)))};
}

// A text made a LIKE pattern that contains it; its own "%" and "_" keep their meaning.
db::Value containing(const std::string& text) { return db::Value("%" + text + "%"); }

}  // namespace

frmOS_Maintenance::frmOS_Maintenance() : ui::Form("frmOS_Maintenance") {
  set_mdi_child(true);
  SetCaption("Manutenção de Ordens de Serviço");
  SetBackColor(kLightBlue);
  stdStatus.SetBackColor(kLightBlue);
  stdStatus.AddPanel(1, "", "");
  // The count takes the rest of the bar, so its text is never cut.
  stdStatus.AddPanel(2, "", "").SetAutoSize(ui::sbrSpring);
  for (const char* key :
       {"Novo", "GERAR_PC", "Print", "Detalhes", "Alterar", "Duplicar", "Excluir", "Fechar",
        "EMPENHO", "REMESSA", "EMPENHO_LIMPAR", "CRM", "GERAR_FINANCEIRO", "Alterar_Status"})
    imgList.Add(-1, key);
  for (const char* key : {"Print", "CRM"}) imgList_16.Add(-1, key);
  perCustomer.SetCodeWidth(6);
  perProduto.SetCodeWidth(14);
  perCedente.SetCodeWidth(6);
  perFornecedor.SetCodeWidth(6);
  txtDocu_Numb.SetMaxLength(20);
  txtProduto_Serie.SetMaxLength(20);
  txtProduto_Lote.SetMaxLength(20);
  // The check box lets the start date be empty, which is how the closing-date range is switched
  // off.
  dtpEncerramento_Inicio.SetCheckBox(true);
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
  lay_out();
  wire();
}

void frmOS_Maintenance::lay_out() {
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement cliente(fraCliente);
  cliente.row().field(optCliente_Especifico).field(optCliente_Parcial);
  cliente.field(perCustomer).field(lblCliente_Parcial).field(txtCliente_Parcial);
  ui::Placement(fraDetalhes)
      .field("Nº de Série:", txtProduto_Serie)
      .field("Nº de Lote:", txtProduto_Lote);
  ui::Placement(fraNatureza).field("Tipo de OS:", cboOS_Tipo).field("Status da OS:", cboOS_Status);
  ui::Placement(panLabel_Filial).row().field(lblLabel_Filial, cboFilial);
  ui::Placement(fraAbertura).field(drgAbertura);
  ui::Placement(fraEncerramento)
      .row()
      .field(cboFiltro_Encerramento)
      .field(dtpEncerramento_Inicio)
      .field("a", dtpEncerramento_Fim);
  ui::Placement(fraDocumento).field(txtDocu_Numb).field(chkNaoExibirEncerrados);
  ui::Placement(fraResponsavel).field(cboResponsavel);
  ui::Placement(fraCedente).field(perCedente);
  ui::Placement(panRpt)
      .row()
      .field(cmdRptPreview)
      .field(cmdExportCSV)
      .field(cmdField)
      .field(cmdCollapse)
      .field(cmdExpand)
      .field(chkPreviewMode);
  ui::Placement(fraResultado).wide(panRpt).wide(rptOS);
  ui::Placement(fraFornecedor).field(perFornecedor);
  ui::Placement(fraVeiculo).field("Placa, Renavan, Chassi ou Tacógrafo:", txtDados_Veiculo);
  ui::Placement(fraDiagnostico).field(txtDiagnostico);
  ui::Placement(fraContato).field(txtContato);
  ui::Placement(fraCRM).field(drgCRM);
  ui::Placement(fraMaisFiltros)
      .row()
      .field(fraFornecedor)
      .field(fraVeiculo)
      .done()
      .row()
      .field(fraDiagnostico)
      .field(fraContato)
      .field(fraCRM);

  ui::Placement form(*this);
  form.wide(CommandBars);
  form.wide(panLabel_Filial);
  ui::Placement(panFiltros_Documento)
      .row()
      .field(fraDocumento)
      .field(fraResponsavel)
      .field(fraCedente);
  form.row().field(fraProduto).field(fraCliente);
  form.row().field(fraNatureza).field(fraDetalhes);
  form.row().field(fraAbertura).field(fraEncerramento);
  form.wide(panFiltros_Documento);
  form.buttons({cmdLimpar, cmdRefreshGrid, cmdMaisFiltros});
  form.wide(fraResultado);
  form.wide(fraMaisFiltros);
  form.wide(stdStatus);
  // fraResultado and fraMaisFiltros take turns on the screen. The form opens with the results
  // showing, and cmdMaisFiltros_Click swaps the two from then on.
  fraMaisFiltros.SetVisible(false);
}

void frmOS_Maintenance::wire() {
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  cboOS_Tipo.Click = [this] { cboOS_Tipo_Click(); };
  cboFilial.Click = [this] { cboFilial_Click(); };
  optCliente_Especifico.Click = [this] { optCliente_Especifico_Click(); };
  optCliente_Parcial.Click = [this] { optCliente_Parcial_Click(); };
  chkNaoExibirEncerrados.Click = [this] { chkNaoExibirEncerrados_Click(); };
  chkPreviewMode.Click = [this] { chkPreviewMode_Click(); };
  txtDocu_Numb.LostFocus = [this] { txtDocu_Numb_LostFocus(); };
  cboFiltro_Encerramento.Click = [this] { cboFiltro_Encerramento_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdCollapse.Click = [this] { cmdCollapse_Click(); };
  cmdExpand.Click = [this] { cmdExpand_Click(); };
  // The layout runs once more a moment after the window is shown or resized.
  tmrResize.SetInterval(100);
  tmrResize.SetEnabled(false);
  tmrResize.Tick = [this] { Form_Resize(); };
  const auto refresh_on_enter = [this](int& key) {
    if (key == 13) cmdRefreshGrid_Click();
  };
  for (ui::TextBox* box : {&txtCliente_Parcial, &txtDocu_Numb, &txtProduto_Lote, &txtProduto_Serie})
    box->KeyPress = refresh_on_enter;
  // A date changed by hand is a custom range.
  for (ui::DatePicker* picker : {&dtpEncerramento_Inicio, &dtpEncerramento_Fim})
    picker->Change = [this, picker] {
      // The focus test separates the user's change from the one Aplicar_Periodo makes when it sets
      // both pickers. Without it, choosing a preset would throw the combo back to the custom entry
      // at once.
      if (picker->has_focus()) cboFiltro_Encerramento.SetListIndex(0);
    };
  CommandBars.Execute = [this](ui::CommandBarControl& c) {
    mod_frmOS_Maintenance::OS_Executar_Comando(c, rptOS, *this);
  };
  rptOS.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem* item) {
    // Group headings and clicks outside an item have no order to open. Going through the command
    // bar control makes a double click obey the control's enabled state, and nothing happens when
    // the control is absent.
    if (row.GroupRow() || item == nullptr) return;
    ui::CommandBarControl* details = CommandBars.FindControl(0, 30);
    if (details != nullptr && details->Enabled()) CommandBars.user_execute(*details);
  };
  perCustomer.Search = [this](std::string& key, bool& found, int mode) {
    registers::browser_tools::search_picker(registers::party::kCustomers, perCustomer, key, found,
                                            mode, [] {
                                              Cls_Search_Customer search;
                                              search.ShowSearch(true);
                                              // An empty list tells the picker that nothing was
                                              // chosen; otherwise the keys of all the customers
                                              // picked in the search are returned together.
                                              if (vb::Trim(search.CustomerKey()).empty())
                                                return std::vector<std::string>{};
                                              return search.Colecao_CustomerPkey();
                                            });
  };
  // The code shown to the user is the bar code, while the filter needs the product key, so each
  // mode translates one into the other. A search starts from the key and fetches the bar code; a
  // typed code starts from the bar code and fetches the key. Other modes, and a search left
  // without a product, return before anything is changed.
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    if (mode == ui::kLookupSearch) {
      Cls_Search holder;
      Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
      search.Field = "prod_desc";
      search.ReturnField = "prod_pkey";
      if (!search.ShowSearch(false, false, false, false) || search.ProductKey().empty()) return;
      key = search.ProductKey();
    } else if (mode == ui::kLookupCode) {
      key = vb::Trim(
          Marn_Generic::LookupValue("prod_pkey", "product", "prod_bar__code", perProduto.Code())
              .text_or_empty());
    } else {
      return;
    }
    const std::string desc = vb::Trim(
        Marn_Generic::LookupValue("prod_desc", "product", "prod_pkey", key).text_or_empty());
    if (mode == ui::kLookupSearch)
      perProduto.SetCode(
          vb::Trim(Marn_Generic::LookupValue("prod_bar__code", "product", "prod_pkey", key)
                       .text_or_empty()));
    perProduto.SetDescription(desc);
    // A key that matches no product yields an empty description, and that is what marks the entry
    // as not found.
    found = !desc.empty();
  };
  for (ui::LookupField* field : {&perCedente, &perFornecedor})
    field->Search = [this, field](std::string& key, bool& found, int mode) {
      supplier_search(*field, key, found, mode);
    };
}

// Shared by perCedente and perFornecedor, which both look up the distributor table. A typed code
// is padded to six digits and prefixed with the company code: "42" under company "01" shows as
// "000042" and is looked up as "01000042". A search works the other way, from the chosen key to
// the code and description.
void frmOS_Maintenance::supplier_search(ui::LookupField& field, std::string& key, bool& found,
                                        int mode) {
  if (mode != ui::kLookupSearch) {
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), 6));
    key = Session().CompanyCode + field.Code();
    field.SetDescription(
        Marn_Generic::LookupValue("dist_desc", "distributor", "dist_pkey", key).text_or_empty());
  } else {
    Cls_Search_Distributor search;
    if (search.ShowSearch() && !search.DistributorKey().empty()) {
      key = search.DistributorKey();
      field.SetCode(
          Marn_Generic::LookupValue("dist_code", "distributor", "dist_pkey", key).text_or_empty());
      field.SetDescription(
          Marn_Generic::LookupValue("dist_desc", "distributor", "dist_pkey", key).text_or_empty());
    }
  }
  // After a cancelled search the field still holds its earlier description, so found then reports
  // on that earlier entry.
  found = !field.Description().empty();
}

// The order matters in places: the branches must be loaded before OS_Carregar_Funcionarios, which
// is given the branch combo, and the presets are added before the closing dates are set. The form
// runs no order search here; the grid waits for cmdRefreshGrid_Click.
void frmOS_Maintenance::Form_Load() {
  core::RestoreWindowState(*this);
  // Without a saved setting the default "1" ticks the box. Form_Unload writes the same "1" and "0"
  // under the form's name.
  chkPreviewMode.SetValue(
      core::GetUserSetting(core::kUserSettingsApp, "chkPreviewMode", Name(), "1") == "1"
          ? ui::vbChecked
          : ui::vbUnchecked);
  mod_frmOS_Maintenance::OS_Criar_CommandBars(imgList, imgList_16, CommandBars, Name());
  mod_Shared::FillBranchCombo(cboFilial, true);
  cboOS_Tipo.Clear();
  cboOS_Tipo.AddItem(kAll);
  cboOS_Tipo.SetListIndex(0);
  for (const auto& [name, key] : console::order_types()) ui::add_keyed(cboOS_Tipo, name, key);
  cboOS_Tipo_Click();
  Carregar_Periodos(cboFiltro_Encerramento);
  // The closing start begins empty, so the range stays inactive although the preset combo already
  // shows today. The end still gets a date, ready for when a start is ticked.
  dtpEncerramento_Inicio.SetValue(std::nullopt);
  dtpEncerramento_Fim.SetValue(vb::Now().date_part());
  drgCRM.SetStartDate(std::nullopt);
  mod_frmOS_Maintenance::OS_Carregar_Funcionarios(cboResponsavel, cboFilial);
  optCliente_Especifico.SetValue(true);
  optCliente_Especifico_Click();
  rptOS.SetPreviewMode(true);
  chkNaoExibirEncerrados_Click();
}

void frmOS_Maintenance::Form_Unload(int& /*Cancel*/) {
  core::SaveWindowState(*this);
  core::SaveUserSetting(core::kUserSettingsApp, "chkPreviewMode", Name(),
                        chkPreviewMode.Value() == ui::vbChecked ? "1" : "0");
}

// Builds the search condition from the controls as they stand, adding one piece per criterion in
// use. Values travel as parameters in the order of their question marks, so each piece must carry
// exactly as many values as marks. Some pieces refer to the aliases o and c, which the query
// receiving the clause must define for the orders and the customers.
console::FilterClause frmOS_Maintenance::Montar_Filtro() const {
  console::FilterClause f;
  const auto text = [](const ui::TextBox& box) { return vb::Trim(box.Text()); };
  // The branch restricts the search only when an entry after the first is chosen and the list has
  // more than two entries. In a list of two, even the second entry adds no condition.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.add("oser_site = ?", {db::Value(mod_Shared::BranchCodeOf(cboFilial))});
  if (drgAbertura.StartDate()) {
    auto [from, to] = bounds(*drgAbertura.StartDate(), drgAbertura.EndDate());
    f.add("oser_abertura BETWEEN ? AND ?", {from, to});
  }
  // An order matches by its latest follow-up only. With follow-ups on 3 and 10 May, a range of 1
  // to 5 May leaves it out, because the 10 May one ranks first. Undated follow-ups rank after
  // dated ones, and crmf_pkey settles equal dates so that exactly one row per order gets rank 1.
  if (drgCRM.StartDate()) {
    auto [from, to] = bounds(*drgCRM.StartDate(), drgCRM.EndDate());
    // For this customization only follow-ups whose subject starts with the 19 characters of
    // "Alteração de Status" take part. The test sits inside the ranking, so a later follow-up on
    // another subject does not hide the last status change.
    const bool status_changes = Session().CustomizationId == "QIX_SOVRENA";
    f.add(std::string("oser_pkey IN (SELECT crmf_oser_fkey FROM (SELECT crmf_oser_fkey,"
                      " crmf_data_inicio, ROW_NUMBER() OVER (PARTITION BY crmf_oser_fkey ORDER BY"
                      " crmf_data_inicio DESC NULLS LAST, crmf_pkey) AS latest FROM CRM_Follow_Up"
                      " WHERE crmf_oser_fkey IS NOT NULL") +
              (status_changes ? " AND left(crmf_assunto::text, 19) = 'Alteração de Status'" : "") +
              ") ev WHERE latest = 1 AND crmf_data_inicio BETWEEN ? AND ?)",
          {from, to});
  }
  // Hiding closed orders wins over the closing range, even if dates are still filled in. With the
  // box clear and no start date, open and closed orders both appear.
  if (chkNaoExibirEncerrados.Value() == ui::vbChecked) {
    f.add("oser_encerramento IS NULL");
  } else if (dtpEncerramento_Inicio.Value()) {
    auto [from, to] = bounds(*dtpEncerramento_Inicio.Value(), dtpEncerramento_Fim.Value());
    f.add("oser_encerramento BETWEEN ? AND ?", {from, to});
  }
  // One mark is written per chosen product, so three products give "IN (?, ?, ?)". An empty list
  // is skipped, since "IN ()" is not valid SQL.
  if (perProduto.ListCount() > 0) {
    std::string marks;
    std::vector<db::Value> keys;
    for (int i = 0; i < perProduto.ListCount(); ++i) {
      marks += (i ? ", ?" : "?");
      keys.emplace_back(perProduto.GetPkey(i));
    }
    f.add("oser_prod_fkey IN (" + marks + ")", std::move(keys));
  }
  if (optCliente_Especifico.Value() && perCustomer.ListCount() > 0) {
    std::string marks;
    std::vector<db::Value> keys;
    for (int i = 0; i < perCustomer.ListCount(); ++i) {
      marks += (i ? ", ?" : "?");
      keys.emplace_back(perCustomer.GetPkey(i));
    }
    f.add("oser_cust_fkey IN (" + marks + ")", std::move(keys));
  }
  // An empty text becomes "%%", which matches every name, so this mode without a text does not
  // narrow the result. COALESCE keeps one missing name from turning the joined text into NULL and
  // losing the row.
  if (optCliente_Parcial.Value())
    f.add("(COALESCE(c.cust_desc, '') || COALESCE(c.cust_alia, '')) ILIKE ?",
          {containing(text(txtCliente_Parcial))});
  if (!text(txtProduto_Serie).empty())
    f.add("oser_prod_seri_numb = ?", {db::Value(text(txtProduto_Serie))});
  if (!text(txtProduto_Lote).empty())
    f.add("oser_prod_lote = ?", {db::Value(text(txtProduto_Lote))});
  if (cboOS_Tipo.ListIndex() > 0)
    f.add("oser_osti_fkey = ?", {db::Value(ui::selected_key(cboOS_Tipo))});
  if (cboOS_Status.ListIndex() > 0)
    f.add("oser_osst_fkey = ?", {db::Value(ui::selected_key(cboOS_Status))});
  if (!text(txtDocu_Numb).empty()) f.add("oser_docu_numb = ?", {db::Value(text(txtDocu_Numb))});
  // The description, not the code, decides whether the criterion applies, because it is filled in
  // only by a lookup that found the supplier. The order then matches when its product has a
  // preferred quotation from that supplier.
  if (!vb::Trim(perFornecedor.Description()).empty())
    f.add(
        "EXISTS (SELECT 1 FROM Product_Quotation q WHERE q.proq_prod_fkey = o.oser_prod_fkey"
        " AND q.proq_preferencial AND q.proq_dist_fkey = ?)",
        {db::Value("01" + perFornecedor.Code())});
  if (cboResponsavel.ListIndex() > 0)
    f.add("oser_responsavel_empl_fkey = ?", {db::Value(ui::selected_key(cboResponsavel))});
  if (!text(txtDiagnostico).empty())
    f.add("oser_diag_sintoma ILIKE ?", {containing(text(txtDiagnostico))});
  // One text is tried against four vehicle columns, hence four marks and the same value passed
  // four times.
  if (!text(txtDados_Veiculo).empty())
    f.add(
        "oser_veitr_id IN (SELECT veitr_id FROM Veiculos_Terceiros WHERE veitr_placa ILIKE ? OR"
        " veitr_renavan ILIKE ? OR veitr_chassi ILIKE ? OR veitr_tacografo ILIKE ?)",
        {containing(text(txtDados_Veiculo)), containing(text(txtDados_Veiculo)),
         containing(text(txtDados_Veiculo)), containing(text(txtDados_Veiculo))});
  // Matches orders that have at least one payable to this distributor. The subquery keeps an order
  // with several payables from appearing several times.
  if (!vb::Trim(perCedente.Description()).empty())
    f.add("oser_pkey IN (SELECT topa_oser_fkey FROM Account_ToPay WHERE topa_dist_fkey = ?)",
          {db::Value(Session().CompanyCode + perCedente.Code())});
  if (!text(txtContato).empty())
    f.add("oser_atend_contato ILIKE ?", {containing(text(txtContato))});
  return f;
}

void frmOS_Maintenance::Carregar_Periodos(ui::ComboBox& combo) {
  for (const char* caption : kPresets) combo.AddItem(caption);
  // With the 18 presets in a combo that was empty, 18 - 17 selects index 1, today.
  combo.SetListIndex(combo.ListCount() - 17);
}

// Finds the preset by its caption and writes its range to both pickers. The custom entry and an
// unknown caption leave them alone. From and to both start as today, which already is the answer
// for preset 1.
void frmOS_Maintenance::Aplicar_Periodo(const std::string& sPeriodo, ui::DatePicker& dtpInicio,
                                        ui::DatePicker& dtpFim) {
  const vb::DateTime today = vb::Now().date_part();
  int index = -1;
  for (int i = 0; i < 18; ++i)
    if (sPeriodo == kPresets[i]) index = i;
  if (index <= 0) return;
  vb::DateTime from = today, to = today;
  if (index == 2) {
    // With Weekday numbering Sunday as 1, a Wednesday is 4 and 1 - 4 goes back three days to
    // Sunday; six days later is Saturday.
    from = vb::DateAdd("d", 1 - vb::Weekday(today), today);
    to = vb::DateAdd("d", 6, from);
  } else if (index == 3) {
    from = vb::DateTime::from_parts(today.year(), today.month(), 1);
    // One month after the first, less a day, is the last day of the month whatever its length:
    // from 1 February it goes to 1 March and back to 28 or 29 February.
    to = vb::DateAdd("d", -1, vb::DateAdd("m", 1, from));
  } else if (index >= 4) {
    // Preset 5 reads kOffsets[1], which is {-7, 0}, so on 15 June the range is 8 to 15 June.
    from = vb::DateAdd("d", kOffsets[index - 4].first, today);
    to = vb::DateAdd("d", kOffsets[index - 4].second, today);
  }
  dtpInicio.SetValue(from);
  dtpFim.SetValue(to);
}

void frmOS_Maintenance::show_count() {
  stdStatus.Panel(2).SetText(
      Voq_Proc::LocatedText(rows_, {"ordem de serviço", "ordens de serviço", true}));
}

void frmOS_Maintenance::cmdRefreshGrid_Click() {
  rows_ = mod_frmOS_Maintenance::OS_RefreshGrid(rptOS, chkPreviewMode.Value() == ui::vbChecked,
                                                &imgList_16, *this, Montar_Filtro());
  show_count();
  // A search started while the extra filters cover the results switches back, so that the new rows
  // are seen.
  if (!fraResultado.Visible()) cmdMaisFiltros_Click();
}

// The caption is the toggle's only state: ending in ">>" means the results are showing and the
// filters come next. Changing the caption text elsewhere must keep that ending, or the button
// stops switching to the filters.
void frmOS_Maintenance::cmdMaisFiltros_Click() {
  const bool to_filters = vb::Right(cmdMaisFiltros.Caption(), 2) == ">>";
  fraResultado.SetVisible(!to_filters);
  fraMaisFiltros.SetVisible(to_filters);
  cmdMaisFiltros.SetCaption(to_filters ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Puts the criteria back to their defaults, which include hiding closed orders, but keeps the
// chosen branch. The handlers are called after the values are set so that the status list, the
// visible customer field and the enabled dates match them. The grid keeps its rows until the next
// search.
void frmOS_Maintenance::cmdLimpar_Click() {
  perProduto.RemoveAll();
  perCustomer.RemoveAll();
  txtProduto_Serie.SetText("");
  txtProduto_Lote.SetText("");
  cboOS_Tipo.SetListIndex(0);
  cboOS_Tipo_Click();
  txtDocu_Numb.SetText("");
  dtpEncerramento_Inicio.SetValue(std::nullopt);
  drgAbertura.SetStartDate(std::nullopt);
  chkNaoExibirEncerrados.SetValue(ui::vbChecked);
  chkNaoExibirEncerrados_Click();
  perFornecedor.ClearField();
  cboResponsavel.SetListIndex(0);
  txtDiagnostico.SetText("");
  optCliente_Especifico.SetValue(true);
  optCliente_Especifico_Click();
  txtDados_Veiculo.SetText("");
  perCedente.ClearField();
  drgCRM.SetStartDate(std::nullopt);
  txtContato.SetText("");
}

void frmOS_Maintenance::cboOS_Tipo_Click() {
  cboOS_Status.Clear();
  cboOS_Status.AddItem(kAll);
  cboOS_Status.SetListIndex(0);
  if (cboOS_Tipo.ListIndex() <= 0) return;
  for (const auto& [name, key] : console::statuses_of_type(ui::selected_key(cboOS_Tipo)))
    ui::add_keyed(cboOS_Status, name, key);
}

// The employees offered as responsible depend on the branch, so the list is loaded again with the
// new one.
void frmOS_Maintenance::cboFilial_Click() {
  mod_frmOS_Maintenance::OS_Carregar_Funcionarios(cboResponsavel, cboFilial);
}

// Switching the customer mode discards what was entered in both modes, so a hidden field never
// keeps an old criterion. Clicking the mode already in use clears it too.
void frmOS_Maintenance::optCliente_Especifico_Click() {
  lblCliente_Parcial.SetVisible(false);
  txtCliente_Parcial.SetVisible(false);
  perCustomer.SetVisible(true);
  txtCliente_Parcial.SetText("");
  perCustomer.RemoveAll();
}

void frmOS_Maintenance::optCliente_Parcial_Click() {
  lblCliente_Parcial.SetVisible(true);
  txtCliente_Parcial.SetVisible(true);
  perCustomer.SetVisible(false);
  txtCliente_Parcial.SetText("");
  perCustomer.RemoveAll();
}

// The closing controls are locked while closed orders are hidden, matching Montar_Filtro, which
// ignores the range then. Their values are kept for when the box is cleared.
void frmOS_Maintenance::chkNaoExibirEncerrados_Click() {
  const bool enabled = chkNaoExibirEncerrados.Value() != ui::vbChecked;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cboFiltro_Encerramento, &dtpEncerramento_Inicio, &dtpEncerramento_Fim})
    c->SetEnabled(enabled);
}

void frmOS_Maintenance::chkPreviewMode_Click() {
  rptOS.SetPreviewMode(chkPreviewMode.Value() == ui::vbChecked);
  rptOS.Populate();
}

// Only a number made of digits is padded, so "123" becomes "0000000123" while "12-A" stays as
// typed. The filter compares for equality, which makes the leading zeros count.
void frmOS_Maintenance::txtDocu_Numb_LostFocus() {
  const std::string typed = vb::Trim(txtDocu_Numb.Text());
  if (!typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos)
    txtDocu_Numb.SetText(Voq_Proc::ZeroFill(typed, 10));
}

void frmOS_Maintenance::cboFiltro_Encerramento_Click() {
  // Only a choice made by the user sets the dates. Selections made in code, such as the default on
  // loading or the jump to the custom entry after a date edit, must not overwrite the pickers.
  if (!cboFiltro_Encerramento.has_focus()) return;
  try {
    Aplicar_Periodo(cboFiltro_Encerramento.Text(), dtpEncerramento_Inicio, dtpEncerramento_Fim);
  } catch (const std::exception&) {
    // A preset that cannot be applied leaves the pickers as they are.
  }
}

void frmOS_Maintenance::cmdExportCSV_Click() {
  ui::CommonDialog& dialog = cdlDialog;
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // A cancelled dialog leaves the name as it was: start empty, so a cancel exports nothing.
  dialog.SetFileName("");
  dialog.ShowSave();
  std::string path = dialog.FileName();
  if (dialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  Cls_CodeJock export_grid;
  // The success message depends on the export reporting true; otherwise this handler shows
  // nothing.
  if (export_grid.ExportCSV(rptOS, path))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle, "",
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation, 0);
}

void frmOS_Maintenance::cmdRptPreview_Click() { grid_print::print_grid(rptOS, Caption()); }

void frmOS_Maintenance::cmdField_Click() { frmFieldChooser::ShowFor(*this, rptOS); }

void frmOS_Maintenance::cmdCollapse_Click() {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_CollapseGroups(rptOS.Rows());
}

void frmOS_Maintenance::cmdExpand_Click() {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_ExpandGroups(rptOS);
}

// Starts the timer, whose next tick calls Form_Resize and thereby switches it off again. The count
// comes from rows_, so returning to the window does not repeat the search.
void frmOS_Maintenance::Form_Activate() {
  tmrResize.SetEnabled(true);
  show_count();
}

// The column chooser lives only while the console, or the chooser itself, is the active window.
void frmOS_Maintenance::Form_Deactivate() { frmFieldChooser::CloseUnlessActive(); }

// The placement rows size the frames and the grid to the window; the timer gives the layout
// one more pass a moment after the window settles, and that pass stops it again.
void frmOS_Maintenance::Form_Resize() { tmrResize.SetEnabled(!tmrResize.Enabled()); }

}  // namespace services

/*
 * Runs the movement summary form: the filter controls are gathered into a MovementFilter,
 * movements() returns the matching rows, and these are written as text into the grid, with totals
 * beside it. The grid then serves as the store for what follows: marking a row toggles an "x" and
 * adds up the marked values from their text, and the details button takes the title key from a
 * zero-width column. The payable or receivable option steers the header, the lookups, the filter
 * and the details, so changing it empties the grid.
 */
#include "finance/screens/reports/frmAccount_Moviment_Resume.h"

#include <fmt/format.h>

#include <filesystem>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "finance/reports/movement_summary_store.h"
#include "finance/screens/finance_openers.h"
#include "finance/screens/titles/title_openers.h"
#include "forms/screens/reports/report_selection.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace finance::reports {

namespace rs = analytics::report_selection;

namespace {

constexpr const char* kAllPositions = "<TODOS>";
constexpr const char* kNoPosition = "<SEM POSIÇÃO>";
constexpr const char* kNoPositionKey = "-";
constexpr const char* kAnyAccount = "<INDEPENDENTE DE CONTA CORRENTE";

// The "Standard" number format (thousands grouped, two decimals, rounded) of the regional
// conventions, written directly: the grid shows tens of thousands of values.
std::string standard(vb::Currency v) {
  const vb::Regional& r = vb::regional();
  std::string fixed = v.to_fixed(2);
  // The sign is set aside so it isn't counted as a digit: with it, -123456.00 would get a
  // separator right after the minus.
  const bool negative = !fixed.empty() && fixed[0] == '-';
  if (negative) fixed.erase(0, 1);
  const size_t dot = fixed.find('.');
  const std::string whole = fixed.substr(0, dot);
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A separator goes in wherever the number of digits left is a multiple of three: 1234567 gets
    // one before the 2 and one before the 5.
    if (i > 0 && (whole.size() - i) % 3 == 0) out += r.thousands_separator;
    out += whole[i];
  }
  return (negative ? "-" : "") + out + r.decimal_separator + fixed.substr(dot + 1);
}

std::string day(const std::optional<vb::DateTime>& d) {
  return d ? fmt::format("{:02}/{:02}/{:04}", d->day(), d->month(), d->year()) : std::string();
}

vb::Currency two(double v) { return engine::cut(vb::Currency::from_double(v), 2); }

}  // namespace

frmAccount_Moviment_Resume::frmAccount_Moviment_Resume() : ui::Form("frmAccount_Moviment_Resume") {
  SetCaption("Resumo de Movimentações Financeiras");
  dtpInicio.SetCheckBox(true);
  perCustDist.SetCodeWidth(6);
  perMofi.SetCodeWidth(4);
  perCafl.SetCodeWidth(4);
  txtVariacao.SetAllowNegative(false);
  txtDocu_Numb.SetMaxLength(20);
  for (ui::Panel* p : {&panMarcado, &panTotalQuitacao, &panTotalEstorno, &panTotal})
    p->SetAlignment(ui::vbRightJustify);
  tbrTitulos.AddButton(-1, "Detalhes", "Detalhes");
  tbrTitulos.AddButton(-1, "Print", "Imprimir");
  lay_out();
  perCustDist.Search = [this](std::string& k, bool& f, int m) { party_search(k, f, m); };
  perMofi.Search = [this](std::string& k, bool& f, int m) { code_search(k, f, m); };
  perCafl.Search = [this](std::string& k, bool& f, int m) { cash_flow_search(k, f, m); };
  cmdCarregarQuitacao.Click = [this] { load_codes(false); };
  cmdCarregarEstorno.Click = [this] { load_codes(true); };
  optPagar.Click = [this] { nature_changed(); };
  optReceber.Click = [this] { nature_changed(); };
  // With its box unticked dtpInicio has no value; the end date is then disabled and Montar_Filtro
  // leaves the whole period out.
  dtpInicio.Change = [this] { dtpFim.SetEnabled(dtpInicio.Value().has_value()); };
  chkFaixa.Click = [this] {
    txtValorEspecifico.SetValue(0);
    txtVariacao.SetValue(0);
  };
  // The grid's visibility is the record of which view is open, so the button flips it.
  cmdMoreFilters.Click = [this] { Exibir_Grid(!flgAccount.Visible()); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  tbrTitulos.ButtonClick = [this](ui::ToolbarButton& b) { tbrTitulos_ButtonClick(b.Key()); };
  flgAccount.Click = [this] { flgAccount_Click(flgAccount.Row(), flgAccount.Col()); };
}

void frmAccount_Moviment_Resume::lay_out() {
  ui::Placement form(*this);
  form.row().field(fraSacadoCedente).field(fraMovimentos).done();
  form.row().field(fraCafl).field(fraNatureza).field(fraData).done();
  form.row()
      .field(fraFaixa)
      .field("Posição do Título", cboAccount_Position)
      .field("Ordenação do Grid", cboOrdem)
      .field(optASC)
      .field(optDESC)
      .done();
  form.buttons({cmdMoreFilters, cmdRefreshGrid, cmdLimpar});
  form.wide(tbrTitulos).wide(flgAccount).row().field(fraDocumento).field(fraConta).done();
  form.row()
      .field("Total Marcado", panMarcado)
      .field("Total Quitação", panTotalQuitacao)
      .field("Total Estorno", panTotalEstorno)
      .field("Total Valor", panTotal);
  ui::Placement(fraSacadoCedente).field(perCustDist);
  ui::Placement(fraMovimentos)
      .field(perMofi)
      .row()
      .field(cmdCarregarQuitacao)
      .field(cmdCarregarEstorno);
  ui::Placement(fraCafl).field(perCafl);
  ui::Placement(fraNatureza).row().field(optPagar).field(optReceber);
  ui::Placement(fraData).row().field(dtpInicio).field("a", dtpFim);
  ui::Placement(fraFaixa).field(chkFaixa).row().field(txtValorEspecifico).field("+/-", txtVariacao);
  ui::Placement(fraDocumento).field(txtDocu_Numb);
  ui::Placement(fraConta).field(cboBank_Account);
}

void frmAccount_Moviment_Resume::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpInicio.SetValue(vb::Date());
  dtpFim.SetValue(vb::Date());
  for (ui::Panel* p : {&panMarcado, &panTotalQuitacao, &panTotalEstorno, &panTotal})
    p->SetCaption(standard({}));
  // Set ahead of Configurar_Grid, which reads the nature for the party column's header.
  optPagar.SetValue(true);
  optASC.SetValue(true);
  Configurar_Grid();
  cboOrdem.Clear();
  for (const auto& [label, column] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Valor", "Val"},
           {"Documento", "Doc"},
           {"Vencimento", "Venc"},
           {"Sacado/Cedente", "Sac_Ced"},
           {"Data Movimento", "Dt_Mov"},
           {"Movimento", "mofi_desc"},
           {"Data Extrato", "bamo_data_refe"}})
    ui::add_keyed(cboOrdem, label, column);
  cboOrdem.SetListIndex(0);
  cboAccount_Position.Clear();
  // Must stay the first entry: Montar_Filtro takes index 0 as no filter on position.
  ui::add_keyed(cboAccount_Position, kAllPositions, "");
  ui::add_keyed(cboAccount_Position, kNoPosition, kNoPositionKey);
  for (const Entry& e : positions_by_name()) ui::add_keyed(cboAccount_Position, e.label, e.key);
  cboAccount_Position.SetListIndex(0);
  cboBank_Account.Clear();
  ui::add_keyed(cboBank_Account, kAnyAccount, "");
  for (const Entry& e : bank_accounts()) ui::add_keyed(cboBank_Account, e.label, e.key);
  cboBank_Account.SetListIndex(0);
  Exibir_Grid(true);
}

// Rebuilds the header and drops every data row. The column order is shared with the cells array in
// cmdRefreshGrid_Click and with kSel, kValor, kTitle and kMovement; the two zero-width columns at
// the end carry the title and movement keys.
void frmAccount_Moviment_Resume::Configurar_Grid() {
  struct Column {
    const char* header;
    int width, alignment;
  };
  const Column columns[] = {
      {"SEL", 369, ui::flexAlignCenterBottom},
      {"Documento", 1378, ui::flexAlignCenterCenter},
      {"Vencimento", 1018, ui::flexAlignCenterCenter},
      {optReceber.Value() ? "Sacado" : "Cedente", 3230, ui::flexAlignLeftCenter},
      {"Data", 1018, ui::flexAlignCenterCenter},
      {"COD", 500, ui::flexAlignCenterCenter},
      {"Movimento", 2730, ui::flexAlignLeftCenter},
      {"Valor", 1100, ui::flexAlignRightCenter},
      {"Dt Extrato", 1018, ui::flexAlignGeneral},
      {"Bco", 500, ui::flexAlignGeneral},
      {"Conta", 1000, ui::flexAlignGeneral},
      {"", 0, ui::flexAlignGeneral},
      {"", 0, ui::flexAlignGeneral}};
  flgAccount.Clear();
  flgAccount.SetRows(1);
  flgAccount.SetCols(13);
  flgAccount.SetFixedRows(1);
  flgAccount.SetFixedCols(0);
  int col = 0;
  for (const Column& c : columns) {
    Marn_Generic::SetGridHeader(flgAccount, c.header, c.width, col);
    flgAccount.SetColAlignment(col++, c.alignment);
  }
}

void frmAccount_Moviment_Resume::Exibir_Grid(bool shown) {
  flgAccount.SetVisible(shown);
  fraDocumento.SetVisible(!shown);
  fraConta.SetVisible(!shown);
  cmdMoreFilters.SetCaption(shown ? "Mais Filtros >>" : "<< Mais Filtros");
}

// Parties and cash flow accounts are looked up by nature, so the chosen ones are dropped; movement
// codes and other filters stay. The grid is emptied too, which keeps its rows in step with the
// option that tbrTitulos_ButtonClick consults.
void frmAccount_Moviment_Resume::nature_changed() {
  fraSacadoCedente.SetCaption(optReceber.Value() ? "Sacado (Cliente)" : "Cedente (Fornecedor)");
  perCustDist.RemoveAll();
  perCafl.RemoveAll();
  Configurar_Grid();
}

// In search mode the typed code is left alone; otherwise it is padded to six digits, 42 becoming
// 000042, before the lookup. Receivables look up customers, payables the distributor table.
void frmAccount_Moviment_Resume::party_search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch)
    perCustDist.SetCode(Voq_Proc::ZeroFill(vb::Trim(perCustDist.Code()), 6));
  if (optReceber.Value())
    rs::customer_request(perCustDist, key, found, mode, false);
  else
    rs::register_request(perCustDist, "distributor", "dist_pkey", "dist_desc",
                         Session().CompanyCode, key, found, mode, "dist_code");
}

void frmAccount_Moviment_Resume::code_search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) perMofi.SetCode(Voq_Proc::ZeroFill(vb::Trim(perMofi.Code()), 4));
  rs::register_request(perMofi, "moviment_finance_type", "mofi_pkey", "mofi_desc",
                       Session().CompanyCode, key, found, mode, "mofi_code");
}

// Finds a cash flow account of the current nature, 'I' for receivables and 'D' for payables.
// Search mode lets the user pick one; the other modes build the key from company, site and the
// four-digit code.
void frmAccount_Moviment_Resume::cash_flow_search(std::string& key, bool& found, int mode) {
  const std::string nature = optReceber.Value() ? "I" : "D";
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "cash_flow";
    search.SearchField = "cafl_desc";
    search.ReturnField = "cafl_pkey";
    search.WHEREClause = "cafl_natu = '" + nature + "'";
    // A search that ends without a choice leaves key and found as the caller passed them.
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    perCafl.SetCode(vb::Trim(
        Marn_Generic::LookupValue("cafl_code", "cash_flow", "cafl_pkey", key).text_or_empty()));
  } else {
    perCafl.SetCode(Voq_Proc::ZeroFill(vb::Trim(perCafl.Code()), 4));
    key = Session().CompanyCode + Session().SiteCode + perCafl.Code();
  }
  // The nature is tested here as well, so a typed code of the other nature gives an empty
  // description and counts as not found.
  perCafl.SetDescription(
      vb::Trim(Marn_Generic::LookupValue("cafl_desc", "cash_flow", "cafl_pkey", key,
                                         " AND cafl_natu = '" + nature + "'")
                   .text_or_empty()));
  found = !perCafl.Description().empty();
}

// Adds the codes without clearing those already chosen, so settlement and reversal codes can be
// loaded one after the other.
void frmAccount_Moviment_Resume::load_codes(bool reversals) {
  for (const Entry& e : settlement_codes(reversals)) perMofi.AddEntry(e.key, e.label);
}

MovementFilter frmAccount_Moviment_Resume::Montar_Filtro() const {
  MovementFilter f;
  f.payables = !optReceber.Value();
  // Without a start date neither bound is set, whatever dtpFim shows.
  if (dtpInicio.Value()) {
    f.from = *dtpInicio.Value();
    f.to = dtpFim.Date();
  }
  if (chkFaixa.Value() == 1) {
    // A value of 100.00 with a variation of 5.00 gives 95.00 to 105.00; a variation of zero asks
    // for the exact value.
    const vb::Currency v = two(txtValorEspecifico.Value()), d = two(txtVariacao.Value());
    f.low = v - d;
    f.high = v + d;
  }
  f.parties = rs::keys_of(perCustDist);
  f.codes = rs::keys_of(perMofi);
  f.cash_flows = rs::keys_of(perCafl);
  const std::string position = ui::selected_key(cboAccount_Position);
  // Three cases: index 0 leaves position untouched, the "-" key sets it to empty for titles
  // without one, and another entry sets its own key.
  if (cboAccount_Position.ListIndex() > 0) f.position = position == kNoPositionKey ? "" : position;
  f.document = txtDocu_Numb.Text();
  // Text of blanks alone counts as no filter; other text is passed on untrimmed.
  if (vb::Trim(f.document).empty()) f.document.clear();
  f.bank_account = ui::selected_key(cboBank_Account);
  f.order = ui::selected_key(cboOrdem);
  f.descending = optDESC.Value();
  return f;
}

void frmAccount_Moviment_Resume::cmdRefreshGrid_Click() {
  Marn_Generic::BusyWork busy("Carregando movimentos...");
  // Queried before the grid is cleared, so an exception here leaves the previous rows in place.
  const std::vector<MovementRow> rows = movements(Montar_Filtro());
  Configurar_Grid();
  flgAccount.SetVisible(false);
  vb::Currency all, settled, reversed;
  flgAccount.SetRows(static_cast<int>(rows.size()) + 1);
  int row = 0;
  for (const MovementRow& m : rows) {
    ++row;
    // Entries stand in the column order of Configurar_Grid; the code is shortened to its last
    // three characters.
    const std::string cells[] = {"",
                                 m.document,
                                 day(m.due),
                                 m.party,
                                 day(m.moved),
                                 vb::Right(m.code, 3),
                                 m.description,
                                 standard(m.value),
                                 day(m.statement),
                                 m.bank,
                                 m.account,
                                 m.title,
                                 m.movement};
    for (int col = 0; col < 13; ++col) flgAccount.SetTextMatrix(row, col, cells[col]);
    flgAccount.SetRow(row);
    flgAccount.SetCol(kSel);
    flgAccount.SetCellFontBold(true);
    const vb::Currency v = engine::cut(m.value, 2);
    all += v;
    // Movements that don't settle enter the overall total alone, so settled and reversed needn't
    // add up to it.
    if (m.settles && !m.reverses) settled += v;
    if (m.settles && m.reverses) reversed += v;
  }
  if (rows.empty()) {
    flgAccount.SetRow(0);
    flgAccount.SetCol(kSel);
  }
  // The new rows carry no marks, so the marked sum starts again at zero.
  panMarcado.SetCaption(standard({}));
  panTotal.SetCaption(standard(all));
  panTotalQuitacao.SetCaption(standard(settled));
  panTotalEstorno.SetCaption(standard(reversed));
  Exibir_Grid(true);
}

void frmAccount_Moviment_Resume::flgAccount_Click(int row, int col) {
  // Clicks outside the mark column or on the header row are ignored.
  if (col != kSel || row < 1 || row >= flgAccount.Rows()) return;
  flgAccount.SetTextMatrix(row, kSel, flgAccount.TextMatrix(row, kSel) == "x" ? "" : "x");
  Atualiza_Marcados();
}

// Adds up the marked rows afresh on each call, so no running sum can drift from the marks.
void frmAccount_Moviment_Resume::Atualiza_Marcados() {
  vb::Currency marked;
  for (int row = 1; row < flgAccount.Rows(); ++row) {
    if (flgAccount.TextMatrix(row, kSel) != "x") continue;
    // The value as shown: thousands dots dropped, the decimal comma as the mark.
    const std::string shown =
        vb::Replace(vb::Replace(flgAccount.TextMatrix(row, kValor), ".", ""), ",", ".");
    // For example 1.234,50 is read as 1234.50; text that can't be parsed adds zero.
    marked += vb::Currency::parse(shown).value_or(vb::Currency());
  }
  panMarcado.SetCaption(standard(marked));
}

void frmAccount_Moviment_Resume::tbrTitulos_ButtonClick(const std::string& key) {
  if (key == "Detalhes") {
    // On the header row the title stays empty, so header text isn't taken for a key.
    const int row = flgAccount.Row();
    const std::string title =
        row >= 1 && row < flgAccount.Rows() ? flgAccount.TextMatrix(row, kTitle) : std::string();
    if (optReceber.Value())
      titles::show_receivable(title);
    else
      titles::show_payable(title);
  } else if (key == "Print") {
    GridPrintPage page;
    page.title = optReceber.Value() ? "Títulos a Receber" : "Títulos a Pagar";
    page.lines = {"Resultado de consulta de Movimentações Financeiras sobre Títulos"};
    const std::string logo = vb::Trim(Marn_Generic::LookupValue("ente_logo1_path", "enterprise",
                                                                "ente_pkey", Session().CompanyCode)
                                          .text_or_empty());
    std::error_code ec;
    // The error_code form reports failure without throwing: a path that can't be checked prints
    // without a logo.
    if (!logo.empty() && std::filesystem::exists(logo, ec)) page.logo_file = logo;
    const ReportScreens& screens = report_screens();
    // print_grid is a hook that may be unset; the user then gets the not-built notice instead of a
    // printout.
    if (!screens.print_grid) return core::services::show_not_built("Imprimir Listagem");
    screens.print_grid(flgAccount, page);
  }
}

// Nature, ordering and the rows on screen are left as they are. The range amounts needn't be reset
// here, as Montar_Filtro reads them only while chkFaixa is ticked.
void frmAccount_Moviment_Resume::cmdLimpar_Click() {
  for (ui::PersistCombo* p : {&perCustDist, &perMofi, &perCafl}) p->RemoveAll();
  dtpInicio.SetValue(vb::Date());
  dtpFim.SetValue(vb::Date());
  chkFaixa.SetValue(0);
  cboAccount_Position.SetListIndex(0);
  cboBank_Account.SetListIndex(0);
  txtDocu_Numb.SetText("");
}

}  // namespace finance::reports

/*
 * Computes a delivery-time index in three levels stored under a run key, then shows it from
 * supplier summary down to single deliveries. The controls of the first tab become an
 * IpeParameters value that only level 1 receives; levels 2 and 3 work from the run key, so the
 * steps must go in that order. run_ names the finished run that the grids, combos and report read,
 * while building_run_ names the one being written. On the last tab the combos cascade: supplier
 * refills orders, order refills products, and product loads the grid.
 */
#include "purchasing/screens/supplier_rating/frmIPE.h"

#include <array>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/supplier_rating/ipe_store.h"

namespace purchasing {

namespace {

constexpr const char* kSource = "frmIPE";
constexpr const char* kAll = "<TODOS>";
constexpr ui::Color kBandLight = ui::RGB(237, 235, 254);
constexpr ui::Color kBandDark = ui::RGB(215, 207, 254);

struct Column {
  const char* header;
  int width;
  int alignment;
};

// Leaves the grid with its header row only, so the loaders call it first to drop old rows. It ends
// by turning redraw back on, so a loader that wants redraw off must turn it off afterwards. count
// must not exceed the length of the array behind columns.
void format_grid(ui::FlexGrid& grid, const Column* columns, int count) {
  grid.SetRedraw(false);
  grid.SetFixedCols(0);
  grid.SetRows(1);
  grid.SetCols(count);
  grid.SetFixedRows(1);
  for (int c = 0; c < count; ++c) {
    Marn_Generic::SetGridHeader(grid, columns[c].header, columns[c].width, c);
    grid.SetColAlignment(c, columns[c].alignment);
  }
  grid.SetRedraw(true);
}

std::string text(const db::Recordset& rs, int column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}
// A null gives an empty cell and never reaches vb::Format, so a missing number is not shown as
// zero.
std::string formatted(const db::Recordset& rs, int column, std::string_view mask) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() ? std::string() : vb::Format(v, mask);
}
std::string or_na(const db::Recordset& rs, int column, std::string_view mask) {
  return rs.Fields(column).Value().is_null() ? std::string("N/A") : formatted(rs, column, mask);
}

// Appends a row holding the texts.
template <std::size_t N>
void add_row(ui::FlexGrid& grid, const std::array<std::string, N>& cells) {
  // Rows are numbered from 0, so the old row count is the index of the new row: with only the
  // header present Rows() is 1 and the texts go to row 1. The grid must already have at least N
  // columns.
  const int row = grid.Rows();
  grid.SetRows(row + 1);
  for (std::size_t c = 0; c < N; ++c) grid.SetTextMatrix(row, static_cast<int>(c), cells[c]);
}

constexpr int L = ui::flexAlignLeftCenter;
constexpr int C = ui::flexAlignCenterCenter;
constexpr int R = ui::flexAlignRightCenter;

// The columns of width 0 carry keys that the user does not see. tabIPE_Click reads the supplier
// from column 3 here and the supplier, product and order from columns 7, 8 and 9 of kLevel2, so
// moving a column means changing that method and the loader too.
constexpr Column kLevel3[] = {{"Fornecedor", 7270, L}, {"IPE", 1000, C}, {"C", 500, C}, {"", 0, L}};
constexpr Column kLevel2[] = {{"Pedido", 1000, C},
                              {"Produto", 1800, L},
                              {"Descrição", 4100, L},
                              {"Qtde", 1000, R},
                              {"Previsão", 1000, C},
                              {"IPE Individual", 1200, C},
                              {"IPE Pedido", 1000, C},
                              {"", 0, L},
                              {"", 0, L},
                              {"", 0, L}};
constexpr Column kLevel1[] = {{"Pedido", 850, C},
                              {"Produto", 2050, L},
                              {"Solicitado", 850, R},
                              {"Previsto", 1000, C},
                              {"Entregue", 1000, C},
                              {"Qtde", 1000, R},
                              {"Nota", 1000, C},
                              {"Atraso", 1000, C},
                              {"IPE [I]", 800, C},
                              {"IPE [R]", 800, C},
                              {"IPE [P]", 800, C},
                              {"", 0, L},
                              {"", 0, L},
                              {"", 0, L}};
constexpr Column kClasses[] = {{"", 0, L}, {"Início", 800, C}, {"Fim", 800, C}, {"C", 575, C}};

}  // namespace

frmIPE::frmIPE() : ui::Form("frmIPE") {
  SetCaption("Índice de Prazo de Entrega (IPE)");
  tabIPE.SetTabCaption(0, " IPE Nível 3");
  tabIPE.SetTabCaption(1, " IPE Nível 2");
  tabIPE.SetTabCaption(2, "IPE Nível 1");
  // The distributor field pads its code to six digits itself, while the buyer field gets only a
  // width here and is padded to seven in perComprador_Search.
  perDistribuidor.SetCodeWidth(6);
  perDistribuidor.SetZeroFill(true);
  perComprador.SetCodeWidth(7);
  txtDesconto.SetAllowNegative(true);
  lblHelp.SetCaption(
      "IPE [I] - IPE Individual. Indica o IPE baseado no atraso desta entrega\n"
      "IPE [R] - % Representatividade. Indica quanto o saldo entregue representa sobre o "
      "encomendado\n"
      "IPE [P] - IPE Ponderado. IPE rateado através de IPE [I] * IPE [R]");

  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  flgIPE_3.DblClick = [this] { flgIPE_3_DblClick(); };
  flgIPE_2.DblClick = [this] { flgIPE_2_DblClick(); };
  tabIPE.TabClick = [this](int previous) { tabIPE_Click(previous); };
  cboFornecedor.Click = [this] { cboFornecedor_Click(); };
  cboFornecedor_N1.Click = [this] { cboFornecedor_N1_Click(); };
  cboPedidos.Click = [this] { cboPedidos_Click(); };
  cboProdutos.Click = [this] { cboProdutos_Click(); };
  perComprador.Search = [this](std::string& k, bool& f, int m) { perComprador_Search(k, f, m); };
  perDistribuidor.Search = [this](std::string& k, bool& f, int m) {
    perDistribuidor_Event(k, f, m);
  };

  ui::Placement(fraPeriodo).row().field(dtpInicio).field("a", dtpFim);
  ui::Placement(fraDistribuidor).wide(perDistribuidor);
  ui::Placement(fraPenalidade).row().field("Descontar", txtDesconto).field(lblPontos);
  ui::Placement(fraClass).wide(flg_Class);
  ui::Placement(fraRelatorios).row().field(cboRpt).field(cmdPrint);
  ui::Placement(tabIPE, 0)
      .row()
      .field(fraPeriodo)
      .field(fraPenalidade)
      .done()
      .wide(fraDistribuidor)
      .row()
      .field("Tipo de Fornecedor", cboTipoFornecedor)
      .field("Comprador:", perComprador)
      .done()
      .row()
      .field(fraClass)
      .field(fraRelatorios)
      .done()
      .wide(flgIPE_3);
  ui::Placement(tabIPE, 1).field("Fornecedores Disponíveis", cboFornecedor).wide(flgIPE_2);
  ui::Placement(tabIPE, 2)
      .field("Fornecedores Disponíveis", cboFornecedor_N1)
      .row()
      .field("Pedidos Disponíveis", cboPedidos)
      .field("Produtos Disponíveis", cboProdutos)
      .done()
      .wide(flgIPE_1)
      .wide(lblHelp);
  ui::Placement(*this).wide(tabIPE).buttons({cmdRefreshGrid, cmdCancel});

  Formata_Grid_N3();
  Formata_Grid_N2();
  Formata_Grid_N1();
  Formata_Grid_Class();
}

void frmIPE::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Formata_Grid_N3();
  Formata_Grid_N2();
  Formata_Grid_N1();
  // The period starts as the last 30 days up to today: opened on 31 March, it runs from 1 March to
  // 31 March.
  dtpInicio.SetValue(vb::DateAdd("d", -30, vb::Date()));
  dtpFim.SetValue(vb::Date());
  // The detail tabs stay hidden until a run exists; cmdRefreshGrid_Click shows them after its
  // first success.
  tabIPE.SetTabVisible(1, false);
  tabIPE.SetTabVisible(2, false);
  Carregar_Classificacao();
  cboRpt.Clear();
  ui::add_keyed(cboRpt, "IPE Nível 3", "Stock_IPE_N3.rpt");
  cboRpt.SetListIndex(0);
  // The first range's points per day; none gives 0.
  const db::Value points =
      Marn_Generic::LookupValue("ripe_pontuacao_por_dia", "Report_IPE_Classification", "ripe_pkey",
                                db::Value("ripe_pkey"), {}, nullptr, false);
  txtDesconto.SetValue(std::stod(Marn_Generic::SqlNumber(points, 2)));
  cboTipoFornecedor.Clear();
  // The positions matter: Parameters() reads index 0 as no restriction, index 1 as the undefined
  // type, and takes a key only from index 2 on. An entry inserted before the loop would shift that
  // meaning.
  cboTipoFornecedor.AddItem(kAll);
  cboTipoFornecedor.AddItem("<INDEFINIDO>");
  db::Recordset rs = ipe_supplier_types(Session().Connection());
  for (; !rs.EOF_(); rs.MoveNext()) ui::add_keyed(cboTipoFornecedor, text(rs, 0), text(rs, 1));
  cboTipoFornecedor.SetListIndex(0);
  mod_General_Trevandolio::SetControlsFont(*this, "Tahoma");
}

void frmIPE::Form_Unload(int& /*Cancel*/) {
  // Without a finished run there are no rows of this window to remove, and the database is not
  // touched.
  if (run_.empty()) return;
  try {
    discard_ipe_run(Session().Connection(), run_);
  } catch (const std::exception&) {
    // The window closes all the same; the rows of its run stay behind until cleaned up.
    Marn_Generic::HandleError(false, false, "frmIPE.Form_Unload()");
  }
  run_.clear();
}

IpeParameters frmIPE::Parameters() const {
  IpeParameters p;
  // A date picker without a value counts as today, at either end of the period.
  p.start = dtpInicio.Value().value_or(vb::Date());
  p.end = dtpFim.Value().value_or(vb::Date());
  for (const ui::PersistEntry& e : perDistribuidor.entries()) p.suppliers.push_back(e.key);
  // For index 0, and when nothing is selected, p.type keeps the default of IpeParameters.
  const int type = cboTipoFornecedor.ListIndex();
  if (type == 1) {
    p.type = IpeParameters::Type::Undefined;
  } else if (type > 1) {
    p.type = IpeParameters::Type::One;
    p.type_key = ui::key_of(cboTipoFornecedor, type);
  }
  // The description is filled only when the lookup found the buyer, so a code that matched nobody
  // does not restrict the calculation. The key is company, site and code joined: company "01",
  // site "02" and code "0000123" would give "01020000123".
  if (!vb::Trim(perComprador.Description()).empty())
    p.buyer_key = Session().CompanyCode + Session().SiteCode + perComprador.Code();
  p.points_per_day = txtDesconto.Value();
  // One customization id alone turns this flag on; every other one leaves it false.
  p.foreign_on_supplier_date = Session().CustomizationId == "RUVO";
  return p;
}

// Reads the controls at the moment of processing and writes under building_run_, which must be set
// before the call. It has no path that returns false: a failure in ipe_level_1 can leave only as
// an exception, which also keeps the later levels from running.
bool frmIPE::Apurar_Nivel_1() {
  const IpeParameters p = Parameters();
  Marn_Generic::BeginWork("Apurando entregas no período...");
  ipe_level_1(Session().Connection(), building_run_, p);
  return true;
}

bool frmIPE::Sintetizar_Nivel_2() {
  Marn_Generic::BeginWork("Sintetizando em Nível 2...");
  ipe_level_2(Session().Connection(), building_run_);
  return true;
}

// Passes the same classes_ object that Get_Classificacao uses, so both take their class labels
// from one source.
bool frmIPE::Sintetizar_Nivel_3() {
  Marn_Generic::BeginWork("Sintetizando em Nível 3...");
  ipe_level_3(Session().Connection(), building_run_, classes_);
  return true;
}

std::string frmIPE::Get_Classificacao(double value) {
  return classes_.classify(Session().Connection(), value);
}

void frmIPE::cmdRefreshGrid_Click() {
  if (ui::MsgBox("Confirma cálculo de IPE conforme parâmetros definidos?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // The busy pointer lasts until the method returns. DoEvents lets waiting messages, such as the
  // repaint after the message box closes, be handled before the long calculation starts.
  ui::BusyPointer busy;
  ui::DoEvents();
  db::Connection& conn = Session().Connection();
  bool done = false;
  // The new run replaces this window's last one in the same transaction: a failure keeps the
  // last result and leaves nothing of the new one.
  const bool committed = Marn_Generic::DoTransaction(
      [&] {
        // Both the flag and the new key are set inside the body, so an execution of it never
        // builds on what an earlier attempt left.
        done = false;
        building_run_ = new_ipe_run(conn);
        if (!run_.empty()) discard_ipe_run(conn, run_);
        done = Apurar_Nivel_1() && Sintetizar_Nivel_2() && Sintetizar_Nivel_3();
      },
      "frmIPE.cmdRefreshGrid_Click()");
  // run_ changes only after the commit; until then it still names the old rows, which a rollback
  // brings back. It must be set before Carregar_Grid_N3, which queries by it. The other two grids
  // are not loaded here but when their tab is opened.
  if (committed && done) {
    run_ = building_run_;
    Carregar_Grid_N3();
    tabIPE.SetTabVisible(1, true);
    tabIPE.SetTabVisible(2, true);
  }
  // Cleared on success and failure alike, as the key has meaning only during processing; EndWork
  // then ends the progress display the three steps began.
  building_run_.clear();
  Marn_Generic::EndWork();
}

void frmIPE::cmdPrint_Click() {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  const int entry = cboRpt.ListIndex();
  Cls_Crystal report;
  // With no report selected, List is not called with -1 and the title is just the suffix.
  // Otherwise the entry's first 50 characters are used.
  report.WindowTitle(vb::Trim(vb::Left(entry < 0 ? "" : cboRpt.List(entry), 50)) + " - PREVIEW");
  report.WindowState(ui::vbMaximized);
  // The key of the chosen entry is the report's file name, as Form_Load stored it; the folder
  // comes from the settings.
  report.Report_Filename(ui::selected_key(cboRpt));
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.AddFormula(
      "f_periodo",
      "'Período de Entrega: " + vb::Format(db::Value(Parameters().start), "dd/MM/yyyy") + " a " +
          vb::Format(db::Value(Parameters().end), "dd/MM/yyyy") + "'");
  // The report shows this window's run; a run key is a generated uuid, so it quotes as is.
  report.AddFormula("f_run", "'" + run_ + "'");
  report.ShowReport(false, false, false);
}

void frmIPE::cmdCancel_Click() { Unload(); }

void frmIPE::flgIPE_3_DblClick() {
  // Row 0 is the header and opens nothing. Only the tab changes here; finding the picked supplier
  // is left to tabIPE_Click, which reads the grid's current row.
  if (flgIPE_3.Row() > 0) tabIPE.SetTab(1);
}

void frmIPE::flgIPE_2_DblClick() {
  if (flgIPE_2.Row() > 0) tabIPE.SetTab(2);
}

void frmIPE::tabIPE_Click(int /*previous_tab*/) {
  if (tabIPE.Tab() == 1) {
    const int row = flgIPE_3.Row();
    // There is no direct call to load the grid: that is left to cboFornecedor_Click, once
    // Carregar_Fornecedores has selected an entry.
    Carregar_Fornecedores(cboFornecedor, row > 0 ? flgIPE_3.TextMatrix(row, 3) : "");
  } else if (tabIPE.Tab() == 2) {
    const int row = flgIPE_2.Row();
    // With no valid data row all three keys stay empty and the combos remain on their first entry,
    // which shows everything.
    const bool picked = row > 0 && row < flgIPE_2.Rows();
    const std::string supplier = picked ? flgIPE_2.TextMatrix(row, 7) : "";
    const std::string product = picked ? flgIPE_2.TextMatrix(row, 8) : "";
    const std::string order = picked ? flgIPE_2.TextMatrix(row, 9) : "";
    // Supplier, order, product is the required order. cboPedidos is filled only through the
    // supplier's click handler and cboProdutos only through the order's, so looking up a key
    // earlier would search an old list. A key that is not found leaves the selection as the refill
    // set it.
    Carregar_Fornecedores(cboFornecedor_N1, supplier);
    if (const int i = order.empty() ? -1 : ui::find_key(cboPedidos, order); i >= 0)
      cboPedidos.SetListIndex(i);
    if (const int i = product.empty() ? -1 : ui::find_key(cboProdutos, product); i >= 0)
      cboProdutos.SetListIndex(i);
  }
}

// Lists only suppliers present in the current run. The first entry is added without a key; it is
// selected when supplier_key is empty or has no rows in this run, so the combo never ends up
// without a selection.
void frmIPE::Carregar_Fornecedores(ui::ComboBox& combo, const std::string& supplier_key) {
  combo.Clear();
  combo.AddItem(kAll);
  db::Recordset rs = ipe_run_suppliers(Session().Connection(), run_);
  for (; !rs.EOF_(); rs.MoveNext()) ui::add_keyed(combo, text(rs, 0), text(rs, 1));
  const int found = supplier_key.empty() ? -1 : ui::find_key(combo, supplier_key);
  combo.SetListIndex(found >= 0 ? found : 0);
}

void frmIPE::Carregar_Pedidos(const std::string& supplier_key) {
  cboPedidos.Clear();
  cboPedidos.AddItem(kAll);
  db::Recordset rs = ipe_run_orders(Session().Connection(), run_, supplier_key);
  for (; !rs.EOF_(); rs.MoveNext()) ui::add_keyed(cboPedidos, text(rs, 0), text(rs, 1));
  // Selecting the first entry leaves the next step to cboPedidos_Click, which rebuilds the
  // products for the new order list.
  cboPedidos.SetListIndex(0);
}

void frmIPE::cboFornecedor_Click() { Carregar_Grid_N2(); }

void frmIPE::cboFornecedor_N1_Click() { Carregar_Pedidos(ui::selected_key(cboFornecedor_N1)); }

void frmIPE::cboPedidos_Click() {
  cboProdutos.Clear();
  cboProdutos.AddItem(kAll);
  const std::string order = ui::selected_key(cboPedidos);
  // Products are listed for one order only. With all orders selected there is no key, and the
  // combo offers just its first entry.
  if (!order.empty()) {
    db::Recordset rs = ipe_run_order_products(Session().Connection(), run_, order);
    for (; !rs.EOF_(); rs.MoveNext()) ui::add_keyed(cboProdutos, text(rs, 0), text(rs, 1));
  }
  cboProdutos.SetListIndex(0);
}

void frmIPE::cboProdutos_Click() { Carregar_Grid_N1(); }

// The counts here must equal the lengths of the column arrays and the number of cells the loaders
// pass to add_row.
void frmIPE::Formata_Grid_N3() { format_grid(flgIPE_3, kLevel3, 4); }
void frmIPE::Formata_Grid_N2() { format_grid(flgIPE_2, kLevel2, 10); }
void frmIPE::Formata_Grid_N1() { format_grid(flgIPE_1, kLevel1, 14); }
void frmIPE::Formata_Grid_Class() { format_grid(flg_Class, kClasses, 4); }

void frmIPE::Carregar_Classificacao() {
  Formata_Grid_Class();
  db::Recordset rs = ipe_class_rows(Session().Connection());
  for (; !rs.EOF_(); rs.MoveNext())
    add_row<4>(flg_Class, {text(rs, 0), formatted(rs, 1, "Standard"), formatted(rs, 2, "Standard"),
                           text(rs, 3)});
}

void frmIPE::Carregar_Grid_N3() {
  Formata_Grid_N3();
  db::Recordset rs = ipe_level_3_rows(Session().Connection(), run_);
  // This comes after Formata_Grid_N3 because that call turns redraw on again.
  flgIPE_3.SetRedraw(false);
  for (; !rs.EOF_(); rs.MoveNext())
    add_row<4>(flgIPE_3, {text(rs, 0), formatted(rs, 1, "#0.00"), text(rs, 2), text(rs, 3)});
  flgIPE_3.SetRedraw(true);
  // Puts the current row on the header, so opening the second tab without picking a supplier lists
  // all of them.
  flgIPE_3.SetRow(0);
}

// Colours the last row of the grid, so it must be called right after add_row. The colour switches
// when the order key changes: orders A, A, B, C come out light, light, dark, light. Row 1 switches
// in any case, because band_order_ may still hold the same key from an earlier load or from the
// other grid.
void frmIPE::band(ui::FlexGrid& grid, const std::string& order_key) {
  const int row = grid.Rows() - 1;
  if (row == 1 || order_key != band_order_)
    band_colour_ = band_colour_ == kBandLight ? kBandDark : kBandLight;
  band_order_ = order_key;
  mod_Shared::PaintGridRow(grid, row, 0, band_colour_, false, -1);
}

void frmIPE::Carregar_Grid_N2() {
  ui::BusyPointer busy;
  ui::DoEvents();
  Formata_Grid_N2();
  // Starting from a colour other than the light one makes the first order light on every load,
  // whatever the last load ended with.
  band_colour_ = ui::kDefaultColor;
  db::Recordset rs =
      ipe_level_2_rows(Session().Connection(), run_, ui::selected_key(cboFornecedor));
  // The grid is hidden while rows are added and painted one by one, which spares a redraw for
  // each.
  flgIPE_2.SetVisible(false);
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The last three cells are the hidden supplier, product and order keys that tabIPE_Click reads
    // back; the order key also drives the banding.
    add_row<10>(flgIPE_2, {text(rs, 0), text(rs, 1), text(rs, 2), formatted(rs, 3, "#0.000"),
                           formatted(rs, 4, "Short Date"), formatted(rs, 5, "Standard"),
                           formatted(rs, 6, "Standard"), text(rs, 7), text(rs, 8), text(rs, 9)});
    band(flgIPE_2, text(rs, 9));
  }
  flgIPE_2.SetVisible(true);
}

void frmIPE::Carregar_Grid_N1() {
  ui::BusyPointer busy;
  ui::DoEvents();
  Formata_Grid_N1();
  band_colour_ = ui::kDefaultColor;
  // The three combo keys narrow the rows together, which is why this load hangs on the product
  // combo, the last to be refilled.
  db::Recordset rs =
      ipe_level_1_rows(Session().Connection(), run_, ui::selected_key(cboFornecedor_N1),
                       ui::selected_key(cboPedidos), ui::selected_key(cboProdutos));
  flgIPE_1.SetVisible(false);
  for (; !rs.EOF_(); rs.MoveNext()) {
    // Field 14 is not shown; its being null decides that the invoice column reads N/A, whatever
    // field 6 holds.
    const bool no_document = rs.Fields(14).Value().is_null();
    add_row<14>(flgIPE_1,
                {text(rs, 0), text(rs, 1), formatted(rs, 2, "#0.000"),
                 formatted(rs, 3, "dd/MM/yyyy"), or_na(rs, 4, "dd/MM/yyyy"), or_na(rs, 5, "#0.000"),
                 no_document ? std::string("N/A") : text(rs, 6), text(rs, 7) + " Dias",
                 formatted(rs, 8, "Standard"), formatted(rs, 9, "#0.00") + "%",
                 formatted(rs, 10, "Standard"), text(rs, 11), text(rs, 12), text(rs, 13)});
    band(flgIPE_1, text(rs, 13));
  }
  flgIPE_1.SetVisible(true);
}

void frmIPE::perComprador_Search(std::string& key, bool& found, int mode) {
  found = false;
  const std::string prefix = Session().CompanyCode + Session().SiteCode;
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Generic.Table = "employee";
    search.Generic.SearchField = "empl_desc";
    search.Generic.ReturnField = "empl_pkey";
    // A cancelled search returns with found false and leaves the key, code and description as they
    // were.
    if (!search.Generic.ShowSearch("", false)) return;
    key = search.Generic.GenericPkey();
    perComprador.SetCode(
        vb::Trim(Marn_Generic::LookupValue("empl_code", "employee", "empl_pkey", db::Value(key))
                     .text_or_empty()));
  } else {
    // A typed code is padded before the key is built, so "123" becomes "0000123" and matches the
    // key form used in Parameters().
    perComprador.SetCode(Voq_Proc::ZeroFill(perComprador.Code(), 7));
    key = prefix + perComprador.Code();
  }
  // Both ways end in this lookup by key, and a buyer counts as found only if the description is
  // not blank. A code that matches nothing also clears the old description.
  perComprador.SetDescription(
      vb::Trim(Marn_Generic::LookupValue("empl_desc", "employee", "empl_pkey", db::Value(key))
                   .text_or_empty()));
  found = !perComprador.Description().empty();
}

void frmIPE::perDistribuidor_Event(std::string& key, bool& found, int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    search.Generic.Table = "distributor";
    search.Generic.SearchField = "dist_desc";
    search.Generic.ReturnField = "dist_pkey";
    if (!search.Generic.ShowSearch("", false)) return;
    key = search.Generic.GenericPkey();
    perDistribuidor.SetCode(
        vb::Trim(Marn_Generic::LookupValue("dist_code", "distributor", "dist_pkey", db::Value(key))
                     .text_or_empty()));
  } else {
    // The distributor key has the company but no site, unlike the buyer's, and the code is not
    // padded here because the field is set to do so.
    key = Session().CompanyCode + perDistribuidor.Code();
  }
  perDistribuidor.SetDescription(
      vb::Trim(Marn_Generic::LookupValue("dist_desc", "distributor", "dist_pkey", db::Value(key))
                   .text_or_empty()));
  found = !perDistribuidor.Description().empty();
}

}  // namespace purchasing

// The billing page's manufacturers panel: the user lists manufacturers and a period; a refresh
// shows per manufacturer the sales of its own products, those of the finished products made
// with its components (weighted by their cost share), the total, the purchases and, per
// currency, the import orders; the chart compares the selected one's billing and purchases.
#include <exception>
#include <string>
#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "custom/screens/quenda/summary/frmResumo_QUENDA.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace custom {

namespace {

namespace qs = quenda_summary;

// The list entry: "code - description", blanks, and the key in its last ten characters.
std::string entry_text(const qs::Manufacturer& m, const std::string& key) {
  return m.code + " - " + m.description + std::string(200, ' ') + key;
}
// Reads the key back from the fixed tail that entry_text writes, so the two must agree on ten
// characters. For the key "123" the tail is seven blanks and "123", trimmed to "123"; a key longer
// than ten characters would lose its head.
std::string entry_key(const std::string& text) { return vb::Trim(vb::Right(text, 10)); }

std::string standard(double v) { return vb::Format(v, "Standard"); }

// Items are addressed by position, so missing ones are appended first: on a record of one item,
// index 3 adds items 1 to 3 and then writes the last. The number stays the item's value, which the
// chart reads back; the formatted text is just the caption.
void set_number(ui::ReportRecord& r, int index, double value) {
  while (r.ItemCount() <= index) r.AddItem(vb::Variant());
  r.Item(index).SetValue(value);
  r.Item(index).SetCaption(standard(value));
}

}  // namespace

// Places the controls, then defines the grid columns, then wires the events. The loader writes its
// record items to these same column indexes, so a column moved here must move in the kL3 constants
// too.
void frmResumo_QUENDA::lay_out_manufacturers() {
  ui::Placement(tabFaturamento, 3).wide(grpF_L3);
  ui::Placement(grpF_L3)
      .row()
      .field("Fabricante:", cboF_Fabricante)
      .field(cmdF_Fabricante)
      .field(cmdF_Fabricante_Rem)
      .done()
      .row()
      .field("Período:", cboFat_L3_Periodo)
      .field("De:", dtpF_L3_Inicio)
      .field("a", dtpF_L3_Fim)
      .field(cmdF_L3_Refresh)
      .done()
      .field(Label1)
      .wide(panF_L3_Dados);
  // Rows cannot put two wide controls side by side: the grid and the chart take the two cells
  // of the frame's one row.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&rptF_L3, &chartF_L3})
    c->SetContainer(&panF_L3_Dados);
  rptF_L3.set_layout(ui::cell(0, 0));
  chartF_L3.set_layout(ui::cell(0, 1));
  cboF_Fabricante.SetStyle(ui::vbComboDropdownList);
  struct Col {
    int index;
    const char* caption;
    int width;
    bool right, visible;
  };
  // Columns 6 to 9 wait hidden and untitled until a refresh gives them a currency. The key column
  // stays hidden: the loader uses it to match import orders to rows.
  static constexpr Col kCols[] = {
      {kL3Fabricante, "Fabricante", 4000, false, true},
      {kL3Direto, "Faturamento Direto", 1500, true, true},
      {kL3Indireto, "Faturamento Indireto", 1500, true, true},
      {kL3Total, "Faturamento Total", 1500, true, true},
      {kL3Compra, "Compra Total", 1500, true, true},
      {kL3Importacoes, "Importacoes", 0, false, false},
      {6, "", 1500, true, false},
      {7, "", 1500, true, false},
      {8, "", 1500, true, false},
      {9, "", 1500, true, false},
      {kL3Key, "prod_fact_fkey", 0, false, false},
  };
  for (const Col& c : kCols) {
    ui::ReportColumn& col = rptF_L3.Columns().Add(c.index, c.caption, c.width);
    col.SetVisible(c.visible);
    col.SetEditable(false);
    if (c.right) {
      col.SetAlignment(ui::vbRightJustify);
      col.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  cmdF_Fabricante.Click = [this] { cmdF_Fabricante_Click(); };
  cmdF_Fabricante_Rem.Click = [this] { cmdF_Fabricante_Rem_Click(); };
  cmdF_L3_Refresh.Click = [this] { cmdF_L3_Refresh_Click(); };
  rptF_L3.SelectionChanged = [this] { rptF_L3_SelectionChanged(); };
  // The preset sets the dates and a typed date clears the preset; neither refreshes.
  cboFat_L3_Periodo.Click = [this] {
    period_chosen(cboFat_L3_Periodo, dtpF_L3_Inicio, dtpF_L3_Fim, false, nullptr);
  };
  for (ui::DatePicker* p : {&dtpF_L3_Inicio, &dtpF_L3_Fim})
    p->Change = [this, p] {
      // ActiveControl tells a date typed by the user from one set by the preset: while the combo
      // has the focus, a change in the pickers leaves the preset standing. Without the test,
      // choosing a preset could clear it again.
      if (!loading_ && ActiveControl() == p && cboFat_L3_Periodo.ListIndex() >= 0)
        cboFat_L3_Periodo.SetListIndex(-1);
    };
}

// The same manufacturer may be listed twice; the grid shows it once.
void frmResumo_QUENDA::cmdF_Fabricante_Click() {
  Cls_Search_Generic search;
  search.Table = "Factory";
  search.SearchField = "fact_desc";
  search.ReturnField = "fact_pkey";
  search.ShowSearch("Fabricantes", false);
  const std::string key = vb::Trim(search.GenericPkey());
  if (key.empty()) return;
  const std::optional<qs::Manufacturer> m = qs::manufacturer(key);
  if (!m) return;
  cboF_Fabricante.AddItem(entry_text(*m, key));
  cboF_Fabricante.SetListIndex(cboF_Fabricante.NewIndex());
}

void frmResumo_QUENDA::cmdF_Fabricante_Rem_Click() {
  if (cboF_Fabricante.ListIndex() >= 0) cboF_Fabricante.RemoveItem(cboF_Fabricante.ListIndex());
  // Selects the last entry left: with two left that is index 1, with none it is -1, which means no
  // selection.
  cboF_Fabricante.SetListIndex(cboF_Fabricante.ListCount() - 1);
}

// Gathers the keys, loads the grid and then redraws the chart from the selected row. A failed load
// returns before the chart step.
void frmResumo_QUENDA::cmdF_L3_Refresh_Click() {
  if (cboF_Fabricante.ListCount() == 0) {
    ui::MsgBox("Relacione ao menos 1 fabricante para análise.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < cboF_Fabricante.ListCount(); ++i)
    keys.push_back(entry_key(cboF_Fabricante.List(i)));
  ui::Screen::SetMousePointer(ui::vbHourglass);
  try {
    Carregar_Faturamento_Fabricante(keys, dtpF_L3_Inicio.Date(), dtpF_L3_Fim.Date());
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(false, false, "frmResumo_QUENDA.cmdF_L3_Refresh_Click");
    return;
  }
  Marn_Generic::EndWork();
  rptF_L3_SelectionChanged();
}

// The rows as read, completed with the indirect billing and the totals; then one column per
// currency of the import orders (more columns than the four first when the period has more
// currencies), filled for the manufacturers that have a row.
void frmResumo_QUENDA::Carregar_Faturamento_Fabricante(const std::vector<std::string>& keys,
                                                       vb::DateTime start, vb::DateTime end) {
  rptF_L3.Records().DeleteAll();
  // Currency columns of an earlier refresh are hidden, not removed, including those added past the
  // key column; the currency loop below finds them by index and reuses them.
  for (int c = kL3FirstCurrency; c < rptF_L3.Columns().Count(); ++c)
    if (c != kL3Key) rptF_L3.Columns().Find(c)->SetVisible(false);
  for (const qs::ManufacturerBilling& b : qs::manufacturer_billing(keys, start, end)) {
    ui::ReportRecord& r = rptF_L3.Records().Add();
    r.AddItem(b.text).SetCaption(b.text);
    const double indirect = qs::indirect_billing(b.key, start, end);
    set_number(r, kL3Direto, b.direct);
    set_number(r, kL3Indireto, indirect);
    set_number(r, kL3Total, b.direct + indirect);
    // Total purchases add both parts, 300 and 50 giving 350; the second part is also kept by
    // itself in the hidden column that follows.
    set_number(r, kL3Compra, b.purchases_in + b.purchases_own);
    set_number(r, kL3Importacoes, b.purchases_own);
    // Zeros fill items 6 to 9 so that the AddItem below puts the key at index 10, where the import
    // orders look for it. Without them the key would become item 6.
    for (int c = kL3FirstCurrency; c < kL3Key; ++c) set_number(r, c, 0);
    r.AddItem(b.key).SetCaption(b.key);
  }
  std::string seen;
  int next = kL3FirstCurrency;
  int column = -1;
  // `column` is the one opened last, and a currency already seen writes to it without a lookup, so
  // the rows must arrive grouped by currency.
  for (const qs::ImportTotal& t : qs::import_orders(keys, start, end)) {
    if (vb::InStr(seen, t.currency + "|") == 0) {
      seen += t.currency + "|";
      // Index 10 belongs to the key and is stepped over: the first four currencies take 6 to 9, a
      // fifth takes 11 and a sixth 12, columns that are added if they do not exist yet.
      if (next == kL3Key) next = kL3Key + 1;
      if (rptF_L3.Columns().Find(next) == nullptr)
        rptF_L3.Columns().Add(next, "", 1500).SetAlignment(ui::vbRightJustify);
      ui::ReportColumn& col = *rptF_L3.Columns().Find(next);
      col.SetCaption("Compras em " + t.description);
      col.SetHeaderAlignment(ui::vbRightJustify);
      col.SetVisible(true);
      column = next++;
    }
    const double total = Marn_Generic::SqlNumberValue(t.total, 2);
    for (int i = 0; i < rptF_L3.Records().Count(); ++i) {
      ui::ReportRecord& r = rptF_L3.Records().Record(i);
      // Matches on the hidden key item; an order total whose manufacturer has no row in the grid
      // is dropped.
      if (r.Item(kL3Key).Value().text_or_empty() != t.manufacturer) continue;
      while (r.ItemCount() <= column) r.AddItem(0.0);
      r.Item(column).SetValue(total);
      r.Item(column).SetCaption(t.symbol + " " + standard(total));
    }
  }
  rptF_L3.Populate();
}

// Runs when the grid's selection changes and at the end of a refresh. The titles are emptied
// first, so without a selected record no earlier manufacturer's name stays above the chart.
void frmResumo_QUENDA::rptF_L3_SelectionChanged() {
  chartF_L3.SetTitle({});
  chartF_L3.SetSubtitle({});
  if (rptF_L3.SelectedRows().Count() == 0) {
    chartF_L3.Refresh();
    return;
  }
  const ui::ReportRecord* r = rptF_L3.SelectedRows().Row(0).Record();
  if (r == nullptr) {
    chartF_L3.Refresh();
    return;
  }
  const std::string subtitle =
      "Período: " + vb::Format(vb::Variant(dtpF_L3_Inicio.Date()), "dd/MM/yyyy") + " a " +
      vb::Format(vb::Variant(dtpF_L3_Fim.Date()), "dd/MM/yyyy");
  // The figures come from the row's own items, so a change of selection runs no query.
  Montar_Grafico_Fabricante(r->Item(kL3Fabricante).Caption(), r->Item(kL3Total).Value().to_double(),
                            r->Item(kL3Compra).Value().to_double(), subtitle, "Faturamento");
}

void frmResumo_QUENDA::Montar_Grafico_Fabricante(const std::string& title, double billing,
                                                 double purchases, const std::string& subtitle,
                                                 const std::string& prefix) {
  chartF_L3.SetTitle(title);
  chartF_L3.SetSubtitle(subtitle);
  chartF_L3.SetShowLegend(true);
  chartF_L3.ClearSeries();
  // The margin is worked out here: billing 1000 and purchases 400 give a bar of 600, and purchases
  // above billing give a negative one.
  const std::pair<std::string, double> bars[] = {{prefix + " Total", billing},
                                                 {"Compra Total", purchases},
                                                 {"Margem Bruta", billing - purchases}};
  for (const auto& [name, value] : bars) {
    ui::ChartSeries& s = chartF_L3.AddSeries(name);
    s.type = ui::chartBar;
    s.label_format = "Currency";
    // The index is that of the series just added. The three points share the argument "0", so the
    // bars stand together as one group.
    chartF_L3.AddPoint(chartF_L3.SeriesCount() - 1, "0", value);
  }
  chartF_L3.SetValueAxisFormat("Currency");
  chartF_L3.Refresh();
}

}  // namespace custom

/*
 * Shows what a programming consumed or is about to consume, and works out the unit cost of the
 * product. VoqLoad reads the heading and the components into rows_, from which fill_grid draws the
 * grid; totals then sums the cells drawn. An edited quantity is checked and written to rows_ by
 * rptDown_ValueChanging, after which Recalcular_Custos fetches the costs again and redraws. rows_
 * is therefore the source and the grid a copy of it. With lock_ set, the same form is a read-only
 * view of stored figures.
 */
#include "production/screens/programming/frmOP_Moviment_Down_New.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
constexpr const char* kQty = "#,###,##0.000#####";
constexpr const char* kCost = "#,###,##0.00##";
constexpr unsigned kEditable = 0xE0E0E0;

double cut2(double v) { return taken2(v); }
// Reads a number from text by way of SqlNumber, so that strtod gets that function's output and not
// what the user typed. Text without a number at its start gives 0.
double cut2_text(const std::string& t) {
  return std::strtod(Marn_Generic::SqlNumber(db::Value(t), 2).c_str(), nullptr);
}
std::string plain(double v) { return vb::Trim(vb::CStr(vb::Variant(v))); }

}  // namespace

frmOP_Moviment_Down_New::frmOP_Moviment_Down_New() : ui::Form("frmOP_Moviment_Down_New") {
  SetCaption("Produzir - Baixa de Processo Fabril");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdGerarOP.Click = [this] { cmdGerarOP_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  optCusto_Medio.Click = [this] { optCusto_Medio_Click(); };
  optCusto_Reposicao.Click = [this] { optCusto_Reposicao_Click(); };
  optCusto_Manual.Click = [this] { optCusto_Manual_Click(); };
  txtPerda.Change = [this] { txtPerda_Change(); };
  dtpEnd_Date.Change = [this] { dtpEnd_Date_Change(); };
  dtpEnd_Date.SetCheckBox(true);
  rptDown.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                 vb::Variant& value, bool& cancel) {
    // The grid raises this for any cell; the used quantity is the one that needs checking.
    if (item.Index() != kColUsed) return;
    // The row is identified by its hidden history key and not by its position in the grid.
    rptDown_ValueChanging(item.Record().Item(kColHistory).Value().text_or_empty(), value, cancel);
  };
  rptDown.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    // By now rptDown_ValueChanging has stored the accepted quantity in rows_, so the recalculation
    // sees it.
    Recalcular_Custos();
  };
  // The product alone on its row, so that its description has the frame's whole width; its
  // unit beside the programmed quantity.
  ui::Placement(fraProduzir)
      .field("Produto Acabado:", panProduto_Acabado)
      .row()
      .field("Programado:", panProgramado)
      .field(panUnidade)
      .field("Produzido:", txtQtde)
      .field("Perda / Quebra:", txtPerda)
      .field("Em RQD:", panEm_RQD);
  ui::Placement(fraConclusao).field(dtpEnd_Date);
  ui::Placement(fraCusto)
      .row()
      .field(optCusto_Medio)
      .field(optCusto_Reposicao)
      .field(optCusto_Manual)
      .field(txtCusto_Unitario);
  ui::Placement(fraComponentes)
      .wide(rptDown)
      .wide(lblCusto_Apont)
      .buttons({cmdRptPreview, cmdExportCSV});
  ui::Placement(*this)
      .wide(fraProduzir)
      .row()
      .field(fraConclusao)
      .field(fraCusto)
      .done()
      .wide(fraComponentes)
      .buttons({cmdGerarOP})
      .buttons({cmdSalvar, cmdFechar});
}

void frmOP_Moviment_Down_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  no_messages_ = false;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  dtpEnd_Date.SetValue(now);
  // A conclusion later than the present moment cannot be chosen.
  dtpEnd_Date.SetMaxDate(now);
  // With retroactive dates blocked, the date stays fixed at the present moment. Otherwise it
  // starts blank, and cost_date uses the server's date until one is chosen.
  if (Marn_Generic::GetSetting("PRODUCAO_DATA_RETR_BLOCK") == "1")
    dtpEnd_Date.SetEnabled(false);
  else
    dtpEnd_Date.SetValue(std::nullopt);
  format_grid(true, true);
  const bool manual = Marn_Generic::GetSetting("PRODUCAO_CUSTO_MANUAL") == "1";
  optCusto_Manual.SetEnabled(manual);
  txtCusto_Unitario.SetEnabled(manual);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) rptDown.SetWatermark(logo->Picture(), 20);
  }
}

// Builds the columns from scratch, showing the average pair, the replacement pair or both. It
// deletes the records and restores the standard captions, so fill_grid and any change of caption
// or visibility have to come after it.
void frmOP_Moviment_Down_New::format_grid(bool average, bool replacement) {
  rptDown.Records().DeleteAll();
  rptDown.Columns().DeleteAll();
  const char* captions[kCols] = {
      "Código",          "Descrição",   "Alocado",         "Utilizado", "Desvio", "Custo Médio",
      "Custo Reposição", "Total Médio", "Total Reposição", "",          "",       ""};
  const int widths[kCols] = {100, 200, 100, 100, 100, 100, 100, 100, 100, 0, 0, 0};
  for (int c = 0; c < kCols; ++c) {
    int width = widths[c];
    // Each cost and its total are shown or hidden together.
    if (c == kColAverage || c == kColTotalAverage) width = average ? 100 : 0;
    if (c == kColReplacement || c == kColTotalReplacement) width = replacement ? 100 : 0;
    ui::ReportColumn& col = rptDown.Columns().Add(c, captions[c], width);
    col.SetVisible(width > 0);
    col.SetEditable(c == kColUsed);
    col.SetResizable(c < kColProduct);
    if (c >= kColAllocated && c <= kColTotalReplacement) {
      col.SetAlignment(ui::vbRightJustify);
      col.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  rptDown.SetAllowEdit(true);
  rptDown.Populate();
}

// The programming works by picking when its two warehouses differ. The used quantities then come
// from what was picked and are not typed in the grid.
bool frmOP_Moviment_Down_New::picking() const { return head_.wip != head_.mp; }

// Date at which the costs are taken: the conclusion date when one is set, otherwise the server's
// present date.
vb::DateTime frmOP_Moviment_Down_New::cost_date() const {
  const std::optional<vb::DateTime> d = dtpEnd_Date.Value();
  return d ? *d : Marn_Generic::GetServerDate();
}

// Loads a programming, either to prepare its posting or, with lock, to look at it. The steps
// depend on their order: the columns are built before the captions are adjusted, the grid is
// filled after that, and the totals come last because they read the grid.
void frmOP_Moviment_Down_New::VoqLoad(const std::string& prom_pkey, bool lock) {
  if (!loaded()) Load();
  ui::BusyPointer busy;
  prom_pkey_ = prom_pkey;
  lock_ = lock;
  appointments_ = posting::appointments_cost(conn(), prom_pkey);
  lblCusto_Apont.SetCaption("Custo sobre os Apontamentos: " +
                            vb::Format(vb::Variant(appointments_), "Currency"));
  rows_.clear();
  const std::optional<posting::Head> head = posting::load_head(conn(), prom_pkey);
  std::string method;
  if (head) {
    head_ = *head;
    mvarSaldo_Pendente = head_.pending();
    txtCusto_Unitario.SetValue(cut2(head_.manual_cost));
    // A locked view shows the quantity produced; otherwise the whole pending balance is proposed.
    if (lock) {
      dtpEnd_Date.SetValue(head_.finished);
      txtQtde.SetValue(head_.produced);
    } else {
      txtQtde.SetValue(mvarSaldo_Pendente);
    }
    panProgramado.SetCaption(vb::Format(vb::Variant(head_.programmed), "#,###,##0.0000####"));
    panEm_RQD.SetCaption(vb::Format(vb::Variant(head_.in_rqd), "#,###,##0.0000####"));
    panProduto_Acabado.SetCaption(head_.product_desc);
    panUnidade.SetCaption(head_.product_unit);
    posting::ComponentQuery q{prom_pkey, head_.wip, picking(),
                              Marn_Generic::GetSetting("PRODUCAO_CUSTO_IGNORAR_SERVICO") == "1",
                              cost_date()};
    for (const posting::Component& c : posting::load_components(conn(), q)) {
      Row r;
      r.c = c;
      r.allocated = cut2(c.allocated);
      // Chooses where the used quantity comes from. Locked rows show stored figures. With picking,
      // 10 allocated and 12 picked give 12 used and a deviation of 2. Without it, 10 allocated are
      // proposed as 10 used with no deviation, unless the component goes to deviation
      // automatically.
      if (lock) {
        r.used = cut2(c.used);
        r.deviation = cut2(c.deviation);
        r.average = cut2(c.cost);
      } else if (picking()) {
        r.used = cut2(c.picking);
        r.deviation = cut2(c.picking - c.allocated);
      } else if (c.auto_deviation) {
        // Nothing is used of a component whose allocation goes to deviation: the deviation
        // is used − allocated, negative, as the recompute and the picking give it.
        r.deviation = -r.allocated;
      } else {
        r.used = r.allocated;
      }
      // A service is valued at its buying price, other components at their average cost. Locked
      // rows keep the stored cost assigned above.
      if (!lock) r.average = c.service ? cut2(c.buy_price) : c.average;
      rows_.push_back(r);
    }
    // The first component's valuation stands for the whole posting.
    if (!rows_.empty()) method = rows_.front().c.valuation;
  }
  format_grid(true, true);
  if (lock && !rows_.empty()) {
    // Rebuilds the grid with the columns that suit the stored method: M and C keep the average
    // pair, R the replacement pair.
    if (method == "M" || method == "C") format_grid(true, false);
    if (method == "R") format_grid(false, true);
    if (method == "M") optCusto_Medio.SetValue(true);
    if (method == "C") optCusto_Manual.SetValue(true);
    if (method == "R") optCusto_Reposicao.SetValue(true);
  }
  // Done after the last format_grid call, which would put the standard captions back.
  if (picking() && !rows_.empty()) {
    rptDown.Columns().Find(kColAllocated)->SetCaption("Qtde Prevista");
    rptDown.Columns().Find(kColUsed)->SetCaption("Picking Realizado");
    // Without a conclusion date the locked view leaves the picked quantity out.
    if (lock && !head_.finished) rptDown.Columns().Find(kColUsed)->SetVisible(false);
  }
  fill_grid();
  if (lock) {
    rptDown.SetAllowEdit(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &txtQtde, &txtPerda, &txtCusto_Unitario, &dtpEnd_Date, &optCusto_Medio,
             &optCusto_Reposicao, &optCusto_Manual})
      c->SetEnabled(false);
    cmdSalvar.SetVisible(false);
  } else {
    // With picking the used quantity comes from the picking itself, so it cannot be edited here.
    if (picking()) rptDown.SetAllowEdit(false);
    // The setting can fix the valuation method: M for average, R for replacement, D for manual.
    // With another value the user chooses among the options that Form_Load left enabled.
    const std::string preset = Marn_Generic::GetSetting("PRODUCAO_BAIXA_TIPO_CUSTO");
    if (preset == "M") {
      optCusto_Medio.SetValue(true);
      optCusto_Reposicao.SetEnabled(false);
      if (Session().DatabaseUpper() != "RUVO") optCusto_Manual.SetEnabled(false);
    } else if (preset == "R") {
      optCusto_Manual.SetEnabled(false);
      optCusto_Reposicao.SetValue(true);
    } else if (preset == "D") {
      optCusto_Manual.SetEnabled(false);
      optCusto_Reposicao.SetEnabled(false);
      optCusto_Manual.SetValue(true);
    }
  }
  totals();
}

// Draws rows_ again from nothing. Cells are positional, so a cost that does not apply still takes
// an empty cell, which keeps the hidden keys at the end in their columns.
void frmOP_Moviment_Down_New::fill_grid() {
  rptDown.Records().DeleteAll();
  const bool method_cells = !lock_ || !rows_.empty();
  const std::string method = rows_.empty() ? "" : rows_.front().c.valuation;
  for (const Row& r : rows_) {
    ui::ReportRecord& rec = rptDown.Records().Add();
    rec.AddItem(vb::Variant(r.c.code));
    rec.AddItem(vb::Variant(r.c.desc));
    rec.AddItem(vb::Variant(r.allocated)).SetCaption(vb::Format(vb::Variant(r.allocated), kQty));
    ui::ReportRecordItem& used = rec.AddItem(vb::Variant(r.used));
    used.SetCaption(vb::Format(vb::Variant(r.used), kQty));
    if (!lock_) used.SetBackColor(kEditable);
    rec.AddItem(vb::Variant(r.deviation)).SetCaption(vb::Format(vb::Variant(r.deviation), kQty));
    const double replacement = cut2(r.c.buy_price);
    // When locked, a cost appears only under the method it was stored with; with C both pairs of
    // columns stay empty.
    const bool avg_cells = !lock_ || method == "M";
    const bool rep_cells = !lock_ || method == "R";
    const double avg = lock_ ? r.average : r.average;
    // In a locked row r.average holds the stored cost whatever the method was, so the replacement
    // column takes it from there too.
    const double rep = lock_ ? r.average : replacement;
    auto money = [&rec](bool shown, double v) {
      ui::ReportRecordItem& it = rec.AddItem(shown ? vb::Variant(v) : vb::Variant());
      if (shown) it.SetCaption(vb::Format(vb::Variant(v), kCost));
    };
    money(method_cells && avg_cells, avg);
    money(method_cells && rep_cells, rep);
    // The total is the quantity used times the unit cost: 12 used at 2.50 give 30.00.
    money(method_cells && avg_cells, r.used * avg);
    money(method_cells && rep_cells, r.used * rep);
    rec.AddItem(vb::Variant(r.c.product));
    // rptDown_ValueChanging reads this key back to find the row being edited.
    rec.AddItem(vb::Variant(r.c.history));
    rec.AddItem(vb::Variant(r.c.line));
  }
  rptDown.Populate();
}

// Adds up the two total columns into the footer. It reads the grid's rows and not rows_, so
// fill_grid has to run first.
void frmOP_Moviment_Down_New::totals() {
  double average = 0, replacement = 0;
  for (const ui::ReportRow* row : rptDown.Rows()) {
    // Rows that stand for no record have no cells to add.
    if (row->Record() == nullptr) continue;
    // Each row's total is reduced by cut2 before it is added, so the footer can differ slightly
    // from a sum of the full products.
    average += cut2(row->Record()->Item(kColTotalAverage).Value().to_double());
    replacement += cut2(row->Record()->Item(kColTotalReplacement).Value().to_double());
  }
  rptDown.FooterRecords().DeleteAll();
  ui::ReportRecord& f = rptDown.FooterRecords().Add();
  for (int c = 0; c < kCols; ++c) {
    ui::ReportRecordItem& it = f.AddItem();
    if (c == kColTotalAverage) it.SetCaption(vb::Format(vb::Variant(average), kCost));
    if (c == kColTotalReplacement) it.SetCaption(vb::Format(vb::Variant(replacement), kCost));
  }
  rptDown.SetShowFooterRows(true);
  rptDown.Populate();
}

// Fetches the average costs for the current cost date, recomputes the deviations and redraws the
// grid. It runs after an edited quantity, a change of date, or a choice of average or replacement
// cost.
void frmOP_Moviment_Down_New::Recalcular_Custos() {
  if (picking()) {
    const bool avg = optCusto_Medio.Value(), rep = optCusto_Reposicao.Value();
    if (avg || rep || optCusto_Manual.Value()) {
      // Shows the columns of the chosen method; with the manual cost both pairs are hidden. While
      // no option is chosen the columns stay as they are.
      for (int c : {kColAverage, kColTotalAverage}) rptDown.Columns().Find(c)->SetVisible(avg);
      for (int c : {kColReplacement, kColTotalReplacement})
        rptDown.Columns().Find(c)->SetVisible(rep);
    }
  }
  std::vector<std::string> products;
  // Services are left out of the query because their cost is the buying price.
  for (const Row& r : rows_)
    if (!r.c.service) products.push_back(r.c.product);
  const std::map<std::string, double> costs =
      posting::average_costs(conn(), products, head_.wip, cost_date());
  for (Row& r : rows_) {
    if (r.c.service) {
      r.average = cut2(r.c.buy_price);
    } else {
      // The map is searched by the key in upper case. A product without an entry is valued at 0.
      const auto it = costs.find(vb::UCase(r.c.product));
      r.average = it == costs.end() ? 0 : it->second;
    }
    r.deviation = r.used - r.allocated;
  }
  fill_grid();
  totals();
}

// Cost of one good unit under the chosen method. Components worth 180 plus appointments of 20,
// with 10 produced and 2 lost, give 200 / 8 = 25. The result is zero when no method is chosen or
// no good unit remains.
vb::Currency frmOP_Moviment_Down_New::Custo_Unitario() const {
  const int method = Valorizacao();
  if (method == 0) return {};
  // The manual cost is already per unit, so neither components nor appointments enter it.
  if (method == 3) return vb::Currency::from_double(cut2(txtCusto_Unitario.Value()));
  vb::Currency sum;
  for (const Row& r : rows_) {
    const double unit = method == 1 ? r.average : cut2(r.c.buy_price);
    sum = sum + vb::Currency::from_double(r.used * unit);
  }
  // The cost of the appointments is included unless the setting tells it to be ignored.
  if (Marn_Generic::GetSetting("PRODUCAO_CUSTO_IGNORAR_APONTAMENTO") != "1")
    sum = sum + vb::Currency::from_double(appointments_);
  const double good = cut2(txtQtde.Value()) - cut2(txtPerda.Value());
  // Stops a division by zero, and a negative cost when the loss exceeds the quantity produced.
  if (!(good > 0)) return {};
  return vb::Currency::from_double(sum.to_double() / good);
}

// Number of the chosen method: 1 average, 2 replacement, 3 manual, 0 while none is chosen.
// Custo_Unitario branches on these numbers.
int frmOP_Moviment_Down_New::Valorizacao() const {
  if (optCusto_Medio.Value()) return 1;
  if (optCusto_Reposicao.Value()) return 2;
  if (optCusto_Manual.Value()) return 3;
  return 0;
}

void frmOP_Moviment_Down_New::optCusto_Medio_Click() {
  // A manual cost proposed or typed earlier no longer applies once another method is chosen.
  txtCusto_Unitario.SetValue(0);
  Recalcular_Custos();
}
void frmOP_Moviment_Down_New::optCusto_Reposicao_Click() {
  txtCusto_Unitario.SetValue(0);
  Recalcular_Custos();
}
void frmOP_Moviment_Down_New::optCusto_Manual_Click() {
  // A locked view keeps the manual cost that VoqLoad put in the field, so no new proposal replaces
  // it.
  if (lock_) return;
  txtCusto_Unitario.SetValue(
      cut2(posting::manual_cost_proposal(conn(), head_.order, head_.product)));
}

void frmOP_Moviment_Down_New::dtpEnd_Date_Change() {
  // The average costs depend on the date. Before VoqLoad there is no programming to value, and
  // Form_Load already sets the date at that stage.
  if (!lock_ && !prom_pkey_.empty()) Recalcular_Custos();
}

void frmOP_Moviment_Down_New::warn(const std::string& text) {
  ui::MsgBox(text, ui::vbExclamation, core::kAppTitle);
}

int frmOP_Moviment_Down_New::task(const std::string& instruction, const std::string& text,
                                  int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, text, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

void frmOP_Moviment_Down_New::txtPerda_Change() {
  // A loss equal to the pending balance is accepted: with 50 pending, 50 passes and 51 brings the
  // warning.
  if (cut2(txtPerda.Value()) <= mvarSaldo_Pendente) return;
  warn("O saldo de perda ou quebra não pode exceder o saldo pendente [" +
       plain(mvarSaldo_Pendente) + " " + panUnidade.Caption() + "]");
  Voq_Proc::SafeSetFocus(&txtPerda);
}

// Decides whether a typed quantity may replace the used one, and sets cancel when it may not. An
// accepted quantity goes both to rows_ and back to the grid; a refused one leaves rows_ as it was.
void frmOP_Moviment_Down_New::rptDown_ValueChanging(const std::string& history, vb::Variant& value,
                                                    bool& cancel) {
  auto found = std::find_if(rows_.begin(), rows_.end(),
                            [&](const Row& r) { return r.c.history == history; });
  if (found == rows_.end()) return;
  Row& r = *found;
  const std::string text = value.text_or_empty();
  const double typed = vb::IsNumeric(vb::Variant(text)) ? cut2_text(text) : 0;
  // Zero and negative quantities are refused along with text that is not a number.
  if (!vb::IsNumeric(vb::Variant(text)) || !(typed > 0)) {
    task("Conteúdo Inválido", "O valor preenchido é inválido para este campo.", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconWarning);
    cancel = true;
    return;
  }
  const double maximum = cut2_text(Marn_Generic::GetSetting("OP_DESVIO_MP"));
  // A limit of 0 turns the check of the deviation off.
  if (maximum != 0) {
    // Nothing allocated has no percentage to compare: any use needs the release.
    const bool measurable = r.allocated != 0;
    const double percent = measurable ? std::fabs(100.0 * (typed - r.allocated) / r.allocated) : 0;
    // The deviation counts in both directions: with 10 allocated, 12 and 8 are both 20%. A limit
    // of 15 then asks for a release, while a limit of 20 lets them pass.
    if (!measurable || maximum < cut2(percent)) {
      Cls_Security sec;
      sec.AddPendencia("O desvio apontado no item [" + r.c.code + "]-[" + r.c.desc + "] foi de [" +
                           (measurable ? plain(percent) : std::string("100")) +
                           "%] supera o máximo permitido(" + plain(maximum) + "%).",
                       1, "");
      std::string event;
      // Without the release the edit is cancelled before r.used changes.
      if (!sec.VerifyPendencias("Desvio acima do permitido componente [" + r.c.code + "]-[" +
                                    r.c.desc + "] na OP: " + head_.sequence,
                                head_.order_number, "", event, false)) {
        cancel = true;
        return;
      }
    }
  }
  // rows_ has to receive the quantity here, because the recalculation that follows redraws the
  // grid from it.
  r.used = typed;
  value = vb::Variant(typed);
}

void frmOP_Moviment_Down_New::cmdFechar_Click() {
  // Clears the outcome before hiding, so that a caller does not take closing for a completed
  // posting.
  produced_ = 0;
  success_ = false;
  Hide();
}

}  // namespace production

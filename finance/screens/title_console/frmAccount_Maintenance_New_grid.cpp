// The titles page's grid: the refresh, the presentation and decoration of every row, the footer
// totals and the marked totals; the marking buttons; the consecutive-titles page.
#include <cstdlib>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/mod_shared_branch.h"
#include "core/text/records_found.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace tc = finance::title_console;
namespace col = finance::title_console::col;

namespace {

constexpr ui::Color kGreen = ui::RGB(0, 128, 0);
constexpr ui::Color kRed = ui::RGB(255, 0, 0);

std::string currency(const vb::Variant& v) {
  return v.is_null() ? std::string() : vb::Format(v, "Currency");
}
std::string day(const vb::Variant& v) {
  return v.is_null() || v.is_empty() ? std::string() : vb::Format(v, "dd/mm/yyyy");
}
// The first of January 1900 counts as no date, just like null or empty, so decorate can blank it
// instead of showing it.
bool no_date(const vb::Variant& v) {
  return v.is_null() || v.is_empty() || vb::Format(v, "yyyy-mm-dd") == "1900-01-01";
}
// Null and empty count as zero, which lets a row with a missing amount pass through the weighted
// sums without effect.
double number(const vb::Variant& v) { return v.is_null() || v.is_empty() ? 0 : v.to_double(); }
// Compares calendar days and ignores the time: 23:00 on the 10th to 01:00 on the 11th is one day.
// The result is negative when the second date is earlier, and 0 when either is null.
long days_between(const vb::Variant& from, const vb::Variant& to) {
  if (from.is_null() || to.is_null()) return 0;
  return static_cast<long>(to.to_date().date_part().day_number() -
                           from.to_date().date_part().day_number());
}

// A day count as the footers write it: the regional number, no thousands, no trailing zeros.
std::string days_text(double value) { return vb::CStr(db::Value(value)) + " Dias"; }

struct Presentation {
  int first, last, width, alignment;
};

}  // namespace

// Rebuilds the titles grid from the current filters: query, raw cells, column setup, row
// decoration, layout, rows, then totals. On the consecutive-titles page it locks the filters and
// loads that page's own grid instead.
void frmAccount_Maintenance_New::cmdRefreshGrid_Click() {
  // Tested before the button's state and the side, so the consecutive page loads even when neither
  // would allow a refresh of the titles.
  if (tabFinanceiro.Tab() == kPageConsecutive) {
    Bloquear_Filtros(true);
    optPagar.SetEnabled(false);
    optReceber.SetEnabled(false);
    cmdMaisFiltros.SetEnabled(false);
    cmdLimpar.SetEnabled(false);
    optEmissao.SetValue(true);
    Carregar_Titulos_Consecutivos();
    return;
  }
  const int nature = Natureza();
  // A side of 0 means there is neither payables nor receivables to query, so the grid keeps what
  // it had.
  if (!cmdRefreshGrid.Enabled() || nature == 0) return;
  ui::BusyPointer busy;
  const tc::Statement query = tc::title_query(Montar_Filtro(), nature);
  titles_ = tc::open_titles(query);
  rptTitulo.Records().DeleteAll();
  rptTitulo.Columns().DeleteAll();
  rptTitulo.FooterRecords().DeleteAll();
  const int count = titles_.field_count();
  // Columns and cells follow the field order of the query, so the col:: constants must match the
  // order in which tc::title_query selects its fields.
  for (int i = 0; i < count; ++i) rptTitulo.Columns().Add(i, titles_.Fields(i).Name(), 10);
  std::vector<std::string> keys;
  for (; !titles_.EOF_(); titles_.MoveNext()) {
    ui::ReportRecord& record = rptTitulo.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(titles_.Fields(i).Value());
    // Keys are gathered while loading so that the cheque state of all the titles can be asked for
    // in one call before any row is decorated.
    keys.push_back(record.Item(col::kKey).Value().text_or_empty());
  }
  present_columns();
  const std::map<std::string, bool> cheques = tc::cheque_state(nature, keys);
  // Sums for two averages weighted by amount: term over issued, and delay over paid. They are
  // filled by decorate, one record at a time.
  double term = 0, issued = 0, delay = 0, paid = 0;
  for (int i = 0; i < rptTitulo.Records().Count(); ++i)
    decorate(rptTitulo.Records().Record(i), term, issued, delay, paid, cheques);
  Cls_CodeJock grid;
  // Comes after present_columns, which would otherwise overwrite the widths and visibility a
  // stored layout brings.
  grid.Load_Layout(*this, rptTitulo);
  rptTitulo.Populate();
  if (rptTitulo.Rows().Count() > 0) rptTitulo.SetFocusedRow(&rptTitulo.Rows().Row(0));
  // Divides the weighted sum by its weight and keeps two decimals. Titles of 100 at 30 days and
  // 300 at 10 days give 6,000 / 400 = 15 days. A weight of zero or less, as when nothing has been
  // paid, gives 0. The number passes through text, which strtod reads back with a decimal point.
  auto rounded = [](double sum, double weight) {
    if (weight <= 0) return 0.0;
    const std::string text = Marn_Generic::SqlNumber(db::Value(sum / weight), 2);
    return std::strtod(text.c_str(), nullptr);
  };
  Totalizar_Grid_Titulos(rounded(term, issued), rounded(delay, paid));
  // The rebuilt rows all start unmarked, so this clears the marked totals left from the previous
  // contents.
  Totalizar_Marcados();
  Atualizar_Comandos();
  stdStatus.Panel(2).SetText(
      Voq_Proc::LocatedText(rptTitulo.Records().Count(), {"título", "títulos"}));
  if (!tabFinanceiro.Visible()) cmdMaisFiltros_Click();
}

// Gives each column a common default, then sets the exceptions. It addresses columns by position
// using item-index constants, which agree only while the columns are in the order they were added;
// it must therefore run before a layout can move them.
void frmAccount_Maintenance_New::present_columns() {
  ui::ReportColumns& columns = rptTitulo.Columns();
  const bool payables = Natureza() == 1;
  for (int i = 0; i < columns.Count(); ++i) {
    ui::ReportColumn& c = columns.Column(i);
    const int p = c.ItemIndex();
    // Items 0 to 11 are the default view; later ones stay loaded but hidden, since decorate and
    // the totals still read them.
    c.SetVisible(p <= 11);
    c.SetEditable(false);
    c.SetWidth(10);
  }
  // "Borderô N°" is offered only for payables; the key and colour columns never.
  columns.Column(col::kBordero).SetVisible(false);
  (void)payables;
  columns.Column(col::kMark).SetCaption("");
  columns.Column(col::kMark).SetHeaderIcon(imgColumn.IndexOf("Sel"));
  columns.Column(col::kMark).SetWidth(2);
  columns.Column(col::kOK).SetWidth(3);
  columns.Column(col::kCRM).SetWidth(2);
  // decorate replaces this column's values with empty text and leaves only an icon, so there would
  // be nothing to sort or group by.
  columns.Column(col::kCRM).SetSortable(false);
  columns.Column(col::kCRM).SetGroupable(false);
  columns.Column(col::kParty).SetWidth(23);
  for (int p : {col::kEmissao, col::kVencimento}) columns.Column(p).SetWidth(8);
  columns.Column(col::kCheque).SetWidth(6);
  for (int p : {29, 36}) columns.Column(p).SetWidth(15);
  for (int p : {col::kValorEmissao, col::kValorLiquido, col::kValorQuitado, col::kAcrescimos,
                col::kDescontos, col::kPrazo, col::kLibComissao, col::kPendComissao,
                col::kPrazoPagto, col::kSaldoCredito}) {
    columns.Column(p).SetAlignment(ui::vbRightJustify);
    columns.Column(p).SetHeaderAlignment(ui::vbRightJustify);
  }
  for (int p : {col::kOK, col::kEmissao, col::kVencimento, col::kDocumento, col::kCheque,
                col::kVenctoOriginal, col::kDataCarteira, col::kDataPagto, 27, col::kDataRemessa,
                34, col::kBordero, 44}) {
    columns.Column(p).SetAlignment(ui::vbCenter);
    columns.Column(p).SetHeaderAlignment(ui::vbCenter);
  }
  // Only the mark box takes the user's hand: the titles' own cells are not edited in the grid.
  rptTitulo.SetAllowEdit(true);
  direct_edit_ = false;
  columns.Column(col::kMark).SetEditable(true);
}

// Turns one record's raw values into what the grid shows and adds its amounts to the four running
// sums. Most captions change while the value underneath stays. The audit and CRM cells, however,
// are read and then overwritten, so a record must be decorated only once after loading.
void frmAccount_Maintenance_New::decorate(ui::ReportRecord& r, double& term, double& issued,
                                          double& delay, double& paid,
                                          const std::map<std::string, bool>& cheques) {
  const bool payables = Natureza() == 1;
  auto item = [&r](int p) -> ui::ReportRecordItem& { return r.Item(p); };
  item(col::kMark).SetHasCheckbox(true);
  item(col::kMark).SetChecked(false);
  for (int p : {col::kEmissao, col::kVencimento, col::kVenctoOriginal, col::kDataCarteira})
    item(p).SetCaption(day(item(p).Value()));
  for (int p : {col::kValorEmissao, col::kValorLiquido, col::kValorQuitado, col::kAcrescimos,
                col::kDescontos, col::kSaldoCredito})
    item(p).SetCaption(currency(item(p).Value()));
  ui::ReportRecordItem& pagto = item(col::kDataPagto);
  long prazo_pagto = 0;
  // Only titles with a payment date enter the delay average. One of 1,000 paid 5 days late adds
  // 5,000 to delay and 1,000 to paid; one paid early adds a negative product and lowers the
  // average.
  if (!no_date(pagto.Value())) {
    pagto.SetCaption(day(pagto.Value()));
    prazo_pagto = days_between(item(col::kVencimento).Value(), pagto.Value());
    delay += prazo_pagto * number(item(col::kValorQuitado).Value());
    paid += number(item(col::kValorQuitado).Value());
  } else {
    // The placeholder date is removed from the value as well as the caption, so no later reader of
    // the cell takes it for a real payment.
    pagto.SetValue(vb::Variant());
    pagto.SetCaption("");
  }
  // The value stays a number and only the caption carries the unit, so that 9 days can sort before
  // 10. An unpaid title shows 0 days.
  item(col::kPrazoPagto).SetValue(static_cast<long long>(prazo_pagto));
  item(col::kPrazoPagto).SetCaption(std::to_string(prazo_pagto) + " Dias");
  ui::ReportRecordItem& remessa = item(col::kDataRemessa);
  if (!no_date(remessa.Value())) {
    remessa.SetCaption(vb::Format(remessa.Value(), "dd/mm/yyyy hh:nn"));
  } else {
    remessa.SetValue(vb::Variant());
    remessa.SetCaption("");
  }
  // Commission applies to receivables only; Totalizar_Grid_Titulos leaves these two columns out of
  // the footer for payables by the same rule.
  for (int p : {col::kLibComissao, col::kPendComissao})
    item(p).SetCaption(payables ? "N/A" : currency(item(p).Value()));
  const long prazo = days_between(item(col::kEmissao).Value(), item(col::kVencimento).Value());
  item(col::kPrazo).SetValue(static_cast<long long>(prazo));
  item(col::kPrazo).SetCaption(std::to_string(prazo) + " Dias");
  // The term from issue to due date is weighted by the issued amount, so large titles count for
  // more in the footer's average.
  term += prazo * number(item(col::kValorEmissao).Value());
  issued += number(item(col::kValorEmissao).Value());
  // A title missing from the map keeps the cheque cell as the query returned it. For one that is
  // present, the flag decides only between green and red.
  const auto cheque = cheques.find(item(col::kKey).Value().text_or_empty());
  if (cheque != cheques.end()) {
    item(col::kCheque).SetValue("SIM");
    item(col::kCheque).SetCaption("SIM");
    item(col::kCheque).SetBold(true);
    item(col::kCheque).SetForeColor(cheque->second ? kGreen : kRed);
  }
  ui::ReportRecordItem& ok = item(col::kOK);
  // The flag is tested before its value is replaced. The new values, a control character or
  // nothing, keep the two states distinct in the cell while the icon is what the user sees.
  if (!ok.Value().is_null() && ok.Value().to_bool()) {
    ok.SetValue(std::string(1, '\x01'));
    ok.SetCaption(std::string(1, '\x01'));
    ok.SetIcon(imgColumn.IndexOf("Auditado_Sim"));
  } else {
    ok.SetValue(std::string());
    ok.SetCaption("");
    ok.SetIcon(imgColumn.IndexOf("Auditado_Nao"));
  }
  // The colour comes from the query and is spread over the entire row; without one the row keeps
  // its default background.
  const vb::Variant color = item(col::kColor).Value();
  if (!color.is_null() && !color.is_empty())
    for (int i = 0; i < r.ItemCount(); ++i)
      r.Item(i).SetBackColor(static_cast<ui::Color>(color.to_long()));
  if (number(item(col::kSaldoCredito).Value()) > 0) item(col::kSaldoCredito).SetBold(true);
  ui::ReportRecordItem& crm = item(col::kCRM);
  // The count has to be read before the value is blanked on the next line; afterwards only the
  // icon tells that there are events.
  const bool events = number(crm.Value()) > 0;
  crm.SetValue(std::string());
  crm.SetCaption("");
  if (events) crm.SetIcon(imgColumn.IndexOf("CRM"));
}

// Writes the footer: sums for the money columns, and for the two day columns the averages already
// worked out by the caller. It does nothing until the grid has its full set of columns.
void frmAccount_Maintenance_New::Totalizar_Grid_Titulos(double prazo, double atraso) {
  if (rptTitulo.Columns().Count() < col::kCount) return;
  Cls_CodeJock grid;
  for (int p : {col::kValorEmissao, col::kValorLiquido, col::kValorQuitado, col::kAcrescimos,
                col::kDescontos})
    grid.AddSubtotal(static_cast<short>(p), "Currency");
  // Passed as finished text because a weighted average can't be obtained by adding up the column.
  grid.AddSubtotal(col::kPrazo, {}, days_text(prazo));
  grid.AddSubtotal(col::kPrazoPagto, {}, days_text(atraso));
  if (Natureza() == 2)
    for (int p : {col::kLibComissao, col::kPendComissao})
      grid.AddSubtotal(static_cast<short>(p), "Currency");
  // Earlier footer records go first, so a repeated call replaces the totals instead of adding
  // another line.
  rptTitulo.FooterRecords().DeleteAll();
  grid.DoSubtotal(rptTitulo);
}

// Walks the rows and not the records, so a marked record that has no row at the moment isn't
// counted. Rows without a record, and columns beyond the record's cells, are skipped.
int frmAccount_Maintenance_New::Contar_Marcados(const ui::ReportControl& grid, int column) {
  int count = 0;
  const ui::ReportRows& rows = const_cast<ui::ReportControl&>(grid).Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* record = rows.Row(i).Record();
    if (record && column < record->ItemCount() && record->Item(column).Checked()) ++count;
  }
  return count;
}

// Sums the three amounts of the marked titles into the status bar. With nothing marked the panels
// show zero.
void frmAccount_Maintenance_New::Totalizar_Marcados() {
  vb::Currency emitido, liquido, quitado;
  for (const ui::ReportRecord* r : marked_records()) {
    emitido += Cls_CodeJock::cell_number(&r->Item(col::kValorEmissao));
    liquido += Cls_CodeJock::cell_number(&r->Item(col::kValorLiquido));
    quitado += Cls_CodeJock::cell_number(&r->Item(col::kValorQuitado));
  }
  // Panels are numbered from 1 and the last one written is 9, so a shorter status bar is left
  // alone.
  if (stdStatus.PanelCount() < 9) return;
  stdStatus.Panel(5).SetText(vb::Format(db::Value(emitido), "Currency"));
  stdStatus.Panel(7).SetText(vb::Format(db::Value(liquido), "Currency"));
  stdStatus.Panel(9).SetText(vb::Format(db::Value(quitado), "Currency"));
}

// The pointers refer to records owned by the grid and are valid only until the next refresh
// deletes them; marked_keys gives copies that outlast it. Like Contar_Marcados, it sees only
// records that have a row.
std::vector<ui::ReportRecord*> frmAccount_Maintenance_New::marked_records() const {
  std::vector<ui::ReportRecord*> out;
  const ui::ReportRows& rows = const_cast<ui::ReportControl&>(rptTitulo).Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRecord* record = rows.Row(i).Record();
    // Requiring more cells than kKey lets callers such as marked_keys read the key without
    // checking again.
    if (record && record->ItemCount() > col::kKey && record->Item(col::kMark).Checked())
      out.push_back(record);
  }
  return out;
}

std::vector<std::string> frmAccount_Maintenance_New::marked_keys() const {
  std::vector<std::string> keys;
  for (const ui::ReportRecord* r : marked_records())
    keys.push_back(r->Item(col::kKey).Value().text_or_empty());
  return keys;
}

// Marking by code needs both follow-ups: the commands and the marked totals depend on which rows
// are checked.
void frmAccount_Maintenance_New::cmdMarcar_Click() {
  Cls_CodeJock().Marcar(rptTitulo, 0);
  Atualizar_Comandos();
  Totalizar_Marcados();
}

void frmAccount_Maintenance_New::cmdDesmarcar_Click() {
  Cls_CodeJock().Desmarcar(rptTitulo, 0);
  Atualizar_Comandos();
  Totalizar_Marcados();
}

// This page keeps no marked totals, so only the boxes in column 0 change.
void frmAccount_Maintenance_New::cmdMarcar_TitCons_Click() {
  Cls_CodeJock().Marcar(rptTitConsecutivos, 0);
}

void frmAccount_Maintenance_New::cmdDesmarcar_TitCons_Click() {
  Cls_CodeJock().Desmarcar(rptTitConsecutivos, 0);
}

// Locks or frees the filters as a block, for pages and consultations that don't use them. The
// commission box is the exception: it is freed only while receivables are selected, so the side
// has to be set before unlocking.
void frmAccount_Maintenance_New::Bloquear_Filtros(bool block) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optVencimento,
                                                            &optEmissao,
                                                            &optQuitacao,
                                                            &perSacado_Cedente,
                                                            &txtDocumento,
                                                            &txtDescricao,
                                                            &txtMemo,
                                                            &txtSacado_Cedente,
                                                            &txtFaixa,
                                                            &txtFaixa_Variacao,
                                                            &chkParcial,
                                                            &chkTotalLiquidado,
                                                            &chkTotalPendente,
                                                            &cboMovimento,
                                                            &cboVendedorSacado,
                                                            &cboBanco,
                                                            &cboCarteira,
                                                            &cboTipoPagamento,
                                                            &cboSerie,
                                                            &perFluxoCaixa,
                                                            &perGrupoFluxoCaixa,
                                                            &dtpInicio,
                                                            &dtpFim})
    c->SetEnabled(!block);
  // The commission box serves receivables only.
  chkIgnorarLibComissao.SetEnabled(!block && Natureza() == 2);
  // Runs only when unlocking, and after the loop, so that whatever state it gives the date
  // controls isn't overwritten.
  if (!block) dtpInicio_Change();
}

// Fills the consecutive-titles grid by field position, the way the titles grid is filled, but from
// its own query and with a recordset that lives only for this call.
void frmAccount_Maintenance_New::Carregar_Titulos_Consecutivos() {
  ui::BusyPointer busy;
  std::string branch;
  // The branch restricts the query only when the combo has more than two entries and one other
  // than the first is selected; in the remaining cases the query receives an empty branch.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    branch = mod_Shared::BranchCodeOf(cboFilial);
  const tc::Statement query = tc::consecutive_query(branch);
  db::Recordset rs = tc::open_titles(query);
  rptTitConsecutivos.Records().DeleteAll();
  rptTitConsecutivos.Columns().DeleteAll();
  rptTitConsecutivos.FooterRecords().DeleteAll();
  const int count = rs.field_count();
  // One width for each field, sixteen in all. The query may not return more fields than this, and
  // since item 14 is read below it must return at least fifteen. A field added to the query needs
  // a width here.
  static constexpr int kWidths[] = {2, 8, 25, 15, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0, 0};
  for (int i = 0; i < count; ++i) {
    ui::ReportColumn& c = rptTitConsecutivos.Columns().Add(i, rs.Fields(i).Name(), kWidths[i]);
    // Items 9 and up are hidden but still loaded; item 14 supplies the unit for the caption of
    // item 6.
    c.SetVisible(i <= 8);
    c.SetEditable(false);
    if (i == 7 || i == 8) {
      c.SetAlignment(ui::vbRightJustify);
      c.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  rptTitConsecutivos.Columns().Column(0).SetCaption("");
  rptTitConsecutivos.Columns().Column(0).SetHeaderIcon(imgColumn.IndexOf("Sel"));
  rptTitConsecutivos.Columns().Column(0).SetAlignment(ui::vbCenter);
  // The loop above made the columns read-only; only the mark box is opened again.
  rptTitConsecutivos.Columns().Column(0).SetEditable(true);
  rptTitConsecutivos.SetAllowEdit(true);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = rptTitConsecutivos.Records().Add();
    for (int i = 0; i < count; ++i) r.AddItem(rs.Fields(i).Value());
    r.Item(0).SetHasCheckbox(true);
    r.Item(5).SetCaption(r.Item(5).Value().text_or_empty() + " Dias");
    // Item 14 decides the unit: 10 with "U" reads "10 Dias Úteis", and with another value "10 Dias
    // Corridos".
    r.Item(6).SetCaption(
        r.Item(6).Value().text_or_empty() +
        (r.Item(14).Value().text_or_empty() == "U" ? " Dias Úteis" : " Dias Corridos"));
    // Item 7 is the payable amount and item 8 the receivable one. The column that doesn't apply
    // shows a dash, while its value remains in the cell.
    const bool payable = r.Item(1).Value().text_or_empty() == "Pagar";
    r.Item(7).SetCaption(payable ? currency(r.Item(7).Value()) : "-");
    r.Item(8).SetCaption(payable ? "-" : currency(r.Item(8).Value()));
  }
  Cls_CodeJock totals;
  totals.AddSubtotal(7, "Currency");
  totals.AddSubtotal(8, "Currency");
  totals.DoSubtotal(rptTitConsecutivos);
  rptTitConsecutivos.Populate();
  if (stdStatus.PanelCount() >= 2)
    stdStatus.Panel(2).SetText(Voq_Proc::LocatedText(
        rptTitConsecutivos.Records().Count(), {"título consecutivo", "títulos consecutivos"}));
  Atualizar_Comandos();
}

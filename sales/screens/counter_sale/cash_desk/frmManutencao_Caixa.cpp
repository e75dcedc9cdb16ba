/*
 * Shows the cash movement of a branch, for one console shift or for a whole period. Branch and
 * dates fill the shift list; cboCaixa_Click turns the chosen entry into a key, and
 * Carregar_Movimento turns that into the interval from_ to to_ and an account. The tab in front
 * then decides what is loaded: the account's extract and summary, or the invoices, whose focused
 * row drives the items, receivables and exchanges. bCarregando silences the control events while
 * code fills the controls, so a step that needs a handler afterwards calls it directly.
 */
#include "sales/screens/counter_sale/cash_desk/frmManutencao_Caixa.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/records_found.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "sales/counter_sale/cash_desk/console_store.h"
#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"
#include "security/rights/Cls_Security.h"

namespace sales::cash_desk {

namespace {

// One grid column as columns() builds it. The index is the position that AddItem and AddSubtotal
// refer to, so a list and the code that fills its grid have to agree.
struct Column {
  int index;
  const char* caption;
  int width;
  int align;
  bool visible = true;
};

// Drops rows, footer and columns before it builds the list again, so a grid can be reloaded any
// number of times without doubling its columns. Columns marked invisible carry keys that the user
// does not see.
void columns(ui::ReportControl& grid, std::initializer_list<Column> list) {
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  for (const Column& c : list) {
    ui::ReportColumn& col = grid.Columns().Add(c.index, c.caption, c.width);
    col.SetAlignment(c.align);
    col.SetHeaderAlignment(c.align);
    if (!c.visible) col.SetVisible(false);
  }
}

std::string when(vb::DateTime d) { return vb::Format(d, "dd/MM/yyyy HH:mm:ss"); }

}  // namespace

frmManutencao_Caixa::frmManutencao_Caixa() : ui::Form("frmManutencao_Caixa") {
  SetCaption("Manutenção de Movimentos de Caixa");
  for (ui::ComboBox* c : {&cboFilial, &cboCaixa, &cboVendedor})
    c->SetStyle(ui::vbComboDropdownList);
  // A fixed-width font keeps the parts of the entries lined up from one row to the next.
  cboCaixa.SetFontName("Courier New");
  cboVendedor.SetFontName("Courier New");
  for (ui::Panel* p : {&panSaldo_Inicial, &panSaldo_Final}) p->SetAlignment(ui::vbRightJustify);
  tabManutencao_Caixa.SetTabCaption(kContaCorrente, "Conta Corrente");
  tabManutencao_Caixa.SetTabCaption(kFaturamento, "Faturamento");
  ui::Placement(*this)
      .row()
      .field("Filial:", cboFilial)
      .field("Período:", dtpInicio)
      .field("a", dtpFim)
      .done()
      .field("Movimento de Caixa:", cboCaixa)
      .row()
      .field("Operador:", panOperador)
      .field("Data Abertura:", panData_Abertura)
      .field("Saldo Inicial:", panSaldo_Inicial)
      .done()
      .row()
      .field("Operador:", panOperador_Fechamento)
      .field("Data Fechamento:", panData_Fechamento)
      .field("Saldo Final:", panSaldo_Final)
      .done()
      .row()
      .field(cmdEspelho)
      .field(cmdEspelho_Mod2)
      .done()
      .wide(tabManutencao_Caixa);
  ui::Placement(tabManutencao_Caixa, kContaCorrente)
      .field("Extrado da Conta Corrente:", rptExtrato)
      .field("Resumo do Movimento:", rptResumo);
  ui::Placement(tabManutencao_Caixa, kFaturamento)
      .field("Vendedor:", cboVendedor)
      .field("Documentos Fiscais de Venda:", rptFaturamento)
      .field(cmdNota_Detalhe)
      .field("Itens do Documento Fiscal:", rptItens)
      .field("Contas a Receber:", rptDuplicatas)
      .row()
      .field(cmdTitulo_Detalhe)
      .field(cmdRedefinir_Venda)
      .field(cmdResumo)
      .done()
      .field("Documento Fiscal de Devolução de Venda / Troca:", rptTroca);
  cboFilial.Click = [this] {
    if (!bCarregando) Carregar_Caixas();
    Carregar_Vendedores();
  };
  dtpInicio.Change = [this] {
    if (!bCarregando) Carregar_Caixas();
  };
  dtpFim.Change = [this] {
    if (!bCarregando) Carregar_Caixas();
  };
  cboCaixa.Click = [this] { cboCaixa_Click(); };
  cboVendedor.Click = [this] {
    if (!bCarregando) cboCaixa_Click();
  };
  // Carregar_Movimento loads only the tab in front, so changing tabs has to load the movement
  // again; otherwise the new tab would show what it held before, or nothing.
  tabManutencao_Caixa.TabClick = [this](int) {
    if (!bCarregando) cboCaixa_Click();
  };
  rptFaturamento.SelectionChanged = [this] { rptFaturamento_SelectionChanged(); };
  cmdEspelho.Click = [this] { cmdEspelho_Click(); };
  cmdEspelho_Mod2.Click = [this] { cmdEspelho_Mod2_Click(); };
  cmdNota_Detalhe.Click = [this] { cmdNota_Detalhe_Click(); };
  cmdTitulo_Detalhe.Click = [this] { cmdTitulo_Detalhe_Click(); };
  cmdRedefinir_Venda.Click = [this] { cmdRedefinir_Venda_Click(); };
  cmdResumo.Click = [this] { cmdResumo_Click(); };
}

// Console openings and the branch account are looked up with the company code in front of this
// value, while sellers and invoices take it alone.
std::string frmManutencao_Caixa::branch() const { return mod_Shared::BranchCodeOf(cboFilial); }

void frmManutencao_Caixa::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Setting the tab, the dates and the branch could each start a reload of the shift list. The
  // flag holds those back, and the loads are made once below.
  bCarregando = true;
  tabManutencao_Caixa.SetTab(kContaCorrente);
  const vb::DateTime today = Marn_Generic::GetServerDate();
  dtpInicio.SetValue(today);
  dtpFim.SetValue(today);
  mod_Shared::FillBranchCombo(cboFilial, false);
  bCarregando = false;
  // Sellers come before the shifts, because loading the shifts ends in cboCaixa_Click, which can
  // read the chosen seller.
  Carregar_Vendedores();
  Carregar_Caixas();
  // Without this right the billing tab is disabled. The form has already been put on the current
  // account tab, so the user is not left on a disabled one.
  if (!Cls_Security().HasFunctionAcess("LIBERA ABA FATURAMENTO", "frmFaturamento", {},
                                       Session().UserKey))
    tabManutencao_Caixa.SetTabEnabled(kFaturamento, false);
}

void frmManutencao_Caixa::Carregar_Caixas() {
  Marn_Generic::BeginWork("Carregando..");
  cboCaixa.Clear();
  // Entry 0 stands for the whole period and has an empty key; the shifts follow from index 1.
  // cboCaixa_Click depends on this order.
  ui::add_keyed(cboCaixa, kWholePeriod, {});
  const vb::DateTime from = dtpInicio.Value().value_or(vb::Date()).date_part();
  // The end is the midnight after the last day chosen, so that day is covered in full: days 10 to
  // 12 run from day 10 at 00:00 to day 13 at 00:00. An empty date box counts as today.
  const vb::DateTime to = vb::DateAdd("d", 1, dtpFim.Value().value_or(vb::Date()).date_part());
  for (const ConsoleOpening& o : console_openings(Session().CompanyCode + branch(), from, to))
    ui::add_keyed(cboCaixa,
                  vb::Format(o.start, "yyyy-MM-dd") + " - " +
                      (o.end ? vb::Format(*o.end, "yyyy-MM-dd") : std::string()),
                  o.key);
  Marn_Generic::EndWork();
  // Called even when no entry is selected: the old movement is then hidden and the mirror buttons
  // are disabled. It comes after EndWork because Carregar_Movimento opens a busy state of its own.
  cboCaixa_Click();
}

void frmManutencao_Caixa::Carregar_Vendedores() {
  cboVendedor.Clear();
  // The empty key means no seller filter when it reaches console_invoices.
  ui::add_keyed(cboVendedor, "<TODOS OS VENDEDORES>", {});
  // Selecting the entry would otherwise run the list's Click and load the movement again. The flag
  // is left false at the end, whatever it was before.
  bCarregando = true;
  cboVendedor.SetListIndex(0);
  bCarregando = false;
  for (const ConsoleSeller& s : console_sellers(branch()))
    ui::add_keyed(cboVendedor, s.alias, s.key);
}

// Index -1 hides the tabs, 0 loads the whole period and anything higher loads one shift. The
// mirror buttons are disabled first and enabled again only for a shift, since they work on a
// single one.
void frmManutencao_Caixa::cboCaixa_Click() {
  cmdEspelho.SetEnabled(false);
  cmdEspelho_Mod2.SetEnabled(false);
  const int i = cboCaixa.ListIndex();
  tabManutencao_Caixa.SetVisible(i >= 0);
  if (i < 0) return;
  if (i > 0) {
    Carregar_Movimento(ui::selected_key(cboCaixa));
    cmdEspelho.SetEnabled(true);
    cmdEspelho_Mod2.SetEnabled(true);
    return;
  }
  // For the whole period the interval is set here, because Carregar_Movimento sets it only when it
  // gets a key. The two lines match those in Carregar_Caixas, so the list and the data cover the
  // same days.
  from_ = dtpInicio.Value().value_or(vb::Date()).date_part();
  to_ = vb::DateAdd("d", 1, dtpFim.Value().value_or(vb::Date()).date_part());
  Carregar_Movimento({});
}

void frmManutencao_Caixa::Carregar_Movimento(const std::string& key) {
  Marn_Generic::BeginWork("Aguarde...");
  // Cleared first because a whole period fills none of these panels, and the details of the last
  // shift would otherwise stay on screen.
  for (ui::Panel* p : {&panOperador, &panData_Abertura, &panSaldo_Inicial, &panData_Fechamento,
                       &panSaldo_Final, &panOperador_Fechamento})
    p->SetCaption({});
  std::string account;
  if (!key.empty()) {
    const vb::DateTime now = Marn_Generic::GetServerDate();
    // If the key finds no shift, the interval starts and ends at the same moment and the account
    // stays empty.
    from_ = to_ = now;
    if (const std::optional<ConsoleShift> s = console_shift(key)) {
      // With the setting on, a shift from day 10 at 08:15:20 to day 11 at 02:40:10 covers day 10
      // at 00:00 to day 12 at 00:00. With it off, the interval runs from 08:15:20 to 02:40:11. A
      // shift still open ends at day 11 at 00:00 either way.
      const bool whole_days = Marn_Generic::GetSetting("ECF_REDUZAO_Z_VINCULADA") == "1";
      const vb::DateTime start_day = s->start.date_part();
      from_ = whole_days ? start_day : s->start;
      // An open shift ends with its opening day; an exact end is included to its second.
      if (!s->end)
        to_ = vb::DateAdd("d", 1, start_day);
      else
        to_ = whole_days ? vb::DateAdd("d", 1, s->end->date_part()) : vb::DateAdd("s", 1, *s->end);
      account = s->account;
      panOperador.SetCaption(s->opened_by);
      panOperador_Fechamento.SetCaption(s->closed_by);
      panData_Abertura.SetCaption(when(s->start));
      // A shift still open shows the last second of its opening day, 23:59:59, one second before
      // the end of the interval used for the grids.
      panData_Fechamento.SetCaption(
          when(s->end ? *s->end : vb::DateAdd("s", -1, vb::DateAdd("d", 1, start_day))));
      panSaldo_Inicial.SetCaption(currency_text(s->initial_change));
    }
  } else {
    // A whole period belongs to no single shift, so the account is that of the branch.
    account = branch_account(Session().CompanyCode + branch());
  }
  // Billing uses the interval, the branch and the seller but not the account; the other tab needs
  // the account. Only one side is loaded, and the TabClick handler loads the other when it is
  // opened.
  if (tabManutencao_Caixa.Tab() == kFaturamento) {
    Carregar_Faturamento();
  } else {
    Carregar_Extrato(account);
    Carregar_Resumo(account);
  }
  Marn_Generic::EndWork();
}

void frmManutencao_Caixa::Carregar_Extrato(const std::string& account) {
  columns(rptExtrato, {{0, "Data", 10, ui::vbCenter},
                       {1, "Documento", 15, ui::vbCenter},
                       {2, "Histórico", 30, ui::vbLeftJustify},
                       {3, "Crédito", 15, ui::vbRightJustify},
                       {4, "Débito", 15, ui::vbRightJustify},
                       {5, "Saldo", 15, ui::vbRightJustify}});
  // The grids widen the period to whole minutes.
  const vb::DateTime from = vb::DateAdd("s", -vb::Second(from_), from_);
  // A start of 08:15:20 goes back to 08:15:00, and an end of 02:40:11 goes forward 49 seconds to
  // 02:41:00. An end already on the minute stays, so a midnight end does not spill into the next
  // day.
  const int tail = vb::Second(to_);
  const vb::DateTime to = tail == 0 ? to_ : vb::DateAdd("s", 60 - tail, to_);
  for (const ExtractLine& l : console_extract(account, from, to)) {
    Cls_CodeJock_Report row;
    row.AddItem(0, l.date, vb::Format(l.date, "dd/MM/yyyy HH:mm"));
    row.AddItem(1, l.document);
    row.AddItem(2, l.history);
    row.AddItem(3, l.credit, currency_text(l.credit));
    row.AddItem(4, l.debit, currency_text(l.debit));
    row.AddItem(5, l.balance, currency_text(l.balance));
    if (ui::ReportRecord* r = row.UpdateItem(rptExtrato)) {
      // Debits arrive as negative amounts, hence the test below zero. Credits get a green tint and
      // debits a red one; a line with neither keeps the default colour.
      const ui::Color tint = l.credit > vb::Currency()  ? ui::RGB(225, 255, 223)
                             : l.debit < vb::Currency() ? ui::RGB(255, 221, 217)
                                                        : ui::kDefaultColor;
      if (tint != ui::kDefaultColor)
        for (int c = 0; c < 6; ++c) r->Item(c).SetBackColor(tint);
    }
  }
  // Credit and debit are totalled, but not the balance: each line carries its own balance, and
  // their sum would mean nothing.
  Cls_CodeJock totals;
  totals.AddSubtotal(3, "CURRENCY");
  totals.AddSubtotal(4, "CURRENCY");
  totals.DoSubtotal(rptExtrato);
  rptExtrato.Populate();
}

void frmManutencao_Caixa::Carregar_Resumo(const std::string& account) {
  columns(rptResumo, {{0, "Tipo", 65, ui::vbLeftJustify}, {1, "Total", 35, ui::vbRightJustify}});
  // Widened in the same way as in Carregar_Extrato, so the summary covers the same minutes as the
  // extract beside it. Change the two together.
  const vb::DateTime from = vb::DateAdd("s", -vb::Second(from_), from_);
  const int tail = vb::Second(to_);
  const vb::DateTime to = tail == 0 ? to_ : vb::DateAdd("s", 60 - tail, to_);
  for (const SummaryTotal& t : console_summary(account, from, to)) {
    Cls_CodeJock_Report row;
    row.AddItem(0, t.type);
    row.AddItem(1, t.total, currency_text(t.total));
    row.UpdateItem(rptResumo);
  }
  Cls_CodeJock totals;
  totals.AddSubtotal(1, "CURRENCY");
  totals.DoSubtotal(rptResumo);
  rptResumo.Populate();
}

void frmManutencao_Caixa::Carregar_Faturamento() {
  bCarregando = true;
  // The detail grids are emptied before the search, because with no invoice found the selection
  // handler returns early and would leave the details of an earlier invoice on screen.
  rptItens.Records().DeleteAll();
  rptDuplicatas.Records().DeleteAll();
  rptTroca.Records().DeleteAll();
  columns(rptFaturamento, {{0, "Vendedor", 13, ui::vbLeftJustify},
                           {1, "Nota", 13, ui::vbCenter},
                           {2, "Pedido", 13, ui::vbCenter},
                           {3, "Emissão", 12, ui::vbCenter},
                           {4, "Cliente", 25, ui::vbLeftJustify},
                           {5, "Total", 12, ui::vbRightJustify},
                           {6, "Total Rebatido", 12, ui::vbRightJustify},
                           {7, "fiou_pkey", 0, ui::vbLeftJustify, false}});
  // Uses from_ and to_ as they stand, without the widening to whole minutes that the extract and
  // the summary apply.
  const std::vector<ConsoleInvoice> invoices =
      console_invoices(branch(), from_, to_, ui::selected_key(cboVendedor));
  for (const ConsoleInvoice& i : invoices) {
    Cls_CodeJock_Report row;
    row.AddItem(0, i.seller);
    row.AddItem(1, i.number);
    row.AddItem(2, i.order);
    row.AddItem(3, i.date, vb::Format(i.date, "dd/MM/yyyy"));
    row.AddItem(4, i.customer);
    row.AddItem(5, i.total, currency_text(i.total));
    row.AddItem(6, i.rebated, currency_text(i.rebated));
    // The invoice key sits in hidden column 7, where rptFaturamento_SelectionChanged reads it to
    // load the details.
    row.AddItem(7, i.key);
    row.UpdateItem(rptFaturamento);
  }
  Cls_CodeJock totals;
  // Puts the number of invoices found, as text, in the customer column of the totals line, beside
  // the two sums.
  totals.AddSubtotal(
      4, {}, Voq_Proc::FoundText(static_cast<long>(invoices.size()), {"Registro", "Registros"}));
  totals.AddSubtotal(5, "CURRENCY");
  totals.AddSubtotal(6, "CURRENCY");
  totals.DoSubtotal(rptFaturamento);
  rptFaturamento.Populate();
  if (rptFaturamento.Rows().Count() > 0)
    rptFaturamento.SetFocusedRow(&rptFaturamento.Rows().Row(0));
  // The flag has to be cleared before the direct call, as the handler returns at once while it is
  // set. Filling the grid and focusing its first row thus load the details once.
  bCarregando = false;
  rptFaturamento_SelectionChanged();
}

void frmManutencao_Caixa::rptFaturamento_SelectionChanged() {
  if (bCarregando) return;
  ui::ReportRow* row = rptFaturamento.FocusedRow();
  // A group row, or one without a record, carries no invoice key; the details then stay as they
  // were.
  if (!row || row->GroupRow() || !row->Record()) return;
  const std::string invoice = row->Record()->Item(7).Value().text_or_empty();
  columns(rptItens, {{0, "Código", 15, ui::vbCenter},
                     {1, "Lote", 15, ui::vbCenter},
                     {2, "Referência", 15, ui::vbCenter},
                     {3, "Descrição", 20, ui::vbLeftJustify},
                     {4, "Qtde", 10, ui::vbRightJustify},
                     {5, "Unitário", 10, ui::vbRightJustify},
                     {6, "Total", 15, ui::vbRightJustify}});
  for (const ConsoleItem& i : console_items(invoice)) {
    Cls_CodeJock_Report r;
    r.AddItem(0, i.code);
    r.AddItem(1, i.batch);
    r.AddItem(2, i.reference);
    r.AddItem(3, i.description);
    r.AddItem(4, i.qty, vb::Format(i.qty, "Standard"));
    r.AddItem(5, i.unit, currency_text(i.unit));
    r.AddItem(6, i.total, currency_text(i.total));
    r.UpdateItem(rptItens);
  }
  Cls_CodeJock items;
  // Quantity and total are added up; the unit price is left out, as a sum of prices says nothing.
  items.AddSubtotal(4, "STANDARD");
  items.AddSubtotal(6, "CURRENCY");
  items.DoSubtotal(rptItens);
  rptItens.Populate();
  columns(rptDuplicatas, {{0, "Documento", 100, ui::vbCenter},
                          {1, "Valor Emissão", 100, ui::vbRightJustify},
                          {2, "Tipo Pagto", 100, ui::vbLeftJustify},
                          {3, "% Rebate", 100, ui::vbRightJustify},
                          {4, "$ Rebate", 100, ui::vbRightJustify},
                          {5, "Vencimento", 100, ui::vbCenter},
                          {6, "Valor Liquido", 100, ui::vbRightJustify},
                          {7, "tore_pkey", 0, ui::vbLeftJustify, false}});
  for (const ConsoleReceivable& t : console_receivables(invoice)) {
    Cls_CodeJock_Report r;
    r.AddItem(0, t.document);
    r.AddItem(1, t.value, currency_text(t.value));
    r.AddItem(2, t.payment_type);
    r.AddItem(3, t.rebate_percent, vb::Format(t.rebate_percent, "Standard") + "%");
    r.AddItem(4, t.rebate, currency_text(t.rebate));
    // A receivable without a due date gets an empty value and a single space as its text, so the
    // missing date is not dereferenced.
    r.AddItem(5, t.due ? vb::Variant(*t.due) : vb::Variant(),
              t.due ? vb::Format(*t.due, "dd/MM/yyyy") : std::string(" "));
    r.AddItem(6, t.net, currency_text(t.net));
    r.AddItem(7, t.key);
    r.UpdateItem(rptDuplicatas);
  }
  rptDuplicatas.Populate();
  // Columns 5 and 6 keep the keys of the exchange and of its item in each row, hidden from the
  // user.
  columns(rptTroca, {{0, "Nota", 90, ui::vbCenter},
                     {1, "Código", 90, ui::vbCenter},
                     {2, "Lote", 90, ui::vbCenter},
                     {3, "Produto", 100, ui::vbLeftJustify},
                     {4, "Total", 100, ui::vbRightJustify},
                     {5, "fiou_pkey", 0, ui::vbLeftJustify, false},
                     {6, "Fiot_Pkey", 0, ui::vbLeftJustify, false}});
  for (const ConsoleExchange& x : console_exchanges(invoice)) {
    Cls_CodeJock_Report r;
    r.AddItem(0, x.number);
    r.AddItem(1, x.code);
    r.AddItem(2, x.batch);
    r.AddItem(3, x.product);
    r.AddItem(4, x.total, currency_text(x.total));
    r.AddItem(5, x.key);
    r.AddItem(6, x.item_key);
    r.UpdateItem(rptTroca);
  }
  Cls_CodeJock exchanges;
  exchanges.AddSubtotal(4, "CURRENCY");
  exchanges.DoSubtotal(rptTroca);
  rptTroca.Populate();
}

}  // namespace sales::cash_desk

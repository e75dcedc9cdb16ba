/*
 * Shows one customer's receivables in a grid, filtered and ordered by the controls, with totals of
 * the nominal and net values. The caller must set the customer through SetCurrentKey before the
 * form is activated. A refresh gathers the controls into a PositionFilter, queries the titles,
 * then rebuilds the grid from its header down. Each row carries its title key in a hidden last
 * column, which the "Detalhes" button reads to open that title.
 */
#include "finance/screens/reports/frmCustomer_Analise_Finance.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "finance/engine/engine_support.h"
#include "finance/reports/customer_position_store.h"
#include "finance/screens/titles/title_openers.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::reports {
namespace {

// Ties a combo caption to the column it stands for. The column travels as the item's data and is
// cast back in Montar_Filtro, so entries can be reordered without touching the filter; only the
// default indexes set in Form_Load depend on position.
struct Choice {
  const char* caption;
  TitleColumn column;
};
constexpr Choice kOrders[] = {
    {"Vencimento", TitleColumn::DueDate},    {"Emissão", TitleColumn::IssueDate},
    {"Documento", TitleColumn::Document},    {"Sacado (Cliente)", TitleColumn::Customer},
    {"Valor Nominal", TitleColumn::Nominal}, {"Valor Liquido", TitleColumn::Net}};
constexpr Choice kValues[] = {{"Valor Emissão", TitleColumn::Nominal},
                              {"Valor Líquido", TitleColumn::Net},
                              {"Valor Quitado", TitleColumn::Paid}};

// "Standard" is the Visual Basic named format with thousands separators and two decimals.
std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }

// A typed amount cut to two decimals.
vb::Currency two(double value) { return engine::cut(vb::Currency::from_double(value), 2); }

}  // namespace

frmCustomer_Analise_Finance::frmCustomer_Analise_Finance()
    : ui::Form("frmCustomer_Analise_Finance") {
  SetCaption("Posição Financeira");
  txtDocu_Numb.SetMaxLength(20);
  txtPedido.SetMaxLength(20);
  // The variation is a plus-or-minus amount around the value, so a sign would have no meaning.
  txtVariacao.SetAllowNegative(false);
  for (ui::Panel* p : {&panTotalEmissao, &panTotalLiquido}) p->SetAlignment(ui::vbRightJustify);
  tbrPedidos.AddButton(-1, "Detalhes", "Detalhes");
  lay_out();
  // Document and order exclude each other, and ticking either one also unticks the value range.
  // Unticking the box drops its text, so no stale number waits behind an unticked filter.
  chkDocumento.Click = [this] {
    if (chkDocumento.Value() == 1) {
      chkFaixa.SetValue(0);
      chkPedido.SetValue(0);
    } else {
      txtDocu_Numb.SetText("");
    }
  };
  chkPedido.Click = [this] {
    if (chkPedido.Value() == 1) {
      chkFaixa.SetValue(0);
      chkDocumento.SetValue(0);
    } else {
      txtPedido.SetText("");
    }
  };
  // Ticking the range leaves the other two boxes as they stand; unticking it sets both amounts
  // back to zero.
  chkFaixa.Click = [this] {
    if (chkFaixa.Value() == 1) return;
    txtValorEspecifico.SetValue(0);
    txtVariacao.SetValue(0);
  };
  // Typing a number ticks its box, so the user need not do both. Blanks alone do not tick it, and
  // erasing the text does not untick it.
  txtDocu_Numb.Change = [this] {
    if (!vb::Trim(txtDocu_Numb.Text()).empty() && chkDocumento.Value() != 1)
      chkDocumento.SetValue(1);
  };
  txtPedido.Change = [this] {
    if (!vb::Trim(txtPedido.Text()).empty() && chkPedido.Value() != 1) chkPedido.SetValue(1);
  };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  tbrPedidos.ButtonClick = [this](ui::ToolbarButton& b) { tbrPedidos_ButtonClick(b.Key()); };
}

void frmCustomer_Analise_Finance::lay_out() {
  tabFinance.SetTabCaption(0, "Títulos a Receber");
  ui::Placement form(*this);
  form.row().field("Analisando o Cliente:", panCust_Code).field(panCust_Desc).done();
  form.wide(tabFinance);
  ui::Placement page(tabFinance, 0);
  page.row()
      .field(chkDocumento)
      .field(txtDocu_Numb)
      .field(chkPedido)
      .field(txtPedido)
      .done()
      .row()
      .field(fraVencimento)
      .field(fraPosicao)
      .done()
      .row()
      .field(chkFaixa)
      .field(cboTipoValor)
      .field("Valor", txtValorEspecifico)
      .field("+/-", txtVariacao)
      .done()
      .row()
      .field("Ordem", cboOrdem)
      .field(optASC)
      .field(optDESC)
      .done()
      .buttons({cmdLimpar, cmdRefreshGrid})
      .wide(tbrPedidos)
      .wide(flgAccount)
      .row()
      .field("Total Emissão", panTotalEmissao)
      .field("Total Líquido", panTotalLiquido);
  ui::Placement(fraVencimento).row().field(dtpVencimentoInicio).field("a", dtpVencimentoFinal);
  ui::Placement(fraPosicao).row().field(optTodos).field(optAbertos).field(optQuitados);
}

void frmCustomer_Analise_Finance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  tabFinance.SetTab(0);
  FormataGrid();
  today_and_tomorrow();
  cboOrdem.Clear();
  for (const Choice& c : kOrders) {
    cboOrdem.AddItem(c.caption);
    cboOrdem.SetItemData(cboOrdem.ListCount() - 1, static_cast<long>(c.column));
  }
  cboTipoValor.Clear();
  for (const Choice& c : kValues) {
    cboTipoValor.AddItem(c.caption);
    cboTipoValor.SetItemData(cboTipoValor.ListCount() - 1, static_cast<long>(c.column));
  }
  // Defaults by position in the lists above: index 0 orders by due date, index 1 compares the net
  // value.
  cboOrdem.SetListIndex(0);
  cboTipoValor.SetListIndex(1);
  optTodos.SetValue(true);
}

// Stops the form from being used without a customer: key_ is empty until SetCurrentKey has
// accepted a key, and the filter built from it would name nobody.
void frmCustomer_Analise_Finance::Form_Activate() {
  if (key_.empty())
    throw vb::RuntimeError(-1, "Propriedade \"CurrentKey\" não ajustada.",
                           "frmCustomer_Analise_Finance.Activate()");
}

// The key is kept only if the customer is found and has a code; otherwise key_ is emptied, and a
// later activation raises the error in Form_Activate.
void frmCustomer_Analise_Finance::SetCurrentKey(const std::string& key) {
  const std::optional<CustomerHeader> c = customer_header(key);
  panCust_Code.SetCaption(c ? c->code : std::string());
  if (!c || c->code.empty()) {
    key_.clear();
    return;
  }
  key_ = key;
  panCust_Desc.SetCaption(c->name + " (" + c->alias + ")");
}

// Now carries the time of day, so the range runs from this moment to the same time tomorrow, not
// from midnight to midnight.
void frmCustomer_Analise_Finance::today_and_tomorrow() {
  dtpVencimentoInicio.SetValue(vb::Now());
  dtpVencimentoFinal.SetValue(vb::DateAdd("d", 1, vb::Now()));
}

// Clears the grid down to its header row, so it serves both the first load and the start of each
// refresh. The eighth column has width 0 and no caption: it holds the title key, and its index
// must stay equal to kKeyColumn.
void frmCustomer_Analise_Finance::FormataGrid() {
  struct Column {
    const char* caption;
    int width, alignment;
  };
  const Column columns[] = {{"Emissão", 1018, ui::flexAlignCenterCenter},
                            {"Vencimento", 1018, ui::flexAlignCenterCenter},
                            {"Documento", 1378, ui::flexAlignCenterCenter},
                            {"Sacado", 4080, ui::flexAlignLeftCenter},
                            {"Valor Emissão", 1300, ui::flexAlignRightCenter},
                            {"Valor Líquido", 1300, ui::flexAlignRightCenter},
                            {"Valor Quitado", 1300, ui::flexAlignRightCenter},
                            {"", 0, ui::flexAlignLeftCenter}};
  flgAccount.Clear();
  flgAccount.SetRows(1);
  flgAccount.SetCols(8);
  flgAccount.SetFixedRows(1);
  flgAccount.SetFixedCols(0);
  int col = 0;
  for (const Column& c : columns) {
    Marn_Generic::SetGridHeader(flgAccount, c.caption, c.width, col);
    flgAccount.SetColAlignment(col++, c.alignment);
  }
}

// A filter enters the result only when its box is ticked or its control holds a value; the other
// fields keep the defaults of PositionFilter.
PositionFilter frmCustomer_Analise_Finance::Montar_Filtro() const {
  PositionFilter f;
  f.customer = key_;
  if (chkDocumento.Value() == 1) f.document = vb::Trim(txtDocu_Numb.Text());
  if (chkPedido.Value() == 1) f.order = vb::Trim(txtPedido.Text());
  // Without a start date there is no due date condition at all, even if an end date is set. With a
  // start but no end, the start is used for both limits.
  if (dtpVencimentoInicio.Value()) {
    f.due_from = *dtpVencimentoInicio.Value();
    f.due_to = dtpVencimentoFinal.Value() ? *dtpVencimentoFinal.Value() : *f.due_from;
  }
  // The index test guards ItemData against a combo with nothing selected.
  if (chkFaixa.Value() == 1 && cboTipoValor.ListIndex() >= 0) {
    f.range_column = static_cast<TitleColumn>(cboTipoValor.ItemData(cboTipoValor.ListIndex()));
    f.value = two(txtValorEspecifico.Value());
    f.variation = two(txtVariacao.Value());
  }
  if (optAbertos.Value()) f.state = TitleState::Open;
  if (optQuitados.Value()) f.state = TitleState::Settled;
  if (cboOrdem.ListIndex() >= 0)
    f.order_by = static_cast<TitleColumn>(cboOrdem.ItemData(cboOrdem.ListIndex()));
  f.descending = optDESC.Value();
  return f;
}

// The query runs before the grid is cleared, so if it throws, the previous rows and totals stay on
// screen.
void frmCustomer_Analise_Finance::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  const std::vector<PositionTitle> titles = customer_titles(Montar_Filtro());
  FormataGrid();
  // Hidden while it fills, so the grid does not repaint for every row.
  flgAccount.SetVisible(false);
  vb::Currency issued, net;
  for (const PositionTitle& t : titles) {
    // The row count before growing is the index of the new row: with only the header there are 1
    // rows, so the first title goes into row 1.
    const int row = flgAccount.Rows();
    flgAccount.SetRows(row + 1);
    // The order must follow the columns in FormataGrid, with the key last.
    const std::string cells[] = {vb::Format(db::Value(t.issued), "dd/mm/yyyy"),
                                 vb::Format(db::Value(t.due), "dd/mm/yyyy"),
                                 t.document,
                                 t.customer,
                                 standard(t.nominal),
                                 standard(t.net),
                                 standard(t.paid),
                                 t.key};
    for (int col = 0; col < 8; ++col) flgAccount.SetTextMatrix(row, col, cells[col]);
    // Leaves the last title as the current row, so "Detalhes" pressed right after a refresh opens
    // that one.
    flgAccount.SetRow(row);
    issued += t.nominal;
    net += t.net;
  }
  flgAccount.SetVisible(true);
  panTotalEmissao.SetCaption(standard(issued));
  panTotalLiquido.SetCaption(standard(net));
}

// Resets the filters but leaves the sort order, the value type and the grid alone; the rows change
// only at the next refresh.
void frmCustomer_Analise_Finance::cmdLimpar_Click() {
  chkDocumento.SetValue(0);
  chkPedido.SetValue(0);
  chkFaixa.SetValue(0);
  txtDocu_Numb.SetText("");
  today_and_tomorrow();
  optTodos.SetValue(true);
}

void frmCustomer_Analise_Finance::tbrPedidos_ButtonClick(const std::string& key) {
  if (key != "Detalhes") return;
  const int row = flgAccount.Row();
  // Row 0 is the header, so it gives an empty key instead of a caption.
  const std::string title = row >= 1 ? flgAccount.TextMatrix(row, kKeyColumn) : std::string();
  titles::show_receivable(title);
}

}  // namespace finance::reports

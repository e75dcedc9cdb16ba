/*
 * Prices a whole document in one grid by grossing up each row's cost with twelve document rates
 * and the row's own margin. Adicionar fills the rows, the rates live as text in their boxes, and
 * calculate_row reads both back. An edit goes through rptItens_ValueChanging, which checks and
 * normalises it, then the ValueChanged handler, which reprices that row; a changed rate reprices
 * all rows through Recalcular. A row that cannot be priced leaves its reason in refusal_ for the
 * caller to show.
 */
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_KRT_Novo.h"

#include <algorithm>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/price_formation/gross_up.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

using namespace order_entry::cells;

namespace {

constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

// Reads typed text as a number with two decimals: SqlNumber turns it into number text, which Val
// then parses.
double read2(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(text), 2));
}

// Keeps all decimals, as the question here is only whether the text parses; bringing it to two
// decimals is left to read2.
bool is_number(const vb::Variant& value) {
  return Marn_Generic::sql_number_text(db::Value(value.text_or_empty()), 2,
                                       Marn_Generic::DecimalsRule::KeepAll)
      .has_value();
}

}  // namespace

frmFormar_Preco_Venda_KRT_Novo::frmFormar_Preco_Venda_KRT_Novo()
    : ui::Form("frmFormar_Preco_Venda_KRT_Novo") {
  SetCaption("KRT - Formação de Preço de Venda");
  struct Col {
    int index;
    const char* caption;
    int width;
  };
  static constexpr Col kCols[] = {
      {krt_col::Codigo, "Código", 1200},
      {krt_col::Produto, "Produto", 2600},
      {krt_col::UN, "UN", 450},
      {krt_col::PrecoTabela, "Preço de Tabela", 1100},
      {krt_col::Tabela, "Tabela Nº", 800},
      {krt_col::Margem, "%Margem", 800},
      {krt_col::IPI, "%IPI", 700},
      {krt_col::ValorIPI, "Valor IPI", 900},
      {krt_col::ValorComIPIST, "Valor com IPI/ST", 1100},
      {krt_col::Qtde, "Qtde", 800},
      {krt_col::Custo, "Custo das Mercadorias", 1300},
      {krt_col::UnitarioSemDIFAL, "Unitário S/ DIFAL", 1100},
      {krt_col::TotalSemDIFAL, "Total S/ DIFAL", 1100},
      {krt_col::UnitarioComDIFAL, "Unitário C/ DIFAL", 1100},
      {krt_col::TotalComDIFAL, "Total C/ DIFAL", 1100},
      {krt_col::TotalMargem, "Total Margem", 1000},
  };
  for (const Col& c : kCols) {
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, c.caption, c.width);
    col.SetEditable(c.index == krt_col::Tabela || c.index == krt_col::Margem ||
                    c.index == krt_col::IPI);
    // Relies on the order of the indexes: the columns from PrecoTabela up hold numbers, so a text
    // column placed after it would be right-aligned too.
    if (c.index >= krt_col::PrecoTabela) col.SetAlignment(ui::vbRightJustify);
  }
  // Hidden, yet needed: it carries the item's ST percentage, which calculate_row reads again at
  // each repricing.
  rptItens.Columns().Add(krt_col::STPerc, std::string(), 0).SetVisible(false);

  rptItens.SetAllowEdit(true);
  ui::Placement form(*this);
  form.wide(rptItens);
  form.row()
      .field("IRPJ %", txtIRPJ)
      .field("CSLL %", txtCSLL)
      .field("PIS %", txtPIS)
      .field("COFINS %", txtCOFINS);
  form.row()
      .field("ICMS %", txtICMS)
      .field("CPP %", txtCPP)
      .field("IPI %", txtIPI)
      .field("Comissões %", txtComissoes);
  form.row()
      .field("Financeiro %", txtFinanceiro)
      .field("Frete %", txtFrete)
      .field("Desp. Adm. %", txtDesp_Adm)
      .field("DIFAL %", txtDIFAL);
  form.row()
      .field("ICMS Interno %", panICMS_Interna)
      .field("ICMS Interestadual %", panICMS_Interestadual);
  form.row()
      .field("Custo Total", panTotal_Custo)
      .field("Total S/ DIFAL", panTotal_Sem_DIFAL)
      .field("Total C/ DIFAL", panTotal_Com_DIFAL);
  form.buttons({cmdOK, cmdFechar});

  for (ui::TextBox* t : {&txtIRPJ, &txtCSLL, &txtPIS, &txtCOFINS, &txtICMS, &txtCPP, &txtIPI,
                         &txtComissoes, &txtFinanceiro, &txtFrete, &txtDesp_Adm, &txtDIFAL}) {
    t->SetMaxLength(10);
    t->SetAlignment(ui::vbRightJustify);
    t->SetText("0,00");
    // The box is rewritten from the parsed number before Recalcular reads it, so the rate used is
    // the one shown. Leaving a box reprices the rows even when its text did not change.
    t->LostFocus = [this, t] {
      set_rate(*t, read2(t->Text()));
      Recalcular();
    };
  }
  rptItens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    rptItens_ValueChanging(row, column, value, cancel);
  };
  rptItens.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem&) {
    ui::ReportRecord* r = row.Record();
    if (r == nullptr) return;
    const int col = column.ItemIndex();
    // Stores the same value again to give the cell a caption in its column's format: the list
    // number without decimals, margin and IPI with two.
    set_cell(*r, col, value(*r, col), col == krt_col::Tabela ? "0" : "Standard");
    if (!calculate_row(*r)) price_formation::refuse_price(refusal_);
    show_totals();
    rptItens.Populate();
  };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

// The box's text is the rate's only store and "Standard" writes two decimals, so a rate given as
// 0.125 is held, and later used, with two.
void frmFormar_Preco_Venda_KRT_Novo::set_rate(ui::TextBox& field, double v) {
  field.SetText(vb::Format(v, "Standard"));
}

double frmFormar_Preco_Venda_KRT_Novo::rate(const ui::TextBox& field) {
  return read2(field.Text());
}

void frmFormar_Preco_Venda_KRT_Novo::Entrada_Aliquota_ICMS_Interna(double v) {
  panICMS_Interna.SetCaption(vb::Format(v, "Standard"));
}

void frmFormar_Preco_Venda_KRT_Novo::Entrada_Aliquota_ICMS_Interestadual(double v) {
  panICMS_Interestadual.SetCaption(vb::Format(v, "Standard"));
}

void frmFormar_Preco_Venda_KRT_Novo::Adicionar(const Cls_Formar_Preco_KRT_Item& item) {
  ui::ReportRecord& r = rptItens.Records().Add();
  set_cell(r, krt_col::Codigo, item.Codigo);
  set_cell(r, krt_col::Produto, item.Descricao);
  set_cell(r, krt_col::UN, item.UN);
  set_cell(r, krt_col::PrecoTabela, item.Preco_Tabela, "Currency");
  set_cell(r, krt_col::Tabela, item.Lista_Preco, "0");
  // A margin of 0 counts as not given, and the margin of the item's price list is used instead.
  const double margin = item.Margem_Liquida_Perc != 0
                            ? item.Margem_Liquida_Perc
                            : Cls_Formar_Preco_KRT_Item::Pegar_Percentual_Margem(item.Lista_Preco);
  set_cell(r, krt_col::Margem, margin, "Standard");
  set_cell(r, krt_col::IPI, item.IPI_Perc_Compra, "Standard");
  set_cell(r, krt_col::Qtde, item.Quantidade, kQtyFormat);
  set_cell(r, krt_col::STPerc, item.ST_Perc_Compra);
  // Zeros go in first, because calculate_row leaves these cells alone when it refuses the row, and
  // show_totals reads two of them.
  for (int c = krt_col::UnitarioSemDIFAL; c <= krt_col::TotalMargem; ++c)
    set_cell(r, c, 0.0, "Standard");
  // A refusal is not shown here, since the rates may still be missing; Form_Activate reprices the
  // rows and reports it.
  calculate_row(r);
  show_totals();
  rptItens.Populate();
}

// The row's cost (table price with its IPI and ST, times the quantity) grossed up by the rates
// and the row's margin. False, the row's prices kept, when it cannot be priced.
bool frmFormar_Preco_Venda_KRT_Novo::calculate_row(ui::ReportRecord& r) {
  // With a table price of 100, IPI 10 and ST 5, the two values are 10 and 5, the price with both
  // is 115, and a quantity of 3 makes the cost 345.
  const double table = number(r, krt_col::PrecoTabela);
  const double qty = number(r, krt_col::Qtde);
  const double ipi_value = table * number(r, krt_col::IPI) / 100;
  const double st_value = table * number(r, krt_col::STPerc) / 100;
  // These cells and the cost are written before Calcular runs, so they follow an edit even when
  // the prices are then refused.
  set_cell(r, krt_col::ValorIPI, ipi_value, "Standard");
  set_cell(r, krt_col::ValorComIPIST, table + ipi_value + st_value, "Standard");
  const double cost = (table + ipi_value + st_value) * qty;
  set_cell(r, krt_col::Custo, cost, "Standard");
  Cls_Formar_Preco_KRT f;
  f.Entrada_Quantidade = qty;
  f.Entrada_Custo_Total = cost;
  f.Entrada_Aliquota_IRPJ = Entrada_Aliquota_IRPJ();
  f.Entrada_Aliquota_CSLL = Entrada_Aliquota_CSLL();
  f.Entrada_Aliquota_PIS = Entrada_Aliquota_PIS();
  f.Entrada_Aliquota_COFINS = Entrada_Aliquota_COFINS();
  f.Entrada_Aliquota_ICMS = Entrada_Aliquota_ICMS();
  f.Entrada_Aliquota_CPP = Entrada_Aliquota_CPP();
  f.Entrada_Aliquota_IPI = Entrada_Aliquota_IPI();
  f.Entrada_Aliquota_Comissoes = Entrada_Aliquota_Comissoes();
  f.Entrada_Aliquota_Financeiro = Entrada_Aliquota_Financeiro();
  f.Entrada_Aliquota_Frete = Entrada_Aliquota_Frete();
  f.Entrada_Aliquota_Desp_Adm = Entrada_Aliquota_Desp_Adm();
  // The margin is the row's own; the other rates are the document's, the same for each row.
  f.Entrada_Aliquota_Margem_Liquida = number(r, krt_col::Margem);
  f.Entrada_Aliquota_DIFAL = Entrada_Aliquota_DIFAL();
  if (!f.Calcular()) {
    // Kept instead of shown, so that a pass over many rows can end in a single message.
    refusal_ = f.refusal();
    return false;
  }
  // The unit prices show up to six decimals and the totals two. Each total is computed from the
  // unit price Calcular gave, not read back from the cell.
  set_cell(r, krt_col::UnitarioSemDIFAL, f.Saida_Valor_Unitario_Sem_DIFAL(), kForeignPriceFormat);
  set_cell(r, krt_col::TotalSemDIFAL, f.Saida_Valor_Unitario_Sem_DIFAL() * qty, "Standard");
  set_cell(r, krt_col::UnitarioComDIFAL, f.Saida_Valor_Unitario_Com_DIFAL(), kForeignPriceFormat);
  set_cell(r, krt_col::TotalComDIFAL, f.Saida_Valor_Unitario_Com_DIFAL() * qty, "Standard");
  // The margin is taken on the total without DIFAL: a unit price of 50, quantity 2 and margin 20
  // give 20.
  set_cell(r, krt_col::TotalMargem,
           f.Saida_Valor_Unitario_Sem_DIFAL() * qty * number(r, krt_col::Margem) / 100, "Standard");
  return true;
}

// Sums the stored values through to_double and not number, so the totals are not built from
// amounts already brought to two decimals.
void frmFormar_Preco_Venda_KRT_Novo::show_totals() {
  double cost = 0, without = 0, with = 0;
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptItens.Records().Record(i);
    cost += value(r, krt_col::Custo).to_double();
    without += value(r, krt_col::TotalSemDIFAL).to_double();
    with += value(r, krt_col::TotalComDIFAL).to_double();
  }
  panTotal_Custo.SetCaption(vb::Format(cost, "Standard"));
  panTotal_Sem_DIFAL.SetCaption(vb::Format(without, "Standard"));
  panTotal_Com_DIFAL.SetCaption(vb::Format(with, "Standard"));
}

// The array order is the slot order: fields[0] takes v[5] and fields[11] takes v[16], so v needs
// at least 17 elements and the boxes must not be reordered. Nothing is repriced here; Recalcular
// has to follow.
void frmFormar_Preco_Venda_KRT_Novo::Entrada_Aliquotas(const double* v) {
  ui::TextBox* fields[] = {&txtIRPJ,       &txtCSLL,  &txtPIS,      &txtCOFINS,
                           &txtICMS,       &txtCPP,   &txtIPI,      &txtComissoes,
                           &txtFinanceiro, &txtFrete, &txtDesp_Adm, &txtDIFAL};
  for (int n = 0; n < 12; ++n) set_rate(*fields[n], v[5 + n]);
}

// Carries on past a refused row, so the others are still repriced, and then shows one message with
// the reason of the last row refused.
void frmFormar_Preco_Venda_KRT_Novo::Recalcular() {
  bool refused = false;
  for (int i = 0; i < rptItens.Records().Count(); ++i)
    if (!calculate_row(rptItens.Records().Record(i))) refused = true;
  if (refused) price_formation::refuse_price(refusal_);
  show_totals();
  rptItens.Populate();
}

// Judges an edit before the cell takes it. Cancelling refuses the entry; otherwise value is
// rewritten as a number, which is what calculate_row will read.
void frmFormar_Preco_Venda_KRT_Novo::rptItens_ValueChanging(ui::ReportRow& row,
                                                            ui::ReportColumn& column,
                                                            vb::Variant& value, bool& cancel) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  const int col = column.ItemIndex();
  if (col == krt_col::Tabela) {
    const std::string typed = vb::Trim(value.text_or_empty());
    // Exactly one character from 1 to 6 passes, so "12", "0" and a blank entry are refused.
    if (typed.size() != 1 || typed[0] < '1' || typed[0] > '6') {
      ui::MsgBox("As opções válidas são: 1, 2, 3, 4, 5 ou 6", ui::vbOKOnly | ui::vbExclamation,
                 kTitle);
      cancel = true;
      return;
    }
    const int list = typed[0] - '0';
    value = vb::Variant(list);
    // The list's margin goes into the row now, so the repricing done in ValueChanged already uses
    // it. It overwrites a margin typed earlier.
    set_cell(*r, krt_col::Margem, Cls_Formar_Preco_KRT_Item::Pegar_Percentual_Margem(list),
             "Standard");
  } else if (col == krt_col::Margem || col == krt_col::IPI) {
    if (!is_number(value)) {
      ui::MsgBox("Valor inválido.", ui::vbOKOnly | ui::vbExclamation, kTitle);
      cancel = true;
      return;
    }
    value = vb::Variant(read2(value.text_or_empty()));
  }
}

// Membership is checked on activation, and the rows are repriced only for a member. For others
// bSucess is cleared before the form unloads, so the visit counts as not confirmed.
void frmFormar_Preco_Venda_KRT_Novo::Form_Activate() {
  const bool member = order_entry::user_in_group(
      Session().UserKey, Marn_Generic::GetSetting("KRT_GRUPO_ACESSO_TELA_PRECO"));
  if (member) {
    Recalcular();  // the rates were given after the rows
    return;
  }
  ui::MsgBox("Acesso negado. Solicite acesso ao administrador responsável.",
             ui::vbOKOnly | ui::vbExclamation, kTitle);
  bSucess = false;
  Unload();
}

void frmFormar_Preco_Venda_KRT_Novo::cmdOK_Click() {
  if (ui::MsgBox("Confirma substituição dos preços e parâmetros?", ui::vbYesNo | ui::vbQuestion,
                 kTitle) != ui::vbYes)
    return;
  // The form is hidden and not unloaded, so the caller can still read Sucess, the rates and the
  // rows.
  bSucess = true;
  Hide();
}

void frmFormar_Preco_Venda_KRT_Novo::cmdFechar_Click() {
  bSucess = false;
  Hide();
}

}  // namespace sales

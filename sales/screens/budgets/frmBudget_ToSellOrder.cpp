#include "sales/screens/budgets/frmBudget_ToSellOrder.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_store.h"

namespace sales {
namespace {

constexpr const char* kNumber = "#,###,##0.000";
constexpr ui::Color kLightRed = ui::RGB(0xFF, 0xC0, 0xC0);
constexpr ui::Color kLightYellow = ui::RGB(0xFF, 0xFF, 0x80);
constexpr ui::Color kGrey = ui::RGB(0xE0, 0xE0, 0xE0);
constexpr ui::Color kLightGrey = ui::RGB(0xEB, 0xEB, 0xEB);
constexpr const char* kNone = "N/A";

std::string num(double v) { return vb::Format(v, kNumber); }

// A cell read as the grids read numbers: two decimals, cut; text that is no number is 0.
double read_text(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(text), 2));
}

bool is_number(const std::string& text) {
  return !vb::Trim(text).empty() && vb::IsNumeric(db::Value(vb::Trim(text)));
}

// The measure of one piece: length times width, or the one present.
double unit_measure(double l, double w) {
  if (l > 0 && w > 0) return l * w;
  return l > 0 ? l : w;
}

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmBudget_ToSellOrder::frmBudget_ToSellOrder() : ui::Form("frmBudget_ToSellOrder") {
  SetCaption("Gerar Pedido de Venda mediante Orçamento");
  lblInstrucao.SetCaption(
      "Segue abaixo todos os itens existentes no orçamento. Selecione aqueles que deverão ser "
      "levados para o Pedido de Venda, bem como confirme as quantidades individuais de cada um, "
      "respeitando o saldo existente em estoque neste instante e a quantidade requerida no "
      "Orçamento.");
  lblGrupos.SetCaption(
      "Colunas 1 a 7: Dados do Orçamento  |  8 a 11: Dados do Pedido  |  12: "
      "Saldo Dispon.");
  lblParcial.SetBackColor(kLightYellow);
  lblSemSaldo.SetBackColor(kLightRed);
  ui::Placement(*this)
      .row()
      .field(lblOrcamento, panCodigo)
      .field(lblEmissao, panEmissao)
      .field(lblCliente, panCust)
      .done()
      .wide(lblInstrucao)
      .wide(lblGrupos)
      .wide(Grid)
      .field(TxtCell)
      .field(chkStock_Negative)
      .row()
      .field(lblParcial)
      .field(lblSemSaldo)
      .done()
      .field(lblQtdeItens)
      .buttons({cmdTodoSaldo, cmdOk, cmdBack});
  Grid.Click = [this] { Grid_Click(); };
  Grid.DblClick = [this] { Grid_DblClick(); };
  Grid.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) {
      key = 0;
      Grid_DblClick();
    }
  };
  TxtCell.KeyPress = [this](int& key) { TxtCell_KeyPress(key); };
  TxtCell.LostFocus = [this] { TxtCell.SetVisible(false); };
  chkStock_Negative.Click = [this] { chkStock_Negative_Click(); };
  cmdTodoSaldo.Click = [this] { cmdTodoSaldo_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdBack.Click = [this] { cmdBack_Click(); };
  TxtCell.SetVisible(false);
  header();
}

void frmBudget_ToSellOrder::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmBudget_ToSellOrder::header() {
  Grid.SetCols(kColumns);
  Grid.SetRows(1);
  const std::pair<const char*, int> headers[] = {
      {"SEL", 339},   {"Código", 1700}, {"Produto", 3700},   {"Qtde", 950},
      {"Compr", 820}, {"Largura", 820}, {"Qtde Total", 950}, {"Qtde", 900},
      {"Compr", 820}, {"Largura", 820}, {"Qtde Total", 950}, {"Saldo Total", 1020},
      {"", 0},        {"", 0}};
  int c = 0;
  for (const auto& [caption, width] : headers)
    Marn_Generic::SetGridHeader(Grid, caption, width, c++);
  Grid.SetColAlignment(kSel, ui::flexAlignCenterBottom);
  for (int col : {kCodigo, kProduto}) Grid.SetColAlignment(col, ui::flexAlignLeftCenter);
  for (int col = kQtde; col <= kSaldo; ++col) Grid.SetColAlignment(col, ui::flexAlignRightCenter);
}

void frmBudget_ToSellOrder::VoqLoad(const std::string& sSebu_Pkey, const std::string& sMoty_Pkey,
                                    bool bGerar_Automatico) {
  ui::BusyPointer busy;
  budget_ = sSebu_Pkey;
  movement_ = sMoty_Pkey;
  automatic_ = bGerar_Automatico;
  const budgets::MovementStock m = budgets::movement_stock(sMoty_Pkey);
  chkStock_Negative.SetValue(m.negative_allowed || !m.moves ? 1 : 0);
  chkStock_Negative.SetEnabled(m.negative_allowed);
  if (const budgets::BudgetState b = budgets::budget_state(sSebu_Pkey); b.found) {
    panCodigo.SetCaption(b.number);
    panEmissao.SetCaption(b.issued.year() <= 1900 ? std::string()
                                                  : vb::Format(b.issued, "dd/MM/yyyy"));
    panCust.SetCaption(vb::Mid(b.customer, 3) + " - " + budgets::customer_alias(b.customer));
  }
  header();
  const std::vector<budgets::Row> rows = budgets::items_with_stock(sSebu_Pkey);
  Grid.SetRedraw(false);
  Grid.SetRows(static_cast<int>(rows.size()) + 1);
  int row = 0;
  for (const budgets::Row& r : rows) {
    ++row;
    const double q = r.number("sebi_qty");
    const double b = q - r.number("sebi_qty_converted");
    const double t = r.number("sebi_qty_total");
    const double l = r.number("sebi_comprimento"), w = r.number("sebi_largura");
    const bool dims = l > 0 || w > 0;
    const bool negative = read_text(vb::Format(q, "0.00")) < 0;
    const double col3 = !negative && !automatic_ ? b : q;
    const double u = unit_measure(l, w);
    const std::string product = r.text("sebi_prod_fkey");
    const double s = r.number("free_stock");
    Grid.SetTextMatrix(row, kSel, "x");
    Grid.SetTextMatrix(row, kCodigo, r.text("sebi_prod_bar__code"));
    Grid.SetTextMatrix(row, kProduto, r.text("sebi_prod_desc"));
    Grid.SetTextMatrix(row, kQtde, num(col3));
    Grid.SetTextMatrix(row, kQtdeTotal, num(dims ? b * u : col3));
    Grid.SetTextMatrix(row, kSaldo, num(s));
    Grid.SetTextMatrix(row, kCompr, l > 0 ? num(l) : kNone);
    Grid.SetTextMatrix(row, kPedCompr, l > 0 ? num(l) : kNone);
    Grid.SetTextMatrix(row, kLargura, w > 0 ? num(w) : kNone);
    Grid.SetTextMatrix(row, kPedLargura, w > 0 ? num(w) : kNone);
    if (dims) {
      // Whole pieces, no more than remain, that fit the free stock.
      double k = 0;
      while (k + 1 <= b && (k + 1) * u <= s) k += 1;
      Grid.SetTextMatrix(row, kPedQtde, num(k));
      Grid.SetTextMatrix(row, kPedQtdeTotal, num(k * u));
    } else if (automatic_) {
      Grid.SetTextMatrix(row, kPedQtde, num(q));
    } else {
      const double v = read(row, kQtdeTotal);
      if (m.moves && v >= 0 && v > s) {
        Grid.SetTextMatrix(row, kPedQtde, num(s > 0 ? s : 0));
        Grid.SetTextMatrix(row, kPedQtdeTotal, num(s > 0 ? s : 0));
      } else {
        Grid.SetTextMatrix(row, kPedQtde, num(negative ? q : b));
        Grid.SetTextMatrix(row, kPedQtdeTotal, num(t));
      }
    }
    Grid.SetTextMatrix(row, kSebiPkey, r.text("sebi_pkey"));
    Grid.SetTextMatrix(row, kProdPkey, product);
  }
  for (int r = 1; r < Grid.Rows(); ++r) paint(r);
  Grid.SetRedraw(true);
  lblQtdeItens.SetCaption(std::to_string(rows.size()) + " Itens(s) existentes...");
}

void frmBudget_ToSellOrder::paint(int row) {
  const double s = read(row, kSaldo), v = read(row, kQtdeTotal);
  const int keep_row = Grid.Row(), keep_col = Grid.Col();
  Grid.SetRow(row);
  const auto colour = [&](int col, ui::Color c) {
    Grid.SetCol(col);
    Grid.SetCellBackColor(c);
  };
  if (s <= 0 || s < v) {
    const ui::Color c = s <= 0 ? kLightRed : kLightYellow;
    for (int col = kSel; col <= kQtdeTotal; ++col) colour(col, c);
    colour(kSaldo, c);
  }
  colour(kPedQtde, kGrey);
  for (int col = kPedCompr; col <= kPedQtdeTotal; ++col) colour(col, kLightGrey);
  Grid.SetCol(kSel);
  Grid.SetCellFontBold(true);
  Grid.SetRow(keep_row);
  Grid.SetCol(keep_col);
}

double frmBudget_ToSellOrder::read(int row, int col) const {
  return read_text(Grid.TextMatrix(row, col));
}

void frmBudget_ToSellOrder::Grid_Click() {
  if (Grid.Row() < 1 || Grid.Col() != kSel) return;
  Grid.SetTextMatrix(Grid.Row(), kSel, Grid.TextMatrix(Grid.Row(), kSel) == "x" ? "" : "x");
}

void frmBudget_ToSellOrder::Grid_DblClick() {
  if (Grid.Row() < 1 || Grid.Col() != kPedQtde || read(Grid.Row(), kPedQtde) < 0) return;
  mod_General_Trevandolio::ShowGridCellEditor(Grid, TxtCell, kPedQtde, {}, true);
}

void frmBudget_ToSellOrder::TxtCell_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    TxtCell.SetVisible(false);
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    if (commit_edit()) Voq_Proc::SafeSetFocus(&Grid);
    return;
  }
  const bool allowed = (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ',' || KeyAscii == '.' ||
                       KeyAscii == ui::vbKeyBack;
  if (!allowed) KeyAscii = 0;
}

bool frmBudget_ToSellOrder::commit_edit() {
  const std::string text = vb::Trim(TxtCell.Text());
  const auto stay = [this] {
    Voq_Proc::SafeSetFocus(&TxtCell);
    TxtCell.SetSelStart(0);
    TxtCell.SetSelLength(static_cast<int>(TxtCell.Text().size()));
    return false;
  };
  if (!is_number(text)) {
    warn("A quantidade deve ser um valor numérico!");
    return stay();
  }
  const int row = Grid.Row();
  const double typed = read_text(text);
  if (typed > read(row, kQtde) &&
      ui::MsgBox("A quantidade do pedido supera a do orçamento! Confirma esta posição?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return stay();
  const bool has_l = Grid.TextMatrix(row, kPedCompr) != kNone;
  const bool has_w = Grid.TextMatrix(row, kPedLargura) != kNone;
  // A line with dimensions goes in whole pieces; its total is what those pieces measure.
  const double qty = has_l || has_w ? std::trunc(typed) : typed;
  double total = qty;
  if (has_l) total *= read(row, kPedCompr);
  if (has_w) total *= read(row, kPedLargura);
  if (chkStock_Negative.Value() == 0 && total > read(row, kSaldo)) {
    warn("A quantidade total não pode exceder o saldo disponível!");
    return stay();
  }
  TxtCell.SetVisible(false);
  Grid.SetCol(kPedQtde);
  Grid.SetTextMatrix(row, kPedQtde, num(qty));
  Grid.SetTextMatrix(row, kPedQtdeTotal, num(total));
  return true;
}

void frmBudget_ToSellOrder::chkStock_Negative_Click() {
  if (chkStock_Negative.Value() == 0) VoqLoad(budget_, movement_, automatic_);
}

void frmBudget_ToSellOrder::cmdTodoSaldo_Click() {
  const bool negative = chkStock_Negative.Value() != 0;
  for (int row = 1; row < Grid.Rows(); ++row) {
    const bool dims =
        Grid.TextMatrix(row, kPedCompr) != kNone || Grid.TextMatrix(row, kPedLargura) != kNone;
    double qty =
        negative || read(row, kQtde) < read(row, kSaldo) ? read(row, kQtde) : read(row, kSaldo);
    if (dims) {
      // Whole pieces that fit the free stock, as the load suggests.
      const double u = unit_measure(read(row, kPedCompr), read(row, kPedLargura));
      qty = std::trunc(read(row, kQtde));
      if (!negative)
        while (qty > 0 && qty * u > read(row, kSaldo)) qty -= 1;
      Grid.SetTextMatrix(row, kPedQtdeTotal, num(qty * u));
    }
    Grid.SetTextMatrix(row, kPedQtde, num(qty));
  }
}

void frmBudget_ToSellOrder::cmdOk_Click() {
  bool any = false;
  for (int row = 1; row < Grid.Rows() && !any; ++row) {
    if (Grid.TextMatrix(row, kSel) != "x") continue;
    any = read(row, kPedQtde) > 0 || (read(row, kQtde) < 0 && read(row, kPedQtde) < 0);
  }
  if (!any) {
    warn("Você não selecionou ou especificou nenhum saldo para o Pedido a ser gerado!");
    return;
  }
  if (ui::MsgBox("Confirma a geração do Pedido ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  TotalConverted = true;
  for (int row = 1; row < Grid.Rows(); ++row) {
    if (Grid.TextMatrix(row, kSel) != "x" || read(row, kPedQtde) != read(row, kQtde)) {
      TotalConverted = false;
      break;
    }
  }
  Sucess = true;
  Hide();
}

void frmBudget_ToSellOrder::cmdBack_Click() {
  Sucess = false;
  Hide();
}

bool frmBudget_ToSellOrder::ChecaEmpenho(const std::string& sSebi_Pkey, double& dQty,
                                         double& dComprimento, double& dLargura) const {
  dQty = 0;
  for (int row = 1; row < Grid.Rows(); ++row) {
    if (Grid.TextMatrix(row, kSebiPkey) != sSebi_Pkey || Grid.TextMatrix(row, kSel) != "x")
      continue;
    dQty = read(row, kPedQtde);
    dComprimento = Grid.TextMatrix(row, kPedCompr) == kNone ? 0 : read(row, kPedCompr);
    dLargura = Grid.TextMatrix(row, kPedLargura) == kNone ? 0 : read(row, kPedLargura);
    return true;
  }
  return false;
}

}  // namespace sales

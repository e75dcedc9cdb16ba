// frmOP: the component grid, its selected-component panel and the in-place editing of a line's
// quantities, product type and costs.
#include <cstdlib>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/db/error.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/order_form_store.h"
#include "production/screens/orders/frmOP.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }

struct Column {
  const char* caption;
  int width;
  int alignment;  // -1: the grid's default
};
constexpr int L = ui::flexAlignLeftCenter;
constexpr int C = ui::flexAlignCenterCenter;
constexpr int R = ui::flexAlignRightCenter;
constexpr Column kColumns[frmOP::kGridCols] = {
    {"Código", 2200, L},
    {"Produto", 3500, L},
    {"UN", 500, C},
    {"Saldo na Ficha Técnica", 1200, R},
    {"Saldo Requerido na OP", 1300, R},
    {"Saldo Utilizado na OP", 1200, R},
    {"Total Disponível", 1000, R},
    {"Total Empenhado", 1100, R},
    {"Em Quarentena", 1100, R},
    {"Total Físico", 1100, R},
    {"Total Físico - Programado", 1300, R},
    {"Tipo de Produto", 2500, L},
    {"Custo Unitário", 1200, R},
    {"Custo Total", 1200, R},
    {"Custo Unitário Previsto", 1200, R},
    {"Custo Total Previsto", 1200, R},
    {"Saldo Separado", 1200, R},
    {"", 0, -1},
    {"", 0, -1},
};

constexpr ui::Color kAddedRow = ui::RGB(192, 192, 255);
constexpr ui::Color kInactive = ui::RGB(255, 0, 0);

std::string fmt(double v, const char* mask) { return vb::Format(vb::Variant(v), mask); }

// A typed number read with two decimals; none when the text is not a number.
std::optional<double> typed_number(const std::string& text) {
  if (!vb::IsNumeric(vb::Variant(text))) return std::nullopt;
  return std::strtod(Marn_Generic::SqlNumber(db::Value(text), 2).c_str(), nullptr);
}

void paint(ui::FlexGrid& grid, int row, std::initializer_list<int> cols, ui::Color colour) {
  for (int c : cols) {
    grid.SetRow(row);
    grid.SetCol(c);
    grid.SetCellBackColor(colour);
  }
}

}  // namespace

void frmOP::FormataGrid_Itens() {
  grdItens.SetRedraw(false);
  grdItens.SetFixedCols(0);
  grdItens.SetRows(1);
  grdItens.SetCols(kGridCols);
  grdItens.SetFixedRows(1);
  for (int c = 0; c < kGridCols; ++c) {
    Marn_Generic::SetGridHeader(grdItens, kColumns[c].caption, kColumns[c].width, c);
    if (kColumns[c].alignment >= 0) grdItens.SetColAlignment(c, kColumns[c].alignment);
  }
  grdItens.SetRedraw(true);
}

void frmOP::Carregar_Componentes(bool Manter_Posicao) {
  const int row = grdItens.Row();
  const int top = grdItens.TopRow();
  if (Manter_Posicao) grdItens.SetRedraw(false);
  FormataGrid_Itens();
  grdItens.SetRedraw(!Manter_Posicao);
  if (current_key_.empty()) return;
  for (const order_form::ComponentRow& c : order_form::component_rows(conn(), current_key_)) {
    const int r = grdItens.Rows();
    grdItens.SetRows(r + 1);
    const char* qty = c.added ? "#0.00000" : "#0.000#####";
    const char* stock = c.added ? "STANDARD" : "#0.000###";
    grdItens.SetTextMatrix(r, 0, c.code);
    grdItens.SetTextMatrix(r, 1, c.desc);
    grdItens.SetTextMatrix(r, 2, c.unit);
    grdItens.SetTextMatrix(r, 3, fmt(c.added ? 0 : c.per_unit, qty));
    grdItens.SetTextMatrix(r, 4, fmt(c.added ? 0 : c.required, qty));
    grdItens.SetTextMatrix(r, 5, fmt(c.used, qty));
    grdItens.SetTextMatrix(r, 6, fmt(c.available, stock));
    grdItens.SetTextMatrix(r, 7, fmt(c.reserved, stock));
    grdItens.SetTextMatrix(r, 8, fmt(c.quarantine, stock));
    if (!c.added) {
      grdItens.SetTextMatrix(r, 9, fmt(c.available + c.reserved, stock));
      grdItens.SetTextMatrix(r, 10, fmt(c.available + c.reserved - c.programmed, stock));
    }
    grdItens.SetTextMatrix(r, 11, c.product_type);
    grdItens.SetTextMatrix(r, 12, fmt(c.unit_cost, "STANDARD"));
    grdItens.SetTextMatrix(r, 13, fmt(c.unit_cost * c.required, "STANDARD"));
    grdItens.SetTextMatrix(r, 14, fmt(c.planned_cost, "STANDARD"));
    grdItens.SetTextMatrix(r, 15, fmt(c.planned_cost * c.required, "STANDARD"));
    grdItens.SetTextMatrix(r, 16, fmt(c.separated, "#0.00000"));
    grdItens.SetTextMatrix(r, kColLine, c.line);
    grdItens.SetTextMatrix(r, kColProduct, c.product);
    if (c.added) {
      mod_Shared::PaintGridRow(grdItens, r, 0, kAddedRow, false, -1);
    } else {
      paint(grdItens, r, {3, 4}, ui::RGB(218, 217, 253));
      paint(grdItens, r, {5}, ui::RGB(254, 235, 233));
      paint(grdItens, r, {6, 7, 8}, ui::RGB(222, 252, 211));
      paint(grdItens, r, {11, 13, 15}, ui::RGB(224, 224, 224));
      paint(grdItens, r, {12, 14}, ui::RGB(235, 235, 235));
    }
    if (c.situation != "2") {
      grdItens.SetRow(r);
      grdItens.SetCol(0);
      grdItens.SetCellBackColor(kInactive);
      grdItens.SetCellFontBold(true);
    }
  }
  if (grdItens.Rows() > 1) {
    grdItens.SetRow(Manter_Posicao ? std::min(std::max(row, 1), grdItens.Rows() - 1) : 1);
    grdItens.SetCol(0);
    if (Manter_Posicao) grdItens.SetTopRow(std::min(std::max(top, 1), grdItens.Rows() - 1));
  }
  grdItens.SetRedraw(true);
}

void frmOP::grdItens_RowColChange() {
  if (grdItens.Row() < 1) return;
  panProdutoSelecionado.SetCaption(" " + grdItens.TextMatrix(grdItens.Row(), 0) + " - " +
                                   grdItens.TextMatrix(grdItens.Row(), 1));
}

bool frmOP::quantity_edit_allowed() {
  if (order_form::loading_list_count(conn(), current_key_) > 0) {
    ui::MsgBox(
        "Esta OP possui programações em Modo de Romaneio, o que impede que sejam feitas "
        "alterações diretamente na lista de componentes da OP. Para ajustar as quantidades "
        "consumidas, opte pelo procedimento abaixo:\n\nCONSUMIR SALDO ACIMA DO PREVISTO: Ao "
        "programar o romaneo, informar saldo a carregar acima do pendente.\n\nCONSUMIR SALDO "
        "ABAIXO DO PREVISTO: Ao programar o romaneo, informar saldo de cancelamento.\n\nINSERIR "
        "NOVO PRODUTO: Adicione o item na OP e gere um romaneio complementar.",
        ui::vbExclamation, core::kAppTitle);
    return false;
  }
  if (Cls_OP().Possui_Programacao_Concluida(current_key_)) {
    task("Ação Não Permitida", kFinishedProgrammings, Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconWarning);
    return false;
  }
  if (cboAlmo_Materia_Prima.Text() != cboAlmo_WIP.Text() && lvwOP_Moviment.ItemCount() > 0) {
    task("Alteração Manual de Demanda",
         "Não é possível alterar as demandas de componentes desta OP porque os almoxarifados de "
         "matéria-prima (MP) e de processo (WIP) são diferentes e já houve programação de "
         "produção com transferência de saldo entre estes almoxarifados. Para alterar a demanda "
         "será necessário excluir a programação de produção para que o sistema retorne as "
         "matérias-primas ao seu almoxarifado de origem.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return false;
  }
  return true;
}

void frmOP::grdItens_DblClick() { open_cell_editor(); }

void frmOP::open_cell_editor() {
  if (grdItens.Row() < 1) return;
  const int col = grdItens.Col();
  if (col != 3 && col != 4 && col != 11 && col != 12 && col != 14) return;
  // A read-only order shows its lines but never changes them.
  if (!updatable_ || !cmdSalvar.Enabled()) return;
  if ((col == 3 || col == 4) && !quantity_edit_allowed()) return;
  mod_General_Trevandolio::ShowGridCellEditor(grdItens, TxtCell, col, "", true);
}

void frmOP::TxtCell_LostFocus() { TxtCell.SetVisible(false); }

void frmOP::TxtCell_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    TxtCell.SetVisible(false);
    Voq_Proc::SafeSetFocus(&grdItens);
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    commit_cell(grdItens.Col(), vb::Trim(TxtCell.Text()));
    return;
  }
  if (grdItens.Col() == 12 && !(KeyAscii >= '0' && KeyAscii <= '9') && KeyAscii != '.' &&
      KeyAscii != ',' && KeyAscii != ui::vbKeyBack)
    KeyAscii = 0;
}

void frmOP::commit_cell(int column, const std::string& text) {
  const int row = grdItens.Row();
  const auto refuse = [this](const char* message) {
    ui::MsgBox(message, ui::vbExclamation, core::kAppTitle);
    Voq_Proc::SafeSetFocus(&TxtCell);
    TxtCell.SetSelStart(0);
    TxtCell.SetSelLength(static_cast<int>(TxtCell.Text().size()));
  };
  if (!updatable_) {
    TxtCell.SetVisible(false);
    return;
  }
  const std::string line = grdItens.TextMatrix(row, kColLine);
  if (column == 3 || column == 4) {
    const std::optional<double> value = typed_number(text);
    if (!value || *value <= 0) return refuse("Saldo inválido!");
    const double order_qty = taken2(txtQtde.Value());
    if (column == 4 && order_qty <= 0) return refuse("Saldo inválido!");
    const double per_unit = column == 3 ? *value : *value / order_qty;
    const double required = column == 3 ? *value * order_qty : *value;
    const std::string cost = vb::UCase(cboCusto.Text());
    const long valuation = cost == vb::UCase("Custo Médio")          ? 1
                           : cost == vb::UCase("Custo de Reposição") ? 2
                                                                     : 0;
    TxtCell.SetVisible(false);
    bool replaced = false;
    try {
      replaced = order_form::replace_line_quantity(
          conn(), current_key_, line, grdItens.TextMatrix(row, kColProduct), per_unit, required,
          ui::selected_key(cboAlmo_WIP), valuation, ui::selected_key(cboAlmo_Materia_Prima));
    } catch (const std::exception& e) {
      ui::MsgBox(std::string("Não foi possível alterar o saldo do componente: ") + e.what(),
                 ui::vbCritical, core::kAppTitle);
    }
    if (!replaced)
      ui::MsgBox("O componente não foi alterado: ele foi removido ou alterado em outra estação.",
                 ui::vbExclamation, core::kAppTitle);
    Carregar_Componentes(true);
    grdItens.SetCol(column);
    Voq_Proc::SafeSetFocus(&grdItens);
    return;
  }
  if (column == 11) {
    const std::string type = vb::Left(text, 100);
    TxtCell.SetVisible(false);
    order_form::set_line_type(conn(), line, type);
    grdItens.SetTextMatrix(row, 11, type);
    Voq_Proc::SafeSetFocus(&grdItens);
    return;
  }
  if (column == 12 || column == 14) {
    const std::optional<double> value = typed_number(text);
    if (!value || *value < 0) return refuse("Valor inválido!");
    TxtCell.SetVisible(false);
    const std::string shown = fmt(*value, "STANDARD");
    const double stored = typed_number(shown).value_or(0);
    const double required = typed_number(grdItens.TextMatrix(row, 4)).value_or(0);
    order_form::set_line_cost(conn(), line, column == 14, stored);
    grdItens.SetTextMatrix(row, column, shown);
    grdItens.SetTextMatrix(row, column + 1, fmt(stored * required, "STANDARD"));
    Voq_Proc::SafeSetFocus(&grdItens);
    return;
  }
  TxtCell.SetVisible(false);
  Voq_Proc::SafeSetFocus(&grdItens);
}

}  // namespace production

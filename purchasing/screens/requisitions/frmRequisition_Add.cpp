/*
 * Collects requisition lines in a grid and turns each one into a requisition when the batch is
 * saved. Lines from the entry fields and copies of existing lines both go through Add_Item, and
 * the grid's text cells are the only store of the lines: quantities and dates are formatted on the
 * way in and parsed again on saving. Cells are changed through one floating text box, with
 * editing_col_ telling which column is being edited, or -1 for none. A blank key in the hidden
 * last column is what marks a line as free text, both for editing and for saving.
 */
#include "purchasing/screens/requisitions/frmRequisition_Add.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/requisitions/requisition_store.h"
#include "purchasing/screens/requisitions/cost_centre_entries.h"
#include "purchasing/screens/requisitions/product_field.h"
#include "security/rights/Cls_Security.h"

namespace purchasing {

namespace rs = requisition_store;
namespace cc = cost_centres;

namespace {

// These positions must agree with the captions in Form_Load and the cell order in Add_Item. kQty
// to kMemo must stay next to each other, because Add_Item colours them as one range.
enum Col { kCode = 0, kDesc = 1, kUnit = 2, kQty = 3, kDate = 4, kMemo = 5, kKey = 6 };
// Display text only. Code that needs to recognise a free-text line tests for a blank kKey cell
// instead.
constexpr const char* kFreeText = "<ITEM AVULSO>";
constexpr ui::Color kEditable = ui::RGB(235, 235, 235);

// Text that is not a number counts as 0, which cmdSave_Click then refuses as a zero quantity.
vb::Currency cell_quantity(const std::string& text) {
  const double v = Voq_Proc::IsNumber(db::Value(text)) ? db::Value(text).to_double() : 0;
  return cc::cut_to_cents(v);
}

}  // namespace

frmRequisition_Add::frmRequisition_Add() : ui::Form("frmRequisition_Add") {
  SetCaption("Requisições em Lote");
  cboAccount.SetFontName("Consolas");
  optItem_Cadastrado.SetValue(true);
  txtProduto_Livre.SetVisible(false);
  TxtCell.SetVisible(false);
  cmdLP_RefreshGrid.SetToolTipText("Efetua a busca dos registros");
  optItem_Cadastrado.Click = [this] { optItem_Click(); };
  optItem_Livre.Click = [this] { optItem_Click(); };
  perProduto.Search = [this](std::string& k, bool& f, int m) {
    resolve_product(perProduto, k, f, m);
  };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdDuplicar.Click = [this] { cmdDuplicar_Click(); };
  cmdLP_RefreshGrid.Click = [this] { cmdLP_RefreshGrid_Click(); };
  cmdAccount_Browse.Click = [this] { cmdAccount_Browse_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  grdItens.DblClick = [this] { open_cell_editor(); };
  grdItens.KeyDown = [this](int& key, int) {
    if (key == ui::vbKeyReturn) open_cell_editor();
  };
  TxtCell.KeyDown = [this](int& key, int) { TxtCell_KeyDown(key); };
  // Setting the code to 0 discards the key, and 8 is the backspace. The filter looks at single
  // characters only, so "1,,2" can be typed, and the whole text is tested when Return is pressed.
  TxtCell.KeyPress = [this](int& ascii) {
    if (editing_col_ != kQty) return;
    const bool allowed =
        (ascii >= '0' && ascii <= '9') || ascii == '.' || ascii == ',' || ascii == 8;
    if (!allowed) ascii = 0;
  };
  // Leaving the box by any route other than Return discards what was typed, since nothing is
  // copied to the grid here.
  TxtCell.LostFocus = [this] {
    TxtCell.SetVisible(false);
    editing_col_ = -1;
  };

  ui::Placement(fraItem)
      .row()
      .field(optItem_Cadastrado)
      .field(optItem_Livre)
      .done()
      .wide(perProduto)
      .wide(txtProduto_Livre)
      .row()
      .field("Quantidade:", txtQtde)
      .field("Prazo de Entrega Solicitado:", dtpChegada)
      .done()
      .buttons({cmdAdd, cmdRemover, cmdDuplicar});
  ui::Placement(*this)
      .row()
      .field("Filial:", cboFilial)
      .field("Lote (Grupo):", txtDocu_Numb)
      .row()
      .field("Projeto Vinculado:", panProjeto)
      .field(cmdLP_RefreshGrid)
      .row()
      .field("Centro de Custo:", cboAccount)
      .field(cmdAccount_Browse)
      .done()
      .field("Observações (serão repetidas em todos os itens):", txtMemo)
      .wide(fraItem)
      .wide(grdItens)
      .wide(TxtCell)
      .buttons({cmdSave, cmdCancel});
}

// Cuts the grid to its header row, so lines supplied through Add_Item must be added after this has
// run. The last column has no caption and no width because it holds the product key.
void frmRequisition_Add::Form_Load() {
  grdItens.SetRows(1);
  grdItens.SetCols(7);
  grdItens.SetFixedRows(1);
  grdItens.SetFixedCols(0);
  const struct {
    const char* caption;
    int width;
    int align;
  } cols[] = {{"Código", 1800, ui::flexAlignLeftCenter},
              {"Produto", 3900, ui::flexAlignLeftCenter},
              {"UN", 500, ui::flexAlignCenterCenter},
              {"Qtde", 1200, ui::flexAlignRightCenter},
              {"Prazo de Entrega", 1500, ui::flexAlignCenterCenter},
              {"Observaçoes", 3900, ui::flexAlignLeftCenter},
              {"", 0, ui::flexAlignLeftCenter}};
  for (int c = 0; c < 7; ++c) {
    grdItens.SetTextMatrix(0, c, cols[c].caption);
    grdItens.SetColWidth(c, cols[c].width);
    grdItens.SetColAlignment(c, cols[c].align);
  }
  Voq_Proc::CenterForm(*this);
  // An error while filling the combos is reported but does not stop the load. Without a cost
  // centre in the list, cmdSave_Click refuses the batch.
  try {
    mod_Shared::FillBranchCombo(cboFilial, false);
    cc::fill_default(cboAccount, Session().BranchCode);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmRequisition_Add.Form_Load()");
  }
  dtpChegada.SetValue(vb::Date());
}

void frmRequisition_Add::optItem_Click() {
  show_item_kind(optItem_Cadastrado.Value(), perProduto, txtProduto_Livre);
}

void frmRequisition_Add::Add_Item(const std::string& product, vb::Currency quantity,
                                  vb::DateTime arrival, const std::string& memo,
                                  const std::string& free_text) {
  // The line starts out as free text, and a product key that is found replaces all of these
  // values. The free_text argument therefore has no effect on a registered product.
  std::string code = kFreeText, desc = free_text, unit, key;
  if (!vb::Trim(product).empty()) {
    const auto p = rs::product_by_key(Session().Connection(), vb::Trim(product));
    // Leaving before the grid grows means an unknown key adds no half-filled line.
    if (!p) return;
    code = p->code;
    desc = p->description;
    unit = p->unit;
    key = p->key;
  }
  // The row count is also the index of the new row: with only the header there is 1 row, and the
  // new line becomes row 1.
  const int row = grdItens.Rows();
  grdItens.SetRows(row + 1);
  const std::string cells[] = {
      code, desc, unit, cc::standard(quantity), vb::Format(db::Value(arrival), "dd/MM/yyyy"),
      memo, key};
  for (int c = 0; c < 7; ++c) grdItens.SetTextMatrix(row, c, cells[c]);
  grdItens.SetRow(row);
  // The colour applies to the current cell, so the row and column are moved to each cell in turn.
  // This leaves the new line selected.
  for (int c = kQty; c <= kMemo; ++c) {
    grdItens.SetCol(c);
    grdItens.SetCellBackColor(kEditable);
  }
  grdItens.SetCol(kMemo);
}

// Checks the entry fields, appends the line, and clears the fields for the next one. The kind of
// item is read once at the start, and focus returns to the field of that same kind.
void frmRequisition_Add::cmdAdd_Click() {
  const bool registered = optItem_Cadastrado.Value();
  auto refuse = [](const char* text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); };
  if (registered && perProduto.Description().empty())
    return refuse("Selecione um produto primeiro.");
  if (!registered && vb::Trim(txtProduto_Livre.Text()).empty())
    return refuse("Informe um produto primeiro.");
  const vb::Currency quantity = cc::cut_to_cents(txtQtde.Value());
  if (quantity <= vb::Currency()) return refuse("Quantidade requisitada inválida.");
  if (!products::Cls_Product().Get_Aceita_Qtde_Fracionada_ByCode(vb::Trim(perProduto.Code()),
                                                                 quantity.to_double()))
    return refuse(
        "A Unidade de Medida deste produto não aceita quantidades fracionadas, somente "
        "inteiros.");
  // A blank key tells Add_Item to make a free-text line. If the date picker is empty, today's date
  // is used.
  Add_Item(registered ? perProduto.Key() : std::string(), quantity,
           dtpChegada.Value().value_or(vb::Date()), "", vb::Trim(txtProduto_Livre.Text()));
  perProduto.ClearField();
  txtProduto_Livre.SetText("");
  txtQtde.SetValue(0);
  Voq_Proc::SafeSetFocus(registered ? static_cast<ui::Control*>(&perProduto) : &txtProduto_Livre);
}

void frmRequisition_Add::cmdRemover_Click() {
  // With two rows or fewer there is at most one line below the header, so cutting back to the
  // header empties the grid whichever row is current.
  if (grdItens.Rows() <= 2) {
    grdItens.SetRows(1);
    return;
  }
  if (grdItens.Row() >= 1) grdItens.RemoveItem(grdItens.Row());
}

// Reads the current line back from its text and appends a copy at the end. A registered product is
// looked up again by its key, so its description and unit come from the database, while a
// free-text line keeps the description in the cell. A date that cannot be parsed becomes today.
void frmRequisition_Add::cmdDuplicar_Click() {
  const int row = grdItens.Row();
  if (grdItens.Rows() <= 1 || row < 1) return;
  const std::string key = grdItens.TextMatrix(row, kKey);
  const std::string desc = grdItens.TextMatrix(row, kDesc);
  const auto date = vb::parse_date(grdItens.TextMatrix(row, kDate));
  Add_Item(key, cell_quantity(grdItens.TextMatrix(row, kQty)), date.value_or(vb::Date()),
           grdItens.TextMatrix(row, kMemo), desc);
}

// Opens the text box on the current cell if that column may be changed: quantity, date and memo on
// any line, but the description only on a free-text line, because a registered product supplies
// its own.
void frmRequisition_Add::open_cell_editor() {
  const int row = grdItens.Row(), col = grdItens.Col();
  if (row < 1) return;
  const bool free_line = grdItens.TextMatrix(row, kKey).empty();
  if (!(col == kQty || col == kDate || col == kMemo || (col == kDesc && free_line))) return;
  editing_col_ = col;
  TxtCell.SetText(grdItens.TextMatrix(row, col));
  TxtCell.SetVisible(true);
  Voq_Proc::SafeSetFocus(&TxtCell);
}

// Escape drops the edit and Return checks it and stores it. A quantity or date that fails its
// check leaves the box open with its text selected, so it can be retyped, and the grid cell keeps
// its old value.
void frmRequisition_Add::TxtCell_KeyDown(int& key) {
  if (editing_col_ < 0) return;
  if (key == ui::vbKeyEscape) {
    TxtCell.SetVisible(false);
    editing_col_ = -1;
    return;
  }
  if (key != ui::vbKeyReturn) return;
  const std::string text = vb::Trim(TxtCell.Text());
  const int row = grdItens.Row();
  std::string shown = text;
  if (editing_col_ == kQty) {
    if (!Voq_Proc::IsNumber(db::Value(text))) {
      ui::MsgBox("A quantidade deve ser um valor numérico superior a zero!", ui::vbExclamation,
                 core::kAppTitle);
      TxtCell.SetSelStart(0);
      TxtCell.SetSelLength(static_cast<int>(TxtCell.Text().size()));
      return;
    }
    // The cell receives the number in the same format Add_Item uses, not the text as typed.
    shown = cc::standard(cell_quantity(text));
  } else if (editing_col_ == kDate) {
    const auto date = vb::parse_date(text);
    if (!date) {
      ui::MsgBox("Data inválida!", ui::vbExclamation, core::kAppTitle);
      TxtCell.SetSelStart(0);
      TxtCell.SetSelLength(static_cast<int>(TxtCell.Text().size()));
      return;
    }
    shown = vb::Format(db::Value(*date), "dd/MM/yyyy");
  }
  // The column is copied before editing_col_ is reset, because the cell is written afterwards.
  // Hiding the box can also make it lose focus, and that handler sets editing_col_ to -1 as well.
  const int col = editing_col_;
  editing_col_ = -1;
  TxtCell.SetVisible(false);
  grdItens.SetTextMatrix(row, col, shown);
  grdItens.SetCol(col);
  Voq_Proc::SafeSetFocus(&grdItens);
}

void frmRequisition_Add::cmdLP_RefreshGrid_Click() { pick_project(panProjeto, project_); }

void frmRequisition_Add::cmdAccount_Browse_Click() {
  // Only percentages are apportioned: the dialog shows no value.
  mod_Shared::EditAccountAllocation(cboAccount, vb::Currency());
}

// Gathers all the problems first and shows them together, then asks for confirmation and writes
// one requisition per line. On failure the window stays open with its lines, so the user can try
// again.
void frmRequisition_Add::cmdSave_Click() {
  Cls_Security security;
  if (line_count() == 0) security.AddPendencia("Nenhum produto foi adicionado!", 2);
  // Row 0 is the header, so lines start at 1. Quantities are checked again here because the cell
  // editor tests only that the text is a number.
  for (int r = 1; r < grdItens.Rows(); ++r)
    if (cell_quantity(grdItens.TextMatrix(r, kQty)) <= vb::Currency())
      security.AddPendencia(
          "O produto " + grdItens.TextMatrix(r, kDesc) + " está com quantidade zero.", 2);
  if (cboAccount.ListCount() == 0) security.AddPendencia("Nenhum Centro de Custo foi definido.", 2);
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("Requisições em Lote", "", "", event);
    return;
  }
  if (ui::MsgBox("Confirma lançamento em lote das requisições?", ui::vbYesNo + ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  try {
    ui::BusyPointer busy;
    // Pending window events are handled before the transaction opens, not while it is running.
    ui::DoEvents();
    // The whole batch or nothing: a failure part-way leaves no requisition of it behind.
    Marn_Generic::TransactionScope tx("frmRequisition_Add.cmdSave_Click()");
    Cls_Buy_Requisition requisitions;
    // Read once, so all requisitions of the batch carry the same cost-centre shares.
    const std::vector<rs::Share> shares = cc::shares_of(cboAccount);
    for (int r = 1; r < grdItens.Rows(); ++r) {
      rs::NewRequisition n;
      n.site = mod_Shared::BranchCodeOf(cboFilial);
      n.product = grdItens.TextMatrix(r, kKey);
      n.quantity = cell_quantity(grdItens.TextMatrix(r, kQty));
      // The outer trim removes the joining space when one side is blank: "urgent" with no general
      // memo stays "urgent", and a blank line memo leaves just the general one.
      n.memo = vb::Trim(grdItens.TextMatrix(r, kMemo) + " " + vb::Trim(txtMemo.Text()));
      const auto date = vb::parse_date(grdItens.TextMatrix(r, kDate));
      // If the cell does not hold a date, the expected date keeps its default. Otherwise only the
      // day is kept, without a time.
      if (date) n.expected = date->date_part();
      n.document = vb::Trim(txtDocu_Numb.Text());
      n.production_order = pror_pkey_;
      n.project_id = project_;
      // The description is passed for registered products too. What tells the two kinds apart is
      // whether n.product is blank.
      n.free_text = grdItens.TextMatrix(r, kDesc);
      n.shares = shares;
      std::string key;
      requisitions.Add_Requisition_New(n, key);
    }
    tx.commit();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmRequisition_Add.cmdSave_Click()");
    return;
  }
  // The busy pointer and the transaction both went out of scope with the try block, so neither is
  // held while this message waits for the user.
  ui::MsgBox("Requisições geradas com sucesso!", ui::vbInformation, core::kAppTitle);
  Unload();
}

void frmRequisition_Add::cmdCancel_Click() { Unload(); }

}  // namespace purchasing

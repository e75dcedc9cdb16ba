/*
 * Lets the user mark, row by row, which products get a new cost and which get new price lists. The
 * marks live only as cell text in the first two grid columns; the click and the mark-all buttons
 * change them and keep the two columns consistent. Confirming, cancelling and the close box all
 * end in Hide with sucess_ set, so the caller can still read the grid afterwards.
 */
#include "products/screens/pricing/frmProduct_Price.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"

namespace products {

namespace {

// Cls_Product_Price::Show writes and compares the same "x" as a literal, so a change here must be
// made there too.
constexpr const char* kMark = "x";

}  // namespace

frmProduct_Price::frmProduct_Price() : ui::Form("frmProduct_Price") {
  SetCaption("Atualização do Custo de Reposição e Lista de Preço");
  lblAjuda.SetCaption(
      "Esta tela permite a atualização de Custos e Preços dos itens relacionados abaixo, conforme "
      "variação de custo de reposição identificada. Selecione aqueles que deversão sofrer "
      "alteração através de um clique no campo de seleção e em seguida  pressione "
      "\"Confirmar\"");
  lblLegenda_Custo.SetCaption(
      "(C) = Atualizar Custo de Reposição do Produto (Marque ou Desmarque a Coluna)");
  lblLegenda_Preco.SetCaption(
      "(P) = Recalcular as Listas de Preço do Produto baseado no Novo Custo de Reposição (Marque "
      "ou Desmarque a Coluna)");
  // The cost mark is column 0, which has to be an ordinary cell and not a fixed heading column.
  flgPrice.SetFixedCols(0);

  flgPrice.Click = [this] { flgPrice_Click(); };
  cmdMarcar_Custo.Click = [this] { cmdMarcar_Custo_Click(); };
  cmdDesmarcar_Custo.Click = [this] { cmdDesmarcar_Custo_Click(); };
  cmdMarcar_Preco.Click = [this] { cmdMarcar_Preco_Click(); };
  cmdDesmarcar_Preco.Click = [this] { cmdDesmarcar_Preco_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };

  ui::Placement form(*this);
  form.wide(lblAjuda).wide(flgPrice).wide(lblLegenda_Custo).wide(lblLegenda_Preco);
  form.buttons({cmdMarcar_Custo, cmdDesmarcar_Custo, cmdMarcar_Preco, cmdDesmarcar_Preco, cmdOk,
                cmdCancelar});
  FormatGrid(1);
}

void frmProduct_Price::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmProduct_Price::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // The close box cancels, as "&Cancelar" does.
  if (UnloadMode == ui::vbFormControlMenu) {
    // Stops the unload, so the form is only hidden and the caller can still ask for Sucess. Other
    // ways of unloading, such as the caller's own Unload, pass through.
    Cancel = 1;
    cmdCancelar_Click();
  }
}

void frmProduct_Price::FormatGrid(long mode) {
  if (mode != 1) return;
  struct Column {
    const char* header;
    int width;
    int alignment;
  };
  // One entry per value of the column enum, in the same order. The last has width 0 and hides the
  // product key.
  static const Column kColumnsOf[kColumns] = {
      {"C", 400, ui::flexAlignCenterBottom},
      {"P", 400, ui::flexAlignCenterBottom},
      {"Código", 1400, ui::flexAlignLeftCenter},
      {"Produto", 3600, ui::flexAlignLeftCenter},
      {"Custo Atual", 1050, ui::flexAlignRightCenter},
      {"Novo Custo", 1050, ui::flexAlignRightCenter},
      {"Pos", 900, ui::flexAlignCenterCenter},
      {"% Dif", 855, ui::flexAlignRightCenter},
      {"Qtde Nota", 1000, ui::flexAlignRightCenter},
      {"Saldo Atual", 1100, ui::flexAlignRightCenter},
      {"Preço Atual Lista 1 ", 1600, ui::flexAlignRightCenter},
      {"", 0, ui::flexAlignGeneral},
  };
  // Dropping to one row discards the product rows and keeps only the headings; the caller then
  // appends its own.
  flgPrice.SetRows(1);
  flgPrice.SetCols(kColumns);
  flgPrice.SetFixedRows(1);
  for (int col = 0; col < kColumns; ++col) {
    flgPrice.SetTextMatrix(0, col, kColumnsOf[col].header);
    flgPrice.SetColWidth(col, kColumnsOf[col].width);
    flgPrice.SetColAlignment(col, kColumnsOf[col].alignment);
  }
  flgPrice.SetRow(0);
}

// Toggles the clicked mark and corrects its partner. From two empty cells, a click on "P" sets
// both; a second click on "P" clears only "P". With both set, a click on "C" clears both.
void frmProduct_Price::flgPrice_Click() {
  const int row = flgPrice.Row();
  const int col = flgPrice.Col();
  if (row < 1 || (col != kCusto && col != kPreco)) return;
  const bool on = flgPrice.TextMatrix(row, col) != kMark;
  flgPrice.SetTextMatrix(row, col, on ? kMark : "");
  // A price mark needs the cost mark; no cost mark, no price mark.
  if (col == kPreco && on) flgPrice.SetTextMatrix(row, kCusto, kMark);
  if (col == kCusto && !on) flgPrice.SetTextMatrix(row, kPreco, "");
}

// Starts at 1 to spare the headings. It changes one column only, so the button handlers must call
// it for the other column when the marks depend on each other.
void frmProduct_Price::mark_all(int column, bool on) {
  for (int row = 1; row < flgPrice.Rows(); ++row)
    flgPrice.SetTextMatrix(row, column, on ? kMark : "");
}

void frmProduct_Price::cmdMarcar_Custo_Click() { mark_all(kCusto, true); }

void frmProduct_Price::cmdDesmarcar_Custo_Click() {
  mark_all(kCusto, false);
  mark_all(kPreco, false);
}

void frmProduct_Price::cmdMarcar_Preco_Click() {
  mark_all(kPreco, true);
  mark_all(kCusto, true);
}

// The cost marks stay, since a cost can be updated without recalculating the lists.
void frmProduct_Price::cmdDesmarcar_Preco_Click() { mark_all(kPreco, false); }

// Also called directly by Cls_Product_Price::Show, without the dialog being shown, when the marks
// are forced.
void frmProduct_Price::cmdOk_Click() {
  sucess_ = true;
  Hide();
}

void frmProduct_Price::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace products

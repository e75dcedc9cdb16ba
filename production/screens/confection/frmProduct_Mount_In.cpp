/*
 * Posts the assembly of a product into stock: the user picks an assembled product and a quantity,
 * and the grid lists the components it takes. look_up resolves the code into product_ and has
 * Carregar_Insumos fill the grid, which the user may edit once chkFree is ticked. cmdForw_Click
 * turns the grid, as it stands, into amounts per unit and passes them to post_entry_busy. The
 * description and product_ together mark a product as chosen, and a change of code clears both.
 * Components reported short are painted red, and the form keeps its contents for another try.
 */
#include "production/screens/confection/frmProduct_Mount_In.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/confection/confection_entry_store.h"
#include "production/confection/confection_text.h"
#include "production/screens/confection/compose_controls.h"
#include "production/screens/confection/entry_form_parts.h"
#include "security/rights/Cls_Security.h"

namespace production::confection {

namespace {

constexpr EntryWords kWords{"Montado", "montagem", "Entrada por montagem efetuada com sucesso!",
                            false};

constexpr const char* kForm = "frmProduct_Mount_In";
// Grid columns in the order of the constructor's header, width and alignment tables, which must
// change together with it. kKey has width 0 and carries the product key to cmdForw_Click unseen.
enum Col { kProduto, kUn, kTamanho, kQtde, kQtdeTotal, kCustoUnitario, kCustoTotal, kKey };
constexpr const char* kNone = "N/A";

}  // namespace

frmProduct_Mount_In::frmProduct_Mount_In() : ui::Form(kForm) {
  SetCaption("Entrada por Montagem");
  // Lets the form get key presses before the focused control does, which Form_KeyDown needs to
  // handle F3, Enter and Escape for the fields.
  SetKeyPreview(true);
  lblHelp.SetCaption(
      "Esta tela permite a entrada de produtos mediante MONTAGEM. Selecione um produto montado "
      "previamente cadastrado, informe a quantidade, os tipos de movimento para entrada e saída "
      "e pressione \"Movimentar\". Para alterar as definições de Quantidade ative o \"checkbox\" "
      "em vermelho abaixo e dê duplo clique no campo desejado");
  chkFree.SetForeColor(ui::vbRed);
  static constexpr const char* kHeaders[] = {"Produto",     "UN",         "Tamanho",
                                             "Qtde",        "Qtde Total", "Custo Unitario",
                                             "Custo Total", "prod_pkey"};
  static constexpr int kWidths[] = {3569, 500, 870, 870, 1140, 1200, 1065, 0};
  static constexpr int kAlign[] = {ui::flexAlignLeftCenter,  ui::flexAlignCenterCenter,
                                   ui::flexAlignRightCenter, ui::flexAlignRightCenter,
                                   ui::flexAlignRightCenter, ui::flexAlignRightCenter,
                                   ui::flexAlignRightCenter, ui::flexAlignLeftCenter};
  // Row 0 holds the headers, so components start at row 1 and SetRows(1) is how the other methods
  // empty the list.
  Grid.SetFixedRows(1);
  Grid.SetFixedCols(0);
  for (int c = 0; c < 8; ++c) {
    Grid.SetTextMatrix(0, c, kHeaders[c]);
    Grid.SetColWidth(c, kWidths[c]);
    Grid.SetColAlignment(c, kAlign[c]);
  }
  ui::Placement(Frame1)
      .row()
      .field("Saída das Matérias-Primas", panSaida_Code)
      .field(panSaida_Desc)
      .done()
      .row()
      .field("Entrada do Produto Acabado", panEntrada_Code)
      .field(panEntrada_Desc)
      .done()
      .field("Número do Documento", txtDocu_Number);
  ui::Placement(*this)
      .wide(lblHelp)
      .row()
      .field("Produto", txtProd_Code)
      .field(panProd_Desc)
      .done()
      .row()
      .field("Qtde", txtQtde)
      .field("UN", panUnidade)
      .done()
      .field(chkFree)
      .wide(Grid)
      .wide(Frame1)
      .buttons({cmdForw, cmdBack});
  txtProd_Code.Change = [this] { txtProd_Code_Change(); };
  txtQtde.LostFocus = [this] { txtQtde_LostFocus(); };
  chkFree.Click = [this] { chkFree_Click(); };
  // ValidateCell can refuse or reformat the typed text; AfterEdit then works out the row's totals
  // from the cell.
  Grid.ValidateCell = [this](int row, int col, std::string& text, bool& accept) {
    Grid_ValidateCell(row, col, text, accept);
  };
  Grid.AfterEdit = [this](int row, int) { Recalcular_Linha(row); };
  cmdForw.Click = [this] { cmdForw_Click(); };
  cmdBack.Click = [this] { Forms().unload<frmProduct_Mount_In>(); };
}

void frmProduct_Mount_In::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Without both movement types there is nothing to post against, so the form still opens but its
  // posting button stays disabled.
  if (!show_entry_types(type_captions(), "STOCK_MOUNT_ENTR_MOVI_TYPE",
                        "STOCK_MOUNT_SAIDA_MOVI_TYPE", kWords))
    cmdForw.SetEnabled(false);
}

// As soon as the code differs, the key and list of the former product are dropped. Otherwise
// cmdForw_Click could post one product while the box shows another.
void frmProduct_Mount_In::txtProd_Code_Change() {
  panProd_Desc.SetCaption("");
  panUnidade.SetCaption("");
  Grid.SetRows(1);
  product_.clear();
}

// A search only puts the chosen product's code in the box; from there it follows the same path as
// a typed code. A cancelled search returns early and leaves the current product and list alone.
void frmProduct_Mount_In::look_up(bool search) {
  db::Connection& conn = Session().Connection();
  if (search) {
    Cls_Search_Product s;
    s.SetFilterDefault(false, false, false, false, false, false, true);
    s.SetFilterEnabled(false, false, false, false, false, false, false);
    // A number in the box is taken for a code and not handed to the search; other text becomes its
    // initial text.
    s.InitialText = is_number(txtProd_Code.Text()) ? std::string() : txtProd_Code.Text();
    if (!s.ShowSearch(false, false, true, true) || vb::Trim(s.ProductKey()).empty()) return;
    const std::string code = product_code(conn, vb::Trim(s.ProductKey()));
    if (code.empty()) return;
    txtProd_Code.SetText(code);
  }
  txtProd_Code.SetText(vb::Trim(txtProd_Code.Text()));
  const std::optional<AssembledProduct> p = assembled_product(conn, txtProd_Code.Text());
  if (!p) {
    Voq_Proc::SafeSetFocus(&txtProd_Code);
    return;
  }
  panProd_Desc.SetCaption(p->description);
  // Has to follow the writes to txtProd_Code, as txtProd_Code_Change clears product_, and come
  // before Carregar_Insumos, which does nothing while it is empty.
  product_ = p->key;
  panUnidade.SetCaption(p->unit);
  // A newly chosen product starts at one unit, whatever quantity was typed for the one before.
  Carregar_Insumos(1);
  Marn_Generic::MoveFocus(*this, &txtProd_Code, 2, true);
}

void frmProduct_Mount_In::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  // The grid needs Enter and Escape for its own cell editing, so its keys are left alone.
  if (ActiveControl() == &Grid) return;
  if (KeyCode == ui::vbKeyF3 && ActiveControl() == &txtProd_Code) {
    look_up(true);
  } else if (KeyCode == ui::vbKeyReturn) {
    if (ActiveControl() == &txtProd_Code)
      look_up(false);
    else
      Marn_Generic::MoveFocus(*this, ActiveControl(), 2, true);
  } else if (KeyCode == ui::vbKeyEscape) {
    Marn_Generic::MoveFocus(*this, ActiveControl(), 1, true);
  }
}

// Fills the grid afresh from the stored sheet, so edits made by hand are lost. The quantity box
// and the tick are reset along with it, to match the untouched list.
void frmProduct_Mount_In::Carregar_Insumos(double quantity) {
  if (product_.empty()) return;
  txtQtde.SetText(standard(quantity));
  chkFree.SetValue(ui::vbUnchecked);
  const AssemblyComponents list = assembly_components(Session().Connection(), product_);
  Grid.SetRows(1);
  for (const AssemblyComponent& c : list.components) {
    const int row = Grid.Rows();
    Grid.SetRows(row + 1);
    // A component of 2 pieces of size 1.5, for 3 units, takes 2 * 3 * 1.5 = 9; at a unit cost of 4
    // that is 36. Without a size the factor is 1 and it takes 6. A negative quantity makes both
    // totals negative.
    const double total = c.qty * quantity * (c.size > 0 ? c.size : 1);
    Grid.SetTextMatrix(row, kProduto, c.description);
    Grid.SetTextMatrix(row, kUn, c.unit);
    Grid.SetTextMatrix(row, kTamanho, c.size > 0 ? five(c.size) : kNone);
    Grid.SetTextMatrix(row, kQtde, five(c.qty));
    Grid.SetTextMatrix(row, kQtdeTotal, five(total));
    Grid.SetTextMatrix(row, kCustoUnitario, standard(c.unit_cost.to_double()));
    Grid.SetTextMatrix(row, kCustoTotal, standard(total * c.unit_cost.to_double()));
    Grid.SetTextMatrix(row, kKey, c.product);
  }
  // The warning comes after the rows are filled, so the user sees the list as far as it got.
  if (list.cycle)
    warn(
        "A ficha técnica deste produto contém a si mesma por meio de componentes fantasmas; a "
        "lista foi interrompida nesse ponto. Corrija a ficha técnica antes de movimentar.");
}

// Blank becomes 1. Zero or text that isn't a number sends the focus back, and so does a negative
// quantity the user doesn't confirm; in these cases the list keeps its former totals.
void frmProduct_Mount_In::txtQtde_LostFocus() {
  const std::string text = vb::Trim(txtQtde.Text());
  if (text.empty()) {
    txtQtde.SetText(standard(1));
  } else if (!is_number(text) || number_of(text) == 0) {
    return Voq_Proc::SafeSetFocus(&txtQtde);
  } else if (number_of(text) < 0 &&
             ui::MsgBox("ATENÇÃO! Uma quantidade negativa ocasioa um extorno de entrada por "
                        "montagem. Confirma posição?",
                        ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes) {
    return Voq_Proc::SafeSetFocus(&txtQtde);
  } else {
    txtQtde.SetText(standard(number_of(text)));
  }
  // Runs each time the box is left with an accepted quantity, even an unchanged one, and replaces
  // the edited rows. Edits to the list therefore belong after the quantity is settled.
  if (!panProd_Desc.Caption().empty()) Carregar_Insumos(number_of(txtQtde.Text()));
}

void frmProduct_Mount_In::chkFree_Click() {
  const ui::CellEdit edit =
      chkFree.Value() == ui::vbChecked ? ui::CellEdit::Free : ui::CellEdit::None;
  // Only the figures the totals are made from can be edited. The two total columns stay closed, as
  // Recalcular_Linha writes them.
  for (int col : {kTamanho, kQtde, kCustoUnitario}) Grid.SetColEdit(col, edit);
}

void frmProduct_Mount_In::Grid_ValidateCell(int row, int col, std::string& text, bool& accept) {
  // A component without a size keeps it.
  if (col == kTamanho && Grid.TextMatrix(row, col) == kNone) {
    accept = false;
    return;
  }
  const std::string value = vb::Trim(text);
  // is_number is tested first so that number_of isn't asked to read other text. Zero is refused
  // too; accept is left as it came when the value is good.
  if (!is_number(value) || number_of(value) <= 0) {
    accept = false;
    warn(col == kTamanho ? "O tamanho deve ser um valor numérico superior a zero!"
         : col == kQtde  ? "A quantidade deve ser um valor numérico superior a zero!"
                         : "O custo unitário deve ser um valor numérico superior a zero!");
    return;
  }
  text = col == kCustoUnitario ? standard(number_of(value)) : five(number_of(value));
}

// Same sum as in Carregar_Insumos, but from the row's own text: quantity 2.5 with N/A as size, for
// 4 units, gives 10, and at a unit cost of 3 the row costs 30. The N/A test must come first, as
// that cell holds no number.
void frmProduct_Mount_In::Recalcular_Linha(int row) {
  const std::string size = Grid.TextMatrix(row, kTamanho);
  const double total = number_of(Grid.TextMatrix(row, kQtde)) *
                       (size == kNone ? 1 : number_of(size)) * number_of(txtQtde.Text());
  Grid.SetTextMatrix(row, kQtdeTotal, five(total));
  Grid.SetTextMatrix(row, kCustoTotal,
                     standard(total * number_of(Grid.TextMatrix(row, kCustoUnitario))));
}

void frmProduct_Mount_In::cmdForw_Click() {
  // An entry needs the product chosen and its list loaded, never a code merely typed.
  if (product_.empty() || panProd_Desc.Caption().empty())
    return warn("Selecione um produto montado primeiro!", &txtProd_Code);
  // Refusing zero here also protects the division by q below.
  if (!is_number(txtQtde.Text()) || number_of(txtQtde.Text()) == 0)
    return warn("É necessário especificar uma quantidade de entrada!", &txtQtde);
  if (!entry_confirmed(type_captions(), kForm, kWords)) return;
  const double q = number_of(txtQtde.Text());
  // The list as shown (edited or not) is what one unit takes.
  EntryComposition c;
  for (int row = 1; row < Grid.Rows(); ++row) {
    EntryInput in;
    in.product = Grid.TextMatrix(row, kKey);
    // Dividing the row total by the quantity folds the size into the amount per unit: a total of 9
    // for 3 units gives 3. In a reversal both are negative, -9 / -3, so the amount stays positive
    // and the sign travels in q alone.
    in.per_unit = number_of(Grid.TextMatrix(row, kQtdeTotal)) / q;
    in.unit_cost = money_of_text(Grid.TextMatrix(row, kCustoUnitario));
    c.inputs.push_back(in);
  }
  EntryRequest request = entry_request(type_captions(), product_, q, txtDocu_Number.Text(), kForm);
  request.issue_memo = "MARN: Saída por Montagem";
  request.entry_memo = "MARN: Entrada por Montagem";
  const EntryResult r = post_entry_busy(c, request);
  // short_inputs follows the order of c.inputs, which took one entry per grid row from row 1, so
  // entry 0 belongs to row 1. Skipping a row when building the inputs would colour the wrong
  // lines.
  for (std::size_t i = 0; i < r.short_inputs.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    for (int col = 0; col < Grid.Cols(); ++col) {
      Grid.SetRow(row);
      Grid.SetCol(col);
      // The colour applies to the cell picked by SetRow and SetCol, so both are set before it.
      // Black is written as well, to clear the red left by an earlier attempt.
      Grid.SetCellForeColor(r.short_inputs[i] ? ui::vbRed : ui::vbBlack);
    }
  }
  // When the entry did not go through, the boxes and the coloured list stay for the user to
  // correct. They are cleared only after success, ready for the next entry.
  if (!report_entry(r.outcome, kWords)) return;
  txtProd_Code.SetText("");
  txtQtde.SetText("");
  txtDocu_Number.SetText("");
}

void show_assembly_entry() {
  // A leftover instance would bring back its old product and list, so it is unloaded before a new
  // one is shown.
  Forms().unload<frmProduct_Mount_In>();
  Forms().get<frmProduct_Mount_In>().ShowModal();
  Forms().unload<frmProduct_Mount_In>();
}

}  // namespace production::confection

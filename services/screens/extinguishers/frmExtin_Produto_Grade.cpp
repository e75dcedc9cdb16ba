/*
 * Builds a list of products with quantities and prices from one ticked product and one ticked
 * activity, and hands the accepted lines to the caller. choose_extinguisher_grade drives it: a
 * fresh form is loaded, given the customer and shown modally, and its lines are read only if it
 * still exists and ended in success. Inside, a paged search fills the product grid, and adding
 * looks up the grade of the two ticked rows and replaces the result grid, where quantity and price
 * can be edited. The grids keep each row's key in a hidden last column, on which the tick helpers
 * and the returned lines depend.
 */
#include "services/screens/extinguishers/frmExtin_Produto_Grade.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "services/extinguishers/extin_grade_store.h"
#include "services/screens/orders/os_grid_cells.h"

namespace services {

namespace eg = extinguishers;

namespace {

db::Connection& conn() { return Session().Connection(); }

// The order is shared by the columns in set_up_result, the cells added in cmdAdicionar_Click and
// the reads in lines(), so a new column must be placed in all of them. krProduto stays last, as
// lines() uses it to tell a complete row.
enum ResultColumn { krCodigo, krDescricao, krQtde, krUnitario, krSubTotal, krProduto };
// Background of the two result cells the user may edit.
constexpr ui::Color kEditable = ui::RGB(224, 224, 224);

// A width of 0 makes a hidden column: its cells still hold data, such as the row's key, but are
// not shown.
void column(ui::ReportControl& grid, int index, const char* caption, int width, int alignment,
            bool editable) {
  ui::ReportColumn& c = grid.Columns().Add(index, caption, width, width > 0);
  c.SetAlignment(alignment);
  c.SetHeaderAlignment(alignment);
  c.SetEditable(editable);
  if (width == 0) c.SetVisible(false);
}

// The ticked row's key (its last cell); "" when none is ticked.
std::string ticked_key(ui::ReportControl& grid) {
  // Taking the last cell lets one helper serve both grids: the key is cell 3 of a product and cell
  // 2 of an activity.
  for (int r = 0; r < grid.Records().Count(); ++r) {
    const ui::ReportRecord& rec = grid.Records().Record(r);
    if (rec.Item(0).Checked()) return grid_cells::text(rec, rec.ItemCount() - 1);
  }
  return {};
}

// A tick leaves one row ticked: every other row of another key loses its tick.
void one_tick(ui::ReportControl& grid, ui::ReportRecordItem& item) {
  // Clearing a tick needs no follow-up, so a grid may end up with no row ticked.
  if (!item.Checked()) return;
  const ui::ReportRecord& ticked = item.Record();
  // Rows are told apart by key, not by position. Should the same key be listed twice, both rows
  // may stay ticked, and ticked_key gives the same answer from either.
  const std::string key = grid_cells::text(ticked, ticked.ItemCount() - 1);
  for (int r = 0; r < grid.Records().Count(); ++r) {
    ui::ReportRecord& rec = grid.Records().Record(r);
    if (grid_cells::text(rec, rec.ItemCount() - 1) != key) rec.Item(0).SetChecked(false);
  }
  grid.Redraw();
}

// Call it after the grid's columns exist, since column 0 is looked up and used at once. The
// handlers keep a reference to the grid, which must therefore live as long as they do.
void tick_box_grid(ui::ReportControl& grid) {
  // Only the tick boxes of the first column take the user's hand.
  grid.SetAllowEdit(true);
  grid.Columns().Find(0)->SetEditable(true);
  grid.ItemCheck = [&grid](ui::ReportRow&, ui::ReportRecordItem& item) { one_tick(grid, item); };
  // The space bar ticks or clears the selected row.
  grid.KeyDown = [&grid](int& key, int) {
    // With several rows selected only the first one is toggled.
    if (key != ui::vbKeySpace || grid.SelectedRows().Count() == 0) return;
    ui::ReportRecord* rec = grid.SelectedRows().Row(0).Record();
    if (rec == nullptr) return;
    rec->Item(0).SetChecked(!rec->Item(0).Checked());
    // The same rule as for a click with the mouse: ticking this row clears the others.
    one_tick(grid, rec->Item(0));
    grid.Redraw();
  };
}

// Rows fetched per search page.
constexpr long kProductPage = 200;

// A typed number, cut to two decimals; nullopt for what is no number.
std::optional<vb::Currency> typed_number(const vb::Variant& v) {
  // A value that already is a number skips the separator rules below and is only cut.
  if (v.is_number()) return vb::truncate_to(vb::CCur(v), 2);
  std::string t = vb::Trim(v.text_or_empty());
  const auto comma = t.rfind(','), point = t.rfind('.');
  // Whichever separator comes last is the decimal one. "1.234,567" has its comma last, becomes
  // 1234.567 and is cut to 1234.56; "1,234.5" has its point last and becomes 1234.5. A lone point
  // is a decimal point too, so "1.234" gives 1.23.
  if (comma != std::string::npos && (point == std::string::npos || comma > point)) {
    t = vb::Replace(vb::Replace(t, ".", ""), ",", ".");
  } else {
    t = vb::Replace(t, ",", "");
  }
  const auto parsed = vb::Currency::parse(t);
  if (!parsed) return std::nullopt;
  return vb::truncate_to(*parsed, 2);
}

}  // namespace

frmExtin_Produto_Grade::frmExtin_Produto_Grade() : ui::Form("frmExtin_Produto_Grade") {
  SetCaption("Grade de Produtos x Serviços");
  ui::Placement(fraProduto)
      .row()
      .field("Código:", txtCodigo)
      .field("Descrição:", txtProduto)
      .field(cmdAtualizar)
      .done()
      .wide(rptProduto)
      .buttons({cmdMais});
  // The description is typed first; the code comes last.
  txtProduto.SetTabIndex(0);
  txtCodigo.SetTabIndex(1);
  // Stays off until a search reports that more rows follow.
  cmdMais.SetEnabled(false);
  ui::Placement(fraAtividade).wide(rptAtividade);
  ui::Placement(*this)
      .row()
      .field(fraProduto)
      .field(fraAtividade)
      .done()
      .field(lblResultado)
      .buttons({cmdAdicionar, cmdRemover, cmdLimpar})
      .wide(rptResultado)
      .buttons({cmdSelecionar, cmdFechar});
  // These columns follow the order in which add_page and Form_Load add their cells; the nameless
  // one of width 0 holds the key.
  column(rptProduto, 0, "S", 5, ui::vbCenter, false);
  column(rptProduto, 1, "Código", 25, ui::vbLeftJustify, false);
  column(rptProduto, 2, "Descrição", 70, ui::vbLeftJustify, false);
  column(rptProduto, 3, "", 0, ui::vbLeftJustify, false);
  column(rptAtividade, 0, "S", 5, ui::vbCenter, false);
  column(rptAtividade, 1, "Atividade", 95, ui::vbLeftJustify, false);
  column(rptAtividade, 2, "", 0, ui::vbLeftJustify, false);
  // Must follow the column calls, because it looks up the first column.
  tick_box_grid(rptProduto);
  tick_box_grid(rptAtividade);
  set_up_result();
  rptResultado.ValueChanging =
      [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem& item, vb::Variant& value,
             bool& cancel) { result_changing(item, c.ItemIndex(), value, cancel); };
  // In either search field Enter starts the search and the down arrow moves into the product list.
  for (ui::TextBox* field : {&txtProduto, &txtCodigo}) {
    field->KeyPress = [this](int& key) {
      if (key == ui::vbKeyReturn) cmdAtualizar_Click();
    };
    field->KeyDown = [this](int& key, int) {
      if (key == ui::vbKeyDown && rptProduto.can_take_focus()) rptProduto.SetFocus();
    };
  }
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdMais.Click = [this] { cmdMais_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdSelecionar.Click = [this] { cmdSelecionar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

// Empties the result and builds its columns again. The columns are part of it because
// cmdLimpar_Click deletes them too, so this has to run before the grid is filled.
void frmExtin_Produto_Grade::set_up_result() {
  rptResultado.Records().DeleteAll();
  rptResultado.Columns().DeleteAll();
  column(rptResultado, krCodigo, "Código", 20, ui::vbLeftJustify, false);
  column(rptResultado, krDescricao, "Descrição", 40, ui::vbLeftJustify, false);
  column(rptResultado, krQtde, "Qtde", 10, ui::vbRightJustify, true);
  column(rptResultado, krUnitario, "Unitário", 15, ui::vbRightJustify, true);
  column(rptResultado, krSubTotal, "SubTotal", 15, ui::vbRightJustify, false);
  column(rptResultado, krProduto, "", 0, ui::vbLeftJustify, false);
  rptResultado.SetAllowEdit(true);
  rptResultado.SetEditOnClick(true);
  rptResultado.Populate();
}

void frmExtin_Produto_Grade::Form_Load() {
  Voq_Proc::CenterForm(*this);
  rptAtividade.Records().DeleteAll();
  for (const eg::Activity& a : eg::grade_activities(conn())) {
    ui::ReportRecord& rec = rptAtividade.Records().Add();
    rec.AddItem(std::string()).SetHasCheckbox(true);
    rec.AddItem(a.description);
    rec.AddItem(a.key);
  }
  rptAtividade.Populate();
  for (ui::ReportControl* g : {&rptProduto, &rptAtividade, &rptResultado})
    ::core::set_main_watermark(*g);
}

// The search texts are kept so that cmdMais_Click continues this same search even if the fields
// were edited since. The old rows, and a tick among them, go before the first page is added.
void frmExtin_Produto_Grade::cmdAtualizar_Click() {
  searched_code_ = txtCodigo.Text();
  searched_desc_ = txtProduto.Text();
  rptProduto.Records().DeleteAll();
  add_page(0);
}

// The rows already listed are the offset of the next page: after a full first page of 200 the next
// one starts at 200. This holds as long as the grid has one row per product found.
void frmExtin_Produto_Grade::cmdMais_Click() { add_page(rptProduto.Records().Count()); }

void frmExtin_Produto_Grade::add_page(long offset) {
  // A search may match the whole register: it is listed a page at a time.
  const eg::ProductPage page =
      eg::search_products(conn(), searched_code_, searched_desc_, offset, kProductPage);
  for (const eg::GradeProduct& p : page.products) {
    ui::ReportRecord& rec = rptProduto.Records().Add();
    rec.AddItem(std::string()).SetHasCheckbox(true);
    rec.AddItem(p.code);
    rec.AddItem(p.description);
    rec.AddItem(p.key);
  }
  rptProduto.Populate();
  cmdMais.SetEnabled(page.more);
}

// Needs one ticked row in each grid. The result is replaced, not extended, so quantities and
// prices edited earlier are lost.
void frmExtin_Produto_Grade::cmdAdicionar_Click() {
  const std::string product = ticked_key(rptProduto);
  std::string operation = ticked_key(rptAtividade);
  const auto exclaim = [](const char* text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  };
  if (product.empty() || operation.empty())
    return exclaim("Selecione corretamente um produto e uma atividade para formação da grade.");
  std::string recharge, service;
  // On success recharge and service hold the keys by which the products are read below. On failure
  // the previous result stays, since the grid is cleared only afterwards.
  if (!products::Cls_Product().Extin_Create_Or_Get_Grade(product, operation, customer_, recharge,
                                                         service))
    return exclaim("Não foi encontrada combinação compatível na grade.");
  set_up_result();
  for (const eg::GradeProduct& p : eg::products_of(conn(), recharge, service)) {
    // The customer's contract price when it has one above zero, else the sale price.
    const vb::Currency contract = eg::contract_price(conn(), customer_, p.key);
    const vb::Currency price = contract > vb::Currency{} ? contract : p.price;
    const vb::Currency one = vb::Currency::from_units(1);
    ui::ReportRecord& rec = rptResultado.Records().Add();
    rec.AddItem(p.code);
    rec.AddItem(p.description);
    // Each line starts with quantity 1, so its subtotal equals its unit price and the same amount
    // goes into both cells.
    grid_cells::set_money(rec.AddItem(), one, false);
    grid_cells::set_money(rec.AddItem(), price, false);
    grid_cells::set_money(rec.AddItem(), price, false);
    rec.AddItem(p.key);
    rec.Item(krQtde).SetBackColor(kEditable);
    rec.Item(krUnitario).SetBackColor(kEditable);
  }
  rptResultado.Populate();
}

// Runs before the typed value is accepted: setting cancel refuses it, and changing value alters
// what the cell receives.
void frmExtin_Produto_Grade::result_changing(ui::ReportRecordItem& item, int column,
                                             vb::Variant& value, bool& cancel) {
  if (column != krQtde && column != krUnitario) return;
  const std::optional<vb::Currency> number = typed_number(value);
  // The test comes after the cut to two decimals, so 0.009 becomes 0.00 and is refused like zero,
  // a negative number or plain text.
  if (!number || *number <= vb::Currency{}) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Valor Inválido",
                             "Entre com um número válido superior a zero.", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    cancel = true;
    return;
  }
  // The cell receives the cut number, so it agrees with the subtotal worked out from it.
  value = vb::Variant(*number);
  // The edited line alone: its quantity or its price, and its subtotal.
  ui::ReportRecord& rec = item.Record();
  // The edited cell may still hold its old content, so the new number is multiplied by the other
  // factor read from the row. A quantity of 2.5 at 10.33 makes 25.825, cut to 25.82.
  const vb::Currency other = grid_cells::money(rec, column == krQtde ? krUnitario : krQtde);
  grid_cells::set_money(rec.Item(krSubTotal), vb::truncate_to(*number * other, 2), false);
  item.SetCaption(grid_cells::standard(*number));
  rptResultado.Redraw();
}

void frmExtin_Produto_Grade::cmdRemover_Click() {
  ui::ReportRecord* rec = grid_cells::selected_record(rptResultado);
  if (rec == nullptr) return;
  // Takes the line out of the list on screen only; nothing is written to the database.
  rptResultado.Records().RemoveAt(rec->Index());
  rptResultado.Populate();
}

// Removes the columns as well as the rows; the next successful add brings them back through
// set_up_result.
void frmExtin_Produto_Grade::cmdLimpar_Click() {
  rptResultado.Records().DeleteAll();
  rptResultado.Columns().DeleteAll();
  rptResultado.Populate();
}

void frmExtin_Produto_Grade::cmdSelecionar_Click() {
  if (rptResultado.Records().Count() == 0) {
    ui::MsgBox("Selecione um produto da grade primeiro.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // The form is hidden, not unloaded, because choose_extinguisher_grade still has to read the
  // lines from it.
  success_ = true;
  Hide();
}

void frmExtin_Produto_Grade::cmdFechar_Click() {
  // Lines left in the grid are ignored by the caller once this is false.
  success_ = false;
  Hide();
}

// Returns quantities and prices as last edited. The subtotal is left out, so a caller that needs
// it works it out again.
std::vector<GradeLine> frmExtin_Produto_Grade::lines() const {
  std::vector<GradeLine> out;
  // The grid's accessors are not const, hence the cast; the loop below only reads.
  auto& grid = const_cast<ui::ReportControl&>(rptResultado);
  for (int r = 0; r < grid.Records().Count(); ++r) {
    const ui::ReportRecord& rec = grid.Records().Record(r);
    // A row without all its cells has no product key to return and is passed over.
    if (rec.ItemCount() <= krProduto) continue;
    out.push_back({grid_cells::text(rec, krCodigo), grid_cells::text(rec, krDescricao),
                   grid_cells::text(rec, krProduto), grid_cells::money(rec, krQtde),
                   grid_cells::money(rec, krUnitario)});
  }
  return out;
}

// An empty list means that nothing was chosen, whether the user pressed close or shut the window.
std::vector<GradeLine> choose_extinguisher_grade(const std::string& customer_key) {
  // A leftover form would bring its old success flag, search and result into this call.
  Forms().unload<frmExtin_Produto_Grade>();
  frmExtin_Produto_Grade& f = Forms().get<frmExtin_Produto_Grade>();
  f.Load();
  // Set before the form is shown, because the grade lookup and the contract prices depend on the
  // customer.
  f.SetCust_Pkey(customer_key);
  f.ShowModal();
  // Closed by its window button the dialog is gone, which chooses nothing.
  frmExtin_Produto_Grade* shown = Forms().find<frmExtin_Produto_Grade>();
  std::vector<GradeLine> out;
  // The lines are copied before the form that holds them is unloaded.
  if (shown != nullptr && shown->Success()) out = shown->lines();
  Forms().unload<frmExtin_Produto_Grade>();
  return out;
}

}  // namespace services

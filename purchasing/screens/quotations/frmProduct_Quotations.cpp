/*
 * Two grids drive the run: the caller fills the products through AddProduct, the user fills the
 * suppliers, and cmdSalvar_Click walks every pairing of the two. Each grid carries its database
 * key in a hidden column, which is what the duplicate check and the save read back. Results gather
 * in a local list and reach quotations_ only after the commit, so a failed run leaves nothing for
 * the caller to read. The caller should test Success before going through Get_Cotacoes.
 */
#include "purchasing/screens/quotations/frmProduct_Quotations.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/quotations/Cls_Product_Quotation.h"
#include "purchasing/quotations/quotation_store.h"
#include "purchasing/screens/quotations/quotation_fields.h"

namespace purchasing::quotations {

namespace {

// kQuantity and kProductKey index the products grid, kSupplierKey the suppliers grid; the equal
// values of kQuantity and kSupplierKey are unrelated. They must match the column order set in the
// constructor.
constexpr int kProductKey = 3, kQuantity = 2, kSupplierKey = 2;

// A width of 0 marks a column that holds a key and is never shown.
struct Column {
  const char* caption;
  int width;
  int alignment;
};

// Empties the grid before defining its columns, so calling it on a filled grid loses the rows.
void make_columns(ui::ReportControl& grid, std::initializer_list<Column> columns) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  int i = 0;
  for (const Column& c : columns) {
    ui::ReportColumn& column = grid.Columns().Add(i++, c.caption, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    if (c.width == 0) {
      column.SetVisible(false);
      // Hiding alone would leave the key column on offer in the field chooser, where the user
      // could bring it back.
      column.SetShowInFieldChooser(false);
    }
  }
  core::set_main_watermark(grid, 2);
}

std::string text_of(const ui::ReportRecord& r, int column) {
  return vb::Trim(r.Item(column).Value().text_or_empty());
}

}  // namespace

frmProduct_Quotations::frmProduct_Quotations() : ui::Form("frmProduct_Quotations") {
  SetCaption("Gerar Cotações");
  perFornecedor.SetCodeWidth(6);
  perFornecedor.SetZeroFill(true);
  perFornecedor.Search = [this](std::string& key, bool& found, int mode) {
    resolve_supplier(perFornecedor, key, found, mode);
    if (found && cmdForn_Add.can_take_focus()) cmdForn_Add.SetFocus();
  };
  cmdForn_Add.Click = [this] { cmdForn_Add_Click(); };
  cmdForn_Remove.Click = [this] { cmdForn_Remove_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  ui::Placement(fraProdutos).wide(rptProdutos);
  ui::Placement(fraFornecedores)
      .row()
      .field(perFornecedor)
      .field(cmdForn_Add)
      .field(cmdForn_Remove)
      .done()
      .wide(rptFornecedores);
  ui::Placement(*this).wide(fraProdutos).wide(fraFornecedores).buttons({cmdSalvar, cmdCancelar});
  // The columns are built here and not in Form_Load because AddProduct needs them, and a later
  // rebuild would wipe the products already listed.
  make_columns(rptProdutos, {{"Código", 30, ui::vbLeftJustify},
                             {"Produto", 50, ui::vbLeftJustify},
                             {"Qtde", 20, ui::vbRightJustify},
                             {"", 0, ui::vbLeftJustify}});
  make_columns(rptFornecedores, {{"Código", 30, ui::vbLeftJustify},
                                 {"Fornecedor", 70, ui::vbLeftJustify},
                                 {"", 0, ui::vbLeftJustify}});
}

void frmProduct_Quotations::Form_Load() { Voq_Proc::CenterForm(*this); }

// Returns the button pressed, which matters only for the yes/no question; the plain warnings
// ignore it.
int frmProduct_Quotations::task(const std::string& instruction, const std::string& content,
                                int buttons) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, Voq_Proc::kTaskIconWarning,
                                  Voq_Proc::kTaskIconInformation);
}

void frmProduct_Quotations::AddProduct(const std::string& product_key, double quantity) {
  const auto p = store::product(Session().Connection(), product_key);
  if (!p) return;
  Cls_CodeJock_Report row;
  row.AddItem(0, vb::Variant(p->code));
  row.AddItem(1, vb::Variant(p->description));
  // The format affects the display only: the cell keeps the number, which cmdSalvar_Click reads
  // back with to_double.
  row.AddItem(kQuantity, vb::Variant(quantity), {}, "#,###,##0.000");
  row.AddItem(kProductKey, vb::Variant(product_key));
  row.UpdateItem(rptProdutos);
}

// Quotations are numbered product by product, with the suppliers inside each: with 3 products and
// 2 suppliers, position 3 is the second product with the first supplier. A position below 1 or
// above Count_Cotacoes makes at() throw std::out_of_range.
void frmProduct_Quotations::Get_Cotacoes(int position, std::string& product_key,
                                         std::string& quotation_key, std::string& remark) const {
  const Generated& g = quotations_.at(static_cast<std::size_t>(position - 1));
  product_key = g.product;
  quotation_key = g.key;
  remark = g.remark;
}

void frmProduct_Quotations::cmdForn_Add_Click() {
  if (vb::Trim(perFornecedor.Description()).empty()) {
    task("Seleção Inválida", "Selecione um fornecedor a ser cotado primeiro.", Voq_Proc::kTaskOk);
    return;
  }
  // The key is composed the way quotations store it, company code first, and goes into the hidden
  // column unchanged for the save.
  const std::string key = Session().CompanyCode + vb::Trim(perFornecedor.Code());
  // Compares whole keys without regard to case, so a supplier can be listed once only and no
  // product gets two quotations from it in a run.
  for (int i = 0; i < rptFornecedores.Records().Count(); ++i)
    if (vb::UCase(text_of(rptFornecedores.Records().Record(i), kSupplierKey)) == vb::UCase(key)) {
      task("Seleção Repetida", "O fornecedor selecionado já foi adicionado à relação.",
           Voq_Proc::kTaskOk);
      return;
    }
  Cls_CodeJock_Report row;
  row.AddItem(0, vb::Variant(vb::Trim(perFornecedor.Code())));
  row.AddItem(1, vb::Variant(vb::Trim(perFornecedor.Description())));
  row.AddItem(kSupplierKey, vb::Variant(key));
  row.UpdateItem(rptFornecedores);
  // Cleared and focused again so that several suppliers can be entered in a row.
  perFornecedor.ClearField();
  if (perFornecedor.can_take_focus()) perFornecedor.SetFocus();
}

void frmProduct_Quotations::cmdForn_Remove_Click() {
  if (rptFornecedores.SelectedRows().Count() == 0) return;
  ui::ReportRecord* record = rptFornecedores.SelectedRows().Row(0).Record();
  if (record == nullptr) return;
  // The record's own index is used because a row's place on screen need not match its place among
  // the records, for instance after sorting.
  rptFornecedores.Records().RemoveAt(record->Index());
  rptFornecedores.Populate();
}

void frmProduct_Quotations::cmdSalvar_Click() {
  // Reset first, so that every early return below, and a failure, reports no success.
  success_ = false;
  if (rptFornecedores.Records().Count() == 0) {
    task("Gerar Cotações", "Nenhum fornecedor foi relacionado para cotação.", Voq_Proc::kTaskOk);
    return;
  }
  if (task("Gerar Cotação",
           "Confirma geração de cotações para os produtos relacionados nos fornecedores "
           "selecionados?",
           Voq_Proc::kTaskYesNo) != Voq_Proc::kTaskYes)
    return;
  // Filled apart from quotations_, since its keys mean nothing if the transaction does not commit.
  std::vector<Generated> made;
  try {
    // Declared inside the try block, so the busy state and the transaction scope are both
    // destroyed before the catch block reports the error.
    Marn_Generic::BusyWork busy("Gerando cotações...");
    db::Connection& conn = Session().Connection();
    // Every quotation of the run stands or falls together.
    Marn_Generic::TransactionScope tx(conn, Name() + ".cmdSalvar_Click()");
    // Read once, so a run that passes midnight still gives all its quotations the same date.
    const vb::DateTime today = vb::Date();
    for (int p = 0; p < rptProdutos.Records().Count(); ++p) {
      const ui::ReportRecord& product = rptProdutos.Records().Record(p);
      for (int s = 0; s < rptFornecedores.Records().Count(); ++s) {
        const ui::ReportRecord& supplier = rptFornecedores.Records().Record(s);
        Cls_Product_Quotation q;
        q.Data_Cotacao = today;
        q.Prod_Pkey = text_of(product, kProductKey);
        q.Dist_Pkey = text_of(supplier, kSupplierKey);
        // Cut to two decimals, not rounded: 1.239 is stored as 1.23.
        q.Qtde = vb::truncate_to(product.Item(kQuantity).Value().to_double(), 2);
        // A fresh empty key for each pass: it asks Save for a new quotation and receives the key
        // that is recorded below.
        std::string key;
        q.Save(key);
        made.push_back({q.Prod_Pkey, key,
                        "[FORNECEDOR: " + text_of(supplier, 0) + "-" + text_of(supplier, 1) + "]"});
      }
    }
    tx.commit();
  } catch (const std::exception&) {
    // Nothing of the run stays; the dialog stays open.
    Marn_Generic::HandleError(true, false, Name() + ".cmdSalvar_Click()");
    return;
  }
  // Reached only after the commit; a second successful run replaces the earlier list instead of
  // adding to it.
  quotations_ = std::move(made);
  success_ = true;
  Hide();
}

void frmProduct_Quotations::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

}  // namespace purchasing::quotations

/*
 * Replaces one component by another in the on-line sheets that use it. run_component_replacement
 * opens the dialog, which lists those sheets' products with a check box and an editable quantity,
 * and waits for it to close. The dialog writes nothing to the sheets: cmdOk_Click keeps the
 * checked line keys, their quantities and the new product in members, then hides the form so that
 * the caller can still read them. After a confirmation, the caller applies the replacement and
 * records an event in one transaction. Load and VoqLoad must run before the dialog is shown,
 * because the list and the check against the old component depend on them.
 */
#include "products/screens/technical_sheet/frmProduct_Ficha_Tecnica_Substituir.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/technical_sheet/component_list.h"
#include "products/technical_sheet/sheet_store.h"
#include "products/technical_sheet/summary_store.h"
#include "security/rights/Cls_Security.h"

namespace products::technical_sheet {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
// At least two and at most four decimals are shown. This affects captions only, not the stored
// quantity.
constexpr const char* kQty = "#,###,##0.00##";

}  // namespace

frmProduct_Ficha_Tecnica_Substituir::frmProduct_Ficha_Tecnica_Substituir()
    : ui::Form("frmProduct_Ficha_Tecnica_Substituir") {
  SetCaption("Substituição de Componente (Somente em estruturas On-Line)");
  cmdPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportar.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  perProduto.SetCodeWidth(20);
  rptFicha.SetAllowEdit(true);
  ui::Placement(fraAntigo).wide(panProduto_Antigo);
  ui::Placement(fraNovo).field("Produto:", perProduto);
  ui::Placement(fraEstruturas)
      .wide(rptFicha)
      .row()
      .field(lblTotal)
      .done()
      .buttons({cmdPreview, cmdExportar, cmdMarcar, cmdDesmarcar});
  ui::Placement(*this)
      .wide(fraAntigo)
      .wide(fraNovo)
      .wide(fraEstruturas)
      .buttons({cmdOk, cmdFechar});
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdExportar.Click = [this] { cmdExportar_Click(); };
  cmdPreview.Click = [this] { cmdPreview_Click(); };
  // Column 0 holds the check boxes; its index is repeated here, in cmdOk_Click and in
  // cmdPreview_Click, and must stay the same in all of them.
  cmdMarcar.Click = [this] { Cls_CodeJock().Marcar(rptFicha, 0); };
  cmdDesmarcar.Click = [this] { Cls_CodeJock().Desmarcar(rptFicha, 0); };
  // Runs before an edited cell takes its new value. Only the quantity in column 3 is checked; the
  // other columns pass through.
  rptFicha.ValueChanging = [](ui::ReportRow&, ui::ReportColumn& column, ui::ReportRecordItem& item,
                              vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() != 3) return;
    bool numeric = false;
    const double qty = typed_number(value.text_or_empty(), &numeric);
    if (!numeric) {
      warn("Valor informado inválido.");
      // Cancelling keeps the previous quantity in the cell.
      cancel = true;
      return;
    }
    // Every decimal typed is kept.
    value = db::Value(qty);
    // The caption is set by hand because it does not follow the value: 0.123456 is kept in full
    // but shown as 0.1235.
    item.SetCaption(vb::Format(db::Value(qty), kQty));
  };
}

// Keeps the key of the component being replaced, which perProduto_Search later compares with the
// chosen one, and lists the structures that use it. An unknown key gives empty brackets in the
// caption.
void frmProduct_Ficha_Tecnica_Substituir::VoqLoad(const std::string& prod_pkey) {
  old_ = prod_pkey;
  const std::optional<ProductHead> p = product(conn(), prod_pkey);
  panProduto_Antigo.SetCaption("[" + (p ? p->code : std::string()) + "] - [" +
                               (p ? p->description : std::string()) + "]");
  Carregar_Estruturas(prod_pkey);
}

// Rebuilds the grid from the sheet lines that use the component. The items of each record must be
// added in column order, because the other methods read them by position.
void frmProduct_Ficha_Tecnica_Substituir::Carregar_Estruturas(const std::string& prod_pkey) {
  ui::BusyPointer busy;
  rptFicha.Records().DeleteAll();
  rptFicha.Columns().DeleteAll();
  ui::ReportColumn& mark = rptFicha.Columns().Add(0, "S", 5);
  mark.SetAlignment(ui::vbCenter);
  mark.SetEditable(true);
  rptFicha.Columns().Add(1, "Código", 20).SetEditable(false);
  rptFicha.Columns().Add(2, "Descrição", 65).SetEditable(false);
  ui::ReportColumn& qty = rptFicha.Columns().Add(3, "Qtde", 10);
  qty.SetAlignment(ui::vbRightJustify);
  qty.SetHeaderAlignment(ui::vbRightJustify);
  // Only the mark and the quantity can be edited; the product columns and the line key are locked.
  qty.SetEditable(true);
  // The hidden key identifies the sheet line, not the product, and is what cmdOk_Click hands back
  // for replacement.
  ui::ReportColumn& key = rptFicha.Columns().Add(4, "prmi_pkey", 0);
  key.SetVisible(false);
  key.SetEditable(false);
  int count = 0;
  for (const summary::UsingLine& l : summary::lines_using(conn(), prod_pkey)) {
    if (l.offline) continue;  // listed by the product whose own sheet holds the line
    ui::ReportRecord& r = rptFicha.Records().Add();
    r.AddItem(db::Value("")).SetHasCheckbox(true);
    r.AddItem(db::Value(l.parent_code));
    r.AddItem(db::Value(l.parent_description));
    r.AddItem(db::Value(l.qty)).SetCaption(vb::Format(db::Value(l.qty), kQty));
    r.AddItem(db::Value(l.item));
    // Counts the rows added, so the total leaves out the off-line lines skipped above.
    ++count;
  }
  rptFicha.Populate();
  lblTotal.SetCaption(Voq_Proc::FoundText(count, {"Produto", "Produtos"}));
}

// Resolves the new component from the search window or a typed code and keeps its key in novo_ for
// cmdOk_Click. Cancelling the window returns early and leaves an earlier choice standing.
void frmProduct_Ficha_Tecnica_Substituir::perProduto_Search(std::string& key, bool& found,
                                                            int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    if (!search.ShowSearch(false, false, true, true)) return;
    const std::optional<ProductHead> p = product(conn(), search.ProductKey());
    perProduto.SetCode(p ? p->code : std::string());
    perProduto.SetDescription(p ? p->description : std::string());
    key = p ? p->key : std::string();
  } else {
    const ResolvedCode r = resolve_code(conn(), perProduto.Code());
    perProduto.SetDescription(r.description);
    key = r.key;
  }
  found = !perProduto.Description().empty();
  // Cleared before the checks, so a code that is not found or is refused cannot leave the previous
  // product selected.
  novo_.clear();
  if (!found) return;
  // The comparison uses keys, so the old component is recognised however its code was typed. The
  // field, the flag and the key are all reset so that the lookup does not report a find.
  if (same_key(key, old_)) {
    warn("O componente substituto não pode ser o próprio substituído.");
    perProduto.ClearField();
    found = false;
    key.clear();
    return;
  }
  novo_ = key;
}

// Accepts the dialog only with a new component and at least one checked row. Either warning leaves
// the form open and the stored results untouched.
void frmProduct_Ficha_Tecnica_Substituir::cmdOk_Click() {
  if (novo_.empty()) return warn("Selecione o novo componente primeiro.");
  std::vector<std::string> keys;
  std::vector<double> quantities;
  const ui::ReportRows& rows = rptFicha.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRecord* r = rows.Row(i).Record();
    if (r == nullptr || !r->Item(0).Checked()) continue;
    // The two lists run in parallel: quantities[i] belongs to keys[i], so both must be filled in
    // the same pass.
    keys.push_back(r->Item(4).Value().text_or_empty());
    quantities.push_back(r->Item(3).Value().to_double());
  }
  if (keys.empty()) return warn("Marque um ou mais produtos para substituição.");
  selected_ = std::move(keys);
  quantities_ = std::move(quantities);
  success_ = true;
  // Hidden, not unloaded, because run_component_replacement still reads the results and the
  // captions from this instance.
  Hide();
}

// Empties the results as well as the flag, so nothing chosen earlier can be taken for an accepted
// selection.
void frmProduct_Ficha_Tecnica_Substituir::cmdFechar_Click() {
  success_ = false;
  selected_.clear();
  quantities_.clear();
  Hide();
}

void frmProduct_Ficha_Tecnica_Substituir::cmdExportar_Click() {
  if (!Cls_CodeJock::MayExport()) return;
  ui::CommonDialog dialog(this, "cdlExport");
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas (*.csv)|*.csv");
  if (!dialog.ShowSave() || dialog.FileTitle().empty()) return;
  std::string path = dialog.FileName();
  bool written = false;
  {
    // The busy pointer ends with this block, before the message box appears.
    ui::BusyPointer busy;
    written = Cls_CodeJock().ExportCSV(rptFicha, path);
  }
  if (written)
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbInformation, core::kAppTitle);
}

void frmProduct_Ficha_Tecnica_Substituir::cmdPreview_Click() {
  // The check boxes mean nothing on paper, so their column is hidden for the print and shown again
  // afterwards.
  rptFicha.Columns().Find(0)->SetVisible(false);
  grid_print::print_grid(rptFicha, "Susbtituiçao de Componente");
  rptFicha.Columns().Find(0)->SetVisible(true);
}

// Runs the whole replacement for one component, from the dialog to the recorded event. An empty
// key does nothing.
void run_component_replacement(const std::string& component_key) {
  if (component_key.empty()) return;
  // Any instance left from an earlier run is dropped, so the new dialog starts without old marks
  // or results.
  Forms().unload<frmProduct_Ficha_Tecnica_Substituir>();
  frmProduct_Ficha_Tecnica_Substituir& dialog =
      Forms().renew<frmProduct_Ficha_Tecnica_Substituir>();
  dialog.Load();
  dialog.VoqLoad(component_key);
  dialog.ShowModal();
  // The form may have been unloaded instead of hidden, so loaded() is tested before its result is
  // read.
  if (!dialog.loaded() || !dialog.Success()) {
    Forms().unload<frmProduct_Ficha_Tecnica_Substituir>();
    return;
  }
  if (ui::MsgBox("Confirma substituição? ATENÇÃO: Essa função não afeta ocorrências existentes "
                 "em fichas OFF-LINE, somente nas fichas ON-LINE.",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const std::optional<ProductHead> old = product(conn(), component_key);
  // The text for the event is built while the dialog still exists, since both products' codes and
  // descriptions come from its controls.
  const std::string memo =
      "O item " + dialog.panProduto_Antigo.Caption() + " (prod_pkey = " + component_key +
      ") foi substituido em algumas fichas tecnicas onlines por [" +
      vb::Trim(dialog.perProduto.Code()) + " - " + dialog.perProduto.Description() +
      "] (prod_pkey = " + dialog.Prod_Pkey_Novo() + ")";
  summary::Replaced done;
  {
    ui::BusyPointer busy;
    // The replacement and its event share one transaction, and commit comes after both, so a sheet
    // change is not kept without its record.
    Marn_Generic::TransactionScope tx(conn(), "frmProduct_Maintenance.Ficha_Tecnica_Substituir()");
    done = summary::replace_component(conn(), dialog.Produtos_Selecionados(),
                                      dialog.Produtos_Selecionados_Qtde(), dialog.Prod_Pkey_Novo());
    std::string event;
    Cls_Security().Add_Evento(event, old ? old->code : std::string(), true, Session().UserKey,
                              Session().UserKey, "", memo,
                              vb::Format(db::Value(Marn_Generic::GetServerDate()), "yyyy-mm-dd"),
                              Session().Computer);
    tx.commit();
  }
  // Refused structures do not undo the others. With 5 checked and 1 refused for containing its own
  // parent, the warning names 1 and the success message still follows.
  if (done.refused > 0)
    warn(std::to_string(done.refused) +
         " estrutura(s) não foram alteradas: o novo componente contém o produto da estrutura, o "
         "que causaria ligações recursivas infinitas.");
  ui::MsgBox("Substituição efetuada com sucesso.", ui::vbInformation, core::kAppTitle);
  // Unloaded only at the end, because the selected lines, quantities and new key are read from the
  // dialog until the replacement is done.
  Forms().unload<frmProduct_Ficha_Tecnica_Substituir>();
}

}  // namespace products::technical_sheet

// The item commands of the import form: linking, unlinking and checking items, marking rows
// and giving them a movement type, the import that writes the decisions back, and the grid's
// export and listing.
#include <exception>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_Unidade.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"

namespace purchasing::xml_import {
namespace {

using core::kAppTitle;

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly, kAppTitle);
}
void inform(const std::string& text) {
  ui::MsgBox(text, ui::vbInformation + ui::vbOKOnly, kAppTitle);
}
// Anything but Yes counts as a refusal, so callers simply return on false.
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbQuestion + ui::vbYesNo, kAppTitle) == ui::vbYes;
}

// Reads the cell's value, not its caption. The two differ for the movement type, where the value
// is the key the import needs and the caption is the text the user sees.
std::string text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}

// A database failure of a command: said in Portuguese with the server's reason, nothing kept.
void report_failure(const std::exception& e) {
  warn(std::string("Não foi possível gravar a alteração no banco de dados: ") + e.what());
}

}  // namespace

// The "OK" in Conferido is what cmdImportar_Click tests, while the icon only shows it. The grid is
// not redrawn here, so callers run Populate() after their last row.
void frm_Fiscal_Document_In_XML::set_checked(ui::ReportRecord& r) {
  r.Item(col::Conferido).SetValue(std::string("OK"));
  set_icon(r, "Verde");
}

// True only when the party that modo_ asks for has a key: dist_pkey_ for 1, cust_pkey_ for 2. Any
// other mode gives false with no message, and the calling command then ends silently.
bool frm_Fiscal_Document_In_XML::issuer_check() {
  if (modo_ == 1 && dist_pkey_.empty()) {
    warn("Cadastre o fornecedor do XML primeiro.");
    return false;
  }
  if (modo_ == 2 && cust_pkey_.empty()) {
    warn("Cadastre o cliente do XML primeiro.");
    return false;
  }
  return modo_ == 1 || modo_ == 2;
}

void frm_Fiscal_Document_In_XML::cmdVincular_Click() {
  if (!issuer_check()) return;
  ui::ReportRecord* r = current_item();
  if (!r) return warn("Selecione o item a ser vinculado primeiro.");
  // A linked row has to go through cmdDesvincular_Click first, because that is where the old
  // product's stored reference is deleted. Replacing the product here would leave that reference
  // behind.
  if (!vb::Trim(text(*r, col::prod_pkey)).empty())
    return warn(
        "O item selecionado já está vinculado. Para vincular a outro produto, desvincule-o do "
        "produto atual primeiro.");
  Cls_Search_Product search;
  // A cancelled search, or one that returns no key, ends the command without a message.
  if (!search.ShowSearch(false, false, true, false) || search.ProductKey().empty()) return;
  db::Connection& conn = Session().Connection();
  const auto product = store::product(conn, search.ProductKey());
  // Type "2" marks a product that may be used. A key that finds no product gets the same message
  // as an inactive one.
  if (!product || product->type != "2")
    return warn("Este item encontra-se INATIVO e não pode ser utilizado.");
  if (!may_import()) return;
  bool stored = false;
  // The reference is stored before any cell changes, so a database failure leaves the row
  // unlinked, just as the user last saw it.
  try {
    stored = store::add_reference(conn, issuer_kind(), product->key, issuer_key(),
                                  text(*r, col::Codigo_Forn), text(*r, col::Descricao_Forn));
  } catch (const std::exception& e) {
    return report_failure(e);
  }
  r->Item(col::Codigo_Sistema).SetValue(product->code);
  r->Item(col::Descricao_Sistema).SetValue(product->description);
  r->Item(col::prod_pkey).SetValue(product->key);
  set_checked(*r);
  rptItens.Populate();
  // A false from add_reference is not a failure. The row is linked and checked in the grid either
  // way, and only the closing message differs.
  if (stored) return inform("Produto vinculado com sucesso.");
  inform(
      "Produto vinculado nesta importação. O cliente já possui outro código para este produto, "
      "que foi mantido no cadastro.");
}

// With true the run asks first and reports at the end. With false it does neither, though
// issuer_check() can still warn.
void frm_Fiscal_Document_In_XML::cmdVincular_Codigo_Click() { Link_By_Equal_Code(true); }

// Looks up all the rows' XML codes in one call and links each row whose code finds an active
// product. Unlike cmdVincular_Click it stores no reference, so these links live only in the grid
// until the import. Rows already linked are not skipped: a match replaces their product.
void frm_Fiscal_Document_In_XML::Link_By_Equal_Code(bool talk) {
  if (!issuer_check()) return;
  if (talk && !ask("Deseja tentar vincular pelo código do XML sendo igual ao código do cadastro de "
                   "produtos?"))
    return;
  {
    // The inner block exists so that busy is destroyed before the closing message opens.
    Marn_Generic::BusyWork busy("Aguarde...");
    const std::vector<ui::ReportRecord*> rows = item_records();
    std::vector<std::string> codes;
    for (ui::ReportRecord* r : rows) codes.push_back(text(*r, col::Codigo_Forn));
    const auto products = store::products_by_codes(Session().Connection(), codes);
    // Results are paired by position: products[i] answers codes[i], which came from rows[i]. The
    // lookup must therefore return one entry per code, in the same order, and an empty one where
    // nothing was found.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ui::ReportRecord* r = rows[i];
      const auto& product = products[i];
      // Only an active product is linked: an inactive one could not be imported anyway.
      if (!product || product->type != "2") continue;
      // The match was made on equal codes, so the XML's own code, trimmed, serves as the system
      // code.
      r->Item(col::Codigo_Sistema).SetValue(vb::Trim(text(*r, col::Codigo_Forn)));
      r->Item(col::Descricao_Sistema).SetValue(product->description);
      r->Item(col::prod_pkey).SetValue(product->key);
      set_checked(*r);
    }
    rptItens.Populate();
  }
  if (talk)
    inform(
        "Tentativa de vinculação concluída. Os produtos que permanecerem desvinculados no grid "
        "são aqueles cujo código não igual ao do XML não foi encontrado no sistema.");
}

void frm_Fiscal_Document_In_XML::cmdDesvincular_Click() {
  ui::ReportRecord* r = current_item();
  if (!r) return warn("Selecione o item a ser desvinculado primeiro.");
  if (vb::Trim(text(*r, col::prod_pkey)).empty())
    return warn("O item selecionado não está vinculado a nenhum produto do sistema.");
  if (!ask(std::string("Confirma desvinculação do item atual do ") +
           (modo_ == 1 ? "fornecedor" : "cliente") + " com o item atual do sistema?"))
    return;
  if (!may_import()) return;
  // The delete needs the product key still held in the row, so it runs before the cells are
  // cleared. If it throws, the row stays linked in the grid as well.
  try {
    store::delete_reference(Session().Connection(), issuer_kind(), text(*r, col::prod_pkey),
                            issuer_key(), text(*r, col::Codigo_Forn));
  } catch (const std::exception& e) {
    return report_failure(e);
  }
  // Conferido is blanked together with the product, so the import refuses this row until it is
  // linked and checked again.
  for (int c : {col::Codigo_Sistema, col::Descricao_Sistema, col::prod_pkey, col::Conferido})
    r->Item(c).SetValue(std::string());
  set_icon(*r, "Vermelho");
  rptItens.Populate();
  inform("Produto desvinculado com sucesso.");
}

// Checking changes only the grid and writes nothing to the database. A row without a product
// cannot be checked, since the import needs both.
void frm_Fiscal_Document_In_XML::cmdConferir_Selecionado_Click() {
  ui::ReportRecord* r = current_item();
  if (!r) return warn("Selecione o item a ser conferido primeiro.");
  if (vb::Trim(text(*r, col::prod_pkey)).empty())
    return warn("O item selecionado não está vinculado a nenhum produto do sistema.");
  set_checked(*r);
  rptItens.Populate();
  inform("Item conferido e pronto para importação.");
}

void frm_Fiscal_Document_In_XML::cmdConferir_Todos_Click() {
  if (!ask("Confirma conferência automática de todos os itens que possuem associação?")) return;
  // Rows without a product are passed over and keep their state, so they still hold back the
  // import afterwards.
  for (ui::ReportRecord* r : item_records())
    if (!vb::Trim(text(*r, col::prod_pkey)).empty()) set_checked(*r);
  rptItens.Populate();
  inform(
      "Todos os itens que possuíam vinculação foram conferidos e estão prontos para "
      "importação.");
}

void frm_Fiscal_Document_In_XML::cmdMarcar_Click() {
  // Column S holds the checkboxes that cmdAplicar_Tipo_Click reads to choose its rows.
  Cls_CodeJock().Marcar(rptItens, col::S);
  Refresh_Item_Buttons();
}

void frm_Fiscal_Document_In_XML::cmdDesmarcar_Click() {
  Cls_CodeJock().Desmarcar(rptItens, col::S);
  Refresh_Item_Buttons();
}

void frm_Fiscal_Document_In_XML::cmdAplicar_Tipo_Click() {
  if (Count_Marked_Items() == 0)
    return warn("Nenhum produto foi marcado para receber o tipo de movimento.");
  const std::vector<store::MovementChoice> types =
      store::inbound_movement_types(Session().Connection());
  frmGeneric_Combo dialog;
  dialog.SetCaption("Aplicar tipo de movimento");
  dialog.panMessage.SetCaption("Selecione o tipo de movimento a ser atribuído nos itens marcados:");
  for (const store::MovementChoice& t : types) dialog.cboGeneric.AddItem(t.text);
  dialog.ShowModal();
  // The answer and the chosen text are copied out before Unload(), as they belong to the dialog's
  // controls.
  const bool chosen = dialog.Sucess();
  const std::string entry = dialog.cboGeneric.Text();
  dialog.Unload();
  if (!chosen) return;
  // The combo gives back only text, so the key is found by comparing it with the listed entries.
  // Should two entries share a text, the last one wins. A text that matches none leaves the key
  // empty and no row is changed.
  std::string key;
  for (const store::MovementChoice& t : types)
    if (t.text == entry) key = t.key;
  if (key.empty()) return;
  for (ui::ReportRecord* r : item_records()) {
    if (!r->Item(col::S).Checked()) continue;
    // The value takes the key, which the import reads, and the caption takes the text the user
    // chose.
    r->Item(col::Tipo_Movimento).SetValue(key);
    r->Item(col::Tipo_Movimento).SetCaption(entry);
  }
  rptItens.Populate();
}

void frm_Fiscal_Document_In_XML::cmdMascara_Unidade_Click() {
  if (!issuer_check()) return;
  ui::ReportRecord* r = current_item();
  if (!r) return warn("Primeiro selecione o item que terá sua unidade convertida.");
  if (vb::Trim(text(*r, col::prod_pkey)).empty())
    return warn(
        "O item selecionado não está vinculado a nenhum produto do sistema. Vincule-o primeiro "
        "para então chamar esta função.");
  const auto product = store::product(Session().Connection(), text(*r, col::prod_pkey));
  frm_Fiscal_Document_In_Unidade dialog;
  // The dialog starts from the XML's original quantity, unit and price, not from the converted
  // ones. Converting a row a second time therefore replaces the first conversion instead of
  // multiplying on top of it.
  dialog.set_Origem_Qtde(r->Item(col::Qtde_Original).Value().to_double());
  dialog.set_Origem_UN(text(*r, col::UN_Original));
  dialog.set_Origem_Unitario(r->Item(col::Unitario_Original).Value().to_double());
  // If the product can no longer be read, the destination unit is left blank and the dialog still
  // opens.
  dialog.set_Destino_UN(product ? product->unit : std::string());
  dialog.txtProporcao.SetValue(r->Item(col::Fator_Conversao).Value().to_double());
  dialog.ShowModal();
  // Quantity, price and factor change together or not at all, because the import sends all three.
  // A cancelled dialog leaves the row as it was.
  if (dialog.Success()) {
    const double quantity = dialog.txtDestino_Qtde.Value();
    const double price = dialog.destination_price();
    r->Item(col::Qtde).SetValue(quantity);
    // The caption shows two to four decimals, while the value keeps the full number for the
    // import.
    r->Item(col::Qtde).SetCaption(vb::Format(vb::Variant(quantity), "#,###,##0.00##"));
    r->Item(col::Unitario).SetValue(price);
    r->Item(col::Unitario).SetCaption(vb::Format(vb::Variant(price), "#,###,##0.0000##"));
    r->Item(col::Fator_Conversao).SetValue(dialog.txtProporcao.Value());
  }
  rptItens.Populate();
  dialog.Unload();
  Format_Converted_Rows();
}

// Runs every check on the grid first, building the list of rows on the way, and calls import_rows
// once at the end. A refusal at any check returns before anything is written.
void frm_Fiscal_Document_In_XML::cmdImportar_Click() {
  db::Connection& conn = Session().Connection();
  const std::vector<ui::ReportRecord*> rows = item_records();
  if (ide_id_.empty() || rows.empty()) return;
  // When origem_ is 1, neither a movement type nor an order link is demanded.
  if (origem_ != 1) {
    for (ui::ReportRecord* r : rows)
      if (vb::Trim(text(*r, col::Tipo_Movimento)).empty())
        return warn("Informe o tipo de movimento em todos os produtos primeiro.");
    // This second pass starts once every row is known to have a type. A type that requires an
    // order needs the order item's key, which link_order_item() puts in buoi_Pkey.
    for (ui::ReportRecord* r : rows)
      if (store::movement_requires_order(conn, text(*r, col::Tipo_Movimento)) &&
          vb::Trim(text(*r, col::buoi_Pkey)).empty())
        return warn("O tipo de movimento [" + r->Item(col::Tipo_Movimento).display_text() +
                    "] obriga a vinculação a um pedido de compra.");
  }
  std::vector<store::ImportRow> out;
  int position = 0;
  for (ui::ReportRecord* r : rows) {
    // Counts from 1 in grid order. The same number goes into the inactive-product message and into
    // the imported row.
    ++position;
    if (vb::Trim(text(*r, col::Conferido)).empty() || vb::Trim(text(*r, col::prod_pkey)).empty())
      return warn(
          "Todos os itens precisam estar vinculados e conferidos para prosseguir com a "
          "importação.");
    // The product is read again because it may have been made inactive since the row was linked.
    const auto product = store::product(conn, text(*r, col::prod_pkey));
    if (!product || product->type != "2")
      return warn("O item na posição Nº  " + std::to_string(position) + " - CÓD: " +
                  text(*r, col::Codigo_Sistema) + " encontra-se INATIVO e não pode ser utilizado.");
    store::ImportRow row;
    row.prod_id = r->Item(col::prod_id).Value().to_long();
    row.product = product->key;
    row.moty = vb::Trim(text(*r, col::Tipo_Movimento));
    row.quantity = r->Item(col::Qtde).Value().to_double();
    row.unit_price = r->Item(col::Unitario).Value().to_double();
    row.factor = r->Item(col::Fator_Conversao).Value().to_double();
    row.buoi = vb::Trim(text(*r, col::buoi_Pkey));
    row.buyo = vb::Trim(text(*r, col::buyo_pkey));
    // refe and description carry the issuer's code and text from the XML, while code below is the
    // product's own code in the system.
    row.refe = text(*r, col::Codigo_Forn);
    row.description = text(*r, col::Descricao_Forn);
    row.position = position;
    row.code = text(*r, col::Codigo_Sistema);
    out.push_back(std::move(row));
  }
  // The question comes after all the checks, so the user confirms only a list that has passed
  // them.
  if (!ask("Confirma importação do XML?")) return;
  if (!may_import()) return;
  try {
    Marn_Generic::BusyWork busy("Importando itens do XML...");
    // ImportRefused has its own handler because its message is shown as it stands, without the
    // database wording that report_failure() adds. After either failure the form stays open with
    // the user's links still in the grid.
    store::import_rows(conn, staged_id(), issuer_kind(), issuer_key(), out);
  } catch (const store::ImportRefused& refused) {
    return warn(refused.message);
  } catch (const std::exception& e) {
    return report_failure(e);
  }
  // Reached only when import_rows returned normally, so success_ means that the rows were
  // imported.
  success_ = true;
  Hide();
}

void frm_Fiscal_Document_In_XML::cmdExportCSV_Click() {
  if (!Cls_CodeJock::MayExport()) return;
  CommonDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  CommonDialog.SetFilter("Arquivo de Valores Separados por Vírgulas");
  CommonDialog.SetFileName("");
  // Both a cancelled dialog and an empty file name end the export without a message.
  if (!CommonDialog.ShowSave() || CommonDialog.FileTitle().empty()) return;
  std::string path = CommonDialog.FileName();
  if (Cls_CodeJock().ExportCSV(rptItens, path))
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbInformation, kAppTitle);
}

void frm_Fiscal_Document_In_XML::cmdRptPreview_Click() {
  Marn_Generic::PrintGrid(rptItens, "Nota Fiscal " + txtChave_Acesso.Text());
}

}  // namespace purchasing::xml_import

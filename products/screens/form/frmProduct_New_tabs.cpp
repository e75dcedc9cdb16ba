// The product card's technical notes and attachments, grade and technical sheet, quotations,
// customer prices and service prices. A note removed or a preferred quotation chosen on the
// card is written by the product's save, in its transaction, so undoing the card's edits
// undoes them too.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/db/recordset.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/tree_view.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/form/product_card_hooks.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/form/frmProduct_New_card_fields.h"
#include "products/screens/form/product_card_reads.h"
#include "products/store/product_tab_store.h"

namespace products {

namespace {

db::Connection& conn() { return Session().Connection(); }

// These positions must match the order in which the loaders below add their columns and cells: the
// first two belong to Load_Anexos, the next three to Load_Quotations and the last to
// Load_Service_Prices. Moving a column there without changing its number here makes the handlers
// take another cell's text for a key or a mark.
constexpr int kNoteKeyColumn = 5;
constexpr int kAttachmentColumn = 3;
constexpr int kPreferredColumn = 8;
constexpr int kSupplierColumn = 9;
constexpr int kQuotationKeyColumn = 10;
constexpr int kServicePriceColumn = 2;
// The background of the grid cells the user may edit.
constexpr ui::Color kEditableCellColor = 0xE0E0E0;

// The functions of later areas, as the card names them while they are not installed.
constexpr const char* kNotesFunction = "Anexos do Produto";
constexpr const char* kQuotationsFunction = "Cotações de Fornecedores";
constexpr const char* kComposerFunction = "Compor Descrição";
constexpr const char* kGradeRegisterFunction = "Configurar Opções de Grade";

void tell_unavailable(const char* function) {
  ui::MsgBox(product_card::unavailable_text(function), ui::vbInformation, frmProduct_New::kTitle);
}

// The key of the quotation on the first selected row; empty without one (or on a grouping
// row).
std::string selected_quotation(ui::ReportControl& grid) {
  if (grid.SelectedRows().Count() == 0) return {};
  ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  if (record == nullptr) return {};
  return record->Item(kQuotationKeyColumn).display_text();
}

// The file-name part of a stored attachment name; "" when it has none that can be written
// inside a folder (a name of only separators, "." or "..").
std::string file_name_part(const std::string& name) {
  std::string part = name;
  // Both kinds of separator count, so "C:\docs\a.pdf" and "docs/a.pdf" both give "a.pdf", while a
  // name that ends in a separator gives an empty part.
  const std::size_t cut = part.find_last_of("/\\");
  if (cut != std::string::npos) part = part.substr(cut + 1);
  if (part == "." || part == "..") return {};
  return part;
}

bool may_change(int mode) {
  return mode == frmProduct_New::kModeEdit || mode == frmProduct_New::kModeNew;
}

// Shows at most four decimals. The format leaves its decimal separator behind on whole numbers, so
// 12 comes out as "12." or "12," and loses that last character, while 12.5 keeps its separator
// because a digit follows it.
std::string plain_number(double value) {
  std::string text = vb::Format(vb::Variant(value), "0.####");
  if (!text.empty() && (text.back() == ',' || text.back() == '.')) text.pop_back();
  return text;
}

}  // namespace

void frmProduct_New::Load_Anexos(const std::string& product_key) {
  if (lvwAnexos.ColumnCount() == 0) {
    lvwAnexos.SetView(ui::lvwReport);
    lvwAnexos.SetFullRowSelect(true);
    lvwAnexos.AddColumn(-1, {}, "Titulo", 2000);
    lvwAnexos.AddColumn(-1, {}, "Descrição", 3000);
    lvwAnexos.AddColumn(-1, {}, "Imagem", 1500);
    lvwAnexos.AddColumn(-1, {}, "Anexo", 1500);
    lvwAnexos.AddColumn(-1, {}, "Usuário", 1500);
    lvwAnexos.AddColumn(-1, {}, "prte_pkey", 0);
  }
  lvwAnexos.ClearItems();
  // The pending removals go together with the rows, so a reload forgets notes that were taken off
  // the list but not yet saved, and the next save leaves them alone.
  tab_state.removed_notes.clear();
  if (product_key.empty()) return;
  const CardReads* read = card_reads_for(product_key);
  for (const products::NoteRow& note :
       read ? read->notes : products::read_notes(conn(), product_key)) {
    ui::ListItem& item = lvwAnexos.AddItem(-1, {}, note.title);
    item.SetSubItems(1, note.description);
    item.SetSubItems(2, note.image_name);
    item.SetSubItems(kAttachmentColumn, note.attachment_name);
    item.SetSubItems(4, note.user);
    item.SetSubItems(kNoteKeyColumn, note.key);
  }
}

// Writes the stored bytes under the temporary folder and returns the full path. An empty string
// stands for each failure alike: no attachment for the key, a name without a usable file part, or
// a write that did not succeed. cmdAnexo_Abrir_Click turns it into a single message.
std::string frmProduct_New::Extract_Anexo(const std::string& attachment_key) {
  const std::optional<products::Attachment> attachment =
      products::read_attachment(conn(), attachment_key);
  if (!attachment) return {};
  const std::string name = file_name_part(attachment->name);
  if (name.empty()) return {};
  // Folder and name are joined with nothing between them, so the folder text has to end in a
  // separator.
  const std::string path = mod_API::GetTempFolder() + name;
  std::error_code ec;
  // Clears away a file left by an earlier extraction under the same name. The result in `ec` is
  // not looked at, because the state of the stream decides below whether the write worked.
  std::filesystem::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(attachment->bytes.data()),
            static_cast<std::streamsize>(attachment->bytes.size()));
  out.close();
  // Tested after the close, so that a failure while the last buffered bytes are flushed counts as
  // well.
  if (!out) return {};
  return path;
}

void frmProduct_New::cmdAnexo_Adicionar_Click() {
  const product_card::NoteOpener& open = product_card::note_form();
  if (!open) {
    tell_unavailable(kNotesFunction);
    return;
  }
  // The note form stores the note; the list shows it when the product is loaded again.
  open(sCurrentKey, "", true);
}

void frmProduct_New::cmdAnexo_Detalhes_Click() {
  ui::ListItem* item = lvwAnexos.SelectedItem();
  if (item == nullptr) return;
  const product_card::NoteOpener& open = product_card::note_form();
  if (!open) {
    tell_unavailable(kNotesFunction);
    return;
  }
  // The key comes from the row's hidden last column; the add button passes an empty key and true
  // instead.
  open(sCurrentKey, item->SubItems(kNoteKeyColumn), false);
}

void frmProduct_New::cmdAnexo_Remover_Click() {
  ui::ListItem* item = lvwAnexos.SelectedItem();
  if (item == nullptr) return;
  if (ui::MsgBox("Confirma remoção do anexo? Esta alteração não é possível de ser desfeita.",
                 ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes) {
    return;
  }
  // The note is deleted by the save, together with the product's other changes.
  tab_state.removed_notes.push_back(item->SubItems(kNoteKeyColumn));
  // The key is stored before this line because `item` belongs to the list and must not be used
  // once its row is gone.
  lvwAnexos.RemoveItem(item->Index());
}

void frmProduct_New::cmdAnexo_Abrir_Click() {
  const std::string folder = mod_API::GetTempFolder();
  // With an error code the check answers false instead of throwing when the folder cannot be
  // examined. It comes before the selection test, so an unusable folder is reported even with no
  // note selected.
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    ui::MsgBox("Não foi possível obter acesso à pasta temporária para salvar o arquivo anexo.",
               ui::vbExclamation, kTitle);
    return;
  }
  ui::ListItem* item = lvwAnexos.SelectedItem();
  if (item == nullptr) return;
  const std::string path = Extract_Anexo(item->SubItems(kNoteKeyColumn));
  if (path.empty()) {
    ui::MsgBox("Falha ao tentar recuperar anexo.", ui::vbExclamation, kTitle);
    return;
  }
  // The desktop's opener gets the path as one argument; no shell reads it.
  mod_General_Trevandolio::ShellStart(path);
}

// Hands over the keys collected by cmdAnexo_Remover_Click since the last Load_Anexos. The
// collection is not emptied here; that happens when the list is next loaded.
void frmProduct_New::Save_Anexos(const std::string& product_key) {
  products::delete_notes(conn(), product_key, tab_state.removed_notes);
}

// Index 0 fills in the descriptions, either through the composer or, for one particular database,
// through a request to another module. Index 1 opens the grade register, and other indexes do
// nothing.
void frmProduct_New::cmdConfigurar_Click(int index) {
  if (index == 0) {
    if (Session().DatabaseUpper() == "QUENDA_CAMBUI") {
      Configure_Quenda_Product();
      return;
    }
    const product_card::DescriptionComposer& compose = product_card::description_composer();
    if (!compose) {
      tell_unavailable(kComposerFunction);
      return;
    }
    const std::optional<product_card::ComposedDescription> composed = compose();
    // No result means there is nothing to apply, and the three text boxes keep what the user had
    // typed.
    if (!composed) return;
    txtDescricao.SetText(composed->description);
    txtFantasia.SetText(composed->alias);
    txtDescricao_Tecnica_Pt.SetText(composed->technical_description);
    return;
  }
  if (index != 1) return;
  const product_card::GradeRegisterOpener& open = product_card::grade_register();
  if (!open) {
    tell_unavailable(kGradeRegisterFunction);
    return;
  }
  open();
  // A grade registered there may be chosen at once where the grade may still change.
  if (cboGrade.Enabled()) Load_Grades();
}

// Asks the connector module for a product and loads the one whose key comes back into this card.
// For the key 123 the text sent is "123|||CAD||", six fields of which only the first and fourth
// are filled. A request that was sent but answered with blanks changes nothing and shows no
// message.
void frmProduct_New::Configure_Quenda_Product() {
  std::string error;
  bool sent = false;
  {
    // The guard lives only in this inner block, so it is gone before the error box below opens.
    Marn_Generic::BusyWork busy("Aguarde...");
    Cls_Interop interop;
    std::string msg_id;
    // Product key, movement type, item, origin, document and item number: the card sends
    // only its key and its origin.
    sent = interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::QUENDA_F6, msg_id,
                                "", sCurrentKey + "|||CAD||", error, "", true);
    if (sent) {
      const std::string key = vb::Trim(interop.Get_Simple_Response(msg_id));
      if (!key.empty()) VoqLoad(key);
    }
  }
  if (!sent) {
    ui::MsgBox("Não foi possível realizar a chamada devido ao erro abaixo:" +
                   std::string(vb::vbCrLf) + vb::vbCrLf + error,
               ui::vbExclamation, kTitle);
  }
}

void frmProduct_New::Load_Grades() {
  // The combo is left with nothing selected, so a caller that needs a grade chosen has to select
  // it after this call.
  cboGrade.SetListIndex(-1);
  cboGrade.Clear();
  db::Recordset rs = products::read_grades(conn());
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The id travels in the entry's own text, 200 spaces to the right of the name, so it can be
    // taken from the end of the chosen entry without a second list.
    cboGrade.AddItem(core::text_of(rs, "progr_nome") + std::string(200, ' ') +
                     core::text_of(rs, "progr_id"));
  }
}

// Shows one of two things. A product that has a grade parent gets the parent's code and
// description in the panel and no grid; a product without a parent but with a grade of its own
// gets its children in the grid. With neither, both controls stay empty, as they are cleared
// first.
void frmProduct_New::Load_Grade_Pai(const std::string& product_key) {
  panGrade_Pai.SetCaption("");
  rptGrade.Records().DeleteAll();
  rptGrade.Columns().DeleteAll();
  rptGrade.Populate();
  if (product_key.empty()) return;
  std::string parent;
  std::string grade;
  // While a product is being loaded its row is already at hand, so the two fields come from it
  // without another query. At other times they are read by key, and a key without a product ends
  // here with the controls cleared.
  if (loading_row != nullptr) {
    parent =
        product_form::trim_text(product_form::value_of(*loading_row, "prod_grade_pai_prod_fkey"));
    grade = product_form::trim_text(product_form::value_of(*loading_row, "prod_progr_id"));
  } else {
    db::Recordset rs = products::read_grade_of(conn(), product_key);
    if (rs.EOF_()) return;
    parent = core::trimmed(rs, "prod_grade_pai_prod_fkey");
    grade = core::trimmed(rs, "prod_progr_id");
  }
  if (!parent.empty()) {
    db::Recordset p = products::read_code_and_description(conn(), parent);
    const std::string code = p.EOF_() ? "" : core::trimmed(p, "prod_bar__code");
    const std::string description = p.EOF_() ? "" : core::text_of(p, "prod_desc");
    // If the parent's row cannot be found the panel still shows "[] - []", so the product is not
    // mistaken for one without a parent.
    panGrade_Pai.SetCaption("[" + code + "] - [" + description + "]");
    return;
  }
  if (grade.empty()) return;
  rptGrade.Columns().Add(0, "Código", 30);
  rptGrade.Columns().Add(1, "Produto", 70);
  db::Recordset children = products::read_grade_children(conn(), product_key);
  for (; !children.EOF_(); children.MoveNext()) {
    ui::ReportRecord& record = rptGrade.Records().Add();
    record.AddItem(core::trimmed(children, "prod_bar__code"));
    record.AddItem(core::text_of(children, "prod_desc"));
  }
  rptGrade.Populate();
}

namespace {

// Adds under `parent` the components of the technical sheet `sheet`, each with its own
// components; a product already on the path is not opened again, so a sheet that holds itself
// ends.
void add_components(ui::TreeView& tree, ui::Node& parent, const std::string& sheet,
                    std::vector<std::string>& path) {
  if (sheet.empty()) return;
  db::Recordset rs = products::read_sheet_components(conn(), sheet);
  struct Component {
    std::string key, text, sheet;
  };
  // The rows are collected first so that this result is read to its end before the recursion sends
  // further queries over the same connection.
  std::vector<Component> components;
  for (; !rs.EOF_(); rs.MoveNext()) {
    components.push_back(
        {core::trimmed(rs, "prod_pkey"),
         core::trimmed(rs, "prod_bar__code") + " - " + core::trimmed(rs, "prod_desc"),
         core::trimmed(rs, "prod_prmo_fkey")});
  }
  for (const Component& c : components) {
    ui::Node& node = tree.Add(&parent, ui::tvwChild, {}, c.text);
    // The repeated product still gets its node; only its components are left out. If A holds B and
    // B holds A, the tree shows A, then B, then A again, and stops there.
    if (std::find(path.begin(), path.end(), c.key) != path.end()) continue;
    path.push_back(c.key);
    add_components(tree, node, c.sheet, path);
    // Taking the key off again keeps `path` to the ancestors of the current node, so a product
    // used in two separate branches is opened in both.
    path.pop_back();
  }
}

}  // namespace

void frmProduct_New::Load_Ficha_Tecnica(const std::string& product_key) {
  // The tree is read only while its tab is showing.
  if (tabProduto.Tab() != kTabFichaTecnica || product_key.empty()) return;
  trvFicha.Clear();
  db::Recordset rs = products::read_sheet_head(conn(), product_key);
  if (rs.EOF_()) return;
  ui::Node& root =
      trvFicha.Add(nullptr, ui::tvwLast, {},
                   core::trimmed(rs, "prod_bar__code") + " - " + core::trimmed(rs, "prod_desc"));
  // The path starts with the product itself, so a sheet that leads back to it ends at that node.
  std::vector<std::string> path{product_key};
  add_components(trvFicha, root, core::trimmed(rs, "prod_prmo_fkey"), path);
  root.SetExpanded(true);
}

// Lists the products whose sheets use this one. The code must stay in column 0, because
// rptFicha_RowDblClick reads it from there to open that product's sheet.
void frmProduct_New::Load_Onde_Utilizado(const std::string& product_key) {
  ui::BusyPointer busy;
  rptFicha.Records().DeleteAll();
  rptFicha.Columns().DeleteAll();
  rptFicha.Columns().Add(0, "Código", 20);
  rptFicha.Columns().Add(1, "Descrição", 70);
  ui::ReportColumn& quantity = rptFicha.Columns().Add(2, "Qtde", 10);
  quantity.SetAlignment(ui::vbRightJustify);
  quantity.SetHeaderAlignment(ui::vbRightJustify);
  db::Recordset rs = products::read_sheets_using(conn(), product_key);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptFicha.Records().Add();
    record.AddItem(core::trimmed(rs, "prod_bar__code"));
    record.AddItem(core::text_of(rs, "prod_desc"));
    const db::Value qty = rs.Fields("prmi_qty").Value();
    // The cell keeps the number while the caption shows two to four decimals: 1.5 appears with two
    // and 0.1234 with all four. A null quantity is shown blank, which keeps it apart from a real
    // zero.
    record.AddItem(qty).SetCaption(qty.is_null() ? "" : vb::Format(qty, "#,###,##0.00##"));
  }
  rptFicha.Populate();
}

void frmProduct_New::rptFicha_RowDblClick(ui::ReportRow& row) {
  const ui::ReportRecord* record = row.Record();
  if (record == nullptr) return;
  const std::string code = vb::Trim(record->Item(0).Value().text_or_empty());
  if (code.empty()) return;
  if (ui::MsgBox("Atenção! Ao abrir a ficha a técnica do item selecionado a janela do cadastro "
                 "será fechada automaticamente. Confima?",
                 ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
    return;
  const product_card::TechnicalSheetOpener open = product_card::technical_sheet();
  // Tested before the card is closed, so that without an opener the user does not lose the card
  // for nothing.
  if (!open) return tell_unavailable("Ficha Técnica");
  // Only once the card is really gone (it may keep itself open to save a change).
  Unload();
  // Reads the form after its own Unload, so the form object has to outlive that call. The code and
  // the opener are held in locals for the same reason: the last step needs nothing from the closed
  // card or its grid.
  if (loaded()) return;
  open(code);
}

// Load_Quotations runs this first, so each reload of the list, even after adding or removing a
// quotation, also drops a preferred mark that was changed but not yet saved. The loaded rows then
// set the key again from their stored flags.
void frmProduct_New::Setup_Quotation_Grid() {
  // An emptied grid has no mark of its own to save.
  tab_state.preferred_changed = false;
  tab_state.preferred_quotation.reset();
  rptCotacoes.Records().DeleteAll();
  rptCotacoes.Columns().DeleteAll();
  const char* captions[] = {"ID",    "Cotato Em", "Fornecedor",   "Preço NET",
                            "%ICMS", "%IPI",      "Preço Cotado", "Entrega Média",
                            "P",     "dist_pkey", "proq_pkey"};
  const int widths[] = {600, 1100, 2000, 1100, 800, 800, 1100, 1200, 400, 0, 0};
  // The count of 11 must equal the length of both arrays above. Columns 9 and 10 carry the
  // supplier and quotation keys; they are hidden, yet the handlers read them from the row.
  for (int i = 0; i < 11; ++i) {
    ui::ReportColumn& column = rptCotacoes.Columns().Add(i, captions[i], widths[i]);
    if (i >= kSupplierColumn) column.SetVisible(false);
  }
  rptCotacoes.Populate();
}

void frmProduct_New::Setup_Customer_Price_Grid() {
  rptCustomer_Price.Records().DeleteAll();
  rptCustomer_Price.Columns().DeleteAll();
  rptCustomer_Price.Columns().Add(0, "Cliente", 4000);
  rptCustomer_Price.Columns().Add(1, "Preço", 1400).SetAlignment(ui::vbRightJustify);
  rptCustomer_Price.Columns().Add(2, "cupr_cust_fkey", 0).SetVisible(false);
  rptCustomer_Price.Columns().Add(3, "cupr_pkey", 0).SetVisible(false);
  rptCustomer_Price.Populate();
}

// Editing is switched on for the grid as a whole; Load_Service_Prices then closes each cell except
// the price.
void frmProduct_New::Setup_Services_Grid() {
  rptServicos.Records().DeleteAll();
  rptServicos.Columns().DeleteAll();
  rptServicos.SetAllowEdit(true);
  rptServicos.Columns().Add(0, "Código", 1400);
  rptServicos.Columns().Add(1, "Produto", 4000);
  rptServicos.Columns().Add(2, "Unitário", 1400).SetAlignment(ui::vbRightJustify);
  rptServicos.Columns().Add(3, "prod_pkey", 0).SetVisible(false);
  rptServicos.Populate();
}

void frmProduct_New::Load_Quotations(const std::string& product_key) {
  Setup_Quotation_Grid();
  // An empty key leaves the headers over an empty grid, with no preferred quotation.
  if (product_key.empty()) return;
  const CardReads* read = card_reads_for(product_key);
  for (const products::QuotationRow& q :
       read ? read->quotations : products::read_quotations(conn(), product_key)) {
    ui::ReportRecord& record = rptCotacoes.Records().Add();
    record.AddItem(q.id);
    record.AddItem(q.date).SetCaption(q.date.is_null() ? "" : vb::Format(q.date, "dd/mm/yyyy"));
    record.AddItem(q.supplier_alias);
    // The order net price, ICMS, IPI and quoted price has to follow captions 3 to 6 of the grid.
    // The cells keep the raw values, and nulls are shown blank.
    for (const db::Value* v : {&q.net_price, &q.icms, &q.ipi, &q.unit_price}) {
      record.AddItem(*v).SetCaption(v->is_null() ? "" : vb::Format(*v, "Standard"));
    }
    // A missing delivery time counts as zero and is shown as "0 Dia(s)", unlike the prices above,
    // which stay blank.
    const double days = q.delivery_days.is_null() ? 0 : q.delivery_days.to_double();
    record.AddItem(days).SetCaption(plain_number(days) + " Dia(s)");
    record.AddItem(std::string(q.preferred ? "S" : "N"));
    record.AddItem(q.supplier_key);
    record.AddItem(q.key);
    // Should several rows carry the flag, the last one read supplies the key. `preferred_changed`
    // stays false, so loading alone never makes the save write a mark.
    if (q.preferred) tab_state.preferred_quotation = q.key;
  }
  rptCotacoes.Populate();
}

void frmProduct_New::Load_Customer_Prices(const std::string& product_key) {
  Setup_Customer_Price_Grid();
  if (product_key.empty()) return;
  const CardReads* read = card_reads_for(product_key);
  for (const products::CustomerPriceRow& p :
       read ? read->customer_prices : products::read_customer_prices(conn(), product_key)) {
    ui::ReportRecord& record = rptCustomer_Price.Records().Add();
    record.AddItem(p.customer);
    record.AddItem(p.price).SetCaption(p.price.is_null() ? "" : vb::Format(p.price, "Currency"));
    record.AddItem(p.customer_key);
    record.AddItem(p.key);
  }
  rptCustomer_Price.Populate();
}

// An empty key is not turned away here, unlike in the two loaders above, so the rows are asked for
// on a new product as well.
void frmProduct_New::Load_Service_Prices(const std::string& product_key) {
  Setup_Services_Grid();
  const CardReads* read = card_reads_for(product_key);
  for (const products::ServicePriceRow& s :
       read ? read->service_prices : products::read_service_prices(conn(), product_key)) {
    ui::ReportRecord& record = rptServicos.Records().Add();
    record.AddItem(s.code).SetEditable(false);
    record.AddItem(s.description).SetEditable(false);
    const vb::Currency price = vb::CCur(s.price);
    ui::ReportRecordItem& cell = record.AddItem(price);
    cell.SetCaption(vb::Format(vb::Variant(price), "Currency"));
    cell.SetBackColor(kEditableCellColor);
    cell.SetEditable(true);
    record.AddItem(s.service_key).SetEditable(false);
  }
  rptServicos.Populate();
}

void frmProduct_New::cmdCotacao_Adicionar_Click() {
  const product_card::QuotationOpener& open = product_card::quotation_dialog();
  if (!open) {
    tell_unavailable(kQuotationsFunction);
    return;
  }
  // A new quotation is identified by the code in the card's text box, with an empty quotation key;
  // the details button does the reverse. The list is read again only when the dialog answers true.
  if (open({txtCodigo.Text(), ""})) Load_Quotations(sCurrentKey);
}

void frmProduct_New::cmdCotacao_Detalhes_Click() {
  const std::string key = selected_quotation(rptCotacoes);
  if (key.empty()) return;
  const product_card::QuotationOpener& open = product_card::quotation_dialog();
  if (!open) {
    tell_unavailable(kQuotationsFunction);
    return;
  }
  if (open({"", key})) Load_Quotations(sCurrentKey);
}

void frmProduct_New::cmdCotacao_Remover_Click() {
  const std::string key = selected_quotation(rptCotacoes);
  if (key.empty()) return;
  if (ui::MsgBox("Confirma exclusão da cotação selecionada?", ui::vbYesNo + ui::vbQuestion,
                 kTitle) != ui::vbYes) {
    return;
  }
  // Written at once, with the quotation's links to purchase requisitions.
  if (Marn_Generic::DoTransaction([&] { products::delete_quotation(conn(), key); },
                                  "Cls_Product_Quotation.Delete()")) {
    Load_Quotations(sCurrentKey);
  }
}

// Toggles the preferred mark on the first selected row and, when a quotation becomes preferred,
// offers its supplier's default mark-ups for the three price lists. `Item` only tells that a cell
// was hit. Double-clicking the marked row again leaves the product with no preferred quotation and
// offers nothing.
void frmProduct_New::rptCotacoes_RowDblClick(ui::ReportRow& /*Row*/, ui::ReportRecordItem* Item) {
  if (Item == nullptr) return;
  // The mark is written by the save, so it changes only while the product is being edited.
  if (!may_change(iFormMode)) return;
  if (rptCotacoes.SelectedRows().Count() == 0) return;
  ui::ReportRecord* chosen = rptCotacoes.SelectedRows().Row(0).Record();
  if (chosen == nullptr) return;
  // Value and caption are set together because the toggle test reads the displayed text; if they
  // differed, the next double click could go the wrong way.
  const auto set_mark = [](ui::ReportRecord& record, const char* mark) {
    record.Item(kPreferredColumn).SetValue(std::string(mark));
    record.Item(kPreferredColumn).SetCaption(mark);
  };
  tab_state.preferred_changed = true;
  if (chosen->Item(kPreferredColumn).display_text() == "S") {
    set_mark(*chosen, "N");
    tab_state.preferred_quotation.reset();
    rptCotacoes.Populate();
    return;
  }
  // Every row is unmarked before the chosen one is marked, so at most one quotation carries "S"
  // afterwards.
  for (int i = 0; i < rptCotacoes.Records().Count(); ++i) {
    set_mark(rptCotacoes.Records().Record(i), "N");
  }
  set_mark(*chosen, "S");
  tab_state.preferred_quotation = chosen->Item(kQuotationKeyColumn).Value().text_or_empty();
  const std::string supplier = chosen->Item(kSupplierColumn).Value().text_or_empty();
  ui::TextBox* markups[] = {&txtMark_Up_1, &txtMark_Up_2, &txtMark_Up_3};
  ui::CheckBox* syncs[] = {&chkSinc_Lista_1, &chkSinc_Lista_2, &chkSinc_Lista_3};
  for (int n = 1; n <= 3; ++n) {
    const double markup = products::supplier_default_markup(conn(), supplier, n);
    // Zero or less is treated as no default for this list, and no question is asked.
    if (markup <= 0) continue;
    const std::string content =
        "Este fornecedor possui um %Mark-Up padrão definido para Lista de Preço " +
        std::to_string(n) + ".\r\n\r\nDeseja substituir o %Mark-Up atual (" +
        markups[n - 1]->Text() + "%) por este (" + plain_number(markup) + "%)?";
    // Only the answer 2 replaces the mark-up. Any other answer skips this list and goes on to the
    // next, so the three lists are decided one by one.
    if (Voq_Proc::ShowTaskDialog(nullptr, "Alteração de %Mark-Up", content, "", kTitle, "", 6, 5,
                                 0) != 2) {
      continue;
    }
    markups[n - 1]->SetText(plain_number(markup));
    // A box that is already ticked would not change, so its handler is called directly. Either way
    // the recalculation runs after the new mark-up is in its text box.
    if (syncs[n - 1]->Value() != ui::vbChecked) {
      syncs[n - 1]->SetValue(ui::vbChecked);  // its Click recomputes the synchronised lists
    } else if (n == 1) {
      chkSinc_Lista_1_Click();
    } else if (n == 2) {
      chkSinc_Lista_2_Click();
    } else {
      chkSinc_Lista_3_Click();
    }
  }
  rptCotacoes.Populate();
}

void frmProduct_New::rptServicos_ValueChanging(ui::ReportRow& /*Row*/, ui::ReportColumn& Column,
                                               ui::ReportRecordItem& Item, vb::Variant& NewValue,
                                               bool& Cancel) {
  if (Column.ItemIndex() != kServicePriceColumn) return;
  if (!vb::IsNumeric(NewValue)) {
    Voq_Proc::ShowTaskDialog(nullptr, "Conteúdo Inválido",
                             "O valor preenchido é inválido para este campo.", "", kTitle, "", 1, 2,
                             0);
    // Refuses the entry, so the cell keeps its former price and the changed flag is not set.
    Cancel = true;
    return;
  }
  // Caption and value both come from this one converted amount, so what is shown agrees with what
  // is held.
  const vb::Currency price = vb::CCur(NewValue);
  Item.SetCaption(vb::Format(vb::Variant(price), "Currency"));
  Item.SetValue(price);
  bServicePricesChanged = true;
}

void frmProduct_New::Salvar_Precos_Servicos(const std::string& product_key) {
  // Runs inside the save's transaction; only prices above 0 are kept.
  std::vector<products::ServicePrice> prices;
  for (int i = 0; i < rptServicos.Records().Count(); ++i) {
    const ui::ReportRecord& record = rptServicos.Records().Record(i);
    const vb::Currency price = vb::CCur(record.Item(kServicePriceColumn).Value());
    // Typing accepts any number, including 0 and negatives, so this is where they are filtered
    // out: of the prices 10, 0 and -5 only the 10 is handed to the store.
    if (price <= vb::Currency()) continue;
    // Column 3 is the hidden key of the service, filled by Load_Service_Prices.
    prices.push_back({record.Item(3).Value().text_or_empty(), vb::Variant(price)});
  }
  products::write_service_prices(conn(), product_key, prices);
}

// An unchanged mark writes nothing and leaves the stored one as it is. When the mark did change,
// an empty key is passed on too, since it means the user cleared the preferred quotation.
void frmProduct_New::Save_Quotations(const std::string& product_key) {
  if (!tab_state.preferred_changed) return;
  products::set_preferred_quotation(conn(), product_key, tab_state.preferred_quotation);
}

}  // namespace products

// The item list of the manual document: its columns, the add, change and remove commands, the
// placing of a row the item dialog saved, and the painting of the editable cells.
#include "core/data/marn_generic_data.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/tax_situation_choices.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;

namespace {

// Defines the columns of the item grid and runs the commands that add, change and remove its rows.
// A row travels as an ItemRow whose cells line up with the column indexes; the add and change
// commands pass it to the item dialog hook and get back an optional saved row. Whatever a cell
// cannot hold lives in row_objects_, keyed by the tag add_item_row gives each record, so a record
// and its entry must be created and removed together. The add and change paths finish with
// Formata_Itens, which repaints the grid, and then recompute the totals if the user has automatic
// totals switched on.
constexpr ui::Color kEditableCell = 0xE0E0E0;  // RGB(224, 224, 224)

// One column as the user sees it. No index is stored: the place in the array decides it, so
// inserting or reordering an entry shifts the columns after it away from the k constants the rest
// of the code uses.
struct ColumnLayout {
  const char* caption;
  int width;
  int align;
  bool editable;
};

constexpr int L = ui::vbLeftJustify;
constexpr int R = ui::vbRightJustify;
constexpr int C = ui::vbCenter;

// Columns 0 to 50 and 61 to 70; 51 to 60 are hidden.
const ColumnLayout kVisible[] = {
    {"Código", 100, L, true},
    {"Produto", 230, L, true},
    {"UN", 30, C, false},
    {"Qtde", 70, R, true},
    {"Unitário", 80, R, true},
    {"%Desc", 50, R, false},
    {"Total", 85, R, false},
    {"CFOP", 45, C, true},
    {"%ICMS", 55, R, true},
    {"%BC", 55, R, true},
    {"Valor BC ICMS", 85, R, true},
    {"Valor ICMS", 85, R, true},
    {"%IPI", 55, R, true},
    {"Valor BC IPI", 85, R, true},
    {"Valor IPI", 85, R, true},
    {"%ISS", 55, R, true},
    {"ST A", 30, C, true},
    {"ST B", 30, C, true},
    {"CSOSN", 50, C, true},
    {"NCM", 80, C, true},
    {"CST IPI", 60, C, true},
    {"CENQ IPI", 80, C, true},
    {"CST PIS", 60, C, true},
    {"CST COFINS", 80, C, true},
    {"%PIS", 60, R, true},
    {"Valor BC PIS", 85, R, true},
    {"Valor PIS", 85, R, true},
    {"%COFINS", 80, R, true},
    {"Valor BC COFINS", 85, R, true},
    {"Valor COFINS", 85, R, true},
    {"%MVA", 60, R, true},
    {"Base ST", 80, R, true},
    {"Valor ST", 80, R, true},
    {"Soma Nota", 60, C, true},
    {"II BC", 80, R, true},
    {"II DA", 80, R, true},
    {"II IOF", 80, R, true},
    {"II Valor", 80, R, true},
    {"DI", 50, L, true},
    {"II Val Aduaneiro", 80, R, true},
    {"ISSQN Fonte", 80, R, false},
    {"%PIS Fonte", 80, R, false},
    {"PIS Fonte", 80, R, false},
    {"%COFINS Fonte", 80, R, false},
    {"COFINS Fonte", 80, R, false},
    {"%CSLL Fonte", 80, R, false},
    {"CSLL Fonte", 80, R, false},
    {"Descrição Técnica", 250, L, true},
    {"Mov Estoque", 100, C, true},
    {"Doc Atendido", 150, L, true},
    {"N° Item Ped", 80, L, true},
};
// These ten entries take up the numbering right after the hidden block, giving 61 to 70. Their
// order has to match the constants for the relieved ICMS and IBS/CBS cells.
const ColumnLayout kTail[] = {
    {"vICMSDeson", 80, R, false},      {"CST IBSCBS", 100, C, false},
    {"cClassTrib", 100, C, false},     {"IBSCBS vBC", 100, R, false},
    {"IBSCBS pIBSUF", 100, R, false},  {"IBSCBS vIBSUF", 100, R, false},
    {"IBSCBS pIBSMun", 100, R, false}, {"IBSCBS vIBSMun", 100, R, false},
    {"IBSCBS pCBS", 100, R, false},    {"IBSCBS vCBS", 100, R, false},
};

// The cells an item change keeps from the changed row: what the dialog neither shows nor
// edits (technical sheet, stock factor, service-order and remittance links, the pending
// balance, the source references, the service order and the IBS/CBS group).
bool kept_on_change(int column) {
  // Both ranges include their end columns and rely on each group staying contiguous. A new column
  // numbered inside one of them would be restored from the old row, and the dialog's value for it
  // would be lost.
  return (column >= kPrmoKey && column <= kReferences) || column == kOserKey ||
         (column >= kIBSCBSCST && column <= kIBSCBSvCBS);
}

// Takes a snapshot of values and captions only; the row's objects stay in row_objects_ and are not
// copied. If the record has fewer cells than kItemColumns, the remaining cells keep their
// defaults.
ItemRow row_of(const ui::ReportRecord& record) {
  ItemRow row;
  for (int c = 0; c < kItemColumns && c < record.ItemCount(); ++c) {
    row.cells[c].value = record.Item(c).Value();
    row.cells[c].caption = record.Item(c).Caption();
  }
  return row;
}

// Expects a record with all kItemColumns cells, as add_item_row builds it. The tag is left alone,
// so the record keeps its entry in row_objects_.
void write_cells(ui::ReportRecord& record, const ItemRow& row) {
  for (int c = 0; c < kItemColumns; ++c) {
    ui::ReportRecordItem& item = record.Item(c);
    item.SetValue(row.cells[c].value);
    item.SetCaption(row.cells[c].caption);
  }
}

}  // namespace

void frmManual_Document::Criar_Colunas_Itens() {
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  // The entries go with the records deleted above, since no remaining row carries their tags.
  row_objects_.clear();
  ui::ReportColumns& cols = rptItens.Columns();
  // One counter runs through all three blocks below, which is what keeps a column's index equal to
  // the cell index of ItemRow.
  int index = 0;
  for (const ColumnLayout& s : kVisible) {
    ui::ReportColumn& c = cols.Add(index++, s.caption, s.width, true);
    c.SetAlignment(s.align);
    c.SetEditable(s.editable);
  }
  // Starts at 51, where the visible block stopped, and leaves the counter one past kOserKey for
  // the tail. The hidden columns have no width or caption, but their cells still carry data that
  // the commands read, such as the product key.
  for (; index <= kOserKey; ++index) {
    ui::ReportColumn& c = cols.Add(index, "", 0, false);
    c.SetEditable(false);
    c.SetVisible(false);
  }
  // The stand-alone window's record ends at the hidden slots: the rows keep their relieved
  // ICMS and IBS/CBS cells, in columns it does not show.
  const bool record61 = variant_.item_grid == DocumentVariant::ItemGrid::Record61;
  // The columns are added in both variants, blank and hidden for Record61, so that a cell has the
  // same index whichever window is open.
  for (const ColumnLayout& s : kTail) {
    ui::ReportColumn& c =
        cols.Add(index++, record61 ? "" : s.caption, record61 ? 0 : s.width, false);
    c.SetAlignment(s.align);
    c.SetEditable(s.editable && !record61);
    c.SetVisible(!record61);
  }
  if (record61) {
    ui::ReportColumn& pis = *cols.Find(kCSTPIS);
    for (const auto& [v, text] : pis_situations()) pis.AddConstraint(v, text);
    pis.SetConstraintEdit(true);
    pis.SetComboButton(true);
    ui::ReportColumn& cofins = *cols.Find(kCSTCOFINS);
    for (const auto& [v, text] : cofins_situations()) cofins.AddConstraint(v, text);
    cofins.SetComboButton(true);
  }
  // Find goes by column index, so the choices can be attached only once the columns exist.
  core::add_origin_choices(*cols.Find(kSTA));
  core::add_icms_situation_choices(*cols.Find(kSTB));
  // Both columns store 1 for SIM and 2 for NÃO rather than a boolean. The kit explosion writes the
  // same codes and captions, so a change here has to be made there too.
  for (int col : {static_cast<int>(kSomaNota), static_cast<int>(kMovEstoque)}) {
    ui::ReportColumn& c = *cols.Find(col);
    c.AddConstraint(1, "SIM");
    c.AddConstraint(2, "NÃO");
    c.SetConstraintEdit(true);
    c.SetComboButton(true);
  }
  rptItens.Populate();
}

void frmManual_Document::Criar_Colunas_Notas_Referenciadas() {
  // Clearing records and columns first lets the method run again without doubling the columns.
  // Columns 4 and 5 get no width and stay hidden.
  rptNota_Referenciada.Records().DeleteAll();
  rptNota_Referenciada.Columns().DeleteAll();
  ui::ReportColumns& cols = rptNota_Referenciada.Columns();
  cols.Add(0, "Origem", 20 * 8);
  cols.Add(1, "Número", 15 * 8);
  cols.Add(2, "Emissão", 15 * 8);
  cols.Add(3, "Chave de Acesso", 50 * 8);
  for (int i = 4; i <= 5; ++i) cols.Add(i, "", 0, false).SetVisible(false);
  rptNota_Referenciada.Populate();
}

// Appends one cell per column in index order, so that record.Item(c) is column c everywhere else.
// It does not refresh the grid: callers add their rows and then call Formata_Itens.
ui::ReportRecord& frmManual_Document::add_item_row(const ItemRow& row) {
  ui::ReportRecord& record = rptItens.Records().Add();
  for (int c = 0; c < kItemColumns; ++c) {
    ui::ReportRecordItem& item = record.AddItem(row.cells[c].value);
    item.SetCaption(row.cells[c].caption);
  }
  // The number is used once and then counted up, so removing a row leaves a gap instead of freeing
  // its tag. Unlike a position, it stays with the row when others are removed.
  const long tag = next_row_tag_++;
  record.SetTag(tag);
  // A working copy, because the row is const and the objects are moved into the map at the end,
  // after the captions have been derived from them. The DI caption replaces the one the row
  // brought: a missing or empty declaration list shows NÃO. References are marked with a dot only
  // when there are none.
  ItemObjects objects = row.objects;
  record.Item(kDI).SetCaption(objects.di && objects.di->Count() > 0 ? "SIM" : "NÃO");
  if (!objects.references) record.Item(kReferences).SetCaption(".");
  row_objects_[tag] = std::move(objects);
  return record;
}

// Indexing creates an empty entry for a tag not yet listed, so callers get an object to work with
// in any case. A record whose tag is not a number falls back to entry 0.
ItemObjects& frmManual_Document::objects_of(const ui::ReportRecord& record) {
  const vb::Variant& tag = record.Tag();
  return row_objects_[tag.is_number() ? tag.to_long() : 0];
}

// Walks the columns by position but reaches the cells through ItemIndex, as the two need not
// agree. The closing Populate also makes visible what add_item_row and write_cells changed, which
// is why those leave it out.
void frmManual_Document::Formata_Itens() {
  for (int position = 0; position < rptItens.Columns().Count(); ++position) {
    const ui::ReportColumn& column = rptItens.Columns().Column(position);
    if (!column.Editable()) continue;
    for (int r = 0; r < rptItens.Records().Count(); ++r) {
      ui::ReportRecord& record = rptItens.Records().Record(r);
      if (column.ItemIndex() < record.ItemCount())
        record.Item(column.ItemIndex()).SetBackColor(kEditableCell);
    }
  }
  rptItens.Populate();
}

// Searches the displayed rows, so the result is a position in Rows() and not an index into
// Records(). Outer blanks are ignored but case counts; the first match wins and -1 means not
// listed.
int frmManual_Document::IsInList(const std::string& sProd_Pkey) const {
  const ui::ReportRows& rows = rptItens.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* r = rows.Row(i).Record();
    if (r != nullptr && r->ItemCount() > kProdPkey &&
        vb::Trim(r->Item(kProdPkey).Value().text_or_empty()) == vb::Trim(sProd_Pkey))
      return i;
  }
  return -1;
}

void frmManual_Document::rptItens_SelectionChanged() {
  ui::ReportSelectedRows& selected = rptItens.SelectedRows();
  const ui::ReportRecord* first = selected.Count() > 0 ? selected.Row(0).Record() : nullptr;
  cmdAlter_Item.SetEnabled(first != nullptr);
  cmdAlter_Remove.SetEnabled(first != nullptr);
  // Exploding needs a technical sheet key in the row. The kit explosion fills that cell for its
  // components, so a component with its own sheet can be exploded in turn.
  cmdExplodir.SetEnabled(first != nullptr &&
                         !vb::Trim(first->Item(kPrmoKey).Value().text_or_empty()).empty());
}

void frmManual_Document::cmdAdd_Item_Click() {
  if (cboAlmoxarifado.ListIndex() == -1) {
    exclaim("O campo Almoxarifado para Movimentação no Estoque não foi corretamente preenchido.");
    return;
  }
  ManualDocumentDialogs& dialogs = manual_document_dialogs();
  if (!dialogs.item) {
    exclaim(kDialogNotAvailable);
    return;
  }
  ItemDialogRequest request;
  request.di = mvarDI_Atual;
  request.moves_stock = item_moves_stock_;
  request.stock_enabled = item_stock_enabled_;
  request.import_enabled = item_import_enabled_;
  std::optional<ItemRow> saved = dialogs.item(*this, request);
  // Dropped whether the dialog saved or was cancelled, so that the next item does not start with
  // this one's declarations.
  mvarDI_Atual.reset();
  if (saved) Gravar_Item(std::move(*saved), false);
  Voq_Proc::SafeSetFocus(&cmdAdd);
}

void frmManual_Document::cmdAlter_Item_Click() {
  ui::ReportSelectedRows& selected = rptItens.SelectedRows();
  ui::ReportRecord* record = selected.Count() > 0 ? selected.Row(0).Record() : nullptr;
  if (record == nullptr) {
    exclaim("Selecione um produto primeiro!");
    return;
  }
  const std::string product = vb::Trim(record->Item(kProdPkey).Value().text_or_empty());
  // A product for which this lookup gives only blank text ends the command here, without a message
  // and before the dialog opens.
  if (vb::Trim(Marn_Generic::LookupValue("prod_bar__code", "product", "prod_pkey", product)
                   .text_or_empty())
          .empty())
    return;
  ManualDocumentDialogs& dialogs = manual_document_dialogs();
  if (!dialogs.item) {
    exclaim(kDialogNotAvailable);
    return;
  }
  // Has to outlive the dialog call, because the request only points to it. Afterwards it supplies
  // the cells that kept_on_change protects.
  const ItemRow current = row_of(*record);
  const long tag = record->Tag().to_long();
  ItemDialogRequest request;
  request.alteracao = true;
  request.row = &current;
  // The dialog edits a copy: a cancelled change leaves the row's declarations as they were.
  const ItemObjects& objects = objects_of(*record);
  if (objects.di) request.di = std::make_shared<Cls_DI>(*objects.di);
  request.moves_stock = item_moves_stock_;
  request.stock_enabled = item_stock_enabled_;
  request.import_enabled = item_import_enabled_;
  // Points to the same copy as the request, so declarations edited through either one end up in
  // the same object.
  mvarDI_Atual = request.di;
  std::optional<ItemRow> saved = dialogs.item(*this, request);
  mvarDI_Atual.reset();
  if (!saved) return;
  // Found again by its tag: the dialog's own commands may have changed the list meanwhile.
  ui::ReportRecord* changed = nullptr;
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    ui::ReportRecord& candidate = rptItens.Records().Record(r);
    if (candidate.Tag().is_number() && candidate.Tag().to_long() == tag) changed = &candidate;
  }
  // With the row gone, the saved one is appended under a new tag. This path returns before the
  // kept cells are copied, so the new row holds what the dialog delivered.
  if (changed == nullptr) {
    Gravar_Item(std::move(*saved), false);
    return;
  }
  ItemRow& row = *saved;
  for (int c = 0; c < kItemColumns; ++c)
    if (kept_on_change(c)) row.cells[c] = current.cells[c];
  // Only the declarations are taken from the dialog; the row's other objects, such as its
  // references, remain as they were.
  ItemObjects& kept = objects_of(*changed);
  kept.di = row.objects.di;
  write_cells(*changed, row);
  // Must follow write_cells, which has just put the dialog's caption into this cell.
  changed->Item(kDI).SetCaption(kept.di && kept.di->Count() > 0 ? "SIM" : "NÃO");
  Formata_Itens();
  if (chkAuto_CalculaTotais.Value() == 1) CalculaTotais(true);
}

// The item dialog has already asked whether a listed product is replaced (and removed its row
// when so): the row it saved is appended as it stands.
void frmManual_Document::Gravar_Item(ItemRow row, bool alteracao) {
  (void)alteracao;
  add_item_row(row);
  Formata_Itens();
  if (chkAuto_CalculaTotais.Value() == 1) CalculaTotais(true);
}

void frmManual_Document::cmdAlter_Remove_Click() {
  ui::ReportSelectedRows& selected = rptItens.SelectedRows();
  if (selected.Count() == 0 || selected.Row(0).Record() == nullptr) {
    exclaim("Selecione um produto primeiro!");
    return;
  }
  if (!ask("Confirma a remoção dos itens selecionados?")) return;
  const ui::BusyPointer busy;
  // The chosen rows by their tags first: removing one shifts the positions of the rest.
  std::vector<long> tags;
  for (int i = 0; i < selected.Count(); ++i)
    if (const ui::ReportRecord* r = selected.Row(i).Record()) tags.push_back(r->Tag().to_long());
  for (long tag : tags) {
    // The record is looked up afresh for each tag, and its objects are erased with it. The break
    // matters because r no longer refers to the same row after RemoveAt.
    for (int r = 0; r < rptItens.Records().Count(); ++r) {
      const ui::ReportRecord& record = rptItens.Records().Record(r);
      if (record.Tag().is_number() && record.Tag().to_long() == tag) {
        rptItens.Records().RemoveAt(r);
        row_objects_.erase(tag);
        break;
      }
    }
  }
  rptItens.Populate();
  // Recomputed here whatever the automatic totals box says, unlike after adding or changing an
  // item.
  CalculaTotais(true);
}

}  // namespace invoicing

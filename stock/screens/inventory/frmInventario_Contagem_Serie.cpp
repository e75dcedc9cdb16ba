/*
 * Runs the count of serial numbers for one inventory: a number that is read gets checked, tied to
 * a product and registered through inventory::serial, and two grids show the count and its
 * differences. The form must be loaded before VoqLoad, which selects an item that Form_Load adds
 * and fills process_, the inventory the other methods work on. The reading type is stored once per
 * inventory; until reading_type_ is set from it, numbers that are read are ignored. Both grids are
 * rebuilt from the database by bind, so they show stored data and not a local copy.
 */
#include "stock/screens/inventory/frmInventario_Contagem_Serie.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/inventory/count_store.h"
#include "stock/screens/inventory/frmInventario_Contagem_Serie_Restricao.h"
#include "stock/screens/inventory/frmInventoryUpdate.h"

namespace stock {
namespace {

namespace serial = inventory::serial;
// Shows two to four decimals: 1.5 gets two and 1.23456 gets four.
constexpr const char* kQtyFormat = "#,###,##0.00##";
constexpr const char* kTypeItem = "Número de Série";
// Length required of a trimmed serial number unless chkTamanhoSerieLivre is ticked.
constexpr int kSerialLength = 10;

}  // namespace

frmInventario_Contagem_Serie::frmInventario_Contagem_Serie()
    : ui::Form("frmInventario_Contagem_Serie") {
  SetCaption(kCaption);
  // The check box lets the date be empty, which is how Form_Load and prepare_reading leave it.
  dtpValidade.SetCheckBox(true);
  TabControl_Inventario.SetTabCaption(0, "Contagem");
  TabControl_Inventario.SetTabCaption(1, "Diferenças");
  ui::Placement(fraRestricoes)
      .row()
      .field("Código Inicial:", panCodigo_Inicio)
      .field("Código Final:", panCodigo_Fim)
      .done()
      .row()
      .field("Família:", panFamilia)
      .done()
      .row()
      .field("Fabricante:", panFabricante)
      .field("Quantidade:", panQtde_Produtos);
  ui::Placement(TabControl_Inventario, 0)
      .row()
      .field(lblProcurar, txtProcurar)
      .field(chkTamanhoSerieLivre)
      .field(chkSeries_Novas)
      .done()
      .row()
      .field("Último Produto Lido:", panProduto_Codigo)
      .field(panProduto_Descricao)
      .done()
      .row()
      .field("N° Corrida, Lote ou Série:", txtLote)
      .field("Quantidade:", txtQtde)
      .field("Validade:", dtpValidade)
      .done()
      .row()
      .field(optExibir_Por_Lote)
      .field(optExibir_Por_Produto)
      .field("Localizar:", txtSearch)
      .done()
      .wide(rptItens)
      .row()
      .field(lblTotal)
      .field(chkAtualizar_Grid_Automatico)
      .done()
      .buttons({cmdAtualizar_Grid, cmdRemover, cmdRptPreview, cmdExportCSV, cmdSimular});
  ui::Placement(TabControl_Inventario, 1)
      .row()
      .field(optDiferencas_Todos)
      .field(optDiferencas_Diferentes)
      .done()
      .wide(rptDiferencas)
      .row()
      .field(lblTotal_Diferencas)
      .done()
      .buttons({cmdPrint_Diferencas, cmdExportar_Diferencas});
  ui::Placement(*this)
      .row()
      .field("Almoxarifado:", panAlmoxarifado)
      .field("Data Base:", panData_Base)
      .field("Leitura Por:", cboTipo_Leitura)
      .done()
      .wide(fraRestricoes)
      .wide(TabControl_Inventario)
      .buttons({cmdFechar});

  cboTipo_Leitura.Click = [this] { cboTipo_Leitura_Click(); };
  txtProcurar.KeyPress = [this](int& key) { txtProcurar_KeyPress(key); };
  txtSearch.Change = [this] { txtSearch_Change(); };
  // Removal acts on the line and lot of one row, so its button is enabled in the view by lot and
  // disabled in the view by product.
  optExibir_Por_Lote.Click = [this] {
    cmdRemover.SetEnabled(true);
    Carregar_Itens_Contados();
  };
  optExibir_Por_Produto.Click = [this] {
    cmdRemover.SetEnabled(false);
    Carregar_Itens_Contados();
  };
  cmdAtualizar_Grid.Click = [this] { Carregar_Itens_Contados(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdRptPreview.Click = [this] {
    grid_print::print_grid(rptItens, grid_print::GridPrintOptions{.title = "Contagem de Inventário",
                                                                  .preview_caption = kCaption});
  };
  cmdExportCSV.Click = [this] { export_grid(rptItens, ui::vbExclamation); };
  cmdSimular.Click = [this] { cmdSimular_Click(); };
  optDiferencas_Todos.Click = [this] { Carregar_Diferencas(); };
  optDiferencas_Diferentes.Click = [this] { Carregar_Diferencas(); };
  // Reloads whenever the differences tab is entered, so numbers counted since the last visit are
  // taken into account.
  TabControl_Inventario.TabClick = [this](int) {
    if (TabControl_Inventario.Tab() == 1) Carregar_Diferencas();
  };
  cmdPrint_Diferencas.Click = [this] {
    grid_print::print_grid(rptDiferencas,
                           grid_print::GridPrintOptions{.title = "Relação de Diferenças",
                                                        .preview_caption = kCaption});
  };
  cmdExportar_Diferencas.Click = [this] { export_grid(rptDiferencas, ui::vbInformation); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmInventario_Contagem_Serie::Form_Load() {
  Voq_Proc::CenterForm(*this);
  chkSeries_Novas.SetVisible(false);
  // The last character is the reading type, which cboTipo_Leitura_Click reads back; the 200 blanks
  // push it out of the visible part of the list.
  cboTipo_Leitura.AddItem(kTypeItem + std::string(200, ' ') + "1");
  dtpValidade.SetValue(std::nullopt);
  optExibir_Por_Lote.SetValue(true);
  optDiferencas_Diferentes.SetValue(true);
  txtQtde.SetText("1");
  // Not typed by the user when reading serials: the lot is copied from the number read, and
  // registration passes quantity 1 and no expiry date. The casts give the list a single element
  // type.
  for (ui::Control* c : {static_cast<ui::Control*>(&txtLote), static_cast<ui::Control*>(&txtQtde),
                         static_cast<ui::Control*>(&dtpValidade)})
    c->SetEnabled(false);
}

void frmInventario_Contagem_Serie::warn(const std::string& text) const {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

// Binds the form to an inventory. An inventory that cannot be loaded leaves the form as it was.
// With changes_allowed false the reading, removal and simulation controls are hidden or disabled,
// and the differences are open only if the inventory is posted.
void frmInventario_Contagem_Serie::VoqLoad(const std::string& inventory, bool changes_allowed) {
  const auto p = serial::load(Session().Connection(), inventory);
  if (!p) return;
  process_ = *p;
  changes_allowed_ = changes_allowed;
  panAlmoxarifado.SetCaption(process_.warehouse_description);
  // Cleared so that a type left from an earlier inventory does not allow reading; the Click below
  // sets it again when this inventory already has one.
  reading_type_ = 0;
  if (process_.reading_type == 1) {
    cboTipo_Leitura.SetListIndex(0);  // prepares the reading through its Click
    cboTipo_Leitura.SetEnabled(false);
  }
  panData_Base.SetCaption(
      vb::Format(db::Value(serial::base_date(process_.start)), "dd/mm/yyyy hh:nn:ss"));
  Carregar_Itens_Contados();
  // Has to follow the type selection above: prepare_reading makes txtProcurar and chkSeries_Novas
  // visible, and this hides them again when changes are not allowed.
  for (ui::Control* c :
       {static_cast<ui::Control*>(&chkSeries_Novas), static_cast<ui::Control*>(&cmdRemover),
        static_cast<ui::Control*>(&txtProcurar), static_cast<ui::Control*>(&lblProcurar)})
    c->SetVisible(changes_allowed);
  cmdSimular.SetEnabled(changes_allowed);
  TabControl_Inventario.SetTabEnabled(1, changes_allowed || process_.posted);
  // A non-empty condition means the inventory is restricted to certain products. New serial
  // numbers are then ruled out, so Ler_Numero_Serie refuses a number that has no owner.
  if (!serial::product_search_condition(Session().Connection(), process_.key).empty()) {
    chkSeries_Novas.SetValue(0);
    chkSeries_Novas.SetEnabled(false);
  }
}

// Settles the reading type. For an inventory without one it asks for the restriction and stores
// both; for an inventory that has one it goes straight to preparing the controls.
void frmInventario_Contagem_Serie::cboTipo_Leitura_Click() {
  // Setting the index back to -1 further down can raise this event again; it must do nothing then.
  if (cboTipo_Leitura.ListIndex() < 0 || choosing_) return;
  const std::string item = cboTipo_Leitura.List(cboTipo_Leitura.ListIndex());
  // The digit is taken by its character code: an item ending in '1' gives 1, so a type has to fit
  // in one digit.
  const int type = item.back() - '0';
  if (process_.reading_type == 0) {
    frmInventario_Contagem_Serie_Restricao dialog;
    dialog.Load();
    // The code range and the manufacturer cannot be restricted here, in line with Exibir_Restricao
    // showing "N/A" for both codes.
    dialog.txtCodigo_De.SetEnabled(false);
    dialog.txtCodigo_Ate.SetEnabled(false);
    dialog.perFabricante.SetEnabled(false);
    dialog.ShowModal();
    bool chosen = false;
    if (dialog.Success()) {
      try {
        chosen = serial::choose_type(Session().Connection(), process_.key, type, dialog.choice());
        if (!chosen)
          warn(
              "O tipo de leitura deste inventário já foi escolhido em outra estação ou o "
              "inventário já foi atualizado.");
      } catch (...) {
        Marn_Generic::HandleError(true, false,
                                  "frmInventario_Contagem_Serie.cboTipo_Leitura_Click()");
      }
    }
    dialog.Unload();
    // Read again whatever the outcome, because another station may have stored a type meanwhile;
    // the stored type counts, not the one clicked.
    const auto reread = serial::load(Session().Connection(), process_.key);
    if (reread) process_ = *reread;
    // Still no type, after a cancel or a failure: the selection is undone, and the combo stays
    // enabled for another try.
    if (process_.reading_type == 0) {
      choosing_ = true;
      cboTipo_Leitura.SetListIndex(-1);
      choosing_ = false;
      return;
    }
    cboTipo_Leitura.SetEnabled(false);
    // Done just by the station whose choice was stored; one that finds a type set elsewhere goes
    // on to the preparation.
    if (chosen) {
      // reading_type_ is still 0 here, so this fills the family text alone; the call at the end
      // adds the number of serials.
      Exibir_Restricao();
      Adicionar_Itens_Movimentados_Apos();
    }
  }
  reading_type_ = process_.reading_type;
  prepare_reading();
  Exibir_Restricao();
}

// Puts the controls in the state for reading serials, where one number stands for one unit:
// quantity fixed at 1, no expiry date, and new serials refused until the user ticks the box.
void frmInventario_Contagem_Serie::prepare_reading() {
  if (reading_type_ != 1) return;
  txtProcurar.SetVisible(true);
  chkSeries_Novas.SetVisible(true);
  chkSeries_Novas.SetValue(0);
  txtLote.SetEnabled(false);
  dtpValidade.SetValue(std::nullopt);
  dtpValidade.SetEnabled(false);
  txtQtde.SetText("1");
  txtQtde.SetEnabled(false);
}

void frmInventario_Contagem_Serie::Exibir_Restricao() {
  panCodigo_Inicio.SetCaption("N/A");
  panCodigo_Fim.SetCaption("N/A");
  // Errors are reported here and not passed on, so a failed display does not stop the caller.
  try {
    panFamilia.SetCaption(serial::show_restriction(Session().Connection(), process_.key));
    if (reading_type_ == 1)
      panQtde_Produtos.SetCaption(
          std::to_string(serial::serials_in_restriction(Session().Connection(), process_.key)) +
          " N° de Séries");
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmInventario_Contagem_Serie.Exibir_Restricao()");
  }
}

// Lets the serial layer add its automatic counts to the inventory. A failure is reported here and
// not rethrown, so Carregar_Itens_Contados still goes on to show the list.
void frmInventario_Contagem_Serie::Adicionar_Itens_Movimentados_Apos() {
  ui::BusyPointer busy;
  try {
    serial::auto_count(Session().Connection(), process_.key);
  } catch (...) {
    Marn_Generic::HandleError(true, false,
                              "frmInventario_Contagem_Serie.Adicionar_Itens_Movimentados_Apos()");
  }
}

// Rebuilds a grid from a recordset, one column per field. The widths decide how many columns are
// shown: with 7 widths and 9 fields, columns 0 to 6 are visible, while 7 and 8 are hidden but keep
// their values for handlers that read them by index. Columns first_qty to last_qty are
// right-aligned and formatted as quantities; those in totals get a subtotal.
void frmInventario_Contagem_Serie::bind(ui::ReportControl& grid, db::Recordset rs,
                                        std::initializer_list<int> widths, int first_qty,
                                        int last_qty, ui::Label& total,
                                        std::initializer_list<int> totals) {
  // Records, columns and footer are emptied together, or a reload would add to what the previous
  // one left.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  grid.FooterRecords().DeleteAll();
  const int shown = static_cast<int>(widths.size());
  for (int i = 0; i < rs.field_count(); ++i) {
    auto& c = grid.Columns().Add(i, rs.Fields(i).Name(), i < shown ? widths.begin()[i] : 0);
    if (i >= first_qty && i <= last_qty) {
      c.SetAlignment(ui::vbRightJustify);
      c.SetHeaderAlignment(ui::vbRightJustify);
    }
    if (i >= shown) c.SetVisible(false);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) {
      const db::Value v = rs.Fields(i).Value();
      ui::ReportRecordItem& item = r.AddItem(v);
      // Formats the caption alone; the item was created with the unformatted value.
      if (i >= first_qty && i <= last_qty) item.SetCaption(vb::Format(v, kQtyFormat));
    }
  }
  Cls_CodeJock subtotals;
  for (int column : totals) subtotals.AddSubtotal(static_cast<short>(column), "STANDARD");
  subtotals.DoSubtotal(grid);
  // Comes after the records and the subtotals, so that the grid is drawn once with both.
  grid.Populate();
  total.SetCaption(Voq_Proc::FoundText(grid.Records().Count(), {"Registro", "Registros"}));
}

void frmInventario_Contagem_Serie::Carregar_Itens_Contados() {
  // No inventory is bound yet, for instance when an option's Click comes before VoqLoad.
  if (process_.key.empty()) return;
  Marn_Generic::BeginWork("Aguarde...");
  // Before the query, so that numbers counted automatically are part of the list shown.
  Adicionar_Itens_Movimentados_Apos();
  try {
    // Passing kQty as both ends of the range makes it the one quantity column, and the one with a
    // subtotal.
    bind(rptItens,
         serial::counted_items(Session().Connection(), process_.key, optExibir_Por_Lote.Value()),
         {13, 30, 7, 10, 10, 15, 20}, kQty, kQty, lblTotal, {kQty});
  } catch (...) {
    Marn_Generic::HandleError(true, false,
                              "frmInventario_Contagem_Serie.Carregar_Itens_Contados()");
  }
  // The catch above does not return, so the wait state begun by BeginWork ends after an error too.
  Marn_Generic::EndWork();
}

void frmInventario_Contagem_Serie::cmdRemover_Click() {
  ui::ReportRow* row = rptItens.FocusedRow();
  // A focused row may have no record behind it, and then there is no line or lot to remove.
  if (!row || !row->Record()) return warn("Selecione um registro.");
  const std::string line = row->Record()->Item(kLine).Value().text_or_empty();
  const std::string number = row->Record()->Item(kLot).Value().text_or_empty();
  if (ui::MsgBox("Confirma remover o lote " + number + "?", ui::vbYesNo | ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  try {
    // A false result means the inventory was already updated, so its count is closed.
    if (!serial::remove_number(Session().Connection(), process_.key, line, number))
      warn("Este inventário já foi atualizado: a contagem não pode mais ser alterada.");
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmInventario_Contagem_Serie.cmdRemover_Click()");
  }
  // Runs after a refusal or an error as well, bringing the grid back to what is stored.
  Carregar_Itens_Contados();
}

// Moves the focus to the first row, from the top, with a caption containing the text, ignoring
// case. It compares captions, so a quantity is found in its formatted form, and it covers hidden
// columns too. Without a match or a text the focus stays where it is.
void frmInventario_Contagem_Serie::txtSearch_Change() {
  const std::string wanted = vb::UCase(txtSearch.Text());
  if (wanted.empty()) return;
  for (ui::ReportRow* row : rptItens.Rows().rows()) {
    if (!row->Record()) continue;
    for (int i = 0; i < rptItens.Columns().Count(); ++i) {
      const ui::ReportRecordItem* item = row->Record()->find_item(i);
      if (item && vb::UCase(item->Caption()).find(wanted) != std::string::npos) {
        rptItens.SetFocusedRow(row);
        return;
      }
    }
  }
}

// Acts on Enter (13), which also ends a number typed by hand. Setting the key to 0 swallows it, so
// the text box does not handle it as well.
void frmInventario_Contagem_Serie::txtProcurar_KeyPress(int& key) {
  if (key != 13) return;
  key = 0;
  const std::string text = txtProcurar.Text();
  if (vb::Trim(text).size() != kSerialLength && chkTamanhoSerieLivre.Value() == 0) {
    warn("Número de Série inválido.");
    Voq_Proc::SafeSetFocus(&txtProcurar);
    // Selects the refused text so that the next reading replaces it.
    txtProcurar.user_select_all();
    return;
  }
  Ler_Numero_Serie(text);
}

// Lets the user pick the product for a new serial number, starting from the code of the last
// product read. The inventory's restriction is passed to the search as an extra condition. Returns
// an empty key when the user cancels.
std::string frmInventario_Contagem_Serie::Pesquisar_Produto_Restrito(const std::string& initial) {
  Cls_Search_Product search;
  search.Field = "prod_desc";
  search.ReturnField = "prod_pkey";
  search.SetFilterDefault(true, true, true, false, true, false, true);
  search.SetFilterEnabled(true, true, true, false, true, true, true);
  search.InitialText = initial;
  search.Complement = serial::product_search_condition(Session().Connection(), process_.key);
  if (!search.ShowSearch(false, false, true, true)) return {};
  return search.ProductKey();
}

// Takes one number from reading to registration. A number with no owner needs chkSeries_Novas
// ticked and a product picked by the user; a known number must belong to exactly one product and
// pass Validar_Numero_Serie. The refusals return early and, except for a blank number, leave the
// text in txtProcurar for the user to see.
void frmInventario_Contagem_Serie::Ler_Numero_Serie(const std::string& number) {
  if (reading_type_ != 1) return;
  db::Connection& conn = Session().Connection();
  std::string product;
  try {
    const std::vector<serial::LotOwner> owners = serial::lot_owners(conn, process_.key, number);
    // Warns by itself when the number is already counted, so callers just return on true.
    auto duplicate = [&] {
      const auto under = serial::counted_under(conn, process_.key, number);
      if (under)
        warn("Este número de série já foi inserido na contagem para o item:\r\n\r\n" + *under);
      return under.has_value();
    };
    if (owners.empty()) {
      if (chkSeries_Novas.Value() == 0) {
        // The family caption filled by Exibir_Restricao tells which message fits: "N/A" or empty
        // means no restriction to mention.
        const bool restricted = panFamilia.Caption() != "N/A" && !panFamilia.Caption().empty();
        return warn(restricted ? "O número de série não existe associado a algum produto que faça "
                                 "parte da restrição:\r\n\r\n" +
                                     panFamilia.Caption()
                               : "O número de série não existe.");
      }
      // Checked before the product search, so the user does not pick a product for a number
      // already counted.
      if (duplicate()) return;
      product = Pesquisar_Produto_Restrito(panProduto_Codigo.Caption());
      if (product.empty())
        return warn(
            "O número de série não existe e o produto associado a ele não foi "
            "informado, não sendo possível inventariá-lo.");
      const auto chosen = inventory::product_by_key(conn, product);
      panProduto_Codigo.SetCaption(chosen ? chosen->code : std::string());
      panProduto_Descricao.SetCaption(chosen ? chosen->description : std::string());
    } else {
      // With two owners there is no telling which product was counted, so the number is refused.
      if (owners.size() > 1)
        return warn("ERRO! Existe mais de um produto utilizando o mesmo número de série.");
      // The order matters: a number already counted gets that message alone, as the validation is
      // skipped.
      if (duplicate() || !Validar_Numero_Serie(number)) return;
      product = owners.front().product;
      panProduto_Codigo.SetCaption(owners.front().code);
      panProduto_Descricao.SetCaption(owners.front().description);
    }
    txtLote.SetText(number);
    // With free length allowed, a blank text passes the length test; this keeps it from being
    // registered.
    if (vb::Trim(number).empty()) {
      warn("Ocorreu um erro durante a leitura do número de série, lance novamente este item.");
      txtProcurar.SetText("");
      Voq_Proc::SafeSetFocus(&txtProcurar);
      return;
    }
    Registrar(product, number);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmInventario_Contagem_Serie.Ler_Numero_Serie()");
    return;
  }
  // With the option off, the list lags behind the count until cmdAtualizar_Grid or another reload.
  if (chkAtualizar_Grid_Automatico.Value() == 1) Carregar_Itens_Contados();
  // Empties the field and returns the focus to it, ready for the next number. Registrar just warns
  // when it refuses, so this runs then too.
  txtProcurar.SetText("");
  Voq_Proc::SafeSetFocus(&txtProcurar);
}

// check_number answers with the reason for a refusal, and an empty text means the number is
// accepted.
bool frmInventario_Contagem_Serie::Validar_Numero_Serie(const std::string& number) {
  const std::string refusal = serial::check_number(Session().Connection(), process_, number);
  if (!refusal.empty()) warn(refusal);
  return refusal.empty();
}

// Stores the number as quantity 1 without an expiry date, together with the unit cost found at
// this moment, and turns the outcome into a message.
void frmInventario_Contagem_Serie::Registrar(const std::string& product,
                                             const std::string& number) {
  db::Connection& conn = Session().Connection();
  const double cost = serial::unit_cost(conn, process_, product);
  switch (serial::register_number(conn, process_.key, product, number, 1, std::nullopt, cost)) {
    case serial::Registered::Done:
      break;
    // The earlier duplicate check can be out of date if another station counts the number in
    // between; the registration itself detects that.
    case serial::Registered::Duplicate:
      warn("Este número de série já foi inserido na contagem para o item:\r\n\r\n" +
           serial::counted_under(conn, process_.key, number).value_or(""));
      break;
    case serial::Registered::Posted:
      warn("Este inventário já foi atualizado: a contagem não pode mais ser alterada.");
      break;
  }
}

void frmInventario_Contagem_Serie::Carregar_Diferencas() {
  if (process_.key.empty()) return;
  Marn_Generic::BeginWork("Aguarde...");
  try {
    // Columns 4 to 6 are formatted as quantities, but just 4 and 5 are totalled.
    bind(
        rptDiferencas,
        serial::differences(Session().Connection(), process_.key, optDiferencas_Diferentes.Value()),
        {12, 12, 30, 12, 11, 11, 11}, 4, 6, lblTotal_Diferencas, {4, 5});
    // Set after bind, which creates the columns anew on each load and would drop an alignment set
    // earlier.
    for (ui::ReportColumn* c : {rptDiferencas.Columns().Find(3)}) {
      if (!c) continue;
      c->SetAlignment(ui::vbCenter);
      c->SetHeaderAlignment(ui::vbCenter);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmInventario_Contagem_Serie.Carregar_Diferencas()");
  }
  Marn_Generic::EndWork();
}

// Says something just when the export reports success; icon is the icon of that message.
void frmInventario_Contagem_Serie::export_grid(ui::ReportControl& grid, int icon) {
  Cls_CodeJock exporter;
  if (exporter.ExportCSVAsked(grid))
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbOKOnly | icon,
               Voq_Proc::kMessageTitle);
}

void frmInventario_Contagem_Serie::cmdSimular_Click() {
  // Drops an instance that may be open, so the simulation starts from a new form and not from
  // values left by an earlier use.
  Forms().unload<frmInventoryUpdate>();
  frmInventoryUpdate& update = Forms().get<frmInventoryUpdate>();
  // Loaded before the fields are filled, so that what the form sets while loading does not replace
  // the values below.
  update.Load();
  update.Simulacao = true;
  update.dtpDataKardex.SetValue(Marn_Generic::GetServerDate());
  update.dtpDataKardex.SetValue(std::nullopt);
  update.SetInve_Pkey(process_.key);
  update.txtMemo.SetText("SIMULAÇÃO");
  update.txtMemo.SetEnabled(false);
  // The inventory selects its warehouse in the list and locks it.
  update.cboAlmoxarifado.SetEnabled(false);
  update.DescricaoInventario = "SIMULAÇÃO";
  update.ShowModal();
  // Unloads the instance once the simulation closes; otherwise the next user of the shared form
  // would find Simulacao still on and its fields locked.
  Forms().unload<frmInventoryUpdate>();
}

}  // namespace stock

/*
 * Moves lots out of quarantine into a destination warehouse and can reverse such a release, for
 * inbound invoices on one tab and production orders on another. A search fills fiin_ or op_ and
 * draws the matching grid from it; the handlers then find a line by its record index, so list and
 * grid must stay in the same order. Quantities typed in the "Liberar" column are checked against
 * the pending balance as they are entered, then gathered and posted by cmdLiberar_Click. Release
 * and reversal both pass an authorisation check first, and the search runs again when the form
 * stays open after posting. Two free functions open the form already filled for a given document
 * or order.
 */
#include "stock/screens/adjustment/frmLiberacao_Quarentena.h"

#include <algorithm>
#include <memory>
#include <span>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/adjustment/quarantine_release_store.h"
#include "stock/screens/commands/warehouse_picker.h"
#include "stock/screens/lots/lot_grids.h"

namespace stock {
namespace {

using quarantine_release::LotLine;

// At least two decimals and at most four: 2.5 shows two decimals, 1.23456 is cut to four.
constexpr const char* kNumber = "#,###,##0.00##";
constexpr ui::Color kEditable = 0xE0E0E0;  // RGB 224, 224, 224
// Digits in an issuer code, used both as the width of the field and as the length for zero padding
// in perDist_Search.
constexpr int kCodeWidth = 6;

// The columns of the two grids: caption, relative width, alignment.
struct GridColumn {
  const char* caption;
  int width;
  int alignment;
};
// Widths add up to 100. The order must match the order in which show_lines adds the items, and
// "Liberar" must stay at index 7, which cmdLiberar_Click reads by number.
constexpr GridColumn kInboundColumns[] = {{"Código", 15, ui::vbLeftJustify},
                                          {"Produto", 38, ui::vbLeftJustify},
                                          {"UN", 4, ui::vbCenter},
                                          {"Qtde Nota", 9, ui::vbRightJustify},
                                          {"Lote", 9, ui::vbCenter},
                                          {"Qtde Lote", 7, ui::vbRightJustify},
                                          {"Pendente Quarentena", 9, ui::vbRightJustify},
                                          {"Liberar", 9, ui::vbRightJustify}};
// The same contract for production orders: widths add up to 100 and "Liberar" sits at index 5.
constexpr GridColumn kProductionColumns[] = {{"Sequencia", 37, ui::vbLeftJustify},
                                             {"Qtde Produzida", 12, ui::vbRightJustify},
                                             {"Lote", 15, ui::vbCenter},
                                             {"Qtde Lote", 12, ui::vbRightJustify},
                                             {"Pendente Quarentena", 12, ui::vbRightJustify},
                                             {"Liberar", 12, ui::vbRightJustify}};

// Keeps the raw number as the item's value and puts the formatted text in the caption alone, so
// cmdLiberar_Click can read the quantity back without parsing. Items start locked; show_lines
// unlocks the ones that may be typed in.
ui::ReportRecordItem& number_item(ui::ReportRecord& r, double value) {
  ui::ReportRecordItem& item = r.AddItem(value);
  item.SetCaption(vb::Format(vb::Variant(value), kNumber));
  item.SetEditable(false);
  return item;
}
// Drops the columns along with the records, so whoever fills the grid next has to add its columns
// again.
void empty_grid(ui::ReportControl& grid) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  grid.Populate();
}

ui::ReportRecordItem& text_item(ui::ReportRecord& r, const std::string& text) {
  ui::ReportRecordItem& item = r.AddItem(text);
  item.SetEditable(false);
  return item;
}

}  // namespace

// Lays out the controls and connects their events. The combos stay empty until Form_Load, so a
// search or release needs the form loaded first.
frmLiberacao_Quarentena::frmLiberacao_Quarentena() : ui::Form("frmLiberacao_Quarentena") {
  SetCaption("Liberação de Materiais em Quarentena");
  tabQuarentena.SetTabCaption(0, "Nota Fiscal de Entrada");
  tabQuarentena.SetTabCaption(1, "Ordem de Produção");
  tabQuarentena.SetTabCaption(2, "Histórico de Liberações");
  perDist.SetCodeWidth(kCodeWidth);
  txtType.SetMaxLength(3);
  txtCode.SetMaxLength(10);
  txtOP.SetMaxLength(10);
  ui::Placement(fraEmitente).row().field(optCliente).field(optFornecedor).field(perDist);
  ui::Placement(tabQuarentena, 0)
      .wide(fraEmitente)
      .row()
      .field("Série:", txtType)
      .field("Nº:", txtCode)
      .field("Filial:", cboFilial)
      .field(cmdBuscar)
      .done()
      .wide(rptFiin);
  ui::Placement(tabQuarentena, 1)
      .row()
      .field("N° Ordem de Produção:", txtOP)
      .field(cmdBuscar_OP)
      .field(panProduto)
      .done()
      .wide(rptOP);
  TabControl1.SetTabCaption(0, " Movimentações do Lote Selecionado Acima");
  TabControl1.SetTabCaption(1, "Histórico de Liberações");
  ui::Placement(TabControl1, 0).wide(rptMovi);
  ui::Placement(TabControl1, 1).wide(rptHistorico);
  ui::Placement(fraSaida).wide(cboSaida);
  ui::Placement(fraEntrada).wide(cboEntrada);
  ui::Placement(fraDestino).wide(cboAlmx_Destino);
  ui::Placement(*this)
      .wide(tabQuarentena)
      .wide(TabControl1)
      .row()
      .field(fraSaida)
      .field(fraEntrada)
      .field(fraDestino)
      .done()
      .buttons({cmdPrintEtiquetas, cmdPrintEtiquetasProd, cmdLiberar, cmdFechar});
  cmdPrintEtiquetas.Click = [this] { Imprime_Etiquetas(false); };
  cmdPrintEtiquetasProd.Click = [this] { Imprime_Etiquetas(true); };
  optFornecedor.SetValue(true);
  perDist.Search = [this](std::string& key, bool& found, int mode) {
    perDist_Search(key, found, mode);
  };
  // Pads the number to ten digits, 123 becoming 0000000123. A blank field is left blank, otherwise
  // it would turn into ten zeros and pass the check for a missing number in cmdBuscar_Click.
  txtCode.LostFocus = [this] {
    if (!vb::Trim(txtCode.Text()).empty())
      txtCode.SetText(vb::Format(vb::Variant(vb::Trim(txtCode.Text())), "0000000000"));
  };
  txtOP.LostFocus = [this] {
    if (!vb::Trim(txtOP.Text()).empty())
      txtOP.SetText(Voq_Proc::ZeroFill(vb::Trim(txtOP.Text()), 10));
  };
  rptFiin.SelectionChanged = [this] { line_selected(rptFiin); };
  rptOP.SelectionChanged = [this] { line_selected(rptOP); };
  // Changing tabs empties the grids but leaves fiin_ and op_ filled. The search must be repeated
  // before a release, since cmdLiberar_Click counts grid records and finds none.
  tabQuarentena.Click = [this] {
    for (ui::ReportControl* grid : {&rptMovi, &rptHistorico, &rptOP, &rptFiin}) empty_grid(*grid);
  };
  rptFiin.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn&, ui::ReportRecordItem&,
                                 vb::Variant& value, bool& cancel) {
    liberar_ValueChanging(rptFiin, row, value, cancel);
  };
  rptOP.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn&, ui::ReportRecordItem&,
                               vb::Variant& value,
                               bool& cancel) { liberar_ValueChanging(rptOP, row, value, cancel); };
  // The in-place button exists on rows where show_lines gave the item the "Estornar" caption, so a
  // press means a reversal.
  rptFiin.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&, ui::ReportRecordItem&) {
    Estornar(rptFiin, row);
  };
  rptOP.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&, ui::ReportRecordItem&) {
    Estornar(rptOP, row);
  };
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  cmdBuscar_OP.Click = [this] { cmdBuscar_OP_Click(); };
  cmdLiberar.Click = [this] { cmdLiberar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
}

// Fills the movement, branch and destination combos. The destinations are loaded with the
// third-party and quarantine flags both required to be clear, so stock isn't released into another
// quarantine warehouse.
void frmLiberacao_Quarentena::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const auto& t : quarantine_release::quarantine_movement_types(Session().Connection())) {
    // A type flagged both ways is offered among the entries only.
    if (t.entry)
      ui::add_keyed(cboEntrada, t.text, t.key);
    else if (t.exit)
      ui::add_keyed(cboSaida, t.text, t.key);
  }
  // Preselects the first movement of each kind; a combo without entries stays unselected, and
  // cmdLiberar_Click then refuses to run.
  for (ui::ComboBox* combo : {&cboEntrada, &cboSaida})
    if (combo->ListCount() > 0) combo->SetListIndex(0);
  mod_Shared::FillBranchCombo(cboFilial);
  WarehouseFilters filters;
  filters.terceiros = FlagFilter::Clear;
  filters.quarentena = FlagFilter::Clear;
  LoadCombo_Almoxarifados_New(cboAlmx_Destino, "", filters, "");
  for (ui::ReportControl* grid : {&rptFiin, &rptOP}) grid->SetAllowEdit(true);
}

// Ends the wait state before showing the message, so callers can use it in the middle of work as
// well as for checks made before any work began.
void frmLiberacao_Quarentena::warn(const std::string& text) {
  Marn_Generic::EndWork();
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

// Resolves the issuer either from the search dialog or from a typed code, depending on mode. A
// cancelled dialog returns with key, found and the shown issuer untouched. The customer or
// supplier option decides which register is consulted, so it must be set before the lookup is
// raised.
void frmLiberacao_Quarentena::perDist_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  const bool customer = optCliente.Value();
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    const bool chosen =
        customer ? search.Customer.ShowSearch(false) : search.Distributor.ShowSearch();
    if (!chosen) return;
    key = vb::Trim(customer ? search.Customer.CustomerKey() : search.Distributor.DistributorKey());
    // The key starts with a two-character company code that the field doesn't show: Mid from
    // position 3 turns 01000123 into 000123.
    perDist.SetCode(vb::Mid(key, 3));
  } else {
    std::string code = vb::Trim(perDist.Code());
    // Typing 123 gives 000123, and the key is then the company code followed by those six digits.
    if (static_cast<int>(code.size()) < kCodeWidth) code.insert(0, kCodeWidth - code.size(), '0');
    perDist.SetCode(code);
    key = Session().CompanyCode + code;
  }
  perDist.SetDescription(quarantine_release::issuer_description(conn, customer, key));
  // An empty description means that the issuer doesn't exist; cmdBuscar_Click relies on the same
  // test.
  found = !perDist.Description().empty();
  if (found) Voq_Proc::SafeSetFocus(&txtType);
}

// Selects the given warehouse, ignoring case, and locks the combo on it. When the list doesn't
// hold it, the combo is left enabled with nothing selected, so the user has to choose before
// releasing.
void frmLiberacao_Quarentena::choose_destination(const std::string& warehouse) {
  cboAlmx_Destino.SetEnabled(true);
  cboAlmx_Destino.SetListIndex(-1);
  for (int i = 0; i < cboAlmx_Destino.ListCount(); ++i) {
    if (vb::UCase(ui::key_of(cboAlmx_Destino, i)) != vb::UCase(warehouse)) continue;
    cboAlmx_Destino.SetListIndex(i);
    cboAlmx_Destino.SetEnabled(false);
    return;
  }
}

// Rebuilds columns and records from lines, one record per line in the same order. That order is
// what lets line_selected, liberar_ValueChanging, cmdLiberar_Click and Estornar use a record index
// as an index into fiin_ or op_.
void frmLiberacao_Quarentena::show_lines(ui::ReportControl& grid, const std::vector<LotLine>& lines,
                                         bool production) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  int i = 0;
  for (const GridColumn& c : production ? std::span<const GridColumn>(kProductionColumns)
                                        : std::span<const GridColumn>(kInboundColumns)) {
    auto& column = grid.Columns().Add(i++, c.caption, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    // Opens the column for editing as a whole; the flag on the single item decides below whether a
    // given row takes a quantity.
    column.SetEditable(std::string(c.caption) == "Liberar");
  }
  for (const LotLine& l : lines) {
    ui::ReportRecord& r = grid.Records().Add();
    if (production) {
      text_item(r, l.sequence);
      number_item(r, l.document_quantity);
    } else {
      text_item(r, l.code);
      text_item(r, l.description);
      text_item(r, l.unit);
      number_item(r, l.document_quantity);
    }
    text_item(r, l.lot);
    number_item(r, l.lot_quantity);
    number_item(r, l.pending);
    ui::ReportRecordItem& release = number_item(r, 0);
    // A lot released before offers its reversal instead; a production lot that left
    // quarantine otherwise takes nothing.
    if (l.released) {
      release.SetButtonCaption("Estornar");
    } else if (production && l.pending != l.lot_quantity) {
      // Just the caption changes: the value stays 0, so cmdLiberar_Click passes over the row. A
      // production lot of 10 with 6 pending and no release recorded ends up here.
      release.SetCaption("N/A");
    } else {
      release.SetEditable(true);
    }
  }
  // The first line alone decides the destination; an empty result leaves the combo as it was.
  if (!lines.empty()) choose_destination(lines.front().warehouse);
  grid.Populate();
  Formata_Itens();
}

// Tints the cells that accept typing. It must run after show_lines has set the editable flags, and
// it picks the grid through inbound_mode() and not from the grid just filled, so the tab has to
// match the search.
void frmLiberacao_Quarentena::Formata_Itens() {
  ui::ReportControl& grid = inbound_mode() ? rptFiin : rptOP;
  for (int i = 0; i < grid.Records().Count(); ++i) {
    ui::ReportRecord& r = grid.Records().Record(i);
    for (int c = 0; c < r.ItemCount(); ++c)
      if (r.Item(c).Editable()) r.Item(c).SetBackColor(kEditable);
  }
  grid.Redraw();
}

// Shows the stock movements and the release history of the focused line. A row without a record
// gives index -1 and stops here, as does a line without a lot.
void frmLiberacao_Quarentena::line_selected(ui::ReportControl& grid) {
  empty_grid(rptMovi);
  const std::vector<LotLine>& lines = &grid == &rptOP ? op_ : fiin_;
  ui::ReportRow* row = grid.FocusedRow();
  const int index = row && row->Record() ? row->Record()->Index() : -1;
  if (index < 0 || index >= static_cast<int>(lines.size()) || lines[index].lot.empty()) return;
  const LotLine& line = lines[index];
  Load_Lotes_Det(rptMovi, line.product, line.lot, "", line.item, line.movement);
  Carrega_Historico(line.item, line.movement);
}

// The query's fields are read by position, so they must come in the order of the columns: date,
// lot, quantity, login user, authorising user.
void frmLiberacao_Quarentena::Carrega_Historico(const std::string& item,
                                                const std::string& movement) {
  static constexpr GridColumn kHistory[] = {{"Data", 15, ui::vbCenter},
                                            {"Lote", 10, ui::vbLeftJustify},
                                            {"Qtde", 10, ui::vbRightJustify},
                                            {"Usuário Login", 30, ui::vbLeftJustify},
                                            {"Usuário Autorização", 30, ui::vbLeftJustify}};
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  int i = 0;
  for (const GridColumn& c : kHistory) {
    auto& column = rptHistorico.Columns().Add(i++, c.caption, c.width);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
  }
  db::Recordset rs = quarantine_release::release_history(Session().Connection(), item, movement);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = rptHistorico.Records().Add();
    const db::Value date = rs.Fields(0).Value();
    // The item keeps the date itself as its value and shows it as day, month and year; a null date
    // shows as blank.
    r.AddItem(date).SetCaption(date.is_null() ? std::string() : vb::Format(date, "dd/MM/yyyy"));
    r.AddItem(rs.Fields(1).Value());
    number_item(r, rs.Fields(2).Value().is_null() ? 0 : rs.Fields(2).Value().to_double());
    r.AddItem(rs.Fields(3).Value());
    r.AddItem(rs.Fields(4).Value());
  }
  rptHistorico.Populate();
}

void frmLiberacao_Quarentena::cmdBuscar_Click() {
  for (ui::ReportControl* grid : {&rptMovi, &rptHistorico}) empty_grid(*grid);
  // Tests the description and not the code, because the description is filled by a successful
  // lookup while a code may be typed without matching anyone.
  if (vb::Trim(perDist.Description()).empty()) return warn("Selecione corretamente o emitente.");
  if (vb::Trim(txtType.Text()).empty())
    return warn("Informe corretamente a série do documento fiscal.");
  if (vb::Trim(txtCode.Text()).empty())
    return warn("Informe corretamente o número do documento fiscal.");
  Marn_Generic::BeginWork("Pesquisando...");
  // The issuer key is put together as in perDist_Search, company code first.
  quarantine_release::InboundSearch s{
      optCliente.Value(), Session().CompanyCode + vb::Trim(perDist.Code()), txtType.Text(),
      txtCode.Text(), mod_Shared::BranchCodeOf(cboFilial)};
  fiin_ = quarantine_release::inbound_lots(Session().Connection(), s);
  show_lines(rptFiin, fiin_, false);
  Marn_Generic::EndWork();
}

// Same course as cmdBuscar_Click, for a production order: the list is replaced first and the grid
// is then drawn from it.
void frmLiberacao_Quarentena::cmdBuscar_OP_Click() {
  for (ui::ReportControl* grid : {&rptMovi, &rptHistorico}) empty_grid(*grid);
  const std::string number = vb::Trim(txtOP.Text());
  if (number.empty()) return warn("Informe o número da OP corretamente.");
  Marn_Generic::BeginWork("Pesquisando...");
  db::Connection& conn = Session().Connection();
  const std::string product = quarantine_release::production_product(conn, number);
  if (!product.empty()) panProduto.SetCaption(product);
  op_ = quarantine_release::production_lots(conn, number);
  show_lines(rptOP, op_, true);
  Marn_Generic::EndWork();
}

// Runs before a typed quantity is stored; setting cancel rejects the edit. Text that is blank or
// not a number is refused, and so is a quantity above the pending balance: with 5 pending, 5 is
// accepted and 6 is not.
void frmLiberacao_Quarentena::liberar_ValueChanging(ui::ReportControl& grid, ui::ReportRow& row,
                                                    vb::Variant& value, bool& cancel) {
  const std::vector<LotLine>& lines = &grid == &rptFiin ? fiin_ : op_;
  const int index = row.Record() ? row.Record()->Index() : -1;
  if (index < 0 || index >= static_cast<int>(lines.size())) return void(cancel = true);
  const std::string text = vb::Trim(value.text_or_empty());
  if (!vb::IsNumeric(vb::Variant(text)) || text.empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Conteúdo Inválido", "A quantidade informada é invalida.",
                             "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter,
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
    cancel = true;
    return;
  }
  // Val understands just the point as decimal separator, so the typed text goes through SqlNumber
  // first.
  const double qty = vb::Val(Marn_Generic::SqlNumber(db::Value(text), 2));
  if (qty > lines[index].pending) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Saldo Superior",
                             "A quantidade liberada não pode superar a quantidade em quarentena.",
                             "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter,
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
    cancel = true;
    return;
  }
  // Stores a number in place of the typed text, which is what cmdLiberar_Click later reads with
  // to_double.
  value = vb::Variant(qty);
}

// Checks the choices, gathers the typed quantities, asks for confirmation and authorisation, then
// posts line by line. The button is disabled at once so that a second click can't start another
// release, which is why each return below has to enable it again.
void frmLiberacao_Quarentena::cmdLiberar_Click() {
  cmdLiberar.SetEnabled(false);
  const std::string entry = ui::selected_key(cboEntrada);
  const std::string exit = ui::selected_key(cboSaida);
  const std::string destination = ui::selected_key(cboAlmx_Destino);
  auto stop = [this](const std::string& text) {
    warn(text);
    cmdLiberar.SetEnabled(true);
  };
  if (entry.empty())
    return stop(
        "Informe o movimento utilizado para registro de ENTRADA no almoxarifado de "
        "destino.");
  if (exit.empty())
    return stop(
        "Informe o movimento utilizado para registro de SAÍDA no almoxarifado de "
        "quarentena.");
  if (destination.empty())
    return stop("Informe o almoxarifado para destino dos itens saídos da quarentena.");
  const int mode = tabQuarentena.Tab();
  // The third tab has no grid to release from, so both pointers stay null and the run ends with
  // the message that nothing was entered.
  ui::ReportControl* grid = mode == 0 ? &rptFiin : mode == 1 ? &rptOP : nullptr;
  const std::vector<LotLine>* lines = mode == 0 ? &fiin_ : mode == 1 ? &op_ : nullptr;
  // Points into fiin_ or op_, so neither list may be reloaded until the posting loop is over; the
  // searches are repeated after it.
  std::vector<std::pair<const LotLine*, double>> chosen;
  if (grid && lines) {
    // Position of "Liberar" in kInboundColumns and kProductionColumns; it must follow any change
    // to those tables.
    const int column = mode == 0 ? 7 : 5;
    for (int i = 0; i < grid->Records().Count() && i < static_cast<int>(lines->size()); ++i) {
      const double qty = grid->Records().Record(i).Item(column).Value().to_double();
      if (qty > 0) chosen.emplace_back(&(*lines)[i], qty);
    }
  }
  if (chosen.empty()) return stop("Nenhum saldo foi informado para liberação.");
  if (ui::MsgBox("Confirma liberação do saldo informado?", ui::vbYesNo | ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return (void)cmdLiberar.SetEnabled(true);
  Cls_Security security;
  security.AddPendencia("Liberação da Quarentena requer autorização", 1,
                        "PERMITE LIBERAR QUARENTENA");
  const std::string memo =
      "Tentativa de Liberação da Quarentena\r\n" +
      (mode == 0 ? "Nota: " + txtCode.Text() + " Série: " + txtType.Text() + " Emitente: [" +
                       perDist.Code() + "]-[" + perDist.Description() + "]"
                 : "OP: " + txtOP.Text() + " Produto: " + panProduto.Caption());
  std::string event;
  if (!security.VerifyPendencias(memo, txtCode.Text(), "", event))
    return (void)cmdLiberar.SetEnabled(true);
  Marn_Generic::BeginWork("Efetuando liberação, aguarde...");
  // The authorising user is read after VerifyPendencias has succeeded and goes into the release
  // with the two movements and the destination. The quantity is filled in per line in the loop.
  quarantine_release::Release r{entry, exit, destination,
                                vb::Trim(mode == 0 ? txtCode.Text() : txtOP.Text()),
                                security.ValidateUserPkey()};
  bool whole = true;
  try {
    for (const auto& [line, qty] : chosen) {
      r.quantity = qty;
      // A refused line doesn't stop the others: if the second of three returns false, the third is
      // still tried and the form stays open. An exception does end the loop, leaving the later
      // lines untried.
      if (!quarantine_release::release_line(*line, r)) whole = false;
    }
  } catch (...) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmLiberacao_Quarentena.cmdLiberar_Click()");
    whole = false;
  }
  Marn_Generic::EndWork();
  cmdLiberar.SetEnabled(true);
  if (whole) {
    ui::MsgBox("Liberação efetuada com sucesso.", ui::vbOKOnly | ui::vbInformation,
               Voq_Proc::kMessageTitle);
    Unload();
    return;
  }
  // Reloads the lines so that the grid shows the balances as they stand after the lines that did
  // go through.
  if (mode == 0)
    cmdBuscar_Click();
  else
    cmdBuscar_OP_Click();
  warn(
      "Um ou mais itens não puderam ser liberador devido a falta de saldo físico no almoxarifado "
      "de quarentena e permanecerão pendentes.");
}

// Returns a released lot to quarantine after a confirmation, a written reason and an
// authorisation. The line is a reference into fiin_ or op_ and stays valid because the search that
// replaces the list comes last.
void frmLiberacao_Quarentena::Estornar(ui::ReportControl& grid, ui::ReportRow& row) {
  const bool production = &grid == &rptOP;
  const std::vector<LotLine>& lines = production ? op_ : fiin_;
  const int index = row.Record() ? row.Record()->Index() : -1;
  if (index < 0 || index >= static_cast<int>(lines.size())) return;
  const LotLine& line = lines[index];
  if (ui::MsgBox("Confirma estorno e retorno do saldo à quarentena?", ui::vbYesNo | ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  std::string reason;
  {
    frmMemo memo;
    memo.SetCaption(" Informe abaixo o motivo do estorno:");
    memo.ShowModal();
    // A cancelled dialog leaves the reason empty, so it is handled like a blank one and stops the
    // reversal.
    if (memo.Sucess()) reason = vb::Trim(memo.txtMemo.Text());
    memo.Unload();
  }
  if (reason.empty())
    return warn(
        "É obrigatório especificar um motivo para o estorno. O processo de estorno não "
        "foi executado.");
  db::Connection& conn = Session().Connection();
  // Looks for a release to reverse before asking for authorisation; with an empty key no
  // permission is requested and the user is told that there is nothing to undo.
  const std::string key = quarantine_release::standing_release(conn, line);
  bool reversed = false;
  if (!key.empty()) {
    Cls_Security security;
    security.AddPendencia("Estorno de Quarentena requer autorização", 1,
                          "PERMITE ESTORNAR QUARENTENA");
    const std::string document = vb::Trim(production ? txtOP.Text() : txtCode.Text());
    const std::string memo =
        production
            ? "Tentativa de Estorno de Liberação Quarentena\r\nProduto: [" + panProduto.Caption() +
                  "]\r\nOP: " + txtOP.Text() + "\r\nProm_Pkey: " + line.movement +
                  "\r\nPror_Pkey: " + line.order
            : "Tentativa de Estorno de Liberação Quarentena\r\nProduto: [" + line.code + "]-[" +
                  line.description + "]\r\nNota: " + txtCode.Text() + " - [" + perDist.Code() +
                  "]-[" + perDist.Description() + "]\r\nFiit_Pkey: " + line.item;
    std::string event;
    if (!security.VerifyPendencias(memo, document, "", event)) return;
    try {
      reversed = quarantine_release::reverse_release(
          line, key, {reason, document, security.ValidateUserPkey()});
    } catch (...) {
      Marn_Generic::HandleError(true, false, "frmLiberacao_Quarentena.Estornar()");
      return;
    }
  }
  if (reversed)
    ui::MsgBox("Estorno realizado com sucesso.", ui::vbOKOnly | ui::vbInformation,
               Voq_Proc::kMessageTitle);
  else
    ui::MsgBox(
        "O item não sofreu processo de liberação de quarentena, não havendo estorno a ser "
        "realizado.",
        ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
  // Runs the search again whether or not something was reversed, since a line without a standing
  // release means that the grid was out of date.
  if (production)
    cmdBuscar_OP_Click();
  else
    cmdBuscar_Click();
}

// Opens the form on an invoice and searches at once. The form is loaded before the fields are set,
// because the search selects a destination in a combo that Form_Load fills. If the document isn't
// found, the form opens blank.
void open_quarantine_release_for_inbound(const std::string& document_key) {
  db::Connection& conn = Session().Connection();
  auto form = std::make_unique<frmLiberacao_Quarentena>();
  form->Load();
  if (const auto header = quarantine_release::inbound_header(conn, document_key)) {
    form->txtCode.SetText(header->code);
    form->txtType.SetText(header->type);
    const std::string customer = header->customer;
    const std::string supplier = header->supplier;
    (customer.empty() ? form->optFornecedor : form->optCliente).SetValue(true);
    // The option above must already be set, as the lookup reads it to choose between customer and
    // supplier. The lookup in turn fills the description, without which cmdBuscar_Click refuses to
    // search.
    form->perDist.SetCode(vb::Mid(customer.empty() ? supplier : customer, 3));
    form->perDist.RaiseLookup(ui::kLookupCode);
    form->cmdBuscar_Click();
  }
  form->ShowModal();
  form->Unload();
}

void open_quarantine_release_for_production_order(const std::string& order_key) {
  db::Connection& conn = Session().Connection();
  auto form = std::make_unique<frmLiberacao_Quarentena>();
  form->Load();
  // The tab comes before the search because highlighting and release both work on the grid of the
  // current tab.
  form->tabQuarentena.SetTab(1);
  const std::string number = quarantine_release::production_order_number(conn, order_key);
  if (!order_key.empty() && !number.empty()) {
    form->txtOP.SetText(number);
    form->cmdBuscar_OP_Click();
  }
  form->ShowModal();
  form->Unload();
}

// Writes the label rows to a table under the session's name, then opens the report filtered to
// that name. The rows must be written first, and if writing fails no report is shown.
void frmLiberacao_Quarentena::Imprime_Etiquetas(bool per_product) {
  if (ui::MsgBox("Deseja emitir etiquetas por lote e quantidade?", ui::vbYesNo | ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  // The starting label, asked until it is a number; an empty answer (a cancel) prints nothing.
  std::optional<double> start;
  while (!start) {
    const std::string answer =
        vb::Trim(ui::InputBox("Começar na etiqueta número:", "Início de Impressão", "1"));
    if (answer.empty()) return;
    // Val stops at a comma, so 2,6 would be read as 2; with the point it gives 2.6, rounded to 3
    // further down.
    const std::string typed = vb::Replace(answer, ",", ".");
    if (vb::IsNumeric(vb::Variant(typed))) start = vb::Val(typed);
  }
  // Without a session id the computer name marks the rows. The same value has to go into
  // write_labels and the selection formula, or the report finds no labels.
  const std::string session =
      Session().SessionId.empty() ? Session().Computer : Session().SessionId;
  try {
    quarantine_release::write_labels(
        Session().Connection(), session,
        quarantine_release::label_rows(inbound_mode() ? fiin_ : std::vector<LotLine>{},
                                       static_cast<long>(vb::Round(*start)), !per_product));
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmLiberacao_Quarentena.Imprime_Etiquetas()");
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Etiquetas_Lote.rpt");
  // Quotes inside the name are doubled so that they don't end the text literal in the formula: O'X
  // becomes O''X.
  report.SelectionFormula("{Report_Product_Etiquetas.etiq_session} = '" +
                          vb::Replace(session, "'", "''") + "'");
  report.ShowReport(false, false, false);
}

}  // namespace stock

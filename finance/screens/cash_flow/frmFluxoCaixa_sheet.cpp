// The analysis page of the realised cash-flow screen: the chosen view built from the work set,
// shown in the spreadsheet grid, printed and exported.
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/cash_flow/frmFluxoCaixa.h"
#include "finance/screens/cash_flow/tree_rows.h"
#include "platform/db/error.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {

// Position of the caption among a record's items. The five items before it are hidden and filled
// by show_sheet, and the figures follow from kFirstFigure, so both constants must change together
// with the items added there.
constexpr int kCaptionItem = 5;
constexpr int kFirstFigure = 6;

// How a row is painted: `leading` fills the items before kFirstFigure, `figures` fills the rest,
// and `bold` applies to the whole row.
struct Look {
  bool bold;
  ui::Color leading;
  ui::Color figures;
};

Look look_of(RowStyle s) {
  using ui::RGB;
  switch (s) {
    case RowStyle::Balance:
      return {true, RGB(219, 219, 219), RGB(237, 231, 146)};
    case RowStyle::Credits:
      return {true, RGB(219, 219, 219), RGB(173, 219, 164)};
    case RowStyle::Debits:
      return {true, RGB(219, 219, 219), RGB(225, 177, 172)};
    case RowStyle::Result:
      return {true, RGB(219, 219, 219), RGB(187, 190, 247)};
    case RowStyle::BankAccount:
      return {false, RGB(245, 245, 245), RGB(250, 248, 220)};
    case RowStyle::GroupIn:
      return {true, RGB(232, 232, 232), RGB(208, 235, 201)};
    case RowStyle::GroupOut:
      return {true, RGB(232, 232, 232), RGB(252, 220, 218)};
    case RowStyle::AccountIn:
      return {false, RGB(245, 245, 245), RGB(235, 247, 232)};
    case RowStyle::AccountOut:
      return {false, RGB(245, 245, 245), RGB(254, 241, 241)};
    case RowStyle::Entries:
      return {true, RGB(219, 219, 219), RGB(173, 219, 164)};
    case RowStyle::Exits:
      return {true, RGB(219, 219, 219), RGB(225, 177, 172)};
  }
  // A style outside the cases gets plain text on the grid's default colours.
  return {false, ui::kDefaultColor, ui::kDefaultColor};
}

}  // namespace

// Entering the analysis page goes back to the first view in the list; other pages, or a list still
// empty, leave the selection as it is.
void frmFluxoCaixa::tabFluxo_Click() {
  if (tabFluxo.Tab() == kPageAnalysis && cboTipo_Analise.ListCount() > 0)
    cboTipo_Analise.SetListIndex(0);
}

void frmFluxoCaixa::cboTipo_Analise_Click() {
  const int code = selected_view();
  // A code outside 0 to 11 builds nothing, so the grid keeps what it showed, though it is still
  // offered the focus.
  if (code >= 0 && code <= 11) Montar_Planilha(code);
  try {
    rptAnalise.SetFocus();
  } catch (const vb::RuntimeError&) {
    // A grid that cannot take the focus yet (its page not shown) keeps the view all the same.
  }
}

// Collects the figures for the view and builds them into sheet_, which show_sheet then draws. On a
// database error sheet_ has not been assigned yet, so the former sheet and grid stay as they were.
void frmFluxoCaixa::Montar_Planilha(int code) {
  Marn_Generic::BeginWork("Gerando planilha...");
  try {
    RealisedFlowStore store(Session().Connection(), Session().Computer);
    const Granularity g = granularity_of(code);
    const bool every_account = chkSuprimir_Contas_Zeradas.Value() != ui::vbChecked;
    std::vector<std::string> ignored, included;
    // The processed accounts act either as a list to leave out or as a list to keep, never both.
    // With the suppress box ticked both lists stay empty.
    if (every_account) (processed_ignore_ ? ignored : included) = processed_accounts_;
    SheetSource source;
    source.periods = store.periods(g);
    source.accounts =
        store.accounts(every_account, ignored, included, is_model2(code) ? "D" : std::string());
    source.sums = store.sums(g);
    if (is_model2(code)) {
      sheet_ = build_model2(code, source);
    } else {
      source.banks = store.bank_captions(processed_.bank_accounts);
      Cls_FinanceMoviment engine(Session().Connection());
      // The function holds a reference to `engine`, which lives only in this block, so
      // build_model1 has to run before the block ends.
      source.balance = [&engine](const std::string& bank, const vb::DateTime& day) {
        return engine.GetSaldo(bank, 1, vb::Format(vb::Variant(day), "yyyy-mm-dd"));
      };
      sheet_ = build_model1(code, source);
    }
  } catch (const db::Error& e) {
    // The work notice is closed before the message, which would otherwise wait for the user with
    // the notice still open.
    Marn_Generic::EndWork();
    ui::MsgBox("Não foi possível gerar a planilha: " + std::string(e.what()),
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  show_sheet();
  Marn_Generic::EndWork();
}

// Empties the grid and lays down the fixed columns: the caption as tree column and items 0 to 4
// hidden. show_sheet adds the figure columns afterwards, so this must run first.
void frmFluxoCaixa::Preparar_Planilha() {
  rptAnalise.Records().DeleteAll();
  rptAnalise.Columns().DeleteAll();
  ui::ReportColumn& accounts = rptAnalise.Columns().Add(kCaptionItem, "Plano de Contas", 300);
  accounts.SetAlignment(ui::vbLeftJustify);
  accounts.SetTreeColumn(true);
  for (int i = 0; i < kCaptionItem; ++i) {
    ui::ReportColumn& hidden = rptAnalise.Columns().Add(i, "", 0, false);
    hidden.SetVisible(false);
  }
  rptAnalise.Populate();
}

void frmFluxoCaixa::show_sheet() {
  Preparar_Planilha();
  for (std::size_t c = 0; c < sheet_.columns.size(); ++c) {
    ui::ReportColumn& column = rptAnalise.Columns().Add(
        kFirstFigure + static_cast<int>(c), sheet_.columns[c].caption, sheet_.columns[c].width);
    column.SetAlignment(ui::vbRightJustify);
    column.SetHeaderAlignment(ui::vbRightJustify);
  }
  const bool bold = chkNaoNegritar.Value() != ui::vbChecked;
  const bool colours = chkBrancoPreto.Value() != ui::vbChecked;
  // Item of the last figure column, bold in each row unless bolding is switched off. With three
  // figure columns it is 6 + 3 - 1 = 8.
  const int last = kFirstFigure + static_cast<int>(sheet_.columns.size()) - 1;
  // Runs parallel to sheet_.rows so that `parent` can index it. A parent must therefore come
  // before its children: parents -1, 0, 0 give one top record with two children.
  std::vector<ui::ReportRecord*> records;
  for (const SheetRow& row : sheet_.rows) {
    ui::ReportRecord& r =
        row.parent < 0 ? rptAnalise.Records().Add() : records[row.parent]->Childs().Add();
    r.SetExpanded(true);
    // The order fixes the item numbers: 0 and 1 empty, 2 the group key, 3 the row key, 4 the kind.
    // The caption then lands on item 5, as kCaptionItem expects.
    for (const std::string& hidden :
         {std::string(), std::string(), row.group_key, row.key, row.kind})
      r.AddItem(hidden);
    r.AddItem(row.caption);
    // The item keeps the raw value and only displays the formatted caption.
    for (const SheetCell& cell : row.cells) r.AddItem(cell.value).SetCaption(cell.caption);
    const Look look = look_of(row.style);
    for (int i = 0; i < r.ItemCount(); ++i) {
      ui::ReportRecordItem& item = r.Item(i);
      item.SetEditable(false);
      item.SetBold(bold && (look.bold || i == last));
      if (colours) item.SetBackColor(i < kFirstFigure ? look.leading : look.figures);
    }
    records.push_back(&r);
  }
  rptAnalise.Populate();
}

// Searches sheet_, not the grid, and moves the column past the leading items so that it matches
// show_sheet: figure column 2 becomes 8. The row is not shifted. Note that the period is given as
// year, month, day, the reverse of the parameters.
bool frmFluxoCaixa::Localizar_Celula(int day, int month, int year, const std::string& key, int& row,
                                     int& column) const {
  if (!locate_cell(sheet_, {year, month, day}, key, row, column)) return false;
  column += kFirstFigure;
  return true;
}

void frmFluxoCaixa::cmdPrint_Click() {
  // Discards any earlier instance, so the two orientations are not added to a list already filled.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& choice = Forms().get<frmGeneric_Combo>();
  choice.Load();
  choice.SetCaption("Orientação de Impressão");
  choice.cboGeneric.AddItem("Paisagem");
  choice.cboGeneric.AddItem("Retrato");
  choice.cboGeneric.SetListIndex(0);
  choice.panMessage.SetCaption("Selecione o modo de impressão entre PAISAGEM e RETRATO");
  choice.ShowModal();
  if (!choice.Sucess()) return;
  grid_print::GridPrintOptions options;
  // Compares with the text of the entry added above, so the two literals must stay the same.
  options.landscape = choice.cboGeneric.Text() == "Paisagem";
  // Titled after the selected view, cut to 100 characters, or after the form when no view is
  // selected.
  options.title = cboTipo_Analise.ListIndex() < 0
                      ? Caption()
                      : vb::Trim(vb::Left(cboTipo_Analise.List(cboTipo_Analise.ListIndex()), 100));
  // The period comes from processed_, the same source as the sheet's bank accounts.
  options.subtitle = "Período: " + vb::Format(vb::Variant(processed_.first_day), "dd/mm/yyyy") +
                     " à " + vb::Format(vb::Variant(processed_.last_day), "dd/mm/yyyy");
  options.preview_caption = Caption();
  grid_print::print_grid(rptAnalise, options);
}

// Confirms only when the export reports success; otherwise it ends without a message.
void frmFluxoCaixa::cmdExportCSV_Orc_Sint_Click() {
  if (export_grid_csv(cdlDialog, rptAnalise))
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
}

}  // namespace finance::cash_flow

/*
 * Lists overdue receivables with interest worked out at one rate and posts that interest as one
 * movement per marked row. cmdRefreshGrid_Click reads the titles, computes the corrected values
 * and writes everything into the grid as text. The grid is then the only store: the marks, the
 * amounts and the title keys are read back from its cells by the toolbar handler and by Processar.
 * The handler checks movement, rate and marks and asks for confirmation before Processar runs. The
 * rows are posted inside one transaction, so they are committed together or not at all, and a
 * success reloads the grid.
 */
#include "finance/screens/dialogs/frmAccount_Tax_Update.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/dialogs/movement_dialog_store.h"
#include "finance/dialogs/tax_update_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/titles/title_openers.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kSource = "frmAccount_Tax_Update.Processar()";

// Goes through SqlNumber because std::stod wants a plain number, not the grouped text that
// standard() puts in a cell. std::stod throws when it finds no number at the start of the text.
double two(const std::string& text) {
  return std::stod(Marn_Generic::SqlNumber(db::Value(text), 2));
}

std::string standard(double v) { return vb::Format(db::Value(v), "Standard"); }

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

// The rate as the regional settings write it: 2 or 2,5.
std::string rate_text(double r) { return vb::Format(db::Value(r), "General Number"); }

}  // namespace

frmAccount_Tax_Update::frmAccount_Tax_Update() : ui::Form("frmAccount_Tax_Update") {
  SetCaption("Aplicação Automática de Juros");
  tbrTitulos.AddButton(-1, "Detalhes", "Detalhes");
  tbrTitulos.AddButton(-1, "", "", ui::tbrSeparator);
  tbrTitulos.AddButton(-1, "Processar", "Processar");
  ui::Placement form(*this);
  form.wide(tbrTitulos)
      .row()
      .field(fraTaxa)
      .field(fraOrdem)
      .field(fraMofi)
      .done()
      .buttons({cmdRefreshGrid})
      .wide(voqGrid)
      .wide(lblHelp)
      .wide(fraStatus)
      .buttons({cmdMarcar, cmdDesmarcar, cmdCancelar});
  ui::Placement(fraTaxa).field(txtTaxa);
  ui::Placement(fraOrdem).field(cboOrdem);
  ui::Placement(fraMofi).field(cboMofi);
  ui::Placement status(fraStatus);
  status.row()
      .field("Vencimento:", panVencimento)
      .field("Sacado:", panSacado)
      .done()
      .field("Valor Líquido:", panValorLiquido)
      .wide(pgbStatus);
  fraStatus.SetVisible(false);
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  // Both buttons share one handler: index 0 marks every row and index 1 clears every row.
  cmdMarcar.Click = [this] { cmdMarcarDesmarcar_Click(0); };
  cmdDesmarcar.Click = [this] { cmdMarcarDesmarcar_Click(1); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  tbrTitulos.ButtonClick = [this](ui::ToolbarButton& b) { tbrTitulos_ButtonClick(b); };
  voqGrid.Click = [this] { voqGrid_Click(); };
  // Runs for an edited cell and leaves accept alone for columns other than the rate. A rate must
  // be numeric and gets its sign back here, so "3" is stored as "3%". The refresh writes "3 %"
  // with a space, which is why Processar strips both forms.
  voqGrid.ValidateCell = [](int, int col, std::string& text, bool& accept) {
    if (col != kTaxa) return;
    accept = vb::IsNumeric(db::Value(vb::Trim(text)));
    if (accept) text = vb::Trim(text) + "%";
  };
}

void frmAccount_Tax_Update::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const std::string& e :
       finance::dialogs::code_entries(finance::dialogs::CodeList::Interest, false))
    cboMofi.AddItem(e);
  // Selecting an entry of an empty list is avoided here; the index then stays below zero, which
  // the toolbar handler refuses before processing.
  if (cboMofi.ListCount() > 0) cboMofi.SetListIndex(0);
  Formatar_Grid();
  // The position of each caption picks the sort expression in cmdRefreshGrid_Click. A caption
  // added or moved here needs the same change in kOrders.
  for (const char* caption : {"Dias Vencido", "Juros Vencido", "Documento", "Valor Líquido"})
    cboOrdem.AddItem(caption);
  cboOrdem.SetListIndex(0);
  const double setting = two(Marn_Generic::GetSetting("FINANCE_JURO_DEFAUL"));
  // A configured rate that reads as 0 is replaced by 1, so the form does not open with a rate that
  // processing would refuse.
  txtTaxa.SetValue(setting == 0 ? 1 : setting);
}

// Cuts the typed rate to two decimals without rounding: 2.567 becomes 2.56. Anything under 0.01,
// such as 0.009, becomes 0 and is refused by the toolbar handler.
double frmAccount_Tax_Update::rate() const { return std::trunc(txtTaxa.Value() * 100) / 100; }

// Shrinking to the header row first drops all data rows, so each refresh starts from an empty
// list.
void frmAccount_Tax_Update::Formatar_Grid() {
  voqGrid.SetRows(1);
  voqGrid.SetCols(10);
  voqGrid.SetFixedRows(1);
  voqGrid.SetFixedCols(0);
  // The entries follow the order of the Col enum, since the loop uses the array index as the
  // column number. The last one has no header and no width: it carries the title key out of the
  // user's sight.
  const struct {
    const char* header;
    int width, align;
  } cols[] = {{"SEL", 450, ui::flexAlignCenterCenter},
              {"Documento", 1240, ui::flexAlignCenterCenter},
              {"Vencimento", 1094, ui::flexAlignCenterCenter},
              {"Sacado", 3195, ui::flexAlignLeftCenter},
              {"Valor Líquido", 1070, ui::flexAlignRightCenter},
              {"Atraso", 854, ui::flexAlignCenterCenter},
              {"Juros (Dias)", 1065, ui::flexAlignRightCenter},
              {"%", 700, ui::flexAlignCenterCenter},
              {"Juros (Valor)", 1124, ui::flexAlignRightCenter},
              {"", 0, ui::flexAlignLeftCenter}};
  for (int c = 0; c < 10; ++c) {
    voqGrid.SetTextMatrix(0, c, cols[c].header);
    voqGrid.SetColWidth(c, cols[c].width);
    voqGrid.SetColAlignment(c, cols[c].align);
    voqGrid.SetColEdit(c, c == kTaxa ? ui::CellEdit::Free : ui::CellEdit::None);
  }
}

// The monthly rate is spread over a 30-day month as simple interest. With rate 2, 45 days and net
// 200.00, t is 2 / 30 * 45 = 3 and the result is 206.00. Zero days give the net back unchanged.
double frmAccount_Tax_Update::Calcular_Valor_Corrigido(double rate, double net, long days) {
  const double t = rate / 30 * static_cast<double>(days);
  return net + t * net / 100;
}

void frmAccount_Tax_Update::cmdRefreshGrid_Click() {
  Formatar_Grid();
  // The orders of the captions of cboOrdem, in their order.
  static constexpr const char* kOrders[] = {"tore_due__date", "Juros_Dias DESC", "tore_docu_numb",
                                            "tore_valu_liqu"};
  // With nothing selected the list index is negative; the lower bound of 0 keeps the array access
  // in range and falls back to the due date order.
  const std::string order = kOrders[std::max(0, cboOrdem.ListIndex())];
  // Hidden while the rows are added one by one, and shown again once the list is complete.
  voqGrid.SetVisible(false);
  const double r = rate();
  for (const finance::dialogs::OverdueTitle& t : finance::dialogs::overdue_titles(order)) {
    // Row 0 is the header, so the row count before growing is the index of the new row.
    const int row = voqGrid.Rows();
    voqGrid.SetRows(row + 1);
    // The net is cut to cents before the calculation and the result is rounded to cents after it.
    // For net 333.33, rate 2.5 and 7 days, t is about 0.5833, the raw result about 335.2744 and
    // the stored value 335.27, which makes an interest of 1.94.
    const double net = std::trunc(t.net.to_double() * 100) / 100;
    const double corrected =
        std::round(Calcular_Valor_Corrigido(r, net, t.interest_days) * 100) / 100;
    // Every title starts marked, so the user takes out the exceptions.
    voqGrid.SetTextMatrix(row, kSel, "X");
    voqGrid.SetTextMatrix(row, kDocumento, t.document);
    voqGrid.SetTextMatrix(row, kVencimento, vb::Format(db::Value(t.due), "dd/MM/yyyy"));
    voqGrid.SetTextMatrix(row, kSacado, t.customer);
    voqGrid.SetTextMatrix(row, kLiquido, standard(t.net.to_double()));
    voqGrid.SetTextMatrix(row, kAtraso, std::to_string(t.days) + " Dias");
    voqGrid.SetTextMatrix(row, kJurosDias, std::to_string(t.interest_days) + " Dias");
    voqGrid.SetTextMatrix(row, kTaxa, rate_text(r) + " %");
    voqGrid.SetTextMatrix(row, kCorrigido, standard(corrected));
    voqGrid.SetTextMatrix(row, kKey, t.key);
  }
  voqGrid.SetVisible(true);
  Marn_Generic::EndWork();
}

// Toggles the mark of the clicked row. Row 0 is the header and must not receive an "X".
void frmAccount_Tax_Update::voqGrid_Click() {
  if (voqGrid.Row() < 1 || voqGrid.Col() != kSel) return;
  voqGrid.SetTextMatrix(voqGrid.Row(), kSel,
                        voqGrid.TextMatrix(voqGrid.Row(), kSel) == "X" ? "" : "X");
}

void frmAccount_Tax_Update::cmdMarcarDesmarcar_Click(int Index) {
  for (int r = 1; r < voqGrid.Rows(); ++r) voqGrid.SetTextMatrix(r, kSel, Index == 0 ? "X" : "");
}

void frmAccount_Tax_Update::cmdCancelar_Click() { Unload(); }

void frmAccount_Tax_Update::tbrTitulos_ButtonClick(ui::ToolbarButton& Button) {
  if (Button.Key() == "Detalhes") {
    if (voqGrid.Rows() > 1 && voqGrid.Row() >= 1)
      finance::titles::show_receivable(voqGrid.TextMatrix(voqGrid.Row(), kKey));
    return;
  }
  if (Button.Key() != "Processar") return;
  if (cboMofi.ListIndex() < 0) return warn("Selecione o movimento financeiro para juros primeiro.");
  if (rate() <= 0) return warn("Especifique uma taxa válida para o reajuste.");
  bool marked = false;
  // Starts at row 1 and combines the marks with |=, so one marked row is enough. Because of this
  // check Processar gets a total of at least 1 for its progress bar.
  for (int r = 1; r < voqGrid.Rows(); ++r) marked |= voqGrid.TextMatrix(r, kSel) == "X";
  if (!marked) return warn("Marque ao menos um título para processamento.");
  if (ui::MsgBox("Confirma aplicação de juros? ATENÇÃO: Processo irreversível.",
                 ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
    Processar();
}

// Swaps the grid for the progress frame and disables the buttons and the toolbar. Processar calls
// DoEvents between titles, and without this lock a click handled there could reload the grid or
// start a second run in the middle of the first.
void frmAccount_Tax_Update::running(bool on) {
  voqGrid.SetVisible(!on);
  fraStatus.SetVisible(on);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRefreshGrid, &cmdCancelar,
                                                            &cmdMarcar, &cmdDesmarcar})
    c->SetEnabled(!on);
  tbrTitulos.SetEnabled(!on);
}

void frmAccount_Tax_Update::Processar() {
  // The movement code is the company code followed by the first four characters of the selected
  // entry, so the entries must begin with that code.
  const std::string code = Session().CompanyCode + vb::Left(cboMofi.List(cboMofi.ListIndex()), 4);
  int total = 0;
  for (int r = 1; r < voqGrid.Rows(); ++r) total += voqGrid.TextMatrix(r, kSel) == "X";
  int current = 0;
  pgbStatus.SetMin(0);
  pgbStatus.SetMax(total);
  pgbStatus.SetValue(0);
  for (ui::Panel* p : {&panVencimento, &panSacado, &panValorLiquido}) p->SetCaption("");
  running(true);
  bool done = true;
  {
    Marn_Generic::TransactionScope tx(kSource);
    try {
      finance::Cls_FinanceMoviment fm;
      // The first movement that returns false stops the loop, and the commit below is then skipped
      // for the rows already handled too.
      for (int r = 1; r < voqGrid.Rows() && done; ++r) {
        if (voqGrid.TextMatrix(r, kSel) != "X") continue;
        panVencimento.SetCaption(voqGrid.TextMatrix(r, kVencimento));
        panSacado.SetCaption(voqGrid.TextMatrix(r, kSacado));
        panValorLiquido.SetCaption(
            vb::Format(db::Value(two(voqGrid.TextMatrix(r, kLiquido))), "Currency"));
        pgbStatus.SetValue(++current);
        fraStatus.SetCaption(
            fmt::format("Processando título {} de {}, aguarde...", current, total));
        // Lets the window repaint the captions and the bar, since this loop otherwise holds the
        // user interface until it ends.
        ui::DoEvents();
        finance::TitleMovement m;
        m.MovimentType = 2;
        m.FinanceCode = code;
        m.AccountPkey = voqGrid.TextMatrix(r, kKey);
        // The movement carries only the interest, not the corrected total: 335.27 less 333.33
        // posts 1.94. The subtraction is done in Currency, which avoids binary fractions in the
        // amount.
        m.Value = *vb::Currency::parse(
                      Marn_Generic::SqlNumber(db::Value(voqGrid.TextMatrix(r, kCorrigido)), 2)) -
                  *vb::Currency::parse(
                      Marn_Generic::SqlNumber(db::Value(voqGrid.TextMatrix(r, kLiquido)), 2));
        std::string percent = vb::Trim(voqGrid.TextMatrix(r, kTaxa));
        // Removes the sign and the blanks from the end, so "2 %" and "2%" both become "2". With
        // "10 Dias" in the delay column the memo starts "2% APLICADO A 10 DIAS".
        while (!percent.empty() && (percent.back() == '%' || percent.back() == ' '))
          percent.pop_back();
        m.Memo = percent + "% APLICADO A " + vb::UCase(voqGrid.TextMatrix(r, kAtraso)) +
                 ". REAJUSTE AUTOMÁTICO DE JUROS";
        done = fm.Add_Account_Moviment(m, false);
      }
      if (done) tx.commit();
    } catch (const std::exception&) {
      done = false;
    }
  }
  running(false);
  if (!done) {
    warn("Falha no reajuste de pelo menos 1 título. Processo de reajuste cancelado.");
    return;
  }
  // Reloads only after the commit. Rows left on screen would still be marked, and a second run
  // would post their interest again.
  cmdRefreshGrid_Click();
  ui::MsgBox("Processamento concluído com sucesso!", ui::vbOKOnly | ui::vbInformation,
             core::kAppTitle);
}

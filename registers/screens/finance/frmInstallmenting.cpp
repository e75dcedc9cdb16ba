/*
 * Runs the payment-terms screen: Form_Load prepares an empty plan and the lists, and VoqLoad and
 * VoqSave carry a PaymentTerm between the controls and the store under sCurrentKey. Between those
 * two the grid and the discount list are the working data, edited row by row by the button
 * handlers, which then renumber the plan and realign the tax switches. VoqBeforeAction records the
 * toolbar action in sLastAction, and ValuesValidation asks its questions about the plan only when
 * that action is a save, which lets cmdAdd_Click use the same validation while the plan is still
 * growing.
 */
#include "registers/screens/finance/frmInstallmenting.h"

#include <cmath>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

namespace {

constexpr int kKeyEnter = 13;
constexpr ui::Color kBlack = 0;
// The colour doubles as state: Form_KeyDown compares a box's text colour with this value to decide
// whether Enter may leave the field.
constexpr ui::Color kRed = 255;
constexpr const char* kPercentUsedUp = "Porcentagem Esgotada!";
constexpr const char* kPercentIncomplete = "O Percentual Ainda Não Está Completamente Informado!";

// A percentage cell or field read with the workstation's decimal mark; 0 when not a number.
float regional_number(const std::string& text) {
  // The number test comes first, so that CDbl receives only text that passed it. The result is
  // narrowed to float because the percentage budget is summed in single precision.
  return Voq_Proc::IsNumber(db::Value(text)) ? static_cast<float>(vb::CDbl(db::Value(text))) : 0.0f;
}

// The value the colouring and the save read: the right-most mark is the decimal one.
double sql_value(const std::string& text) {
  return vb::Val(cut_decimals(Marn_Generic::SqlNumber(db::Value(text), 2), 2));
}

// Ties an option button to the code stored for it. The button is a pointer to member, so one
// constant table serves load and save on any instance of the form.
struct Shift {
  ui::OptionButton frmInstallmenting::*option;
  const char* code;
};
// The switched-off option has no row here. On load it stays chosen when no code matches, and on
// save desvio then keeps the value a new PaymentTerm gives it.
constexpr Shift kShifts[] = {
    {&frmInstallmenting::optDesvio_ForaSemana_Domingo, "DFS1"},
    {&frmInstallmenting::optDesvio_ForaSemana_Segunda, "DFS2"},
    {&frmInstallmenting::optDesvio_Decendio, "DFD"},
    {&frmInstallmenting::optDesvio_Quinzena, "DFQ"},
    {&frmInstallmenting::optDesvio_Mes, "DFM"},
};

}  // namespace

frmInstallmenting::frmInstallmenting() : forms::MasterForm("frmInstallmenting") {
  SetCaption("Condições de Pagamento");
  // The three add buttons share one control name and differ by index. The same numbers reach
  // cmdAdd_Click, where 1 marks an IPI instalment and 2 an ICMS-ST one.
  cmdAdd0.SetIndex(0);
  cmdAdd1.SetIndex(1);
  cmdAdd2.SetIndex(2);
  optDays0.SetIndex(0);
  optDays1.SetIndex(1);
  txtCode.SetTag("FMNU");
  txtCode.SetMaxLength(4);
  txtDesc.SetTag("MRLO");
  txtDesc.SetMaxLength(120);
  txtDescontoMaximo.SetTag("RML");
  txtDescontoMaximo.SetMaxLength(3);
  txtSeri.SetTag("RML");
  txtSeri.SetMaxLength(1);
  txtRegi_Date.SetTag("R");
  txtRegi_Date.SetLocked(true);
  txtMemo.SetTag("MRL");
  txtMemo.SetMultiLine(true);
  txtDays.SetTag("MRL");
  txtDays.SetMaxLength(3);
  txtPerc.SetTag("MRL");
  txtPerc.SetMaxLength(7);
  txtIncr.SetTag("MRL");
  txtIncr.SetMaxLength(4);
  Grid.SetTag("R");
  chkInativo.SetTag("S");
  tabTall.SetTabCaption(0, "Parcelas");
  tabTall.SetTabCaption(1, "Opções");
  tabTall.SetTabCaption(2, "Desconto Máx no Produto por Série");

  cmdAdd0.Click = [this] { cmdAdd_Click(0); };
  cmdAdd1.Click = [this] { cmdAdd_Click(1); };
  cmdAdd2.Click = [this] { cmdAdd_Click(2); };
  cmdChange.Click = [this] { cmdChange_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdAddDiscount.Click = [this] { cmdAddDiscount_Click(); };
  cmdEditDiscount.Click = [this] { cmdEditDiscount_Click(); };
  cmdRemoveDiscount.Click = [this] { cmdRemoveDiscount_Click(); };
  lvwDiscount.Click = [this] { lvwDiscount_Click(); };
  // The handler's argument is ignored because tabTall_Click reads the current tab from the control
  // itself.
  tabTall.TabClick = [this](int) { tabTall_Click(); };
  // Recolouring at each change keeps the state that Form_KeyDown relies on up to date. Days have
  // no upper limit, while the two percentages may not pass 100.
  txtDays.Change = [this] { colour_entry(txtDays, false); };
  txtPerc.Change = [this] { colour_entry(txtPerc, true); };
  txtIncr.Change = [this] { colour_entry(txtIncr, true); };
  cmdClose.Click = [this] { cmdClose_Click(); };

  ui::Placement form(*this);
  form.wide(tlbToolBar).row().field("&Código", txtCode).field("No&me", txtDesc).field(chkInativo);
  form.wide(tabTall).buttons({cmdClose});

  ui::Placement parcelas(tabTall, 0);
  parcelas.wide(Grid)
      .row()
      .field(panNumber, txtDays)
      .field("dias", txtPerc)
      .field("% do total. Acréscimo (%)", txtIncr);
  parcelas.buttons({cmdAdd0, cmdAdd1, cmdAdd2, cmdChange, cmdRemove});
  parcelas.wide(fraDesvio).wide(fraEmbutir);
  parcelas.field("Percentual de Acréscimo na Lista de Preço:", txtAcrescimo_Tabela);
  ui::Placement desvio(fraDesvio);
  desvio.row().field(optDesvio_Desligado).field(optDesvio_ForaSemana_Domingo);
  desvio.row().field(optDesvio_ForaSemana_Segunda).field(optDesvio_Decendio);
  desvio.row().field(optDesvio_Quinzena).field(optDesvio_Mes);
  ui::Placement embutir(fraEmbutir);
  embutir.row().field(chkEmbutir_IPI).field(chkEmbutir_ICMSST).field(chkEmbutir_Frete);

  ui::Placement opcoes(tabTall, 1);
  opcoes.field("Forçar validação do gerente caso desconto médio ultrapasse (%)", txtDescontoMaximo)
      .field(chkPass)
      .row()
      .field("Série", txtSeri)
      .field("Registro", txtRegi_Date);
  opcoes.row().field(optDays0).field(optDays1);
  opcoes.wide(txtMemo);
  opcoes.field("Selecionar o Tipo de Pagamento abaixo nas parcelas:", cboTipo_Pagamento);

  ui::Placement descontos(tabTall, 2);
  descontos.wide(lvwDiscount).row().field("Série", cmbSerie).field("Desconto (%)", cpdnumDesconto);
  descontos.buttons({cmdAddDiscount, cmdEditDiscount, cmdRemoveDiscount});
}

void frmInstallmenting::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Installmenting";
  bIsEditing = false;
  sCurrentKey.clear();
  tabTall.SetTab(0);
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
  // Row 0 holds the headers, so a grid of one row is an empty plan. The instalment count and the
  // loops over the plan depend on this.
  Grid.SetRows(1);
  Grid.SetCols(7);
  // The order must follow the column enum in the class, since the loop uses the position as the
  // column number. Width 0 keeps the key column out of sight while its cells can still be filled.
  const std::pair<const char*, int> headers[] = {
      {"Item", 600},       {"Dias", 900}, {"%", 900},       {"Tall_Pkey", 0},
      {"Acrescimo", 1500}, {"IPI", 800},  {"ICMS-ST", 1000}};
  for (int col = 0; col < 7; ++col) {
    Voq_Proc::SetGridHeader(Grid, headers[col].first, headers[col].second, col);
  }
  lvwDiscount.SetView(3);
  lvwDiscount.SetFullRowSelect(true);
  lvwDiscount.AddColumn(-1, "serie", "Série", 3000);
  lvwDiscount.AddColumn(-1, "desconto", "Desconto", 1200);
  // The zero-width column carries the series key, which VoqSave reads back as SubItems(2) and
  // cmdAddDiscount_Click compares to find duplicates.
  lvwDiscount.AddColumn(-1, "seri_pkey", "seri_pkey", 0);
  mod_Shared::FillSeriesComboByBranch(cmbSerie, false, "");
  cmbSerie.SetListIndex(-1);
  cboTipo_Pagamento.Clear();
  // The blank entry has to come first: index 0 means no payment type, so VoqLoad falls back to it
  // and VoqSave reads a key only from an index above 0.
  ui::add_keyed(cboTipo_Pagamento, "", "");
  for (const InstallmentingStore::Entry& e : store_.payment_types()) {
    ui::add_keyed(cboTipo_Pagamento, e.text, e.key);
  }
  cboTipo_Pagamento.SetListIndex(0);
  optDesvio_Desligado.SetValue(true);
  optDays1.SetValue(true);  // calendar days, as most terms are counted
  // The form opens with editing off; VoqBeforeAction turns it on for a new or edited record.
  enable_editing(false);
  show_row_count();
}

// Accepts numbers from zero upwards, with 100 as the ceiling for percentages: 120 is a valid
// number of days but not a valid percentage, and -1 is neither.
bool frmInstallmenting::entry_valid(const std::string& text, bool percentage) {
  if (!Voq_Proc::IsNumber(db::Value(text))) return false;
  const double v = sql_value(text);
  return v >= 0 && !(percentage && v > 100);
}

void frmInstallmenting::colour_entry(ui::TextBox& box, bool percentage) {
  box.SetForeColor(entry_valid(box.Text(), percentage) ? kBlack : kRed);
}

void frmInstallmenting::show_row_count() {
  // The header row makes Rows() equal to the number of the next instalment: with two instalments
  // the grid has three rows, and the caption speaks of the third payment.
  panNumber.SetCaption("O " + std::to_string(Grid.Rows()) + "º pagamento acontece em:");
}

// Tax instalments and the tax embed switches exclude each other.
void frmInstallmenting::update_embed_switches() {
  // The whole grid is scanned because removing one tax row may leave another behind. A single IPI
  // or ICMS-ST row clears and locks both switches; once the last one is gone they can be used
  // again, but the ticks they had before do not come back.
  bool tax = false;
  for (int row = 1; row < Grid.Rows(); ++row) {
    tax = tax || Grid.TextMatrix(row, kIpi) == "S" || Grid.TextMatrix(row, kIcmsSt) == "S";
  }
  if (tax) {
    chkEmbutir_IPI.SetValue(0);
    chkEmbutir_ICMSST.SetValue(0);
  }
  chkEmbutir_IPI.SetEnabled(!tax);
  chkEmbutir_ICMSST.SetEnabled(!tax);
}

// Follows the action seen by VoqBeforeAction, and ValuesValidation calls it again to reopen
// editing. A further button that edits the plan or the discounts belongs in this list too.
void frmInstallmenting::enable_editing(bool enabled) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cmdAdd0, &cmdAdd1, &cmdAdd2, &cmdRemove, &cmdChange, &optDays0, &optDays1,
           &cmdAddDiscount, &cmdEditDiscount, &cmdRemoveDiscount}) {
    c->SetEnabled(enabled);
  }
}

// An error leaves the optional empty, so once HandleError returns it ends like a key that was not
// found: the controls keep what they show and the result is false.
bool frmInstallmenting::VoqLoad() {
  std::optional<PaymentTerm> t;
  try {
    t = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmInstallmenting.VoqLoad()");
  }
  if (t) {
    txtCode.SetText(t->code);
    txtDesc.SetText(t->desc);
    txtRegi_Date.SetText(t->regi_date);
    (t->util_day == 1 ? optDays1 : optDays0).SetValue(true);
    txtMemo.SetText(t->memo);
    txtSeri.SetText(t->seri);
    txtDescontoMaximo.SetText(t->discount);
    chkPass.SetValue(t->security ? 1 : 0);
    txtAcrescimo_Tabela.SetValue(sql_value(t->acrescimo));
    // Choosing this option first gives a defined result for a term whose code is not in kShifts,
    // instead of leaving the shift of the term shown before.
    optDesvio_Desligado.SetValue(true);
    for (const Shift& s : kShifts) {
      if (t->desvio == s.code) (this->*s.option).SetValue(true);
    }
    chkEmbutir_IPI.SetValue(t->embutir_ipi ? 1 : 0);
    chkEmbutir_ICMSST.SetValue(t->embutir_icmsst ? 1 : 0);
    chkEmbutir_Frete.SetValue(t->embutir_frete ? 1 : 0);
    chkInativo.SetValue(t->inativo ? 1 : 0);
    // A term without a payment type, or one whose key gives no position above 0, falls on the
    // blank entry.
    const int type = t->acpa_fkey.empty() ? -1 : ui::find_key(cboTipo_Pagamento, t->acpa_fkey);
    cboTipo_Pagamento.SetListIndex(type > 0 ? type : 0);
    Grid.SetRows(1);
    for (const Installment& d : t->days) {
      // Writing the item column opens the new row, which the following lines then address as the
      // last one. The number stays blank until NumberGridRows has run.
      Voq_Proc::SetGridText(Grid, "", kItem);
      Grid.SetTextMatrix(Grid.Rows() - 1, kDias, d.days);
      Grid.SetTextMatrix(Grid.Rows() - 1, kPerc, d.perc);
      Grid.SetTextMatrix(Grid.Rows() - 1, kTallPkey, sCurrentKey);
      Grid.SetTextMatrix(Grid.Rows() - 1, kAcrescimo, d.incr);
      Grid.SetTextMatrix(Grid.Rows() - 1, kIpi, d.ipi ? "S" : "N");
      Grid.SetTextMatrix(Grid.Rows() - 1, kIcmsSt, d.icms_st ? "S" : "N");
    }
    if (Grid.Rows() > 1) Marn_Generic::NumberGridRows(Grid);
    // This has to follow both the embed flags and the rows, because it clears the two tax flags
    // just shown when the plan contains a tax instalment.
    update_embed_switches();
    show_row_count();
    lvwDiscount.ClearItems();
    for (const SeriesDiscount& s : t->series) {
      ui::ListItem& item = lvwDiscount.AddItem(-1, {}, s.seri_name);
      item.SetSubItems(1, s.discount);
      item.SetSubItems(2, s.seri_pkey);
    }
  }
  // The focus is placed whether or not a term was found.
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return t.has_value();
}

bool frmInstallmenting::VoqSave() {
  PaymentTerm t;
  t.code = txtCode.Text();
  t.desc = txtDesc.Text();
  t.memo = txtMemo.Text();
  t.seri = txtSeri.Text();
  // Working days are saved as 2 and calendar days as 1. On load, 1 selects calendar days and any
  // other value selects working days.
  t.util_day = optDays0.Value() ? 2 : 1;
  t.security = chkPass.Value() == 1;
  t.discount = txtDescontoMaximo.Text();
  t.acrescimo = Marn_Generic::SqlNumber(db::Value(txtAcrescimo_Tabela.Value()), 2);
  for (const Shift& s : kShifts) {
    if ((this->*s.option).Value()) t.desvio = s.code;
  }
  t.embutir_ipi = chkEmbutir_IPI.Value() == 1;
  t.embutir_icmsst = chkEmbutir_ICMSST.Value() == 1;
  t.embutir_frete = chkEmbutir_Frete.Value() == 1;
  t.inativo = chkInativo.Value() == 1;
  if (cboTipo_Pagamento.ListIndex() > 0) t.acpa_fkey = ui::selected_key(cboTipo_Pagamento);
  // Starts at 1 to pass over the header. The cell texts go to the store as they stand; those added
  // by hand went through entry_valid in cmdAdd_Click.
  for (int row = 1; row < Grid.Rows(); ++row) {
    t.days.push_back({Grid.TextMatrix(row, kDias), Grid.TextMatrix(row, kPerc),
                      Grid.TextMatrix(row, kAcrescimo), Grid.TextMatrix(row, kIpi) == "S",
                      Grid.TextMatrix(row, kIcmsSt) == "S"});
  }
  // List items count from 1, unlike combo entries, which count from 0.
  for (int i = 1; i <= lvwDiscount.ItemCount(); ++i) {
    ui::ListItem& item = lvwDiscount.Item(i);
    // The order is key, name, discount: the name is the item's own text, and the other two come
    // from its sub-items 2 and 1.
    t.series.push_back({item.SubItems(2), item.Text(), item.SubItems(1)});
  }
  try {
    return store_.save(sCurrentKey, t);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmInstallmenting.VoqSave()");
    return false;
  }
}

bool frmInstallmenting::VoqDelete() {
  // A failure in the store is reported and comes back as false, the same answer the caller gets
  // when remove itself declines.
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmInstallmenting.VoqDelete()");
    return false;
  }
}

// Runs ahead of the validation of a save, which reads the action recorded here. Editing is
// therefore already locked when ValuesValidation starts, and that method has to unlock it when it
// refuses. The result is true for every action, so nothing is vetoed here.
bool frmInstallmenting::VoqBeforeAction(const std::string& sAction) {
  sLastAction = sAction;
  const std::string action = vb::UCase(sAction);
  if (action == "BNEW" || action == "BEDIT") enable_editing(true);
  if (action == "BUNDO" || action == "BSAVE") enable_editing(false);
  if (action == "BNEW") {
    lvwDiscount.ClearItems();
    optDesvio_Desligado.SetValue(true);
    chkEmbutir_IPI.SetValue(0);
    chkEmbutir_ICMSST.SetValue(0);
    chkEmbutir_Frete.SetValue(0);
    chkInativo.SetValue(0);
    cboTipo_Pagamento.SetListIndex(0);
    // Comes last so that the enabled state of the tax switches is worked out again from the rows
    // the grid holds at this moment.
    update_embed_switches();
  }
  return true;
}

void frmInstallmenting::VoqAfterAction(const std::string& sAction) {
  const std::string action = vb::UCase(sAction);
  if (action == "BSAVE" || action == "BUNDO") tabTall.SetTab(0);
  // The caption depends on the number of grid rows, so it is refreshed once the action has
  // finished with the grid.
  if (action == "BNEW") show_row_count();
}

std::string frmInstallmenting::ValuesValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Descrição");
  // The threshold reaches the statement only as a number from 0 to 100.
  const std::string discount = vb::Trim(txtDescontoMaximo.Text());
  if (!discount.empty() && !entry_valid(discount, true)) invalid.push_back("Desconto Médio");
  // The plan is examined only on a save. cmdAdd_Click calls this method as well, at a time when an
  // empty or incomplete plan is normal.
  if (vb::UCase(sLastAction) == "BSAVE") {
    if (instalments() == 0) {
      if (ui::MsgBox("ATENÇÃO: Não há nenhuma parcela definida. Confirma o cadastro?",
                     ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
        invalid.push_back("Nenhuma condição de pagamento informada");
      }
    } else {
      double total = 0;
      for (int row = 1; row < Grid.Rows(); ++row) total += sql_value(Grid.TextMatrix(row, kPerc));
      // The total is rounded to a whole number first, so three instalments of 33,33 give 99.99,
      // round to 100 and raise no question, while a total of 99,4 rounds to 99 and asks for
      // confirmation.
      if (std::nearbyint(total) < 100) {
        const std::string prompt =
            std::string(kPercentIncomplete) + "\r" + std::string(26, ' ') + "Você tem Certeza?";
        if (ui::MsgBox(prompt, ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
          invalid.push_back("Porcentagem");
        }
      }
    }
  }
  if (invalid.empty()) return {};
  // Leaves the save state after a refusal. If BSAVE stayed recorded, the next instalment added
  // would bring up the questions about the plan again.
  sLastAction = "BNEW";
  enable_editing(true);
  return validation_message(invalid);
}

// Only the code field has a lookup. This method and the next two describe it together: the table,
// the description column to search and the key column to return, with empty text for other
// controls.
std::string frmInstallmenting::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Installmenting" : "";
}
std::string frmInstallmenting::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "tall_Desc" : "";
}
std::string frmInstallmenting::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "tall_PKey" : "";
}
std::string frmInstallmenting::FindWhereClause(ui::Control*) { return {}; }

// Uses the same term_key as Search and the grid's key column, so a typed code leads to one key
// wherever it is used.
std::string frmInstallmenting::NewByCodeKey() { return term_key(txtCode.Text()); }

bool frmInstallmenting::Search(const std::string& sCode) {
  // The key is set before loading because VoqLoad takes it from sCurrentKey, and it stays set even
  // when no term is found.
  sCurrentKey = term_key(sCode);
  return VoqLoad();
}

void frmInstallmenting::cmdClose_Click() { Unload(); }

// The percentages of the grid and the one typed, added up as the plan's budget: in single
// precision and with no tolerance, so that three thirds of 33,33 leave no room for 0,01.
bool frmInstallmenting::CalculateIncr() {
  // This check also writes to the grid, turning blank percentages into 0. The typed value is added
  // separately because it is not a row yet: with 60 and 30 in the grid, a typed 10 reaches exactly
  // 100 and fits, while 11 does not.
  float sum = 0;
  for (int row = 1; row < Grid.Rows(); ++row) {
    if (vb::Trim(Grid.TextMatrix(row, kPerc)).empty()) Grid.SetTextMatrix(row, kPerc, "0");
    sum = sum + regional_number(Grid.TextMatrix(row, kPerc));
  }
  sum = sum + regional_number(txtPerc.Text());
  return sum <= 100.0f;
}

bool frmInstallmenting::VerifyGridPercentFull() {
  // Counts the grid alone, so it has to run after the new row is in place. Three rows of 33,33
  // stay below 100 here, although the rounded check on save accepts them.
  float sum = 0;
  for (int row = 1; row < Grid.Rows(); ++row)
    sum = sum + regional_number(Grid.TextMatrix(row, kPerc));
  return sum >= 100.0f;
}

// Tests only that something was typed; cmdAdd_Click checks the values afterwards. The surcharge is
// not listed because it may be left blank.
std::string frmInstallmenting::ItensValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtDays.Text()).empty()) invalid.push_back("Dias");
  if (vb::Trim(txtPerc.Text()).empty()) invalid.push_back("Porcentagem");
  return validation_message(invalid);
}

// A row is added only after the entry checks, the percentage budget and the form's own validation
// have passed, in that order. Index 0 adds a plain instalment, 1 an IPI one and 2 an ICMS-ST one.
void frmInstallmenting::cmdAdd_Click(int Index) {
  Grid.SetRow(Grid.Rows() - 1);
  Grid.SetCol(0);
  std::string problem = ItensValidation();
  if (problem.empty()) {
    // A value shown in red never reaches the grid, the sums or the database.
    std::vector<std::string> invalid;
    // Values are checked only when neither field is blank, so one message lists either what is
    // missing or what is invalid.
    if (!entry_valid(txtDays.Text(), false)) invalid.push_back("Dias");
    if (!entry_valid(txtPerc.Text(), true)) invalid.push_back("Porcentagem");
    if (!vb::Trim(txtIncr.Text()).empty() && !entry_valid(txtIncr.Text(), true)) {
      invalid.push_back("Acréscimo");
    }
    problem = validation_message(invalid);
  }
  if (!problem.empty()) {
    ui::MsgBox(problem, ui::vbOKOnly + ui::vbInformation, core::kAppTitle);
    Voq_Proc::SafeSetFocus(&txtDays);
    return;
  }
  if (!CalculateIncr()) {
    ui::MsgBox(kPercentUsedUp, ui::vbOKOnly + ui::vbInformation, core::kAppTitle);
    return;
  }
  // The term needs its code and description before it takes instalments, since each new row
  // carries the key built from the code.
  if (!ValuesValidation().empty()) return;
  const int last = Grid.Rows() - 1;
  // Continues from the number in the last row, or starts at 1 when only the header is there.
  const int item = last == 0 ? 1 : static_cast<int>(vb::Val(Grid.TextMatrix(last, kItem))) + 1;
  Voq_Proc::SetGridText(Grid, std::to_string(item), kItem);
  const int row = Grid.Rows() - 1;
  Grid.SetTextMatrix(row, kDias, txtDays.Text());
  Grid.SetTextMatrix(row, kPerc, txtPerc.Text());
  Grid.SetTextMatrix(row, kTallPkey, term_key(txtCode.Text()));
  Grid.SetTextMatrix(row, kAcrescimo, vb::Trim(txtIncr.Text()).empty() ? "0" : txtIncr.Text());
  Grid.SetTextMatrix(row, kIpi, Index == 1 ? "S" : "N");
  Grid.SetTextMatrix(row, kIcmsSt, Index == 2 ? "S" : "N");
  // A plain instalment cannot change whether the plan holds a tax row, so the scan is needed only
  // for the two tax buttons.
  if (Index == 1 || Index == 2) update_embed_switches();
  show_row_count();
  Marn_Generic::NumberGridRows(Grid);
  txtDays.SetText("");
  txtPerc.SetText("");
  txtIncr.SetText("");
  Voq_Proc::SafeSetFocus(&txtDays);
  // At 100 percent there is no room for a further share, so the form moves on to the options tab.
  // The focus is set after the tab change so that it ends on the series field.
  if (VerifyGridPercentFull()) {
    tabTall.SetTab(1);
    Voq_Proc::SafeSetFocus(&txtSeri);
  }
}

// The last remaining instalment is dropped by cutting the grid back to its header, and RemoveItem
// is used when others remain. The callers make sure that there is an instalment and that the
// current row is not the header.
void frmInstallmenting::remove_current_row() {
  if (Grid.Rows() == 2) {
    Grid.SetRows(1);
  } else {
    Grid.RemoveItem(Grid.Row());
  }
}

void frmInstallmenting::cmdChange_Click() {
  // Changing means taking the row out: its values return to the entry fields, its share is free
  // again, and adding it back appends it at the end. The tax mark is not carried over; the add
  // button pressed next decides it.
  if (instalments() > 0 && Grid.Row() >= 1 && !Grid.Text().empty()) {
    const int row = Grid.Row();
    txtDays.SetText(Grid.TextMatrix(row, kDias));
    txtPerc.SetText(Grid.TextMatrix(row, kPerc));
    txtIncr.SetText(Grid.TextMatrix(row, kAcrescimo));
    remove_current_row();
    update_embed_switches();
    show_row_count();
  }
  if (Grid.Rows() > 1) Marn_Generic::NumberGridRows(Grid);
  Voq_Proc::SafeSetFocus(&txtDays);
}

void frmInstallmenting::cmdRemove_Click() {
  // Row 0 is the header, so the test on the current row keeps it from being removed.
  if (instalments() > 0 && Grid.Row() >= 1) {
    remove_current_row();
    update_embed_switches();
    show_row_count();
  }
  Voq_Proc::SafeSetFocus(&txtDays);
  // Removal leaves a gap in the item numbers, which is closed here as long as there are rows to
  // number.
  if (Grid.Rows() > 1) Marn_Generic::NumberGridRows(Grid);
}

void frmInstallmenting::cmdAddDiscount_Click() {
  if (cmbSerie.ListIndex() < 0) return;
  // The series key follows the entry's text after a run of blanks.
  std::string text = cmbSerie.List(cmbSerie.ListIndex());
  // Splits at the last blank before the end: "Serie A    0102" gives the key "0102" and, after
  // trimming, the name "Serie A". An entry without blanks becomes the key as a whole and leaves
  // the name empty.
  const std::size_t end = text.find_last_not_of(' ');
  const std::size_t blank = end == std::string::npos ? 0 : text.rfind(' ', end);
  const std::string key = blank == std::string::npos ? text : text.substr(blank + 1);
  text = vb::RTrim(text.substr(0, blank == std::string::npos ? 0 : blank));
  // A series may have one discount. The comparison uses the key, so two series with the same name
  // can both be listed.
  for (int i = 1; i <= lvwDiscount.ItemCount(); ++i) {
    if (lvwDiscount.Item(i).SubItems(2) == key) {
      ui::MsgBox("Já existe um desconto para esta série!", ui::vbOKOnly);
      return;
    }
  }
  ui::ListItem& item = lvwDiscount.AddItem(-1, {}, text);
  item.SetSubItems(1, display_number(cpdnumDesconto.Value()));
  item.SetSubItems(2, key);
}

void frmInstallmenting::cmdEditDiscount_Click() {
  // Only the percentage changes and the series stays as it was, so no duplicate check is needed.
  // Without a selected row nothing happens.
  if (ui::ListItem* item = lvwDiscount.SelectedItem()) {
    item->SetSubItems(1, display_number(cpdnumDesconto.Value()));
  }
}

void frmInstallmenting::cmdRemoveDiscount_Click() {
  if (ui::ListItem* item = lvwDiscount.SelectedItem()) lvwDiscount.RemoveItem(item->Index());
}

// The row's series becomes the selected entry, so that an Add after the click has one.
void frmInstallmenting::lvwDiscount_Click() {
  ui::ListItem* item = lvwDiscount.SelectedItem();
  if (!item) return;
  cpdnumDesconto.SetValue(sql_value(item->SubItems(1)));
  const std::string& key = item->SubItems(2);
  for (int i = 0; i < cmbSerie.ListCount(); ++i) {
    const std::string& entry = cmbSerie.List(i);
    // The entry must end in the key with a blank right before it. Without that blank, key 12 would
    // also match an entry ending in 012; the size test keeps the position of the blank from
    // falling before the start of the text.
    if (entry.size() > key.size() &&
        entry.compare(entry.size() - key.size(), key.size(), key) == 0 &&
        entry[entry.size() - key.size() - 1] == ' ') {
      cmbSerie.SetListIndex(i);
      break;
    }
  }
}

void frmInstallmenting::tabTall_Click() {
  if (tabTall.Tab() == 0) {
    // Once a record's code is locked the code field cannot take the focus, so it goes to the days
    // of the next instalment.
    Voq_Proc::SafeSetFocus(txtCode.Enabled() ? static_cast<ui::Control*>(&txtCode) : &txtDays);
  } else {
    optDays0.SetEnabled(true);
    optDays1.SetEnabled(true);
    Voq_Proc::SafeSetFocus(&optDays1);
  }
}

void frmInstallmenting::Form_KeyDown(int& KeyCode, int Shift) {
  // Enter does not leave an entry box whose text is shown in red: the focus stays and the key is
  // zeroed and not passed on. Other keys, and Enter on a valid entry, go to the base form.
  if (KeyCode == kKeyEnter) {
    for (ui::TextBox* box : {&txtIncr, &txtDays, &txtPerc}) {
      if (ActiveControl() == box && box->ForeColor() == kRed) {
        Voq_Proc::SafeSetFocus(box);
        KeyCode = 0;
        return;
      }
    }
  }
  forms::MasterForm::Form_KeyDown(KeyCode, Shift);
}

void frmInstallmenting::Form_KeyPress(int& KeyAscii) {
  // The shared key handler is called directly, and the base class version is not invoked from
  // here.
  Marn_Generic::FormKeyPress(*this, KeyAscii);
}

}  // namespace registers

/*
 * Edits one fiscal history: its texts, the tax values and codes it forces, its ICMS-ST mode and
 * where it is offered. show_record spreads a stored record over the controls and screen_record
 * gathers them back, while the click rules in between keep each field in step with its switch.
 * Loading, saving and deleting go through functions of the registers namespace, the last two
 * inside a transaction. sCurrentKey holds the id of the history shown and is blank for a new one;
 * core::SearchReturnValue() carries the key of a CFOP lookup to VoqLoadField. Rules that reset a
 * field must run before a stored value is written to it.
 */
#include "registers/screens/fiscal_history/frmCadHistoricos_Fiscais.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "registers/fiscal_history/historico_fiscal_store.h"
#include "registers/screens/fiscal_history/frmHistoricos_Fiscais_Listagem.h"

namespace {

constexpr const char* kForm = "frmCadHistoricos_Fiscais";

bool ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

// A forced value's field follows its switch: enabled (and focused) while ticked, 0 and
// disabled while not; `paint` also gives it the background of its state.
void apply_forced(const ui::CheckBox& box, ui::NumericEdit& field, bool paint) {
  if (ticked(box)) {
    // The field is enabled before it is given the focus.
    field.SetEnabled(true);
    if (paint) field.SetBackColor(kEnabledFieldColor);
    Voq_Proc::SafeSetFocus(&field);
  } else {
    // The typed number is lost on unticking; ticking again starts from 0.
    field.SetValue(0);
    field.SetEnabled(false);
    if (paint) field.SetBackColor(kDisabledFieldColor);
  }
}

// The number of a field as the statements write it: "." as the mark, the decimals given.
std::string number_of(const ui::NumericEdit& field, int decimals) {
  return Marn_Generic::SqlNumber(db::Value(field.Value()), decimals);
}

// The code of the selected entry of a code list (its first `width` characters); nullopt for
// the blank first entry or no selection.
std::optional<std::string> selected_code(const ui::ComboBox& list, int width) {
  // Index 0 is the blank entry and -1 means no selection; both are stored as no code. Entries read
  // "code - description", so the width has to equal the code length of that list: 3 takes "102"
  // out of "102 - ...".
  if (list.ListIndex() <= 0) return std::nullopt;
  return vb::Left(list.List(list.ListIndex()), width);
}

// Selects the first entry whose code is the stored one; a blank code selects the blank entry.
// A stored code that no entry has is shown as an entry of its own, so that saving the history
// again keeps the code instead of replacing it.
void select_code(ui::ComboBox& list, const std::optional<std::string>& stored, int width) {
  // Padding around the stored code is dropped, so a code of blanks counts as none.
  const std::string code = vb::Trim(stored.value_or(""));
  if (code.empty()) {
    if (list.ListCount() > 0) list.SetListIndex(0);
    return;
  }
  // The search starts at 1 because entry 0 is the blank one.
  for (int i = 1; i < list.ListCount(); ++i) {
    if (vb::Left(list.List(i), width) == code) {
      list.SetListIndex(i);
      return;
    }
  }
  // The added entry stays in the list, so a later record with the same full-width code is matched
  // by the loop above instead of adding it twice.
  list.AddItem(code + " - (não cadastrado)");
  // NewIndex gives the place the entry really took, which need not be the end if the list is
  // sorted.
  list.SetListIndex(list.NewIndex());
}

}  // namespace

frmCadHistoricos_Fiscais::frmCadHistoricos_Fiscais() : forms::MasterForm(kForm) {
  SetCaption("Históricos e Exceções Fiscais");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(5);
  txtName.SetTag("LMRO");
  txtName.SetMaxLength(120);
  txtDesc.SetTag("LMR");
  txtDesc.SetMultiLine(true);
  for (ui::TextBox* code : {&txtCFOP_Code, &txtCFOP_OutState_Code}) {
    code->SetTag("MRU");
    code->SetMaxLength(10);
  }
  for (ui::TextBox* desc : {&txtCFOP_Desc, &txtCFOP_OutState_Desc}) {
    desc->SetTag("R");
    desc->SetMaxLength(100);
  }
  // The CFOP boxes start in the state chkCFOP_Alternativo_Click gives them when its switch is
  // unticked, because no rule has run yet.
  for (ui::TextBox* box :
       {&txtCFOP_Code, &txtCFOP_Desc, &txtCFOP_OutState_Code, &txtCFOP_OutState_Desc}) {
    box->SetEnabled(false);
    box->SetBackColor(kDisabledFieldColor);
  }
  // These six also start locked; they open only through the switch or option that governs each.
  for (ui::NumericEdit* field : {&txtICMS, &txtBase_ICMS, &txtIVA, &txtAliquota_PIS,
                                 &txtAliquota_COFINS, &txtBase_ST_Especifica}) {
    field->SetAllowNegative(false);
    field->SetEnabled(false);
    field->SetBackColor(kDisabledFieldColor);
  }
  tabHifs.SetTabCaption(0, "&Histórico");
  tabHifs.SetTabCaption(1, "Exceção Fiscal - &Geral");
  tabHifs.SetTabCaption(2, "Exceção Fiscal - &ICMS-ST");

  // The rules are wired to the controls here and are also called directly by new_record_defaults
  // and show_record, so that they run even when setting a value changes nothing.
  chkICMS.Click = [this] { chkICMS_Click(); };
  chkBaseICMS.Click = [this] { chkBaseICMS_Click(); };
  chkForcarIVA.Click = [this] { chkForcarIVA_Click(); };
  chkPIS.Click = [this] { chkPIS_Click(); };
  chkCOFINS.Click = [this] { chkCOFINS_Click(); };
  chkCFOP_Alternativo.Click = [this] { chkCFOP_Alternativo_Click(); };
  // optST_Sim_Padrao gets no handler here: choosing it keeps the adjusted-IVA box as it is,
  // whereas the other two modes untick it.
  optST_Nao.Click = [this] { optST_Nao_Click(); };
  optST_Sim_Diferencial.Click = [this] { optST_Sim_Diferencial_Click(); };
  optReducao_ST_Ignorar.Click = [this] { optReducao_ST_Ignorar_Click(); };
  optReducao_ST_Mesma.Click = [this] { optReducao_ST_Mesma_Click(); };
  optReducao_ST_Especifica.Click = [this] { optReducao_ST_Especifica_Click(); };
  txtBase_ST_Especifica.Change = [this] { txtBase_ST_Especifica_Change(); };
  // A changed CFOP code no longer matches its description nor the last search.
  txtCFOP_Code.Change = [this] {
    // Because of this, code that fills both boxes must write the CFOP code first and the
    // description second.
    txtCFOP_Desc.SetText({});
    core::SearchReturnValue().clear();
  };
  txtCFOP_OutState_Code.Change = [this] {
    txtCFOP_OutState_Desc.SetText({});
    core::SearchReturnValue().clear();
  };
  cmdClose.Click = [this] { cmdClose_Click(); };
  lay_out();
}

// Each Placement fills one container. A frame is first placed on its tab as a single item and then
// receives its own Placement for the controls inside it; the tab numbers match the captions set in
// the constructor.
void frmCadHistoricos_Fiscais::lay_out() {
  ui::Placement form(*this);
  form.wide(tlbToolBar).wide(tabHifs).buttons({cmdClose});

  ui::Placement history(tabHifs, 0);
  history.field("&Código", txtCode).field("Nome", txtName).field("&Histórico", txtDesc);
  history.row().field(fraMemo).field(fraAjuda);
  history.wide(fraDisponibilidade).wide(Label1);
  ui::Placement memo(fraMemo);
  memo.field(optTo_Memo1).field(optTo_Memo2);
  ui::Placement offered(fraDisponibilidade);
  offered.row().field(chkDisp_OS).field(chkDisp_Orc).field(chkDisp_PV);
  offered.row().field(chkDisp_NF).field(chkDisp_PC);
  ui::Placement help(fraAjuda);
  help.field(lblAjuda1).field(lblAjuda2).field(lblAjuda3).field(lblAjuda4).field(lblAjuda5);

  ui::Placement general(tabHifs, 1);
  general.field(chkCFOP_Alternativo);
  general.row().field("No Estado", txtCFOP_Code).field(txtCFOP_Desc);
  general.row().field("Fora do Estado", txtCFOP_OutState_Code).field(txtCFOP_OutState_Desc);
  general.wide(fraICMS).wide(lblNotaICMS).wide(fraPisCofins);
  ui::Placement icms(fraICMS);
  icms.field("Tabela A (Origem):", cboSit_Trib_A)
      .field("Tabela B (CST):", cboSit_Trib_B)
      .field("CSOSN (Simples Nacional):", cboCSOSN)
      .field(chkICMS, txtICMS)
      .field(chkBaseICMS, txtBase_ICMS);
  ui::Placement pis(fraPisCofins);
  pis.field(chkPIS, txtAliquota_PIS)
      .field(chkCOFINS, txtAliquota_COFINS)
      .field("Forçar este CST para o PIS:", cboCST_PIS)
      .field("Forçar este CST para o COFINS:", cboCST_COFINS);

  ui::Placement st(tabHifs, 2);
  st.field(chkForcarIVA, txtIVA);
  st.wide(fraModoST).wide(fraReducaoST).wide(fraExplicacao);
  ui::Placement mode(fraModoST);
  mode.field(optST_Nao)
      .field(optST_Sim_Padrao)
      .field(optST_Sim_Diferencial)
      .field(chkIgnorar_IVA_Ajustado);
  ui::Placement base(fraReducaoST);
  base.field(optReducao_ST_Ignorar)
      .field(optReducao_ST_Mesma)
      .field(optReducao_ST_Especifica)
      .field("%Base de Cálculo:", txtBase_ST_Especifica)
      .field(lblReducao);
  ui::Placement notes(fraExplicacao);
  notes.field(lblST1)
      .field(lblST2)
      .field(lblST2_Exemplo)
      .field(lblST3)
      .field(lblST4)
      .field(lblST5)
      .field(lblST6)
      .field(lblST7);
}

void frmCadHistoricos_Fiscais::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The print listing is fetched from the shared form instances; VoqBeforeAction fetches it again
  // before each print.
  ReportForm = &Forms().get<frmHistoricos_Fiscais_Listagem>();
  sTable = "Historicos_Fiscais";
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  bIsEditing = false;
  StartMasterForm();
  optTo_Memo1.SetValue(true);
  // Until this has run the code lists have no entries, not even the blank one.
  fill_code_lists();
}

// Fills the five code lists from a table that pairs each combo with its loader. Each pair has its
// own try block, so a failed query costs only its own list.
void frmCadHistoricos_Fiscais::fill_code_lists() {
  struct List {
    ui::ComboBox& combo;
    std::vector<registers::TaxCodeEntry> (*load)();
  };
  List lists[] = {
      {cboSit_Trib_A, &registers::icms_origins},
      {cboSit_Trib_B, &registers::icms_situations},
      {cboCSOSN, &registers::csosn_codes},
      {cboCST_PIS, &registers::pis_situations},
      {cboCST_COFINS, &registers::cofins_situations},
  };
  for (List& l : lists) {
    l.combo.Clear();
    // The blank entry must come first: selected_code reads index 0 as no code and select_code uses
    // it for a blank one.
    l.combo.AddItem("");
    try {
      // The loader returns its whole result before the first entry is added, so a failing load
      // leaves just the blank entry.
      for (const registers::TaxCodeEntry& e : l.load()) l.combo.AddItem(e.code + " - " + e.desc);
    } catch (const std::exception&) {
      // The list keeps its blank entry; the error is logged and shown, the form still opens.
      Marn_Generic::HandleError(true, false, "frmCadHistoricos_Fiscais.Form_Load()");
    }
    l.combo.SetListIndex(0);
  }
}

// --- screen rules ---------------------------------------------------------------------------

void frmCadHistoricos_Fiscais::chkICMS_Click() { apply_forced(chkICMS, txtICMS, true); }
void frmCadHistoricos_Fiscais::chkBaseICMS_Click() {
  apply_forced(chkBaseICMS, txtBase_ICMS, true);
}
void frmCadHistoricos_Fiscais::chkForcarIVA_Click() { apply_forced(chkForcarIVA, txtIVA, true); }
void frmCadHistoricos_Fiscais::chkPIS_Click() { apply_forced(chkPIS, txtAliquota_PIS, false); }
void frmCadHistoricos_Fiscais::chkCOFINS_Click() {
  apply_forced(chkCOFINS, txtAliquota_COFINS, false);
}

void frmCadHistoricos_Fiscais::chkCFOP_Alternativo_Click() {
  const bool on = ticked(chkCFOP_Alternativo);
  for (ui::TextBox* box :
       {&txtCFOP_Code, &txtCFOP_Desc, &txtCFOP_OutState_Code, &txtCFOP_OutState_Desc}) {
    // Unticking erases the texts, which matters for saving: screen_record copies the four boxes
    // without looking at the switch.
    if (!on) box->SetText({});
    box->SetEnabled(on);
    box->SetBackColor(on ? kEnabledFieldColor : kDisabledFieldColor);
  }
  if (on) {
    Voq_Proc::SafeSetFocus(&txtCFOP_Code);
  } else {
    // Drops the key of the last CFOP lookup, so it does not outlive the boxes it was meant for.
    core::SearchReturnValue().clear();
  }
}

// Without ICMS-ST the reduction goes back to the "Mesma" option with base 0, the same state
// screen_record stores for this mode.
void frmCadHistoricos_Fiscais::optST_Nao_Click() {
  chkIgnorar_IVA_Ajustado.SetValue(ui::vbUnchecked);
  optReducao_ST_Mesma.SetValue(true);
  optReducao_ST_Mesma_Click();
}

// The adjusted-IVA box counts only in the standard mode; screen_record stores 0 for it in the
// others.
void frmCadHistoricos_Fiscais::optST_Sim_Diferencial_Click() {
  chkIgnorar_IVA_Ajustado.SetValue(ui::vbUnchecked);
}

void frmCadHistoricos_Fiscais::optReducao_ST_Ignorar_Click() {
  // A base of 100 makes the label read a reduction of 0%.
  txtBase_ST_Especifica.SetValue(100);
  // Called directly so the label is refreshed even if the field already held this value.
  txtBase_ST_Especifica_Change();
  txtBase_ST_Especifica.SetEnabled(false);
  txtBase_ST_Especifica.SetBackColor(kDisabledFieldColor);
}

void frmCadHistoricos_Fiscais::optReducao_ST_Mesma_Click() {
  txtBase_ST_Especifica.SetValue(0);
  txtBase_ST_Especifica_Change();
  txtBase_ST_Especifica.SetEnabled(false);
  txtBase_ST_Especifica.SetBackColor(kDisabledFieldColor);
}

// The field opens at 0, which ValuesValidation refuses, so the user has to type a base before
// saving. A caller with a stored base must write it after this rule.
void frmCadHistoricos_Fiscais::optReducao_ST_Especifica_Click() {
  txtBase_ST_Especifica.SetValue(0);
  txtBase_ST_Especifica_Change();
  txtBase_ST_Especifica.SetEnabled(true);
  txtBase_ST_Especifica.SetBackColor(kEnabledFieldColor);
}

void frmCadHistoricos_Fiscais::txtBase_ST_Especifica_Change() {
  // The label shows the reduction: 100 minus the base, without trailing zeros.
  const double base = vb::Val(number_of(txtBase_ST_Especifica, 2));
  // Two decimals are printed and then trimmed: base 61.11 gives "38.89", base 90 gives "10.00" and
  // ends as "10". Base 0 gives "100.00", and the trimming of zeros stops at the point, so "100"
  // keeps its own.
  std::string reduction = fmt::format("{:.2f}", 100.0 - base);
  while (!reduction.empty() && reduction.back() == '0') reduction.pop_back();
  // A point left bare by the zeros goes too: "10." becomes "10".
  if (!reduction.empty() && reduction.back() == '.') reduction.pop_back();
  // A tiny negative difference prints as "-0.00", which the trimming turns into "-0".
  if (reduction == "-0") reduction = "0";
  // The separator is replaced last, because the trimming above looks for a point.
  const std::string separator = Marn_Generic::DecimalSeparator();
  if (const auto dot = reduction.find('.'); dot != std::string::npos) {
    reduction.replace(dot, 1, separator);
  }
  lblReducao.SetCaption("Redução: " + reduction + "%");
}

// --- the contract ---------------------------------------------------------------------------

void frmCadHistoricos_Fiscais::new_record_defaults() {
  for (ui::ComboBox* list :
       {&cboSit_Trib_A, &cboSit_Trib_B, &cboCSOSN, &cboCST_PIS, &cboCST_COFINS}) {
    // A list not filled yet has no entry to select.
    if (list->ListCount() > 0) list->SetListIndex(0);
  }
  chkBaseICMS.SetValue(ui::vbUnchecked);
  // The rule is called as well as the value set: the box may already be unticked, and the field
  // must still be zeroed and locked.
  chkBaseICMS_Click();
  chkICMS.SetValue(ui::vbUnchecked);
  chkICMS_Click();
  // Only the option is set here; the lines below reset the adjusted-IVA box and the reduction,
  // which is the rest of what optST_Nao_Click does.
  optST_Nao.SetValue(true);
  chkIgnorar_IVA_Ajustado.SetValue(ui::vbUnchecked);
  chkForcarIVA.SetValue(ui::vbUnchecked);
  chkForcarIVA_Click();
  chkPIS.SetValue(ui::vbUnchecked);
  chkPIS_Click();
  chkCOFINS.SetValue(ui::vbUnchecked);
  chkCOFINS_Click();
  // A new history is offered everywhere except through chkDisp_OS.
  chkDisp_OS.SetValue(ui::vbUnchecked);
  chkDisp_Orc.SetValue(ui::vbChecked);
  chkDisp_PV.SetValue(ui::vbChecked);
  chkDisp_NF.SetValue(ui::vbChecked);
  chkDisp_PC.SetValue(ui::vbChecked);
  optReducao_ST_Mesma.SetValue(true);
  optReducao_ST_Mesma_Click();
}

bool frmCadHistoricos_Fiscais::VoqBeforeAction(const std::string& sAction) {
  try {
    if (sAction == "BNew") new_record_defaults();
    // The list print is a shared instance that closing it destroys: take the live one.
    if (sAction == "BPrint") ReportForm = &Forms().get<frmHistoricos_Fiscais_Listagem>();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, "frmCadHistoricos_Fiscais.VoqBeforeAction()");
  }
  // An error above is reported but does not stop the action.
  return true;
}

void frmCadHistoricos_Fiscais::VoqAfterAction(const std::string& sAction) {
  // A history started from a typed code that no history has comes here without passing
  // VoqBeforeAction("BNew"): it gets the same defaults, instead of the switches, lists and
  // options of the history shown before it.
  try {
    // The blank key marks a record not stored yet, so the values of a loaded history are not
    // overwritten by the defaults.
    if (sAction == "BNew" && bIsEditing && vb::Trim(sCurrentKey).empty()) new_record_defaults();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, "frmCadHistoricos_Fiscais.VoqAfterAction()");
  }
}

std::string frmCadHistoricos_Fiscais::NewByCodeKey() {
  // Pads the typed code to the five places txtCode allows: "12" becomes "00012".
  return Voq_Proc::ZeroFill(vb::Trim(txtCode.Text()), 5);
}

// Returns an empty text when the record may be saved, otherwise one message naming all the failed
// fields at once.
std::string frmCadHistoricos_Fiscais::ValuesValidation() {
  std::vector<std::string> failed;
  if (vb::Trim(txtCode.Text()).empty()) failed.push_back("Código");
  // Alternative CFOPs are all or nothing: once the switch is ticked, both codes and both
  // descriptions are required.
  if (ticked(chkCFOP_Alternativo)) {
    const std::pair<const ui::TextBox*, const char*> boxes[] = {
        {&txtCFOP_Code, "CFOP no Estado"},
        {&txtCFOP_Desc, "Descrição CFOP no Estado"},
        {&txtCFOP_OutState_Code, "CFOP Fora do Estado"},
        {&txtCFOP_OutState_Desc, "Descrição CFOP Fora do Estado"},
    };
    for (const auto& [box, name] : boxes) {
      if (vb::Trim(box->Text()).empty()) failed.push_back(name);
    }
  }
  if (optReducao_ST_Especifica.Value()) {
    const double base = vb::Val(number_of(txtBase_ST_Especifica, 2));
    // Both limits are excluded because 0 and 100 are what screen_record stores for the other two
    // reduction options; a specific base of 0 would come back as "Mesma" on loading.
    if (!(base > 0 && base < 100)) {
      failed.push_back(
          "O %Base de Cálculo utilizado no cálculo do ICMS-ST (operação subsequente) é inválido. "
          "Ele precisa ser maior que 0 (zero) e menor que 100 (cem).");
    }
  }
  if (failed.empty()) return {};
  const bool many = failed.size() > 1;
  std::string list;
  for (const auto& f : failed) list += (list.empty() ? "" : ", ") + f;
  // The endings follow the count. One failure gives "Informação inválida no campo", the name, and
  // "1 erro  foi detectado!"; two give "Informações inválidas nos campos" and "2 erros  foram
  // detectados!".
  return std::string("Informaç") + (many ? "ões" : "ão") + " inválida" + (many ? "s" : "") + " no" +
         (many ? "s" : "") + " campo" + (many ? "s" : "") + "\r" + list + "\r" +
         std::to_string(failed.size()) + " erro" + (many ? "s" : "") + "  fo" +
         (many ? "ram" : "i") + " detectado" + (many ? "s" : "") + "!";
}

// Takes a snapshot of the controls without changing them. Fields that a switch or option leaves
// out are stored as no value or as fixed values, not as whatever the control happens to show.
registers::HistoricoFiscal frmCadHistoricos_Fiscais::screen_record() const {
  registers::HistoricoFiscal h;
  const std::string key = vb::Trim(sCurrentKey);
  // The id stays unset for a new history, which is how VoqSave later tells an insert from an
  // update.
  if (!key.empty()) h.id = static_cast<std::int64_t>(vb::Val(key));
  h.code = txtCode.Text();
  h.name = txtName.Text();
  h.text = txtDesc.Text();
  h.cfop_in = txtCFOP_Code.Text();
  h.cfop_in_desc = txtCFOP_Desc.Text();
  h.cfop_out = txtCFOP_OutState_Code.Text();
  h.cfop_out_desc = txtCFOP_OutState_Desc.Text();
  // An unticked switch yields no value, which differs from a forced 0: show_record ticks the box
  // for "0.000" and leaves it unticked for a missing value.
  auto forced = [](const ui::CheckBox& box, const ui::NumericEdit& field, int decimals) {
    return ticked(box) ? std::optional<std::string>(number_of(field, decimals)) : std::nullopt;
  };
  h.base_icms = forced(chkBaseICMS, txtBase_ICMS, 3);
  h.icms = forced(chkICMS, txtICMS, 3);
  h.aliquota_pis = forced(chkPIS, txtAliquota_PIS, 3);
  h.aliquota_cofins = forced(chkCOFINS, txtAliquota_COFINS, 3);
  // The IVA is kept with two decimals, the other forced values with three.
  h.iva = forced(chkForcarIVA, txtIVA, 2);
  // The widths must be the ones show_record passes to select_code, or a code would not survive a
  // load followed by a save.
  h.origin = selected_code(cboSit_Trib_A, 1);
  h.cst = selected_code(cboSit_Trib_B, 2);
  h.csosn = selected_code(cboCSOSN, 3);
  h.cst_pis = selected_code(cboCST_PIS, 2);
  h.cst_cofins = selected_code(cboCST_COFINS, 2);
  if (optTo_Memo1.Value()) {
    h.memo_to = 1;
  } else if (optTo_Memo2.Value()) {
    h.memo_to = 2;
  }
  const bool standard = optST_Sim_Padrao.Value();
  // The standard mode takes precedence, so at most one of the two ST flags is 1; both are 0 when
  // ST is off.
  const bool differential = !standard && optST_Sim_Diferencial.Value();
  h.st_padrao = standard ? 1 : 0;
  h.st_diferencial = differential ? 1 : 0;
  // The && binds tighter than the conditional, so the flag is 1 only with the standard mode and
  // the box ticked.
  h.st_ignorar_iva_ajustado = standard && ticked(chkIgnorar_IVA_Ajustado) ? 1 : 0;
  if (standard || differential) {
    if (optReducao_ST_Ignorar.Value()) {
      h.st_ignorar_reducao = 1;
      // The base comes from the option and not from the field, which can show 0 for this option
      // after a load.
      h.st_base = "100";
    } else if (optReducao_ST_Mesma.Value()) {
      h.st_ignorar_reducao = 0;
      h.st_base = "0";
    } else if (optReducao_ST_Especifica.Value()) {
      h.st_ignorar_reducao = 0;
      h.st_base = number_of(txtBase_ST_Especifica, 3);
    }
  } else {
    // With ST off, the reduction is stored as the "Mesma" option, whatever the option buttons
    // show.
    h.st_ignorar_reducao = 0;
    h.st_base = "0";
  }
  h.show_os = ticked(chkDisp_OS) ? 1 : 0;
  h.show_orc = ticked(chkDisp_Orc) ? 1 : 0;
  h.show_pv = ticked(chkDisp_PV) ? 1 : 0;
  h.show_nf = ticked(chkDisp_NF) ? 1 : 0;
  h.show_pc = ticked(chkDisp_PC) ? 1 : 0;
  return h;
}

bool frmCadHistoricos_Fiscais::VoqSave() {
  const registers::HistoricoFiscal h = screen_record();
  std::optional<std::int64_t> key;
  // The key is set inside the transaction, so it counts only if DoTransaction also reports
  // success.
  const bool done = Marn_Generic::DoTransaction([&] { key = registers::save_historico(h); },
                                                "frmCadHistoricos_Fiscais.VoqSave()");
  // Goes back to the first tab whether or not the save worked.
  tabHifs.SetTab(0);
  if (!done || !key) return false;
  // h was read before saving, so its missing id still tells that this was a new history.
  if (!h.id) {
    // The new history is the one shown from now on, with its code as stored.
    sCurrentKey = std::to_string(*key);
    txtCode.SetText(registers::stored_historico_code(h.code));
  }
  return true;
}

// Returns true only if the row was deleted; a blank key, a failed transaction or a history still
// referenced gives false.
bool frmCadHistoricos_Fiscais::VoqDelete() {
  const std::string key = vb::Trim(sCurrentKey);
  // Val reads leading digits and ignores the rest, so a key such as "12x" would point at history
  // 12; keys that are not purely digits are turned away first.
  if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) return false;
  const std::int64_t id = static_cast<std::int64_t>(vb::Val(key));
  registers::DeleteOutcome outcome;
  const bool done = Marn_Generic::DoTransaction([&] { outcome = registers::delete_historico(id); },
                                                "frmCadHistoricos_Fiscais.VoqDelete()");
  if (!done) return false;
  // References found by the delete are shown to the user, and the history counts as not deleted.
  if (!outcome.references.empty()) {
    ui::MsgBox(registers::referenced_historico_message(outcome.references), ui::vbExclamation,
               core::kAppTitle);
    return false;
  }
  return outcome.deleted;
}

// Shows a stored record. Throughout, the switch is set first, its rule is run next and the stored
// value is written last, since the rules clear or lock fields.
void frmCadHistoricos_Fiscais::show_record(const registers::HistoricoFiscal& h) {
  txtCode.SetText(h.code);
  txtDesc.SetText(h.text);
  txtName.SetText(h.name);

  // The in-state code alone decides whether the switch is ticked.
  if (!vb::Trim(h.cfop_in).empty()) {
    chkCFOP_Alternativo.SetValue(ui::vbChecked);
    chkCFOP_Alternativo_Click();
    // Each code goes before its description, because the code's Change handler empties the
    // description.
    txtCFOP_Code.SetText(h.cfop_in);
    txtCFOP_Desc.SetText(h.cfop_in_desc);
    txtCFOP_OutState_Code.SetText(h.cfop_out);
    txtCFOP_OutState_Desc.SetText(h.cfop_out_desc);
  } else {
    chkCFOP_Alternativo.SetValue(ui::vbUnchecked);
    chkCFOP_Alternativo_Click();
  }

  // Ties one forced value to its switch, its field and its rule. It holds references into the
  // record, so it must not outlive h.
  struct Forced {
    const std::optional<std::string>& value;
    ui::CheckBox& box;
    ui::NumericEdit& field;
    void (frmCadHistoricos_Fiscais::*rule)();
    bool two_decimals;
  };
  Forced forced[] = {
      {h.base_icms, chkBaseICMS, txtBase_ICMS, &frmCadHistoricos_Fiscais::chkBaseICMS_Click, false},
      {h.icms, chkICMS, txtICMS, &frmCadHistoricos_Fiscais::chkICMS_Click, false},
      {h.iva, chkForcarIVA, txtIVA, &frmCadHistoricos_Fiscais::chkForcarIVA_Click, true},
      {h.aliquota_pis, chkPIS, txtAliquota_PIS, &frmCadHistoricos_Fiscais::chkPIS_Click, false},
      {h.aliquota_cofins, chkCOFINS, txtAliquota_COFINS, &frmCadHistoricos_Fiscais::chkCOFINS_Click,
       false},
  };
  for (Forced& f : forced) {
    // The rule runs for each switch, so a field whose value is missing is zeroed and locked
    // instead of keeping the number of the record shown before.
    f.box.SetValue(f.value ? ui::vbChecked : ui::vbUnchecked);
    (this->*f.rule)();
    if (f.value) {
      // The IVA is brought to two decimals, as it is saved; the others are read as stored.
      const std::string shown =
          f.two_decimals ? Marn_Generic::SqlNumber(db::Value(*f.value), 2) : *f.value;
      f.field.SetValue(vb::Val(shown));
    }
  }

  select_code(cboSit_Trib_A, h.origin, 1);
  select_code(cboSit_Trib_B, h.cst, 2);
  select_code(cboCSOSN, h.csosn, 3);
  select_code(cboCST_PIS, h.cst_pis, 2);
  select_code(cboCST_COFINS, h.cst_cofins, 2);

  // Any value other than 2, a missing one included, shows the first memo option.
  if (h.memo_to == 2) {
    optTo_Memo2.SetValue(true);
  } else {
    optTo_Memo1.SetValue(true);
  }

  // If both flags are stored, standard wins, in the same order as screen_record.
  if (h.st_padrao) {
    optST_Sim_Padrao.SetValue(true);
  } else if (h.st_diferencial) {
    optST_Sim_Diferencial.SetValue(true);
    optST_Sim_Diferencial_Click();
  } else {
    optST_Nao.SetValue(true);
    optST_Nao_Click();
  }
  // This comes after the mode, because the rules of the other two modes untick the box.
  chkIgnorar_IVA_Ajustado.SetValue(h.st_ignorar_iva_ajustado ? ui::vbChecked : ui::vbUnchecked);

  if (h.st_ignorar_reducao.value_or(0)) {
    optReducao_ST_Ignorar.SetValue(true);
    txtBase_ST_Especifica.SetValue(0);
    txtBase_ST_Especifica_Change();
    txtBase_ST_Especifica.SetEnabled(false);
    txtBase_ST_Especifica.SetBackColor(kDisabledFieldColor);
  } else {
    // A missing base counts as 0 and so leads to the "Mesma" option.
    const double v = vb::Val(Marn_Generic::SqlNumber(db::Value(h.st_base.value_or("0")), 2));
    // A stored 58.33 selects the specific option; 0, or 100 without the ignore flag, falls to
    // "Mesma".
    if (v > 0 && v < 100) {
      optReducao_ST_Especifica.SetValue(true);
      optReducao_ST_Especifica_Click();
      // Written after the rule, which sets the field to 0.
      txtBase_ST_Especifica.SetValue(v);
    } else {
      optReducao_ST_Mesma.SetValue(true);
      optReducao_ST_Mesma_Click();
    }
  }

  chkDisp_OS.SetValue(h.show_os ? ui::vbChecked : ui::vbUnchecked);
  chkDisp_Orc.SetValue(h.show_orc ? ui::vbChecked : ui::vbUnchecked);
  chkDisp_PV.SetValue(h.show_pv ? ui::vbChecked : ui::vbUnchecked);
  chkDisp_NF.SetValue(h.show_nf ? ui::vbChecked : ui::vbUnchecked);
  chkDisp_PC.SetValue(h.show_pc ? ui::vbChecked : ui::vbUnchecked);
}

// Loads the history whose id is in sCurrentKey and returns whether it was found. If it was not,
// the record's controls keep their contents, apart from the padding of the code at the end.
bool frmCadHistoricos_Fiscais::VoqLoad() {
  bool found = false;
  for (;;) {
    try {
      const std::string key = vb::Trim(sCurrentKey);
      std::optional<registers::HistoricoFiscal> h;
      // The digits test keeps Val from reading only part of a key, and 18 digits are sure to fit a
      // 64-bit integer, whose maximum has 19.
      if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos &&
          key.size() <= 18) {
        h = registers::load_historico(static_cast<std::int64_t>(vb::Val(key)));
      }
      if (h) {
        show_record(*h);
        found = true;
      }
      // Reached with or without a record: only an error answered with retry repeats the loop.
      break;
    } catch (const std::exception&) {
      // A retry starts over from the key, so a display that broke off halfway is filled again from
      // the beginning.
      if (Marn_Generic::HandleError(true, true, "frmCadHistoricos_Fiscais.VoqLoad()") !=
          Marn_Generic::kErrorRetry) {
        break;
      }
    }
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  // This also runs when nothing was found, so the code on the screen is padded in either case.
  txtCode.SetText(Voq_Proc::ZeroFill(vb::Trim(txtCode.Text()), 3));
  return found;
}

// The focused control decides what is searched: the history code loads a whole record, a CFOP code
// fills only its own pair of boxes, and anything else finds nothing.
bool frmCadHistoricos_Fiscais::Search(const std::string& sCode) {
  ui::Control* active = ActiveControl();
  if (active == &txtCode) {
    std::optional<std::int64_t> id;
    try {
      id = registers::find_historico_by_code(sCode);
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, true, "frmCadHistoricos_Fiscais.Search()");
    }
    // An unknown code or a failed query leaves the key blank, and VoqLoad then returns false
    // without querying.
    sCurrentKey = id ? std::to_string(*id) : std::string();
    return VoqLoad();
  }
  if (active == &txtCFOP_Code || active == &txtCFOP_OutState_Code) {
    // The typed code is handed over as the search value, which VoqLoadField uses as its lookup
    // key. The cast holds because active was just compared with two text boxes.
    core::SearchReturnValue() = static_cast<ui::TextBox*>(active)->Text();
    return VoqLoadField();
  }
  return false;
}

// Looks up the search value and fills the focused CFOP code with its description. It depends on
// the focus still being on one of the two code boxes.
bool frmCadHistoricos_Fiscais::VoqLoadField() {
  ui::Control* active = ActiveControl();
  ui::TextBox* code = nullptr;
  ui::TextBox* desc = nullptr;
  if (active == &txtCFOP_Code) {
    code = &txtCFOP_Code;
    desc = &txtCFOP_Desc;
  } else if (active == &txtCFOP_OutState_Code) {
    code = &txtCFOP_OutState_Code;
    desc = &txtCFOP_OutState_Desc;
  } else {
    return false;
  }
  bool found = false;
  try {
    if (const auto entry = registers::fiscal_classification_by_key(core::SearchReturnValue())) {
      // The code is written first: its Change handler empties the description and the search
      // value, so the description has to follow.
      code->SetText(entry->code);
      desc->SetText(entry->desc);
      found = true;
    } else {
      // A key without an entry is dropped so that it is not looked up again; the typed code stays
      // in the box.
      core::SearchReturnValue().clear();
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCadHistoricos_Fiscais.VoqLoadField()");
  }
  // The focus returns to the code box whether or not an entry was found.
  Voq_Proc::SafeSetFocus(active);
  return found;
}

std::string frmCadHistoricos_Fiscais::FindTableName(ui::Control* active) {
  if (active == &txtCode) return "Historicos_Fiscais";
  if (active == &txtCFOP_Code || active == &txtCFOP_OutState_Code) return "Fiscal_Classification";
  return {};
}

std::string frmCadHistoricos_Fiscais::FindFieldName(ui::Control* active) {
  // The search shows the name followed by the trimmed text in brackets, as "name[text]".
  if (active == &txtCode) return "hifs_nome || '[' || RTRIM(LTRIM(hifs_desc)) || ']'";
  if (active == &txtCFOP_Code || active == &txtCFOP_OutState_Code) return "clas_desc";
  return {};
}

std::string frmCadHistoricos_Fiscais::FindReturnFieldName(ui::Control* active) {
  // The id is returned and not the code, because VoqLoad reads sCurrentKey as an id.
  if (active == &txtCode) return "hifs_id";
  if (active == &txtCFOP_Code || active == &txtCFOP_OutState_Code) return "clas_pkey";
  return {};
}

// The searches offered by this form have no filter of their own, whichever control is active.
std::string frmCadHistoricos_Fiscais::FindWhereClause(ui::Control*) { return {}; }

void frmCadHistoricos_Fiscais::ReportSortFields() {
  auto* listing = dynamic_cast<frmHistoricos_Fiscais_Listagem*>(ReportForm);
  // The cast gives null when ReportForm is unset or is another form, and there are then no lists
  // to fill.
  if (!listing) return;
  listing->cboOrd1.Clear();
  listing->cboOrd2.Clear();
  // The third list is only emptied: there are two sort columns, and the first two lists offer
  // both.
  listing->cboOrd3.Clear();
  for (ui::ComboBox* list : {&listing->cboOrd1, &listing->cboOrd2}) {
    // Each entry is the visible label padded to 50 places with the column name after it, so the
    // width must stay the same for whatever reads the column back.
    list->AddItem(Voq_Proc::PadText("Código", 50, 1) + "hifs_code");
    list->AddItem(Voq_Proc::PadText("Histórico", 50, 1) + "hifs_desc");
  }
}

void frmCadHistoricos_Fiscais::cmdClose_Click() { Unload(); }

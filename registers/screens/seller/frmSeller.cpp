/*
 * Looks up an employee and shows, edits and stores the seller kept under that employee's key. A
 * successful look-up sets sCurrentKey and loads the card if no key was held; a changed code
 * empties the card and drops the key, so the next look-up loads again. Saving gathers the controls
 * into one record and hands it to the store with the keys in the lines grid. The monthly goals are
 * what is stored; the annual total and quarter captions are worked out from them. Code that sets a
 * restriction box runs its click handler first and writes the number of days after.
 */
#include "registers/screens/seller/frmSeller.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/voq_proc_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/voq_proc_forms_controls.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/common/register_messages.h"
#include "registers/screens/seller/frmSeller_Report.h"
#include "security/rights/Cls_Security.h"

namespace registers {

namespace {

constexpr const char* kMonths[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                   "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
// Entry 0 of cboTSQL. record_of_card compares the list's text with this constant and stores empty
// text for it, so the entry and the comparison must share it.
constexpr const char* kNoRestriction = "<NÃO APLICAR>";
constexpr const char* kFlowProcedure = "SP_FLUXO_SELLER_V01";

// A goal as the arithmetic reads it: cut (not rounded) to two decimals.
vb::Currency goal(double value) { return vb::truncate_to(vb::Currency::from_double(value), 2); }

// The index counts from 1, giving SELLER_META_1_NOME to SELLER_META_3_NOME; a caller looping from
// 0 adds one.
std::string setting_key(int index) { return "SELLER_META_" + std::to_string(index) + "_NOME"; }

// Company, site and code in that order, the same prefix perEmployee_Search puts before an
// employee's code. That is what makes a seller's key equal to its employee's key.
std::string seller_key(const std::string& code) {
  return Session().CompanyCode + Session().SiteCode + code;
}

}  // namespace

frmSeller::frmSeller() : forms::MasterForm("frmSeller") {
  SetCaption("Vendedores");
  for (int i = 0; i < 12; ++i) {
    // Control names count from 1 while the array counts from 0: txtMeta_Mes[0] is txtMeta_Mes_1.
    txtMeta_Mes[i] =
        std::make_unique<ui::NumericEdit>(this, "txtMeta_Mes_" + std::to_string(i + 1), 2);
    txtMeta_Mes[i]->SetTag("MR");
    // The empty name tells Calc_Metas that a month was edited, so it adds the months up instead of
    // spreading the annual goal over them.
    txtMeta_Mes[i]->LostFocus = [this] { Calc_Metas(""); };
  }
  for (int i = 0; i < 4; ++i) {
    lblMeta_Trimestre[i] =
        std::make_unique<ui::Label>(this, "lblMeta_Trimestre_" + std::to_string(i + 1));
  }
  for (int i = 0; i < 3; ++i) {
    lblMeta_Nome[i] = std::make_unique<ui::Label>(
        this, "lblMeta_" + std::to_string(i + 1) + "_Nome", "Meta " + std::to_string(i + 1));
    // i is captured by value, since the loop variable is gone when the click arrives; the handler
    // takes the goal's number from 1 to 3.
    lblMeta_Nome[i]->DblClick = [this, i] { lblMeta_Nome_DblClick(i + 1); };
    txtMeta[i] = std::make_unique<ui::NumericEdit>(this, "txtMeta_" + std::to_string(i + 1), 2);
    txtMeta[i]->SetTag("MR");
  }
  perEmployee.SetTag("N");
  perEmployee.SetCodeWidth(7);
  txtAlia.SetTag("MRO");
  for (ui::Control* c :
       {static_cast<ui::Control*>(&txtRate), static_cast<ui::Control*>(&txtMax_Disc_Rate),
        static_cast<ui::Control*>(&txtMeta_Anual), static_cast<ui::Control*>(&txtMK_Meta),
        static_cast<ui::Control*>(&txtPronto)}) {
    c->SetTag("MR");
  }
  cboTipo.SetTag("Z");
  cboGrupo.SetTag("Z");
  cboTSQL.SetTag("Z");
  chkInativo.SetTag("S");
  rptRamo.Columns().Add(0, "Ramo de Atividade", 300);
  // This hidden column carries the key of the line of business. line_keys reads it by position, so
  // it must stay the second item that add_line puts in a record.
  rptRamo.Columns().Add(1, "ramo_pkey", 0, false).SetVisible(false);
  TabControl1.SetTabCaption(0, "Metas de Venda e Faturamento");
  TabControl1.SetTabCaption(1, "Outros");
  TabControl1.SetTabCaption(2, "Restrições");

  perEmployee.Search = [this](std::string& Key, bool& Found, int Mode) {
    perEmployee_Search(Key, Found, Mode);
  };
  perEmployee.Change = [this] { perEmployee_Change(); };
  // Passing the field's own name makes Calc_Metas spread the annual figure over the twelve months.
  txtMeta_Anual.LostFocus = [this] { Calc_Metas(txtMeta_Anual.Name()); };
  chkRestricao_Dias_Orc.Click = [this] { chkRestricao_Dias_Orc_Click(); };
  chkRestricao_Dias_PV.Click = [this] { chkRestricao_Dias_PV_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };

  ui::Placement form(*this);
  form.wide(cmbToolbar).field("Funcionário:", perEmployee);
  form.row().field("Fantasia:", txtAlia).field("Tipo:", cboTipo).field("Grupo:", cboGrupo);
  form.row()
      .field("Comissão: (%)", txtRate)
      .field("Limite de Desconto: (%)", txtMax_Disc_Rate)
      .field(chkRece)
      .field(chkInativo);
  form.wide(TabControl1).buttons({cmdClose});
  ui::Placement goals(TabControl1, 0);
  goals.wide(fraMetas)
      .wide(fraMetasPers)
      .field("Meta Geral de Mark-Up praticado sobre Vendas e Faturamento: (%)", txtMK_Meta);
  ui::Placement months(fraMetas);
  for (int q = 0; q < 4; ++q) {
    ui::PlacementRow row = months.row();
    // Row q takes months q * 3 to q * 3 + 2, the same grouping Calc_Metas sums: q = 1 gives Abr,
    // Mai and Jun.
    for (int m = 0; m < 3; ++m) row.field(kMonths[q * 3 + m], *txtMeta_Mes[q * 3 + m]);
    row.field(std::to_string(q + 1) + "° Trimeste:", *lblMeta_Trimestre[q]);
  }
  months.field("Meta Anual:", txtMeta_Anual);
  ui::Placement custom(fraMetasPers);
  ui::PlacementRow customs = custom.row();
  for (int i = 0; i < 3; ++i) customs.field(*lblMeta_Nome[i], *txtMeta[i]);
  custom.wide(lblMetaHint);
  ui::Placement others(TabControl1, 1);
  others.wide(fraRamo).field("Telefone Sistema Pronto:", txtPronto);
  ui::Placement lines(fraRamo);
  lines.row().field(cboRamo).field(cmdAdicionar).field(cmdRemover).done().wide(rptRamo);
  ui::Placement rights(TabControl1, 2);
  rights.field(chkFreeMetas)
      .field(chkFreeMetas_Orc)
      .field(chkFreeMetas_PV)
      .field(chkFreeMetas_NF)
      .field(chkFreeMetas_Balcao)
      .field(chkBalcao_Venda_Livre)
      .field(chkFree_Cliente_Visitas)
      .row()
      .field(chkRestricao_Dias_Orc)
      .field("dias", txtRestricao_Dias_Orc)
      .row()
      .field(chkRestricao_Dias_PV)
      .field("dias", txtRestricao_Dias_PV)
      .done()
      .field("Aplicar Restrição por Interceptação de Fluxo (Procedures T-SQL):", cboTSQL)
      .wide(lblTSQLNote);
}

void frmSeller::Form_Load() {
  ReportForm = &Forms().get<frmSeller_Report>();
  Voq_Proc::CenterForm(*this);
  sTable = "Seller";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = false;
  StartMasterForm();
  bDefaultF3Search = true;
  // The keys "2" and "4" are the values kept in the record's type; VoqLoad finds the entry by them
  // and record_of_card reads them back.
  ui::add_keyed(cboTipo, "INTERNO", "2");
  ui::add_keyed(cboTipo, "EXTERNO", "4");
  cboTipo.SetListIndex(-1);
  Load_Metas_Nomes();
  for (const SellerLine& line : store_.all_lines()) ui::add_keyed(cboRamo, line.desc, line.key);
  // The blank first entry lets a seller belong to no group.
  cboGrupo.AddItem("");
  for (const std::string& g : store_.groups()) cboGrupo.AddItem(g);
  cboGrupo.SetListIndex(0);
  cboTSQL.AddItem(kNoRestriction);
  cboTSQL.AddItem(kFlowProcedure);
  cboTSQL.SetListIndex(0);
  // Run by hand so that each days field agrees with its box from the start: an unchecked box means
  // -1 in a disabled field.
  chkRestricao_Dias_Orc_Click();
  chkRestricao_Dias_PV_Click();
  // Lines of business can be changed only while editing; VoqAfterAction turns these buttons on for
  // "BEDIT".
  cmdAdicionar.SetEnabled(false);
  cmdRemover.SetEnabled(false);
}

void frmSeller::Form_Activate() {
  forms::MasterForm::Form_Activate();
  show_buttons(false);
}

// Save, Delete, Undo, Find and Print shown; New never; Edit once an employee is found.
void frmSeller::show_buttons(bool edit_visible) {
  forms::StandardButtons shown;
  shown.New = false;
  shown.Edit = edit_visible;
  mod_Cadastro_Codejock::SetButtonsVisible(&cmbToolbar, shown);
}

// Gives the card's messages the same title and footer. The result is the button pressed, which
// cmdRemover_Click compares with tdbYes.
int frmSeller::task(const std::string& instruction, const std::string& content, int buttons,
                    int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, 3);
}

// Resolves the employee either from the typed code or, in search mode, from a search window. Key
// receives the full employee key and Found tells whether an employee with a description was
// reached; the first success after the key was dropped also loads the seller.
void frmSeller::perEmployee_Search(std::string& Key, bool& Found, int Mode) {
  const std::string prefix = Session().CompanyCode + Session().SiteCode;
  if (Mode != ui::kLookupSearch) {
    // The code is filled with zeros to seven places before the query, because VoqLoad takes the
    // last seven characters of a key as the code.
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perEmployee.Code()), 7);
    if (code != perEmployee.Code()) perEmployee.SetCode(code);
    std::optional<std::pair<std::string, std::string>> e = store_.employee(prefix + code);
    perEmployee.SetDescription(e ? e->second : std::string());
    Key = prefix + code;
  } else {
    // Only the employees of the session's company and site, whose keys a seller can take.
    Cls_Search_Generic search;
    search.Table = "employee";
    search.SearchField = "empl_desc";
    search.ReturnField = "empl_pkey";
    search.WHEREClause = "empl_pkey LIKE '" + Voq_Proc::SqlText(prefix) + "%'";
    // A cancelled search, or one without a key, leaves Key, Found and the card as they were.
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    std::optional<std::pair<std::string, std::string>> e = store_.employee(search.GenericPkey());
    if (!e) return;
    perEmployee.SetCode(e->first);
    perEmployee.SetDescription(e->second);
    Key = search.GenericPkey();
  }
  // The description decides: an unknown code has just been given an empty one, so it counts as not
  // found.
  Found = !vb::Trim(perEmployee.Description()).empty();
  if (!Found) return;
  show_buttons(true);
  // Loads only when no key is held, so confirming the employee shown does not overwrite edits.
  // sCurrentKey must be set before VoqLoad, which raises this look-up again; the key already held
  // stops that second pass from loading once more.
  if (sCurrentKey.empty()) {
    sCurrentKey = seller_key(perEmployee.Code());
    VoqLoad();
  }
}

void frmSeller::perEmployee_Change() {
  // A look-up that only confirms the employee shown changes nothing on the card.
  if (perEmployee.Code() == shown_code_) return;
  // Recorded before the card is emptied, so a further change event with the same code returns at
  // once.
  shown_code_ = perEmployee.Code();
  // loaded_ is false while VoqLoad runs, so a code change it causes cannot drop the key being
  // loaded. Otherwise the key is emptied here, which lets the next successful look-up load another
  // seller.
  if (loaded_ && !vb::Trim(sCurrentKey).empty()) {
    show_buttons(false);
    Voq_Proc::ClearFields(*this);
    sCurrentKey.clear();
  }
  // From here on the resets run even when no seller was loaded. During a load they do no harm, as
  // VoqLoad writes these controls after it has set the code.
  cboTipo.SetListIndex(-1);
  for (ui::CheckBox* c :
       {&chkRece, &chkInativo, &chkFreeMetas, &chkFreeMetas_Orc, &chkFreeMetas_PV,
        &chkFreeMetas_Balcao, &chkBalcao_Venda_Livre, &chkFree_Cliente_Visitas, &chkFreeMetas_NF}) {
    c->SetValue(0);
  }
  rptRamo.Records().DeleteAll();
  rptRamo.Populate();
  cboGrupo.SetText("");
  cboTSQL.SetListIndex(0);
  chkRestricao_Dias_Orc.SetValue(0);
  // The handler puts the days field back to -1 and disables it, in step with the box just cleared.
  chkRestricao_Dias_Orc_Click();
  chkRestricao_Dias_PV.SetValue(0);
  chkRestricao_Dias_PV_Click();
}

// Shows the seller stored under sCurrentKey and returns whether there was one. Without a record it
// returns false and leaves the key and the controls' values alone, so an employee who does not
// sell yet stays on the card.
bool frmSeller::VoqLoad() {
  loaded_ = false;
  bool found = false;
  try {
    if (std::optional<SellerRecord> r = store_.load(sCurrentKey)) {
      Voq_Proc::ClearFields(*this);
      // The code is the key's tail: "AABB0000123" gives "0000123". A key shorter than seven
      // characters is taken whole, since the subtraction would otherwise wrap below zero.
      perEmployee.SetCode(sCurrentKey.size() >= 7 ? sCurrentKey.substr(sCurrentKey.size() - 7)
                                                  : sCurrentKey);
      // The record holds no employee name; this look-up brings the description back through
      // perEmployee_Search.
      perEmployee.RaiseLookup(ui::kLookupCode);
      txtRate.SetValue(r->rate);
      txtMax_Disc_Rate.SetValue(r->max_disc_rate);
      txtAlia.SetText(r->alia);
      cboTipo.SetListIndex(r->type.empty() ? -1 : ui::find_key(cboTipo, r->type));
      chkRece.SetValue(r->comi_rece ? 1 : 0);
      chkInativo.SetValue(r->inativo ? 1 : 0);
      chkFreeMetas.SetValue(r->free_metas ? 1 : 0);
      chkFreeMetas_Orc.SetValue(r->free_orc ? 1 : 0);
      chkFreeMetas_PV.SetValue(r->free_pv ? 1 : 0);
      chkFreeMetas_NF.SetValue(r->free_fat ? 1 : 0);
      chkFreeMetas_Balcao.SetValue(r->free_balcao ? 1 : 0);
      chkBalcao_Venda_Livre.SetValue(r->balcao_venda_livre ? 1 : 0);
      chkFree_Cliente_Visitas.SetValue(r->free_clientes_visita ? 1 : 0);
      for (int i = 0; i < 3; ++i) txtMeta[i]->SetValue(r->meta[i]);
      for (int i = 0; i < 12; ++i) txtMeta_Mes[i]->SetValue(r->meta_mes[i].to_double());
      txtMK_Meta.SetValue(r->meta_markup);
      cboGrupo.SetText(r->grupo);
      txtPronto.SetText(r->pronto_fone);
      // Zero or more means the restriction applies, and a negative number means none. The order
      // matters: the handler writes 30 or -1, so the stored number must come last. A stored 15
      // passes through 30 and ends as 15.
      chkRestricao_Dias_Orc.SetValue(r->filtro_dias_orc >= 0 ? 1 : 0);
      chkRestricao_Dias_Orc_Click();
      txtRestricao_Dias_Orc.SetValue(static_cast<double>(r->filtro_dias_orc));
      chkRestricao_Dias_PV.SetValue(r->filtro_dias_pv >= 0 ? 1 : 0);
      chkRestricao_Dias_PV_Click();
      txtRestricao_Dias_PV.SetValue(static_cast<double>(r->filtro_dias_pv));
      // No procedure stored is no restriction, whatever the seller shown before had.
      const int tsql = Voq_Proc::FindListItem(r->restricao_fluxo_tsql, cboTSQL);
      // A procedure name that the list does not hold also falls to entry 0.
      cboTSQL.SetListIndex(r->restricao_fluxo_tsql.empty() || tsql < 0 ? 0 : tsql);
      // Must follow the twelve months above, because the annual goal and the quarter captions are
      // summed from them and are not in the record.
      Calc_Metas("");
      Load_Ramos(sCurrentKey);
      show_buttons(true);
      found = true;
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmSeller.VoqLoad()");
  }
  // Reached after a failure or a missing record as well. From here a change to another code clears
  // the card again, while one that repeats this code is ignored.
  shown_code_ = perEmployee.Code();
  loaded_ = true;
  Voq_Proc::FocusFirstControl(*this, false);
  if (perEmployee.Enabled()) Voq_Proc::SafeSetFocus(&perEmployee);
  return found;
}

// Collects the captions of the fields that fail, so that one message can name them together. The
// employee is tested by its description, which is empty when the code matched nobody.
std::string frmSeller::ValuesValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(perEmployee.Description()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtAlia.Text()).empty()) invalid.push_back("Fantasia");
  if (cboTipo.ListIndex() < 0) invalid.push_back("Tipo");
  // Both limits are allowed, and the value is cut to two decimals before the test: 100.009 becomes
  // 100.00 and passes, 100.01 fails.
  auto out_of_range = [](double v) {
    const vb::Currency rate = goal(v);
    return rate < vb::Currency() || rate > vb::Currency::from_units(100);
  };
  if (out_of_range(txtRate.Value())) invalid.push_back("Comissão");
  if (out_of_range(txtMax_Disc_Rate.Value())) invalid.push_back("Limite de Desconto");
  return invalid_fields_message(invalid);
}

// The counterpart of VoqLoad: a field added to one must be added to the other, or a save would
// replace the stored value with the record's default. The annual goal is left out because it
// follows from the months.
SellerRecord frmSeller::record_of_card() const {
  SellerRecord r;
  r.alia = txtAlia.Text();
  r.type = ui::selected_key(cboTipo);
  r.grupo = cboGrupo.Text();
  r.rate = txtRate.Value();
  r.max_disc_rate = txtMax_Disc_Rate.Value();
  r.comi_rece = chkRece.Value() != 0;
  r.inativo = chkInativo.Value() != 0;
  r.free_metas = chkFreeMetas.Value() != 0;
  r.free_orc = chkFreeMetas_Orc.Value() != 0;
  r.free_pv = chkFreeMetas_PV.Value() != 0;
  r.free_fat = chkFreeMetas_NF.Value() != 0;
  r.free_balcao = chkFreeMetas_Balcao.Value() != 0;
  r.balcao_venda_livre = chkBalcao_Venda_Livre.Value() != 0;
  r.free_clientes_visita = chkFree_Cliente_Visitas.Value() != 0;
  for (int i = 0; i < 3; ++i) r.meta[i] = txtMeta[i]->Value();
  for (int i = 0; i < 12; ++i) r.meta_mes[i] = vb::Currency::from_double(txtMeta_Mes[i]->Value());
  r.meta_markup = txtMK_Meta.Value();
  // With its box unchecked the field holds -1, which VoqLoad reads back as no restriction.
  r.filtro_dias_orc = static_cast<long>(txtRestricao_Dias_Orc.Value());
  r.filtro_dias_pv = static_cast<long>(txtRestricao_Dias_PV.Value());
  // "<NÃO APLICAR>" is stored as no procedure, so the sales flow runs none.
  r.restricao_fluxo_tsql = cboTSQL.Text() == kNoRestriction ? std::string() : cboTSQL.Text();
  r.pronto_fone = txtPronto.Text();
  return r;
}

// Passes both the key the card was loaded under and the key the employee gives now, with the
// record and the grid's lines in a single call. A refusal or an exception returns false and leaves
// sCurrentKey unchanged.
bool frmSeller::VoqSave() {
  const std::string new_key = seller_key(perEmployee.Code());
  try {
    if (!store_.save(sCurrentKey, new_key, record_of_card(), line_keys())) return false;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmSeller.VoqSave()");
    return false;
  }
  // A card without a key takes the new one, so a second save names the seller just stored.
  if (sCurrentKey.empty()) sCurrentKey = new_key;
  return true;
}

bool frmSeller::VoqDelete() {
  bool deleted = false;
  try {
    deleted = store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmSeller.VoqDelete()");
    return false;
  }
  // The employee is cleared only once the store reports the removal; a refused or failed delete
  // keeps it on the card.
  if (deleted) perEmployee.SetCode("");
  return deleted;
}

// Refuses only "BEDIT" while no employee is resolved; other actions pass. The name is compared in
// upper case, so "BEdit" matches too.
bool frmSeller::VoqBeforeAction(const std::string& sAction) {
  return !(vb::UCase(sAction) == "BEDIT" && vb::Trim(perEmployee.Description()).empty());
}

// Keeps the add and remove buttons in step with the editing state: on after "BEDIT", off after
// "BNEW", "BSAVE" and "BUNDO". Other actions change nothing here.
void frmSeller::VoqAfterAction(const std::string& sAction) {
  const std::string key = vb::UCase(sAction);
  if (key == "BNEW") {
    cmdAdicionar.SetEnabled(false);
    cmdRemover.SetEnabled(false);
    chkRestricao_Dias_Orc.SetValue(0);
    chkRestricao_Dias_Orc_Click();
    chkRestricao_Dias_PV.SetValue(0);
    chkRestricao_Dias_PV_Click();
  } else if (key == "BEDIT") {
    cmdAdicionar.SetEnabled(true);
    cmdRemover.SetEnabled(true);
  } else if (key == "BSAVE" || key == "BUNDO") {
    cmdAdicionar.SetEnabled(false);
    cmdRemover.SetEnabled(false);
  }
}

// These four give empty text whatever control is active, so they name no table or field to search;
// employees are found through perEmployee_Search.
std::string frmSeller::FindTableName(ui::Control*) { return {}; }
std::string frmSeller::FindFieldName(ui::Control*) { return {}; }
std::string frmSeller::FindReturnFieldName(ui::Control*) { return {}; }
std::string frmSeller::FindWhereClause(ui::Control*) { return {}; }

// Builds the key exactly as VoqSave does, so a seller opened by code and one saved from the card
// meet under the same key.
std::string frmSeller::NewByCodeKey() { return seller_key(perEmployee.Code()); }

// Closes the form when nothing is being edited. During an edit it runs the toolbar's undo as if it
// had been clicked, then empties the card and returns to the employee field.
void frmSeller::HandleEsc() {
  if (!bIsEditing) {
    Unload();
    return;
  }
  // If the toolbar has no such button the undo is skipped, but the card is still emptied below.
  if (ui::CommandBarControl* undo = mod_Cadastro_Codejock::GetToolbarButton(*this, "BUndo")) {
    cmbToolbar_Execute(*undo);
  }
  Voq_Proc::ClearFields(*this);
  sCurrentKey.clear();
  core::form_controls::do_events();
  Voq_Proc::SafeSetFocus(&perEmployee);
  bIsEditing = false;
  for (ui::CheckBox* c :
       {&chkRece, &chkInativo, &chkFreeMetas, &chkFreeMetas_Orc, &chkFreeMetas_PV,
        &chkFreeMetas_Balcao, &chkBalcao_Venda_Livre, &chkFree_Cliente_Visitas, &chkFreeMetas_NF}) {
    c->SetValue(0);
  }
  rptRamo.Records().DeleteAll();
  rptRamo.Populate();
}

void frmSeller::cmdClose_Click() { Unload(); }

void frmSeller::ReportSortFields() {
  // The cast gives null when ReportForm is not a party list report, and then there is nothing to
  // fill.
  auto* report = dynamic_cast<PartyListReportForm*>(ReportForm);
  if (!report) return;
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2, &report->cboOrd3}) list->Clear();
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2}) {
    // The entry joins a caption padded to 50 characters and the field name, so the sort field can
    // be cut from a fixed position. The third list is cleared above and stays empty.
    list->AddItem(Voq_Proc::PadText("Código", 50, 1) + "sell_code");
    list->AddItem(Voq_Proc::PadText("Nome", 50, 1) + "sell_desc");
  }
  report->sTable = "vw_seller";
}

void frmSeller::Load_Metas_Nomes() {
  // Replaces the default captions "Meta 1" to "Meta 3" with the names kept in the settings.
  for (int i = 0; i < 3; ++i)
    lblMeta_Nome[i]->SetCaption(Marn_Generic::GetSetting(setting_key(i + 1)));
}

void frmSeller::lblMeta_Nome_DblClick(int index) {
  const std::string answer =
      ui::InputBox("Entre com a nomenclatura da Meta " + std::to_string(index) + ":",
                   "Nomenclatura de Metas", lblMeta_Nome[index - 1]->Caption());
  // Rights are checked after the prompt: a refused user's text is dropped and the setting stays as
  // it was.
  if (!Cls_Security().ValidateUser(false, "")) {
    task("Acesso Negado", "Você não possui privilégios suficientes para executar essa operação.",
         ui::tdbOK, 2);
    return;
  }
  Marn_Generic::SaveSetting(
      setting_key(index), "S", answer,
      "Nomenclatura para a meta " + std::to_string(index) + " de vendas por vendedor", "VoqMarn");
  // Read back from the settings, so the captions show what was stored.
  Load_Metas_Nomes();
}

// Works in two directions. From the annual field it writes a twelfth into each month; from
// elsewhere it sums the months into the annual field. An annual 1200 gives 100 a month and 300 a
// quarter.
void frmSeller::Calc_Metas(const std::string& control_name) {
  // Writing a field below may bring control back here; the flag ends such a nested call before it
  // overwrites the figures being set.
  if (calculating_) return;
  calculating_ = true;
  if (vb::UCase(control_name) == vb::UCase(txtMeta_Anual.Name())) {
    // A twelfth need not come out even: 1000 gives months that count as 83.33 and quarters of
    // 249.99. The annual field keeps 1000 until the months are next summed, which gives 999.96.
    const vb::Currency month = goal(txtMeta_Anual.Value()) / vb::Currency::from_units(12);
    for (auto& m : txtMeta_Mes) m->SetValue(month.to_double());
  } else {
    vb::Currency sum;
    for (auto& m : txtMeta_Mes) sum += goal(m->Value());
    txtMeta_Anual.SetValue(sum.to_double());
  }
  calculating_ = false;
  // Done for both directions, after the months have their final values. Each month is cut to two
  // decimals before adding, as in the annual sum.
  for (int q = 0; q < 4; ++q) {
    vb::Currency quarter;
    for (int m = 0; m < 3; ++m) quarter += goal(txtMeta_Mes[q * 3 + m]->Value());
    lblMeta_Trimestre[q]->SetCaption(vb::Format(db::Value(quarter), "Standard"));
  }
}

void frmSeller::restriction_changed(ui::CheckBox& box, ui::NumericEdit& days) {
  const bool on = box.Value() == ui::vbChecked;
  // Overwrites what the field held: 30 days is the starting value for a new restriction, -1 the
  // mark for none. That is why a stored number is written after this has run.
  days.SetValue(on ? 30 : -1);
  days.SetEnabled(on);
}

void frmSeller::chkRestricao_Dias_Orc_Click() {
  restriction_changed(chkRestricao_Dias_Orc, txtRestricao_Dias_Orc);
}
void frmSeller::chkRestricao_Dias_PV_Click() {
  restriction_changed(chkRestricao_Dias_PV, txtRestricao_Dias_PV);
}

// The description goes first and the key second, matching the grid's columns. The grid is not
// refreshed here; callers call Populate once after their last line.
void frmSeller::add_line(const SellerLine& line) {
  ui::ReportRecord& r = rptRamo.Records().Add();
  r.AddItem(line.desc);
  r.AddItem(line.key);
}

void frmSeller::Load_Ramos(const std::string& key) {
  // The old records go first, so the grid shows only this seller's lines, and none when the store
  // has none.
  rptRamo.Records().DeleteAll();
  for (const SellerLine& line : store_.lines_of(key)) add_line(line);
  rptRamo.Populate();
}

std::vector<std::string> frmSeller::line_keys() const {
  std::vector<std::string> keys;
  // The cast lets a const method call Records(); the loop only reads.
  auto& records = const_cast<ui::ReportControl&>(rptRamo).Records();
  for (int i = 0; i < records.Count(); ++i) {
    keys.push_back(records.Record(i).Item(1).Value().text_or_empty());
  }
  return keys;
}

// Adds the chosen line to the grid only; it reaches the store when the card is saved. A line
// already listed is refused by comparing keys, so it cannot be sent twice.
void frmSeller::cmdAdicionar_Click() {
  if (cboRamo.ListIndex() < 0) {
    task("Seleção Inválida", "Selecione um ramo de atividade primeiro.", ui::tdbOK, 1);
    return;
  }
  const std::string key = ui::selected_key(cboRamo);
  for (const std::string& k : line_keys()) {
    if (k == key) {
      task("Seleção Inválida", "Este ramo de atividade já foi relacionado.", ui::tdbOK, 1);
      return;
    }
  }
  add_line({store_.line_desc(key), key});
  rptRamo.Populate();
}

void frmSeller::cmdRemover_Click() {
  ui::ReportRow* row = rptRamo.FocusedRow();
  // Without a focused row, or with one that carries no record, there is nothing to remove.
  if (!row || !row->Record()) return;
  if (task("Remover Ramo", "Confirma remoção do ramo de atividade selecionado?",
           ui::tdbYes + ui::tdbNo, 5) != ui::tdbYes) {
    return;
  }
  auto& records = rptRamo.Records();
  // Removal needs an index, so the focused record is found by its address. The loop must stop
  // there, since the indexes shift once a record is gone.
  for (int i = 0; i < records.Count(); ++i) {
    if (&records.Record(i) == row->Record()) {
      records.RemoveAt(i);
      break;
    }
  }
  rptRamo.Populate();
}

}  // namespace registers

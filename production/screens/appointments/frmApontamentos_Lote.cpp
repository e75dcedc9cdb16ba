/*
 * Builds appointment entries through a chain of dependent choices, parks them as rows of lvwApt
 * and hands them to the store together on save. Selecting an index by code fires the combo's
 * Click, so loading an order runs on through programming, component and activity without further
 * calls. The activities_ vector mirrors the entries of cboAtividade position by position, and
 * order_key_ remembers the order last found. The pending rows have no other storage: their texts,
 * hidden key columns included, are parsed back when saving, so the writing and the reading of each
 * column must agree.
 */
#include "production/screens/appointments/frmApontamentos_Lote.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/screens/orders/frmOP_open.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
constexpr const char* kMemo = "Apontamentos de Ficha Circulante em Lote";
std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }
// A number shown in the "Standard" format, read back with two decimals.
double shown_number(const std::string& text) {
  return Marn_Generic::SqlNumberValue(db::Value(text), 2);
}
double cut2(double v) { return Marn_Generic::SqlNumberValue(db::Value(v), 2); }

}  // namespace

frmApontamentos_Lote::frmApontamentos_Lote() : ui::Form("frmApontamentos_Lote") {
  SetCaption(kMemo);
  perOrdemProducao.SetCodeWidth(10);
  perOrdemProducao.Search = [this](std::string& k, bool& f, int m) {
    perOrdemProducao_Search(k, f, m);
  };
  perOrdemProducao.Reset = [this] { perOrdemProducao_Reset(); };
  perTecnico.SetCodeWidth(7);
  perTecnico.Search = [this](std::string& k, bool& f, int m) { perTecnico_Search(k, f, m); };
  cboProgramacao.Click = [this] { cboProgramacao_Click(); };
  cboComponente.Click = [this] { cboComponente_Click(); };
  cboAtividade.Click = [this] { cboAtividade_Click(); };
  chkLivre.Click = [this] { chkLivre_Click(); };
  cmdHistorico_Adicionar.Click = [this] { cmdHistorico_Adicionar_Click(); };
  cmdHistorico_Remover.Click = [this] { cmdHistorico_Remover_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  cmdDetalhes_OP.Click = [this] { cmdDetalhes_OP_Click(); };
  // Enabled once an order lookup succeeds and disabled again when the order field is reset.
  cmdDetalhes_OP.SetEnabled(false);
  // Only displays the code taken from the chosen activity; cboAtividade_Click is what writes it.
  txtAtividade.SetLocked(true);
  txtAtividade.SetMaxLength(4);
  for (ui::NumericEdit* e : {&txtTempo_Producao, &txtTempo_Setup, &txtQuantidade})
    e->SetFormat("#,##0.00");
  // A minus can stand in the field, but cmdHistorico_Adicionar_Click accepts only quantities above
  // zero.
  txtQuantidade.SetAllowNegative(true);
  ui::Placement(fraSelecao)
      .field(chkLivre)
      .row()
      .field("Ordem de Produção Nº", perOrdemProducao)
      .field(cmdDetalhes_OP)
      .done()
      .field("Programação", cboProgramacao)
      .field("Componente", cboComponente)
      .row()
      .field("Número da Atividade", cboAtividade)
      .field(txtAtividade)
      .done()
      .field("Equipamento", cboEquipamento)
      .field("Técnico/Operador", perTecnico)
      .row()
      .field("Tempo de Produção Padrão", panTempo_Producao_padrao)
      .field("Quantidade", txtQuantidade);
  ui::Placement(fraApontamento)
      .row()
      .field("Data do Apontamento", dtpData)
      .field("Tempo de Produção", txtTempo_Producao)
      .field("Tempo de Setup", txtTempo_Setup)
      .done()
      .row()
      .field(optApontamento_Concluido_SIM)
      .field(optApontamento_Concluido_NAO)
      .done()
      .row()
      .field(chkLimparCampos)
      .done()
      .buttons({cmdHistorico_Adicionar, cmdHistorico_Remover});
  ui::Placement(*this)
      .wide(fraSelecao)
      .wide(fraApontamento)
      .wide(lvwApt)
      .buttons({cmdSalvar, cmdSair});
  lvwApt.SetView(ui::lvwReport);
  lvwApt.SetFullRowSelect(true);
  struct Col {
    const char* caption;
    int width, alignment;
  };
  // Must stay in the order of the kCol constants, because rows are written and read by those
  // positions. Width 0 hides a column that carries data for the save. The column captioned
  // prmd_pkey is kColProm and receives the key selected in cboProgramacao.
  const Col cols[kCols] = {
      {"OP", 1852, ui::lvwColumnLeft},          {"Data", 1852, ui::lvwColumnCenter},
      {"Operador", 3175, ui::lvwColumnLeft},    {"Atividade", 4419, ui::lvwColumnLeft},
      {"Equipamento", 3413, ui::lvwColumnLeft}, {"Produção", 1535, ui::lvwColumnRight},
      {"Setup", 1535, ui::lvwColumnRight},      {"Quantidade", 1535, ui::lvwColumnLeft},
      {"Concluído", 1411, ui::lvwColumnLeft},   {"Tempo_Producao_Padrao", 0, ui::lvwColumnLeft},
      {"prod_pkey", 0, ui::lvwColumnLeft},      {"tcpr_pkey", 0, ui::lvwColumnLeft},
      {"ouqu_pkey", 0, ui::lvwColumnLeft},      {"oper_pkey", 0, ui::lvwColumnLeft},
      {"prmd_pkey", 0, ui::lvwColumnLeft},      {"Prmd_id", 0, ui::lvwColumnLeft}};
  for (const Col& c : cols) lvwApt.AddColumn(-1, {}, c.caption, c.width, c.alignment);
  lvwApt.ColumnClick = [](ui::ColumnHeader& h) {
    ui::MsgBox(std::to_string(h.Width()), ui::vbOKOnly, core::kAppTitle);
  };
}

// Equipment is loaded once, since its list does not depend on the order; later steps only change
// which entry is selected. The date starts from the server's clock rather than the workstation's.
void frmApontamentos_Lote::Form_Load() {
  Carregar_Equipamentos();
  dtpData.SetValue(Marn_Generic::GetServerDate());
  panTempo_Producao_padrao.SetCaption(standard(0));
}

// Setting Cancel keeps the form open. An empty list closes without a question, which is also the
// state after a successful save because that clears the rows.
void frmApontamentos_Lote::Form_QueryUnload(int& Cancel, int) {
  if (lvwApt.ItemCount() == 0) return;
  if (ui::MsgBox("Existem apontamentos lançados mas que não foram salvos. Se você sair perderá "
                 "estes registros, confirma?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    Cancel = 1;
}

bool frmApontamentos_Lote::free_mode() const { return chkLivre.Value() == ui::vbChecked; }

// Returns null when nothing is selected. The combo index can be used on the vector directly
// because Carregar_Atividades fills both in the same order. The pointer leads into activities_, so
// it must not be used after that vector is cleared or reloaded.
const appointments::Activity* frmApontamentos_Lote::chosen_activity() const {
  const int i = cboAtividade.ListIndex();
  return i < 0 || i >= static_cast<int>(activities_.size()) ? nullptr : &activities_[i];
}

// Resolves a typed order number and starts the chain of choices below it. In modes other than
// kLookupCode, key and found are left as the caller passed them.
void frmApontamentos_Lote::perOrdemProducao_Search(std::string& key, bool& found, int mode) {
  ui::BusyPointer busy;
  if (mode == ui::kLookupCode) {
    // The number is completed to the ten digits the lookup expects, so 123 is searched and shown
    // as 0000000123.
    const std::string number = Voq_Proc::ZeroFill(vb::Trim(perOrdemProducao.Code()), 10);
    perOrdemProducao.SetCode(number);
    const auto order = appointments::order_by_number(conn(), number);
    if (!order) {
      // An unknown number also drops everything loaded for the previous order, so no row can be
      // added from leftover choices.
      key.clear();
      order_key_.clear();
      perOrdemProducao.SetDescription("");
      cboProgramacao.Clear();
      cboComponente.Clear();
      activities_.clear();
      cboAtividade.Clear();
      found = false;
    } else {
      key = order_key_ = order->key;
      perOrdemProducao.SetDescription(order->product_desc);
      Carregar_Programacoes(order_key_);
      // Fires cboProgramacao_Click, which goes on to select the first component and the first
      // activity.
      if (cboProgramacao.ListCount() > 0) cboProgramacao.SetListIndex(0);
      // Has to come after the chain above, because cboAtividade_Click first clears the equipment
      // selection and would undo this one.
      if (cboEquipamento.ListCount() == 1) cboEquipamento.SetListIndex(0);
      found = true;
    }
  }
  if (found) cmdDetalhes_OP.SetEnabled(true);
}

// Empties whatever hangs on the order. The equipment list stays, as it is the same for every
// order.
void frmApontamentos_Lote::perOrdemProducao_Reset() {
  cboProgramacao.Clear();
  cboComponente.Clear();
  activities_.clear();
  cboAtividade.Clear();
  cmdDetalhes_OP.SetEnabled(false);
  order_key_.clear();
}

void frmApontamentos_Lote::Carregar_Programacoes(const std::string& pror_pkey) {
  cboProgramacao.Clear();
  for (const appointments::Entry& e : appointments::programmings(conn(), pror_pkey))
    ui::add_keyed(cboProgramacao, e.text, e.key);
}

// The lower levels are cleared before the key is tested, so with no programming selected no
// component or activity of an earlier one remains. Free mode is passed on because it affects which
// components are offered.
void frmApontamentos_Lote::cboProgramacao_Click() {
  cboComponente.Clear();
  activities_.clear();
  cboAtividade.Clear();
  const std::string prom = ui::selected_key(cboProgramacao);
  if (prom.empty()) return;
  for (const appointments::Entry& e : appointments::components(conn(), prom, free_mode()))
    ui::add_keyed(cboComponente, e.text, e.key);
  if (cboComponente.ListCount() > 0) cboComponente.SetListIndex(0);
}

void frmApontamentos_Lote::cboComponente_Click() {
  activities_.clear();
  cboAtividade.Clear();
  const std::string prod = ui::selected_key(cboComponente);
  if (prod.empty()) return;
  Carregar_Atividades(ui::selected_key(cboProgramacao), prod);
}

// The vector and the combo are filled completely before index 0 is selected, because that
// selection runs cboAtividade_Click, which reads activities_ through chosen_activity.
void frmApontamentos_Lote::Carregar_Atividades(const std::string& prom_pkey,
                                               const std::string& prod_pkey) {
  cboAtividade.Clear();
  activities_ = appointments::activities(conn(), prom_pkey, prod_pkey, free_mode());
  for (const appointments::Activity& a : activities_) ui::add_keyed(cboAtividade, a.text, a.key);
  if (!activities_.empty()) cboAtividade.SetListIndex(0);
}

// Proposes equipment, standard time and quantity for the selected activity; the user may still
// change the equipment and the quantity before adding the row.
void frmApontamentos_Lote::cboAtividade_Click() {
  cboEquipamento.SetListIndex(-1);
  const appointments::Activity* a = chosen_activity();
  if (!a) {
    txtAtividade.SetText("");
    panTempo_Producao_padrao.SetCaption(standard(0));
    return;
  }
  // The activity text begins with its code in the first four characters; a text starting with
  // "0020 " shows 0020. The save reads the code from the same place.
  txtAtividade.SetText(vb::Trim(vb::Left(a->text, 4)));
  // A free activity brings neither equipment nor standard time, so the time is zero and equipment
  // is preselected only when there is a single entry to choose.
  if (free_mode()) {
    panTempo_Producao_padrao.SetCaption(standard(0));
    if (cboEquipamento.ListCount() == 1) cboEquipamento.SetListIndex(0);
  } else {
    cboEquipamento.SetListIndex(ui::find_key(cboEquipamento, a->equipment));
    panTempo_Producao_padrao.SetCaption(standard(a->standard_time));
  }
  const std::string prom = ui::selected_key(cboProgramacao);
  if (prom.empty()) return;
  // Suggests what is still pending for this operation in the programming, replacing any quantity
  // typed before.
  txtQuantidade.SetValue(appointments::pending_quantity(conn(), prom, a->operation));
}

void frmApontamentos_Lote::Carregar_Equipamentos() {
  cboEquipamento.Clear();
  for (const appointments::Entry& e : appointments::equipment(conn()))
    ui::add_keyed(cboEquipamento, e.text, e.key);
}

// Components and activities are queried according to this mode, so the order is cleared and has to
// be entered again. Rows already in the pending list are not touched, and one batch can therefore
// mix both kinds.
void frmApontamentos_Lote::chkLivre_Click() { perOrdemProducao.ClearField(); }

// An operator key is company, branch and code joined together. The result counts as found only
// when a description is present, so an operator with an empty alias is treated as unknown, even
// though key has been filled in.
void look_up_operator(ui::CodeDescription& perTecnico, std::string& key, bool& found, int mode) {
  const std::string prefix = Session().CompanyCode + Session().BranchCode;
  if (mode != ui::kLookupSearch) {
    const std::string code =
        Voq_Proc::ZeroFill(vb::Trim(perTecnico.Code()), perTecnico.CodeWidth());
    perTecnico.SetCode(code);
    key = prefix + code;
    perTecnico.SetDescription(appointments::operator_alias(conn(), key));
  } else {
    Cls_Search_Generic search;
    search.Table = "techinical_production";
    search.SearchField = "tcpr_alia";
    search.ReturnField = "tcpr_pkey";
    // When the search is closed without a choice, key and code stay as they were, and found then
    // depends on the description already in the field.
    if (search.ShowSearch("", false) && !search.GenericPkey().empty()) {
      key = search.GenericPkey();
      // Drops the first five characters, which relies on the company and branch codes being five
      // characters together: 01001 followed by 0000042 gives 0000042.
      perTecnico.SetCode(vb::Mid(key, 6));
      perTecnico.SetDescription(appointments::operator_alias(conn(), key));
    }
  }
  found = !perTecnico.Description().empty();
}

void frmApontamentos_Lote::perTecnico_Search(std::string& key, bool& found, int mode) {
  look_up_operator(perTecnico, key, found, mode);
}

// Runs all the checks before reporting, so the user gets every missing item at once. Nothing is
// added to the list unless they all pass.
void frmApontamentos_Lote::cmdHistorico_Adicionar_Click() {
  Cls_Security security;
  const auto check = [&](bool failed, const char* message) {
    if (failed) security.AddPendencia(message, 2);
  };
  const appointments::Activity* activity = chosen_activity();
  check(vb::Trim(perOrdemProducao.Description()).empty(), "Ordem de Produção não selecionada.");
  check(cboProgramacao.ListIndex() < 0, "Programação de Produção não selecionada.");
  check(cboComponente.ListIndex() < 0, "Componente não selecionado.");
  check(!activity, "Atividade não selecionada.");
  check(cboEquipamento.ListIndex() < 0, "Equipamento não selecionado.");
  check(vb::Trim(perTecnico.Description()).empty(), "Técnico/Operador não selecionado.");
  // One of the two times is enough: production 0 with setup 0.50 passes, while 0 and 0 is refused.
  check(cut2(txtTempo_Producao.Value()) == 0 && cut2(txtTempo_Setup.Value()) == 0,
        "Ao menos um Tempo de Produção ou Setup deve estar preenchido.");
  check(!optApontamento_Concluido_SIM.Value() && !optApontamento_Concluido_NAO.Value(),
        "Informe se o apontamento está concluído ou não.");
  // A line of no work would record a production that never happened, or undo one.
  check(cut2(txtQuantidade.Value()) <= 0, "A quantidade apontada deve ser maior que zero.");
  // This return also protects the use of activity further down, since a null activity has been
  // registered as a failure above.
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias(kMemo, "", "", event);
    return;
  }
  // The order number is the row's own text, and the other columns are sub-items counted from 1.
  // The kCol constants count the first column too, hence the minus one: kColData is 2 and goes to
  // sub-item 1.
  ui::ListItem& item = lvwApt.AddItem(-1, {}, perOrdemProducao.Code());
  item.SetSubItems(kColData - 1, vb::Format(vb::Variant(dtpData.Date()), "dd/mm/yyyy"));
  item.SetSubItems(kColOperador - 1, perTecnico.Description());
  // The text must keep the code in its first four characters, because the save extracts it from
  // this column.
  item.SetSubItems(kColAtividade - 1, vb::Trim(cboAtividade.Text()));
  item.SetSubItems(kColEquipamento - 1, vb::Trim(cboEquipamento.Text()));
  item.SetSubItems(kColProducao - 1, standard(txtTempo_Producao.Value()));
  item.SetSubItems(kColSetup - 1, standard(txtTempo_Setup.Value()));
  item.SetSubItems(kColQuantidade - 1, standard(txtQuantidade.Value()));
  item.SetSubItems(kColConcluido - 1, optApontamento_Concluido_NAO.Value() ? "NÃO" : "SIM");
  item.SetSubItems(kColTempoPadrao - 1, panTempo_Producao_padrao.Caption());
  item.SetSubItems(kColProd - 1, ui::selected_key(cboComponente));
  // Composed in the same way as the key in look_up_operator, from the code that function has
  // already completed to its width.
  item.SetSubItems(kColTcpr - 1, Session().CompanyCode + Session().BranchCode + perTecnico.Code());
  item.SetSubItems(kColOuqu - 1, ui::selected_key(cboEquipamento));
  item.SetSubItems(kColOper - 1, activity->operation);
  item.SetSubItems(kColProm - 1, ui::selected_key(cboProgramacao));
  // An empty id marks a row entered in free mode. It is fixed now because the check box may be
  // changed before the batch is saved.
  item.SetSubItems(kColId - 1, free_mode() ? "" : activity->id);
  // Stays last: the row is filled from these fields, and perOrdemProducao_Reset empties
  // activities_, into which activity points.
  if (chkLimparCampos.Value() == ui::vbChecked) {
    perOrdemProducao.ClearField();
    perTecnico.ClearField();
    clear_entry();
  }
  if (perOrdemProducao.can_take_focus()) perOrdemProducao.SetFocus();
}

// Leaves both options unmarked, so the next entry must state again whether it is concluded. The
// date and the free mode are kept.
void frmApontamentos_Lote::clear_entry() {
  txtTempo_Producao.SetValue(0);
  txtTempo_Setup.SetValue(0);
  txtQuantidade.SetValue(0);
  panTempo_Producao_padrao.SetCaption(standard(0));
  optApontamento_Concluido_SIM.SetValue(false);
  optApontamento_Concluido_NAO.SetValue(false);
}

// With no row selected, a confirmed removal changes nothing.
void frmApontamentos_Lote::cmdHistorico_Remover_Click() {
  if (ui::MsgBox("Confirma remoção do apontamento?", ui::vbQuestion | ui::vbYesNo,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (ui::ListItem* item = lvwApt.SelectedItem()) lvwApt.RemoveItem(item->Index());
}

// Turns the rows into lines and records them in a single call. The fields above the list are not
// consulted, so an entry that was typed but not added is not recorded.
void frmApontamentos_Lote::cmdSalvar_Click() {
  if (lvwApt.ItemCount() == 0) {
    ui::MsgBox("Nenhum apontamento foi lançado na lista.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (!Cls_Security().rights_on_form("frmApontamentos_Lote", Session().UserKey).Inclusao) {
    ui::MsgBox("Seu usuário não possui permissão para registrar apontamentos de produção.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma o registro dos apontamentos lançados?", ui::vbQuestion | ui::vbYesNo,
                 core::kAppTitle) != ui::vbYes)
    return;
  std::vector<appointments::Line> lines;
  // Rows count from 1, whereas column_text counts from 0, which the col helper corrects.
  for (int i = 1; i <= lvwApt.ItemCount(); ++i) {
    const ui::ListItem& item = lvwApt.Item(i);
    const auto col = [&](int c) -> const std::string& { return item.column_text(c - 1); };
    appointments::Line l;
    l.prom = col(kColProm);
    // Reads back the dd/mm/yyyy text written when the row was added; both ends have to change
    // together.
    l.day = vb::CDate(vb::Variant(col(kColData)));
    l.tcpr = col(kColTcpr);
    l.production_time = shown_number(col(kColProducao));
    l.setup_time = shown_number(col(kColSetup));
    l.product = col(kColProd);
    l.operation = col(kColOper);
    l.equipment = col(kColOuqu);
    l.standard_time = shown_number(col(kColTempoPadrao));
    // Val turns the leading code into a number, so 0020 becomes 20.
    l.code = static_cast<int>(vb::Val(vb::Trim(vb::Left(col(kColAtividade), 4))));
    // Any text other than this exact word means concluded, so it must match the one written in
    // cmdHistorico_Adicionar_Click.
    l.concluded = col(kColConcluido) != "NÃO";
    l.quantity = shown_number(col(kColQuantidade));
    l.id = col(kColId);
    lines.push_back(std::move(l));
  }
  // An empty text means success. A refusal returned by record and an exception both end up here as
  // a message, and the inner block ends the busy pointer before a box is shown.
  std::string failure;
  {
    ui::BusyPointer busy;
    try {
      failure = appointments::record(lines);
    } catch (const std::exception& e) {
      failure = std::string("Os apontamentos não foram registrados: ") + e.what();
    }
  }
  // On failure the rows and fields stay as they are, so the user can correct them and save again.
  if (!failure.empty()) {
    ui::MsgBox(failure, ui::vbExclamation, core::kAppTitle);
    return;
  }
  perOrdemProducao.ClearField();
  if (perOrdemProducao.can_take_focus()) perOrdemProducao.SetFocus();
  perTecnico.ClearField();
  // Emptying the list also keeps Form_QueryUnload from warning about rows that are already
  // recorded.
  lvwApt.ClearItems();
  clear_entry();
  ui::MsgBox("Apontamentos registrados!", ui::vbInformation, core::kAppTitle);
}

void frmApontamentos_Lote::cmdDetalhes_OP_Click() {
  // The button may still be enabled after a number that was not found, since only the reset
  // disables it; the empty key stops the call here.
  if (order_key_.empty()) return;
  show_production_order(order_key_, false);
}

}  // namespace production

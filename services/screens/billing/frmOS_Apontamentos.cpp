#include "services/screens/billing/frmOS_Apontamentos.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/billing/os_time_entry_store.h"

namespace services::billing {

namespace {

constexpr const char* kCaption = "Descreva a atividade executada:";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The description typed in a fresh text dialog; none when it was cancelled.
std::optional<std::string> described(const std::string& preset) {
  frmMemo memo;
  memo.Load();
  memo.SetCaption(kCaption);
  memo.txtMemo.SetText(preset);
  memo.ShowModal();
  std::optional<std::string> out;
  if (memo.Sucess()) out = vb::Trim(memo.txtMemo.Text());
  if (memo.loaded()) memo.Unload();
  return out;
}

}  // namespace

frmOS_Apontamentos::frmOS_Apontamentos() : ui::Form("frmOS_Apontamentos") {
  SetCaption("Ordem de Serviço - Apontamentos");
  tabApontamentos.SetTabCaption(0, "Exibir Todos");
  tabApontamentos.SetTabCaption(1, "Em Andamento");
  tabApontamentos.SetTabCaption(2, "Concluídos");
  ui::Placement(*this).wide(CommandBars).field(tabApontamentos).wide(rptApontamentos);
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  tabApontamentos.TabClick = [this](int) {
    if (!loading_) VoqLoad(oser_pkey_);
  };
  struct Column {
    const char* caption;
    int width;
    bool centred;
  };
  const Column columns[kCols] = {{"Colaborador", 40, false}, {"Início", 15, true},
                                 {"Término", 15, true},      {"Conferência", 10, true},
                                 {"Usuário", 20, false},     {"osap_memo", 0, false},
                                 {"osap_pkey", 0, false}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptApontamentos.Columns().Add(c, columns[c].caption, columns[c].width);
    col.SetVisible(columns[c].width > 0);
    col.SetEditable(false);
    if (columns[c].centred) {
      col.SetAlignment(ui::vbCenter);
      col.SetHeaderAlignment(ui::vbCenter);
    }
  }
  rptApontamentos.SetPreviewMode(true);
}

void frmOS_Apontamentos::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Criar_CommandBars();
  loading_ = true;
  tabApontamentos.SetTab(0);
  loading_ = false;
}

void frmOS_Apontamentos::Criar_CommandBars() {
  CommandBars.DeleteAll();
  imgList.Clear();
  for (const char* key : {"Iniciar", "Concluir", "Fechar"}) imgList.Add(-1, key);
  CommandBars.SetIcons(&imgList);
  ui::CommandBar& bar = CommandBars.Add("OS_Apontamento", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  const bool sorvanel = vb::UCase(vb::Trim(Session().CustomizationId)) == "SORVANEL";
  struct Command {
    int id;
    const char *caption, *key, *icon;
    bool group;
  };
  const Command commands[] = {
      {10, sorvanel ? "Apontamento Instalador" : "Iniciar Apontamento", "Iniciar", "Iniciar",
       false},
      {10, sorvanel ? "Conferir Produtos" : "Iniciar Conferência", "Conferencia", "Iniciar", false},
      {20, "Concluir Apontamento", "Concluir", "Concluir", true},
      {30, "Sair", "Sair", "Fechar", true}};
  for (const Command& c : commands) {
    ui::CommandBarControl& control = bar.Controls().Add(ui::xtpControlButton, c.id, c.caption);
    control.SetParameter(c.key);
    control.SetIconId(imgList.IndexOf(c.icon) + 1);
    control.SetStyle(ui::xtpButtonIconAndCaption);
    control.SetBeginGroup(c.group);
  }
}

void frmOS_Apontamentos::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = vb::UCase(control.Parameter());
  if (key == "INICIAR") return Iniciar_Apontamento(false);
  if (key == "CONFERENCIA") return Iniciar_Apontamento(true);
  if (key == "CONCLUIR") {
    if (rptApontamentos.SelectedRows().Count() == 0) return;
    const ui::ReportRecord* r = rptApontamentos.SelectedRows().Row(0).Record();
    if (r != nullptr) Concluir(r->Item(kColPkey).Value().text_or_empty());
    return;
  }
  if (key == "SAIR") Unload();
}

void frmOS_Apontamentos::VoqLoad(const std::string& oser_pkey) {
  if (!loaded()) Load();
  oser_pkey_ = oser_pkey;
  const int page = tabApontamentos.Tab();
  const EntryFilter filter = page == 1   ? EntryFilter::Open
                             : page == 2 ? EntryFilter::Concluded
                                         : EntryFilter::All;
  rptApontamentos.Records().DeleteAll();
  for (const TimeEntry& t : time_entries(oser_pkey_, filter)) {
    ui::ReportRecord& r = rptApontamentos.Records().Add();
    r.AddItem(vb::Variant(t.employee));
    r.AddItem(vb::Variant(*t.start))
        .SetCaption(vb::Format(vb::Variant(*t.start), "dd/MM/yyyy HH:mm"));
    ui::ReportRecordItem& end = r.AddItem(t.end ? vb::Variant(*t.end) : vb::Variant());
    end.SetCaption(t.end ? vb::Format(vb::Variant(*t.end), "dd/MM/yyyy HH:mm") : "PENDENTE");
    end.SetBackColor(t.end ? ui::RGB(192, 255, 192) : ui::RGB(255, 192, 192));
    r.AddItem(vb::Variant(t.checking ? "Sim" : "Não"));
    r.AddItem(vb::Variant(t.user));
    r.AddItem(vb::Variant(t.memo));
    r.AddItem(vb::Variant(t.osap_pkey));
    if (!t.memo.empty()) r.SetPreviewText(t.memo);
    if (t.checking)
      for (int c = 0; c < 4; ++c) r.Item(c).SetBold(true);
  }
  rptApontamentos.Populate();
}

void frmOS_Apontamentos::Iniciar_Apontamento(bool checking) {
  if (checking) {
    const std::string refusal = checking_refusal(oser_pkey_);
    if (!refusal.empty()) return warn(refusal);
  }
  const EmployeeSearch s = technician_search(checking);
  Cls_Search_Generic search;
  search.Table = s.table;
  search.WHEREClause = s.where;
  search.SearchField = "tcpr_alia";
  search.ReturnField = "empl_pkey";
  if (!search.ShowSearch("Selecione o Colaborador", true) || search.GenericPkey().empty())
    return warn("Apontamento cancelado.");
  const std::string memo = described(checking ? "CONFERÊNCIA" : "").value_or("");
  try {
    start_entry(oser_pkey_, search.GenericPkey(), memo, checking, Session().UserKey,
                Name() + ".Iniciar_Apontamento()");
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".Iniciar_Apontamento()");
    return;
  }
  if (checking && pending_withdrawal(oser_pkey_))
    warn("ATENÇÃO! Existem produtos pendentes de retirada.");
  VoqLoad(oser_pkey_);
}

void frmOS_Apontamentos::Concluir(const std::string& osap_pkey) {
  const std::optional<EntryState> state = entry_state(osap_pkey);
  if (!state) return;
  if (state->concluded) return warn("Apontamento já concluído.");
  if (ui::MsgBox("Confirma conclusão do apontamento?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  const std::optional<std::string> memo = described(state->memo);
  if (!memo) return;
  if (memo->empty()) return warn("A descrição da atividade é obrigatória.");
  Conclusion done = Conclusion::Missing;
  try {
    done = conclude_entry(osap_pkey, *memo, Name() + ".Concluir()");
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".Concluir()");
    return;
  }
  if (done == Conclusion::PendingWithdrawal)
    warn("Não é possível encerrar a conferência pois existem produtos pendentes de retirada.");
  else if (done == Conclusion::AlreadyConcluded)
    warn("Apontamento já concluído.");
  VoqLoad(oser_pkey_);
}

}  // namespace services::billing

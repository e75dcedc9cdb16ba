#include "production/screens/appointments/frmOP_Apon_Detail.h"

#include <limits>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }
void choose(ui::ComboBox& combo, const std::string& key) {
  combo.SetListIndex(-1);
  const int i = ui::find_key(combo, key);
  if (i >= 0) combo.SetListIndex(i);
}

}  // namespace

frmOP_Apon_Detail::frmOP_Apon_Detail() : ui::Form("frmOP_Apon_Detail") {
  SetCaption("Realizar apontamentos livres (sem relação com ficha circulante definida na OP)");
  perOrdemProducao.SetCodeWidth(10);
  perTecnico.SetCodeWidth(7);
  perTecnico.Search = [this](std::string& k, bool& f, int m) { perTecnico_Search(k, f, m); };
  cboProgramacao.Click = [this] { cboProgramacao_Click(); };
  cboComponente.Click = [this] { cboComponente_Click(); };
  cboAtividade.Click = [this] { cboAtividade_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  txtAtividade.SetMaxLength(4);
  for (ui::NumericEdit* e : {&txtTempo_Producao, &txtTempo_Setup}) e->SetFormat("#,##0.00");
  txtQtde.SetFormat("#,##0.000");
  ui::Placement(fraTempos)
      .row()
      .field("De Produção:", txtTempo_Producao)
      .field("De Setup:", txtTempo_Setup)
      .field("De Produção Padrão:", panTempo_Producao_padrao);
  ui::Placement(fraUnidades).field("Unidades", txtQtde).field(chkApontamento_Concluido);
  ui::Placement(*this)
      .field(chkLivre)
      .field("Ordem de Produção Nº", perOrdemProducao)
      .field("Programação", cboProgramacao)
      .field("Componente", cboComponente)
      .row()
      .field("Número da Atividade", cboAtividade)
      .field(txtAtividade)
      .done()
      .field("Equipamento", cboEquipamento)
      .field("Data do Apontamento", dtpData)
      .field("Técnico/Operador", perTecnico)
      .wide(fraTempos)
      .wide(fraUnidades)
      .wide(tabApontamento)
      .buttons({cmdSalvar, cmdFechar});
  set_up_tabs();
}

void frmOP_Apon_Detail::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboEquipamento.Clear();
  for (const appointments::Entry& e : appointments::equipment(conn()))
    ui::add_keyed(cboEquipamento, e.text, e.key);
  panTempo_Producao_padrao.SetCaption(standard(0));
}

void frmOP_Apon_Detail::VoqLoad(const std::string& prmd_pkey) {
  const auto d = appointments::detail(conn(), prmd_pkey);
  if (!d) return;
  key_ = d->key;
  chkLivre.SetValue(ui::vbChecked);
  chkLivre.SetEnabled(false);
  perOrdemProducao.SetCode(d->order_number);
  const auto order = appointments::order_by_number(conn(), d->order_number);
  pror_pkey_ = order ? order->key : std::string();
  perOrdemProducao.SetDescription(order ? order->product_desc : std::string());
  perOrdemProducao.SetKey(pror_pkey_);
  perOrdemProducao.SetLocked(true);
  cboProgramacao.Clear();
  if (order)
    for (const appointments::Entry& e : appointments::programmings(conn(), pror_pkey_))
      ui::add_keyed(cboProgramacao, e.text, e.key);
  choose(cboProgramacao, d->prom);
  cboProgramacao.SetEnabled(false);
  choose(cboComponente, d->product);
  cboComponente.SetEnabled(false);
  choose(cboAtividade, d->operation);
  txtAtividade.SetText(d->code);
  choose(cboEquipamento, d->equipment);
  dtpData.SetValue(d->apon);
  perTecnico.SetCode(vb::Mid(d->tcpr, 6));
  perTecnico.RaiseLookup(ui::kLookupCode);
  txtTempo_Producao.SetValue(d->production_time);
  txtTempo_Setup.SetValue(d->setup_time);
  txtQtde.SetValue(d->quantity);
  panTempo_Producao_padrao.SetCaption(standard(d->standard_time));
  chkApontamento_Concluido.SetValue(d->concluded ? ui::vbChecked : ui::vbUnchecked);
  Carregar_Detalhamento(key_);
  Carregar_Dicionario(key_);
}

void frmOP_Apon_Detail::cboProgramacao_Click() {
  cboComponente.Clear();
  activities_.clear();
  cboAtividade.Clear();
  const std::string prom = ui::selected_key(cboProgramacao);
  if (prom.empty()) return;
  for (const appointments::Entry& e : appointments::order_products(conn(), prom))
    ui::add_keyed(cboComponente, e.text, e.key);
}

void frmOP_Apon_Detail::cboComponente_Click() {
  activities_.clear();
  cboAtividade.Clear();
  if (ui::selected_key(cboComponente).empty()) return;
  activities_ = appointments::activities(conn(), "", "", true);
  for (const appointments::Activity& a : activities_) ui::add_keyed(cboAtividade, a.text, a.key);
}

void frmOP_Apon_Detail::cboAtividade_Click() {
  const int i = cboAtividade.ListIndex();
  if (i < 0 || i >= static_cast<int>(activities_.size())) return;
  txtAtividade.SetText(vb::Trim(vb::Left(activities_[i].text, 4)));
  panTempo_Producao_padrao.SetCaption(standard(0));
}

void frmOP_Apon_Detail::perTecnico_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) return;
  const std::string code = Voq_Proc::ZeroFill(vb::Trim(perTecnico.Code()), perTecnico.CodeWidth());
  perTecnico.SetCode(code);
  key = Session().CompanyCode + Session().BranchCode + code;
  perTecnico.SetDescription(appointments::operator_alias(conn(), key));
  found = !perTecnico.Description().empty();
}

void frmOP_Apon_Detail::cmdSalvar_Click() {
  Cls_Security security;
  const auto check = [&](bool failed, const char* message) {
    if (failed) security.AddPendencia(message, 2);
  };
  check(vb::Trim(perOrdemProducao.Description()).empty(), "Ordem de Produção não selecionada.");
  check(cboProgramacao.ListIndex() < 0, "Programação de Produção não selecionada.");
  check(cboComponente.ListIndex() < 0, "Componente não selecionado.");
  check(cboAtividade.ListIndex() < 0, "Atividade não selecionada.");
  check(cboEquipamento.ListIndex() < 0, "Equipamento não selecionado.");
  check(vb::Trim(perTecnico.Description()).empty(), "Técnico/Operador não selecionado.");
  // The activity code is stored as a small whole number.
  const std::string code = vb::Trim(txtAtividade.Text());
  const double number = vb::Val(code);
  check(!vb::IsNumeric(vb::Variant(code)) || number < std::numeric_limits<short>::min() ||
            number > std::numeric_limits<short>::max(),
        "O número da atividade é inválido.");
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("Apontamentos de Ficha Circulante em Lote", "", "", event);
    return;
  }
  if (!Cls_Security().rights_on_form("frmApontamentos_Lote", Session().UserKey).Edicao) {
    ui::MsgBox("Seu usuário não possui permissão para alterar apontamentos de produção.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (Voq_Proc::ShowTaskDialog(
          &tskDialog, "Alterar Apontamento", "Confirma a alteração manual do apontamento?", "",
          core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
          Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  appointments::Detail d;
  d.key = key_;
  d.apon = dtpData.Date();
  d.tcpr = Session().CompanyCode + Session().BranchCode + perTecnico.Code();
  d.equipment = ui::selected_key(cboEquipamento);
  d.operation = ui::selected_key(cboAtividade);
  d.code = code;
  d.production_time = txtTempo_Producao.Value();
  d.setup_time = txtTempo_Setup.Value();
  d.quantity = txtQtde.Value();
  d.concluded = chkApontamento_Concluido.Value() == ui::vbChecked;
  if (!appointments::save_detail(conn(), d)) {
    ui::MsgBox("O apontamento não existe mais; nada foi alterado.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  Unload();
}

}  // namespace production

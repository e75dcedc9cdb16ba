// The movement tab of the title forms: the grid of the title's movements and its command bar
// (new movement, deletion after its checks, the three receipts and the remark).
#include <random>

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/dialogs/frmFinanceMoviment_New.h"
#include "finance/screens/titles/title_form.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::titles {
namespace {

constexpr const char* kDelete = "Excluir Movimentação";

struct Column {
  const char* caption;
  int width;
  int alignment;  // -1: the grid's default
};

std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/MM/yyyy") : std::string();
}

}  // namespace

void TitleForm::BuildMovementColumns() {
  rptMofi.Records().DeleteAll();
  rptMofi.Columns().DeleteAll();
  const Column columns[] = {{"Data Movimento", 100, ui::vbCenter},
                            {"Cód", 33, ui::vbCenter},
                            {"Movimento", 200, -1},
                            {"Valor", 100, ui::vbRightJustify},
                            {"Q", 20, ui::vbCenter},
                            {"Data Extrato", 85, ui::vbCenter},
                            {"Banco", 40, ui::vbCenter},
                            {"Conta", 60, ui::vbCenter},
                            {"Lote", 70, ui::vbCenter},
                            {"Tipo Pagto", 120, -1},
                            {"Observações", 150, -1},
                            {nature_ == 1 ? "Observações Cheque" : "Observações Cheques", 150, -1},
                            {"Data Registro", 120, ui::vbCenter},
                            {"", 0, -1},
                            {"", 0, -1}};
  int index = 0;
  for (const Column& c : columns) {
    ui::ReportColumn& column = rptMofi.Columns().Add(index++, c.caption, c.width, c.width > 0);
    if (c.alignment >= 0) {
      column.SetAlignment(c.alignment);
      column.SetHeaderAlignment(c.alignment);
    }
    if (c.width == 0) column.SetVisible(false);
  }
}

void TitleForm::LoadMovements() {
  const std::vector<MovementRow> rows = movements(nature_, current_key_);
  BuildMovementColumns();
  panMemo.SetCaption("");
  for (const MovementRow& m : rows) {
    ui::ReportRecord& r = rptMofi.Records().Add();
    const std::string na = "N/A";
    const auto text = [&r](std::string t) { r.AddItem(db::Value(t)).SetCaption(t); };
    text(day(m.date));
    text(m.code.size() > 2 ? m.code.substr(2) : std::string());
    text(m.description);
    r.AddItem(db::Value(m.value)).SetCaption(vb::Format(db::Value(m.value), "Currency"));
    text(m.settlement ? "S" : "N");
    text(m.has_bank ? day(m.statement_date) : na);
    text(m.has_bank ? m.bank_code : na);
    text(m.has_bank ? m.account_code : na);
    text(m.batch.empty() ? na : m.batch);
    text(m.payment_type);
    text(m.memo);
    text(m.cheques);
    text(m.registered ? vb::Trim(vb::Format(db::Value(*m.registered), "General Date"))
                      : std::string());
    text(m.key);
    text(m.bank_history);
  }
  rptMofi.Populate();
}

void TitleForm::BuildMovementCommandBar() {
  CommandBars.DeleteAll();
  ui::CommandBar& bar = CommandBars.Add("Titulo_Pagar", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  struct Command {
    int id;
    const char *caption, *key;
    int type;
  };
  ui::CommandBarControl* split = nullptr;
  for (const Command& c : {Command{10, "Novo Movimento", "Novo", ui::xtpControlButton},
                           {20, "Excluir Movimento", "Excluir", ui::xtpControlButton},
                           {30, "Imprimir Recibo", "Recibo", ui::xtpControlSplitButtonPopup},
                           {40, "Observações", "Observacoes", ui::xtpControlButton}}) {
    ui::CommandBarControl& control = bar.Controls().Add(c.type, c.id, c.caption);
    control.SetParameter(c.key);
    control.SetStyle(ui::xtpButtonIconAndCaption);
    if (c.id == 30) split = &control;
  }
  split->Controls()
      .Add(ui::xtpControlButton, 31, "Imprimir Recibo com Soma das Quitações")
      .SetParameter("Recibo_Soma");
  split->Controls()
      .Add(ui::xtpControlButton, 32, "Imprimir Recibo com Qualquer Valor")
      .SetParameter("Recibo_Livre");
}

ui::CommandBarControl* TitleForm::movement_command(const std::string& key) {
  if (CommandBars.Count() == 0) return nullptr;
  ui::CommandBarControls& controls = CommandBars.Item(1).Controls();
  for (int i = 1; i <= controls.Count(); ++i)
    if (controls.Item(i).Parameter() == key) return &controls.Item(i);
  return nullptr;
}

const ui::ReportRecord* TitleForm::selected_record() const {
  ui::ReportControl& grid = const_cast<ui::ReportControl&>(rptMofi);
  if (grid.SelectedRows().Count() == 0) return nullptr;
  return grid.SelectedRows().Row(0).Record();
}

std::string TitleForm::selected_movement() const {
  const ui::ReportRecord* r = selected_record();
  return r ? vb::Trim(r->Item(kColKey).Value().text_or_empty()) : std::string();
}

void TitleForm::movement_selection_changed() {
  const ui::ReportRecord* r = selected_record();
  panMemo.SetCaption(r ? r->Item(kColMemo).Value().text_or_empty() : std::string());
}

void TitleForm::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = selected_movement();
  const std::string& command = control.Parameter();
  if (command == "Novo")
    new_movement();
  else if (command == "Excluir")
    delete_movement(key);
  else if (command == "Recibo")
    receipt(key);
  else if (command == "Recibo_Soma")
    sum_receipt();
  else if (command == "Recibo_Livre")
    free_receipt();
  else if (command == "Observacoes")
    edit_remark(key);
}

void TitleForm::new_movement() {
  Forms().unload<frmFinanceMoviment_New>();
  frmFinanceMoviment_New& dialog = Forms().get<frmFinanceMoviment_New>();
  dialog.Titulo_Pkey(current_key_);
  dialog.Natureza(nature_);
  dialog.VoqLoad();
  dialog.ShowModal();
  Forms().unload<frmFinanceMoviment_New>();
  VoqLoad();
}

void TitleForm::delete_movement(const std::string& key) {
  if (key.empty()) return;
  const std::optional<MovementFacts> facts = movement_facts(nature_, key);
  if (!facts) return;
  if (facts->issue)
    return task(kDelete, nature_ == 1 ? "Você não pode excluir um movimento de emissão. Em caso "
                                        "de dúvidas, contate o suporte técnico."
                                      : "Você não pode excluir um movimento de emissão. Em caso "
                                        "de dúvidas, contcte o suporte técnico.");
  if (facts->reversals > 0)
    return task(kDelete,
                "Esse movimento sofreu operação de estorno. Para poder excluí-lo, é necessário "
                "que os movimentos de estorno sejam excluídos primeiro.");
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  const auto allowed = [&](const std::optional<vb::DateTime>& d) {
    return d && period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, *d);
  };
  if (!allowed(facts->date))
    return warn("A data do movimento está fora do Período Financeiro Permitido.");
  if (!facts->bank_movement.empty()) {
    if (!allowed(facts->statement_date))
      return warn("A data no extrato bancário está fora do Período Financeiro Permitido.");
    if (!period.Eh_Periodo_Permitido_ContaCorrente(facts->bank_account,
                                                   facts->statement_date.value()))
      return warn(
          "A conta bancária está bloqueada neste período, não sendo possível movimentá-la.");
  }
  if (Voq_Proc::ShowTaskDialog(&tskDialog, kDelete,
                               "Confirma a exclusão do movimento? ATENÇÃO: Não é possível desfazer "
                               "a exclusão.",
                               "", core::kAppTitle, "VoqMarn - Gestão Financeira",
                               Voq_Proc::kTaskYesNo, 1, 3) != Voq_Proc::kTaskYes)
    return;
  bool removed = false;
  {
    ui::BusyPointer busy;
    ui::DoEvents();
    Cls_FinanceMoviment fm;
    removed = fm.Remove_Account_Moviment(key, nature_);
  }
  if (removed)
    VoqLoad();
  else
    task(kDelete, "A tentativa de exclusão falhou!");
}

void TitleForm::receipt(const std::string& key) {
  if (key.empty()) return;
  const ui::ReportRecord* r = selected_record();
  if (r->Item(kColSettlement).Value().text_or_empty() != "S")
    return task("Emissão de Recibo", "Apenas movimentos de quitação podem emitir recibos.");
  const std::string statement = r->Item(kColStatement).Value().text_or_empty();
  const vb::DateTime when =
      statement != "N/A" ? engine::date_of_text(statement) : Marn_Generic::GetServerDate();
  single_receipt(*r, r->Item(kColValue).Value().to_currency(),
                 vb::DateTime::from_day_number(when.day_number()));
}

void TitleForm::sum_receipt() {
  vb::Currency total;
  for (int i = 0; i < rptMofi.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptMofi.Records().Record(i);
    if (r.Item(kColSettlement).Value().text_or_empty() == "S")
      total = total + r.Item(kColValue).Value().to_currency();
  }
  if (total <= vb::Currency())
    return task("Recibo",
                "Nenhum movimento de quitação foi localizado, impedindo a emissão do recibo.");
  amount_receipt(total);
}

void TitleForm::free_receipt() {
  const std::string answer =
      ui::InputBox("Entre com o valor desejado de recibo (maior que zero):", "Recibo Manual", "");
  vb::Currency value;
  try {
    if (!vb::Trim(answer).empty()) value = db::Value(answer).to_currency();
  } catch (const std::exception&) {
    value = vb::Currency();
  }
  if (value <= vb::Currency()) return task("Recibo", "O Valor de Recibo informado é inválido!");
  amount_receipt(value);
}

void TitleForm::edit_remark(const std::string& key) {
  if (key.empty()) return;
  const std::optional<MovementFacts> facts = movement_facts(nature_, key);
  if (facts && facts->issue)
    return task("Observações", "As observações não são aceitas em movimentos de emissão.");
  Forms().unload<frmMemo>();
  frmMemo& memo = Forms().get<frmMemo>();
  memo.txtMemo.SetText(selected_record()->Item(kColMemo).Value().text_or_empty());
  memo.txtMemo.SetMaxLength(512);
  memo.SetCaption("Observações de Movimentação Financeira");
  memo.ShowModal();
  if (memo.Sucess()) {
    set_movement_memo(nature_, key, memo.txtMemo.Text());
    LoadMovements();
  }
  Forms().unload<frmMemo>();
}

}  // namespace finance::titles

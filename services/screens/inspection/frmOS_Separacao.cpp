/*
 * Spreads the withdrawn quantity of one item over activities and saves the result as units.
 * VoqLoad lists the order's items; choosing one leads through Load_Item and Load_Atividades to
 * Atualiza_Totais. A typed quantity passes quantity_changing before the grid takes it, and the
 * totals are summed again afterwards. withdrawn_, outside_ and pending_ carry the balance, which
 * has to be zero before cmdSalvar_Click hands the rows to save_separation and reloads the list.
 */
#include "services/screens/inspection/frmOS_Separacao.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/screens/inspection/identification_frame.h"

namespace services::inspection {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Makes display text only. The balance is worked out from the cells and the number fields, not
// read back from the labels.
std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }

// Cells go through the same conversion as typed quantities and the final balance, so the figures
// compared have been treated alike.
double cell_number(const ui::ReportRecord& r, int column) {
  return Marn_Generic::SqlNumberValue(r.Item(column).Value(), 2);
}

// The units a quantity stands for: the nearest whole number, halves to the even one.
long whole_units(double v) { return static_cast<long>(std::nearbyint(v)); }

// Limits what one save adds to one activity, not the activity's total: 40000 wanted with 10000
// held adds 30000 and passes. The message in cmdSalvar_Click spells the number out and has to
// change with it.
constexpr long kMostUnits = 32767;

}  // namespace

frmOS_Separacao::frmOS_Separacao() : ui::Form("frmOS_Separacao") {
  SetCaption("Separação dos Equipamentos por Atividade");
  txtMemo_Producao.SetMultiLine(true);
  ui::Placement(*this)
      .field("Item:", cboProduto)
      .field("Produto:", panProduto)
      .row()
      .field("Qtde Retirada:", panQtde)
      .field("Qtde Separada:", panQtdeSeparada)
      .field("Qtde Pendente:", panQtdePendente)
      .done()
      .wide(rptAtividades)
      .field("Observações de Produção do Cliente:", txtMemo_Producao)
      .buttons({cmdSalvar, cmdSair});
  ui::ReportColumn& activity = rptAtividades.Columns().Add(kcAtividade, "Atividade", 70, true);
  activity.SetEditable(false);
  ui::ReportColumn& qty = rptAtividades.Columns().Add(kcQtde, "Qtde", 30, true);
  qty.SetEditable(true);
  qty.SetAlignment(ui::vbRightJustify);
  qty.SetHeaderAlignment(ui::vbRightJustify);
  // The hidden columns carry each row's units already separated and its activity key, which the
  // quantity check and the save read back.
  for (int c : {kcQtdeSeparada, kcOperPkey})
    rptAtividades.Columns().Add(c, "", 0, false).SetVisible(false);
  rptAtividades.SetAllowEdit(true);
  rptAtividades.SetEditOnClick(true);
  rptAtividades.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& c,
                                       ui::ReportRecordItem& item, vb::Variant& value,
                                       bool& cancel) {
    if (c.ItemIndex() == kcQtde) quantity_changing(item, value, cancel);
  };
  rptAtividades.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Atualiza_Totais();
  };
  cboProduto.Click = [this] { cboProduto_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { Unload(); };
}

void frmOS_Separacao::Form_Load() { Voq_Proc::CenterForm(*this); }

int frmOS_Separacao::tell(const std::string& heading, const std::string& text, int buttons,
                          int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, heading, text, "", core::kAppTitle, "", buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

void frmOS_Separacao::VoqLoad(const std::string& sOser_Pkey, int mode) {
  oser_pkey_ = sOser_Pkey;
  // Any mode but 1 means extinguishers. cmdSalvar_Click reloads with mode_ cast back to int, so
  // Cylinders must have the value 1 for the reload to keep the mode.
  mode_ = mode == 1 ? SeparationMode::Cylinders : SeparationMode::Extinguishers;
  cboProduto.Clear();
  pending_items_.clear();
  const SeparationList list = separation_items(conn(), oser_pkey_, mode_);
  if (list.items.empty()) return;
  customer_ = list.customer;
  loaded_memo_ = list.memo;
  txtMemo_Producao.SetText(list.memo);
  for (const SeparationItem& i : list.items) {
    // A difference either way counts as pending: 7 units of 10 withdrawn, but also 12 of 10.
    const bool pending = static_cast<double>(i.units) != i.withdrawn;
    ui::add_keyed(cboProduto,
                  std::string(pending ? "***PENDENTE: [" : "[") + i.code + "]-[" + i.desc + "]",
                  i.osrt_pkey);
    // Pushed in step with the combo entries, because cmdSalvar_Click looks the flag up by
    // ListIndex. Sorting the combo would break the match.
    pending_items_.push_back(pending);
  }
}

void frmOS_Separacao::cboProduto_Click() {
  if (cboProduto.ListIndex() >= 0) return Load_Item(ui::selected_key(cboProduto));
  rptAtividades.Records().DeleteAll();
  rptAtividades.Populate();
  // Without an item key cmdSalvar_Click refuses to save, whatever the state of the button.
  item_key_.clear();
  panProduto.SetCaption("");
  for (ui::Label* l : {&panQtde, &panQtdeSeparada, &panQtdePendente}) l->SetCaption(standard(0));
  withdrawn_ = pending_ = 0;
  cmdSalvar.SetEnabled(false);
}

void frmOS_Separacao::Load_Item(const std::string& osrt_pkey) {
  // Cleared before the lookup, so an item that is not found leaves no key of the former one to
  // save under.
  item_key_.clear();
  panProduto.SetCaption("");
  panQtde.SetCaption(standard(0));
  withdrawn_ = 0;
  outside_ = 0;
  if (const std::optional<SeparationItem> item = separation_item(conn(), osrt_pkey)) {
    item_key_ = item->osrt_pkey;
    panProduto.SetCaption("[" + item->code + "] - [" + item->desc + "]");
    panQtde.SetCaption(standard(item->withdrawn));
    withdrawn_ = item->withdrawn;
    // Starts as all the item's separated units; the loop below takes off those the grid lists.
    // With 7 units and rows holding 3 and 2, 2 stay outside.
    outside_ = item->units;
    cmdSalvar.SetEnabled(true);
  }
  // Has to come before the loop, which subtracts what the new rows hold.
  Load_Atividades(osrt_pkey);
  // Units whose activity the grid does not list still count as separated.
  for (int r = 0; r < rptAtividades.Records().Count(); ++r)
    outside_ -= static_cast<long>(cell_number(rptAtividades.Records().Record(r), kcQtdeSeparada));
  if (outside_ < 0) outside_ = 0;
  Atualiza_Totais();
}

void frmOS_Separacao::Load_Atividades(const std::string& osrt_pkey) {
  rptAtividades.Records().DeleteAll();
  for (const SeparationActivity& a : separation_activities(conn(), osrt_pkey, mode_)) {
    ui::ReportRecord& r = rptAtividades.Records().Add();
    r.AddItem(vb::Variant(a.desc));
    ui::ReportRecordItem& qty = r.AddItem(vb::Variant(static_cast<double>(a.units)));
    qty.SetCaption(vb::Format(vb::Variant(static_cast<double>(a.units)), "#,###,##0.00##"));
    qty.SetBackColor(ui::RGB(224, 224, 224));
    // A second copy of the units that editing leaves alone: it is the floor for a typed quantity
    // and the starting point from which the save counts new units. The cells are added in the
    // order of the Column enum.
    r.AddItem(vb::Variant(static_cast<double>(a.units)));
    r.AddItem(vb::Variant(a.key));
  }
  rptAtividades.Populate();
  rptAtividades.Redraw();
}

// With 10 withdrawn, rows of 4 and 3 and 1 unit outside the grid, 8 are separated and 2 pending. A
// negative pending_ means more was distributed than withdrawn.
void frmOS_Separacao::Atualiza_Totais() {
  double sum = 0;
  for (int r = 0; r < rptAtividades.Records().Count(); ++r)
    sum += cell_number(rptAtividades.Records().Record(r), kcQtde);
  sum += static_cast<double>(outside_);
  pending_ = withdrawn_ - sum;
  panQtdeSeparada.SetCaption(standard(sum));
  panQtdePendente.SetCaption(standard(pending_));
}

void frmOS_Separacao::quantity_changing(ui::ReportRecordItem& item, vb::Variant& value,
                                        bool& cancel) {
  const std::optional<std::string> number = Marn_Generic::sql_number_text(
      db::Value(value.is_number() ? value : vb::Variant(vb::Trim(value.text_or_empty()))), 2,
      Marn_Generic::DecimalsRule::Regional);
  const double typed = number ? Marn_Generic::SqlNumberValue(db::Value(*number), 2) : -1;
  if (!number || typed < 0) {
    tell("Conteúdo Inválido",
         "A quantidade informada é inválida. Entre com um número maior ou igual a zero.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    cancel = true;
    return;
  }
  const ui::ReportRecord& r = item.Record();
  // A row may grow or stay but not fall below what is already separated: with 3 held, 3 passes and
  // 2 is refused.
  if (cell_number(r, kcQtdeSeparada) > typed) {
    tell("Não Permitido",
         "Esse item já foi parcialmente separado em " +
             r.Item(kcQtdeSeparada).Value().text_or_empty() +
             " unidades. Para cancelar uma separação já realizada é necessário excluir os volumes "
             "que o sistema gerou na tela de Identificação.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    cancel = true;
    return;
  }
  // Replaces the typed text with the number read from it, so the cell holds a number when the
  // totals are summed.
  value = vb::Variant(typed);
  item.SetCaption(standard(typed));
}

void frmOS_Separacao::cmdSalvar_Click() {
  const int index = cboProduto.ListIndex();
  if (index < 0 || item_key_.empty())
    return (void)tell("Seleção Inválida", "Selecione o item a ser separado primeiro.",
                      Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  // pending_ comes from floating-point sums, so it is converted like the cells before its sign is
  // tested.
  const double balance = Marn_Generic::SqlNumberValue(db::Value(pending_), 2);
  if (balance > 0)
    return (void)tell("Saldo Pendente",
                      "Existe saldo pendente de separação. Conclua toda a triagem antes de salvar.",
                      Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  if (balance < 0)
    return (void)tell("Saldo Excedente", "A quantidade separada está maior que o total de volumes.",
                      Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  SeparationSave save;
  save.oser_pkey = oser_pkey_;
  save.osrt_pkey = item_key_;
  save.customer = customer_;
  save.mode = mode_;
  for (int r = 0; r < rptAtividades.Records().Count(); ++r) {
    const ui::ReportRecord& rec = rptAtividades.Records().Record(r);
    const long wanted = whole_units(cell_number(rec, kcQtde));
    const long held = static_cast<long>(cell_number(rec, kcQtdeSeparada));
    // Leaves before anything is written, so one row over the limit stops the save for all rows.
    if (wanted - held > kMostUnits)
      return (void)tell("Separação por Atividade",
                        "Uma atividade não pode receber mais de 32.767 volumes em uma separação.",
                        Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    save.targets.push_back({cell_text(rec, kcOperPkey), held, wanted});
  }
  // Only a warning: the user still reaches the confirmation below. The flag dates from when the
  // list was built.
  if (!pending_items_[static_cast<size_t>(index)])
    tell("Separação por Atividade",
         "ATENÇÃO! ESSE ITEM JÁ FOI SEPARADO ANTERIORMENTE. VERIFIQUE SE A SELEÇÃO ESTÁ CORRETA "
         "ANTES DE CONFIRMAR A ALTERAÇÃO.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  if (tell("Separação por Atividade",
           "Confirma a separação dos volumes pelas atividades informadas?", Voq_Proc::kTaskYesNo,
           5) != Voq_Proc::kTaskYes)
    return;
  if (!may_edit_units()) return;
  // Notes left as they were read are not written over what another user wrote meanwhile.
  if (txtMemo_Producao.Text() != loaded_memo_) save.memo = txtMemo_Producao.Text();
  SeparationOutcome outcome;
  {
    ui::BusyPointer busy;
    outcome = save_separation(conn(), save);
  }
  // Returns without reloading, so the quantities typed stay in the grid for another try.
  if (!outcome.saved)
    return (void)tell("Separação por Atividade", outcome.message, Voq_Proc::kTaskOk,
                      Voq_Proc::kTaskIconWarning);
  tell("Separação Concluída",
       outcome.added > 0 ? "Separação efetuada com sucesso."
                         : "Nenhum volume novo foi separado; a separação do item já estava "
                           "completa.",
       Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  // The pending marks, the held units and loaded_memo_ are out of date after a save, so the list
  // is read again.
  VoqLoad(oser_pkey_, static_cast<int>(mode_));
}

// Cancel is left untouched, so answering No skips the rebuild but does not keep the form open.
void frmOS_Separacao::Form_Unload(int& /*Cancel*/) {
  // Only an order's extinguishers have charges to rebuild: elsewhere there is nothing to ask.
  if (oser_pkey_.empty() || mode_ != SeparationMode::Extinguishers) return;
  if (!confirm_charge_rebuild()) return;
  ui::BusyPointer busy;
  Cls_Ordem_Servico().Ajusta_Orcamento_Real(oser_pkey_);
}

// The right to edit is checked only after a Yes, because && stops at a No.
bool confirm_charge_rebuild() {
  return ui::MsgBox(
             "Deseja gerar a definição de cargas e serviços conforme a separação "
             "realizada?\r\n\r\nATENÇÃO: Caso já tenha gerado anteriormente, serão "
             "perdidas as informações anteriores como preço, observações, etc.",
             ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes &&
         may_edit_units();
}

// Starts from a fresh form, so no item or balance of an earlier order carries over. The order is
// loaded before ShowModal, which holds the caller until the form closes; f must not be used after
// the last unload.
void open_separation(const std::string& oser_pkey, int mode) {
  Forms().unload<frmOS_Separacao>();
  frmOS_Separacao& f = Forms().renew<frmOS_Separacao>();
  f.Load();
  f.VoqLoad(oser_pkey, mode);
  f.ShowModal();
  Forms().unload<frmOS_Separacao>();
}

}  // namespace services::inspection

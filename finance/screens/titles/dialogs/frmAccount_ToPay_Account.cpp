/*
 * Splits an amount among cost centres by percentage. The list rows hold the result: a caption, the
 * percentage as formatted text and the cost centre's key in a hidden column. The percentage and
 * value boxes follow each other through their change handlers, and following_ keeps one update
 * from setting off the other. Adding or removing a row ends in after_list_change, which offers the
 * share still open. cmdSalvar_Click accepts the rows only at a total of 100%, then sets sucess_
 * and hides the form.
 */
#include "finance/screens/titles/dialogs/frmAccount_ToPay_Account.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/titles/dialogs/apportionment_profile_store.h"
#include "forms/screens/search/Cls_Search_Acc.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_record.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/employee/employee_lookups.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"
#include "registers/screens/cost_centre/frmAccount_Perfil.h"

namespace {

// A percentage or value cut (not rounded) to two decimals; the tiny allowance keeps a binary
// near-miss such as 333,2999... at 333,30.
double two(double value) {
  // The allowance takes the sign of the value, so negative numbers are cut toward zero too: -1,239
  // gives -1,23.
  const double shifted = value * 100;
  return std::trunc(shifted + (shifted < 0 ? -1e-6 : 1e-6)) / 100;
}
// The same for a percentage or value held as text.
double two(const std::string& text) {
  // Four decimals are kept in the conversion, so that the cut to two is made by the overload above
  // and not by SqlNumber.
  return two(vb::Val(Marn_Generic::SqlNumber(db::Value(text), 4)));
}

std::string standard(double value) { return vb::Format(db::Value(value), "Standard"); }

void refuse(const char* message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmAccount_ToPay_Account::frmAccount_ToPay_Account() : ui::Form("frmAccount_ToPay_Account") {
  SetCaption("Rateio por Centro de Custo");
  lvwAccount.SetView(ui::lvwReport);
  lvwAccount.SetFullRowSelect(true);
  lvwAccount.AddColumn(-1, "", "Centro de Custo", 3600);
  lvwAccount.AddColumn(-1, "", "Participação", 1300, ui::lvwColumnRight);
  lvwAccount.AddColumn(-1, "", "acco_pkey", 0);
  lblValor.SetIndex(4);
  panTotal.SetAlignment(ui::vbRightJustify);
  ui::Placement form(*this);
  form.row().field("Centro de Custo:", panCentroCusto).field(cmdBrowse);
  form.row()
      .field("Participação:", txtParticipacao)
      .field(lblPercent)
      .field(lblValor, txtValor)
      .field(cmdAdicionar)
      .field(cmdRemover);
  form.wide(lvwAccount)
      .field("Total Distribuído:", panTotal)
      .buttons({cmdSalvar_Perfil, cmdCarregar_Perfil, cmdSalvar, cmdFechar});
  txtParticipacao.Change = [this] { percentage_typed(); };
  txtValor.Change = [this] { value_typed(); };
  // Enter in either box adds the row and puts the focus back in that box for the next share. The
  // handler holds a reference to the box, which is a member of the form and so outlives this
  // constructor.
  const auto enter_adds = [this](ui::NumericEdit& field) {
    field.KeyDown = [this, &field](int& key, int) {
      if (key != ui::vbKeyReturn) return;
      key = 0;
      cmdAdicionar_Click();
      Voq_Proc::SafeSetFocus(&field);
    };
  };
  enter_adds(txtParticipacao);
  enter_adds(txtValor);
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  // Closing hides the form with sucess_ false; the rows stay in the list, so the flag is what
  // tells a cancelled split from an accepted one.
  cmdFechar.Click = [this] {
    sucess_ = false;
    Hide();
  };
  cmdSalvar_Perfil.Click = [this] { cmdSalvar_Perfil_Click(); };
  cmdCarregar_Perfil.Click = [this] { cmdCarregar_Perfil_Click(); };
}

void frmAccount_ToPay_Account::Form_Load() {
  Voq_Proc::CenterForm(*this);
  show_total(true);
}

// The rows the caller put in count from the moment the dialog is shown.
void frmAccount_ToPay_Account::Form_Activate() {
  // Only the first activation counts the rows. total_shown_ keeps later ones, such as the return
  // from another window, from repeating it.
  if (!total_shown_ && lvwAccount.ItemCount() > 0) show_total(false);
  total_shown_ = true;
}

// Sets the amount to split. While the list is empty it offers the whole amount as one share of
// 100%; with rows already present the boxes are left alone.
void frmAccount_ToPay_Account::SetValorRatear(double amount) {
  valor_ratear_ = vb::Currency::from_double(amount);
  if (lvwAccount.ItemCount() > 0) return;
  // Both boxes get their values directly here, so the change handlers are held off until the two
  // agree.
  following_ = true;
  txtValor.SetValue(valor_ratear_.to_double());
  txtParticipacao.SetValue(100);
  following_ = false;
}

void frmAccount_ToPay_Account::add_row(const std::string& text, const std::string& percentage,
                                       const std::string& key) {
  ui::ListItem& item = lvwAccount.AddItem(-1, "", text);
  item.SetSubItems(1, percentage);
  item.SetSubItems(2, key);
}

// Adds up the percentages as the rows show them. The sum is brought back to two decimals after
// each row, so binary errors do not build up over a long list.
double frmAccount_ToPay_Account::TotalDistributed() const {
  double total = 0;
  for (int i = 1; i <= lvwAccount.ItemCount(); ++i) {
    total += two(const_cast<ui::ListView&>(lvwAccount).Item(i).SubItems(1));
    total = two(standard(total));
  }
  return total;
}

// Returns the row's number, counted from 1, or 0 when the key is not listed, so the result can
// serve directly as a condition.
int frmAccount_ToPay_Account::FindCostCentre(const std::string& key) const {
  for (int i = 1; i <= lvwAccount.ItemCount(); ++i)
    if (const_cast<ui::ListView&>(lvwAccount).Item(i).SubItems(2) == key) return i;
  return 0;
}

// Derives the value from the percentage: 33,33% of 1000 gives 333,30. With no positive amount to
// split there is nothing to derive, and the value box is left as typed.
void frmAccount_ToPay_Account::percentage_typed() {
  if (following_ || valor_ratear_.to_double() <= 0) return;
  following_ = true;
  const double pct = two(txtParticipacao.Value());
  txtValor.SetValue(two(valor_ratear_.to_double() * pct / 100));
  following_ = false;
}

void frmAccount_ToPay_Account::value_typed() {
  if (following_ || valor_ratear_.to_double() <= 0) return;
  following_ = true;
  const double value = two(txtValor.Value());
  // Formatting rounds to two decimals before the cut, so the percentage is rounded while the value
  // in percentage_typed is cut: 200 of 300 gives 66,67, not 66,66.
  txtParticipacao.SetValue(two(standard(value / valor_ratear_.to_double() * 100)));
  following_ = false;
}

// With fixed decimals a half shows as 50,00%, without them as 50%.
void frmAccount_ToPay_Account::show_total(bool fixed_decimals) {
  const double total = TotalDistributed();
  panTotal.SetCaption(vb::Format(db::Value(total), fixed_decimals ? "Standard" : "General Number") +
                      "%");
}

// Offers what is still open as the next share. With 60% of 500 listed, the boxes show 40% and 200.
void frmAccount_ToPay_Account::after_list_change() {
  following_ = true;
  txtParticipacao.SetValue(two(100 - TotalDistributed()));
  following_ = false;
  // The handler was held off while the percentage was set, so the value is brought into line by
  // this direct call.
  percentage_typed();
  show_total(false);
}

void frmAccount_ToPay_Account::cmdAdicionar_Click() {
  if (panCentroCusto.Caption().empty()) {
    refuse("Selecione o centro de custo corretamente.");
    return;
  }
  const double pct = two(txtParticipacao.Value());
  // The percentage is tested after the cut, so 0,004 counts as zero and is refused.
  if (pct <= 0 || pct > 100) {
    refuse("O percentual de participação precisa estar entre 0% e 100%.");
    return;
  }
  if (two(pct + TotalDistributed()) > 100) {
    refuse("O total distribuído não pode exceder 100%.");
    return;
  }
  const std::string key = panCentroCusto.Tag();
  // A cost centre that is already listed is replaced after a confirmation, so adding does not give
  // it a second row.
  if (const int listed = FindCostCentre(key)) {
    if (ui::MsgBox("O centro de custo especificado já foi relacionado. Deseja substituir?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return;
    lvwAccount.RemoveItem(listed);
  }
  add_row(panCentroCusto.Caption(), standard(pct), key);
  // Emptying the panel makes the next addition refuse until another cost centre has been picked.
  panCentroCusto.SetCaption("");
  panCentroCusto.SetTag("");
  after_list_change();
}

void frmAccount_ToPay_Account::cmdRemover_Click() {
  if (ui::ListItem* item = lvwAccount.SelectedItem()) lvwAccount.RemoveItem(item->Index());
  after_list_change();
}

// Uses the plain search when no cost centre is classified, and the tree otherwise. Either way the
// panel shows the caption and keeps the key in its Tag, and both end up empty when nothing is
// picked.
void frmAccount_ToPay_Account::cmdBrowse_Click() {
  namespace lookups = registers::employee_lookups;
  if (lookups::classified_cost_centres() == 0) {
    Cls_Search_Acc search;
    search.ShowSearch();
    const std::string key = search.Acco_Pkey();
    panCentroCusto.SetCaption(key.empty() ? "" : lookups::cost_centre_caption(key, false));
    panCentroCusto.SetTag(key);
    return;
  }
  // Unloading first gives a new instance, so a selection from an earlier use cannot come back as
  // the answer.
  Forms().unload<frmAccount_Hierarquico>();
  frmAccount_Hierarquico& tree = Forms().get<frmAccount_Hierarquico>();
  tree.SetShowModal(true);
  tree.Load();
  tree.SetOperationType(2);
  tree.ShowModal();
  const std::string key = tree.SelectedKey();
  panCentroCusto.SetCaption(key.empty() ? "" : tree.SelectedText());
  panCentroCusto.SetTag(key);
  // Must stay last, because tree refers to the instance that is unloaded here.
  Forms().unload<frmAccount_Hierarquico>();
}

// A chosen profile replaces all the rows; if the picker ends without success, the list stays as it
// was.
void frmAccount_ToPay_Account::cmdCarregar_Perfil_Click() {
  Forms().unload<frmAccount_Perfil>();
  frmAccount_Perfil& picker = Forms().get<frmAccount_Perfil>();
  picker.ShowModal();
  if (picker.Sucess()) {
    lvwAccount.ClearItems();
    ui::ReportRecords& items = picker.rptPerfil_Item.Records();
    for (int r = 0; r < items.Count(); ++r) {
      ui::ReportRecord& item = items.Record(r);
      // Items 0 and 1 form the caption, 2 is the percentage and 3 the key. They are copied into
      // the list before the picker that owns the records is unloaded.
      add_row(vb::Trim(item.Item(0).Value().text_or_empty()) + " - " +
                  vb::Trim(item.Item(1).Value().text_or_empty()),
              standard(item.Item(2).Value().to_double()),
              vb::Trim(item.Item(3).Value().text_or_empty()));
    }
  }
  Forms().unload<frmAccount_Perfil>();
  show_total(false);
}

void frmAccount_ToPay_Account::cmdSalvar_Perfil_Click() {
  if (ui::MsgBox("Deseja incluir a distribuição atual na relação de Perfis salvos?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  const std::string name = ui::InputBox("Informe o Nome do Perfil:", "Perfil");
  // A cancelled input box returns empty text, so cancelling ends here as well.
  if (vb::Trim(name).empty()) {
    refuse("Nome inválido. Operação cancelada.");
    return;
  }
  std::vector<finance::titles::ProfileShare> shares;
  for (int i = 1; i <= lvwAccount.ItemCount(); ++i)
    shares.push_back({lvwAccount.Item(i).SubItems(2), two(lvwAccount.Item(i).SubItems(1))});
  finance::titles::ProfileSaved saved;
  {
    // The block ends the busy pointer before the result is shown.
    ui::BusyPointer busy;
    saved = finance::titles::save_apportionment_profile(name, shares);
  }
  if (saved == finance::titles::ProfileSaved::IdsExhausted) {
    refuse("Não há mais números disponíveis para novos perfis. O perfil não foi salvo.");
    return;
  }
  ui::MsgBox("Perfil salvo com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

void frmAccount_ToPay_Account::cmdSalvar_Click() {
  if (lvwAccount.ItemCount() == 0) {
    refuse("Nenhuma distribuição foi definida.");
    return;
  }
  // Shares have two decimals, so a real gap is at least 0,01 and the tolerance only absorbs binary
  // error. Three shares of 33,33 give 99,99 and are refused.
  if (std::fabs(TotalDistributed() - 100) > 0.001) {
    refuse("O total distribuído precisa ser de 100%");
    return;
  }
  sucess_ = true;
  Hide();
}

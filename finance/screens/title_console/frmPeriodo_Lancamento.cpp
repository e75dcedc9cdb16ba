/*
 * Shows the posting period of a chosen module and lets a user with the right change it. Loading
 * reads the periods into periods_ and fills the combo in the same order, so the combo's index is
 * also the index into periods_; showing and saving both depend on that. Choosing a module puts its
 * dates in the pickers, and saving checks them, writes that one period and closes the form. The
 * session reaches the form through a small adapter, which loads it before a module is selected.
 */
#include "finance/screens/title_console/frmPeriodo_Lancamento.h"

#include <memory>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::title_console {

namespace {

constexpr const char* kDirective = "ALTERAR PERÍODO PERMITIDO";

void box(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

// "FINANCEIRO" as "Financeiro".
std::string caption_of(const std::string& module) {
  std::string out = vb::LCase(module);
  // The test protects out[0] when the name is empty, and the cast is needed because toupper is
  // undefined for negative char values.
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace

frmPeriodo_Lancamento::frmPeriodo_Lancamento() : ui::Form("frmPeriodo_Lancamento") {
  SetCaption("Período Permitido de Lançamento");
  cboModulo.SetStyle(ui::vbComboDropdownList);
  cboModulo.Click = [this] { show_period(); };
  cmdGravar.Click = [this] { cmdGravar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.field("Módulo:", cboModulo);
  form.row().field("Início:", dtpInicio).field("Fim:", dtpFim).done();
  form.wide(panAviso).buttons({cmdGravar, cmdSair});
}

void frmPeriodo_Lancamento::Form_Load() {
  Voq_Proc::CenterForm(*this);
  may_change_ = Cls_Security().HasFunctionAcess(kDirective);
  periods_ = posting_periods(Session().Connection());
  // Clearing first keeps the list from growing on a second load, which would break its match with
  // periods_.
  cboModulo.Clear();
  for (const PostingPeriod& p : periods_) cboModulo.AddItem(caption_of(p.module));
  if (!periods_.empty()) cboModulo.SetListIndex(0);
  // Puts the first module's dates in the pickers without relying on the Click event; with no
  // periods it returns at once.
  show_period();
  // The combo is left out, so a user without the right can still look through the modules'
  // periods.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&dtpInicio, &dtpFim, &cmdGravar})
    c->SetEnabled(may_change_);
  panAviso.SetCaption(may_change_ ? "Lançamentos fora deste período não são aceitos pelo módulo."
                                  : "Somente usuários com a diretiva \"ALTERAR PERÍODO "
                                    "PERMITIDO\" podem alterar o período.");
}

// Needs a loaded form, since Form_Load fills the list. Both sides are compared in upper case, so
// "FINANCEIRO" finds "Financeiro"; an unknown caption leaves the current choice as it is.
void frmPeriodo_Lancamento::select_module(std::string_view caption) {
  for (int i = 0; i < cboModulo.ListCount(); ++i)
    if (vb::UCase(cboModulo.List(i)) == vb::UCase(std::string(caption))) {
      cboModulo.SetListIndex(i);
      show_period();
    }
}

void frmPeriodo_Lancamento::show_period() {
  const int i = cboModulo.ListIndex();
  // The index is -1 when nothing is chosen, and the pickers then keep their dates.
  if (i < 0 || i >= static_cast<int>(periods_.size())) return;
  dtpInicio.SetValue(periods_[i].from);
  dtpFim.SetValue(periods_[i].to);
}

void frmPeriodo_Lancamento::cmdGravar_Click() {
  const int i = cboModulo.ListIndex();
  if (!may_change_ || i < 0 || i >= static_cast<int>(periods_.size())) return;
  // A picker may hold no date, so both are tested before they are dereferenced below.
  if (!dtpInicio.Value() || !dtpFim.Value())
    return box("Informe o início e o fim do período.", ui::vbExclamation);
  // Only the days are compared, so a period of a single day is valid whatever times the pickers
  // carry.
  if (dtpInicio.Value()->date_part() > dtpFim.Value()->date_part())
    return box("O início do período não pode ser depois do fim.", ui::vbExclamation);
  // The module name comes from periods_, not from the combo, whose caption has had its letter case
  // changed.
  PostingPeriod p{periods_[i].module, *dtpInicio.Value(), *dtpFim.Value()};
  // A false result leaves the form open with the typed dates. After a success periods_ is not
  // updated, since the form closes and the next opening reads the periods again.
  if (!save_posting_period(Session().Connection(), p))
    return box("O período do módulo não foi encontrado; nada foi gravado.", ui::vbExclamation);
  box("Período gravado.", ui::vbInformation);
  Unload();
}

void install_posting_period_dialog() {
  // The session's dialog: the registered form, loaded fresh each time.
  struct Dialog : PostingPeriodDialog {
    // Load runs here so that the combo is filled before the caller uses select_module. The pointer
    // is borrowed from Forms() and must not be used after unload.
    Dialog() {
      Forms().unload<frmPeriodo_Lancamento>();
      form = &Forms().get<frmPeriodo_Lancamento>();
      form->Load();
    }
    void select_module(std::string_view caption) override { form->select_module(caption); }
    void show_modal() override { form->ShowModal(); }
    void unload() override { Forms().unload<frmPeriodo_Lancamento>(); }
    frmPeriodo_Lancamento* form;
  };
  // A factory is registered instead of an instance, so each request builds a new Dialog and with
  // it a freshly loaded form.
  Cls_Trevandolio::set_posting_period_dialog([] { return std::make_unique<Dialog>(); });
}

}  // namespace finance::title_console

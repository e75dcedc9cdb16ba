// The quotation request console's command bar, the commands' state by the page shown and the
// selection, what each command runs, and the grids' print preview and CSV export.
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Quot_Distributor.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/quotations/frmSC_Maintenance.h"
#include "registers/screens/common/browser_tools.h"

namespace purchasing::quotations {

namespace bt = registers::browser_tools;
namespace qr = purchasing::quotation_requests;

// Builds the bar from nothing, so a second call does not double the buttons.
void frmSC_Maintenance::Criar_CommandBars() {
  CommandBars.DeleteAll();
  CommandBars.SetIcons(&imgList);
  ui::CommandBar& bar = CommandBars.Add("Produto", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  // The key does double duty: it names the icon in imgList, and it is the text CommandBars_Execute
  // compares with the clicked control's Parameter.
  struct Button {
    int id;
    const char* caption;
    const char* key;
    bool group;
  };
  // Ids are what Habilitar_Comandos and the grids' double click look for, while the order of this
  // list is the order in which the buttons are added; that is why 70 can stand before 50.
  for (const Button& b : {Button{10, "Nova Solicitação", "Novo", false},
                          Button{20, "Detalhar Solicitação", "Detalhes", false},
                          Button{30, "Alterar Solicitação", "Alterar", false},
                          Button{40, "Excluir Solicitação", "Excluir", false},
                          Button{70, "Imprimir Solicitação", "Imprimir", true},
                          Button{50, "Gerar Pedido", "Gerar_Pedido", true},
                          Button{60, "Pedidos Emitidos", "Consultar_Pedido", true},
                          Button{80, "Sair", "Fechar", true}}) {
    ui::CommandBarControl& c = bt::add_two_line_bar_button(bar.Controls(), ui::xtpControlButton,
                                                           b.id, b.caption, b.key, b.group);
    c.SetIconId(imgList.IndexOf(b.key));
  }
}

// The hidden key sits at a different position on each page, 16 on the synthetic and 32 on the
// analytic, so the page has to be known before the row is read.
std::string frmSC_Maintenance::selected_key() const {
  return bt::selected_key(open_grid(), {-1, tabSC.Tab() == 1 ? kItemKey : kKey});
}

// The request number is column 0 on both pages, so no choice by page is needed here.
std::string frmSC_Maintenance::selected_number() const {
  return vb::Trim(bt::selected_text(open_grid(), kNumber));
}

// Sets the buttons by selection and page; an id without a button is skipped. With an item selected
// on the analytic page everything for a request is enabled except 40, the deletion, which needs
// the synthetic page, where a row stands for a whole request.
void frmSC_Maintenance::Habilitar_Comandos() {
  const bool any = !selected_key().empty();
  if (ui::CommandBarControl* c = bar_control(10)) c->SetEnabled(true);
  for (int id : {20, 30, 70, 50, 60})
    if (ui::CommandBarControl* c = bar_control(id)) c->SetEnabled(any);
  if (ui::CommandBarControl* c = bar_control(40)) c->SetEnabled(any && tabSC.Tab() == 0);
}

namespace {

// The entry form's shared instance, unloaded and taken anew.
frmProduct_Request& fresh_entry_form() {
  // Unloading first keeps the mode, key and field contents of an earlier use out of the next one.
  // The reference returned lasts until the form is unloaded again, so callers read what they need
  // before that.
  Forms().unload<frmProduct_Request>();
  return Forms().get<frmProduct_Request>();
}

}  // namespace

// Runs one command, for the toolbar and for a grid's double click alike. The key is read before
// any form opens, so the command stays with the row that was selected when it was given.
void frmSC_Maintenance::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = selected_key();
  const std::string command = control.Parameter();
  const bool needs_request = command != "Novo" && command != "Fechar";
  // Checked again here because the double click calls this method without looking at whether the
  // button is enabled.
  if (needs_request && key.empty()) return;
  if (command == "Novo") {
    frmProduct_Request& form = fresh_entry_form();
    form.Load();
    form.SetDocument_Mode(frmProduct_Request::kQuotationRequest);
    form.VoqNew();
    form.ShowModal();
    Forms().unload<frmProduct_Request>();
    // The list is reloaded after every new entry, whereas the change branch below does so only
    // when something was saved.
    cmdRefreshGrid_Click();
  } else if (command == "Detalhes" || command == "Alterar") {
    const bool change = command == "Alterar";
    frmProduct_Request& form = fresh_entry_form();
    {
      // The inner block ends the busy pointer before ShowModal, so the user does not work in the
      // dialog under it.
      ui::BusyPointer busy;
      form.SetCurrentKey(key);
      form.SetDocument_Change(change);
      form.Load();
      form.SetDocument_Mode(frmProduct_Request::kQuotationRequest);
      // The key is given before Load and once more after it, so VoqLoad works with this request
      // whatever Load did to the form.
      form.SetCurrentKey(key);
      // A request that cannot be loaded leaves no half-filled form behind: the instance is
      // unloaded and neither a dialog nor a refresh follows.
      if (!form.VoqLoad()) {
        Forms().unload<frmProduct_Request>();
        return;
      }
    }
    form.ShowModal();
    // Success belongs to the form instance and has to be read before the unload. Viewing never
    // counts as saving.
    const bool saved = change && form.Success;
    Forms().unload<frmProduct_Request>();
    if (saved) cmdRefreshGrid_Click();
  } else if (command == "Excluir") {
    delete_request(key);
  } else if (command == "Imprimir") {
    Cls_Quot_Distributor().Print_Quotation(key);
  } else if (command == "Gerar_Pedido") {
    frmProduct_Request& form = fresh_entry_form();
    {
      // The order is prepared from the request under the busy pointer; the user then sees the
      // filled form and finishes it there.
      ui::BusyPointer busy;
      form.Load();
      form.SC_To_Buy_Order(key);
    }
    form.ShowModal();
    Forms().unload<frmProduct_Request>();
  } else if (command == "Consultar_Pedido") {
    show_orders(selected_number());
  } else if (command == "Fechar") {
    Unload();
  }
}

// Asks first, then lets the store decide. An exception is reported on its own and ends the method,
// so the switch sees only outcomes the store returned; the list is reloaded only after a real
// deletion.
void frmSC_Maintenance::delete_request(const std::string& key) {
  if (ui::MsgBox("Confirma exclusão do Pedido ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  qr::Deletion outcome = qr::Deletion::NotFound;
  try {
    // The qr:: qualifier is needed, as the bare name would find this member function instead of
    // the store's.
    outcome = qr::delete_request(key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSC_Maintenance.Excluir");
    return;
  }
  switch (outcome) {
    case qr::Deletion::Deleted:
      cmdRefreshGrid_Click();
      return;
    case qr::Deletion::NoRight:
      ui::MsgBox(qr::kNoDeleteRequestRightText, ui::vbExclamation, core::kAppTitle);
      return;
    case qr::Deletion::Answered:
      ui::MsgBox(qr::kAnsweredRequestText, ui::vbExclamation, core::kAppTitle);
      return;
    case qr::Deletion::NotFound:
      ui::MsgBox("Não foi possível excluir a solicitação de cotação!", ui::vbCritical,
                 core::kAppTitle);
      return;
  }
}

void frmSC_Maintenance::show_orders(const std::string& number) {
  Forms().unload<frmProduct_Request_Maintenance>();
  frmProduct_Request_Maintenance& orders = Forms().get<frmProduct_Request_Maintenance>();
  // Load comes before the fields are set, so the number and the emptied start date replace what
  // loading puts there.
  orders.Load();
  orders.txtSC_Atendido.SetText(number);
  orders.dtrPeriodo.SetStartDate(std::nullopt);
  // Shown modeless, so both lists can stay open side by side; the refresh then runs with the
  // number already in place.
  orders.Show();
  orders.cmdRefreshGrid_Click();
}

void frmSC_Maintenance::preview(bool analytic) {
  grid_print::GridPrintOptions o;
  o.title = analytic ? std::string(kCaption) + " - Analítico" : kCaption;
  // The heading tells the two grids apart, while the preview window carries this form's own
  // caption.
  o.preview_caption = Caption();
  grid_print::print_grid(analytic ? rptSC_Analitico : rptSC_Sintetico, o);
}

void frmSC_Maintenance::export_csv(bool analytic) {
  // The message appears only when the export reports success; otherwise nothing is said here.
  if (bt::export_csv(analytic ? rptSC_Analitico : rptSC_Sintetico))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

}  // namespace purchasing::quotations

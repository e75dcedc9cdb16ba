/*
 * Shows a filtered list of receivable titles and runs the commands of a bar on them: receiving,
 * interest, details, promissory note, debt acknowledgement and receipt. The form's fields become a
 * PortfolioFilter, the store returns the rows, and each list line keeps the title and customer
 * keys in zero-width columns for the commands. Commands work on the highlighted line, while the
 * tick boxes only feed the ticked total and are held to one customer. Receiving and posting
 * interest reload the list, so the totals and amounts follow the database. Form_Load decides from
 * the cash desk's state whether the commands are enabled.
 */
#include "finance/screens/dialogs/frmAccount_ToReceive_Maintenance.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "finance/dialogs/batch_settlement_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/dialogs/frmAccount_Down.h"
#include "finance/screens/dialogs/frmJuros.h"
#include "finance/screens/titles/title_openers.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/party/party_kind.h"
#include "registers/screens/common/browser_tools.h"

namespace {

namespace store = finance::dialogs;

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }

// A title without the date gives an empty cell.
std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : std::string();
}

// A number shown in the list read to two decimals, further decimals cut.
vb::Currency shown(const std::string& text) {
  // Text that cannot be read as a number counts as zero, so a total over the list simply skips it.
  // The command handler would treat such a title as having nothing pending.
  return vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2)).value_or(vb::Currency());
}

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A text as a literal of the report's formula language: in single quotes, quotes doubled.
std::string literal(const std::string& text) {
  // A quote in the text would otherwise close the literal too soon: A'B becomes 'A''B'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

void preview(const char* file, const char* title, const std::string& selection) {
  // The busy state lasts as long as this object, that is until the preview call has returned.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(title);
  report.WindowState(2);
  report.Report_Filename(file);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.SelectionFormula(selection);
  report.ShowReport(false, false, false);
}

constexpr const char* kNoTitle = "Nenhum título foi selecionado.";

}  // namespace

frmAccount_ToReceive_Maintenance::frmAccount_ToReceive_Maintenance()
    : ui::Form("frmAccount_ToReceive_Maintenance") {
  SetCaption("Manutenção de Títulos em Carteira");
  struct Column {
    const char* header;
    int width, alignment;
  };
  // The column order is the subitem numbering used when the list is filled: the document is the
  // item's own text, the customer is subitem 1 and the issue value subitem 4. The last two columns
  // have width 0 and hold the keys. A column inserted in between shifts the indexes that
  // cmdRefreshGrid_Click and print_receipt rely on.
  for (const Column& c : {Column{"Documento", 1600, 0},
                          {"Sacado", 3200, 0},
                          {"Emissão", 1100, 2},
                          {"Vencimento", 1100, 2},
                          {"Valor Emissão", 1400, 1},
                          {"Valor Pendente", 1400, 1},
                          {"tore_pkey", 0, 0},
                          {"cust_pkey", 0, 0}})
    lvwToReceive.AddColumn(-1, "", c.header, c.width, c.alignment);
  lvwToReceive.SetView(ui::lvwReport);
  lvwToReceive.SetCheckboxes(true);
  lvwToReceive.SetFullRowSelect(true);
  txtDocument.SetMaxLength(20);
  perCliente.SetCodeWidth(6);

  ui::Placement(fraCliente).field(perCliente);
  ui::Placement(fraStatus).field(optTodos).field(optPendentes).field(optQuitados);
  ui::Placement form(*this);
  form.wide(CommandBars_NF);
  form.row().field(lblFilial, cboFilial).field("Documento:", txtDocument);
  form.row().field(fraCliente).field(fraStatus);
  form.field("Vencimento:", dtrPeriodo);
  form.buttons({cmdRefreshGrid, cmdClear});
  form.wide(lvwToReceive);
  form.row().field("Total Líquido:", panTotalLiquido).field("Total Marcado:", panTotalMarcado);

  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  CommandBars_NF.Execute = [this](ui::CommandBarControl& c) { CommandBars_NF_Execute(c); };
  lvwToReceive.ItemCheck = [this](ui::ListItem& item) { lvwToReceive_ItemCheck(item); };
  perCliente.Search = [this](std::string& k, bool& f, int m) { perCliente_Search(k, f, m); };
}

void frmAccount_ToReceive_Maintenance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, true);
  // Without cash-desk control, or with this computer's desk closed, the user is told why and
  // receipts_ is not set. The form still opens, so the titles can be looked up.
  if (!store::has_cashdesk_control()) {
    ui::MsgBox("ATENÇÃO: Recurso de recebimento disponível somente com controle de caixa.",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  } else if (!store::cash_desk_open(Session().Computer)) {
    ui::MsgBox("ATENÇÃO: Recurso de recebimento habilitado somente quando o caixa está aberto.",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  } else {
    receipts_ = true;
  }
  // Has to follow the checks above, because the bar reads receipts_ to enable its buttons.
  Montar_Barra_Comandos();
  reset_period();
  optTodos.SetValue(true);
  panTotalLiquido.SetCaption(standard({}));
  panTotalMarcado.SetCaption(standard({}));
}

void frmAccount_ToReceive_Maintenance::Montar_Barra_Comandos() {
  // Clears the bars first, so that building them again does not add a second set of buttons.
  CommandBars_NF.DeleteAll();
  ui::CommandBar& bar = CommandBars_NF.Add("NF", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  struct Command {
    int id;
    const char *caption, *key;
    bool group;
  };
  // Three commands share the id 30, so an id does not identify a command. The handler and
  // command() go by the key in the control's Parameter instead, which has to differ for each
  // entry.
  for (const Command& c : {Command{10, "Receber", "Baixar", false},
                           {20, "Detalhes", "Detalhes", true},
                           {25, "Calcular Juros", "Juros", true},
                           {30, "Imprimir Promissória", "Imprimir_Promissoria", true},
                           {30, "Imprimir Termo", "Imprimir_Termo", false},
                           {40, "Imprimir Recibo", "Imprimir_Recibo", false},
                           {30, "Fechar", "Fechar", true}}) {
    ui::CommandBarControl& control = registers::browser_tools::add_bar_control(
        bar.Controls(), ui::xtpControlButton, c.id, c.caption, c.key, c.group);
    control.SetStyle(ui::xtpButtonIconAndCaption);
    // Closing stays possible when everything else is disabled.
    control.SetEnabled(receipts_ || std::string(c.key) == "Fechar");
  }
}

// Finds a button by its key, ignoring case, in the first bar; bars and controls are counted from
// 1. The result is null when the bar has not been built or the key is unknown, so a caller has to
// test it.
ui::CommandBarControl* frmAccount_ToReceive_Maintenance::command(const std::string& key) {
  if (CommandBars_NF.Count() == 0) return nullptr;
  ui::CommandBarControls& controls = CommandBars_NF.Item(1).Controls();
  for (int i = 1; i <= controls.Count(); ++i)
    if (vb::UCase(controls.Item(i).Parameter()) == vb::UCase(key)) return &controls.Item(i);
  return nullptr;
}

// The default period runs from today to 15 days ahead, for example from 10 March to 25 March. The
// time of day is dropped so that both ends are whole dates.
void frmAccount_ToReceive_Maintenance::reset_period() {
  const vb::DateTime today = vb::Now().date_part();
  dtrPeriodo.SetStartDate(today);
  dtrPeriodo.SetEndDate(vb::DateAdd("d", 15, today));
}

store::PortfolioFilter frmAccount_ToReceive_Maintenance::Montar_Filtro() const {
  store::PortfolioFilter f;
  // Without a period both due dates stay unset in the filter.
  if (dtrPeriodo.has_period()) {
    f.due_from = dtrPeriodo.StartDate();
    f.due_to = dtrPeriodo.EndDate();
  }
  // Customers gathered in the picker's list take precedence. The single customer in the field
  // counts only when that list is empty and the key was found, so a half-typed code does not
  // restrict the search.
  for (int i = 0; i < perCliente.ListCount(); ++i) f.customers.push_back(perCliente.GetPkey(i));
  if (perCliente.ListCount() == 0 && perCliente.Found() && !perCliente.Key().empty())
    f.customers.push_back(perCliente.Key());
  // A document of blanks only is treated as not given; any other text is passed as typed.
  f.document = vb::Trim(txtDocument.Text()).empty() ? std::string() : txtDocument.Text();
  // The first entry sets no branch. A combo with two entries or fewer sets none either, even when
  // its second entry is selected.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.branch = mod_Shared::BranchCodeOf(cboFilial);
  // Anything other than the pending or settled option means all titles, including the case where
  // no option is chosen.
  f.status = optPendentes.Value()  ? store::PortfolioStatus::Pending
             : optQuitados.Value() ? store::PortfolioStatus::Settled
                                   : store::PortfolioStatus::All;
  return f;
}

void frmAccount_ToReceive_Maintenance::cmdRefreshGrid_Click() {
  Marn_Generic::BusyWork busy("Carregando...");
  lvwToReceive.ClearItems();
  vb::Currency total;
  for (const store::PortfolioRow& r : store::portfolio_titles(Montar_Filtro())) {
    ui::ListItem& item = lvwToReceive.AddItem(-1, "", r.document);
    item.SetSubItems(1, r.customer);
    item.SetSubItems(2, day(r.issued));
    item.SetSubItems(3, day(r.due));
    item.SetSubItems(4, standard(r.value));
    item.SetSubItems(kNet, standard(r.net));
    item.SetSubItems(kKey, r.key);
    item.SetSubItems(kCustomer, r.customer_key);
    // Sums the amounts from the store rather than the formatted cells, so the total does not
    // depend on how they are displayed.
    total += r.net;
  }
  panTotalLiquido.SetCaption(standard(total));
  // The ticked lines went away with the old list, so their total restarts at zero.
  panTotalMarcado.SetCaption(standard({}));
}

// Empties the list, the customers and the document and restores the default period. The branch and
// the status option keep their current choice, and no search is run until the user asks for one.
void frmAccount_ToReceive_Maintenance::cmdClear_Click() {
  lvwToReceive.ClearItems();
  panTotalLiquido.SetCaption(standard({}));
  panTotalMarcado.SetCaption(standard({}));
  perCliente.RemoveAll();
  perCliente.ClearField();
  reset_period();
  txtDocument.SetText("");
}

// Keeps the ticked titles to one customer. A new tick is compared with every ticked line, and the
// first different customer makes the new tick go away again while the earlier ones stay. The line
// also meets itself in the loop, which is harmless because its customer is equal. Unticking needs
// no check.
void frmAccount_ToReceive_Maintenance::lvwToReceive_ItemCheck(ui::ListItem& item) {
  if (item.Checked()) {
    const std::string customer = vb::UCase(item.SubItems(kCustomer));
    for (int i = 1; i <= lvwToReceive.ItemCount(); ++i) {
      const ui::ListItem& other = lvwToReceive.Item(i);
      if (other.Checked() && vb::UCase(other.SubItems(kCustomer)) != customer) {
        warn("Não é possível marcar títulos de diferentes sacados.");
        item.SetChecked(false);
        break;
      }
    }
  }
  // Runs after the check, so a refused tick is not counted.
  refresh_ticked_total();
}

// Adds up from scratch on each change instead of adjusting the old figure, so a refused or
// repeated tick cannot make it drift. Items are counted from 1.
void frmAccount_ToReceive_Maintenance::refresh_ticked_total() {
  vb::Currency total;
  for (int i = 1; i <= lvwToReceive.ItemCount(); ++i)
    if (lvwToReceive.Item(i).Checked()) total += shown(lvwToReceive.Item(i).SubItems(kNet));
  panTotalMarcado.SetCaption(standard(total));
}

void frmAccount_ToReceive_Maintenance::perCliente_Search(std::string& key, bool& found, int mode) {
  registers::browser_tools::search_picker(registers::party::kCustomers, perCliente, key, found,
                                          mode, [] {
                                            Cls_Search_Customer search;
                                            search.ShowSearch(true);
                                            // An empty key after the search means nothing was
                                            // chosen, and the picker gets an empty list. Otherwise
                                            // it gets all the customers chosen, which may be
                                            // several.
                                            if (vb::Trim(search.CustomerKey()).empty())
                                              return std::vector<std::string>{};
                                            return search.Colecao_CustomerPkey();
                                          });
}

void frmAccount_ToReceive_Maintenance::CommandBars_NF_Execute(ui::CommandBarControl& control) {
  const std::string key = vb::UCase(control.Parameter());
  // The highlighted line, not the ticked ones. It is null when no line is selected, so each branch
  // tests it before use.
  ui::ListItem* row = lvwToReceive.SelectedItem();
  if (key == "FECHAR") {
    Unload();
    return;
  }
  if (key == "BAIXAR" || key == "JUROS") {
    if (!row) return warn(kNoTitle);
    // Receiving and interest need something left to pay, while a receipt further down needs
    // exactly zero. A title with 150.00 pending can be received but gives no receipt; at 0.00 it
    // is the other way round. A negative amount is refused by both tests.
    if (shown(row->SubItems(kNet)) <= vb::Currency())
      return warn(key == "BAIXAR" ? "Somente títulos pendentes podem ser recebidos."
                                  : "Somente títulos pendentes podem ser ajustados.");
    if (key == "BAIXAR") {
      // Both this call and the interest one can reload the list, which clears its items; row must
      // not be used after them.
      receive(row->SubItems(kKey));
    } else {
      Lancar_Juros(row->SubItems(kKey));
    }
  } else if (key == "DETALHES") {
    if (row) show_title(row->SubItems(kKey));
  } else if (key == "IMPRIMIR_PROMISSORIA" || key == "IMPRIMIR_TERMO") {
    if (!row) return warn(kNoTitle);
    if (key == "IMPRIMIR_TERMO") {
      Imprimir_Termo(row->SubItems(kKey));
    } else {
      Imprimir_Promissoria(row->SubItems(kKey));
    }
  } else if (key == "IMPRIMIR_RECIBO") {
    if (!row) return;
    if (shown(row->SubItems(kNet)) != vb::Currency())
      return warn("Somente títulos liquidados podem emitir recibo.");
    print_receipt(*row);
  }
}

// Unloads the settlement form before use, so that titles added to an earlier instance are not
// settled along with this one. It is loaded before the title is added and unloaded once closed.
// The list is reloaded however the dialog ended, since the amounts may have changed.
void frmAccount_ToReceive_Maintenance::receive(const std::string& key) {
  Forms().unload<frmAccount_Down>();
  frmAccount_Down& down = Forms().get<frmAccount_Down>();
  down.Load();
  down.Add_Account(key);
  down.ShowModal();
  Forms().unload<frmAccount_Down>();
  cmdRefreshGrid_Click();
}

void frmAccount_ToReceive_Maintenance::show_title(const std::string& key) {
  finance::titles::show_receivable(key, {.updatable = false, .invoice_details = true});
}

void frmAccount_ToReceive_Maintenance::Lancar_Juros(const std::string& key) {
  // Looked up before the dialog opens, so the user does not enter interest that could not be
  // posted for want of a movement code.
  const std::string code = store::interest_code();
  if (code.empty())
    return warn(
        "Não há nenhum movimento configurado para juros. Informe ao administrador do sistema.");
  Forms().unload<frmJuros>();
  frmJuros& juros = Forms().get<frmJuros>();
  // The net is read from the store again rather than from the list, which may be older, and is cut
  // to cents.
  juros.Valor_Original(finance::engine::cut(store::title_net(key), 2).to_double());
  juros.ShowModal();
  // Nothing is posted and the list stays as it is when the dialog ends without success.
  if (juros.Success()) {
    finance::Cls_FinanceMoviment fm;
    finance::TitleMovement m;
    m.MovimentType = 2;
    m.FinanceCode = code;
    m.AccountPkey = key;
    // The dialog gives a double, so it is formatted to two decimals before shown() reads it. Since
    // shown() cuts, a value held as 12.349999 would become 12.34; formatted first, it becomes
    // 12.35.
    m.Value = shown(vb::Format(db::Value(juros.Juros()), "0.00"));
    m.Memo = "SISTEMA: JUROS TELA DE RECEBIMENTO EM CARTEIRA";
    fm.Add_Account_Moviment(m, true);
    cmdRefreshGrid_Click();
  }
  Forms().unload<frmJuros>();
}

void frmAccount_ToReceive_Maintenance::Imprimir_Promissoria(const std::string& sTore_Pkey) {
  const std::optional<vb::Currency> value = store::promissory_value(sTore_Pkey);
  // No value for the title means no note, and the command ends without a message.
  if (!value) return;
  // The wording has to be written before the preview starts, otherwise the report would run on
  // data without it or with an older text. It is made from the value cut to cents.
  store::write_value_in_words(
      sTore_Pkey, Marn_Generic::NumberToWords(finance::engine::cut(*value, 2).to_double(), 1,
                                              "Real", "Reais", "Centavo", "Centavos"));
  // Besides the key, the selection requires a payment type flagged for promissory notes; for other
  // types the report selects no record.
  preview("Finance_Promissoria.rpt", "Notas Promissórias - PREVIEW",
          "{Account_ToReceive.tore_pkey}=" + literal(sTore_Pkey) +
              " AND {Account_Payment_Type.acpa_print_promissoria}=true");
}

void frmAccount_ToReceive_Maintenance::Imprimir_Termo(const std::string& sTore_Pkey) {
  // Two kinds of nothing are told apart: no result at all ends quietly, while an empty key is a
  // title without an invoice and gets an explanation. The report is selected by the invoice, so it
  // cannot run without that key.
  const std::optional<std::string> invoice = store::title_invoice(sTore_Pkey);
  if (!invoice) return;
  if (invoice->empty())
    return warn(
        "Atenção! O título selecionado não possui nota fiscal atrelado a ele, não sendo possível "
        "a emissão do termo.");
  preview("Termo_Confissao_Dvida.rpt", "Termo de Confissão de Dívida - PREVIEW",
          "{Fiscal_Document_Out.fiou_pkey}=" + literal(*invoice));
}

// A settled title's receipt carries its document value: a receipt of the zero left to pay
// would say nothing of what was paid.
void frmAccount_ToReceive_Maintenance::print_receipt(const ui::ListItem& row) {
  finance::Cls_FinanceMoviment fm;
  // Subitem 4 is the issue value, not the pending one, which the caller has already found to be
  // zero. A title issued at 500.00 with 0.00 pending gives a receipt of 500.00, dated with the
  // current moment.
  fm.Account_ToReceive.Show_Ticket(shown(row.SubItems(4)),
                                   store::customer_name(row.SubItems(kCustomer)), vb::Now(),
                                   "REF. TÍTULO A RECEBER: " + row.Text(), row.SubItems(kKey));
}

// The console's command dispatcher and the commands it runs on the current or the marked
// titles: title forms, deletion, movement, settlement desk, renegotiation, cheques, and the
// hand-over to the finance features behind the console's services. Every command that changes
// data asks the user's right itself, whatever the bar shows.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cheques/cheque_register_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "finance/screens/cheques/forms/frmCheck_Add.h"
#include "finance/screens/cheques/forms/frmCheck_Maintenance.h"
#include "finance/screens/dialogs/frmAccount_Renegotiation.h"
#include "finance/screens/dialogs/frmFinanceMoviment_Batch.h"
#include "finance/screens/dialogs/frmFinanceMoviment_New.h"
#include "finance/screens/settlement_desk/settlement_entries.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "finance/screens/titles/dialogs/frmAccount_Auto_Moviment.h"
#include "finance/screens/titles/dialogs/frmTitulo_Desdobrado.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace tc = finance::title_console;
namespace col = finance::title_console::col;

namespace {

// Returns nothing, so a void command can show the message and leave in one statement, as in return
// exclaim(...).
void exclaim(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

constexpr const char* kDenied =
    "Acesso Negado. Seu usuário não possui direito para executar esta operação.";
constexpr const char* kPortfolio =
    "Entre os títulos marcados existe um ou mais dentro de uma carteira com restrição de "
    "agrupamento, misturado a títulos de outra carteira ou sem carteira. Isso impede que sejam "
    "agrupados ou baixados em conjunto.";

// Takes the net value from the grid cell with two decimals. Unreadable text becomes zero, which
// the checks for open titles then refuse.
vb::Currency net_of(const ui::ReportRecord& r) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(r.Item(col::kValorLiquido).Value(), 2))
      .value_or(vb::Currency());
}

// Unloads any earlier instance of the form before getting it, so the commands don't reuse one that
// is still loaded. The reference is valid only until the form is unloaded again.
template <class F>
F& fresh() {
  Forms().unload<F>();
  return Forms().get<F>();
}

}  // namespace

// The services live in the session state, one set per session. Each is a slot that may be empty,
// so the commands test it before the call.
tc::TitleConsoleServices& finance::title_console::title_console_services() {
  return Session().State<TitleConsoleServices>();
}

// Gives the trimmed key of the first selected row on the titles or consecutive page. It is empty
// on other pages, without a selection, or when the row has no usable record, so callers treat
// empty as no title.
std::string frmAccount_Maintenance_New::current_key() const {
  const ui::ReportControl* grid = nullptr;
  int column = col::kKey;
  if (tabFinanceiro.Tab() == kPageTitles) {
    grid = &rptTitulo;
  } else if (tabFinanceiro.Tab() == kPageConsecutive) {
    grid = &rptTitConsecutivos;
    column = kConsecutiveKey;
  }
  if (!grid) return {};
  // The cast lets this const method call the grid's accessors; the grid is only read.
  ui::ReportControl& g = const_cast<ui::ReportControl&>(*grid);
  if (g.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* record = g.SelectedRows().Row(0).Record();
  // The column is an index from 0, so a key in column 5 needs a record with at least 6 items.
  if (!record || record->ItemCount() <= column) return {};
  return vb::Trim(record->Item(column).Value().text_or_empty());
}

void frmAccount_Maintenance_New::task(const std::string& instruction, const std::string& content,
                                      int icon) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle, "",
                           Voq_Proc::kTaskOk, icon, Voq_Proc::kTaskIconInformation);
}

// Chooses the action by the control's key and not by its id, so a button and a menu item with the
// same key run the same code. Key, command and nature are read once at the start and hold for the
// whole call.
void frmAccount_Maintenance_New::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = current_key();
  const std::string command = vb::UCase(control.Parameter());
  const int nature = Natureza();
  // The user's rights hold on every path, not only through the bar's enabled state.
  auto may = [&](const char* right) {
    if (allowed(right)) return true;
    exclaim(kDenied);
    return false;
  };
  // Besides the blocked natures it also refuses nature 0, so a command that passes this test works
  // with nature 1 or 2.
  auto nature_allowed = [&] {
    if ((nature == 1 && !bBloquear_Pagar) || (nature == 2 && !bBloquear_Receber)) return true;
    exclaim(kDenied);
    return false;
  };
  auto& services = tc::title_console_services();
  if (command == "NOVO" || command == "NOVO_BAIXADO") {
    // The tests stop at the first failure, so at most one denial is shown, and nature 0 ends
    // without a message.
    if (nature == 0 || !nature_allowed() || !may("BLOQUEAR BOTÃO NOVO")) return;
    if (command == "NOVO") return new_title();
    frmAccount_Auto_Moviment& f = fresh<frmAccount_Auto_Moviment>();
    // The form is loaded before its fields are set, so that loading can't overwrite them. The date
    // comes from the server and not from the workstation clock.
    f.Load();
    f.dtpData_Movimento.SetValue(Marn_Generic::GetServerDate());
    f.SetNatureza(nature);
    f.ShowModal();
    Forms().unload<frmAccount_Auto_Moviment>();
  } else if (command == "NOVO_CONSECUTIVO") {
    if (!may("BLOQUEAR BOTÃO NOVO")) return;
    // The list is read again only when the service reports true.
    if (services.consecutive_template && services.consecutive_template(""))
      Carregar_Titulos_Consecutivos();
  } else if (command == "NOVO_DESDOBRAMENTO") {
    if (!may("BLOQUEAR BOTÃO NOVO")) return;
    fresh<frmTitulo_Desdobrado>().ShowModal();
  } else if (command == "DETALHES" || command == "ALTERAR" || command == "DUPLICAR") {
    if (key.empty()) return;
    // Only duplication is checked here. For the other two open_title decides, since a user without
    // the right to change may still see a title.
    if (command == "DUPLICAR" && !may("BLOQUEAR BOTÃO NOVO")) return;
    open_title(command, key);
  } else if (command == "ALTERAR_LOTE") {
    if (may("BLOQUEAR BOTÃO ALTERAR") && nature_allowed()) Alterar_Lote();
  } else if (command == "EXCLUIR") {
    if (!key.empty() && may("BLOQUEAR BOTÃO EXCLUIR")) Excluir(key);
  } else if (command == "MOVIMENTAR") {
    // A row must be selected even when titles are marked; Movimentar_Titulos then decides between
    // the two. The empty second argument means that no movement code is preset.
    if (!key.empty() && may("BLOQUEAR BOTÃO MOVIMENTAR") && nature_allowed())
      Movimentar_Titulos(key, "");
  } else if (command == "ESPELHO" || command == "ESPELHO_DUPLICATA") {
    if (key.empty()) return;
    if (command == "ESPELHO")
      Imprimir_Espelho(key);
    else
      Imprimir_Duplicata(key);
  } else if (command == "ESPELHO_BOLETO") {
    if (key.empty()) return;
    if (Voq_Proc::ShowTaskDialog(&tskDialog, "Imprimir Boleto",
                                 "Confirma a impressão de boleto em formulário pré-impresso?", "",
                                 core::kAppTitle, "", Voq_Proc::kTaskYesNo,
                                 Voq_Proc::kTaskIconWarning,
                                 Voq_Proc::kTaskIconInformation) == Voq_Proc::kTaskYes)
      Marn_Generic::Print_Boleto_Mask(key);
  } else if (command == "COMISSAO") {
    if (!may("BLOQUEAR BOTÃO MOVIMENTAR")) return;
    if (nature != 2)
      return exclaim(
          "Não é possível movimentar para liberação de comissão um título que não seja À "
          "Receber.");
    // Commission works on marks alone; the selected row is not used as a substitute.
    const std::vector<std::string> keys = marked_keys();
    if (keys.empty())
      return task("Comissão",
                  "Não existe nenhum título marcado. Marque um ou mais títulos primeiro e repita "
                  "a operação",
                  Voq_Proc::kTaskIconWarning);
    if (services.commission_release) services.commission_release(keys);
    cmdRefreshGrid_Click();
  } else if (command == "CHEQUES") {
    Abrir_Cheques_Titulo(key);
  } else if (command == "CHEQUES_NOVO") {
    Novo_Cheque_Titulo();
  } else if (command == "CHEQUES_ATRELAR") {
    Atrelar_Cheques();
  } else if (command == "CNAB" || command == "CNAB_ENVIO") {
    // The nature picks the bank file: marked receivables go to the CNAB remittance and marked
    // payables to the SISPAG one. With nature 0 nothing happens.
    const std::vector<std::string> keys = marked_keys();
    if (nature == 2) {
      if (keys.empty())
        return task("CNAB", "Marque um ou mais títulos a receber para envio.",
                    Voq_Proc::kTaskIconWarning);
      if (services.cnab_remittance) services.cnab_remittance(keys);
    } else if (nature == 1) {
      if (keys.empty())
        return task("SISPAG", "Marque um ou mais títulos a pagar para envio.",
                    Voq_Proc::kTaskIconWarning);
      if (services.sispag_remittance) services.sispag_remittance(keys);
    }
  } else if (command == "CNAB_RETORNO" || command == "CNAB_RETORNO_SISPAG") {
    // One service reads both kinds of return file; true tells it that the file is the SISPAG one.
    if (may("BLOQUEAR BOTÃO MOVIMENTAR") && services.bank_return_file)
      services.bank_return_file(command == "CNAB_RETORNO_SISPAG");
  } else if (command == "CNAB_CONFIGURACAO") {
    if (services.bank_file_settings) services.bank_file_settings();
  } else if (command == "CNAB_RELATORIOS") {
    if (services.bank_file_reports) services.bank_file_reports();
  } else if (command == "RENEGOCIAR") {
    if (may("BLOQUEAR BOTÃO MOVIMENTAR") && nature_allowed()) Renegociar_Titulos();
  } else if (command == "PROCESSAR_TIT_CONS") {
    if (!may("BLOQUEAR BOTÃO NOVO")) return;
    std::vector<std::string> keys;
    const ui::ReportRows& rows = rptTitConsecutivos.Rows();
    for (int i = 0; i < rows.Count(); ++i) {
      const ui::ReportRecord* r = rows.Row(i).Record();
      // A row counts when the check box in its first column is set. The length test comes first so
      // that the key column is not read past the end of the record.
      if (r && r->ItemCount() > kConsecutiveKey && r->Item(0).Checked())
        keys.push_back(r->Item(kConsecutiveKey).Value().text_or_empty());
    }
    if (services.generate_consecutive) services.generate_consecutive(keys);
  } else if (command == "RECEBIMENTO_CLASSIFICADO") {
    if (may("BLOQUEAR BOTÃO MOVIMENTAR") && nature_allowed()) Receber_Classificado();
  } else if (command == "BAIXA_AVANCADA") {
    if (!key.empty() && may("BLOQUEAR BOTÃO MOVIMENTAR") && nature_allowed()) Baixa_Avancada(key);
  } else if (command == "BOLETOS" || command == "BOLETOS_EMAIL") {
    if (nature != 2) return;
    // The marked titles; without marks, the selected one.
    std::vector<std::string> keys = marked_keys();
    if (keys.empty() && !key.empty()) keys.push_back(key);
    if (keys.empty()) return;
    // Six titles go on without this question and seven ask it. The general confirmation below
    // follows in both cases.
    if (keys.size() > 6 &&
        ui::MsgBox("Atenção, gerar mais de 6 boletos ao mesmo tempo pode demorar ou deixar seu "
                   "computador lento. Confirma?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return;
    const std::string warning =
        "\n\nATENÇÃO: Caso geração de boleto não esteja corretamente configurada ou título não "
        "possua tipo de pagamento indicativo de Cobrança Bancária, o boleto não será gerado.";
    if (ui::MsgBox(
            (keys.size() < 2 ? "Confirma geração do boleto?" : "Confirma geração dos boletos?") +
                warning,
            ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return;
    if (services.boletos) services.boletos(keys, command == "BOLETOS_EMAIL");
  } else if (command == "BORDERO_GERAR") {
    if (!may("BLOQUEAR BOTÃO MOVIMENTAR")) return;
    if (nature != 1)
      return exclaim("Não é possível gerar borderô para títulos que não sejam a Pagar.");
    const std::vector<ui::ReportRecord*> marked = marked_records();
    // A single title without an open value refuses the whole lot. An empty list passes this loop
    // untouched and is caught by the next test.
    for (const ui::ReportRecord* r : marked)
      if (net_of(*r) <= vb::Currency())
        return exclaim(
            "Somente títulos em aberto (Valor Líquido > 0) podem ser incluídos em Borderô de "
            "Pagamento.");
    if (marked.empty()) return exclaim("Não existe nenhum título marcado para geração de borderô.");
    if (ui::MsgBox("Confirma a geração do Borderô de Pagamento dos títulos marcados?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return;
    if (!services.payment_bordero) return;
    // A message appears only when the service returns a number; without one the command ends
    // quietly.
    if (const std::optional<std::string> number = services.payment_bordero(marked_keys()))
      ui::MsgBox("Borderô de Pagamento número " + *number + " gerado com sucesso.",
                 ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  } else if (command == "BORDERO_BAIXAR") {
    if (may("BLOQUEAR BOTÃO MOVIMENTAR") && services.settle_bordero) services.settle_bordero();
  } else if (command == "CRM") {
    // Nature 2 passes 11, and any other nature, including 0, passes 10.
    if (!key.empty() && services.crm_events) services.crm_events(nature == 2 ? 11 : 10, key);
  } else if (command == "SAIR") {
    // Nothing in this method touches the form after the unload; keep it that way if steps are
    // added.
    Unload();
  } else if (!command.empty() && command[0] == '#') {
    if (key.empty() || !may("BLOQUEAR BOTÃO MOVIMENTAR") || !nature_allowed()) return;
    // The code is cut from the original parameter, because command is in upper case and a key with
    // small letters would no longer match. "#Ab12" gives "Ab12".
    const std::string mofi = control.Parameter().substr(1);
    const tc::CodeFlags flags = tc::code_flags(mofi);
    // Credit codes open the credit grant, which refreshes the grid only when it reports true. The
    // other codes go to Movimentar_Titulos, which does its own refresh.
    if (flags.credit) {
      if (finance::settlement::open_credit_grant(nature, key, flags.reversal))
        cmdRefreshGrid_Click();
    } else {
      Movimentar_Titulos(key, mofi);
    }
  }
}

// Opens the receivable form for nature 2 and the payable form for any other value, so the caller
// must rule out nature 0 first. VoqNew runs after Load and before the form is shown.
void frmAccount_Maintenance_New::new_title() {
  if (Natureza() == 2) {
    frmAccount_ToReceive_New& f = fresh<frmAccount_ToReceive_New>();
    f.Load();
    f.VoqNew();
    f.ShowModal();
    Forms().unload<frmAccount_ToReceive_New>();
  } else {
    frmAccount_ToPay& f = fresh<frmAccount_ToPay>();
    f.Load();
    f.VoqNew(false);
    f.ShowModal();
    Forms().unload<frmAccount_ToPay>();
  }
}

// Serves details, change and duplicate. On the consecutive page the key goes to the template
// service; otherwise the nature picks the title form, which opens for editing or for viewing.
void frmAccount_Maintenance_New::open_title(const std::string& command, const std::string& key) {
  auto& services = tc::title_console_services();
  if (tabFinanceiro.Tab() == kPageConsecutive) {
    // The template service takes no view-only flag, so here a missing right ends the command
    // instead of opening the record locked.
    if (command != "DETALHES" && !allowed("BLOQUEAR BOTÃO ALTERAR")) return exclaim(kDenied);
    if (services.consecutive_template && services.consecutive_template(key) &&
        ui::MsgBox("Deseja atualizar o grid?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) ==
            ui::vbYes)
      Carregar_Titulos_Consecutivos();
    return;
  }
  const int nature = Natureza();
  if (nature == 0) return;
  // The title is looked up only when the setting is on. A renegotiated title is then not
  // updatable, not even for a duplicate.
  const bool locked =
      Marn_Generic::GetSetting("ERP_FIN_LOCK_UPDT_RENEG") == "1" && tc::renegotiated(nature, key);
  // A user without the right to change titles sees them, never edits them.
  const bool updatable = command != "DETALHES" && !locked &&
                         (command == "DUPLICAR" || allowed("BLOQUEAR BOTÃO ALTERAR"));
  // A generic lambda serves both forms because they share these method names but are different
  // types. Key and update flag are set before VoqLoad, and the copy runs after it, when there is
  // data to copy.
  auto show = [&](auto& f) {
    f.Load();
    f.SetCurrentKey(key);
    f.SetUpdatable(updatable);
    f.VoqLoad();
    if (command == "DUPLICAR") f.cmdCopiar_Click();
    f.ShowModal();
  };
  if (nature == 2) {
    show(fresh<frmAccount_ToReceive_New>());
    Forms().unload<frmAccount_ToReceive_New>();
  } else {
    show(fresh<frmAccount_ToPay>());
    Forms().unload<frmAccount_ToPay>();
  }
}

// Deletes one record, with the path chosen by page: a template through delete_template, a title
// through the finance engine. Each path asks for confirmation before it deletes.
void frmAccount_Maintenance_New::Excluir(const std::string& key) {
  const int nature = Natureza();
  // The cheap tests come first, so renegotiated() is called only on the titles page, with the
  // setting on and a known nature.
  if (Marn_Generic::GetSetting("ERP_FIN_LOCK_UPDT_RENEG") == "1" && nature != 0 &&
      tabFinanceiro.Tab() == kPageTitles && tc::renegotiated(nature, key))
    return exclaim("O título selecionado foi renegociado e não pode ser excluído.");
  if (tabFinanceiro.Tab() == kPageConsecutive) {
    if (Voq_Proc::ShowTaskDialog(&tskDialog, "Exclusão de Título",
                                 "Confirma a exclusão do título consecutivo selecionado?", "",
                                 core::kAppTitle, "", Voq_Proc::kTaskYesNo,
                                 Voq_Proc::kTaskIconWarning,
                                 Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
      return;
    try {
      // False means that the template no longer exists, while other failures arrive as exceptions.
      // Both are reported, and the list is read again in either case so that it shows what is
      // really stored.
      if (!tc::delete_template(key))
        task("Exclusão Falhou", "O título consecutivo já não existe.", Voq_Proc::kTaskIconError);
    } catch (const std::exception& e) {
      task("Exclusão Falhou",
           std::string("Não foi possível excluir o título consecutivo:\n") + e.what(),
           Voq_Proc::kTaskIconError);
    }
    Carregar_Titulos_Consecutivos();
    return;
  }
  if (tabFinanceiro.Tab() != kPageTitles || nature == 0) return;
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Exclusão de Título",
                               "Confirma a exclusão do título selecionado?\n\nATENÇÃO: Não será "
                               "possível desfazer essa operação.",
                               "", core::kAppTitle, "", Voq_Proc::kTaskYesNo,
                               Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  finance::Cls_FinanceMoviment engine(Session().Connection());
  std::string message;
  // The engine decides whether the title may go and fills message with the reason when it may not.
  // The deletion is tried only after this test.
  if (!engine.Pode_Excluir(key, nature, message)) return exclaim(message);
  std::string error;
  // On failure the row stays in the grid, since it is removed only after the engine reports
  // success.
  if (!engine.Delete(key, nature, error)) {
    task("Exclusão Falhou", "Não foi possível excluir o título:\n" + error,
         Voq_Proc::kTaskIconError);
    return;
  }
  ui::ReportRecords& records = rptTitulo.Records();
  // Only the deleted row is taken out, with no new query. The cell is trimmed because key came
  // trimmed from current_key. The loop must stop after RemoveAt, as the later indexes have
  // shifted.
  for (int i = 0; i < records.Count(); ++i)
    if (vb::Trim(records.Record(i).Item(col::kKey).Value().text_or_empty()) == key) {
      records.RemoveAt(i);
      break;
    }
  // The grid is repopulated from the changed records first. Totals and commands follow, because
  // the deleted row may have been marked or selected.
  rptTitulo.Populate();
  Totalizar_Grid_Titulos(0, 0);
  Totalizar_Marcados();
  Atualizar_Comandos();
}

// Shows the refusal itself, so callers only need to return on false. Nature 0 is refused with the
// same message, without asking the engine.
bool frmAccount_Maintenance_New::carteira_isolada_ok(const std::vector<std::string>& keys) {
  const int nature = Natureza();
  finance::Cls_FinanceMoviment engine(Session().Connection());
  if (nature == 0 || !engine.Validar_Carteira_Isolada(nature, keys)) {
    exclaim(kPortfolio);
    return false;
  }
  return true;
}

// Up to one marked title opens the single movement form, and two or more open the batch form. An
// empty mofi_pkey leaves the code for the user to choose; the batch form is not given the code.
void frmAccount_Maintenance_New::Movimentar_Titulos(const std::string& key,
                                                    const std::string& mofi_pkey) {
  const std::vector<ui::ReportRecord*> marked = marked_records();
  const int nature = Natureza();
  if (marked.size() < 2) {
    // One marked title is the one moved, even with another row selected.
    const std::string title =
        marked.size() == 1 ? vb::Trim(marked[0]->Item(col::kKey).Value().text_or_empty()) : key;
    frmFinanceMoviment_New& f = fresh<frmFinanceMoviment_New>();
    // Title and nature are set before VoqLoad, which loads the form for them.
    f.Titulo_Pkey(title);
    f.Natureza(nature);
    f.VoqLoad();
    // The first two characters of the key are dropped and the rest is the code to show: "AB300"
    // gives "300". A key of two characters or fewer has no code left and is skipped.
    if (mofi_pkey.size() > 2) {
      f.perMofi.SetCode(mofi_pkey.substr(2));
      // Setting the code by program is followed by an explicit lookup, as if the user had typed
      // it.
      f.perMofi.RaiseLookup(ui::kLookupCode);
    }
    f.ShowModal();
    Forms().unload<frmFinanceMoviment_New>();
    // The form's result is not asked, so the grid is refreshed even when the user made no
    // movement.
    cmdRefreshGrid_Click();
    return;
  }
  // The portfolio rule concerns titles moved together, so it is checked only on this path.
  if (!carteira_isolada_ok(marked_keys())) return;
  frmFinanceMoviment_Batch& f = fresh<frmFinanceMoviment_Batch>();
  f.Natureza(nature);
  // Each title is handed over with its key, net value and issue value as the grid shows them; a
  // value that can't be read goes in as zero.
  for (const ui::ReportRecord* r : marked)
    f.AddAccount(
        vb::Trim(r->Item(col::kKey).Value().text_or_empty()), net_of(*r),
        vb::Currency::parse(Marn_Generic::SqlNumber(r->Item(col::kValorEmissao).Value(), 2))
            .value_or(vb::Currency()),
        "");
  f.ShowModal();
  Forms().unload<frmFinanceMoviment_Batch>();
  cmdRefreshGrid_Click();
}

void frmAccount_Maintenance_New::Baixa_Avancada(const std::string& key) {
  const std::vector<std::string> keys = marked_keys();
  const int nature = Natureza();
  // One marked title wins over the selected row, and with no marks the selected row is used. This
  // path refreshes in every case, while the grouped one refreshes only when the desk returns true.
  if (keys.size() < 2) {
    finance::settlement::open_settlement_desk(nature, {keys.size() == 1 ? keys[0] : key});
    cmdRefreshGrid_Click();
    return;
  }
  // The portfolio check comes before the party query, so a refused group costs no further work.
  if (!carteira_isolada_ok(keys)) return;
  // The same party, by its stored key (the code shown may be blank or repeated).
  const std::map<std::string, std::string> parties = tc::party_codes(nature, keys);
  for (const std::string& k : keys)
    if (parties.count(k) && parties.at(k) != parties.at(keys[0]))
      return exclaim(
          "Os títulos marcados não pertencem ao mesmo Sacado ou Cedente, não podendo haver baixa "
          "agrupada.");
  if (finance::settlement::open_settlement_desk(nature, keys)) cmdRefreshGrid_Click();
}

// Renegotiation works on marked titles only, and one is enough. All checks run before the form
// opens, so the form receives only titles of one party with an open value that pass the portfolio
// rule.
void frmAccount_Maintenance_New::Renegociar_Titulos() {
  const std::vector<ui::ReportRecord*> marked = marked_records();
  const int nature = Natureza();
  if (marked.empty())
    return task("Renegociar Título", "Não existe nenhum título marcado para renegociação.",
                Voq_Proc::kTaskIconWarning);
  const std::vector<std::string> keys = marked_keys();
  const std::map<std::string, std::string> parties = tc::party_codes(nature, keys);
  // keys[i] and marked[i] must be the same title, so both lists have to keep the same order.
  for (size_t i = 0; i < marked.size(); ++i) {
    if (parties.count(keys[i]) && parties.at(keys[i]) != parties.at(keys[0]))
      return task("Renegociar Título",
                  std::string("Não é possível renegociar títulos de ") +
                      (nature == 1 ? "Cedentes" : "Sacados") + " diferentes.",
                  Voq_Proc::kTaskIconWarning);
    // A negative net value is refused as well as zero.
    if (net_of(*marked[i]) <= vb::Currency())
      return task("Renegociar Título",
                  "Ao menos 1 dos títulos selecionados está com valor líquido igual a zero.",
                  Voq_Proc::kTaskIconWarning);
  }
  if (!carteira_isolada_ok(keys)) return;
  frmAccount_Renegotiation& f = fresh<frmAccount_Renegotiation>();
  f.Natureza(nature);
  // Nature is set first, then the titles are added one by one, all before the form is shown.
  for (const std::string& k : keys) f.Add_Account(k);
  f.ShowModal();
  Forms().unload<frmAccount_Renegotiation>();
  cmdRefreshGrid_Click();
}

// Opens the cheque list filtered by the title. It is shown without waiting, so unlike the modal
// forms it must not be unloaded at the end of this method.
void frmAccount_Maintenance_New::Abrir_Cheques_Titulo(const std::string& key) {
  frmCheck_Maintenance& f = fresh<frmCheck_Maintenance>();
  f.Load();
  const int nature = Natureza();
  // The issue date fields are switched off before the list is filled.
  f.dtpEmissao_Inicio.SetChecked(false);
  f.dtpEmissao_Fim.SetEnabled(false);
  if (nature == 1) f.optPagar.SetValue(true);
  if (nature == 2) f.optReceber.SetValue(true);
  // The party is looked up only for a known title. Without a key or a nature the two captions are
  // left alone and the list still opens.
  if (!key.empty() && nature != 0) {
    const finance::cheques::TitleParty party = finance::cheques::title_party(nature, key);
    f.panSace_Code.SetCaption(party.code);
    f.panSace_Desc.SetCaption(party.name);
  }
  f.SetTitulo_Natureza(nature);
  f.SetTitulo_Especifico_Pkey(key);
  // The refresh comes after nature and title key are set, because it has to see them as filters.
  f.cmdRefreshGrid_Click();
  f.Show();
}

void frmAccount_Maintenance_New::Atrelar_Cheques() {
  const int nature = Natureza();
  if (nature == 0) return;
  const std::vector<std::string> keys = marked_keys();
  // Marks are required here; the selected row does not stand in for them.
  if (keys.empty())
    return task("Atrelar Cheques",
                "Marque os títulos aos quais deseja atrelar os cheques primeiro.",
                Voq_Proc::kTaskIconWarning);
  frmCheck_Add& f = fresh<frmCheck_Add>();
  f.SetNatureza(nature);
  for (const std::string& k : keys) f.Add_Titulo(k);
  f.ShowModal();
  Forms().unload<frmCheck_Add>();
}

// Prepares a new cheque from the marked titles. Without marks the form still opens, with no titles
// and a value of zero.
void frmAccount_Maintenance_New::Novo_Cheque_Titulo() {
  const int nature = Natureza();
  frmCad_Cheques& f = fresh<frmCad_Cheques>();
  f.Load();
  vb::Currency sum;
  for (const ui::ReportRecord* r : marked_records()) {
    const std::string k = vb::Trim(r->Item(col::kKey).Value().text_or_empty());
    // Only a title for which a link is found is added, and only its value counts: with nets of
    // 100.00, 50.00 and 30.00 and no link for the last, the cheque proposes 150.00.
    if (const std::optional<finance::cheques::TitleLink> link =
            finance::cheques::title_link(nature, k)) {
      f.AddTitle(*link);
      sum += net_of(*r);
    }
  }
  // The value is set after the loop, once the sum is complete, and in the format with two
  // decimals.
  f.txtValor.SetText(vb::Format(db::Value(sum), "#,##0.00"));
  f.SetHideOnSave(true);
  f.ShowModal();
  Forms().unload<frmCad_Cheques>();
}

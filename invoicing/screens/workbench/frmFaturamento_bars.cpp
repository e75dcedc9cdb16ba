// The two command bars of frmFaturamento, their dispatch with the user's rights checked per
// command, the web links and the electronic-document actions on the selected row.
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "fiscal/nfe/return_pass.h"
#include "fiscal/screens/nfe/nfe_import.h"
#include "fiscal/screens/nfe/nfe_request.h"
#include "fiscal/screens/nfe_admin/workbench_commands.h"
#include "invoicing/screens/lookups/frmChangeFiscalNumber.h"
#include "invoicing/screens/nfse/nfse_screens.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing {

namespace {

// One entry of a command bar or menu, as add_items reads it. The key becomes the control's
// parameter, and both Execute handlers choose the command by that key and not by the id, so
// entries that are never looked up by id can share the id -1.
struct Item {
  int type, id;
  const char* caption;
  const char* key;
  const char* image;  // nullptr for menu entries
  bool group;
};

constexpr int kButton = ui::xtpControlButton;
constexpr int kSplit = ui::xtpControlSplitButtonPopup;
constexpr int kMenu = ui::xtpControlButtonPopup;

constexpr const char* kNoRight = "Você não possui permissão para executar esta função.";
constexpr const char* kUnavailable = "Este recurso ainda não está disponível nesta versão.";

struct Link {
  const char* key;
  const char* address;
};
// Searched by open_web_link. Each key must equal the key of its menu entry in Montar_Menu_NF
// letter for letter, because a key found in neither the command dispatch nor this table does
// nothing when clicked.
constexpr Link kLinks[] = {
    {"NFE_Funcoes_Site_Portal", "https://www.nfe.fazenda.gov.br/portal/"},
    {"NFE_Funcoes_Site_ConsCompleta",
     "https://www.nfe.fazenda.gov.br/portal/consulta.aspx?tipoConsulta=completa&tipoConteudo="
     "7PhJ+gAVw2g="},
    {"NFE_Funcoes_Site_ConsResumida",
     "https://www.nfe.fazenda.gov.br/portal/consulta.aspx?tipoConsulta=resumo&tipoConteudo="
     "7PhJ+gAVw2g="},
    {"NFE_Funcoes_Site_ConsInut",
     "https://www.nfe.fazenda.gov.br/portal/consulta.aspx?tipoConsulta=inutilizacao&tipoConteudo="
     "7PhJ+gAVw2g="},
    {"NFE_Funcoes_Site_Legis",
     "https://www.nfe.fazenda.gov.br/portal/listaSubMenu.aspx?Id=04BIflQt1aY="},
    {"NFE_Help",
     "https://www.nfe.fazenda.gov.br/PORTAL/perguntasFrequentes.aspx?tipoConteudo=E4+gcVlYDWA="},
    {"NFE_Funcoes_Site_PortalBA", "https://www.sefaz.ba.gov.br/scripts/default/nfiscal.asp"},
    {"NFE_Funcoes_Site_CADEBA",
     "https://www.sefaz.ba.gov.br/scripts/cadastro/cadastroBa/consultaBa.asp"},
    {"NFE_Funcoes_Site_PortalSP", "https://portal.fazenda.sp.gov.br/nfe/"},
    {"NFE_Funcoes_Site_LegisSP",
     "https://portal.fazenda.sp.gov.br/nfe/legislacao/legislacao_em_vigor.asp"},
    {"NFE_Funcoes_Site_ConsSP",
     "https://nfe.fazenda.sp.gov.br/ConsultaNFe/consulta/publica/ConsultarNFe.aspx"},
    {"NFE_Funcoes_Site_CADESP",
     "https://www.cadesp.fazenda.sp.gov.br/(S(x))/Pages/Cadastro/Consultas/ConsultaPublica/"
     "ConsultaPublica.aspx"},
    {"NFE_Funcoes_Site_SINTEGRA_SP",
     "https://www.fazenda.sp.gov.br/sintegrapfe/consultaSintegraServlet"},
};

// The right on the workbench each command needs; commands not listed need none beyond
// opening the workbench. Invoicing and the electronic documents write: "Inclusão"; the
// cancellations: "Exclusão"; the prints: "Impressão".
enum class Right { None, Insert, Delete, Print };
// Compares the key with three lists in turn and takes the first match: "NFE_DANFE" passes the
// first two lists and gives Print, while "Detalhes" is in none and gives None. The keys are those
// the bars carry, plus those that run_dialog_command checks for itself.
Right right_of(const std::string& key) {
  for (const char* k :
       {"Credito", "Faturar", "NFE", "NFE_RETORNO", "NFE_EMAIL", "NFE_EMAIL_MANUAL",
        "NFE_Recuperar_XML_Proc", "NFES_Envio_RPS", "NFES_Envio_NFSE_Vinhedo",
        "NFES_Envio_NFSE_Dizoroda", "Serie", "RedefinirPagto", "Numero_NF", "Liberar"})
    if (key == k) return Right::Insert;
  for (const char* k : {"Cancelar_Liberacao", "Cancelar_NF", "NFE_Cancelar_Manual"})
    if (key == k) return Right::Delete;
  for (const char* k : {"Imprimir_NF", "Print_NF_Arq", "NFE_DANFE"})
    if (key == k) return Right::Print;
  // An unknown key also ends here and may_run then lets it through, so a new command that writes,
  // cancels or prints has to be added to one of the lists above to be checked.
  return Right::None;
}

// Appends the items to the list in the order given, which the callers rely on when they later
// fetch a popup by its position. The style reaches only items that name an image; the others keep
// the style the control was created with.
void add_items(ui::CommandBarControls& list, ui::ImageList& images,
               std::initializer_list<Item> items, int style) {
  for (const Item& i : items) {
    ui::CommandBarControl& c = list.Add(i.type, i.id, i.caption);
    c.SetParameter(i.key);
    c.SetBeginGroup(i.group);
    if (i.image != nullptr) {
      c.SetStyle(style);
      const int index = images.IndexOf(i.image);
      // Only a positive index is set as the icon. For any other result the control still gets its
      // style and caption, but no icon id.
      if (index > 0) c.SetIconId(index);
    }
  }
}

}  // namespace

// Empties the bar before filling it, so a second call rebuilds the menu instead of adding every
// entry twice. The top-level entries go in first, because the submenus are then hung on controls
// that must already exist.
void frmFaturamento::Montar_Menu_Principal() {
  CommandBars_Principal.DeleteAll();
  CommandBars_Principal.SetIcons(&imgList);
  ui::CommandBar& bar = CommandBars_Principal.Add("Faturamento", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  add_items(bar.Controls(), imgList,
            {{kButton, 10, "Abrir Caixa", "Abrir_Caixa", "Abrir_Caixa", false},
             {kSplit, 20, "Fechar Caixa", "Fechar_Caixa", "Fechar_Caixa", false},
             {kMenu, 30, "Movimentos", "Relatorios", "Imprimir", false},
             {kButton, 40, "Numeração de Nota", "Numero_NF", "Numeracao", true},
             {kButton, 50, "Funções de ECF", "ECF", "ECF", true},
             {kButton, 50, "Sair", "Fechar", "Fechar", true}},
            ui::xtpButtonIconAndCaption);
  // Item counts from 1, so 2 is "Fechar Caixa" and, below, 3 is "Movimentos". Inserting or moving
  // an entry in the list above means changing these two positions, or the submenus land under the
  // wrong button.
  add_items(bar.Controls().Item(2).Controls(), imgList,
            {{kButton, 21, "Retirada do Caixa", "Retirada", nullptr, false},
             {kButton, 22, "Transferência entre Contas", "Transferencia", nullptr, false},
             {kButton, 23, "Registrar SANGRIA", "Sangria", nullptr, false},
             {kButton, 24, "Registrar SUPRIMENTO", "Suprimento", nullptr, false}},
            ui::xtpButtonCaption);
  add_items(bar.Controls().Item(3).Controls(), imgList,
            {{kButton, 31, "Relatórios de Caixa", "Relatorios", nullptr, false},
             {kButton, 32, "Movimento de Caixa", "Manutencao_Caixa", nullptr, false}},
            ui::xtpButtonCaption);
}

// Builds two bars under one CommandBars object, so FindControl reaches the controls of both by id.
// That is why the ids of entries looked up below must be unique across the two lists, unlike the
// web links, which are told apart by key alone.
void frmFaturamento::Montar_Menu_NF() {
  CommandBars_NF.DeleteAll();
  CommandBars_NF.SetIcons(&imgList);
  ui::CommandBar& bar = CommandBars_NF.Add("NF", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  add_items(bar.Controls(), imgList,
            {{kButton, 10, "Crédito", "Credito", "Credito", false},
             {kButton, 20, "Cancelar Liberação", "Cancelar_Liberacao", "Cancelar", true},
             {kButton, 30, "Faturar", "Faturar", "Faturar", false},
             {kButton, 40, "Detalhes", "Detalhes", "Detalhes", false},
             {kSplit, 50, "Imprimir Nota Fiscal", "Imprimir_NF", "Imprimir", true}},
            ui::xtpButtonIconAndCaption);
  // The electronic-document commands stand on a second line, so the bar fits the screen.
  ui::CommandBar& nfe = CommandBars_NF.Add("NF-e", ui::xtpBarTop);
  nfe.SetIconSize(32, 32);
  add_items(nfe.Controls(), imgList,
            {{kButton, 60, "Gerar NF-e", "NFE", "NFE", false},
             {kButton, 65, "Processar Retorno", "NFE_RETORNO", "NFE_RETORNO", true},
             {kButton, 70, "Consultar LOTE na SEFAZ", "NFE_Consultar", "NFE_CONS", false},
             {kButton, 75, "Imprimir DANFE", "NFE_DANFE", "NFE_DANFE", false},
             {kSplit, 80, "Enviar NF-e por E-mail", "NFE_EMAIL", "NFE_EMAIL", false},
             {kMenu, 90, "Outras Funções de NF-e", "NFE_Funcoes", "NFE_Funcoes", true},
             {kButton, 100, "Dúvidas Frequentes", "NFE_Help", "NFE_Funcoes", false},
             {kButton, 110, "Cancelar Nota Fiscal", "Cancelar_NF", "Cancelar", true}},
            ui::xtpButtonIconAndCaption);
  // The five commands of the first bar start disabled, whatever the grid holds at that moment. The
  // commands of the second bar are not touched here and start enabled.
  for (int id : {10, 20, 30, 40, 50})
    if (ui::CommandBarControl* c = CommandBars_NF.FindControl(0, id)) c->SetEnabled(false);
  // These two start hidden rather than disabled. They keep their place in the list, so they can be
  // shown later without rebuilding the bar.
  for (int id : {65, 70})
    if (ui::CommandBarControl* c = CommandBars_NF.FindControl(0, id)) c->SetVisible(false);
  // Popups are found by id here, not by position, so entries may be reordered freely. The ids 50,
  // 80 and 90 must stay in the lists above, since the controls found are used directly.
  add_items(CommandBars_NF.FindControl(0, 50)->Controls(), imgList,
            {{kButton, 51, "Visualizar em Arquivo", "Print_NF_Arq", nullptr, false}},
            ui::xtpButtonCaption);
  add_items(CommandBars_NF.FindControl(0, 80)->Controls(), imgList,
            {{kButton, 81, "E-mail Enviado Manualmente", "NFE_EMAIL_MANUAL", nullptr, false}},
            ui::xtpButtonCaption);
  ui::CommandBarControls& more = CommandBars_NF.FindControl(0, 90)->Controls();
  add_items(
      more, imgList,
      {{kButton, 91, "Consultar CHAVE DE ACESSO na SEFAZ", "NFE_Consultar_CHV", nullptr, false},
       {kButton, 92, "Cancelar NF-e Manualmente pela CHAVE DE ACESSO", "NFE_Cancelar_Manual",
        nullptr, true},
       {kButton, 93, "Recuperar NF-e Autorizada e Perdida", "NFE_Recuperar_XML_Proc", nullptr,
        true},
       {kButton, 94, "Envio de RPS - Conversão em NFS-e", "NFES_Envio_RPS", nullptr, true},
       {kButton, 97, "Envio de TXT - NFS-e Vinhedo", "NFES_Envio_NFSE_Vinhedo", nullptr, false},
       {kButton, 98, "Envio de TXT - NFS-e Dizoroda", "NFES_Envio_NFSE_Dizoroda", nullptr, false},
       {kButton, -1, "Site do Portal Nacional da Nota Fiscal Eletrônica", "NFE_Funcoes_Site_Portal",
        nullptr, true},
       {kButton, -1, "Site Nacional para Consulta Completa de Nota Fiscal Eletrônica",
        "NFE_Funcoes_Site_ConsCompleta", nullptr, false},
       {kButton, -1, "Site Nacional para Consulta Resumida de Nota Fiscal Eletrônica",
        "NFE_Funcoes_Site_ConsResumida", nullptr, false},
       {kButton, -1, "Site Nacional para Consulta de Inutilização de Numeração de NF-e",
        "NFE_Funcoes_Site_ConsInut", nullptr, false},
       {kButton, -1, "Site Nacional contendo a Legislação Vigente sobre NF-e",
        "NFE_Funcoes_Site_Legis", nullptr, false},
       {kMenu, -1, "Links para BA", "", nullptr, true},
       {kMenu, -1, "Links para SP", "", nullptr, true}},
      ui::xtpButtonCaption);
  // The two link menus are addressed from the end of the list: with the 13 entries added above,
  // Count() - 1 is 12, "Links para BA", and Count() is 13, "Links para SP". They must remain the
  // last two entries, in this order; an entry appended after them would shift both submenus.
  add_items(more.Item(more.Count() - 1).Controls(), imgList,
            {{kButton, -1, "Site do Portal da SEFAZ da BA da Nota Fiscal Eletrônica",
              "NFE_Funcoes_Site_PortalBA", nullptr, false},
             {kButton, -1, "Consulta Pública ao Cadastro ICMS", "NFE_Funcoes_Site_CADEBA", nullptr,
              false}},
            ui::xtpButtonCaption);
  add_items(more.Item(more.Count()).Controls(), imgList,
            {{kButton, -1, "Site do Portal da SEFAZ de SP da Nota Fiscal Eletrônica",
              "NFE_Funcoes_Site_PortalSP", nullptr, false},
             {kButton, -1, "Site da SEFAZ de SP para Consulta Nota Fiscal Eletrônica",
              "NFE_Funcoes_Site_ConsSP", nullptr, false},
             {kButton, -1, "Site da SEFAZ de SP contendo a Legislação Vigente sobre NF-e",
              "NFE_Funcoes_Site_LegisSP", nullptr, false},
             {kButton, -1, "CADESP - Consulta Pública ao Cadastro ICMS", "NFE_Funcoes_Site_CADESP",
              nullptr, false},
             {kButton, -1, "SINTEGRA/ICMS - Consulta Pública ao Cadastro",
              "NFE_Funcoes_Site_SINTEGRA_SP", nullptr, false}},
            ui::xtpButtonCaption);
}

// Asks for the user's rights on the form only when the command needs one, so commands without a
// required right skip the lookup. A refusal has already been told to the user when this returns
// false; callers just stop and show no message of their own.
bool frmFaturamento::may_run(const std::string& key) {
  const Right right = right_of(key);
  if (right == Right::None) return true;
  const security::FormRights rights =
      Cls_Security().rights_on_form("frmFaturamento", Session().UserKey);
  // Impressao is the fallback branch and stands for Right::Print, as None has returned above. A
  // further value added to Right would be judged as a print right unless it gets its own branch
  // here.
  const bool ok = right == Right::Insert   ? rights.Inclusao
                  : right == Right::Delete ? rights.Exclusao
                                           : rights.Impressao;
  if (!ok) ui::MsgBox(kNoRight, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return ok;
}

// Takes the first entry whose key matches and returns after one attempt, whether or not the page
// opened. A key without an entry, such as the empty one of the two link menus, runs through the
// loop and does nothing.
void frmFaturamento::open_web_link(const std::string& key) {
  for (const Link& l : kLinks) {
    if (key != l.key) continue;
    try {
      mod_General_Trevandolio::ShellStart(l.address);
    } catch (const std::exception&) {
      // A page that cannot be opened gives no message.
    }
    return;
  }
}

// The right is checked under the bar's own key, before that key is translated for
// run_dialog_command. With the request page in front, for instance, "Cancelar_Liberacao" is
// checked as a deletion and then runs as "Cancelar_Liberacao_Solicitacao", a name right_of does
// not list. Keys matched by no branch go to open_web_link, so a new command needs its branch
// before that last one.
void frmFaturamento::CommandBars_NF_Execute(ui::CommandBarControl& Control) {
  const std::string key = Control.Parameter();
  const int page = tabFaturamento_Solicitacao.Tab();
  if (may_run(key)) {
    if (key == "Credito")
      run_dialog_command("Credito");
    else if (key == "Cancelar_Liberacao")
      run_dialog_command(page == 0 ? "Cancelar_Liberacao" : "Cancelar_Liberacao_Solicitacao");
    else if (key == "Detalhes")
      COMMAND_Detalhes();
    else if (key == "Faturar")
      page == 0 ? COMMAND_Faturar() : COMMAND_Faturar_Solicitacao();
    else if (key == "Cancelar_NF")
      run_dialog_command("Cancelar_NF");
    else if (key == "Imprimir_NF")
      COMMAND_Imprimir_NF("");
    else if (key == "Print_NF_Arq")
      Imprimir_Nota_Selecionada();
    else if (key == "NFE")
      Gerar_Transmitir_NFe();
    else if (key == "NFE_Consultar")
      Consultar_Situacao_Lote();
    else if (key == "NFE_Consultar_CHV")
      Consultar_Situacao_NFe();
    else if (key == "NFE_DANFE")
      Imprimir_DANFE_Lote_PDF();
    else if (key == "NFE_RETORNO")
      Processar_Retorno_NFe();
    else if (key == "NFE_EMAIL")
      Enviar_Email_NFe();
    else if (key == "NFE_EMAIL_MANUAL")
      Marcar_Email_Manual();
    else if (key == "NFE_Cancelar_Manual")
      run_dialog_command("Cancelar_NFe_Manual");
    else if (key == "NFE_Recuperar_XML_Proc")
      Recuperar_XML_Autorizado();
    else if (key == "NFES_Envio_RPS" || key == "NFES_Envio_NFSE_Vinhedo" ||
             key == "NFES_Envio_NFSE_Dizoroda")
      nfse::open_nfse_command(key);
    else
      open_web_link(key);
  }
  // Runs after a refused command as well as after a finished one, since a command may have removed
  // or reloaded rows and left the details and button states out of step with the grid. An
  // exception from the command skips both calls.
  rptFaturamento_SelectionChanged();
  Atualizar_Comandos();
}

// "Fechar" returns straight after Unload, so the state refresh at the end does not run on a form
// that has just been unloaded. "ECF" and "Abrir_Caixa" are handled before the rights check; the
// rest goes through may_run to cash_desk_dialog.
void frmFaturamento::CommandBars_Principal_Execute(ui::CommandBarControl& Control) {
  const std::string key = Control.Parameter();
  if (key == "Fechar") {
    Unload();
    return;
  }
  if (key == "ECF") {
    ui::MsgBox("Esta função foi descontinuada por obsolescência.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
  } else if (key == "Abrir_Caixa") {
    // Without a cash desk object the click has no effect and gives no message.
    if (objCaixa) objCaixa->OpenCash();
  } else if (may_run(key)) {
    cash_desk_dialog(key);
  }
  Atualizar_Comandos();
}

void frmFaturamento::cash_desk_dialog(const std::string& key) {
  // The series' last printed number has its own dialog, whatever the cash desk.
  if (key == "Numero_NF") {
    // Unloading first keeps the dialog from opening with what an earlier use left in it, and
    // unloading after ShowModal returns leaves no hidden instance behind.
    Forms().unload<frmChangeFiscalNumber>();
    Forms().get<frmChangeFiscalNumber>().ShowModal();
    Forms().unload<frmChangeFiscalNumber>();
    return;
  }
  // Only the listed keys reach the cash desk service, which receives the key itself and decides
  // which dialog to show. A key outside the list ends the method silently, whereas a listed key
  // with no service installed gets the "not available" message.
  for (const char* k : {"Fechar_Caixa", "Sangria", "Suprimento", "Relatorios", "Retirada",
                        "Transferencia", "Manutencao_Caixa", "Numero_NF"}) {
    if (key != k) continue;
    const auto& show = workbench_cash_desk_services().show;
    if (!show) {
      ui::MsgBox(kUnavailable, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
    show(key);
    return;
  }
}

// Maps the key to a hook in workbench_dialogs() and runs it with this form. An unknown key and a
// hook that was never installed end the same way, in the message on the last line, because a
// command that runs returns at once.
void frmFaturamento::run_dialog_command(const std::string& key) {
  WorkbenchDialogs& d = workbench_dialogs();
  const WorkbenchDialogs::Command* command = key == "Credito"              ? &d.Credito
                                             : key == "Cancelar_Liberacao" ? &d.Cancelar_Liberacao
                                             : key == "Cancelar_Liberacao_Solicitacao"
                                                 ? &d.Cancelar_Liberacao_Solicitacao
                                             : key == "Cancelar_NFe_Manual" ? &d.Cancelar_NFe_Manual
                                             : key == "Serie"               ? &d.Serie
                                             : key == "RedefinirPagto"      ? &d.RedefinirPagto
                                                                            : nullptr;
  // Neither bar has an entry with these two keys, so no bar dispatch has checked their right and
  // it is checked here. After a refusal the method returns, so the user does not also read that
  // the command is unavailable.
  if (key == "Serie" || key == "RedefinirPagto") {
    if (!may_run(key)) return;
  }
  // This hook takes two more arguments than the others, so it cannot go through the command
  // pointer, which is null for this key.
  if (key == "Cancelar_NF") {
    if (d.Cancelar_NF) return d.Cancelar_NF(*this, "", true);
  } else if (command != nullptr && *command) {
    return (*command)(*this);
  }
  ui::MsgBox(kUnavailable, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// --- the electronic-document actions ---

namespace {
// Copies key and type out of the selected rows, not the ticked ones, in selection order. Rows
// count from 0 here, unlike the command bar controls.
fiscal::WorkbenchSelection selection_of(ui::ReportControl& rpt) {
  fiscal::WorkbenchSelection out;
  for (int i = 0; i < rpt.SelectedRows().Count(); ++i) {
    ui::ReportRecord* r = rpt.SelectedRows().Row(i).Record();
    if (r == nullptr) {
      // A group row has no record but still takes a place in the result, so three selected rows
      // with one group among them give three entries and the commands can tell a group row from an
      // empty selection.
      out.push_back(std::nullopt);
      continue;
    }
    out.push_back(fiscal::WorkbenchRow{vb::Trim(r->Item(kColPkey).Value().text_or_empty()),
                                       vb::Trim(r->Item(kColTipo).Value().text_or_empty())});
  }
  return out;
}
}  // namespace

// Each call takes a fresh snapshot of the selection, so the object should be used at once and not
// kept: later changes in the grid do not reach it. Its callbacks hold a pointer to this form,
// which must therefore outlive it.
fiscal::NfeWorkbenchCommands frmFaturamento::nfe_commands() {
  fiscal::WorkbenchServices services;
  services.refresh_nf = [this] { cmdRefreshGrid_NF_Click(); };
  services.refresh_orders = [this] { cmdRefreshGrid_Click(); };
  services.reload_document = [this](const std::string& key) {
    // remove_selected_row takes no key, so it has to run first, while the document's row is still
    // the selected one; the document is then read again by its key.
    remove_selected_row();
    RefreshGrid_Faturamento(key, "", "");
  };
  services.print_danfe = [](const std::string& key, bool slips, bool export_only,
                            const std::string& folder) {
    // With no printing hook installed the request is dropped without a message.
    if (const auto& print = workbench_printing().Print_DANFE)
      print(key, slips, export_only, folder, false);
  };
  return fiscal::NfeWorkbenchCommands(selection_of(rptFaturamento), services, &tskDialog);
}

void frmFaturamento::Gerar_Transmitir_NFe() {
  // Works on the chosen row's document alone and does not go through nfe_commands. The full
  // qualification is needed: the bare name would find this member function first.
  fiscal::nfe::Gerar_Transmitir_NFe(chosen_cell(kColPkey));
}
// This and the one-line forwarders below each build their own command object, so every click acts
// on the rows selected at that moment. The object lives until the call ends, which keeps its
// callbacks valid throughout.
void frmFaturamento::Imprimir_Nota_Selecionada() { nfe_commands().Imprimir_Nota_Selecionada(); }
void frmFaturamento::Imprimir_DANFE_Lote_PDF() { nfe_commands().Imprimir_DANFE_Lote_PDF(); }
void frmFaturamento::Consultar_Situacao_Lote() { nfe_commands().Consultar_Situacao_Lote(); }
void frmFaturamento::Consultar_Situacao_NFe() { nfe_commands().Consultar_Situacao_NFe(); }
void frmFaturamento::Enviar_Email_NFe() { nfe_commands().Enviar_Email_NFe(); }
void frmFaturamento::Marcar_Email_Manual() { nfe_commands().Marcar_Email_Manual(); }
void frmFaturamento::Recuperar_XML_Autorizado() { nfe_commands().Recuperar_XML_Autorizado(); }
void frmFaturamento::Consultar_RPS() { nfe_commands().Consultar_RPS(); }

void frmFaturamento::Processar_Retorno_NFe() {
  fiscal::nfe::Processar_Retorno_NFe(bTransmissor_UniNFE, chosen_cell(kColSite));
}

void frmFaturamento::Processar_Retornos_UniNFE() {
  std::vector<std::string> branches;
  // Starts at 1, leaving out the combo's first entry: a list of four gives the codes of entries 1,
  // 2 and 3. The branch currently chosen in the filter plays no part, and a list with one entry or
  // none passes an empty vector on.
  for (int i = 1; i < cboFilialNF.ListCount(); ++i)
    branches.push_back(mod_Shared::BranchCodeOf(cboFilialNF, i));
  fiscal::nfe::Processar_Retornos_UniNFE(branches);
}

}  // namespace invoicing
